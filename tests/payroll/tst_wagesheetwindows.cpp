// The wage sheet window and its batch edit dialog bound to their rules.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"
#include "WageSheetFixture.h"

#include "report/ReportTestSupport.h"
#include "app/ChineseCapitals.h"
#include "app/report/ReportDesignSession.h"
#include "app/ui/DataGrid.h"
#include "payroll/Formula.h"
#include "payroll/TDlgEditWages.h"
#include "masterdata/TDlgEmpXz.h"
#include "payroll/TDlgNewWage.h"
#include "payroll/TDlgOpenWage.h"
#include "payroll/TFrmMonthWageGl.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QFileInfo>
#include <QUrl>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace WageSheetFixture;
using Prompt = ScriptedPrompter::Prompt;

namespace {

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    // Select-all makes the typed text replace what the box held.
    box->selectAll();
    QTest::keyClicks(box, text);
}

int rowOf(const DataGrid *grid, const QString &code)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->rows().text(r, QStringLiteral("F_Code")) == code)
            return r;
    return -1;
}

// A money value of the grid's row, with four decimals.
QString shown(const DataGrid *grid, const QString &code, const QString &field)
{
    // Goes through Money to four places, so grid values compare as strings with what amount()
    // reads from the database.
    return Money::fromDouble(grid->rows().value(rowOf(grid, code), field).toDouble()).toPlainString(4);
}

// Types into a cell as a clerk does: its editor, the text, then Enter.
void typeIntoCell(DataGrid *grid, const QString &code, const QString &field, const QString &typed)
{
    QTableView *view = grid->view();
    const QModelIndex cell = grid->model()->index(rowOf(grid, code), grid->columnOf(field));
    QVERIFY(cell.isValid());
    view->setFocus();
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
    QVERIFY(editor);
    editor->selectAll();
    editor->insert(typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter closes the editor; the QTRY waits for the commit to finish before the test reads the
    // row.
    QTRY_VERIFY(!view->indexWidget(cell));
}

void moveTo(DataGrid *grid, const QString &code)
{
    grid->setCurrentRow(rowOf(grid, code));
    // Lets the grid's row change take effect, since leaving a row is what writes it to the
    // database.
    QCoreApplication::processEvents();
}

void click(QWidget *window, const char *name) { child<QAbstractButton>(window, name)->click(); }

} // namespace

class TstWageSheetWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBatchEditKeepsARefusedValue();
    void theGridIsTheMonthsItemCopy();
    void theDepartmentFilterListsButCalculatesAll();
    void typedValuesAreWrittenRowByRow();
    void aRowThatCannotBeWrittenKeepsItsValues();
    void batchEditFromTheWindow();
    void deletingAnEmployeeAndTheMonth();
    void theMainWindowActionOpensTheLatestMonth();
    void withoutAnySheetTheCreationDialogComesFirst();
    void payslipsOfTheListedRows();
    void printExportAndLayout();
    void openingCreatingAndAddingSwitchTheSheet();
};

void TstWageSheetWindows::theBatchEditKeepsARefusedValue()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    TDlgEditWages dialog(month);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("批量修改工资数据"));
    auto *items = child<QComboBox>(&dialog, "ComboBox1");
    auto *code = child<QLineEdit>(&dialog, "Edit1");
    auto *value = child<QLineEdit>(&dialog, "Edit2");
    auto *ok = child<QPushButton>(&dialog, "BitBtn1");
    // The code box is read-only; it is filled from the item chosen in the combo box.
    QVERIFY(code->isReadOnly());

    // What the help shows is what the value box takes.
    const QList<QLabel *> examples = dialog.findChildren<QLabel *>(QStringLiteral("example"));
    QCOMPARE(examples.size(), 4);
    for (QLabel *example : examples) {
        // The formula is the text after the full-width colon; each example must parse, so the help
        // can only show input the box accepts.
        const QString formula = example->text().section(QStringLiteral("："), 1).trimmed();
        QVERIFY2(Formula::parse(formula).isValid(), qPrintable(formula));
    }

    // Nothing chosen yet: 确定 does nothing.
    typeInto(value, QStringLiteral("f_gz200 + 75"));
    // With no item chosen, 确定 neither closes the dialog nor prompts.
    ok->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(program.prompter.prompts.isEmpty());

    QVERIFY(pickWithMouse(items, QStringLiteral("基本工资")));
    QCOMPARE(code->text(), QStringLiteral("f_gz200"));
    typeInto(value, QStringLiteral("Gz20 + 75"));
    ok->click();
    QVERIFY(dialog.isVisible());
    // A refused value stays in the box for correction. The one message gives the place and cause
    // and says nothing was changed, and the stored amount stays 3000.
    QCOMPARE(value->text(), QStringLiteral("Gz20 + 75"));
    QCOMPARE(program.prompter.texts(QStringLiteral("information")),
             QStringList{QStringLiteral("“修 改 为”不是有效的数值或公式：第 1 个字符处：不认识的栏目 Gz20。工资数据未作任何修改。")});
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz200")), QStringLiteral("3000.0000"));

    typeInto(value, QStringLiteral("f_gz200 + 75"));
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz200")), QStringLiteral("3075.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E02"), QStringLiteral("f_gz200")), QStringLiteral("2075.0000"));
    // Only the refusal prompted; the successful change closed the dialog without a message.
    QCOMPARE(program.prompter.prompts.size(), 1);
}

void TstWageSheetWindows::theGridIsTheMonthsItemCopy()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    // The month's copy decides titles, widths and alignment; the master set
    // changed afterwards does not.
    QVERIFY(db.exec(QStringLiteral("update Sys_wgcols set F_Name = '岗位津贴', F_Width = 95, F_Alignment = 0 "
                                   "where F_tblName = '202405' and F_Code = 'f_gz201'")));
    QVERIFY(db.exec(QStringLiteral("update Sys_wgcols set F_Name = '改过的名称' where F_tblName = 'sys' and F_Code = 'f_gz200'")));
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("月工资核算管理"));
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("2024年05月份工资汇总表"));
    // The status panel counts the month's three rows.
    QCOMPARE(child<QLabel>(&w, "StatusPanel2")->text(), QStringLiteral("总人数：3"));
    const GridColumns columns = w.grid()->columns();
    QStringList titles;
    for (const GridColumn &c : columns)
        titles.append(c.title);
    // In display order; the enabled items without a name come first, with empty titles.
    QCOMPARE(titles.mid(0, 4), (QStringList{"员工编码", "员工姓名", "所属部门", ""}));
    QVERIFY(titles.indexOf(QStringLiteral("基本工资")) < titles.indexOf(QStringLiteral("计件工资")));
    QVERIFY(titles.indexOf(QStringLiteral("计件工资")) < titles.indexOf(QStringLiteral("加班时数")));
    // Column 2, the department, is in the grid but hidden.
    QVERIFY(!w.grid()->isColumnVisible(2));
    QVERIFY(!titles.contains(QStringLiteral("应发工资"))); // switched off in this month's copy
    QVERIFY(titles.contains(QStringLiteral("签名")));
    const GridColumn allowance = columns.at(columnOfField(columns, QStringLiteral("f_gz201")));
    QCOMPARE(allowance.title, QStringLiteral("岗位津贴"));
    QCOMPARE(allowance.width, 95);
    // An F_Alignment of 0 gives left alignment.
    QCOMPARE(allowance.alignment, int(GridColumn::Left));
    QVERIFY(columns.at(0).readOnly && columns.at(1).readOnly);
    QVERIFY(!allowance.readOnly);
    GridModel *model = w.grid()->model();
    QCOMPARE(model->footerText(0), QStringLiteral("合计"));
    // The footer sums f_gz200 over all three rows, 10000 + 3000 + 2000, with two decimals; a text
    // column gets no sum.
    QCOMPARE(model->footerText(w.grid()->columnOf(QStringLiteral("f_gz200"))), QStringLiteral("15000.00"));
    QCOMPARE(model->footerText(w.grid()->columnOf(QStringLiteral("f_gzt09"))), QString());
    // The payslips' titles are this month's column titles.
    QCOMPARE(WageSheetStore::reportValue(QStringLiteral("sGZ201"), QString(), columns), QVariant(QStringLiteral("岗位津贴")));
}

void TstWageSheetWindows::theDepartmentFilterListsButCalculatesAll()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();
    QComboBox *department = w.departmentBox();
    QCOMPARE(department->count(), 2);
    QCOMPARE(department->itemText(0), QStringLiteral("车间一"));
    // The edit text filters the listed rows. 车间 matches both departments and lists all three rows,
    // while each full name lists its own.
    department->setEditText(QStringLiteral("车间一"));
    QCOMPARE(w.grid()->rowCount(), 2);
    QCOMPARE(child<QLabel>(&w, "StatusPanel2")->text(), QStringLiteral("总人数：2"));
    department->setEditText(QStringLiteral("车间"));
    QCOMPARE(w.grid()->rowCount(), 3);
    department->setEditText(QStringLiteral("车间二"));
    QCOMPARE(w.grid()->rowCount(), 1);

    // One press brings every row of the month up to date.
    click(&w, "Button2");
    QCOMPARE(w.grid()->rowCount(), 1);
    QCOMPARE(shown(w.grid(), QStringLiteral("E02"), QStringLiteral("F_gz116")), QStringLiteral("2108.0004"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz116")), QStringLiteral("5355.7500"));
    QCOMPARE(amount(db, month, quoted, QStringLiteral("f_gz119")), QStringLiteral("9767.0988"));
    QVERIFY(program.prompter.prompts.isEmpty());

    // A formula that cannot be calculated says so and changes nothing.
    QVERIFY(setMaster(db, QStringLiteral("f_gz119"), true, QStringLiteral("f_gz116 / f_gz100")));
    QVERIFY(addPieces(db, first, QStringLiteral("E02"), QStringLiteral("10")));
    click(&w, "Button2");
    QCOMPARE(program.prompter.prompts.size(), 1);
    QCOMPARE(program.prompter.prompts.at(0).kind, QStringLiteral("error"));
    QVERIFY(program.prompter.prompts.at(0).text.contains(QStringLiteral("除数为零")));
    QCOMPARE(amount(db, month, QStringLiteral("E02"), QStringLiteral("f_gz205")), QStringLiteral("0.0000"));
}

void TstWageSheetWindows::typedValuesAreWrittenRowByRow()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();
    DataGrid *grid = w.grid();

    // The overtime wage follows its hours and rate at once, before the row is written.
    typeIntoCell(grid, QStringLiteral("E01"), QStringLiteral("f_gz103"), QStringLiteral("30"));
    // The overtime wage is shown at once as 10 × 30 = 300, with the hourly rate f_gz102 at 10,
    // while the stored hours stay at 20.5 until the row is left.
    QCOMPARE(shown(grid, QStringLiteral("E01"), QStringLiteral("F_gz207")), QStringLiteral("300.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz103")), QStringLiteral("20.5000"));
    // Another addition leaves the gross as it is; the basic wage recomputes it.
    typeIntoCell(grid, QStringLiteral("E01"), QStringLiteral("f_gz201"), QStringLiteral("100"));
    QCOMPARE(shown(grid, QStringLiteral("E01"), QStringLiteral("F_gz116")), QStringLiteral("0.0000"));
    typeIntoCell(grid, QStringLiteral("E01"), QStringLiteral("f_gz200"), QStringLiteral("3000.12345"));
    // 3000.12345 + 100 + 111 (the earlier piece wage) + 300
    QCOMPARE(shown(grid, QStringLiteral("E01"), QStringLiteral("F_gz116")), QStringLiteral("3511.1235"));

    // Leaving E01 writes its typed and derived values in one go.
    moveTo(grid, QStringLiteral("E02"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz103")), QStringLiteral("30.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz207")), QStringLiteral("300.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz200")), QStringLiteral("3000.1235"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz116")), QStringLiteral("3511.1235"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz102")), QStringLiteral("10.0000"));

    // Closing the window writes the row being typed into.
    typeIntoCell(grid, quoted, QStringLiteral("f_gzt00"), QStringLiteral("王'五"));
    // The apostrophe in the typed name must reach the database as typed.
    w.reject();
    QCOMPARE(db.firstValue(QStringLiteral("select F_gzt00 from wg_salaryREC where F_Code = :code"),
                           {{QStringLiteral("code"), quoted}}),
             QVariant(QStringLiteral("王'五")));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageSheetWindows::aRowThatCannotBeWrittenKeepsItsValues()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();
    DataGrid *grid = w.grid();
    // One character over the 255-character limit that the refusal message names.
    const QString tooLong(256, QLatin1Char('x'));
    typeIntoCell(grid, QStringLiteral("E01"), QStringLiteral("f_gz201"), QStringLiteral("66"));
    // The last column: Enter goes on to the next row, which writes this one.
    typeIntoCell(grid, QStringLiteral("E01"), QStringLiteral("f_gzt09"), tooLong);
    const QString refused = QStringLiteral("“签名”最多只能填写255个字，请删减后再保存！");
    // QTRY because the write, and with it the refusal, happens only once the row change is
    // processed.
    QTRY_COMPARE(program.prompter.texts(QStringLiteral("information")), QStringList{refused});
    // The cursor stays on the row, which keeps what was typed; nothing is written.
    QTRY_COMPARE(grid->currentRow(), rowOf(grid, QStringLiteral("E01")));
    QCOMPARE(grid->rows().text(rowOf(grid, QStringLiteral("E01")), QStringLiteral("F_gzt09")), tooLong);
    QCOMPARE(shown(grid, QStringLiteral("E01"), QStringLiteral("F_gz201")), QStringLiteral("66.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz201")), QStringLiteral("0.0000"));
    // A second try to leave the row is refused again, with the same message.
    moveTo(grid, QStringLiteral("E02"));
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), (QStringList{refused, refused}));
    QCOMPARE(grid->currentRow(), rowOf(grid, QStringLiteral("E01")));
    // Nor does a calculation run over it.
    click(&w, "Button2");
    // E01's stored piece wage stays at 111 after the calculation.
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz205")), QStringLiteral("111.0000"));

    typeIntoCell(grid, QStringLiteral("E01"), QStringLiteral("f_gzt09"), QStringLiteral("张三"));
    moveTo(grid, QStringLiteral("E02"));
    // With the text shortened, leaving the row writes it, including the 66 held back earlier.
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz201")), QStringLiteral("66.0000"));

    // A row deleted meanwhile elsewhere says so.
    program.prompter.clear();
    typeIntoCell(grid, QStringLiteral("E02"), QStringLiteral("f_gz201"), QStringLiteral("1"));
    // Deletes E02's record behind the grid's back while its edit is still unwritten.
    QVERIFY(db.exec(QStringLiteral("delete from wg_salaryREC where F_Code = 'E02'")));
    moveTo(grid, quoted);
    QCOMPARE(program.prompter.texts(QStringLiteral("warning")),
             QStringList{QStringLiteral("这条工资记录已被删除，输入的数据未能保存！")});
    // Here, unlike a refused row, the cursor moves on after the warning.
    QCOMPARE(grid->currentRow(), rowOf(grid, quoted));
}

void TstWageSheetWindows::batchEditFromTheWindow()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();
    w.departmentBox()->setEditText(QStringLiteral("车间二"));
    // The callback fills in and confirms the batch edit dialog as it opens from Button1.
    whenShown<TDlgEditWages>([](TDlgEditWages *dialog) {
        QVERIFY(pickWithMouse(child<QComboBox>(dialog, "ComboBox1"), QStringLiteral("基本工资")));
        typeInto(child<QLineEdit>(dialog, "Edit2"), QStringLiteral("f_gz200 + 75"));
        child<QPushButton>(dialog, "BitBtn1")->click();
    });
    // The grid shows only 车间二's row, yet all three rows of the month get the +75.
    click(&w, "Button1");
    // The filter shows one department; every row of the month changed.
    QCOMPARE(shown(w.grid(), QStringLiteral("E02"), QStringLiteral("F_gz200")), QStringLiteral("2075.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz200")), QStringLiteral("3075.0000"));
    QCOMPARE(amount(db, month, quoted, QStringLiteral("f_gz200")), QStringLiteral("10075.0000"));
}

void TstWageSheetWindows::deletingAnEmployeeAndTheMonth()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();
    moveTo(w.grid(), QStringLiteral("E02"));
    // MsgCancel answers the first delete question, so the row stays. The second question, with no
    // answer queued, lets the delete go on.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    click(&w, "ToolButton5");
    QCOMPARE(w.grid()->rowCount(), 3);
    click(&w, "ToolButton5");
    QCOMPARE(program.prompter.texts(QStringLiteral("question")).last(), QStringLiteral("真的要删除员工李四的工资记录吗？"));
    QCOMPARE(w.grid()->rowCount(), 2);
    // An empty string means the database has no record left for E02 in the month.
    QCOMPARE(amount(db, month, QStringLiteral("E02"), QStringLiteral("f_gz200")), QString());

    program.prompter.clear();
    // Deleting the month removes its rows, its column copy and its month record, and it empties
    // the grid and the department list; the title label keeps the old text.
    click(&w, "tbDel");
    QCOMPARE(program.prompter.texts(QStringLiteral("question")), QStringList{QStringLiteral("真的要删除2024年05月的工资表吗？")});
    QCOMPARE(db.firstValue(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '202405'")).toInt(), 0);
    QCOMPARE(db.firstValue(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = '202405'")).toInt(), 0);
    QCOMPARE(db.firstValue(QStringLiteral("select count(*) from wg_Month")).toInt(), 0);
    QCOMPARE(w.grid()->model()->columnCount(), 0);
    QCOMPARE(w.departmentBox()->count(), 0);
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("2024年05月份工资汇总表"));
    // The month is gone: what needs it does nothing.
    program.prompter.clear();
    // With no month open, each of these buttons does nothing and shows no prompt.
    for (const char *name : {"tbDel", "ToolButton5", "Button1", "tbPrint"})
        click(&w, name);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageSheetWindows::theMainWindowActionOpensTheLatestMonth()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    // An older month is added, so opening must choose 202405, the latest one.
    QVERIFY(createMonth(db, QStringLiteral("202404"), QDate(2024, 3, 26), QDate(2024, 4, 25)));
    registerShellWindows();
    bool opened = false;
    whenShown<TFrmMonthWageGl>([&opened](TFrmMonthWageGl *w) {
        opened = true;
        QCOMPARE(w->month(), month);
        QCOMPARE(w->grid()->rowCount(), 3);
        w->reject();
    });
    QVERIFY(WindowRegistry::open(QStringLiteral("Action302")));
    QVERIFY(opened);
    WindowRegistry::clear();
}

void TstWageSheetWindows::withoutAnySheetTheCreationDialogComesFirst()
{
    TestProgram program;
    program.connect();
    registerShellWindows();
    bool asked = false;
    // With no sheet at all, the action shows the creation dialog first; rejecting it must leave no
    // sheet window visible.
    whenShown<TDlgNewWage>([&asked](TDlgNewWage *dialog) {
        asked = true;
        dialog->reject();
    });
    QVERIFY(WindowRegistry::open(QStringLiteral("Action302")));
    QVERIFY(asked);
    // Cancelled: no sheet window opens.
    QVERIFY(QApplication::topLevelWidgets().size() >= 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TFrmMonthWageGl *>(w) || !w->isVisible());
    WindowRegistry::clear();
}

void TstWageSheetWindows::payslipsOfTheListedRows()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    installDeliveredTemplates(program);
    buildMonth(db);
    // Makes f_gz115 take f_gz119's value when the sheet is calculated.
    QVERIFY(setMaster(db, QStringLiteral("f_gz115"), true, QStringLiteral("f_gz119")));
    RecordingViewer viewer;
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();
    click(&w, "Button2");
    w.departmentBox()->setEditText(QStringLiteral("车间一"));
    // Payslips print only the rows the department filter lists.
    child<QAction>(&w, "nPrint1")->trigger();
    QCOMPARE(viewer.previews.size(), 1);
    const QString text = viewer.previews.at(0).pageTexts.join(QLatin1Char('\n'));
    // The listed rows only, each with the month's titles and its amount in capitals.
    QVERIFY(text.contains(QStringLiteral("2024年05月份工资汇总表")));
    QVERIFY(text.contains(QStringLiteral("E01")) && text.contains(quoted));
    QVERIFY(!text.contains(QStringLiteral("李四")));
    QVERIFY(text.contains(QStringLiteral("基本工资")) && text.contains(QStringLiteral("计件工资")));
    QVERIFY(!text.contains(QStringLiteral("应发工资"))); // not a column of this month
    // Amounts appear in capitals exactly as MoneyToChineseCapitals renders the value.
    QVERIFY2(text.contains(MoneyToChineseCapitals(5275.175)), qPrintable(text));
    QVERIFY(text.contains(MoneyToChineseCapitals(9767.0988)));

    int designs = 0;
    // Called when the design is opened; it reads the variables and values the designer would list.
    viewer.onDesign = [&designs](ReportDesignSession &session) {
        ++designs;
        // The designer lists the variables with the values they have now.
        QStringList variables;
        for (const ReportDesignSession::Category &category : session.categories())
            if (category.title == ReportDesignSession::variablesCategory())
                for (const ReportDesignSession::Name &name : category.names)
                    variables.append(name.name + QLatin1Char('=') + name.value);
        QVERIFY2(variables.contains(QStringLiteral("MemCaption=2024年05月份工资汇总表")), qPrintable(variables.join(u' ')));
        QVERIFY(variables.contains(QStringLiteral("sGZ200=基本工资")));
        // sGZ116 is declared but not a column of this month, so its value is empty.
        QVERIFY(variables.contains(QStringLiteral("sGZ116=")));
    };
    child<QAction>(&w, "miSet1")->trigger();
    QCOMPARE(designs, 1);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageSheetWindows::printExportAndLayout()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    RecordingViewer viewer;
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();
    click(&w, "tbPrint");
    QCOMPARE(viewer.previews.size(), 1);
    QCOMPARE(viewer.previews.at(0).title, QStringLiteral("月工资核算管理"));
    QVERIFY(viewer.previews.at(0).html.contains(QStringLiteral("合计")));

    click(&w, "ToolButton1");
    // Exporting ends in a prompt of kind "open" whose text is the workbook's file URL; the file
    // name starts with the sheet title and an underscore.
    QCOMPARE(program.prompter.prompts.first().kind, QStringLiteral("open"));
    const QString workbook = QUrl(program.prompter.prompts.first().text).toLocalFile();
    QVERIFY2(QFileInfo(workbook).fileName().startsWith(QStringLiteral("2024年05月份工资汇总表_")), qPrintable(workbook));

    program.prompter.clear();
    program.prompter.questionAnswers.enqueue(MsgCancel);
    // N10 saves the grid's layout only after a question, which Cancel answers here.
    child<QAction>(&w, "N10")->trigger();
    QCOMPARE(program.prompter.texts(QStringLiteral("question")), QStringList{QStringLiteral("真的要保存当前网格设置吗？")});
}

void TstWageSheetWindows::openingCreatingAndAddingSwitchTheSheet()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    QVERIFY(createMonth(db, QStringLiteral("202404"), QDate(2024, 3, 26), QDate(2024, 4, 25)));
    QVERIFY(addRow(db, QStringLiteral("202404"), QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("车间一")));
    // E05 is in the employee table but in no sheet; it becomes a candidate for a new sheet and for
    // adding.
    QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept, F_bank, F_Flag) "
                                   "values('E05', '周五', '车间三', '6222E05', 0)")));
    TFrmMonthWageGl w;
    w.openMonth(month);
    w.show();

    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) {
        DataGrid *sheets = d->grid();
        for (int r = 0; r < sheets->rowCount(); ++r)
            if (sheets->rows().text(r, QStringLiteral("F_TableName")) == QStringLiteral("202404"))
                sheets->setCurrentRow(r);
        // Opens the 202404 sheet chosen in the list; the window switches its month, title and
        // rows.
        child<QPushButton>(d, "Button1")->click();
    });
    click(&w, "tbEdit");
    QCOMPARE(w.month(), QStringLiteral("202404"));
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("2024年04月份工资汇总表"));
    QCOMPARE(w.grid()->rowCount(), 1);

    whenShown<TDlgNewWage>([](TDlgNewWage *d) {
        child<QDateEdit>(d, "dtpDate")->setDate(QDate(2024, 6, 1));
        // The last radio button builds the new sheet from the employee register; the 2024-06-01
        // date gives the month 202406.
        child<QGroupBox>(d, "RadioGroup1")->findChildren<QRadioButton *>().last()->click(); // 从职工登记表中
        child<QPushButton>(d, "Button1")->click();
    });
    click(&w, "tbNew");
    QCOMPARE(w.month(), QStringLiteral("202406"));
    QCOMPARE(w.grid()->rowCount(), 1);
    QCOMPARE(w.grid()->rows().text(0, QStringLiteral("F_Code")), QStringLiteral("E05"));

    w.openMonth(month);
    whenShown<TDlgEmpXz>([](TDlgEmpXz *d) {
        DataGrid *employees = d->grid();
        QCOMPARE(employees->rowCount(), 1);
        // The double-click marks the one candidate, E05; BitBtn2 then adds it.
        Q_EMIT employees->view()->doubleClicked(employees->model()->index(0, 0));
        child<QPushButton>(d, "BitBtn2")->click();
    });
    click(&w, "ToolButton3");
    // E05 joins the three rows and brings a third department into the list.
    QCOMPARE(w.grid()->rowCount(), 4);
    QVERIFY(rowOf(w.grid(), QStringLiteral("E05")) >= 0);
    QCOMPARE(w.departmentBox()->count(), 3);
}

QTEST_MAIN(TstWageSheetWindows)
#include "tst_wagesheetwindows.moc"
