#include "payroll/TfrmBMTZtotalTJ.h"

#include "app/ui/DataGrid.h"
#include "payroll/WageTotals.h"

namespace {

WindowSpec departmentLedgerSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("部门工资台帐统计列表");
    spec.windowKey = QStringLiteral("bmtztotaltj");
    spec.appliesLayout = true;
    spec.sheetName = QStringLiteral("部门工资台帐汇总统计列表");
    spec.tools = {{Tool::Query}, {Tool::First}, {Tool::Prior}, {Tool::Next}, {Tool::Last},
                  {Tool::Print}, {Tool::Export}, {Tool::Exit}};
    spec.descendingFirst = true;
    spec.showFooter = true;
    return spec;
}

WageStatsBoxes departmentLedgerBoxes()
{
    WageStatsBoxes boxes;
    boxes.monthLabel = QStringLiteral("台帐年月：");
    boxes.fromFirstOfYear = true;
    boxes.employee = false;
    return boxes;
}

} // namespace

TfrmBMTZtotalTJ::TfrmBMTZtotalTJ(QWidget *parent) : WageStatsWindow(departmentLedgerSpec(), departmentLedgerBoxes(), parent)
{
    setObjectName(QStringLiteral("frmBMTZtotalTJ"));
    buildWageGrid({GridColumn::text(QStringLiteral("F_month"), QStringLiteral("月份"), 80).locked(),
                   GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("所属部门"), 60).locked().hidden()});
}

bool TfrmBMTZtotalTJ::queryRows(RowSet &rows) { return totals(WageTotals::Grouping::DepartmentLedger, rows); }
