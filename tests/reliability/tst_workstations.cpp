// Two workstations on one salary.mdb. A save that meets the other
// workstation's write lock waits; when it must give up it says that the
// data is in use elsewhere and keeps what was typed. The soak runs two
// processes at once for a fixed number of operations each: one enters
// piece counts and daily items, the other creates and calculates the month,
// runs the production and wage statistics and takes checked backups. Every
// entered row must be there exactly once, every backup sound, and neither
// process may see a failure; the longest wait of an entry while statistics
// ran is printed.

#include "support/OtherWorkstation.h"
#include "support/TestProgram.h"

#include "app/AppInfo.h"
#include "app/AppPaths.h"
#include "app/Database.h"
#include "app/SqliteFile.h"
#include "maintenance/BackupFiles.h"
#include "masterdata/TfrmEmpEdit.h"
#include "payroll/MonthSheetStore.h"
#include "payroll/WageAccountingStats.h"
#include "payroll/WageAnnualReport.h"
#include "payroll/WageCalculation.h"
#include "payroll/WageStatsFilter.h"
#include "production/DailyItemKind.h"
#include "production/DailyItemStore.h"
#include "production/PieceCountStore.h"
#include "production/ProductionStats.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

int soakOperations()
{
    const int n = qEnvironmentVariableIntValue("VARNEL_SOAK_OPERATIONS");
    return n > 0 ? n : 600;
}

// SQLite's busy wait polls, it does not queue: a workstation that saved in
// a loop without a pause would find the file free only by luck, and could
// wait past the timeout. People pause between two saves; so do the soak's.
void pause() { QThread::usleep(2000); }

// Both processes print when each of their operations ran ("<what> <start
// ms> <end ms>", on the same clock), so the parent can tell how long an
// entry waited while statistics ran.
void printSpan(const char *what, qint64 start)
{
    printf("%s %lld %lld\n", what, start, QDateTime::currentMSecsSinceEpoch());
}

// The child processes of the soak: this same program, started with a role.
// An entering workstation marks its rows "<name>-<n>"; with a lock wait
// given (the server), it gives up on any lock held longer, so an entry that
// waited on another workstation fails the run.
int enterRecords(const QString &path, int count, const QString &name = QStringLiteral("soak"), int lockWaitMs = 0)
{
    ScriptedPrompter prompter;
    AppPaths::setProgramDir(QFileInfo(path).absolutePath());
    TdmData dm;
    if (!dm.ADOcnn().open(path))
        return 3;
    dm.setConnected(true);
    if (lockWaitMs > 0 && !dm.ADOcnn().exec(QStringLiteral("SET lock_timeout = %1").arg(lockWaitMs)))
        return 3;
    setCurrentOperator(QStringLiteral("录入员"));
    PieceCountStore pieces(dm);
    DailyItemStore additions(dm, DailyItemKind::additions());
    const auto employee = pieces.findEmployee(QStringLiteral("01"));
    const auto step = pieces.findStepByCode(QStringLiteral("02"));
    if (!employee || !step)
        return 4;
    for (int i = 0; i < count; ++i) {
        const QString mark = QStringLiteral("%1-%2").arg(name).arg(i);
        pause();
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        bool saved;
        if (i % 2 == 0) {
            PieceEntry e;
            e.date = QDate(2004, 5, 1 + i % 28);
            e.setEmployee(*employee);
            e.setStep(*step);
            e.amount = 1 + i % 5;
            e.mem = mark;
            saved = pieces.save(e, true, e.date) == PieceCountStore::SaveResult::Saved;
        } else {
            DailyItem item;
            item.makeDate = QDate(2004, 5, 1 + i % 28);
            item.code = QStringLiteral("01");
            item.name = employee->name;
            item.itemCode = QStringLiteral("f_gz201");
            item.price = Money::fromDouble(1 + i % 7);
            item.mem = mark;
            saved = additions.save(item, true) == DailyItemStore::SaveResult::Saved;
        }
        printSpan("entry", start);
        if (!saved || !prompter.prompts.isEmpty()) {
            fprintf(stderr, "entry %d failed: %s (%s)\n", i, qPrintable(prompter.texts().join(QLatin1Char(' '))),
                    qPrintable(dm.ADOcnn().errorText()));
            return 1;
        }
    }
    return 0;
}

bool runWageStatistics(Database &db, int kind);

// With statistics false, only creating and calculating the month in turn.
int runMonthEnds(const QString &path, int count, const QString &backups, bool statistics = true)
{
    const int kinds = statistics ? 5 : 2;
    ScriptedPrompter prompter;
    AppPaths::setProgramDir(QFileInfo(path).absolutePath());
    TdmData dm;
    Database &db = dm.ADOcnn();
    if (!db.open(path))
        return 3;
    dm.setConnected(true);
    setCurrentOperator(QStringLiteral("会计"));
    SheetRequest may;
    may.month = QStringLiteral("200405");
    may.from = QDate(2004, 5, 1);
    may.to = QDate(2004, 5, 31);
    may.source = SheetSource::PieceCounts;
    for (int i = 0; i < count; ++i) {
        bool done;
        QString error;
        pause();
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        switch (i % kinds) {
        case 0:
            done = MonthSheetStore(db).create(may, MonthSheetStore::Existing::Replace) == MonthSheetStore::Outcome::Created;
            break;
        case 1: {
            const WageCalculation::Outcome outcome = WageCalculation(db).run(may.month);
            done = outcome.ok();
            error = outcome.message;
            break;
        }
        case 2: {
            RowSet rows;
            done = ProductionStats(dm).totals(ProductionFilter(), ProductionStats::Mode(1 + i % 4), rows);
            break;
        }
        default:
            done = runWageStatistics(db, i % 5 - 3);
            break;
        }
        if (i % kinds >= 2)
            printSpan("statistics", start);
        if (done && i % 100 == 99)
            done = BackupFiles::make(path, QDir(backups).filePath(QStringLiteral("dp%1.back").arg(i)), false, &error);
        if (!done || !prompter.prompts.isEmpty()) {
            fprintf(stderr, "month end %d failed: %s %s (%s)\n", i, qPrintable(prompter.texts().join(QLatin1Char(' '))),
                    qPrintable(error), qPrintable(db.errorText()));
            return 1;
        }
    }
    return 0;
}

// The longest an entry took that overlapped a statistics run, and the
// longest of all, from the spans both processes printed.
std::pair<qint64, qint64> longestEntries(const QByteArray &entries, const QByteArray &monthEnds)
{
    QList<std::pair<qint64, qint64>> statistics;
    for (const QByteArray &line : monthEnds.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3 && f.at(0) == "statistics")
            statistics.append({f.at(1).toLongLong(), f.at(2).toLongLong()});
    }
    qint64 longest = 0, longestOfAll = 0;
    for (const QByteArray &line : entries.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 3)
            continue;
        const qint64 start = f.at(1).toLongLong(), end = f.at(2).toLongLong();
        longestOfAll = qMax(longestOfAll, end - start);
        for (const auto &[from, to] : statistics)
            if (start <= to && from <= end) {
                longest = qMax(longest, end - start);
                break;
            }
    }
    return {longest, longestOfAll};
}

// A wage statistics run, as its window starts it.
bool runWageStatistics(Database &db, int kind)
{
    RowSet rows;
    if (kind == 0)
        return WageAccountingStats::totals(db, WageStatsFilter(), rows);
    const QString item = db.firstValue(QStringLiteral("select F_Name from Sys_wgcols where F_tblName = 'sys' and F_Code = 'f_gz116'")).toString();
    return WageAnnualReport(db).run(WageAnnualReport::Per::Employee, 2004, item, WageStatsFilter(), rows);
}

// While a statistics run refills its work table, the other workstation
// tries to take the write lock, without waiting, at every thousand steps.
struct WriteLockProbe
{
    sqlite3 *other = nullptr;
    int tries = 0;
    int refused = 0;

    static int onProgress(void *self)
    {
        auto *probe = static_cast<WriteLockProbe *>(self);
        ++probe->tries;
        if (sqlite3_exec(probe->other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_exec(probe->other, "ROLLBACK", nullptr, nullptr, nullptr);
        else
            ++probe->refused;
        return 0;
    }
};

void checkEveryMarkOnce(Database &db, const QString &like, int expected);

// The file's own behaviour (its write lock, its journal, SQLite's hooks)
// has no counterpart on the server.
constexpr const char *fileOnly = "about the embedded file's write lock";

sqlite3 *sqliteOf(Database &db) { return *static_cast<sqlite3 *const *>(db.handle().driver()->handle().constData()); }

} // namespace

class tst_Workstations : public QObject
{
    Q_OBJECT

private slots:
    void aBusySaveSaysSoAndKeepsWhatWasTyped();
    void aFileInWalModeGoesBackToTheRollbackJournal();
    void statisticsLeaveTheWriteLockFree_data();
    void statisticsLeaveTheWriteLockFree();
    void statisticsHeldOffSaySo();
    void twoWorkstationsSoak();
    void pieceCountsOnThreeWorkstationsNeverWait();
    void fourWorkstationsSoak();

private:
    static void prepareSoak(TestProgram &program);
};

void tst_Workstations::aBusySaveSaysSoAndKeepsWhatWasTyped()
{
    if (TestProgram::onServer())
        QSKIP(fileOnly);
    TestProgram program;
    program.connect();
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Add, nullptr, {});
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("edtcode"))->setText(QStringLiteral("20"));
    dialog.findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("新员工"));
    {
        // The other workstation holds its write lock past the busy timeout.
        OtherWorkstation other(program.databaseAddress());
        QVERIFY(other.beginWriting(QStringLiteral("insert into t_employee(F_Code) values('99');")));
        other.commitAfter(Database::busyTimeoutMs + 1500);
        QElapsedTimer waited;
        waited.start();
        dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY(waited.elapsed() >= Database::busyTimeoutMs - 500);
        QCOMPARE(program.prompter.texts(), QStringList{busySaveText()});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtcode"))->text(), QStringLiteral("20"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtName"))->text(), QStringLiteral("新员工"));
    }
    // Once the other workstation is done, the same typing saves.
    program.prompter.clear();
    dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QCOMPARE(program.prompter.texts(), QStringList());
    QCOMPARE(program.db().firstValue(QStringLiteral("select F_Name from t_employee where F_Code = '20'")).toString(),
             QStringLiteral("新员工"));
}

void tst_Workstations::aFileInWalModeGoesBackToTheRollbackJournal()
{
    if (TestProgram::onServer())
        QSKIP(fileOnly);
    TestProgram program;
    QVERIFY(SqliteFile::runScript(program.databasePath(), QStringLiteral("PRAGMA journal_mode = WAL;")));
    Database db(QStringLiteral("wal"));
    QVERIFY(db.open(program.databasePath()));
    QCOMPARE(db.firstValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
}

void tst_Workstations::statisticsLeaveTheWriteLockFree_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("accounting totals") << 0;
    QTest::newRow("annual report") << 1;
}

// Refilling the connection's own work table reads the file and writes no
// row of it: another workstation can take the write lock all along.
void tst_Workstations::statisticsLeaveTheWriteLockFree()
{
    QFETCH(int, kind);
    if (TestProgram::onServer())
        QSKIP(fileOnly);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    QVERIFY(db.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                                   "insert into wg_salaryREC(F_Month, F_Code, F_Name, F_Dept, F_gz116, F_gz115) "
                                   "select '2004' || printf('%02d', 1 + i % 12), printf('%03d', i % 40), '员工', '缝纫', "
                                   "i * 10.5, i * 9.25 from n")));
    WriteLockProbe probe;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(program.databasePath()).constData(), &probe.other, SQLITE_OPEN_READWRITE,
                             nullptr),
             SQLITE_OK);
    sqlite3_progress_handler(sqliteOf(db), 1000, &WriteLockProbe::onProgress, &probe);
    const bool ran = runWageStatistics(db, kind);
    sqlite3_progress_handler(sqliteOf(db), 0, nullptr, nullptr);
    sqlite3_close_v2(probe.other);
    QVERIFY(ran);
    QVERIFY(probe.tries > 10);
    qInfo("%d tries of the write lock during the run, %d refused", probe.tries, probe.refused);
    QCOMPARE(probe.refused, 0);
    QCOMPARE(program.prompter.texts(), QStringList());
}

// When another workstation does hold the file past the busy timeout, the
// statistics say so instead of blaming the connection.
void tst_Workstations::statisticsHeldOffSaySo()
{
    if (TestProgram::onServer())
        QSKIP(fileOnly);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(program.databasePath()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const bool ran = runWageStatistics(db, 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
    QVERIFY(!ran);
    QCOMPARE(program.prompter.texts(), QStringList{busyText()});
}

void tst_Workstations::twoWorkstationsSoak()
{
    if (TestProgram::onServer())
        QSKIP(fileOnly);
    TestProgram program;
    prepareSoak(program);
    const QString backups = program.path(QStringLiteral("backups"));
    QDir().mkpath(backups);
    const int count = soakOperations();
    QProcess enter, monthEnd;
    enter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    monthEnd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Into files, so that neither waits on a full pipe while the other is awaited.
    enter.setStandardOutputFile(program.path(QStringLiteral("entries.txt")));
    monthEnd.setStandardOutputFile(program.path(QStringLiteral("month-ends.txt")));
    const QString self = QCoreApplication::applicationFilePath();
    QElapsedTimer clock;
    clock.start();
    enter.start(self, {QStringLiteral("--enter"), program.databasePath(), QString::number(count)});
    monthEnd.start(self, {QStringLiteral("--month-end"), program.databasePath(), QString::number(count), backups});
    QVERIFY(enter.waitForFinished(600000));
    QVERIFY(monthEnd.waitForFinished(600000));
    QCOMPARE(enter.exitStatus(), QProcess::NormalExit);
    QCOMPARE(monthEnd.exitStatus(), QProcess::NormalExit);
    QCOMPARE(enter.exitCode(), 0);
    QCOMPARE(monthEnd.exitCode(), 0);
    const QByteArray entries = readFile(program.path(QStringLiteral("entries.txt")));
    const QByteArray monthEnds = readFile(program.path(QStringLiteral("month-ends.txt")));

    Database &db = program.db();
    QVERIFY(db.ensureOpen());
    checkEveryMarkOnce(db, QStringLiteral("soak-%"), count);
    const QStringList copies = QDir(backups).entryList({QStringLiteral("*.back")});
    QCOMPARE(copies.size(), count / 100);
    for (const QString &copy : copies)
        QVERIFY2(BackupFiles::problems(QDir(backups).filePath(copy)).isEmpty(), qPrintable(copy));
    QVERIFY(SqliteFile::integrityProblems(program.databasePath()).isEmpty());
    const qsizetype statistics = monthEnds.count("statistics ");
    QVERIFY(statistics >= count / 2);
    const auto [duringStatistics, longest] = longestEntries(entries, monthEnds);
    qInfo("soak: %d entries and %d month-end operations at once (%lld statistics runs, %lld backups) in %lld ms, "
          "no failure; the longest entry while statistics ran took %lld ms (of all entries %lld ms)",
          count, count, qint64(statistics), qint64(copies.size()), clock.elapsed(), duringStatistics, longest);
}

// Two employees, a step with its rate and a formula: what the soaks enter and calculate.
void tst_Workstations::prepareSoak(TestProgram &program)
{
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept) values('01', '王小明', '缝纫'), "
                                      "('02', '李四', '包装')")));
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, F_Price) "
                                      "values('衬衫02', '缝合', '衬衫', '02', 1.2)")));
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Flag = 1, F_Expression = 'f_gz200 * 0.01' "
                                      "where F_tblName = 'sys' and F_Code = 'f_gz204'")));
    program.db().close();
}

namespace {

// Workstations of the soak as processes of this program, each printing its
// spans into a file of its own; true when every one ended well.
struct Workstations
{
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList outputs;

    void start(const TestProgram &program, const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        outputs.append(program.path(QStringLiteral("workstation-%1.txt").arg(processes.size())));
        process->setStandardOutputFile(outputs.last());
        process->start(QCoreApplication::applicationFilePath(), arguments);
        processes.push_back(std::move(process));
    }
    bool finish()
    {
        bool ok = true;
        for (const auto &process : processes)
            ok = process->waitForFinished(240000) && process->exitStatus() == QProcess::NormalExit
                && process->exitCode() == 0 && ok;
        return ok;
    }
    QByteArray output(int i) const { return readFile(outputs.at(i)); }
};

// Every row entered with one of the marks is there exactly once.
void checkEveryMarkOnce(Database &db, const QString &like, int expected)
{
    RowSet marks;
    QVERIFY(db.select(QStringLiteral("select F_Mem, count(*) from (select F_Mem from wg_ShengChanRec union all "
                                     "select F_Mem from wg_EnterOut) as entered group by F_Mem having count(*) <> 1"),
                      {}, &marks));
    QVERIFY2(marks.isEmpty(), qPrintable(marks.text(0, 0)));
    const QVariantMap p{{QStringLiteral("m"), like}};
    QCOMPARE(db.firstValue(QStringLiteral("select count(*) from wg_ShengChanRec where F_Mem like :m"), p).toInt()
                 + db.firstValue(QStringLiteral("select count(*) from wg_EnterOut where F_Mem like :m"), p).toInt(),
             expected);
}

} // namespace

// On the server a piece count locks only its own new row: three
// workstations entering at once never wait on each other. Each gives up on
// any lock held longer than the bound, so one wait fails the run.
void tst_Workstations::pieceCountsOnThreeWorkstationsNeverWait()
{
    if (!TestProgram::onServer())
        QSKIP("the file has one write lock: its workstations take turns (twoWorkstationsSoak)");
    TestProgram program;
    prepareSoak(program);
    const int count = 60;
    const int boundMs = 250;
    Workstations stations;
    for (int i = 0; i < 3; ++i)
        stations.start(program, {QStringLiteral("--enter"), program.databaseAddress(), QString::number(count),
                                 QStringLiteral("ws%1").arg(i), QString::number(boundMs)});
    QVERIFY(stations.finish());
    QVERIFY(program.db().ensureOpen());
    checkEveryMarkOnce(program.db(), QStringLiteral("ws%"), 3 * count);
    qint64 longest = 0;
    for (int i = 0; i < 3; ++i)
        longest = qMax(longest, longestEntries(stations.output(i), {}).second);
    qInfo("3 workstations, %d entries each at once, none waited %d ms on a lock; the longest entry took %lld ms",
          count, boundMs, longest);
}

// Four workstations on the server for a fixed number of operations each:
// three enter piece counts and daily items, one creates and calculates the
// month in turn. Every entered row is there exactly once,
// and no workstation saw a failure (one would end its process).
void tst_Workstations::fourWorkstationsSoak()
{
    if (!TestProgram::onServer())
        QSKIP("the file's soak is twoWorkstationsSoak");
    TestProgram program;
    prepareSoak(program);
    const int count = qMin(soakOperations(), 80);
    QElapsedTimer clock;
    clock.start();
    Workstations stations;
    stations.start(program, {QStringLiteral("--month-end"), program.databaseAddress(), QString::number(count), program.dir(),
                             QStringLiteral("--without-statistics")});
    for (int i = 1; i <= 3; ++i)
        stations.start(program, {QStringLiteral("--enter"), program.databaseAddress(), QString::number(count),
                                 QStringLiteral("ws%1").arg(i), QStringLiteral("0")});
    QVERIFY(stations.finish());
    QVERIFY(program.db().ensureOpen());
    checkEveryMarkOnce(program.db(), QStringLiteral("ws%"), 3 * count);
    // The month's sheet was made from the piece counts and calculated.
    QVERIFY(program.db().firstValue(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200405'")).toInt() > 0);
    qInfo("soak on the server: 4 workstations, %d operations each, in %lld ms, no failure", count, clock.elapsed());
}

int main(int argc, char *argv[])
{
    if (argc >= 4 && qstrcmp(argv[1], "--enter") == 0) {
        QCoreApplication app(argc, argv);
        return argc >= 6 ? enterRecords(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), QString::fromLocal8Bit(argv[4]), atoi(argv[5]))
                         : enterRecords(QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    }
    if (argc >= 5 && qstrcmp(argv[1], "--month-end") == 0) {
        QCoreApplication app(argc, argv);
        return runMonthEnds(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), QString::fromLocal8Bit(argv[4]),
                            argc < 6 || qstrcmp(argv[5], "--without-statistics") != 0);
    }
    QApplication app(argc, argv);
    tst_Workstations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workstations.moc"
