// The wage statistics windows bound to their rules: opened from the main
// window's actions on three months of sheets, queried, printed and
// exported; the money format over a stored layout, the descending-first
// title click, the layouts saved into the master items, the employee
// ledger's picked employee and the annual reports' item box.

#include "WageStatsFixture.h"
#include "report/ReportTestSupport.h"
#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "app/Clock.h"
#include "app/WorkbookReader.h"
#include "app/ui/DataGrid.h"
#include "masterdata/TDlgEmpXz.h"
#include "payroll/TfrmBMTZtotalTJ.h"
#include "payroll/TfrmYGGZtotalTJ.h"
#include "payroll/TfrmYGNBtotalTJ.h"
#include "payroll/TfrmYGTZtotalTJ.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace WageStatsFixture;

namespace {

// Looks the column up by its field name and reads that column's footer from the grid model. A
// field the grid lacks gives the text "no column" instead of a negative index, so a wrong field
// shows up as a readable mismatch in the comparison.
QString footer(const WorkWindow *w, const char *field)
{
    const int c = w->grid()->columnOf(QString::fromLatin1(field));
    return c < 0 ? QStringLiteral("no column") : w->grid()->model()->footerText(c);
}

// Each test builds its own instance, so every test starts on a fresh database. The viewer collects
// the print previews that eachWindowQueriesPrintsAndExports counts and searches.
struct ThreeMonths
{
    TestProgram program;
    RecordingViewer viewer;

    ThreeMonths()
    {
        Database &db = program.connect().ADOcnn();
        buildThreeMonths(db);
        // The codes '1', '10' and '2' sort as text in that order, and '1' is a prefix of '10'. The
        // ledger test relies on this to show that picking employee 1 does not also bring in
        // employee 10.
        QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept) values('1', '张一', '车间一'), "
                                       "('10', '李十', '车间二'), ('2', '王二', '车间二')")));
        installDeliveredTemplates(program);
        // The registry is cleared before the shell windows are registered, so the action names
        // used by WindowRegistry::open come only from this registration.
        WindowRegistry::clear();
        registerShellWindows();
    }
};

} // namespace

// Each test slot whose name ends in _data supplies the rows for the slot of the same name without
// the suffix. QTest runs that slot once per row.
class TstWageStatsWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachWindowQueriesPrintsAndExports_data();
    void eachWindowQueriesPrintsAndExports();
    void moneyFormatWinsOverAStoredLayout();
    void firstTitleClickSortsDescending();
    void layoutGoesIntoTheMasterItems_data();
    void layoutGoesIntoTheMasterItems();
    void employeeLedgerIsThePickedEmployees();
    void annualItemBox();
};

// Each row gives the action to open and the window caption it should show. It also gives a footer
// field and its formatted total after the query, the row count, a text the printout must contain,
// and the single sheet name in the exported workbook.
void TstWageStatsWindows::eachWindowQueriesPrintsAndExports_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");      // a footer to check after 查询
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("printed");    // what the printout holds
    QTest::addColumn<QString>("sheet");
    QTest::newRow("503 details") << "Action503" << "工资核算明细统计列表" << "f_gz315" << "￥17.37" << 9
                                 << "罚款" << "工资核算明细统计列表";
    QTest::newRow("504 accounting totals") << "Action504" << "工资核算汇总统计列表" << "F_wfPrice" << "￥501.80" << 5
                                           << "统计日期：自 启用系统 至 记帐最后一天" << "工资核算汇总统计列表";
    QTest::newRow("505 employees") << "Action505" << "员工工资汇总统计列表" << "f_gz116" << "￥16,103.10" << 4
                                   << "罚款" << "员工工资汇总统计列表";
    QTest::newRow("506 departments") << "Action506" << "部门工资汇总统计列表" << "f_gz315" << "￥17.37" << 3
                                     << "人数" << "部门工资汇总统计列表";
    // The printout shows "年份：2024" because the test sets rseYear to 2024 before it queries.
    QTest::newRow("507 annual employees") << "Action507" << "员工工资年报汇总统计列表" << "F_m4" << "￥6,001.10" << 4
                                          << "年份：2024" << "员工工资年报汇总统计列表";
    QTest::newRow("508 annual departments") << "Action508" << "部门工资年报汇总统计列表" << "F_HJprice" << "￥16,103.10" << 3
                                            << "年份：2024" << "部门工资年报汇总统计列表";
    // For both ledgers the exported sheet name carries "汇总" and so differs from the window
    // caption. The sheet is therefore a separate column and is not compared with the caption.
    QTest::newRow("509 employee ledger") << "Action509" << "员工工资台帐统计列表" << "f_gz315" << "￥12.37" << 3
                                         << "张一" << "员工工资台帐汇总统计列表";
    QTest::newRow("510 department ledger") << "Action510" << "部门工资台帐统计列表" << "f_gz116" << "￥16,103.10" << 7
                                           << "202405" << "部门工资台帐汇总统计列表";
}

// The handler is registered before WindowRegistry::open, and every check runs inside it while the
// window is shown. seen proves afterwards that the handler ran at all.
void TstWageStatsWindows::eachWindowQueriesPrintsAndExports()
{
    QFETCH(QString, action);
    QFETCH(QString, field);
    QFETCH(QString, printed);
    QFETCH(QString, sheet);
    ThreeMonths f;
    bool seen = false;
    whenWindowShown([](QWidget *w) { return qobject_cast<WorkWindow *>(w); },
                    [&](QWidget *shown) {
                        seen = true;
                        auto *w = static_cast<WorkWindow *>(shown);
                        // Before any query, the navigation, print and export buttons are off,
                        // query is on and the grid is empty.
                        QTEST(w->windowTitle(), "caption");
                        for (const char *name : {"tbFirst", "tbPrint", "tbExport"})
                            QVERIFY(!child<QToolButton>(w, name)->isEnabled());
                        QVERIFY(child<QToolButton>(w, "tbQuery")->isEnabled());
                        QCOMPARE(w->grid()->rowCount(), 0);
                        // Only the annual windows have rseYear. findChild returns null for the
                        // others, so those windows skip this step.
                        if (auto *year = w->findChild<QSpinBox *>(QStringLiteral("rseYear")))
                            year->setValue(2024);
                        // The employee ledger refuses to query until an employee is filled in, as
                        // employeeLedgerIsThePickedEmployees shows, so the code and name are set
                        // first.
                        if (action == u"Action509") {
                            child<QLineEdit>(w, "edtEmpCode")->setText(QStringLiteral("1"));
                            child<QLineEdit>(w, "edtEmpName")->setText(QStringLiteral("张一"));
                        }
                        // Ctrl+Q on the grid viewport starts the query. QTRY_VERIFY keeps
                        // processing events until hasQueried turns true or it times out.
                        QTest::keyClick(w->grid()->view()->viewport(), Qt::Key_Q, Qt::ControlModifier);
                        QTRY_VERIFY(w->hasQueried());
                        QTEST(w->grid()->rowCount(), "rows");
                        QTEST(footer(w, field.toUtf8().constData()), "total");
                        // Status panel 2 must read "记录数/" followed by the current row count, for
                        // example "记录数/9" for the details window.
                        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("记录数/%1").arg(w->grid()->rowCount()));
                        QVERIFY(child<QToolButton>(w, "tbExport")->isEnabled());

                        // The print button sends its preview to the recording viewer, which must
                        // hold exactly one preview. The expected text may appear in the HTML or in
                        // the page texts. On failure, the page texts are printed to help diagnose
                        // it.
                        child<QToolButton>(w, "tbPrint")->click();
                        QCOMPARE(f.viewer.previews.size(), 1);
                        const auto &preview = f.viewer.previews.first();
                        QVERIFY2(preview.html.contains(printed) || preview.pageTexts.join(QString()).contains(printed),
                                 qPrintable(preview.pageTexts.join(QLatin1Char('\n'))));

                        child<QToolButton>(w, "tbExport")->click();
                        // The export asks the prompter to open the file it wrote. The single
                        // opened entry is a URL, which is turned into a local path before the
                        // workbook is read.
                        const QStringList opened = f.program.prompter.texts(QStringLiteral("open"));
                        QCOMPARE(opened.size(), 1);
                        WorkbookReader book;
                        QVERIFY(book.open(QUrl(opened.first()).toLocalFile()));
                        QCOMPARE(book.sheetNames(), QStringList{sheet});
                        // The sheet holds one title row and then one row per grid row. For the 503
                        // row that is 10 rows.
                        QCOMPARE(book.textRows(0).size(), w->grid()->rowCount() + 1); // titles and rows
                        w->close();
                    },
                    "a wage statistics window");
    // open returns only after the handler has closed the window. The empty error list then covers
    // the whole sequence of query, print and export.
    QVERIFY(WindowRegistry::open(action));
    QVERIFY(seen);
    QCOMPARE(f.program.prompter.texts(QStringLiteral("error")), QStringList{});
}

void TstWageStatsWindows::moneyFormatWinsOverAStoredLayout()
{
    ThreeMonths f;
    Database &db = f.program.db();
    // The stored layout row for 'yggztotaltj' is inserted before the window is created, so it is
    // in place when the window loads its columns.
    QVERIFY(db.exec(QStringLiteral("insert into cfg_Grid(F_name, F_FieldName, F_Caption, F_Width, F_Visible, F_ReadOnly, "
                                   "F_DisplayFormat, F_FooterValue, F_FooterType, F_Alignment, F_Order) "
                                   "values('yggztotaltj', 'f_gz200', '基本工资', 123, 1, 1, '0.0000', '', 0, 0, 5)")));
    TfrmYGGZtotalTJ w;
    w.show();
    const GridColumn &basic = w.grid()->columns().at(w.grid()->columnOf(QStringLiteral("f_gz200")));
    // The stored width is kept. The stored format '0.0000' and footer type 0 are replaced by the
    // money format and a sum footer, and the first column's footer shows "合计".
    QCOMPARE(basic.width, 123);
    QCOMPARE(basic.displayFormat, QStringLiteral("￥,0.00;-￥,0.00"));
    QCOMPARE(basic.footer, GridColumn::Footer::Sum);
    QCOMPARE(w.grid()->columns().first().footerValue, QStringLiteral("合计"));
    QVERIFY(w.runQuery());
    // The sum footer uses the money format, giving "￥9,100.00" and not 9100.0000.
    QCOMPARE(footer(&w, "f_gz200"), QStringLiteral("￥9,100.00"));

    // The department ledger keeps its department out of sight until asked.
    TfrmBMTZtotalTJ ledger;
    ledger.show();
    QVERIFY(!ledger.grid()->isColumnVisible(ledger.grid()->columnOf(QStringLiteral("F_Dept"))));
    // The from date sits inside a compound widget, so its inner QDateEdit is looked up. It starts
    // on January 1 of the year given by Clock.
    QCOMPARE(child<QWidget>(&ledger, "dtpFromDate")->findChild<QDateEdit *>()->date(),
             QDate(Clock::current().today().year(), 1, 1));
}

void TstWageStatsWindows::firstTitleClickSortsDescending()
{
    ThreeMonths f;
    TfrmYGGZtotalTJ w;
    w.show();
    QVERIFY(w.runQuery());
    // The first click on the gross column sorts descending. The fixture's gross values put the
    // codes in the order 1, 10, 2, E'1, and the second click reverses that exactly.
    const int gross = w.grid()->columnOf(QStringLiteral("f_gz116"));
    w.grid()->clickTitle(gross);
    QCOMPARE(texts(w.grid()->rows(), QStringLiteral("F_Code")), (QStringList{"1", "10", "2", "E'1"}));
    // The name still sits with its code after sorting, which shows that whole rows move together.
    QCOMPARE(w.grid()->rows().text(0, QStringLiteral("F_Name")), QStringLiteral("张一"));
    w.grid()->clickTitle(gross);
    QCOMPARE(texts(w.grid()->rows(), QStringLiteral("F_Code")), (QStringList{"E'1", "2", "10", "1"}));
}

void TstWageStatsWindows::layoutGoesIntoTheMasterItems_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("503 details") << "Action503";
    QTest::newRow("506 departments") << "Action506";
}

// The number of cfg_Grid rows captioned 罚款 is taken first, so the end of the test can show that
// saving a layout adds none there.
void TstWageStatsWindows::layoutGoesIntoTheMasterItems()
{
    QFETCH(QString, action);
    ThreeMonths f;
    Database &db = f.program.db();
    const int gridRows = db.firstValue(QStringLiteral("select count(*) from cfg_Grid where F_Caption = '罚款'")).toInt();
    whenWindowShown([](QWidget *w) { return qobject_cast<WorkWindow *>(w); },
                    [&](QWidget *shown) {
                        auto *w = static_cast<WorkWindow *>(shown);
                        // The test changes a copy of the columns: it widens f_gz315 to 66 and
                        // moves it to index 2. setColumns then applies the copy to the grid.
                        GridColumns columns = w->grid()->columns();
                        const int fine = columnOfField(columns, QStringLiteral("f_gz315"));
                        columns[fine].width = 66;
                        columns.move(fine, 2);
                        w->grid()->setColumns(columns);
                        // The first N2 gets the queued Cancel, and the master item keeps its width
                        // of 80. The second N2 has no queued answer, and the checks after open
                        // show that it saved.
                        f.program.prompter.questionAnswers.enqueue(MsgCancel);
                        child<QAction>(w, "N2")->trigger();
                        QCOMPARE(db.firstValue(QStringLiteral("select F_Width from Sys_wgcols where F_tblName = 'sys' "
                                                              "and F_Code = 'f_gz315'")).toInt(), 80);
                        child<QAction>(w, "N2")->trigger();
                        w->close();
                    },
                    "a wage statistics window");
    QVERIFY(WindowRegistry::open(action));
    // Both triggers asked the same confirmation question.
    QCOMPARE(f.program.prompter.texts(QStringLiteral("question")),
             (QStringList{"真的要保存当前网格设置吗？", "真的要保存当前网格设置吗？"}));
    RowSet rows;
    QVERIFY(db.select(QStringLiteral("select F_Width, F_Order from Sys_wgcols where F_tblName = 'sys' and F_Code = 'f_gz315'"),
                      {}, &rows));
    // The master row of f_gz315, where F_tblName is 'sys', takes the new width of 66 and order 2,
    // the index the column was moved to.
    QCOMPARE(rows.value(0, 0).toInt(), 66);
    QCOMPARE(rows.value(0, 1).toInt(), 2);
    QCOMPARE(db.firstValue(QStringLiteral("select count(*) from cfg_Grid where F_Caption = '罚款'")).toInt(), gridRows);
}

void TstWageStatsWindows::employeeLedgerIsThePickedEmployees()
{
    ThreeMonths f;
    TfrmYGTZtotalTJ w;
    w.show();
    // With no employee chosen, the query is refused and only this message is shown.
    QVERIFY(!w.runQuery());
    QCOMPARE(f.program.prompter.texts(), QStringList{"请选择需要统计台帐的员工姓名！"});
    auto *code = child<QLineEdit>(&w, "edtEmpCode");
    auto *name = child<QLineEdit>(&w, "edtEmpName");
    // The name box is read-only, so only the picker can fill it.
    QVERIFY(name->isReadOnly());

    code->setText(QStringLiteral("1"));
    // The handler is registered before the click, so when TDlgEmpXz appears it selects the first
    // row and accepts. The code stays "1" and the name becomes 张一.
    whenShown<TDlgEmpXz>([](TDlgEmpXz *picker) {
        picker->grid()->setCurrentRow(0);
        picker->accept();
    });
    child<QToolButton>(&w, "SpeedButton2")->click();
    QCOMPARE(code->text(), QStringLiteral("1"));
    QCOMPARE(name->text(), QStringLiteral("张一"));
    QVERIFY(w.runQuery());
    // Employee "1" only, not "10".
    QCOMPARE(texts(w.grid()->rows(), QStringLiteral("F_Code")), (QStringList{"1", "1", "1"}));
    // The ledger lists one row for each month in the fixture, from march to may.
    QCOMPARE(texts(w.grid()->rows(), QStringLiteral("F_Month")), (QStringList{march, april, may}));

    // A code typed afterwards is no longer the employee shown.
    code->setFocus();
    // setText left the cursor at the end, so typing 0 turns "1" into "10". The name no longer
    // matches that code and is cleared.
    QTest::keyClick(code, Qt::Key_0);
    QCOMPARE(name->text(), QString());
}

void TstWageStatsWindows::annualItemBox()
{
    ThreeMonths f;
    TfrmYGNBtotalTJ w;
    w.show();
    // Making the window active lets the setFocus on the item box take effect.
    QApplication::setActiveWindow(&w);
    auto *item = child<QComboBox>(&w, "cbbItem");
    auto *progress = child<QProgressBar>(&w, "ProgressBar1");
    // The box starts on 应发工资, and the progress bar stays hidden both before and after a query.
    QCOMPARE(item->currentText(), QStringLiteral("应发工资"));
    QVERIFY(progress->isHidden());
    child<QSpinBox>(&w, "rseYear")->setValue(2024);
    item->setFocus();
    // 罚款 is offered and 签名 is not.
    QVERIFY(item->findText(QStringLiteral("罚款")) >= 0);
    QCOMPARE(item->findText(QStringLiteral("签名")), -1);
    item->setEditText(QStringLiteral("罚款"));
    QVERIFY(w.runQuery());
    QVERIFY(progress->isHidden());
    // Querying 罚款 gives the same ￥17.37 as the f_gz315 footer of the 503 and 506 windows.
    QCOMPARE(footer(&w, "F_HJprice"), QStringLiteral("￥17.37"));

    item->setEditText(QStringLiteral("奖金"));
    // An item the box does not know is refused with WageAnnualReport::unknownItemText. The grid
    // keeps the four rows of the previous report.
    QVERIFY(!w.runQuery());
    QCOMPARE(f.program.prompter.texts(), QStringList{WageAnnualReport::unknownItemText(QStringLiteral("奖金"))});
    QCOMPARE(w.grid()->rowCount(), 4); // what the last report showed
}

QTEST_MAIN(TstWageStatsWindows)
#include "tst_wagestatswindows.moc"
