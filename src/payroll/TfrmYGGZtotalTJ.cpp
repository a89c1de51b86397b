/*
 * Lists wage totals per employee. It uses default boxes, with employee code and name as locked key
 * columns, and takes rows from WageTotals grouped per employee. Unlike the department totals, it
 * does not override saveLayout.
 */
#include "payroll/TfrmYGGZtotalTJ.h"

#include "app/ui/DataGrid.h"
#include "payroll/WageTotals.h"

namespace {

WindowSpec employeeSpec()
{
    WindowSpec spec = WageStatsWindow::statsSpec(QStringLiteral("员工工资汇总统计列表"), QStringLiteral("yggztotaltj"),
                                                 QStringLiteral("员工工资汇总统计列表"));
    spec.appliesLayout = true;
    spec.descendingFirst = true;
    return spec;
}

// An empty WageStatsBoxes leaves every box at the stats window's defaults.
WageStatsBoxes employeeBoxes() { return {}; }

} // namespace

TfrmYGGZtotalTJ::TfrmYGGZtotalTJ(QWidget *parent) : WageStatsWindow(employeeSpec(), employeeBoxes(), parent)
{
    setObjectName(QStringLiteral("frmYGGZtotalTJ"));
    buildWageGrid({GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码"), 60).locked(),
                   GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("员工姓名"), 60).locked()});
}

bool TfrmYGGZtotalTJ::queryRows(RowSet &rows) { return totals(WageTotals::Grouping::Employee, rows); }
