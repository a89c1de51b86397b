/*
 * Lists wage totals per department. The shared stats window gets default boxes and the department
 * and head-count key columns. Rows come from WageTotals grouped by department. Saving the layout
 * writes the grid's columns through WageTotals.
 */
#include "payroll/TfrmBMGZtotalTJ.h"

#include "app/ui/DataGrid.h"
#include "payroll/WageTotals.h"

namespace {

// Starts from the shared stats spec and turns on appliesLayout and descendingFirst, as the
// department ledger, employee totals and employee ledger windows also do.
WindowSpec departmentSpec()
{
    WindowSpec spec = WageStatsWindow::statsSpec(QStringLiteral("部门工资汇总统计列表"), QStringLiteral("bmgztotaltj"),
                                                 QStringLiteral("部门工资汇总统计列表"));
    spec.appliesLayout = true;
    spec.descendingFirst = true;
    return spec;
}

WageStatsBoxes departmentBoxes() { return {}; }

} // namespace

TfrmBMGZtotalTJ::TfrmBMGZtotalTJ(QWidget *parent) : WageStatsWindow(departmentSpec(), departmentBoxes(), parent)
{
    setObjectName(QStringLiteral("frmBMGZtotalTJ"));
    buildWageGrid({GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("所属部门"), 100).locked(),
                   GridColumn::number(QStringLiteral("F_num"), QStringLiteral("人数"), QStringLiteral("0"), 60).locked()});
}

bool TfrmBMGZtotalTJ::queryRows(RowSet &rows) { return totals(WageTotals::Grouping::Department, rows); }

void TfrmBMGZtotalTJ::saveLayout() { WageTotals::saveIntoMasterItems(db(), grid()->columns()); }
