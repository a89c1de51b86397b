#include "payroll/TfrmYGGZtotalTJ.h"

#include "app/ui/DataGrid.h"
#include "payroll/WageTotals.h"

namespace {

WindowSpec employeeSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("员工工资汇总统计列表");
    spec.windowKey = QStringLiteral("yggztotaltj");
    spec.appliesLayout = true;
    spec.sheetName = QStringLiteral("员工工资汇总统计列表");
    spec.tools = {{Tool::Query}, {Tool::First}, {Tool::Prior}, {Tool::Next}, {Tool::Last},
                  {Tool::Print}, {Tool::Export}, {Tool::Exit}};
    spec.descendingFirst = true;
    spec.showFooter = true;
    return spec;
}

WageStatsBoxes employeeBoxes() { return {}; }

} // namespace

TfrmYGGZtotalTJ::TfrmYGGZtotalTJ(QWidget *parent) : WageStatsWindow(employeeSpec(), employeeBoxes(), parent)
{
    setObjectName(QStringLiteral("frmYGGZtotalTJ"));
    buildWageGrid({GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码"), 60).locked(),
                   GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("员工姓名"), 60).locked()});
}

bool TfrmYGGZtotalTJ::queryRows(RowSet &rows) { return totals(WageTotals::Grouping::Employee, rows); }
