// The wage-sheet dialogs bound to their rules: the sheet picker, the new
// sheet dialog, adding employees to a sheet.

#include "MonthSheetFixture.h"
#include "support/WindowDriving.h"

#include "app/ui/DataGrid.h"
#include "masterdata/TDlgEmpXz.h"
#include "payroll/MonthSheetEmployees.h"
#include "payroll/TDlgNewWage.h"
#include "payroll/TDlgOpenWage.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Drives the wage-sheet dialogs through their widgets and checks what they leave in the database.
// The sheet picker returns the chosen sheet's table key, or an empty string when cancelled or
// empty. The new-sheet dialog follows the fixture's clock and switches its buttons and panel with
// the mode; mode one closes after creating and mode two copies a chosen template while staying
// open. The employee picker adds people to an existing sheet. Each callback passed to whenShown is
// registered before the call that opens the modal dialog, so it can act on that dialog while the
// call waits.
void addSheets(TdmData &dm)
{
    QVERIFY(dm.ExecSql(QStringLiteral(
        "insert into wg_Month(F_Year, F_Month, F_TableName, F_CnTitle, F_CreateTime, F_Creater, F_begDate, F_endDate) values"
        "(2004, 5, '200405', '2004年05月工资表', '2004-06-01 08:00:00', 'admin', '2004-05-01', '2004-05-31'),"
        "(2003, 12, '200312', '2003年12月工资表', '2004-01-02 08:00:00', 'admin', '2003-12-01', '2003-12-31')")));
}

// findChild returns null when no child has that object name, so the names used below must match
// the dialogs' own object names exactly.
QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

// The same lookup as button, for any widget type, such as date edits, group boxes and radio
// buttons.
template<typename T>
T *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

// Sets the current row first, so a handler that reads the grid's current row sees the same row as
// the emitted index. The emitted index only carries the row, so column 0 is enough.
void doubleClickRow(DataGrid *grid, int row)
{
    grid->setCurrentRow(row);
    Q_EMIT grid->view()->doubleClicked(grid->model()->index(row, 0));
}

} // namespace

// Each slot builds its own program or fixture, so no slot depends on what another one wrote.
class TstMonthSheetWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pickMonthReturnsTheChosenKey();
    void pickMonthCancelledOrEmptyReturnsNothing();
    void newSheetDialogOpensOnThisMonth();
    void modeOneCreatesFromPieceCountsAndCloses();
    void modeTwoCopiesTheTemplateAndStaysOpen();
    void addingEmployeesFromTheDialog();
};

// Two sheets are listed in order of period. Confirming row 1 yields the later sheet's key, and
// double-clicking row 0 yields the earlier one.
void TstMonthSheetWindows::pickMonthReturnsTheChosenKey()
{
    TestProgram program;
    addSheets(program.connect());

    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("打开工资表"));
        QCOMPARE(d->grid()->rowCount(), 2);
        // December of one year comes before January of the next.
        QCOMPARE(d->grid()->rows().text(0, QStringLiteral("F_CnTitle")), QStringLiteral("2003年12月工资表"));
        d->grid()->setCurrentRow(1);
        button(d, "Button1")->click();
    });
    // PickMonth returns F_TableName of the confirmed row, not its title.
    QCOMPARE(PickMonth(), QStringLiteral("200405"));

    // A double-click confirms the sheet just as Button1 does.
    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) {
        d->grid()->setCurrentRow(0);
        Q_EMIT d->grid()->view()->doubleClicked(d->grid()->model()->index(0, 0));
    });
    QCOMPARE(PickMonth(), QStringLiteral("200312"));
}

// Both ways out yield an empty QString: confirming a list with no rows, and cancelling a list that
// has rows.
void TstMonthSheetWindows::pickMonthCancelledOrEmptyReturnsNothing()
{
    TestProgram program;
    TdmData &dm = program.connect();

    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) { button(d, "Button1")->click(); });
    QCOMPARE(PickMonth(), QString()); // confirmed on an empty list

    addSheets(dm);
    // Button2 cancels even though a row is now available.
    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) { button(d, "Button2")->click(); });
    QCOMPARE(PickMonth(), QString());
}

// The dialog opens on the clock's month, and the period follows that month.
void TstMonthSheetWindows::newSheetDialogOpensOnThisMonth()
{
    MonthSheetFixture f;
    // The clock falls in a leap year, so the period ends on the 29th.
    f.clock.set(QDateTime(QDate(2004, 2, 17), QTime(9, 0)));
    TDlgNewWage dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("新建工资表"));
    QCOMPARE(dialog.month(), QStringLiteral("200402"));
    auto *from = part<QDateEdit>(&dialog, "dtpFromDate");
    auto *to = part<QDateEdit>(&dialog, "dtpToDate");
    QCOMPARE(from->date(), QDate(2004, 2, 1));
    QCOMPARE(to->date(), QDate(2004, 2, 29));
    // In mode one only Button1 acts, and Panel1, the template panel, stays hidden.
    QVERIFY(button(&dialog, "Button1")->isEnabled());
    QVERIFY(!button(&dialog, "Button2")->isEnabled());
    QVERIFY(part<QGroupBox>(&dialog, "Panel1")->isHidden());
    // The enabled master items, none ticked.
    QCOMPARE(dialog.itemGrid()->rowCount(), f.count(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = 'sys' and F_Flag <> 0")));
    // The item grid holds one row per enabled master column, and opening the dialog leaves every
    // item in tempWageItem unticked.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tempWageItem where F_Check <> 0")), 0);

    // Another month moves the period with it; the period stays editable.
    part<QDateEdit>(&dialog, "dtpDate")->setDate(QDate(2004, 12, 1));
    QCOMPARE(dialog.month(), QStringLiteral("200412"));
    QCOMPARE(from->date(), QDate(2004, 12, 1));
    QCOMPARE(to->date(), QDate(2004, 12, 31));
    QVERIFY(!from->isReadOnly() && !to->isReadOnly());
    // Its arrows step whole months, into the next year too.
    part<QDateEdit>(&dialog, "dtpDate")->stepBy(1);
    QCOMPARE(dialog.month(), QStringLiteral("200501"));
    QCOMPARE(to->date(), QDate(2005, 1, 31));

    // Mode two swaps which button is enabled and shows the panel; going back to mode one restores
    // the first state.
    part<QRadioButton>(&dialog, "rbMode2")->click();
    QVERIFY(!button(&dialog, "Button1")->isEnabled());
    QVERIFY(button(&dialog, "Button2")->isEnabled());
    QVERIFY(!part<QGroupBox>(&dialog, "Panel1")->isHidden());
    part<QRadioButton>(&dialog, "rbMode1")->click();
    QVERIFY(button(&dialog, "Button1")->isEnabled());
    QVERIFY(part<QGroupBox>(&dialog, "Panel1")->isHidden());
}

void TstMonthSheetWindows::modeOneCreatesFromPieceCountsAndCloses()
{
    MonthSheetFixture f;
    f.clock.set(QDateTime(QDate(2004, 5, 20), QTime(9, 0)));
    f.addEmployees();
    f.addPieceCounts();
    // Clicking Button1 in the default mode creates the sheet and closes the dialog, so
    // NewWageSheet returns true.
    whenShown<TDlgNewWage>([](TDlgNewWage *d) { button(d, "Button1")->click(); });
    QVERIFY(NewWageSheet());
    // One sheet row per employee with piece counts, three in all.
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200405'")), 3);
    // The bank account is copied from the employee register into the sheet row.
    QCOMPARE(f.value(QStringLiteral("select F_Bank from wg_salaryREC where F_Code = '01'")).toString(), QStringLiteral("6222-0001"));

    // Once more from the register: the operator declines to rebuild.
    f.program.prompter.questionAnswers.enqueue(MsgCancel);
    // The dialog is driven without exec; result() and the monthReady spy show the outcome
    // afterwards.
    TDlgNewWage dialog;
    QSignalSpy ready(&dialog, &TDlgNewWage::monthReady);
    // The register source is taken as the group's last radio button, and its text is checked so
    // that the choice cannot silently shift.
    QRadioButton *fromRegister = part<QGroupBox>(&dialog, "RadioGroup1")->findChildren<QRadioButton *>().last();
    QCOMPARE(fromRegister->text(), QStringLiteral("从职工登记表中"));
    fromRegister->click();
    button(&dialog, "Button1")->click();
    QCOMPARE(f.program.prompter.texts(QStringLiteral("question")),
             QStringList{QStringLiteral("警告！2004年05月的工资表已经存在，是否要删除它并开始重建？")});
    // Declining the rebuild still accepts the dialog and emits monthReady once, and the existing
    // three rows stay in place.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ready.size(), 1); // the sheet window shows the month kept
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200405'")), 3);
}

void TstMonthSheetWindows::modeTwoCopiesTheTemplateAndStaysOpen()
{
    MonthSheetFixture f;
    f.clock.set(QDateTime(QDate(2004, 6, 3), QTime(9, 0)));
    f.addEmployees();
    // The template is the May sheet built from the register; its two rows then get values in both
    // wage columns.
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    f.exec("update wg_salaryREC set F_gz200 = 1200, F_gz300 = 35");
    // Enabling both columns makes them appear as items in the new-sheet dialog.
    f.exec("update Sys_wgcols set F_Flag = 1 where F_Code in ('f_gz200', 'f_gz300')");

    TDlgNewWage dialog;
    // The dialog is shown so that isVisible later proves that Button2 kept it open.
    dialog.show();
    QSignalSpy ready(&dialog, &TDlgNewWage::monthReady);
    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) {
        d->grid()->setCurrentRow(0);
        button(d, "Button1")->click();
    });
    // Activating the link opens the sheet picker; the only sheet, 200405, sits in row 0 and
    // becomes the template.
    Q_EMIT part<QLabel>(&dialog, "lblChooseTemplate")->linkActivated(QStringLiteral("template"));
    QVERIFY(button(&dialog, "Button2")->isEnabled());
    QCOMPARE(dialog.templateMonth(), QStringLiteral("200405"));
    QCOMPARE(part<QLabel>(&dialog, "lblTemplate")->text(), QStringLiteral("2004年05月工资表"));

    DataGrid *items = dialog.itemGrid();
    const int basic = items->rows().fieldIndex(QStringLiteral("F_Code"));
    int row = 0;
    // Scans the item rows for f_gz200. The loop stops at rowCount when the code is absent, and the
    // next check fails the test in that case.
    while (row < items->rowCount() && items->rows().value(row, basic).toString() != QStringLiteral("f_gz200"))
        ++row;
    QVERIFY(row < items->rowCount());
    // Ticking goes through the model's check state, as a click on the check box would.
    QVERIFY(items->model()->setData(items->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole));
    button(&dialog, "Button2")->click();

    QVERIFY(dialog.isVisible());
    QCOMPARE(ready.size(), 1);
    QCOMPARE(ready.at(0).at(0).toString(), QStringLiteral("200406"));
    // Only the ticked item is copied: both new rows carry 1200 in F_gz200 and 0 in F_gz300.
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200406' and F_gz200 = 1200 and F_gz300 = 0")), 2);
    // Mode two shows no messages at all.
    QCOMPARE(f.program.prompter.texts(), QStringList());
    dialog.close();
}

void TstMonthSheetWindows::addingEmployeesFromTheDialog()
{
    MonthSheetFixture f;
    f.addEmployees();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    // After this, 02 is in service but off the sheet, and 04 (flag 0) is in the register but on no
    // sheet.
    f.exec("delete from wg_salaryREC where F_Code = '02'");
    f.exec("insert into t_employee(F_Code, F_Name, F_Dept, F_bank, F_Flag) values('04', '孙七', '包装', '6222-0004', 0)");

    whenShown<TDlgEmpXz>([&f](TDlgEmpXz *d) {
        DataGrid *grid = d->grid();
        // The opening list holds only in-service people who are not yet on the sheet.
        QCOMPARE(grid->rowCount(), 2); // 02 and 04: in service, not on the sheet
        // Double-clicking adds 02 at once and drops that person from the list, while the dialog
        // stays open.
        doubleClickRow(grid, 0);
        QVERIFY(d->isVisible());
        QCOMPARE(grid->rowCount(), 1); // 02 left the list
        QCOMPARE(grid->rows().text(0, QStringLiteral("F_Code")), QStringLiteral("04"));

        // A search finds those who left and those already on the sheet.
        part<QLineEdit>(d, "edtCode")->setText(QStringLiteral("0"));
        button(d, "BitBtn3")->click();
        QCOMPARE(grid->rowCount(), 4);
        // Adding from the search result resets the list to the opening one, which now holds only
        // 04.
        doubleClickRow(grid, 2); // 03, who has left
        QCOMPARE(grid->rowCount(), 1); // back to the opening list: 04
        button(d, "BitBtn3")->click();
        // Adding 01 a second time only shows the message, so 01 still appears once.
        doubleClickRow(grid, 0); // 01, already there
        QCOMPARE(f.program.prompter.texts(), QStringList{QStringLiteral("员工“01”已经在2004年05月工资表中，不能重复添加！")});
        button(d, "BitBtn2")->click();
    });
    // The call returns true after closing through BitBtn2 with people added.
    QVERIFY(AddEmployeesToSheet(QStringLiteral("200405")));
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200405'")), 3);
    QCOMPARE(f.value(QStringLiteral("select F_Bank from wg_salaryREC where F_Code = '03'")).toString(), QStringLiteral("6222-0003"));
    // 02 is on the sheet exactly once, so adding 02 did not duplicate the row.
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Code = '02'")), 1);

    // Closing through BitBtn1 without adding anyone makes the call return false.
    whenShown<TDlgEmpXz>([](TDlgEmpXz *d) { button(d, "BitBtn1")->click(); });
    QVERIFY(!AddEmployeesToSheet(QStringLiteral("200405")));
}

QTEST_MAIN(TstMonthSheetWindows)
#include "tst_monthsheetwindows.moc"
