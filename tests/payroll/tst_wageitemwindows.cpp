// The wage item catalogue and the order window bound to their rules.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "report/ReportTestSupport.h"
#include "app/ui/DataGrid.h"
#include "payroll/TFrmEditWageOrder.h"
#include "payroll/TFrmWageItemGl.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

// Scans the rows in the order the grid now holds them, so the index follows the category shown; -1
// when no row has the code.
int rowOf(const DataGrid *grid, const QString &code)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->rows().text(r, QStringLiteral("F_Code")) == code)
            return r;
    return -1;
}

// Gives the value the grid shows, which can differ from the stored Sys_wgcols value until the
// window saves.
QString text(const DataGrid *grid, const QString &code, const QString &field)
{
    return grid->rows().text(rowOf(grid, code), field);
}

// Changes a cell the way a finished cell editor (or a tick) hands its value over.
void editCell(DataGrid *grid, const QString &code, const QString &field, const QVariant &value, int role = Qt::EditRole)
{
    // The current row is moved to the edited row first, so the change is an edit held on the
    // current row, as a clerk's would be. The QVERIFY fails the test when the model refuses the
    // value or role.
    const QModelIndex cell = grid->model()->index(rowOf(grid, code), grid->columnOf(field));
    grid->setCurrentRow(cell.row());
    QVERIFY(grid->model()->setData(cell, value, role));
}

// Types into a cell as a clerk does: the cell's editor, the text as an input
// method hands it over, then Enter.
void typeIntoCell(DataGrid *grid, const QString &code, const QString &field, const QString &typed)
{
    QTableView *view = grid->view();
    const QModelIndex cell = grid->model()->index(rowOf(grid, code), grid->columnOf(field));
    view->setFocus();
    view->setCurrentIndex(cell);
    // edit() opens the delegate's editor; indexWidget then returns it as the QLineEdit checked
    // next.
    view->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
    QVERIFY(editor);
    editor->selectAll();
    // insert() hands over the whole text at once, as a committed input method does, so Chinese
    // text arrives without key events per character.
    editor->insert(typed);
    // Return commits the editor's text to the model and closes the editor; the QTRY below waits
    // for both.
    QTest::keyClick(editor, Qt::Key_Return);
    // Stored, and the cursor gone on to the next cell.
    QTRY_VERIFY(!view->indexWidget(cell) && view->currentIndex() != cell);
}

QString stored(TdmData &dm, const QString &code, const QString &field)
{
    // Reads the stored master row, the one with F_tblName 'sys'. The code is bound as a parameter,
    // but the field name is spliced into the SQL, so only a column name belongs there.
    return dm.QueryString(QStringLiteral("select %1 from Sys_wgcols where F_tblName = 'sys' and F_Code = :code").arg(field),
                          {{QStringLiteral("code"), code}});
}

} // namespace

class TstWageItemWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and turns any warning mentioning commitData or an editor into
    // a failure, so a cell editor left open or committed to the wrong cell fails the test that
    // caused it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData|editor"))); }
    void theMainWindowActionOpensTheCatalogue();
    void aHeldEditIsLostOnSwitchingTheCategory();
    void aBadFormulaRefusesTheSaveAndShowsItsPlace();
    void restoringDefaultsShowsTheReferenceItems();
    void printingTheItemTable();
    void theOrderWindow();
};

void TstWageItemWindows::theMainWindowActionOpensTheCatalogue()
{
    TestProgram program;
    program.connect();
    registerShellWindows();
    bool shown = false;
    // The callback checks the catalogue as it appears, and its reject() closes it so that open()
    // returns and the flag can be checked.
    whenShown<TFrmWageItemGl>([&shown](TFrmWageItemGl *w) {
        shown = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("自定义工资栏目"));
        QVERIFY(child<QRadioButton>(w, "RadioGroup1_0")->isChecked());
        // The first category, selected on opening, lists twenty items.
        QCOMPARE(w->grid()->rowCount(), 20);
        w->reject();
    });
    // The window is reached through the registry under the main window's action name, as the shell
    // opens it.
    QVERIFY(WindowRegistry::open(QStringLiteral("Action203")));
    QVERIFY(shown);
    // Empties the registry, so the windows registered here do not carry over to later tests.
    WindowRegistry::clear();
}

void TstWageItemWindows::aHeldEditIsLostOnSwitchingTheCategory()
{
    TestProgram program;
    TdmData &dm = program.connect();
    TFrmWageItemGl w;
    w.show();
    editCell(w.grid(), QStringLiteral("f_gz200"), QStringLiteral("F_Name"), QStringLiteral("底薪"));
    QCOMPARE(text(w.grid(), QStringLiteral("f_gz200"), QStringLiteral("F_Name")), QStringLiteral("底薪"));
    // Switching to the second category reloads the grid from its first item, f_gz300.
    child<QRadioButton>(&w, "RadioGroup1_1")->click();
    QCOMPARE(w.grid()->rows().text(0, QStringLiteral("F_Code")), QStringLiteral("f_gz300"));
    child<QRadioButton>(&w, "RadioGroup1_0")->click();
    // Back on the first category, the held edit is gone from the grid and was never stored, and no
    // question was asked about it.
    QCOMPARE(text(w.grid(), QStringLiteral("f_gz200"), QStringLiteral("F_Name")), QStringLiteral("基本工资"));
    QCOMPARE(stored(dm, QStringLiteral("f_gz200"), QStringLiteral("F_Name")), QStringLiteral("基本工资"));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageItemWindows::aBadFormulaRefusesTheSaveAndShowsItsPlace()
{
    TestProgram program;
    TdmData &dm = program.connect();
    TFrmWageItemGl w;
    w.show();
    // Keyboard events reach the cell editors only in an active window, and the saving code must be
    // able to reopen the formula's editor at the fault.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    DataGrid *grid = w.grid();
    typeIntoCell(grid, QStringLiteral("f_gz209"), QStringLiteral("F_Name"), QStringLiteral("月度奖金"));
    // The formula names an item by its title, 基本工资, where an item code such as f_gz200 belongs.
    typeIntoCell(grid, QStringLiteral("f_gz209"), QStringLiteral("F_Expression"), QStringLiteral("f_gz201 + 基本工资 * 0.1"));
    // Ticks the enabled box through CheckStateRole, as a click on the check box would.
    editCell(grid, QStringLiteral("f_gz209"), QStringLiteral("F_Flag"), Qt::Checked, Qt::CheckStateRole);
    // Button4 is the save button. The formula check refuses the save with one prompt, which names
    // the item and its code, repeats the formula and points at the character where the title
    // starts.
    child<QPushButton>(&w, "Button4")->click();
    QCOMPARE(program.prompter.texts(),
             QStringList{QStringLiteral("项目“月度奖金”（f_gz209）的计算工式有误：\nf_gz201 + 基本工资 * 0.1\n"
                                        "第 11 个字符处：“基本工资”是项目名称，请写栏目代码 f_gz200")});
    // Nothing is saved, and the formula is open at the fault.
    QCOMPARE(stored(dm, QStringLiteral("f_gz209"), QStringLiteral("F_Name")), QString());
    QVERIFY(w.isVisible());
    QTableView *view = grid->view();
    const QModelIndex cell = grid->model()->index(rowOf(grid, QStringLiteral("f_gz209")), grid->columnOf(QStringLiteral("F_Expression")));
    QCOMPARE(view->currentIndex(), cell);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
    QVERIFY(editor);
    // "f_gz201 + " is ten characters long. The title therefore starts at the 1-based character 11
    // named in the message, which is the editor's zero-based cursor position 10.
    QCOMPARE(editor->cursorPosition(), 10);

    // Mended where the cursor stands, and saved.
    editor->setSelection(10, 4);
    // The selection of four characters from position 10 covers exactly the title, so the typed
    // code replaces it.
    QTest::keyClicks(editor, QStringLiteral("f_gz200"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Cleared so that only the second save's prompts are compared.
    program.prompter.clear();
    child<QPushButton>(&w, "Button4")->click();
    // With no answer queued, the confirmation question still lets the save go on, and the success
    // message follows.
    QCOMPARE(program.prompter.texts(), (QStringList{"工资表计算真的要启用此设置吗？", "工资项目更改设置成功！"}));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(stored(dm, QStringLiteral("f_gz209"), QStringLiteral("F_Name")), QStringLiteral("月度奖金"));
    QCOMPARE(stored(dm, QStringLiteral("f_gz209"), QStringLiteral("F_Expression")), QStringLiteral("f_gz201 + f_gz200 * 0.1"));
    // The ticked flag is stored as "1".
    QCOMPARE(stored(dm, QStringLiteral("f_gz209"), QStringLiteral("F_Flag")), QStringLiteral("1"));
}

void TstWageItemWindows::restoringDefaultsShowsTheReferenceItems()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The stored name is changed before the window opens, so restoring can be seen to undo a saved
    // change as well as a grid edit.
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Name = '津贴' where F_Code = 'f_gz201'")));
    TFrmWageItemGl w;
    w.show();
    child<QRadioButton>(&w, "RadioGroup1_0")->click();
    editCell(w.grid(), QStringLiteral("f_gz202"), QStringLiteral("F_Name"), QStringLiteral("奖金"));
    // Button1 restores the reference items. Both the stored change to f_gz201 and the unsaved grid
    // edit to f_gz202 give way to the reference names, the result is written to Sys_wgcols, and
    // one information prompt reports it.
    child<QPushButton>(&w, "Button1")->click();
    QCOMPARE(text(w.grid(), QStringLiteral("f_gz201"), QStringLiteral("F_Name")), QStringLiteral("职务津贴"));
    QCOMPARE(text(w.grid(), QStringLiteral("f_gz202"), QStringLiteral("F_Name")), QStringLiteral("全勒奖金"));
    QCOMPARE(stored(dm, QStringLiteral("f_gz201"), QStringLiteral("F_Name")), QStringLiteral("职务津贴"));
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList{QStringLiteral("工资项目更改设置成功！")});
}

void TstWageItemWindows::printingTheItemTable()
{
    TestProgram program;
    program.connect();
    // The delivered report templates are installed, so printing finds its layout.
    installDeliveredTemplates(program);
    // Collects the previews and design requests the window makes, in place of showing them.
    RecordingViewer viewer;
    TFrmWageItemGl w;
    w.show();
    child<QPushButton>(&w, "Button3")->click();
    QCOMPARE(viewer.previews.size(), 1);
    QCOMPARE(viewer.previews.first().title, QStringLiteral("工资项目表"));
    const QString printed = viewer.previews.first().pageTexts.join(QLatin1Char('\n'));
    // Each fragment must appear somewhere on the printed pages: an item title, a code, a formula,
    // and the count of 17 enabled items.
    for (const char *shown : {"应发工资", "f_gz116", "f_gz102 * f_gz103", "共 17 个有效项目"})
        QVERIFY2(printed.contains(QString::fromUtf8(shown)), shown);
    QVERIFY(!printed.contains(QStringLiteral("个人所得税"))); // disabled
    // BitBtn1 opens the report design, which the viewer counts instead of showing.
    child<QPushButton>(&w, "BitBtn1")->click();
    QCOMPARE(viewer.designs, 1);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageItemWindows::theOrderWindow()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // Gives f_gz116 display order 1 and calculation order 2, so restoring the defaults later
    // visibly moves it.
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Order = 1, F_CaluOrder = 2 where F_Code = 'f_gz116'")));
    TFrmWageItemGl w;
    w.show();
    bool shown = false;
    whenShown<TFrmEditWageOrder>([&](TFrmEditWageOrder *d) {
        shown = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("显示计算顺序调整"));
        // Equal minimum and maximum sizes mean the order window cannot be resized.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        DataGrid *grid = d->grid();
        // The window lists 17 rows, the same number the printout counts as enabled items.
        QCOMPARE(grid->rowCount(), 17);
        QCOMPARE(grid->rows().text(5, QStringLiteral("F_Code")), QStringLiteral("f_gz116")); // by display order
        // Only the two orders can be changed.
        const QModelIndex name = grid->model()->index(0, grid->columnOf(QStringLiteral("F_Name")));
        // The name column is not editable; only the two order columns take input.
        QVERIFY(!(grid->model()->flags(name) & Qt::ItemIsEditable));

        // Restoring the defaults saves at once: f_gz116's calculation order is stored as 305, the
        // grid moves it to the third row from the end, and one success prompt follows.
        child<QPushButton>(d, "Button3")->click(); // 默认设置
        QCOMPARE(stored(dm, QStringLiteral("f_gz116"), QStringLiteral("F_CaluOrder")), QStringLiteral("305"));
        QCOMPARE(grid->rows().text(grid->rowCount() - 3, QStringLiteral("F_Code")), QStringLiteral("f_gz116"));
        QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("工资项目更改设置成功！")});

        // An edit still open on its row is asked about; Cancel drops it.
        program.prompter.clear();
        // The new calculation order is held on the current row and has not been posted.
        editCell(grid, QStringLiteral("f_gz200"), QStringLiteral("F_CaluOrder"), QStringLiteral("900"));
        // MsgCancel answers the question that closing raises about the held edit.
        program.prompter.questionAnswers.enqueue(MsgCancel);
        // Button2 closes the window. The held edit raises the save question, and Cancel closes the
        // window as Rejected without storing the edit.
        child<QPushButton>(d, "Button2")->click();
        QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("当前设置已更改，是否保存当前设置？")});
        QCOMPARE(d->result(), int(QDialog::Rejected));
    });
    child<QPushButton>(&w, "Button2")->click();
    QVERIFY(shown);
    // Checked after the window has closed: f_gz200's calculation order is still its stored 100.
    QCOMPARE(stored(dm, QStringLiteral("f_gz200"), QStringLiteral("F_CaluOrder")), QStringLiteral("100"));

    // A posted edit, the cursor gone on to another row, is dropped without a question.
    program.prompter.clear();
    whenShown<TFrmEditWageOrder>([&](TFrmEditWageOrder *d) {
        editCell(d->grid(), QStringLiteral("f_gz200"), QStringLiteral("F_Order"), QStringLiteral("900"));
        // Moving to row 0 posts the edit to the grid's rows; Escape then closes the window.
        d->grid()->setCurrentRow(0);
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    });
    child<QPushButton>(&w, "Button2")->click();
    QVERIFY(program.prompter.prompts.isEmpty());
    // The posted display order was not stored either, and no question was asked.
    QCOMPARE(stored(dm, QStringLiteral("f_gz200"), QStringLiteral("F_Order")), QStringLiteral("100"));
}

QTEST_MAIN(TstWageItemWindows)
#include "tst_wageitemwindows.moc"
