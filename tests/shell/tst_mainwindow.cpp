// The main window: its rules, and the window bound to them.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "app/AppInfo.h"
#include "app/AppPaths.h"
#include "app/Clock.h"
#include "app/SqliteFile.h"
#include "app/WorkbookReader.h"
#include "app/ui/DataGrid.h"
#include "masterdata/TFrmGoodMan.h"
#include "masterdata/TfrmEmpMan.h"
#include "shell/MainWindowRules.h"
#include "shell/PermissionGate.h"
#include "shell/ShellActions.h"
#include "shell/TFrmMain.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Flattens a menu into comparable strings in menu order: a separator becomes "-", any other entry
// its object name, a space and its text, such as "Action101 公司信息". Comparing the lists therefore
// checks names, captions and order together.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts.append(a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char(' ') + a->text());
    return texts;
}

// Writes a tiny shell script and adds the owner-execute bit to its existing permissions. A program
// lookup that passes over files without that bit, like the "gedit" file below, will still count
// this one.
void makeExecutable(const QString &path)
{
    writeFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// The index of the tab page that holds the widget.
int pageOf(TFrmMain &w, QWidget *widget)
{
    // Walks up the parent chain because a button sits inside layout widgets within its page, and
    // indexOf matches only the page widget itself. It returns -1 when no ancestor is a page of the
    // tab widget.
    for (; widget; widget = widget->parentWidget())
        if (const int index = w.pages()->indexOf(widget); index >= 0)
            return index;
    return -1;
}

// Builds a Gating from action names. Duplicate names collapse in the set, and the visible menus
// come from PermissionGate::menusFor, so menu visibility follows the program's own rule rather
// than one written into the test.
Gating gatingOf(const QStringList &actions)
{
    Gating g;
    g.visibleActions = QSet<QString>(actions.begin(), actions.end());
    g.visibleMenus = PermissionGate::menusFor(g.visibleActions);
    return g;
}

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts at 2024-05-13 09:05:07, because anything that reads Clock sees the fixed
    // clock. The backup file names such as dp20240513.back are expected to come from this date.
    void init() { Clock::install(&m_clock); }
    void cleanup()
    {
        Clock::install(nullptr);
        WindowRegistry::clear(); // the next main window registers its own
    }

    void backupSchedule_data();
    void backupSchedule();
    void scheduledBackupRunsOncePerDay();
    void latestMonthAndTheFirstSheet();
    void networkDataIsUsedFromTheNextStart();
    void compactionLeavesTheProgramConnected();
    void compactionThatCannotReconnectSaysSo();
    void desktopProgramsWhenInstalled();
    void helpDocument();

    void captionActionsAndMenus();
    void gatingHidesButtonsButNotPages();
    void pageButtonsCloseUp();
    void statusBarAndClock();
    void statusPanelsReadableAtTheSmallestWidth();
    void actionsOpenTheirWindowsOrSaySo();
    void exportOfAllEmployees();
    void closeAsksFirst();
    void showingRunsTheBackupByIbak();

private:
    // Tests move this clock with set(), and the window's tick and the scheduled backup then read
    // the new time.
    FixedClock m_clock{QDateTime(QDate(2024, 5, 13), QTime(9, 5, 7))}; // a Monday
};

// The table covers each ibak value the rules know: 0 never, 1 every day, 2 on Mondays, 3 on the
// first of a month. Any other value (4, -1) means never. The "never" rows use 2024-07-01, which is
// both a Monday and a first, so they would be due under both the weekly and the monthly rule.
void TstMainWindow::backupSchedule_data()
{
    QTest::addColumn<int>("ibak");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("due");
    // 2024-06-01 is a Saturday, so it tells the monthly rule apart from the weekly one. 2024-05-13
    // is a Monday but not a first.
    const QDate monday(2024, 5, 13), tuesday(2024, 5, 14), first(2024, 6, 1), mondayFirst(2024, 7, 1);
    QTest::newRow("0 never") << 0 << mondayFirst << false;
    QTest::newRow("1 every day") << 1 << tuesday << true;
    QTest::newRow("2 on a Monday") << 2 << monday << true;
    QTest::newRow("2 not on a Tuesday") << 2 << tuesday << false;
    QTest::newRow("2 not on the first that is a Saturday") << 2 << first << false;
    QTest::newRow("3 on the first") << 3 << first << true;
    QTest::newRow("3 not on another Monday") << 3 << monday << false;
    QTest::newRow("4 means never") << 4 << mondayFirst << false;
    QTest::newRow("-1 means never") << -1 << mondayFirst << false;
}

void TstMainWindow::backupSchedule()
{
    QFETCH(int, ibak);
    QFETCH(QDate, day);
    QFETCH(bool, due);
    // backupDue depends only on the setting and the date, so no database or window is needed here.
    QCOMPARE(MainWindowRules::backupDue(ibak, day), due);
}

void TstMainWindow::scheduledBackupRunsOncePerDay()
{
    TestProgram program;
    TdmData &dm = program.connect();
    const QString folder = program.path(QStringLiteral("bak"));
    QDir().mkpath(folder);
    // The backup target is read from SysInfo.F_BakPath and the schedule from config/ibak, so both
    // are set before running. Here ibak 2 means Mondays only.
    QVERIFY(dm.ExecSql(QStringLiteral("update SysInfo set F_BakPath = :p"), {{QStringLiteral("p"), folder}}));
    dm.config().writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), 2);

    MainWindowRules::runScheduledBackup(dm);
    MainWindowRules::runScheduledBackup(dm); // a second start on the same Monday
    // The copy is named "dp" plus the date as yyyyMMdd plus ".back". A second run on the same day
    // leaves one file, not two.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("dp20240513.back")});
    // Tuesday with ibak 2 is not due, so the folder still holds only Monday's copy.
    m_clock.set(QDateTime(QDate(2024, 5, 14), QTime(8, 0)));
    MainWindowRules::runScheduledBackup(dm);
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    // A scheduled backup runs without asking or telling the user anything.
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstMainWindow::latestMonthAndTheFirstSheet()
{
    TestProgram program;
    TdmData &dm = program.connect();
    auto addSheet = [&dm](const QString &key) {
        // Each month sheet is a wg_Month row whose F_TableName is the month as yyyyMM.
        return dm.ExecSql(QStringLiteral("insert into wg_Month(F_TableName) values(:k)"), {{QStringLiteral("k"), key}});
    };
    // With no wg_Month rows there is no latest month, and an empty string comes back.
    QCOMPARE(MainWindowRules::latestMonth(dm), QString());
    // Counts calls to the callback monthToOpen runs when there is no sheet. Its return value says
    // whether a sheet was made.
    int asked = 0;
    // No sheet yet: the new-sheet step runs; cancelled, nothing opens.
    QCOMPARE(MainWindowRules::monthToOpen(dm, [&] { ++asked; return false; }), QString());
    QCOMPARE(asked, 1);
    // Confirmed: the sheet it made opens.
    QCOMPARE(MainWindowRules::monthToOpen(dm, [&] { ++asked; return addSheet(QStringLiteral("202404")); }),
             QStringLiteral("202404"));
    QCOMPARE(asked, 2);
    // Sheets go in as 202404, 202312, 202405, 202311. The expected 202405 is neither the first nor
    // the last inserted, so monthToOpen must pick the greatest month, not the insertion order.
    QVERIFY(addSheet(QStringLiteral("202312")));
    QVERIFY(addSheet(QStringLiteral("202405")));
    QVERIFY(addSheet(QStringLiteral("202311")));
    // With sheets the latest opens and nobody is asked.
    QCOMPARE(MainWindowRules::monthToOpen(dm, [&] { ++asked; return false; }), QStringLiteral("202405"));
    QCOMPARE(asked, 2);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstMainWindow::networkDataIsUsedFromTheNextStart()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // An empty file answer stands for a cancelled dialog. chooseDataFolder then returns false and
    // config/ds stays empty.
    program.prompter.fileAnswers.enqueue(QString());
    QVERIFY(!MainWindowRules::chooseDataFolder(dm));
    QCOMPARE(dm.config().readString(QStringLiteral("config"), QStringLiteral("ds")), QString());

    // Only the folder of the chosen file is stored, with its trailing slash:
    // "/srv/share/工资/salary.mdb" becomes "/srv/share/工资/".
    program.prompter.fileAnswers.enqueue(QStringLiteral("/srv/share/工资/salary.mdb"));
    QVERIFY(MainWindowRules::chooseDataFolder(dm));
    QCOMPARE(program.prompter.fileRequests.last().title, QStringLiteral("连接网络数据库"));
    QCOMPARE(program.prompter.fileRequests.last().filter, QStringLiteral("Access数据库|*.MDB"));
    QCOMPARE(program.prompter.fileRequests.last().folder, AppPaths::programDir());
    QCOMPARE(dm.config().readString(QStringLiteral("config"), QStringLiteral("ds")), QStringLiteral("/srv/share/工资/"));
    // The work goes on in the file in use.
    QCOMPARE(dm.ADOcnn().filePath(), program.databasePath());
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values('01', '王')")));
    // Choosing the folder shows no information message.
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList{});
}

void TstMainWindow::compactionLeavesTheProgramConnected()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // A row goes in first so the check after compaction proves the data survived the close and
    // reopen.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values('01', '王')")));
    QVERIFY(MainWindowRules::compactDatabase(dm));
    // Success is reported once as information, and the connection is open again afterwards.
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList{QStringLiteral("压缩数据库成功！")});
    QVERIFY(dm.ADOcnn().isOpen());
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Name from t_employee")), QStringLiteral("王"));
    // The reopened connection can itself be compacted, so compactDatabase leaves things as it
    // found them.
    QVERIFY(MainWindowRules::compactDatabase(dm)); // and again
}

void TstMainWindow::compactionThatCannotReconnectSaysSo()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // Another program changed the file meanwhile: it compacts, but it is no
    // database of ours any more and does not open again.
    QVERIFY(SqliteFile::runScript(program.databasePath(), QStringLiteral("alter table SysInfo rename to Other;")));
    // A failed reconnect returns false, shows only the error message and no success message, and
    // leaves the connection closed.
    QVERIFY(!MainWindowRules::compactDatabase(dm));
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList());
    QCOMPARE(program.prompter.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("压缩后重新连接数据库失败，请检测数据库连接！")});
    QVERIFY(!dm.ADOcnn().isOpen());
}

void TstMainWindow::desktopProgramsWhenInstalled()
{
    TestProgram program;
    program.connect();
    const QString empty = program.path(QStringLiteral("bin-empty"));
    const QString bin = program.path(QStringLiteral("bin"));
    QDir().mkpath(empty);
    makeExecutable(bin + QStringLiteral("/xcalc"));
    makeExecutable(bin + QStringLiteral("/mousepad"));
    makeExecutable(bin + QStringLiteral("/kate"));
    writeFile(bin + QStringLiteral("/gedit"), "not a program"); // not executable: passed over

    // With only an empty folder to search, each start returns false, shows one information message
    // naming what was missing, and starts nothing.
    QVERIFY(!MainWindowRules::startCalculator({empty}));
    QVERIFY(!MainWindowRules::startEditor({empty}));
    QCOMPARE(program.prompter.texts(QStringLiteral("information")).size(), 2);
    QVERIFY(program.prompter.texts(QStringLiteral("information")).at(0).startsWith(QStringLiteral("没有找到计算器程序")));
    QVERIFY(program.prompter.texts(QStringLiteral("information")).at(1).startsWith(QStringLiteral("没有找到文本编辑器程序")));
    QVERIFY(program.prompter.texts(QStringLiteral("start")).isEmpty());

    program.prompter.clear();
    QVERIFY(MainWindowRules::startCalculator({bin}));
    QVERIFY(MainWindowRules::startEditor({bin})); // the first of the list that is there
    // Both mousepad and kate are executable, yet kate is started, so kate comes before mousepad in
    // the editor's list of names. The non-executable gedit is never a candidate.
    QCOMPARE(program.prompter.texts(QStringLiteral("start")),
             (QStringList{bin + QStringLiteral("/xcalc"), bin + QStringLiteral("/kate")}));
}

void TstMainWindow::helpDocument()
{
    TestProgram program;
    program.connect();
    // Without help.html, openHelp returns false after one information message and opens nothing.
    QVERIFY(!MainWindowRules::openHelp());
    QCOMPARE(program.prompter.texts(QStringLiteral("information")).size(), 1);
    QVERIFY(program.prompter.texts(QStringLiteral("open")).isEmpty());

    program.prompter.clear();
    writeFile(program.path(QStringLiteral("help.html")), "<html></html>");
    QVERIFY(MainWindowRules::openHelp());
    // Once help.html exists, it is opened as a file URL through the prompter rather than as a
    // plain path.
    QCOMPARE(program.prompter.texts(QStringLiteral("open")),
             QStringList{QUrl::fromLocalFile(program.path(QStringLiteral("help.html"))).toString()});
    QVERIFY(MainWindowRules::openWebsite());
    // openWebsite hands the publisher address from AppInfo to the same "open" channel.
    QCOMPARE(program.prompter.texts(QStringLiteral("open")).last(), AppInfo::publisherWebsite());
}

void TstMainWindow::captionActionsAndMenus()
{
    TestProgram program;
    program.connect();
    TFrmMain w;
    // Title, starting size and the "category" property of actions are fixed by the window. The
    // category string later names the page an action's button sits on.
    QCOMPARE(w.windowTitle(), QStringLiteral("Varnel工资管理软件 v3.18(企业版)"));
    QCOMPARE(w.size(), QSize(798, 572));
    QCOMPARE(w.action(QStringLiteral("Action404"))->text(), QStringLiteral("员工资料导入(Excel)"));
    QCOMPARE(w.action(QStringLiteral("Action406"))->property("category").toString(), QStringLiteral("数据维护"));
    QCOMPARE(w.action(QStringLiteral("Action203"))->property("category").toString(), QStringLiteral("基本资料"));

    QStringList tops;
    for (QAction *a : w.menuBar()->actions())
        tops.append(a->menu()->objectName() + QLatin1Char(' ') + a->text());
    QCOMPARE(tops, (QStringList{QStringLiteral("mi100 系统管理"), QStringLiteral("mi200 基本资料"), QStringLiteral("mi300 日常管理"),
                                QStringLiteral("N3 报表中心"), QStringLiteral("N22 数据维护"), QStringLiteral("nFz 辅助功能")}));
    QCOMPARE(menuTexts(w.topMenu(QStringLiteral("mi100"))),
             (QStringList{QStringLiteral("Action101 公司信息"), QStringLiteral("Action102 更改密码"),
                          QStringLiteral("Action103 权限管理"), QStringLiteral("-"), QStringLiteral("N5 退出系统")}));
    QCOMPARE(menuTexts(w.topMenu(QStringLiteral("mi300"))),
             (QStringList{QStringLiteral("Action301 日常生产计件"), QStringLiteral("Action302 员工工资核算"),
                          QStringLiteral("Action303 工资零币发放"), QStringLiteral("-"), QStringLiteral("Action304 日常代扣项目"),
                          QStringLiteral("Action305 日常应发项目")}));
    // Only the separator's place is checked here: four report entries stand before it.
    QCOMPARE(menuTexts(w.topMenu(QStringLiteral("N3"))).indexOf(QStringLiteral("-")), 4);
    QCOMPARE(menuTexts(w.topMenu(QStringLiteral("N22"))),
             (QStringList{QStringLiteral("Action406 压缩修复数据"), QStringLiteral("Action402 数据备份恢复"),
                          QStringLiteral("Action403 系统数据清理"), QStringLiteral("Action401 连接网络数据"), QStringLiteral("-"),
                          QStringLiteral("Action404 员工资料导入(Excel)"), QStringLiteral("Action405 员工资料导出(Excel)")}));
    QCOMPARE(menuTexts(w.topMenu(QStringLiteral("nFz"))),
             (QStringList{QStringLiteral("N24 计算器"), QStringLiteral("N25 笔记本"), QStringLiteral("-"),
                          QStringLiteral("N8 帮助文件"), QStringLiteral("N7 关于我们"), QStringLiteral("N27 访问我们的网站")}));

    QStringList pages;
    for (int i = 0; i < w.pages()->count(); ++i)
        pages.append(w.pages()->widget(i)->objectName() + QLatin1Char(' ') + w.pages()->tabText(i));
    // The page order differs from the menu order, with 日常管理 first, and page object names do not
    // match their captions (ti200 is 日常管理). So buttons are placed by caption.
    QCOMPARE(pages, (QStringList{QStringLiteral("ti200 日常管理"), QStringLiteral("ti300 报表中心"), QStringLiteral("ti400 基本资料"),
                                 QStringLiteral("ti100 系统管理"), QStringLiteral("TabSheet1 数据维护")}));
    QCOMPARE(w.pages()->currentIndex(), 0);
    QCOMPARE(w.pages()->tabPosition(), QTabWidget::West);
    // Every action has its button on the page of its category.
    for (const ShellAction &a : ShellActions::all()) {
        QToolButton *b = w.findChild<QToolButton *>(QStringLiteral("btn") + a.name);
        QVERIFY2(b, qPrintable(a.name));
        QCOMPARE(w.pages()->tabText(pageOf(w, b)), a.category);
    }
    // These tool-bar buttons are checked by caption. The gating test below ties ToolButton3 to
    // Action402 and ToolButton7 to Action406.
    QCOMPARE(w.findChild<QToolButton *>(QStringLiteral("ToolButton7"))->text(), QStringLiteral("压缩数据"));
    QCOMPARE(w.findChild<QToolButton *>(QStringLiteral("ToolButton3"))->text(), QStringLiteral("备份恢复"));
}

void TstMainWindow::gatingHidesButtonsButNotPages()
{
    TestProgram program;
    program.connect();
    TFrmMain w;
    // isVisible only reports true for shown widgets, so the window must be shown before any
    // visibility check.
    w.show();
    w.applyGating(gatingOf({QStringLiteral("Action402"), QStringLiteral("Action406")}));

    // With just 402 and 406, the report menu and the system menu are hidden while 数据维护 and the
    // auxiliary menu stay. Pages are never removed, so the count stays five.
    QVERIFY(!w.topMenu(QStringLiteral("N3"))->menuAction()->isVisible());
    QVERIFY(w.topMenu(QStringLiteral("N22"))->menuAction()->isVisible());
    QVERIFY(w.topMenu(QStringLiteral("nFz"))->menuAction()->isVisible());
    QVERIFY(!w.topMenu(QStringLiteral("mi100"))->menuAction()->isVisible());
    QCOMPARE(w.pages()->count(), 5);
    // Only the current page's widgets count as visible, so a page is selected before its buttons
    // are checked.
    w.pages()->setCurrentIndex(1);
    QVERIFY(!w.findChild<QToolButton *>(QStringLiteral("btnAction501"))->isVisible());
    w.pages()->setCurrentIndex(4);
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("btnAction402"))->isVisible());
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("btnAction406"))->isVisible());
    // 401 shares the page with 402 and 406 but is not granted, so its button alone is hidden
    // there.
    QVERIFY(!w.findChild<QToolButton *>(QStringLiteral("btnAction401"))->isVisible());
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("ToolButton3"))->isVisible());
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("ToolButton7"))->isVisible());

    // Without 402 the tool bar's "备份恢复" goes too; the compaction stays.
    w.applyGating(gatingOf({QStringLiteral("Action406")}));
    QTRY_VERIFY(!w.findChild<QToolButton *>(QStringLiteral("ToolButton3"))->isVisible()); // the tool bar lays out later
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("ToolButton7"))->isVisible());
    // With Action406 alone, PermissionGate::menusFor leaves the 数据维护 menu hidden even though the
    // compaction tool button stays.
    QVERIFY(!w.topMenu(QStringLiteral("N22"))->menuAction()->isVisible());

    QStringList all;
    for (const ShellAction &a : ShellActions::all())
        all.append(a.name);
    // Granting every action brings back the menus and the report buttons that the narrower gating
    // hid.
    w.applyGating(gatingOf(all));
    QVERIFY(w.topMenu(QStringLiteral("N3"))->menuAction()->isVisible());
    w.pages()->setCurrentIndex(1);
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("btnAction510"))->isVisible());
}

void TstMainWindow::pageButtonsCloseUp()
{
    TestProgram program;
    program.connect();
    TFrmMain w;
    w.show();
    // This set leaves gaps on several pages, so the tests can watch the remaining buttons close
    // up.
    w.applyGating(gatingOf({QStringLiteral("Action302"), QStringLiteral("Action304"), QStringLiteral("Action305"),
                            QStringLiteral("Action502"), QStringLiteral("Action505"), QStringLiteral("Action510"),
                            QStringLiteral("Action406")}));
    auto shown = [&w](int page) {
        w.pages()->setCurrentIndex(page);
        // Posted events are flushed so the newly selected page has laid out before positions are
        // read.
        QApplication::sendPostedEvents(); // the pages lay out again
    };
    auto button = [&w](const char *action) {
        return w.findChild<QToolButton *>(QStringLiteral("btn") + QLatin1String(action));
    };
    // Where a button stands on its page.
    auto at = [&w, &button](const char *action) {
        QToolButton *b = button(action);
        // Mapping to the button's own page gives a position that does not depend on where the
        // window or the tab bar sits.
        return b->mapTo(w.pages()->widget(pageOf(w, b)), QPoint(0, 0));
    };
    auto headingShown = [&w](const QString &text) {
        // Returns the visibility of the first label with exactly this text, and false when no
        // label has it.
        for (QLabel *label : w.findChildren<QLabel *>())
            if (label->text() == text)
                return label->isVisible();
        return false;
    };

    // 日常管理: 302 and 304 side by side from the left, 305 next to them.
    shown(0);
    QCOMPARE(at("Action302").x(), at("Action301").x()); // where the first button of a row stands
    QCOMPARE(at("Action304").y(), at("Action302").y());
    // Closed-up buttons keep a 10-pixel gap: each x is the previous button's x plus its width plus
    // 10.
    QCOMPARE(at("Action304").x(), at("Action302").x() + button("Action302")->width() + 10);
    QCOMPARE(at("Action305").y(), at("Action302").y());
    QCOMPARE(at("Action305").x(), at("Action304").x() + button("Action304")->width() + 10);

    // 报表中心: a heading only over buttons; a lone right-hand button moves left.
    shown(1);
    QVERIFY(headingShown(QStringLiteral("生产计件报表")));
    QVERIFY(!headingShown(QStringLiteral("工资核算报表")));
    QVERIFY(headingShown(QStringLiteral("员工及部门工资汇总统计")));
    // 502 is right of 501 when all is shown. With 501 hidden it moves to the left column, the same
    // x as 505. 510 then sits right of 505 on that row.
    QCOMPARE(at("Action502").x(), at("Action505").x());
    QCOMPARE(at("Action510").y(), at("Action505").y());
    QVERIFY(at("Action510").x() > at("Action505").x());
    // The next group follows right under the last visible one.
    const int below502 = at("Action502").y() + button("Action502")->height();
    // Less than one button height between 502's bottom and 505's top means a group with no visible
    // button leaves no empty band.
    QVERIFY2(at("Action505").y() - below502 < button("Action502")->height(), "a hole where a group was");

    // 系统管理: nothing to press, nothing shown; the page itself stays.
    shown(3);
    // None of 101 to 103 was granted, so each button on page 3 is hidden, while the tab count
    // still shows the page is kept.
    for (const char *action : {"Action101", "Action102", "Action103"})
        QVERIFY(!button(action)->isVisible());
    QCOMPARE(w.pages()->count(), 5);
    // 数据维护: the compaction alone, at the first place.
    shown(4);
    QVERIFY(button("Action406")->isVisible());
    // The compaction button takes the position 401 has, the first slot of the page.
    QCOMPARE(at("Action406"), at("Action401"));

    // Everything back: the designed places again.
    QStringList all;
    for (const ShellAction &a : ShellActions::all())
        all.append(a.name);
    w.applyGating(gatingOf(all));
    shown(0);
    // With all granted, 305 is again the first of a new row below 301, and 502 stands right of 501
    // on the same row.
    QCOMPARE(at("Action305").x(), at("Action301").x());
    QVERIFY(at("Action305").y() > at("Action301").y());
    shown(1);
    QVERIFY(headingShown(QStringLiteral("工资核算报表")));
    QCOMPARE(at("Action502").y(), at("Action501").y());
    QVERIFY(at("Action502").x() > at("Action501").x());
}

void TstMainWindow::statusBarAndClock()
{
    TestProgram program;
    program.connect();
    TFrmMain w;
    // Five panels: captions at 0 and 2 and the program name at 4, right-aligned. User and time
    // values go into 1 and 3, each with a leading space.
    QCOMPARE(w.statusPanel(0)->text(), QStringLiteral(" 当前用户"));
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral(" 当前日期时间"));
    QCOMPARE(w.statusPanel(4)->text(), QStringLiteral("Varnel工资管理软件(企业版)"));
    QVERIFY(w.statusPanel(4)->alignment() & Qt::AlignRight);
    QVERIFY(w.statusPanel(1)->width() >= 80);
    // Timer1 runs every second from construction on, before the window is ever shown.
    QCOMPARE(w.findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 1000);
    QVERIFY(w.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());

    w.showLogin(QStringLiteral("wang"), QDateTime(QDate(2024, 5, 13), QTime(8, 0, 1)));
    QCOMPARE(w.statusPanel(1)->text(), QStringLiteral(" wang"));
    // The login time is written as "yyyy-MM-dd HH:mm:ss" after a space.
    QCOMPARE(w.statusPanel(3)->text(), QStringLiteral(" 2024-05-13 08:00:01"));
    m_clock.set(QDateTime(QDate(2024, 5, 13), QTime(21, 7, 9)));
    // tick is called directly rather than waiting on the timer. It reads Clock, so Label1 and
    // panel 3 show 21:07:09 while the user panel is untouched.
    w.tick();
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("21:07:09"));
    QCOMPARE(w.statusPanel(3)->text(), QStringLiteral(" 2024-05-13 21:07:09"));
    QCOMPARE(w.statusPanel(1)->text(), QStringLiteral(" wang"));
}

void TstMainWindow::statusPanelsReadableAtTheSmallestWidth()
{
    TestProgram program;
    program.connect();
    TFrmMain w;
    w.show();
    // Few buttons make narrow pages, and a long name a wide panel.
    w.applyGating(gatingOf({QStringLiteral("Action402"), QStringLiteral("Action406")}));
    w.showLogin(QStringLiteral("车间统计员王小明"), QDateTime(QDate(2024, 5, 13), QTime(12, 54, 53)));
    // Going from the last page down to the first leaves page 0 current, with every page having
    // been laid out once.
    for (int i = w.pages()->count() - 1; i >= 0; --i) { // a page lays out again when it is shown
        w.pages()->setCurrentIndex(i);
        QApplication::sendPostedEvents();
    }
    w.resize(1, w.height()); // as narrow as the window lets itself be made
    QApplication::sendPostedEvents();
    // The short wait lets the resize settle, and the width then checks that the request for 1
    // pixel was clamped to the minimum width.
    QTest::qWait(10);
    QCOMPARE(w.width(), w.minimumWidth());

    QLabel *previous = nullptr;
    // Every panel's content must fit its text, panels must not overlap, and the last one must end
    // inside the status bar.
    for (int i = 0; i < 5; ++i) {
        QLabel *panel = w.statusPanel(i);
        QVERIFY2(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text()),
                 qPrintable(panel->text()));
        if (previous)
            QVERIFY2(previous->geometry().right() < panel->geometry().left(), qPrintable(panel->text()));
        previous = panel;
    }
    QVERIFY(previous->geometry().right() < w.statusBar()->width());
}

void TstMainWindow::actionsOpenTheirWindowsOrSaySo()
{
    TestProgram program;
    program.connect();
    TFrmMain w;
    w.show();
    // A name no action of the program uses: without a window it says so,
    // with one it opens it.
    const QString reserved = QStringLiteral("ActionReservedForTest");
    // An unregistered name opens nothing, returns false and shows the under-development message as
    // the only prompt.
    QVERIFY(!WindowRegistry::open(reserved));
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("该功能正在开发中，敬请期待。")});
    int opens = 0;
    // Once registered, open calls the factory exactly once and shows no prompt.
    WindowRegistry::add(reserved, [&opens] { ++opens; });
    program.prompter.clear();
    QVERIFY(WindowRegistry::open(reserved));
    QCOMPARE(opens, 1);
    QVERIFY(program.prompter.prompts.isEmpty());

    // The employee list opens, placed as a working window over the main window.
    QSize opened;
    // whenShown reacts when a TfrmEmpMan appears. The callback records its size and rejects it so
    // the window is closed.
    whenShown<TfrmEmpMan>([&opened](TfrmEmpMan *list) {
        opened = list->size();
        list->reject();
    });
    w.action(QStringLiteral("Action201"))->trigger();
    // The employee list takes the main window's size of 798 by 572 rather than its own.
    QCOMPARE(opened, QSize(798, 572));
    bool products = false;
    whenShown<TFrmGoodMan>([&products](TFrmGoodMan *list) {
        products = true;
        list->reject();
    });
    w.action(QStringLiteral("Action202"))->trigger();
    QVERIFY(products);

    // A window registered later opens from its action, placed by the table.
    QSize placed;
    WindowRegistry::add(QStringLiteral("Action301"), [&placed] {
        // The dialog starts at 300 by 200. place resizes it by the table entry for Action301,
        // which is why 798 by 572 is expected.
        QDialog dialog(placementOwner());
        dialog.resize(300, 200);
        WindowRegistry::place(&dialog, QStringLiteral("Action301"));
        placed = dialog.size();
    });
    program.prompter.clear();
    // Clicking the page button goes through the registry too: the factory registered above runs,
    // and no message appears.
    w.findChild<QToolButton *>(QStringLiteral("btnAction301"))->click();
    QCOMPARE(placed, QSize(798, 572));
    QVERIFY(program.prompter.prompts.isEmpty());

    w.findChild<QToolButton *>(QStringLiteral("ToolButton2"))->click();
    // ToolButton2 leads to a printer-setup prompt.
    QCOMPARE(program.prompter.prompts.last().kind, QStringLiteral("printer-setup"));
}

void TstMainWindow::exportOfAllEmployees()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The second employee has F_Flag 1, yet both rows must show up in the export.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Sex, F_Dept, F_bank, F_Flag) values"
                                      "('01', '王小明', '男', '缝纫', '6222 0001', 0), ('02', '李红', '女', '包装', '', 1)")));
    TFrmMain w;
    // The export grid stays hidden, and after the export it is empty again, so it holds no rows
    // between uses.
    QVERIFY(!w.exportGrid()->isVisible());
    w.action(QStringLiteral("Action405"))->trigger();
    // The finished workbook is handed to the prompter's "open" channel as a file URL, once.
    const QStringList opened = program.prompter.texts(QStringLiteral("open"));
    QCOMPARE(opened.size(), 1);
    WorkbookReader book;
    QVERIFY(book.open(QUrl(opened.first()).toLocalFile()));
    QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("员工资料")});
    const QList<QStringList> rows = book.textRows(0);
    // One header row with eight captions plus one row per employee, on a single sheet named 员工资料.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), (QStringList{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("部门"),
                                      QStringLiteral("职务"), QStringLiteral("联系电话"), QStringLiteral("银行帐号"), QStringLiteral("备注")}));
    QCOMPARE(rows.at(1).mid(0, 2), (QStringList{QStringLiteral("01"), QStringLiteral("王小明")}));
    // The bank number with its inner space comes through as the same text in column 6.
    QCOMPARE(rows.at(1).value(6), QStringLiteral("6222 0001"));
    QCOMPARE(rows.at(2).value(1), QStringLiteral("李红")); // employees who left are exported too
    QCOMPARE(w.exportGrid()->rowCount(), 0);
}

void TstMainWindow::closeAsksFirst()
{
    TestProgram program;
    program.connect();
    TFrmMain w;
    w.show();
    // Answers are used in order: Cancel for the tool button, OK for the menu entry.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    program.prompter.questionAnswers.enqueue(MsgOk);
    w.findChild<QToolButton *>(QStringLiteral("ToolButton4"))->click();
    // After Cancel the window stays visible, and the question names the program.
    QVERIFY(w.isVisible());
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList{QStringLiteral("真的要退出“Varnel工资管理软件 ”软件吗？")});
    const auto items = w.topMenu(QStringLiteral("mi100"))->actions();
    // This relies on 退出系统 being the last entry of mi100, as captionActionsAndMenus checks.
    items.last()->trigger(); // 退出系统
    QVERIFY(!w.isVisible());
    // Each way of closing asks again, so two questions are recorded in all.
    QCOMPARE(program.prompter.texts(QStringLiteral("question")).size(), 2);
}

void TstMainWindow::showingRunsTheBackupByIbak()
{
    TestProgram program;
    TdmData &dm = program.connect();
    const QString folder = program.path(QStringLiteral("bak"));
    QDir().mkpath(folder);
    QVERIFY(dm.ExecSql(QStringLiteral("update SysInfo set F_BakPath = :p"), {{QStringLiteral("p"), folder}}));
    // ibak 1 makes the backup due on any day, so showing the window is enough to create it.
    dm.config().writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), 1);
    TFrmMain w;
    w.show();
    // The backup follows the show rather than running inside it, so the folder is polled until the
    // file appears.
    QTRY_COMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("dp20240513.back")});
    // Without the day's copy, a second run would make it again.
    QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("dp20240513.back"))));
    w.hide();
    w.show(); // shown again: no second run
    // The wait gives any deferred run time to happen before checking that the folder stayed empty.
    QTest::qWait(100);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    QVERIFY(program.prompter.prompts.isEmpty());
}

// QTEST_MAIN supplies main and the application object the widgets need. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
