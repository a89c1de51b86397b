/*
 * The employee annual report is wholly WageStatsAnnualWindow's work, given Per::Employee, the
 * caption, the layout key, the title and the report frYGNBtotalTj.
 */
#include "payroll/TfrmYGNBtotalTJ.h"

TfrmYGNBtotalTJ::TfrmYGNBtotalTJ(QWidget *parent)
    : WageStatsAnnualWindow({WageAnnualReport::Per::Employee, QStringLiteral("员工工资年报汇总统计列表"),
                             QStringLiteral("YGNBtotalTJ"),
                             QStringLiteral("员工工资年报汇总统计列表"), QStringLiteral("frYGNBtotalTj")},
                            parent)
{
    setObjectName(QStringLiteral("frmYGNBtotalTJ"));
}
