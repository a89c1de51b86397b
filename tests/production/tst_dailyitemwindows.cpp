// The daily addition and deduction windows bound to their store: both
// lists, the entry dialog with its look-ups, printing.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"
#include "report/ReportTestSupport.h"

#include "app/Clock.h"
#include "app/report/ReportDesignSession.h"
#include "app/report/ReportVariableScope.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/CurrencyEdit.h"
#include "app/ui/DataGrid.h"
#include "masterdata/TDlgEmpXz.h"
#include "production/TFrmEnterInMan.h"
#include "production/TFrmEnterOutEdit.h"
#include "production/TFrmEnterOutMan.h"
#include "production/TfrmEnterInEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Fixed day shared by the tests. With it, the month's start is 2024-03-01 and "this month so far"
// ends on 03-20, so the 03-25 row lies ahead and the 02-29 row lies behind.
const QDate today(2024, 3, 20);

// Today is 20 March 2024 for the whole test.
struct March20
{
    // This member is built before the constructor body runs, so the installed pointer is already
    // valid. The destructor uninstalls it so no later code keeps a pointer to a destroyed clock.
    FixedClock clock{QDateTime(today, QTime(10, 0))};
    March20() { Clock::install(&clock); }
    ~March20() { Clock::install(nullptr); }
};

void addStaff(TdmData &dm)
{
    // Both employees carry F_Flag 0, and their codes 01 and 02 are the ones the dialogs look up. A
    // failed QVERIFY here ends only this helper, not the calling test.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Flag) values"
                                      "('01', '王小明', 0), ('02', '李红', 0)")));
}

// Two rows of each kind this month, one later this month, one last month.
void addRows(TdmData &dm)
{
    // F_OperFlag 1 marks an addition and -1 a deduction. Two additions and two deductions fall on
    // 03-01..03-20. Further deductions fall on 03-25 and 02-29, so widening the dates changes only
    // the deduction list.
    QVERIFY(dm.ExecSql(QStringLiteral(
        "insert into wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_Type, F_MakeDate, F_OperFlag, F_Price) values"
        "('01', '王小明', 'f_gz200', '基本工资', '', '2024-03-05', 1, 1000.1),"
        "('02', '李红', 'f_gz201', '职务津贴', '', '2024-03-01', 1, 0.2),"
        "('01', '王小明', 'f_gz300', '伙食费', '伙食', '2024-03-20', -1, 150.0001),"
        "('02', '李红', 'f_gz301', '住宿费', '住宿', '2024-03-02', -1, 80),"
        "('02', '李红', 'f_gz301', '住宿费', '住宿', '2024-03-25', -1, 80),"
        "('01', '王小明', 'f_gz300', '伙食费', '伙食', '2024-02-29', -1, 150)")));
}

QStringList column(const DataGrid *grid, const QString &field)
{
    // Display text for one field in grid row order, so a comparison also checks the sort order.
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r)
        values.append(grid->rows().text(r, field));
    return values;
}

QStringList titles(const DataGrid *grid)
{
    QStringList result;
    // Titles in column order, as the grid shows them.
    for (const GridColumn &c : grid->columns())
        result.append(c.title);
    return result;
}

QStringList menuTexts(QToolButton *button)
{
    // Reads the button's drop-down menu in menu order; the button must have a menu attached.
    QStringList texts;
    for (const QAction *action : button->menu()->actions())
        texts.append(action->text());
    return texts;
}

// Types (or pastes) the text into an emptied box.
void typeInto(QWidget *box, const QString &text)
{
    // Focus first, so the box is the current input field when the text arrives, as it would be for
    // a user.
    box->setFocus();
    auto *combo = qobject_cast<QComboBox *>(box);
    // An editable combo box is typed into through its own line edit; any other box must itself be
    // a QLineEdit.
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
    // Cleared first so insert() leaves exactly the given text instead of adding it to what was
    // there.
    edit->clear();
    edit->insert(text);
}

} // namespace

// Each slot builds its own TestProgram and database, so no rows, prompts or queued answers carry
// over between slots.
class TstDailyItemWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachListShowsItsKindThisMonth_data();
    void eachListShowsItsKindThisMonth();
    void queryTypesSwitchTheValueBox();
    void theDeductionDialogStoresDeductionItemsOnly();
    void theEmployeeIsLookedUpByCodeOrPicked();
    void addingSeveralInARowClearsTheFields();
    void changeModeEditsTheCurrentRowAndKeepsItsColumn();
    void editingAnEmptyListDoesNothing();
    void deletingAsksFirst();
    void printsVouchersAndListsOfTheKind();
};

void TstDailyItemWindows::eachListShowsItsKindThisMonth_data()
{
    QTest::addColumn<bool>("additions");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("columnTitles");
    QTest::addColumn<QStringList>("printItems");
    QTest::addColumn<QStringList>("designItems");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    // Totals from addRows: additions 1000.1 + 0.2 = 1000.3, shown with two decimals as ￥1,000.30.
    // Deductions 150.0001 + 80 = 230.0001, shown here with all four decimals.
    QTest::newRow("additions") << true << "员工工资应发记录管理"
                               << QStringList{"员工编码", "员工姓名", "应发项目", "项目类型", "金额", "说明", "日期", "负责人"}
                               << QStringList{"打印应发凭证", "打印应发列表"} << QStringList{"设置应发凭证", "设置应发列表"}
                               << QStringList{"0.2", "1000.1"} << "￥1,000.30";
    QTest::newRow("deductions") << false << "员工工资代扣记录管理"
                                << QStringList{"员工编码", "员工姓名", "代扣项目", "项目类型", "金额", "说明", "支出日期", "负责人"}
                                << QStringList{"打印代扣凭证", "打印记录列表"} << QStringList{"设置代扣凭证", "设置记录列表"}
                                << QStringList{"80", "150.0001"} << "￥230.0001";
}

void TstDailyItemWindows::eachListShowsItsKindThisMonth()
{
    QFETCH(bool, additions);
    QFETCH(QString, caption);
    QFETCH(QStringList, columnTitles);
    QFETCH(QStringList, printItems);
    QFETCH(QStringList, designItems);
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    // The fixed clock must be installed before the window is built, because the window takes its
    // default period from the current day when it is created.
    March20 march20;
    TestProgram program;
    // Rows go in before the window exists, so its first load already sees them.
    addRows(program.connect());
    // Held through the shared base so one body checks both kinds of list.
    std::unique_ptr<DailyItemList> w;
    if (additions)
        w = std::make_unique<TFrmEnterInMan>();
    else
        w = std::make_unique<TFrmEnterOutMan>();
    w->show();
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(titles(w->grid()), columnTitles);
    // The default period runs from the first of the current month to today.
    QCOMPARE(w->fromDate()->bound(), std::optional<QDate>(QDate(2024, 3, 1)));
    QCOMPARE(w->toDate()->bound(), std::optional<QDate>(today));
    // Date order: additions 03-01 (0.2) before 03-05 (1000.1); deductions 03-02 (80) before 03-20
    // (150.0001).
    QCOMPARE(column(w->grid(), QStringLiteral("F_Price")), amounts); // in date order
    // Footer column 4 is the amount column, the fifth title.
    QCOMPARE(w->grid()->model()->footerText(4), total);
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("记录数：2"));
    QCOMPARE(menuTexts(w->tool(Tool::Print)), printItems);
    QCOMPARE(menuTexts(child<QToolButton>(w.get(), "ToolButton1")), designItems);
    QCOMPARE(child<QToolButton>(w.get(), "tbExport")->text(), QStringLiteral("输出"));
    // Unticking 至 lists the rest of the month at once.
    w->toDate()->checkBox()->click();
    // Without an upper bound, the deduction list gains the 03-25 row and the addition list has
    // nothing later to add.
    QCOMPARE(w->grid()->rowCount(), additions ? 2 : 3);
    w->fromDate()->setDate(QDate(2024, 2, 1));
    // Moving the start to February adds the 02-29 deduction, giving 4; additions stay at 2.
    QCOMPARE(w->grid()->rowCount(), additions ? 2 : 4);
    // Nothing in this slot may raise a message box.
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDailyItemWindows::queryTypesSwitchTheValueBox()
{
    March20 march20;
    TestProgram program;
    addRows(program.connect());
    TFrmEnterOutMan w;
    w.show();
    // setFocus takes effect only in the active window, and the choice box is filled on focus.
    QApplication::setActiveWindow(&w);
    auto *type = child<QComboBox>(&w, "ComboBox1");
    auto *value = child<QLineEdit>(&w, "Edit1");
    auto *choice = child<QComboBox>(&w, "ComboBox2");
    QCOMPARE(type->count(), 6);
    QVERIFY(value->isVisible());
    QVERIFY(!choice->isVisible());
    type->setCurrentIndex(2); // 项目名称
    QVERIFY(!value->isVisible());
    QVERIFY(choice->isVisible());
    // The choice list stays empty until the box is entered.
    QCOMPARE(choice->count(), 0);
    choice->setFocus();
    // QTRY because the fill follows the focus change instead of happening inside setFocus. Only
    // the two deduction item names in use appear.
    QTRY_COMPARE(choice->count(), 2); // the kind's item names, when entered
    QCOMPARE(choice->itemText(0), QStringLiteral("伙食费"));
    // A partial name matches; only the 03-02 row is in the default period, because the 03-25 row
    // lies after today.
    choice->setEditText(QStringLiteral("住宿"));
    child<QToolButton>(&w, "SpeedButton1")->click();
    QCOMPARE(column(w.grid(), QStringLiteral("F_ItemName")), QStringList{QStringLiteral("住宿费")});
    type->setCurrentIndex(0); // 员工工号: both boxes emptied
    QVERIFY(value->isVisible());
    // Switching the query type empties both boxes, so the next query has no condition and lists
    // both rows of the period.
    QCOMPARE(choice->currentText(), QString());
    child<QToolButton>(&w, "SpeedButton1")->click();
    QCOMPARE(w.grid()->rowCount(), 2);
}

void TstDailyItemWindows::theDeductionDialogStoresDeductionItemsOnly()
{
    March20 march20;
    TestProgram program;
    addStaff(program.connect());
    TFrmEnterOutMan list;
    list.show();
    // New opens the dialog modally and click() blocks, so the handler runs once the dialog
    // appears.
    whenShown<TFrmEnterOutEdit>([&program](TFrmEnterOutEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("员工代扣项目记录 - 新增"));
        auto *item = child<QComboBox>(d, "cbbItem");
        // Only deduction items are offered.
        QCOMPARE(item->count(), 2);
        QCOMPARE(item->itemText(1), QStringLiteral("住宿费"));
        typeInto(child<QLineEdit>(d, "edtcode"), QStringLiteral("01"));
        typeInto(item, QStringLiteral("住宿费"));
        // The held code follows the typed name, looked up among deduction items.
        QCOMPARE(d->heldItemCode(), QStringLiteral("f_gz301"));
        // An addition item's name is no deduction item.
        typeInto(item, QStringLiteral("基本工资"));
        QCOMPARE(d->heldItemCode(), QString());
        child<CurrencyEdit>(d, "cePrice")->setValue(35.5);
        // One Cancel is queued for the question save asks about a non-deduction item. The dialog
        // stays open and focus returns to the item box.
        program.prompter.questionAnswers.enqueue(MsgCancel);
        child<QPushButton>(d, "btnSave")->click();
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), item);
        QVERIFY(pickWithMouse(item, QStringLiteral("伙食费")));
        QCOMPARE(d->heldItemCode(), QStringLiteral("f_gz300"));
        // With a deduction item chosen, save asks no question and closes the dialog.
        child<QPushButton>(d, "btnSave")->click();
    });
    list.tool(Tool::New)->click();
    // Exactly one question was asked in the whole run.
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList{QStringLiteral("“基本工资”不是代扣项目，这笔金额不会计入工资表。确定要保存吗？")});
    // One row was stored, with flag -1 and the price set in the dialog.
    QCOMPARE(program.dm().QueryString(QStringLiteral("select F_Itemcode || ' ' || F_ItemName || ' ' || F_OperFlag "
                                                     "|| ' ' || F_Price from wg_EnterOut")),
             QStringLiteral("f_gz300 伙食费 -1 35.5"));
    // After the save, the list reloads and selects the new row.
    QCOMPARE(list.grid()->rowCount(), 1);
    QCOMPARE(list.grid()->currentRow(), 0);
}

void TstDailyItemWindows::theEmployeeIsLookedUpByCodeOrPicked()
{
    // No fixed clock is installed; nothing here depends on the day.
    TestProgram program;
    addStaff(program.connect());
    TFrmEnterInMan list;
    list.show();
    // An empty callback, so a save in this dialog would not reload the list.
    TfrmEnterInEdit d(DailyItemDialog::Mode::Add, list.grid(), {});
    d.show();
    QApplication::setActiveWindow(&d);
    auto *code = child<QLineEdit>(&d, "edtcode");
    auto *name = child<QLineEdit>(&d, "edtName");
    // Surrounding spaces are trimmed before the look-up.
    typeInto(code, QStringLiteral(" 01 "));
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(code->text(), QStringLiteral("01"));
    QCOMPARE(name->text(), QStringLiteral("王小明"));
    QCOMPARE(d.focusWidget(), name); // and on to the next field

    // An unknown code opens the picker; cancelled, the code names nobody.
    typeInto(code, QStringLiteral("9"));
    whenShown<TDlgEmpXz>([](TDlgEmpXz *picker) { picker->reject(); });
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(code->text(), QString());
    QCOMPARE(name->text(), QString());

    // The button picks directly.
    whenShown<TDlgEmpXz>([](TDlgEmpXz *picker) {
        // Row 1 of the picker is the employee with code 02 here.
        picker->grid()->setCurrentRow(1);
        picker->accept();
    });
    child<QToolButton>(&d, "SpeedButton1")->click();
    QCOMPARE(code->text(), QStringLiteral("02"));
    QCOMPARE(name->text(), QStringLiteral("李红"));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDailyItemWindows::addingSeveralInARowClearsTheFields()
{
    March20 march20;
    TestProgram program;
    addStaff(program.connect());
    TFrmEnterInMan list;
    list.show();
    // After each save, the list reloads and moves to the saved row id.
    TfrmEnterInEdit d(DailyItemDialog::Mode::Add, list.grid(), [&list](qint64 id) { list.reloadAt(id); });
    d.show();
    // The "add another" box is shown only when adding; the change-mode slot checks that it is
    // hidden there.
    QVERIFY(child<QCheckBox>(&d, "CheckBox1")->isVisible());
    QVERIFY(!child<QCheckBox>(&d, "CheckBox1")->isChecked());
    QVERIFY(!d.findChild<QWidget *>(QStringLiteral("DBNavigator1")));
    // Ticked, it keeps the dialog open after a save, which the visibility check after btnSave
    // relies on.
    child<QCheckBox>(&d, "CheckBox1")->setChecked(true);
    child<QDateEdit>(&d, "dtpDatetime")->setDate(QDate(2024, 3, 2));
    child<QLineEdit>(&d, "edtcode")->setText(QStringLiteral("01"));
    child<QLineEdit>(&d, "edtName")->setText(QStringLiteral("王小明"));
    // Only the item name is set; the stored F_Itemcode f_gz200 is found from it.
    child<QComboBox>(&d, "cbbItem")->setEditText(QStringLiteral("基本工资"));
    child<QComboBox>(&d, "cbbType")->setEditText(QStringLiteral("奖励"));
    child<CurrencyEdit>(&d, "cePrice")->setValue(-12.3456);
    child<QLineEdit>(&d, "edtMaker")->setText(QStringLiteral("张主任"));
    child<QPlainTextEdit>(&d, "Memo1")->setPlainText(QStringLiteral("补发"));
    child<QPushButton>(&d, "btnSave")->click();
    QVERIFY(d.isVisible());
    QCOMPARE(list.grid()->rowCount(), 1);
    QCOMPARE(list.grid()->rows().text(0, QStringLiteral("F_Itemcode")), QStringLiteral("f_gz200"));
    // -12.3456 is stored as -123456 units, so a unit is 0.0001 and no decimal is lost.
    QCOMPARE(Money::fromDouble(list.grid()->rows().value(0, QStringLiteral("F_Price")).toDouble()).units(), -123456);
    // After the save every field is emptied, the price is zero and the date is back to today,
    // ready for the next entry.
    const DailyItem cleared = d.item();
    QCOMPARE(cleared.makeDate, today);
    QCOMPARE((QStringList{cleared.code, cleared.name, cleared.itemCode, cleared.itemName, cleared.type, cleared.maker,
                          cleared.mem}),
             QStringList(7, QString()));
    QVERIFY(cleared.price.isZero());
    // Focus returns to the date box, via its inner editor.
    QCOMPARE(d.focusWidget(), child<QDateEdit>(&d, "dtpDatetime")->focusWidget());
    // The type just used is offered next time the box is entered.
    child<QComboBox>(&d, "cbbType")->setFocus();
    // The type list is filled on entry from the types in use, which now holds the one just saved.
    QTRY_COMPARE(child<QComboBox>(&d, "cbbType")->count(), 1);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDailyItemWindows::changeModeEditsTheCurrentRowAndKeepsItsColumn()
{
    March20 march20;
    TestProgram program;
    TdmData &dm = program.connect();
    addRows(dm);
    // A row whose item was renamed in the catalogue since it was entered.
    QVERIFY(dm.ExecSql(QStringLiteral("update wg_EnterOut set F_ItemName = '房租' where F_Itemcode = 'f_gz301'")));
    TFrmEnterOutMan list;
    list.show();
    // Row 0 is the 03-02 deduction in date order.
    list.grid()->setCurrentRow(0);
    TFrmEnterOutEdit d(DailyItemDialog::Mode::Change, list.grid(), [&list](qint64 id) { list.reloadAt(id); });
    QCOMPARE(d.windowTitle(), QStringLiteral("员工代扣项目记录 - 修改"));
    // isVisibleTo, because the dialog itself is never shown.
    QVERIFY(!child<QCheckBox>(&d, "CheckBox1")->isVisibleTo(&d));
    QCOMPARE(child<QComboBox>(&d, "cbbItem")->currentText(), QStringLiteral("房租"));
    QCOMPARE(d.heldItemCode(), QStringLiteral("f_gz301"));
    // The navigator moves the list and reloads the fields.
    child<QToolButton>(&d, "DBNavigator1_2")->click();
    QCOMPARE(list.grid()->currentRow(), 1);
    QCOMPARE(child<QComboBox>(&d, "cbbItem")->currentText(), QStringLiteral("伙食费"));
    QCOMPARE(child<CurrencyEdit>(&d, "cePrice")->value(), 150.0001);
    // The first button returns to row 0, so the save below changes the 03-02 record.
    child<QToolButton>(&d, "DBNavigator1_0")->click();
    child<CurrencyEdit>(&d, "cePrice")->setValue(90);
    child<QPushButton>(&d, "btnSave")->click();
    // In change mode a save closes the dialog as accepted.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Itemcode || ' ' || F_OperFlag || ' ' || F_Price from wg_EnterOut "
                                           "where F_MakeDate = '2024-03-02'")),
             QStringLiteral("f_gz301 -1 90.0"));
    // reloadAt keeps the edited record current.
    QCOMPARE(list.grid()->currentRow(), 0);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDailyItemWindows::editingAnEmptyListDoesNothing()
{
    TestProgram program;
    program.connect();
    TFrmEnterInMan list;
    list.show();
    bool opened = false;
    // A zero timer fires as soon as events are processed, inside a modal dialog's own loop or
    // during qWait below. It closes any daily-item dialog it finds and records that one opened.
    QTimer::singleShot(0, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && qobject_cast<DailyItemDialog *>(modal)) {
            opened = true;
            modal->close();
        }
    });
    list.tool(Tool::Edit)->click();
    // Lets the timer run when click() did not block.
    QTest::qWait(10);
    QVERIFY(!opened);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDailyItemWindows::deletingAsksFirst()
{
    March20 march20;
    TestProgram program;
    addRows(program.connect());
    TFrmEnterOutMan list;
    list.show();
    // Row 1 is the 03-20 deduction of employee 01.
    list.grid()->setCurrentRow(1);
    // The first question is cancelled. With the queue empty, the second is answered so that the
    // delete goes ahead, as the remaining row shows.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    list.tool(Tool::Del)->click();
    QCOMPARE(list.grid()->rowCount(), 2);
    list.tool(Tool::Del)->click();
    QCOMPARE(program.prompter.texts(),
             QStringList(2, QStringLiteral("真的要删除当前员工\"王小明\"的项目记录吗？")));
    QCOMPARE(column(list.grid(), QStringLiteral("F_Name")), QStringList{QStringLiteral("李红")});
}

void TstDailyItemWindows::printsVouchersAndListsOfTheKind()
{
    March20 march20;
    TestProgram program;
    addRows(program.connect());
    // Printing and designing need the templates in place.
    installDeliveredTemplates(program);
    RecordingViewer viewer;
    QString designed;
    // Records the template name and the memoDate variable as the designer would see them.
    viewer.onDesign = [&designed](ReportDesignSession &session) {
        designed = session.templateName() + QLatin1Char(' ')
            + ReportVariableScope::currentAnswerer()(QStringLiteral("memoDate")).toString();
    };
    TFrmEnterOutMan w;
    w.show();
    // Clicking the button itself prints the vouchers; menu action 1 prints the list.
    w.tool(Tool::Print)->click();
    w.tool(Tool::Print)->menu()->actions().at(1)->trigger();
    QCOMPARE(viewer.previews.size(), 2);
    QCOMPARE(viewer.previews.at(0).title, QStringLiteral("员工工资代扣凭证"));
    QCOMPARE(viewer.previews.at(1).title, QStringLiteral("员工工资代扣记录表"));
    const QString vouchers = viewer.previews.at(0).pageTexts.join(QLatin1Char('\n'));
    // One voucher per listed record, and two records lie in the default period.
    QCOMPARE(vouchers.count(QStringLiteral("员工工资代扣凭证")), 2);
    // The 150.0001 amount is printed with two decimals.
    QVERIFY(vouchers.contains(QStringLiteral("￥150.00")));
    const QString listed = viewer.previews.at(1).pageTexts.join(QLatin1Char('\n'));
    QVERIFY(listed.contains(QStringLiteral("统计日期：自 2024年03月01日 至 2024年03月20日")));
    QVERIFY(listed.contains(QStringLiteral("住宿费")));
    QVERIFY(!listed.contains(QStringLiteral("基本工资"))); // the other kind is not listed
    // Design action 1 opens the list template with the same period text as the printed list.
    child<QToolButton>(&w, "ToolButton1")->menu()->actions().at(1)->trigger();
    QCOMPARE(viewer.designs, 1);
    QCOMPARE(designed, QStringLiteral("frEnterOutMan1 统计日期：自 2024年03月01日 至 2024年03月20日"));
    QVERIFY(program.prompter.prompts.isEmpty());
}

QTEST_MAIN(TstDailyItemWindows)
#include "tst_dailyitemwindows.moc"
