// The employee windows bound to their store: list, edit dialog, picker.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"
#include "report/ReportTestSupport.h"

#include "app/ui/DataGrid.h"
#include "masterdata/TDlgEmpXz.h"
#include "masterdata/TfrmEmpEdit.h"
#include "masterdata/TfrmEmpMan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Three employees: 01 and 02 are in service and 03 has left. They use two sexes and two
// departments.
void addStaff(TdmData &dm)
{
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Sex, F_Dept, F_Flag) values"
                                      "('01', '王小明', '男', '缝纫', 0), ('02', '李红', '女', '包装', 0), ('03', '赵六', '女', '包装', 1)")));
}

} // namespace

// Every slot builds its own TestProgram, and most seed the same three rows.
class TstEmployeeWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listShowsEmployeesInService();
    void queryTypesSwitchTheValueBox();
    void editingAnEmptyListIsRefused();
    void anEmptyListNeedsNoScrollBar();
    void addingSeveralInARow();
    void changeModeEditsTheCurrentRow();
    void aPhotoKeptElsewhereSurvivesAnEdit();
    void boxesTakeWhatTheirFieldHolds();
    void listsPickedWithTheMouseAreSaved();
    void keysPassRemarksAndTheLeftBox();
    void pickerReturnsTheChosenOrTheGivenCode();
    void printsTheListAsShown();
};

void TstEmployeeWindows::listShowsEmployeesInService()
{
    TestProgram program;
    addStaff(program.connect());
    TfrmEmpMan w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("员工资料管理"));
    // Only the two employees in service are listed at first.
    QCOMPARE(w.grid()->rowCount(), 2);
    QCOMPARE(w.grid()->model()->column(6).title, QStringLiteral("工资卡号"));
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("tbset")));
    // CheckBox2 adds those who left, making 3 rows.
    w.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->click();
    QCOMPARE(w.grid()->rowCount(), 3);
    // Row 2 is 03, who has left, and the model draws it in red.
    QCOMPARE(w.grid()->model()->data(w.grid()->model()->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

void TstEmployeeWindows::queryTypesSwitchTheValueBox()
{
    TestProgram program;
    addStaff(program.connect());
    TfrmEmpMan w;
    w.show();
    auto *type = w.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *value = w.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *choice = w.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    // No query type is chosen when the window opens.
    QCOMPARE(type->currentIndex(), -1);
    // The sex type swaps the text box for a choice box listing the two sexes in the data.
    type->setCurrentIndex(2); // 性别
    QVERIFY(!value->isVisible());
    QVERIFY(choice->isVisible());
    QCOMPARE(choice->count(), 2);
    QCOMPARE(w.grid()->rowCount(), 2); // changing the type runs nothing
    choice->setCurrentText(QStringLiteral("女"));
    // SpeedButton1 runs the query. Only 02 is female and in service, since 03 has left.
    w.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    QCOMPARE(w.grid()->rowCount(), 1);
    type->setCurrentIndex(3); // 部门: the departments in use
    QCOMPARE(choice->count(), 2);
    type->setCurrentIndex(1); // 姓名
    QVERIFY(value->isVisible());
    // The name query finds 王小明 alone.
    value->setText(QStringLiteral("小"));
    w.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    QCOMPARE(w.grid()->rowCount(), 1);
}

void TstEmployeeWindows::editingAnEmptyListIsRefused()
{
    TestProgram program;
    program.connect();
    TfrmEmpMan w;
    w.show();
    w.tool(Tool::Edit)->click();
    // Editing with no rows shows one error and opens no dialog.
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("此表为空，没有记录需要修改！")});
    w.tool(Tool::Del)->click(); // nothing to delete: no question
    // The count is still 1, so Del asked nothing.
    QCOMPARE(program.prompter.prompts.size(), 1);
}

void TstEmployeeWindows::anEmptyListNeedsNoScrollBar()
{
    TestProgram program;
    program.connect();
    TfrmEmpMan w;
    w.resize(798, 572); // as a working window is placed
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.grid()->rowCount(), 0);
    QCOMPARE(w.grid()->columns().at(7).width, 180); // the delivered layout, 800 pixels in all
    QTest::qWait(50); // the scroll bars follow the columns on a later turn
    // No horizontal scroll bar appears at this window size.
    QVERIFY(!w.grid()->view()->horizontalScrollBar()->isVisible());
}

void TstEmployeeWindows::addingSeveralInARow()
{
    TestProgram program;
    addStaff(program.connect());
    TfrmEmpMan list;
    list.show();
    // The dialog works on the list's grid. Its callback reloads the list positioned at the saved
    // code.
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Add, list.grid(), [&list](const QString &code) { list.reloadAt(code); });
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("员工档案信息 - 新增"));
    // While CheckBox1 is checked, each save keeps the dialog open and empties the code box for the
    // next entry.
    dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(true);
    for (const char *code : {"10", "11"}) {
        dialog.findChild<QLineEdit *>(QStringLiteral("edtcode"))->setText(QString::fromLatin1(code));
        dialog.findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("新员工"));
        dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtcode"))->text(), QString());
        // Through the callback, the list's current row is the code just saved.
        QCOMPARE(list.grid()->rows().text(list.grid()->currentRow(), QStringLiteral("F_Code")), QString::fromLatin1(code));
    }
    dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(false);
    dialog.findChild<QLineEdit *>(QStringLiteral("edtcode"))->setText(QStringLiteral("01"));
    // With CheckBox1 unchecked, a duplicate code is refused and the dialog stays open with the
    // prompt.
    dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("员工编号重复，请重新输入！")});
    dialog.findChild<QLineEdit *>(QStringLiteral("edtcode"))->setText(QStringLiteral("12"));
    dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QVERIFY(!dialog.isVisible());
    // The 2 employees shown plus 10, 11 and 12 make 5 rows.
    QCOMPARE(list.grid()->rowCount(), 5);
}

void TstEmployeeWindows::changeModeEditsTheCurrentRow()
{
    TestProgram program;
    addStaff(program.connect());
    TfrmEmpMan list;
    list.show();
    // Row 1 of the list is 02.
    list.grid()->setCurrentRow(1);
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Change, list.grid(), [&list](const QString &code) { list.reloadAt(code); });
    dialog.show();
    auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("edtcode"));
    QCOMPARE(code->text(), QStringLiteral("02"));
    // In Change mode the code cannot be edited and the keep-adding box is hidden.
    QVERIFY(code->isReadOnly());
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isVisible());
    // The navigator moves the grid, and the dialog shows the new current row.
    dialog.findChild<QToolButton *>(QStringLiteral("DBNavigator1_0"))->click(); // first
    QCOMPARE(code->text(), QStringLiteral("01"));
    // cbFlag marks 01 as left. The save stores F_Flag 1, and the reload drops him from the
    // in-service list.
    dialog.findChild<QCheckBox *>(QStringLiteral("cbFlag"))->setChecked(true);
    dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(program.dm().QueryInteger(QStringLiteral("select F_Flag from t_employee where F_Code = '01'")), 1);
    QCOMPARE(list.grid()->rowCount(), 1); // he left the list at once
}

void TstEmployeeWindows::aPhotoKeptElsewhereSurvivesAnEdit()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The photo is beside another workstation's program, not this one's.
    const QString elsewhere = QStringLiteral("/workstation2/varnel/images/wang.jpg");
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_ImagePath) values('01', '王', :p)"),
                       {{QStringLiteral("p"), elsewhere}}));
    TfrmEmpMan list;
    list.show();
    {
        TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Change, list.grid(), [&list](const QString &code) { list.reloadAt(code); });
        dialog.findChild<QLineEdit *>(QStringLiteral("edtphone"))->setText(QStringLiteral("123"));
        dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    }
    QCOMPARE(dm.QueryString(QStringLiteral("select F_ImagePath from t_employee")), elsewhere);
    // Removing the photo is what empties the path.
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Change, list.grid(), [&list](const QString &code) { list.reloadAt(code); });
    // clearPicture is what empties the stored path. A plain edit keeps it.
    dialog.clearPicture();
    dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QCOMPARE(dm.QueryString(QStringLiteral("select F_ImagePath from t_employee")), QString());
    // The missing file at the stored path raises no prompt.
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstEmployeeWindows::boxesTakeWhatTheirFieldHolds()
{
    TestProgram program;
    program.connect();
    // No grid and an empty callback are enough to check the boxes' limits.
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Add, nullptr, {});
    // Each box's maximum length equals its field's limit: name 50, sex 10, bank account 100.
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtName"))->maxLength(), 50);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("cbbsex"))->lineEdit()->maxLength(), 10);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtbank"))->maxLength(), 100);
    TfrmEmpMan list;
    auto *type = list.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *choice = list.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    // In the list window, the choice box's limit follows the chosen type: 10 for sex, 50 for
    // department.
    QCOMPARE(list.findChild<QLineEdit *>(QStringLiteral("Edit1"))->maxLength(), 50);
    type->setCurrentIndex(2); // 性别
    QCOMPARE(choice->lineEdit()->maxLength(), 10);
    type->setCurrentIndex(3); // 部门
    QCOMPARE(choice->lineEdit()->maxLength(), 50);
}

void TstEmployeeWindows::listsPickedWithTheMouseAreSaved()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    QVERIFY(dm.ExecSql(QStringLiteral("update t_employee set F_Duty = '组长' where F_Code = '02'")));
    TfrmEmpMan list;
    list.show();
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Add, list.grid(), [&list](const QString &code) { list.reloadAt(code); });
    dialog.show();
    // The dialog is made active so the mouse picks reach its drop-down lists.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QLineEdit *>(QStringLiteral("edtcode"))->setText(QStringLiteral("20"));
    dialog.findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("新员工"));
    auto *dept = dialog.findChild<QComboBox *>(QStringLiteral("cbbdept"));
    auto *duty = dialog.findChild<QComboBox *>(QStringLiteral("cbbduty"));
    QVERIFY(pickWithMouse(dept, QStringLiteral("缝纫")));
    QCOMPARE(dept->currentText(), QStringLiteral("缝纫"));
    QVERIFY(pickWithMouse(duty, QStringLiteral("组长")));
    QCOMPARE(duty->currentText(), QStringLiteral("组长"));
    // Picking in the post box must not reset the department picked before it.
    QCOMPARE(dept->currentText(), QStringLiteral("缝纫")); // leaving a box keeps its pick
    dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    // Both picks reach the stored row.
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Dept || '/' || F_Duty from t_employee where F_Code = '20'")),
             QStringLiteral("缝纫/组长"));
}

void TstEmployeeWindows::keysPassRemarksAndTheLeftBox()
{
    TestProgram program;
    addStaff(program.connect());
    TfrmEmpMan list;
    list.show();
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Add, list.grid(), [&list](const QString &code) { list.reloadAt(code); });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *mem = dialog.findChild<QPlainTextEdit *>(QStringLiteral("Mem"));
    auto *left = dialog.findChild<QCheckBox *>(QStringLiteral("cbFlag"));
    mem->setFocus();
    QTest::keyClicks(mem, QStringLiteral("ab"));
    QTest::keyClick(mem, Qt::Key_Tab);
    QCOMPARE(mem->toPlainText(), QStringLiteral("ab")); // no tab in the remarks
    // Tab moves focus to the left box instead of typing into the remarks.
    QCOMPARE(QApplication::focusWidget(), left);
    // Return on the check box moves focus on without ticking it.
    QTest::keyClick(left, Qt::Key_Return);
    QVERIFY(!left->isChecked()); // Enter went past the box
    QVERIFY(!left->hasFocus());
}

void TstEmployeeWindows::pickerReturnsTheChosenOrTheGivenCode()
{
    TestProgram program;
    addStaff(program.connect());
    // whenShown acts on the next picker shown by PickEmployee. Pressing BitBtn2 returns the given
    // code 99, which belongs to no employee.
    whenShown<TDlgEmpXz>([](TDlgEmpXz *d) { d->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click(); });
    QCOMPARE(PickEmployee(QStringLiteral("99")), QStringLiteral("99"));

    whenShown<TDlgEmpXz>([](TDlgEmpXz *d) {
        QCOMPARE(d->grid()->rowCount(), 2); // in service only
        // A name search finds 03, who has left, and a double-click on row 0 returns that code in
        // place of the given 01.
        d->findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("赵"));
        d->findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        d->grid()->setCurrentRow(0);
        Q_EMIT d->grid()->view()->doubleClicked(d->grid()->model()->index(0, 0));
    });
    QCOMPARE(PickEmployee(QStringLiteral("01")), QStringLiteral("03"));

    whenShown<TDlgEmpXz>([](TDlgEmpXz *d) {
        // A code search for x finds no one, so BitBtn1 confirms on an empty list.
        d->findChild<QLineEdit *>(QStringLiteral("edtCode"))->setText(QStringLiteral("x"));
        d->findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
        d->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    QCOMPARE(PickEmployee(QStringLiteral("01")), QStringLiteral("01")); // confirmed on an empty list
}

void TstEmployeeWindows::printsTheListAsShown()
{
    TestProgram program;
    addStaff(program.connect());
    // The delivered report templates are installed. The viewer collects the previews and design
    // openings that the window asks for.
    installDeliveredTemplates(program);
    RecordingViewer viewer;
    TfrmEmpMan w;
    w.show();
    w.tool(Tool::Print)->click();
    QCOMPARE(viewer.previews.size(), 1);
    // The text of every page is joined, so the checks cover the whole printout.
    const QString text = viewer.previews.first().pageTexts.join(QLatin1Char('\n'));
    QVERIFY(text.contains(QStringLiteral("王小明")));
    QVERIFY(!text.contains(QStringLiteral("赵六"))); // not listed, not printed
    w.findChild<QToolButton *>(QStringLiteral("tbset"))->click();
    // tbset opens the report design once.
    QCOMPARE(viewer.designs, 1);
    // Printing and designing raise no prompt.
    QVERIFY(program.prompter.prompts.isEmpty());
}

QTEST_MAIN(TstEmployeeWindows)
#include "tst_employeewindows.moc"
