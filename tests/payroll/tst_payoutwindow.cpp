// The payout window bound to its store: opened on the latest sheet, the
// department filter with its footers, 删人员, printing and exporting.

#include "PayoutFixture.h"
#include "report/ReportTestSupport.h"
#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "app/WorkbookReader.h"
#include "app/ui/DataGrid.h"
#include "payroll/TDlgOpenWage.h"
#include "payroll/TFrmWagePutOutGl.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace payout;

namespace {

// Drives the payout window over a store filled from the March sheet, checking the title, columns,
// footers and record count as the department filter changes, a person is removed, a sheet is
// picked, and the list is printed or exported. Footers are read per field through the grid's
// column index, so the checks do not depend on column order. typeDepartment replaces the combo
// box's text the way typing over a selection does, which refreshes the list. MarchPayout builds
// the database, then opens and shows the window, so each slot starts from the same six March rows.
QString footer(const DataGrid *grid, const char *field)
{
    return grid->model()->footerText(grid->columnOf(QString::fromLatin1(field)));
}

// The footers of the amount and of the thirteen counts, largest first.
QStringList footers(const DataGrid *grid)
{
    // The amount comes first, followed by the counts from 100 yuan down to 1 fen.
    QStringList texts{footer(grid, "F_Price")};
    for (const char *field : {"F_yibai", "F_wushi", "F_ershi", "F_yishi", "F_wuyuan", "F_eryuan", "F_yiyuan", "F_wujiao",
                              "F_erjiao", "F_yijiao", "F_wufen", "F_erfen", "F_yifen"})
        texts.append(footer(grid, field));
    return texts;
}

void typeDepartment(TFrmWagePutOutGl &w, const QString &text)
{
    // The department filter is the line edit inside ComboBox1.
    QLineEdit *edit = child<QComboBox>(&w, "ComboBox1")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // insert replaces the selected text, so an empty string clears the filter.
    edit->insert(text);
}

// A payout window shown on March.
struct MarchPayout
{
    TestProgram program;
    TFrmWagePutOutGl *window = nullptr;
    // owned is declared after program, so the window is destroyed before the database it reads.
    std::unique_ptr<TFrmWagePutOutGl> owned;

    MarchPayout()
    {
        addTwoMonths(program.connect().ADOcnn());
        owned = std::make_unique<TFrmWagePutOutGl>();
        window = owned.get();
        // The window is opened on March directly, so no picker appears.
        window->openMonth(march);
        window->show();
        // Making the window active lets the focus and typing in typeDepartment reach the line
        // edit.
        QApplication::setActiveWindow(window);
    }
};

} // namespace

class TstPayoutWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheLatestSheetWithItsTotals();
    void withoutAnySheetNothingOpens();
    void opensAnotherSheetThatIsPicked();
    void theDepartmentFilterRestrictsTheListAndItsTotals();
    void removingAPersonKeepsTheSheetAndWhatWasTyped();
    void printsAndExportsUnderTheMonthsTitle();
    void thePopupNamesItsEntries();
};

void TstPayoutWindow::opensOnTheLatestSheetWithItsTotals()
{
    TestProgram program;
    addTwoMonths(program.connect().ADOcnn());
    // The registry is rebuilt so that Action303 maps to the payout window, which opens on the
    // latest sheet.
    WindowRegistry::clear();
    registerShellWindows();
    bool seen = false;
    whenShown<TFrmWagePutOutGl>([&seen](TFrmWagePutOutGl *w) {
        seen = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("工资发放分钱管理"));
        QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("2024年03月份工资发放零币兑换表"));
        QStringList tools;
        for (const char *name : {"tbOpen", "ToolButton5", "tbPrint", "ToolButton1", "tbExit"})
            tools.append(child<QToolButton>(w, name)->text());
        QCOMPARE(tools, (QStringList{"打开", "删人员", "打印", "输出", "退出"}));
        QStringList titles;
        for (const GridColumn &c : w->grid()->columns())
            if (c.visible)
                titles.append(c.title);
        QCOMPARE(titles, (QStringList{"员工姓名", "员工编号", "实发金额", "壹佰元", "伍拾元", "贰拾元", "拾元", "伍元",
                                      "贰元", "壹元", "伍角", "贰角", "壹角", "伍分", "贰分", "壹分"}));
        QCOMPARE(codes(w->grid()->rows()), (QStringList{"01", "02", "03", "04", "05", "06"}));
        QCOMPARE(w->grid()->model()->footerText(0), QStringLiteral("合计"));
        // 1288.88 + 0 + 2.01 + 0.99 + 100 + 12.3456 = 1404.2256, shown as 1,404.23. The 100-yuan
        // notes are 12 + 1 = 13.
        QCOMPARE(footers(w->grid()),
                 (QStringList{"￥1,404.23", "13", "1", "1", "2", "1", "3", "1", "2", "4", "2", "3", "3", "2"}));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("记录数：6"));
        w->close();
    });
    QVERIFY(WindowRegistry::open(QStringLiteral("Action303")));
    QVERIFY(seen);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstPayoutWindow::withoutAnySheetNothingOpens()
{
    TestProgram program;
    program.connect();
    bool shown = false;
    // Should a window open after all, it is closed instead of waiting.
    QTimer guard;
    // The guard closes any modal widget every 50 ms and records it, so an unexpected dialog cannot
    // block the test.
    QObject::connect(&guard, &QTimer::timeout, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    guard.start(50);
    // With no sheet at all, neither showWindow nor tbOpen opens anything, and no message is shown.
    TFrmWagePutOutGl::showWindow();
    QVERIFY(!shown);
    // Nor is there a sheet to pick.
    TFrmWagePutOutGl w;
    w.show();
    child<QToolButton>(&w, "tbOpen")->click();
    QVERIFY(!shown);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstPayoutWindow::opensAnotherSheetThatIsPicked()
{
    MarchPayout payout;
    TFrmWagePutOutGl &w = *payout.window;
    // The picker lists both months with February in row 0; button names which button closes it.
    auto pick = [](int row, const char *button) {
        whenShown<TDlgOpenWage>([row, button](TDlgOpenWage *d) {
            QCOMPARE(d->grid()->rowCount(), 2);
            d->grid()->setCurrentRow(row);
            child<QPushButton>(d, button)->click();
        });
    };
    // Cancelling keeps March and its six rows.
    pick(0, "Button2"); // 取消
    child<QToolButton>(&w, "tbOpen")->click();
    QCOMPARE(w.grid()->rowCount(), 6);

    pick(0, "Button1"); // February
    child<QToolButton>(&w, "tbOpen")->click();
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("2024年02月份工资发放零币兑换表"));
    QCOMPARE(codes(w.grid()->rows()), QStringList{"01"});
    // February pays 500.00 in five 100-yuan notes and nothing else.
    QCOMPARE(footers(w.grid()), (QStringList{"￥500.00", "5", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(w.store().month(), february);
    QVERIFY(payout.program.prompter.prompts.isEmpty());
}

void TstPayoutWindow::theDepartmentFilterRestrictsTheListAndItsTotals()
{
    MarchPayout payout;
    TFrmWagePutOutGl &w = *payout.window;
    auto *box = child<QComboBox>(&w, "ComboBox1");
    typeDepartment(w, QStringLiteral("生产"));
    QCOMPARE(codes(w.grid()->rows()), (QStringList{"01", "03"}));
    // Rows 01 and 03: 1288.88 + 2.01 = 1290.89; 2-yuan and 1-fen pieces are 1 + 1 each.
    QCOMPARE(footers(w.grid()), (QStringList{"￥1,290.89", "12", "1", "1", "1", "1", "2", "1", "1", "1", "1", "1", "1", "2"}));
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数：2"));

    // Choosing the quoted department from the drop-down filters to 02, whose amount and counts are
    // all zero.
    QVERIFY(pickWithMouse(box, QStringLiteral("车间'一")));
    QCOMPARE(codes(w.grid()->rows()), QStringList{"02"});
    QCOMPARE(footers(w.grid()), (QStringList{"￥0.00", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // The drop-down holds the five departments of the month.
    QCOMPARE(box->count(), 5); // the month's departments

    typeDepartment(w, QString());
    QCOMPARE(w.grid()->rowCount(), 6);
    QVERIFY(payout.program.prompter.prompts.isEmpty());
}

void TstPayoutWindow::removingAPersonKeepsTheSheetAndWhatWasTyped()
{
    MarchPayout payout;
    TFrmWagePutOutGl &w = *payout.window;
    Database &db = payout.program.db();
    const RowSet sheetBefore = sheetRows(db);
    GridModel *model = w.grid()->model();
    // The cashier has no 100-yuan notes and counts the first envelope otherwise.
    QVERIFY(model->setData(model->index(0, w.grid()->columnOf(QStringLiteral("F_yibai"))), QStringLiteral("10"), Qt::EditRole));
    QCOMPARE(footer(w.grid(), "F_yibai"), QStringLiteral("11"));

    w.grid()->setCurrentRow(2);
    payout.program.prompter.questionAnswers.enqueue(MsgCancel);
    // The cancelled question leaves all six rows.
    child<QToolButton>(&w, "ToolButton5")->click();
    QCOMPARE(w.grid()->rowCount(), 6);

    child<QToolButton>(&w, "ToolButton5")->click();
    QCOMPARE(payout.program.prompter.texts(QStringLiteral("question")),
             QStringList(2, QStringLiteral("真的要删除员工王五的工资记录吗？")));
    QCOMPARE(codes(w.grid()->rows()), (QStringList{"01", "02", "04", "05", "06"}));
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数：5"));
    QCOMPARE(footer(w.grid(), "F_yibai"), QStringLiteral("11"));   // the typed count stays
    // 1404.2256 − 2.01 = 1402.2156, shown as 1,402.22; the typed count 10 is kept.
    QCOMPARE(footer(w.grid(), "F_Price"), QStringLiteral("￥1,402.22"));
    QCOMPARE(sheetRows(db).rows(), sheetBefore.rows());

    // Reading the list again counts afresh; the person stays out until the month is opened again.
    typeDepartment(w, QStringLiteral("生"));
    typeDepartment(w, QString());
    // Reloading through the filter splits again: 12 + 1 = 13 notes, while 03 stays out with five
    // rows.
    QCOMPARE(footer(w.grid(), "F_yibai"), QStringLiteral("13"));
    QCOMPARE(w.grid()->rowCount(), 5);
    // Opening the month again restores all six people.
    QVERIFY(w.openMonth(march));
    QCOMPARE(w.grid()->rowCount(), 6);
}

void TstPayoutWindow::printsAndExportsUnderTheMonthsTitle()
{
    MarchPayout payout;
    TFrmWagePutOutGl &w = *payout.window;
    // The viewer records each preview's title and HTML instead of showing it.
    RecordingViewer viewer;
    typeDepartment(w, QStringLiteral("生产"));
    child<QToolButton>(&w, "tbPrint")->click();
    QCOMPARE(viewer.previews.size(), 1);
    QCOMPARE(viewer.previews.first().title, QStringLiteral("2024年03月份工资发放零币兑换表"));
    const QString html = viewer.previews.first().html;
    QVERIFY(html.contains(QStringLiteral("壹佰元")));
    QVERIFY(html.contains(QStringLiteral("王五")));
    // Only the filtered rows are printed: 05 is not in a department starting with 生产.
    QVERIFY(!html.contains(QStringLiteral("钱七")));
    QVERIFY(html.contains(QStringLiteral("￥1,290.89")));

    child<QToolButton>(&w, "ToolButton1")->click();
    // The export opens its file through the prompter, which records the file's URL.
    const QStringList opened = payout.program.prompter.texts(QStringLiteral("open"));
    QCOMPARE(opened.size(), 1);
    WorkbookReader book;
    QVERIFY(book.open(QUrl(opened.first()).toLocalFile()));
    QCOMPARE(book.sheetNames(), QStringList{"2024年03月份工资发放零币兑换表"});
    const QList<QStringList> rows = book.textRows(0);
    QVERIFY(rows.size() >= 3);
    // Columns keep the window's visible order, name before code; the rows follow the filter: 01,
    // then 03.
    QCOMPARE(rows.at(0).mid(0, 4), (QStringList{"员工姓名", "员工编号", "实发金额", "壹佰元"}));
    QCOMPARE(rows.at(1).mid(0, 4), (QStringList{"张三", "01", "1288.88", "12"}));
    QCOMPARE(rows.at(2).mid(0, 4), (QStringList{"王五", "03", "2.01", "0"}));
}

void TstPayoutWindow::thePopupNamesItsEntries()
{
    MarchPayout payout;
    TFrmWagePutOutGl &w = *payout.window;
    auto *choose = child<QAction>(&w, "N9");
    auto *keep = child<QAction>(&w, "N10");
    QCOMPARE(choose->text(), QStringLiteral("列表显示选择"));
    QCOMPARE(keep->text(), QStringLiteral("保存当前显示"));
    RowSet before;
    QVERIFY(payout.program.db().select(QStringLiteral("select * from cfg_Grid where F_name = 'wageputout' order by F_ID"),
                                       {}, &before));
    // After a column is hidden, saving the current display leaves the wageputout rows in cfg_Grid
    // exactly as they were.
    w.grid()->setColumnVisible(w.grid()->columnOf(QStringLiteral("F_yifen")), false);
    keep->trigger();
    RowSet after;
    QVERIFY(payout.program.db().select(QStringLiteral("select * from cfg_Grid where F_name = 'wageputout' order by F_ID"),
                                       {}, &after));
    QCOMPARE(after.rows(), before.rows());
    QVERIFY(payout.program.prompter.prompts.isEmpty());
}

QTEST_MAIN(TstPayoutWindow)
#include "tst_payoutwindow.moc"
