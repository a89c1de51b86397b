/*
 * Lists one employee's wage ledger, month by month from the first of the year. Rows come from
 * WageTotals grouped as EmployeeLedger, keyed by month, code and name. The query is refused before
 * it reaches the database when no employee name has been filled in.
 */
#include "payroll/TfrmYGTZtotalTJ.h"

#include "app/Prompter.h"
#include "app/ui/DataGrid.h"

#include <QLineEdit>
#include "payroll/WageTotals.h"

namespace {

WindowSpec ledgerSpec()
{
    WindowSpec spec = WageStatsWindow::statsSpec(QStringLiteral("员工工资台帐统计列表"), QStringLiteral("ygtztotaltj"),
                                                 QStringLiteral("员工工资台帐汇总统计列表"));
    spec.appliesLayout = true;
    spec.descendingFirst = true;
    return spec;
}

// The employee is picked through SpeedButton2, with nameFromPickerOnly set. The department flag is
// off, the reverse of the department ledger.
WageStatsBoxes ledgerBoxes()
{
    WageStatsBoxes boxes;
    boxes.monthLabel = QStringLiteral("台帐年月：");
    boxes.fromFirstOfYear = true;
    boxes.pickerName = QStringLiteral("SpeedButton2");
    boxes.nameFromPickerOnly = true;
    boxes.department = false;
    return boxes;
}

} // namespace

TfrmYGTZtotalTJ::TfrmYGTZtotalTJ(QWidget *parent) : WageStatsWindow(ledgerSpec(), ledgerBoxes(), parent)
{
    setObjectName(QStringLiteral("frmYGTZtotalTJ"));
    buildWageGrid({GridColumn::text(QStringLiteral("F_month"), QStringLiteral("月份"), 80).locked(),
                   GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码"), 60).locked(),
                   GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("员工姓名"), 60).locked()});
}

bool TfrmYGTZtotalTJ::queryRows(RowSet &rows)
{
    // A blank or all-space name stops the query with an information message. Focus then goes to
    // the code box, not the name box, and false is returned without touching rows.
    if (nameBox()->text().trimmed().isEmpty()) {
        ShowMsg(WageTotals::ledgerWithoutEmployeeText(), MsgInformation);
        codeBox()->setFocus();
        return false;
    }
    return totals(WageTotals::Grouping::EmployeeLedger, rows);
}
