// A disk that stops taking writes in the middle of a save, a calculation
// or a backup: the files of this process cannot grow past a limit
// (RLIMIT_FSIZE, as a full disk or a quota does). Whatever the limit, the
// operation either completes or fails with a message that says the disk
// would not take the write, and the database stays as it was.

#include "KillHarness.h"
#include "support/TestProgram.h"

#include "app/AppInfo.h"
#include "app/Clock.h"
#include "app/SqliteFile.h"
#include "masterdata/EmployeeStore.h"
#include "payroll/MonthSheetStore.h"
#include "payroll/WageCalculation.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Files written while it lives cannot grow past `bytes`; writing beyond
// fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

class tst_FailingDisk : public QObject
{
    Q_OBJECT

private slots:
    void aFullDiskLeavesTheDatabaseAsItWas_data();
    void aFullDiskLeavesTheDatabaseAsItWas();
};

void tst_FailingDisk::aFullDiskLeavesTheDatabaseAsItWas_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("limit"); // bytes beyond the database's size; negative: below it
    for (const char *operation : {"save", "calculation", "backup"})
        for (int limit : {-1000000, -4096, 0, 4096, 65536})
            QTest::addRow("%s, limit %d", operation, limit) << QString::fromLatin1(operation) << limit;
}

void tst_FailingDisk::aFullDiskLeavesTheDatabaseAsItWas()
{
    QFETCH(QString, operation);
    QFETCH(int, limit);
    FixedClock clock(QDateTime(QDate(2004, 6, 2), QTime(9, 0)));
    Clock::install(&clock);
    TestProgram program;
    TdmData &dm = program.connect();
    setCurrentOperator(QStringLiteral("会计"));
    // A month of a few dozen employees with piece counts, so the
    // calculation writes many pages.
    QVERIFY(dm.ExecSql(QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < 59) "
        "insert into t_employee(F_Code, F_Name, F_Dept) select printf('E%03d', i), '员工' || i, '缝纫' from n")));
    QVERIFY(dm.ExecSql(QStringLiteral(
        "insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_Amount, F_Price, F_TotalPrice) "
        "select '2004-05-03', F_Code, F_Name, 10, 1.5, 15 + F_ID from t_employee")));
    SheetRequest may;
    may.month = QStringLiteral("200405");
    may.from = QDate(2004, 5, 1);
    may.to = QDate(2004, 5, 31);
    may.source = SheetSource::Employees;
    QCOMPARE(MonthSheetStore(program.db()).create(may, MonthSheetStore::Existing::Refuse),
             MonthSheetStore::Outcome::Created);
    const QString backups = program.path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(backups));
    QVERIFY(dm.ExecSql(QStringLiteral("update SysInfo set f_BakPath = :p"), {{QStringLiteral("p"), backups}}));
    program.db().close();
    const auto before = KillHarness::tables(program.databasePath());
    const qint64 size = QFileInfo(program.databasePath()).size();
    program.prompter.clear();

    bool done = false;
    QString message;
    {
        const FileSizeLimit full(rlim_t(qMax<qint64>(512, size + limit)));
        if (operation == QLatin1String("save")) {
            Employee e;
            e.code = QStringLiteral("NEW");
            e.name = QStringLiteral("新员工");
            e.mem = QString(3000, QLatin1Char('x'));
            done = EmployeeStore(dm).save(e, true) == EmployeeStore::SaveResult::Saved;
        } else if (operation == QLatin1String("calculation")) {
            const WageCalculation::Outcome outcome = WageCalculation(program.db()).run(may.month);
            done = outcome.ok();
            message = outcome.message;
        } else {
            dm.AutoBackup();
            done = QFileInfo::exists(TdmData::backupFileName(backups, clock.today()));
        }
        program.db().close(); // whatever is left to write is written under the limit too
    }
    Clock::install(nullptr);
    message += program.prompter.texts().join(QLatin1Char(' '));
    const QStringList problems = SqliteFile::integrityProblems(program.databasePath());
    QVERIFY2(problems.isEmpty(), qPrintable(message + problems.join(QLatin1Char(' '))));
    const auto after = KillHarness::tables(program.databasePath());
    if (done) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        if (operation == QLatin1String("backup"))
            QVERIFY(SqliteFile::integrityProblems(TdmData::backupFileName(backups, clock.today())).isEmpty());
        return;
    }
    qInfo("%s refused under a limit of %lld bytes: %s", qPrintable(operation), qMax<qint64>(512, size + limit),
          qPrintable(message));
    QVERIFY2(after == before, "a failed operation changed the database");
    QVERIFY2(!message.contains(QStringLiteral("连接")), qPrintable(message));
    QVERIFY2(message.contains(storageText()) || message == QStringLiteral("数据备份失败！"), qPrintable(message));
    // No torn copy is left under any name in the backup folder.
    QCOMPARE(QDir(backups).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(tst_FailingDisk)
#include "tst_failingdisk.moc"
