/*
 * The department annual report is wholly WageStatsAnnualWindow's work, given Per::Department, the
 * caption, the layout key, the title and the report frBMNBtotalTj.
 */
#include "payroll/TfrmBMNBtotalTJ.h"

TfrmBMNBtotalTJ::TfrmBMNBtotalTJ(QWidget *parent)
    : WageStatsAnnualWindow({WageAnnualReport::Per::Department, QStringLiteral("部门工资年报汇总统计列表"),
                             QStringLiteral("BMNBtotalTJ"),
                             QStringLiteral("部门工资年报汇总统计列表"), QStringLiteral("frBMNBtotalTj")},
                            parent)
{
    setObjectName(QStringLiteral("frmBMNBtotalTJ"));
}
