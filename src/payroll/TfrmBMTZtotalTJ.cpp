/*
 * Lists the department wage ledger. Months count from the first of the year. Rows come from
 * WageTotals grouped as DepartmentLedger, with the month key shown and the department key column
 * kept but hidden.
 */
#include "payroll/TfrmBMTZtotalTJ.h"

#include "app/ui/DataGrid.h"
#include "payroll/WageTotals.h"

namespace {

WindowSpec departmentLedgerSpec()
{
    WindowSpec spec = WageStatsWindow::statsSpec(QStringLiteral("部门工资台帐统计列表"), QStringLiteral("bmtztotaltj"),
                                                 QStringLiteral("部门工资台帐汇总统计列表"));
    spec.appliesLayout = true;
    spec.descendingFirst = true;
    return spec;
}

// The month box is labelled 台帐年月 and starts at the first of the year. The employee flag is off
// here, while the employee ledger turns the department flag off instead.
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
