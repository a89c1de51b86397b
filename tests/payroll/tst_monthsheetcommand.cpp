// varnel-tool create-month: the companion makes a month's sheet by the rules
// of the new-sheet dialog, without a window system.

#include "MonthSheetFixture.h"
#include "support/CompanionRun.h"

namespace {

// Run keeps what one companion process left behind. runTool always sets exitCode from the finished
// run, and it splits standard output and standard error into lines so that each test can compare
// whole lines.
struct Run
{
    int exitCode = -1;
    QStringList out;
    QStringList err;
};

// The create-month subcommand is put in front of the caller's arguments. Callers therefore pass
// the database address first, then the month and the options. The executable path comes from the
// VARNEL_TOOL macro.
Run runTool(const QStringList &args)
{
    const CompanionRun run = runCompanion(QStringLiteral(VARNEL_TOOL), QStringList{QStringLiteral("create-month")} + args);
    return {run.exitCode, run.outLines(), run.errLines()};
}

} // namespace

class TstMonthSheetCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createsFromPieceCounts();
    void copiesAnEarlierMonth();
    void failuresSayOneLineAndChangeNothing_data();
    void failuresSayOneLineAndChangeNothing();
};

// The tool runs twice against one database. The first run builds a full May from the piece counts.
// The second run uses --replace with a period ending 2004-05-30, which leaves two rows and takes
// 09's name from an earlier count (临时工甲) instead of the later one.
void TstMonthSheetCommand::createsFromPieceCounts()
{
    MonthSheetFixture f;
    f.addEmployees();
    f.addPieceCounts();
    const QString db = f.program.databaseAddress();

    Run run = runTool({db, QStringLiteral("200405"), QStringLiteral("--from-piece-counts")});
    QCOMPARE(run.err, QStringList());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringList{QStringLiteral("已创建2004年05月工资表：3 名员工")});
    // Counting distinct F_Code values whose F_Bank starts with 6222- shows that each of the three
    // employees got one row carrying the register's account.
    QCOMPARE(f.count(QStringLiteral("select count(distinct F_Code) from wg_salaryREC where F_Month = '200405' and F_Bank like '6222-%'")), 3);
    QCOMPARE(f.value(QStringLiteral("select F_begDate || ' ' || F_endDate || ' ' || F_Creater from wg_Month")).toString(),
             QStringLiteral("2004-05-01 2004-05-31 varnel-tool"));

    // Re-created over a shorter period: 09 counted only on its last day.
    run = runTool({db, QStringLiteral("200405"), QStringLiteral("--from-piece-counts"), QStringLiteral("--period"),
                   QStringLiteral("2004-05-01"), QStringLiteral("2004-05-30"), QStringLiteral("--replace")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200405'")), 2);
    QCOMPARE(f.value(QStringLiteral("select F_Name from wg_salaryREC where F_Code = '09'")).toString(), QStringLiteral("临时工甲"));
    // Replacing the sheet must replace its 70 item rows in Sys_wgcols, not add a second set beside
    // them.
    QCOMPARE(f.count(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = '200405'")), 70);
}

// The 200405 sheet is built in-process and f_gz200 and f_gz201 are marked as in use with values
// set. The tool then copies it with --keep f_gz200. The kept item carries 900 over and the other
// used item resets to 0. With no --period given, the end date 2004-06-30 follows from the
// requested month.
void TstMonthSheetCommand::copiesAnEarlierMonth()
{
    MonthSheetFixture f;
    f.addEmployees();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    f.exec("update Sys_wgcols set F_Flag = 1 where F_tblName = 'sys' and F_Code in ('f_gz200', 'f_gz201')");
    f.exec("update wg_salaryREC set F_gz200 = 900, F_gz201 = 50");

    const Run run = runTool({f.program.databaseAddress(), QStringLiteral("200406"), QStringLiteral("--copy"),
                             QStringLiteral("200405"), QStringLiteral("--keep"), QStringLiteral("f_gz200")});
    QCOMPARE(run.err, QStringList());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200406' and F_gz200 = 900 and F_gz201 = 0")), 2);
    QCOMPARE(f.value(QStringLiteral("select F_endDate from wg_Month where F_TableName = '200406'")).toString(), QStringLiteral("2004-06-30"));
}

// Each row gives the arguments after the database address, the expected exit code and a fragment
// that the single error line must contain. Malformed, missing or conflicting options expect 2.
// Refusals by the sheet rules expect 1, and a month like 2004-6 counts as a refusal, not a usage
// error.
void TstMonthSheetCommand::failuresSayOneLineAndChangeNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");

    QTest::newRow("existing month") << QStringList{QStringLiteral("200405"), QStringLiteral("--from-employees")} << 1
                                    << QStringLiteral("2004年05月的工资表已经存在，未作任何改动！");
    QTest::newRow("own template") << QStringList{QStringLiteral("200405"), QStringLiteral("--copy"), QStringLiteral("200405"), QStringLiteral("--replace")}
                                  << 1 << QStringLiteral("不能用要创建的工资表本身作为模板");
    QTest::newRow("unknown item") << QStringList{QStringLiteral("200406"), QStringLiteral("--copy"), QStringLiteral("200405"),
                                                 QStringLiteral("--keep"), QStringLiteral("f_gz200,F_Code")}
                                  << 1 << QStringLiteral("“F_Code”不是工资表的工资项目！");
    // With no source option the message names --from-piece-counts, and the test only checks that
    // this fragment appears.
    QTest::newRow("no source") << QStringList{QStringLiteral("200406")} << 2 << QStringLiteral("请选择 --from-piece-counts");
    QTest::newRow("two sources") << QStringList{QStringLiteral("200406"), QStringLiteral("--from-employees"), QStringLiteral("--copy"), QStringLiteral("200405")}
                                 << 2 << QStringLiteral("只能选择一种员工名单来源");
    // 2004-06-31 has the right yyyy-MM-dd shape but is not a real date, so parsing still rejects
    // it with exit code 2.
    QTest::newRow("bad date") << QStringList{QStringLiteral("200406"), QStringLiteral("--from-employees"), QStringLiteral("--period"),
                                             QStringLiteral("2004-06-01"), QStringLiteral("2004-06-31")}
                              << 2 << QStringLiteral("日期应写作 yyyy-MM-dd：2004-06-01 2004-06-31");
    QTest::newRow("bad month") << QStringList{QStringLiteral("2004-6"), QStringLiteral("--from-employees")} << 1
                               << QStringLiteral("工资表月份“2004-6”无效");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("200406"), QStringLiteral("--from-employees"), QStringLiteral("--force")}
                                    << 2 << QStringLiteral("未知的选项：--force");
}

// An existing 200405 sheet is made first, so that the existing-month and own-template rows have
// something to collide with. After each failure standard output is empty, standard error holds
// exactly one line, and both the 200405 snapshot and the single wg_Month row are unchanged.
void TstMonthSheetCommand::failuresSayOneLineAndChangeNothing()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, line);

    MonthSheetFixture f;
    f.addEmployees();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    const QString before = f.snapshot(QStringLiteral("200405"));

    const Run run = runTool(QStringList{f.program.databaseAddress()} + args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QStringList());
    QCOMPARE(run.err.size(), 1);
    // QVERIFY2 prints the actual error line when the fragment is missing, so a wrong message shows
    // up in the test log.
    QVERIFY2(run.err.at(0).contains(line), qPrintable(run.err.at(0)));
    QCOMPARE(f.snapshot(QStringLiteral("200405")), before);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_Month")), 1);
}

QTEST_MAIN(TstMonthSheetCommand)
#include "tst_monthsheetcommand.moc"
