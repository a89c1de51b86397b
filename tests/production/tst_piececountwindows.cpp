// The piece-count windows bound to their store: the list with its query bar,
// keyboard entry in the dialog, the pickers, change mode, re-pricing, printing.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"
#include "masterdata/ProductFixture.h"
#include "report/ReportTestSupport.h"

#include "app/Clock.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/CurrencyEdit.h"
#include "app/ui/DataGrid.h"
#include "masterdata/ProductStore.h"
#include "masterdata/TDlgEmpXz.h"
#include "masterdata/TDlggxXz.h"
#include "production/TFrmSCJJcountEdit.h"
#include "production/TFrmSCJJcountGl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The fixed day that every test's clock is set to. prepare puts two records on it and one on the
// day before, so the default date filter shows two of the three.
const QDate today(2026, 12, 11);

// Adds two employees with flag 0 in different departments. Codes 01 and 02 are the codes that the
// records and the keyboard tests type.
void addStaff(TdmData &dm)
{
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept, F_Flag) values"
                                      "('01', '王小明', '缝纫', 0), ('02', '李红', '包装', 0)")));
}

// Adds one record by joining the employee and the step on their codes, so the name, department and
// step id come from those tables. The total is worked out here as price times amount, e.g. 12.5 ×
// 2 = 25 for the first record.
void addRecord(TdmData &dm, const QString &date, const QString &emp, const QString &stepKey, double price, double amount)
{
    QVERIFY(dm.ExecSql(
        QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_ShengChanCode, F_EmpCode, F_EmpName, F_Dept, F_gxID, "
                       "F_Price, F_Amount, F_TotalPrice, F_EditDate) "
                       "select :date, 'SC', e.F_Code, e.F_Name, e.F_Dept, p.F_ID, :price, :amount, :total, :date "
                       "from t_employee e, wg_WorkingProduct p where e.F_Code = :emp and p.F_Code = :step"),
        {{QStringLiteral("date"), date},
         {QStringLiteral("emp"), emp},
         {QStringLiteral("step"), stepKey},
         {QStringLiteral("price"), price},
         {QStringLiteral("amount"), amount},
         {QStringLiteral("total"), price * amount}}));
}

// Builds the shared data: staff, the product catalogue, and three records. Employee 01 on step
// AB01 and employee 02 on step AB02 fall on the fixed day, and employee 01 on step AB01 falls on
// the day before.
void prepare(TdmData &dm)
{
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    addRecord(dm, QStringLiteral("2026-12-11"), QStringLiteral("01"), QStringLiteral("AB01"), 12.5, 2);
    addRecord(dm, QStringLiteral("2026-12-11"), QStringLiteral("02"), QStringLiteral("AB02"), 3.25, 4);
    addRecord(dm, QStringLiteral("2026-12-10"), QStringLiteral("01"), QStringLiteral("AB01"), 12.5, 1);
}

// Reads the text of a named line edit inside the given widget.
QString text(const QWidget *w, const char *name) { return child<QLineEdit>(w, name)->text(); }

// Types into the field that has the dialog's focus, then presses Enter there.
// (A picker that opened and closed may leave no window active offscreen:
// the dialog's own focus field is what counts.)
void typeAndEnter(QWidget *window, const QString &typed = {})
{
    // The field is taken from the dialog's own focus, not from the application's active window,
    // for the reason given above.
    QWidget *focus = window->focusWidget();
    QVERIFY(focus);
    // With no text given, only Enter is pressed, as when a date is accepted as it stands.
    if (!typed.isEmpty())
        QTest::keyClicks(focus, typed);
    // Focus is read again, so Enter goes to whatever field holds the focus after the typing.
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
}

QString focusName(const QWidget *window)
{
    // Gives an empty name when nothing in the window has focus, so a comparison fails instead of
    // dereferencing null.
    QWidget *focus = window->focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

// Drives the list window and the entry dialog against a real store, with a fixed clock and a
// recording prompter.
class TstPieceCountWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void listShowsTheDayAndFollowsThePickers();
    void queryBarSwitchesBetweenTypedAndChosenValues();
    void editingAnEmptyListIsRefused();
    void keyboardEntersThreeRecordsForOneEmployee();
    void unknownCodesOpenThePickers();
    void changeModeFollowsTheNavigator();
    void refreshFollowsARaisedStepPrice();
    void printsDeletesAndExportsTheList();

private:
    // The clock that init installs and cleanup removes. It is held here so that it outlives every
    // window a test creates.
    std::unique_ptr<FixedClock> m_clock;
};

void TstPieceCountWindows::init()
{
    // Half past nine on the fixed day. The windows read the day from Clock, which is why the
    // list's date filters start on that day.
    m_clock = std::make_unique<FixedClock>(QDateTime(today, QTime(9, 30)));
    Clock::install(m_clock.get());
}

void TstPieceCountWindows::cleanup()
{
    // Uninstalled before it is freed, so Clock is never left pointing at a destroyed clock.
    Clock::install(nullptr);
    m_clock.reset();
}

void TstPieceCountWindows::listShowsTheDayAndFollowsThePickers()
{
    // Each test builds its own program and connection, so data never carries from one test to the
    // next.
    TestProgram program;
    prepare(program.connect());
    TFrmSCJJcountGl w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("员工生产计件管理"));
    // Only the two records on the fixed day pass the default from/to filter.
    QCOMPARE(w.grid()->rowCount(), 2);
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("计件记录：2"));
    QCOMPARE(w.grid()->model()->column(w.grid()->columnOf(QStringLiteral("F_TotalPrice"))).title, QStringLiteral("计件金额"));
    QCOMPARE(w.tool(Tool::Export)->text(), QStringLiteral("输出"));
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("tbset")));

    auto *from = child<CheckedDateEdit>(&w, "dtpFromDate");
    auto *to = child<CheckedDateEdit>(&w, "dtpToDate");
    QCOMPARE(from->date(), today);
    QVERIFY(from->isChecked() && to->isChecked());
    // Moving the from-date back one day reloads at once, and both days give three rows.
    from->setDate(today.addDays(-1)); // at once, without 查询
    QCOMPARE(w.grid()->rowCount(), 3);
    // A to-date on the day before leaves just that day's single record.
    to->setDate(today.addDays(-1));
    QCOMPARE(w.grid()->rowCount(), 1);
    // Unticking the to-date removes the upper bound, and the count goes back to three.
    to->checkBox()->click();
    QCOMPARE(w.grid()->rowCount(), 3);
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("计件记录：3"));
    // By date, then employee code.
    QCOMPARE(w.grid()->rows().text(0, QStringLiteral("F_DateTime")), QStringLiteral("2026-12-10"));
    // Row 2 is employee 02 on the fixed day, which sorts after employee 01's record on the same
    // day.
    QCOMPARE(w.grid()->rows().text(2, QStringLiteral("F_EmpCode")), QStringLiteral("02"));
}

void TstPieceCountWindows::queryBarSwitchesBetweenTypedAndChosenValues()
{
    TestProgram program;
    prepare(program.connect());
    TFrmSCJJcountGl w;
    w.show();
    // ComboBox1 picks the field, Edit1 takes a typed value and ComboBox2 offers values to choose
    // from. Which of the last two is visible depends on the field.
    auto *type = child<QComboBox>(&w, "ComboBox1");
    auto *value = child<QLineEdit>(&w, "Edit1");
    auto *choice = child<QComboBox>(&w, "ComboBox2");
    // Seven query fields are offered.
    QCOMPARE(type->count(), 7);
    value->setText(QStringLiteral("x"));
    // Switching to a field with a value list hides the typed box and clears it. The list holds the
    // two departments in use.
    type->setCurrentIndex(2); // 班组: the departments in use
    QVERIFY(choice->isVisible() && !value->isVisible());
    QCOMPARE(value->text(), QString());
    QCOMPARE(choice->count(), 2);
    // The chosen text is capped at 50 characters.
    QCOMPARE(choice->lineEdit()->maxLength(), 50);
    choice->setEditText(QStringLiteral("包"));
    QCOMPARE(w.grid()->rowCount(), 2); // nothing runs before 查询
    // SpeedButton1 runs the query. Part of a department name is enough to match the one record in
    // 包装.
    child<QToolButton>(&w, "SpeedButton1")->click();
    QCOMPARE(w.grid()->rowCount(), 1);
    // A new field clears the chosen text and refills the list, here with five product names.
    type->setCurrentIndex(4); // 产品名称
    QCOMPARE(choice->currentText(), QString());
    QCOMPARE(choice->count(), 5);
    type->setCurrentIndex(1); // 员工姓名
    QVERIFY(value->isVisible() && !choice->isVisible());
    // Part of a name again, this time in the typed box.
    value->setText(QStringLiteral("小明"));
    child<QToolButton>(&w, "SpeedButton1")->click();
    QCOMPARE(w.grid()->rowCount(), 1);
    QCOMPARE(w.grid()->rows().text(0, QStringLiteral("F_EmpName")), QStringLiteral("王小明"));
}

void TstPieceCountWindows::editingAnEmptyListIsRefused()
{
    TestProgram program;
    // No data is prepared, so the list opens empty.
    program.connect();
    TFrmSCJJcountGl w;
    w.show();
    w.tool(Tool::Edit)->click();
    // Edit on an empty list gives one message and opens no dialog.
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("此表为空，没有记录需要修改！")});
    bool opened = false;
    // The handler rejects the dialog as soon as it is shown, so the New click returns. It records
    // whether the dialog came up in Add mode.
    whenShown<TFrmSCJJcountEdit>([&opened](TFrmSCJJcountEdit *d) {
        opened = d->mode() == TFrmSCJJcountEdit::Mode::Add;
        d->reject();
    });
    w.tool(Tool::New)->click();
    QVERIFY(opened);
    w.tool(Tool::Del)->click(); // nothing to delete: no question
    // The only prompt is still the one from Edit.
    QCOMPARE(program.prompter.prompts.size(), 1);
}

void TstPieceCountWindows::keyboardEntersThreeRecordsForOneEmployee()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    TFrmSCJJcountGl list;
    list.show();
    // The dialog is built over the list's grid. The callback reloads the list at the saved id,
    // which is how the row count grows after each save.
    TFrmSCJJcountEdit dialog(TFrmSCJJcountEdit::Mode::Add, list.grid(), [&list](qint64 id) { list.reloadAt(id); }, &list);
    dialog.show();
    // Made active so that keyboard entry works offscreen.
    QApplication::setActiveWindow(&dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("员工计件数据编辑 - 新增"));
    for (const char *keep : {"cbCode", "cbEmpcode", "cbgxcode"})
        QVERIFY(!child<QCheckBox>(&dialog, keep)->isChecked());
    // The keep boxes start unticked and CheckBox1 starts ticked, so a save keeps the dialog open.
    QVERIFY(child<QCheckBox>(&dialog, "CheckBox1")->isChecked());
    // Ticked before the first record: the employee is still to be entered.
    child<QCheckBox>(&dialog, "cbEmpcode")->setChecked(true);
    // Entry starts on the date.
    QCOMPARE(focusName(&dialog), QStringLiteral("dtpDatetime"));

    // The first record: every field by the keyboard.
    typeAndEnter(&dialog);
    QCOMPARE(focusName(&dialog), QStringLiteral("edtShengChanCode"));
    typeAndEnter(&dialog, QStringLiteral("SC7"));
    QCOMPARE(focusName(&dialog), QStringLiteral("edtEmpCode"));
    // A known employee code fills the name and department, then jumps to the step code.
    typeAndEnter(&dialog, QStringLiteral("01"));
    QCOMPARE(text(&dialog, "edtShengChanCode"), QStringLiteral("SC7"));
    QCOMPARE(text(&dialog, "edtEmpName"), QStringLiteral("王小明"));
    QCOMPARE(text(&dialog, "edtDept"), QStringLiteral("缝纫"));
    QCOMPARE(focusName(&dialog), QStringLiteral("edtgxcode"));
    typeAndEnter(&dialog, QStringLiteral("01")); // AB and ABC both have a step 01: the first entered
    QCOMPARE(text(&dialog, "edtgoodname"), QStringLiteral("AB"));
    QCOMPARE(text(&dialog, "edtgxcode"), QStringLiteral("01"));
    QCOMPARE(child<CurrencyEdit>(&dialog, "cePrice")->value(), 12.5);
    QCOMPARE(focusName(&dialog), QStringLiteral("rceAmount")); // the price is passed over
    typeAndEnter(&dialog, QStringLiteral("3"));
    // Total = 12.5 × 3 = 37.5.
    QCOMPARE(child<CurrencyEdit>(&dialog, "cetotalPrice")->value(), 37.5);
    QCOMPARE(focusName(&dialog), QStringLiteral("btnSave"));
    // With CheckBox1 ticked, saving keeps the dialog open and adds one row through the callback.
    typeAndEnter(&dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(list.grid()->rowCount(), 1);

    // The employee is kept and passed over: date, order number, step, quantity, save.
    const QList<std::pair<QString, QString>> next{{QStringLiteral("02"), QStringLiteral("0.5")},
                                                  {QStringLiteral("K1"), QStringLiteral("4")}};
    for (const auto &[step, amount] : next) {
        // After each save the focus returns to the date. The kept employee stays, while the order
        // number and step are cleared because their keep boxes are unticked.
        QCOMPARE(focusName(&dialog), QStringLiteral("dtpDatetime"));
        QCOMPARE(text(&dialog, "edtEmpName"), QStringLiteral("王小明"));
        QCOMPARE(text(&dialog, "edtShengChanCode"), QString());
        QCOMPARE(text(&dialog, "edtgxcode"), QString());
        typeAndEnter(&dialog);
        typeAndEnter(&dialog, QStringLiteral("SC8"));
        // With the employee kept, Enter on the order number goes straight to the step.
        QCOMPARE(focusName(&dialog), QStringLiteral("edtgxcode"));
        typeAndEnter(&dialog, step);
        typeAndEnter(&dialog, amount);
        // Enter on btnSave saves, after the step and the quantity.
        typeAndEnter(&dialog);
    }
    QCOMPARE(list.grid()->rowCount(), 3);
    QCOMPARE(list.statusPanel(2)->text(), QStringLiteral("计件记录：3"));
    // Reads the records back in insertion order to check what was stored.
    RowSet rows;
    QVERIFY(dm.OpenQuery(QStringLiteral("select F_EmpCode, F_EmpName, F_Dept, F_ShengChanCode, F_Price, F_Amount, "
                                        "F_TotalPrice, F_DateTime from ShengChanREC order by F_ID"),
                         rows));
    QCOMPARE(column(rows, QStringLiteral("F_EmpCode")), QStringList(3, QStringLiteral("01")));
    QCOMPARE(column(rows, QStringLiteral("F_Dept")), QStringList(3, QStringLiteral("缝纫")));
    // Each date is the clock's day, because the date field was accepted as it stood.
    QCOMPARE(column(rows, QStringLiteral("F_DateTime")), QStringList(3, QStringLiteral("2026-12-11")));
    QCOMPARE(column(rows, QStringLiteral("F_ShengChanCode")),
             (QStringList{QStringLiteral("SC7"), QStringLiteral("SC8"), QStringLiteral("SC8")}));
    QCOMPARE(column(rows, QStringLiteral("F_TotalPrice")),
             (QStringList{QStringLiteral("37.5"), QStringLiteral("1.625"), QStringLiteral("2")}));
    // Keyboard entry raised no message at any point.
    QVERIFY(program.prompter.prompts.isEmpty());

    // Without 连续增加 the dialog closes with the save.
    child<QCheckBox>(&dialog, "CheckBox1")->setChecked(false);
    // The step is set and looked up directly, without the keyboard, before the button saves it.
    child<QCheckBox>(&dialog, "cbgxcode")->setChecked(true);
    child<QLineEdit>(&dialog, "edtgxcode")->setText(QStringLiteral("02"));
    QVERIFY(dialog.lookUpStep());
    child<QPushButton>(&dialog, "btnSave")->click();
    // Without CheckBox1 the save also closes the dialog, and the fourth row appears.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(list.grid()->rowCount(), 4);
}

void TstPieceCountWindows::unknownCodesOpenThePickers()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    // No grid and no callback: the dialog stands alone, since only the pickers are under test
    // here.
    TFrmSCJJcountEdit dialog(TFrmSCJJcountEdit::Mode::Add, nullptr, {});
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    // An unknown employee code: the picker; cancelled, nobody is shown and
    // the code box keeps the focus for another try.
    child<QLineEdit>(&dialog, "edtEmpCode")->setFocus();
    // BitBtn2 cancels the employee picker.
    whenShown<TDlgEmpXz>([](TDlgEmpXz *d) { child<QPushButton>(d, "BitBtn2")->click(); });
    // Code 99 matches nobody and opens the picker. Cancelling it clears the code and the name.
    typeAndEnter(&dialog, QStringLiteral("99"));
    QCOMPARE(text(&dialog, "edtEmpCode"), QString());
    QCOMPARE(text(&dialog, "edtEmpName"), QString());
    QCOMPARE(focusName(&dialog), QStringLiteral("edtEmpCode"));
    // On the next try the picker selects row 1 and confirms with BitBtn1. That fills employee 02
    // and moves on to the step.
    whenShown<TDlgEmpXz>([](TDlgEmpXz *d) {
        d->grid()->setCurrentRow(1);
        child<QPushButton>(d, "BitBtn1")->click();
    });
    typeAndEnter(&dialog, QStringLiteral("9"));
    QCOMPARE(text(&dialog, "edtEmpCode"), QStringLiteral("02"));
    QCOMPARE(text(&dialog, "edtEmpName"), QStringLiteral("李红"));
    QCOMPARE(text(&dialog, "edtDept"), QStringLiteral("包装"));
    QCOMPARE(focusName(&dialog), QStringLiteral("edtgxcode"));

    // An unknown step code: the step picker; the other product's step 01.
    whenShown<TDlggxXz>([](TDlggxXz *d) {
        // The row is found by code, not by position, so the test does not depend on the picker's
        // order.
        for (int r = 0; r < d->grid()->rowCount(); ++r)
            if (d->grid()->rows().text(r, QStringLiteral("F_Code")) == QLatin1String("ABC01"))
                d->grid()->setCurrentRow(r);
        child<QPushButton>(d, "BitBtn1")->click();
    });
    typeAndEnter(&dialog, QStringLiteral("77"));
    QCOMPARE(text(&dialog, "edtgxcode"), QStringLiteral("01"));
    QCOMPARE(text(&dialog, "edtgoodname"), QStringLiteral("ABC"));
    QCOMPARE(text(&dialog, "edtName"), QStringLiteral("裁剪边"));
    // The entry keeps the id of the chosen step, ABC01, and not that of the first product's step
    // 01.
    QCOMPARE(dialog.entry().stepId, stepId(dm, QStringLiteral("ABC01")));

    // The picker cancelled from the button shows the step again, with its own price.
    auto *price = child<CurrencyEdit>(&dialog, "cePrice");
    // The price is changed by hand before the picker is opened.
    price->setValue(20);
    whenShown<TDlggxXz>([](TDlggxXz *d) { child<QPushButton>(d, "BitBtn2")->click(); });
    // btngxXz opens the picker directly. Cancelling it puts back the current step's own price,
    // 12.5, and leaves the step as it was.
    child<QToolButton>(&dialog, "btngxXz")->click();
    QCOMPARE(price->value(), 12.5);
    QCOMPARE(dialog.entry().stepId, stepId(dm, QStringLiteral("ABC01")));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstPieceCountWindows::changeModeFollowsTheNavigator()
{
    TestProgram program;
    TdmData &dm = program.connect();
    prepare(dm);
    TFrmSCJJcountGl list;
    list.show();
    // Row 0 is the record that the Change dialog opens on.
    list.grid()->setCurrentRow(0);
    TFrmSCJJcountEdit dialog(TFrmSCJJcountEdit::Mode::Change, list.grid(), [&list](qint64 id) { list.reloadAt(id); }, &list);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("员工计件数据编辑 - 修改"));
    // Change mode hides CheckBox1 and does not build the keep-employee box at all.
    QVERIFY(!child<QCheckBox>(&dialog, "CheckBox1")->isVisible());
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("cbEmpcode")));
    QCOMPARE(text(&dialog, "edtEmpName"), QStringLiteral("王小明"));
    // The navigator moves to row 1: 李红 on step 缝合, at 3.25 × 4 = 13.
    child<QToolButton>(&dialog, "DBNavigator1_2")->click(); // next
    QCOMPARE(text(&dialog, "edtEmpName"), QStringLiteral("李红"));
    QCOMPARE(text(&dialog, "edtName"), QStringLiteral("缝合"));
    QCOMPARE(child<CurrencyEdit>(&dialog, "cetotalPrice")->value(), 13.0);
    // Row 1's id is kept to check the stored total and the reselection after saving.
    const qint64 target = list.grid()->rows().value(1, QStringLiteral("F_ID")).toLongLong();
    child<CurrencyEdit>(&dialog, "rceAmount")->setValue(0.33);
    child<CurrencyEdit>(&dialog, "cePrice")->setValue(0.3333);
    // 0.33 × 0.3333 = 0.109989, shown as 0.11: the total is rounded to two places.
    QCOMPARE(child<CurrencyEdit>(&dialog, "cetotalPrice")->value(), 0.11);
    child<QPushButton>(&dialog, "btnSave")->click();
    QVERIFY(!dialog.isVisible());
    // The stored total is the rounded 0.11.
    QCOMPARE(dm.QueryFloat(QStringLiteral("select F_TotalPrice from wg_ShengChanRec where F_ID = :id"),
                           {{QStringLiteral("id"), target}}),
             0.11);
    // After the reload the list reselects the edited record.
    QCOMPARE(list.grid()->rows().value(list.grid()->currentRow(), QStringLiteral("F_ID")).toLongLong(), target);
    // A change updates in place, so the store still holds three records.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 3);
}

void TstPieceCountWindows::refreshFollowsARaisedStepPrice()
{
    TestProgram program;
    TdmData &dm = program.connect();
    prepare(dm);
    TFrmSCJJcountGl w;
    w.show();
    // The price is raised in the product window's step list.
    QVERIFY(ProductStore(dm).changeCell(stepId(dm, QStringLiteral("AB01")), QStringLiteral("F_Price"), 13.3333));
    QCOMPARE(w.grid()->rows().value(0, QStringLiteral("F_Price")).toDouble(), 12.5); // kept until 刷新
    w.tool(Tool::Refresh)->click();
    // Refresh re-prices the listed records from the step's current price: 13.3333 × 2 = 26.6666.
    // The AB02 record stays at 3.25 × 4 = 13.
    QCOMPARE(w.grid()->rows().value(0, QStringLiteral("F_Price")).toDouble(), 13.3333);
    QCOMPARE(w.grid()->rows().value(0, QStringLiteral("F_TotalPrice")).toDouble(), 26.6666);
    QCOMPARE(w.grid()->rows().value(1, QStringLiteral("F_TotalPrice")).toDouble(), 13.0);
    // One message reports the count, here the single listed record on AB01.
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("已按工序的现行单价重新计价 1 条计件记录。")});
    // Yesterday's record was not listed and keeps its price.
    QCOMPARE(dm.QueryFloat(QStringLiteral("select F_Price from wg_ShengChanRec where F_DateTime = '2026-12-10'")), 12.5);
}

void TstPieceCountWindows::printsDeletesAndExportsTheList()
{
    TestProgram program;
    TdmData &dm = program.connect();
    prepare(dm);
    // The delivered report templates are installed so that Print has a layout to fill.
    installDeliveredTemplates(program);
    // Records previews and design requests instead of showing them.
    RecordingViewer viewer;
    TFrmSCJJcountGl w;
    w.show();
    w.tool(Tool::Print)->click();
    QCOMPARE(viewer.previews.size(), 1);
    const QString printed = viewer.previews.first().pageTexts.join(QLatin1Char('\n'));
    // The header shows the default range, which runs from the fixed day to itself.
    QVERIFY2(printed.contains(QStringLiteral("统计日期：自 2026年12月11日 至 2026年12月11日")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("李红")));
    // tbset opens the report designer once.
    child<QToolButton>(&w, "tbset")->click();
    QCOMPARE(viewer.designs, 1);

    w.tool(Tool::Export)->click();
    // Export asks for a file through an "open" prompt whose text carries the list's name.
    QCOMPARE(program.prompter.prompts.size(), 1);
    QCOMPARE(program.prompter.prompts.first().kind, QStringLiteral("open"));
    QVERIFY(program.prompter.prompts.first().text.contains(QStringLiteral("员工生产计件管理列表")));

    // Cleared first, so only the delete question is counted.
    program.prompter.clear();
    w.grid()->setCurrentRow(1);
    // Deleting row 1 asks a question that names both the employee and the step. It then removes
    // the record from the list and from the store.
    w.tool(Tool::Del)->click();
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList{QStringLiteral("真的要删除员工\"李红\"的当前计件记录\"缝合\"吗？")});
    QCOMPARE(w.grid()->rowCount(), 1);
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 2);
}

QTEST_MAIN(TstPieceCountWindows)
#include "tst_piececountwindows.moc"
