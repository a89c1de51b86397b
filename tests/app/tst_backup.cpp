// The automatic daily backup and the compaction of the database file.

#include "support/TestProgram.h"

#include "app/Clock.h"
#include "app/DeliveredDatabase.h"
#include "app/SqliteFile.h"
#include "maintenance/BackupFiles.h"

#include <QFileInfo>
#include <QTest>
#include <sqlite3.h>

namespace {

// Returns -1 when the file cannot be opened, so a missing backup reads differently from an empty
// one at 0.
int employeesIn(const QString &path)
{
    Database db(QStringLiteral("inspect"));
    if (!db.open(path))
        return -1;
    RowSet rows;
    db.select(QStringLiteral("select count(*) from t_employee"), {}, &rows);
    return rows.value(0, 0).toInt();
}

// Writes straight into the file through its own connection, leaving out TdmData; the result is
// false if either the open or the insert fails.
bool addEmployeeToFile(const QString &path, const QString &code)
{
    Database db(QStringLiteral("file"));
    return db.open(path)
        && db.exec(QStringLiteral("insert into t_employee(F_Code) values(:c)"), {{QStringLiteral("c"), code}});
}

// A second workstation on the same file, holding a lock.
class OtherWorkstation
{
public:
    OtherWorkstation(const QString &path, const char *sql)
    {
        // The flags omit SQLITE_OPEN_CREATE, so a wrong path fails instead of making a new file.
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        // ok() is true only when the whole SQL text ran; a BEGIN in it stays open, and its lock is
        // held until run("COMMIT") or until the destructor closes the connection.
        m_ok = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherWorkstation() { sqlite3_close_v2(m_db); }
    bool ok() const { return m_ok; }
    // The result is ignored; the tests use this only to finish what the constructor began.
    void run(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
    bool m_ok = false;
};

} // namespace

class TstBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void oneBackupADay();
    void backsUpTheDatabaseInUse();
    void missingFolderIsAskedFor_data();
    void missingFolderIsAskedFor();
    void backupWhileAnotherWorkstationWrites();
    void compactionOfABusyDatabaseFails();
    void compactionKeepsTheData();
    void compactionOfTheDatabaseInUse();

private:
    // Starts with a null time; init gives it the day used in every test.
    FixedClock m_clock{QDateTime()};
};

void TstBackup::init()
{
    // Each test starts at nine o'clock on one fixed day, and the expected backup names carry that
    // day's digits.
    m_clock.set(QDateTime(QDate(2026, 12, 7), QTime(9, 0)));
    // From here the program reads its time from m_clock; cleanup removes it again, so no later
    // test sees the fixed clock.
    Clock::install(&m_clock);
}

void TstBackup::cleanup() { Clock::install(nullptr); }

void TstBackup::oneBackupADay()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The backup folder comes from SysInfo.F_BakPath, and it is made beforehand so AutoBackup
    // finds it and asks nothing.
    QVERIFY(dm.ExecSql(QStringLiteral("update SysInfo set F_BakPath = :p"), {{QStringLiteral("p"), program.path(QStringLiteral("bak"))}}));
    QDir().mkpath(program.path(QStringLiteral("bak")));
    dm.AutoBackup();
    const QString file = program.path(QStringLiteral("bak/dp20261207.back"));
    QVERIFY(QFileInfo::exists(file));
    // The copy is named dp followed by the day's digits and .back, and it holds the empty table as
    // it was at backup time.
    QCOMPARE(employeesIn(file), 0);

    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code) values('A1')")));
    dm.AutoBackup();
    QCOMPARE(employeesIn(file), 0); // the day's copy is never replaced

    // On the next day a second file appears, and it includes the row added since the first copy.
    m_clock.set(QDateTime(QDate(2026, 12, 8), QTime(9, 0)));
    dm.AutoBackup();
    QCOMPARE(employeesIn(program.path(QStringLiteral("bak/dp20261208.back"))), 1);
    QVERIFY(program.prompter.prompts.isEmpty());
    // Exactly two files: one per day, with nothing else left in the folder.
    QCOMPARE(QDir(program.path(QStringLiteral("bak"))).entryList(QDir::Files).size(), 2);
}

void TstBackup::backsUpTheDatabaseInUse()
{
    TestProgram program;
    const QString shared = program.path(QStringLiteral("network/share"));
    // An empty string from create means the database was made.
    QCOMPARE(DeliveredDatabase::create(shared), QString());
    TdmData dm;
    // This TdmData opens the shared database directly instead of going through program.connect().
    QVERIFY(dm.ADOcnn().open(shared + QStringLiteral("/salary.mdb")));
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code) values('shared1'), ('shared2')")));
    QVERIFY(dm.ExecSql(QStringLiteral("update SysInfo set F_BakPath = :p"), {{QStringLiteral("p"), program.path(QStringLiteral("bak"))}}));
    QDir().mkpath(program.path(QStringLiteral("bak")));
    dm.AutoBackup();
    // Two rows prove that the copy came from the database in use, not from the program's own file.
    QCOMPARE(employeesIn(program.path(QStringLiteral("bak/dp20261207.back"))), 2);
}

void TstBackup::missingFolderIsAskedFor_data()
{
    QTest::addColumn<QString>("folder"); // "$P" is the program folder
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("copied");
    QTest::newRow("created on OK") << QStringLiteral("$P/a/b/bak") << int(MsgOk)
                                   << QStringList{QStringLiteral("当前目录$P/a/b/bak 不存在，是否创建！")} << true;
    QTest::newRow("nothing on cancel") << QStringLiteral("$P/a/b/bak") << int(MsgCancel)
                                       << QStringList{QStringLiteral("当前目录$P/a/b/bak 不存在，是否创建！")} << false;
    // The path runs through the database file itself, so the folder cannot be made even after OK,
    // and a second message follows.
    QTest::newRow("a folder that cannot be made")
        << QStringLiteral("$P/data/salary.mdb/bak") << int(MsgOk)
        << QStringList{QStringLiteral("当前目录$P/data/salary.mdb/bak 不存在，是否创建！"),
                       QStringLiteral("目录$P/data/salary.mdb/bak 创建失败,请检测路径是否合法!")}
        << false;
    // With no folder set, the empty path is still offered for creation, and creating it fails.
    QTest::newRow("no folder set") << QString() << int(MsgOk)
                                   << QStringList{QStringLiteral("当前目录 不存在，是否创建！"),
                                                  QStringLiteral("目录 创建失败,请检测路径是否合法!")}
                                   << false;
}

void TstBackup::missingFolderIsAskedFor()
{
    QFETCH(QString, folder);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, copied);
    TestProgram program;
    TdmData &dm = program.connect();
    // $P is replaced in the folder and in every expected message, so both carry the real program
    // folder.
    folder.replace(QStringLiteral("$P"), program.dir());
    for (QString &m : messages)
        m.replace(QStringLiteral("$P"), program.dir());
    QVERIFY(dm.ExecSql(QStringLiteral("update SysInfo set F_BakPath = :p"), {{QStringLiteral("p"), folder}}));
    // The queued answer is what the prompter gives to the create-folder question.
    program.prompter.questionAnswers.enqueue(answer);
    dm.AutoBackup();
    QCOMPARE(program.prompter.texts(), messages);
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/dp20261207.back")), copied);
    // After a cancel not even the first level "a" exists, so nothing of the path was made.
    if (answer == MsgCancel)
        QVERIFY(!QFileInfo::exists(program.path(QStringLiteral("a"))));
}

// The file's own mechanisms, on the delivered file whichever database the
// program uses.
void TstBackup::backupWhileAnotherWorkstationWrites()
{
    TestProgram program;
    QVERIFY(addEmployeeToFile(program.databasePath(), QStringLiteral("A1")));
    // BEGIN IMMEDIATE takes the file's write lock, and the insert stays uncommitted while the
    // backup runs.
    OtherWorkstation other(program.databasePath(), "BEGIN IMMEDIATE; insert into t_employee(F_Code) values('half done');");
    QVERIFY(other.ok());
    const QString target = program.path(QStringLiteral("copy.back"));
    QString error;
    // The backup must succeed while the lock is held; on failure the error text is shown.
    QVERIFY2(SqliteFile::backup(program.databasePath(), target, &error), qPrintable(error));
    other.run("COMMIT");
    QCOMPARE(DeliveredDatabase::check(target), QStringList());
    QCOMPARE(employeesIn(target), 1); // what was committed when the copy was made
    // No file with the .part suffix may remain beside the finished copy.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
    QVERIFY(!SqliteFile::backup(program.databasePath(), target, &error)); // never over an existing file
}

void TstBackup::compactionOfABusyDatabaseFails()
{
    TestProgram program;
    QVERIFY(addEmployeeToFile(program.databasePath(), QStringLiteral("A1")));
    const QByteArray before = readFile(program.databasePath());
    // The reader's open transaction keeps a read lock on the file.
    OtherWorkstation reader(program.databasePath(), "BEGIN; select count(*) from t_employee;");
    QVERIFY(reader.ok());
    // Compaction must fail while that reader holds its transaction, and the file's bytes stay
    // exactly as before.
    QVERIFY(!SqliteFile::compactInPlace(program.databasePath(), nullptr, 300));
    QCOMPARE(readFile(program.databasePath()), before);
    reader.run("COMMIT");
    // Once the reader commits, the row is still there.
    QCOMPARE(employeesIn(program.databasePath()), 1);
}

void TstBackup::compactionKeepsTheData()
{
    TestProgram program;
    {
        Database db(QStringLiteral("file"));
        QVERIFY(db.open(program.databasePath()));
        QVERIFY(db.begin());
        // Three thousand rows, each with a 200-character memo, inflate the file; deleting all but
        // code '7' afterwards leaves mostly free space.
        for (int i = 0; i < 3000; ++i)
            QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code, F_Mem) values(:c, :m)"),
                            {{QStringLiteral("c"), QString::number(i)}, {QStringLiteral("m"), QString(200, QLatin1Char('x'))}}));
        QVERIFY(db.commit());
        QVERIFY(db.exec(QStringLiteral("delete from t_employee where F_Code <> '7'")));
    }
    const qint64 before = QFileInfo(program.databasePath()).size();
    // Another workstation that merely has the file open does not stop it.
    OtherWorkstation idle(program.databasePath(), "select 1;");
    QVERIFY(CompactDatabaseFile(program.databasePath(), QString::fromLatin1(DatabasePassword)));
    // Compaction must at least halve the file while keeping the one remaining row and a structure
    // that passes the check.
    QVERIFY(QFileInfo(program.databasePath()).size() < before / 2);
    QCOMPARE(employeesIn(program.databasePath()), 1);
    QCOMPARE(DeliveredDatabase::check(program.databasePath()), QStringList());
}

void TstBackup::compactionOfTheDatabaseInUse()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code) values('A1'), ('A2')")));
    QVERIFY(dm.ExecSql(QStringLiteral("delete from t_employee where F_Code = 'A2'")));
    QString error;
    // Compacts the database the program is using; the error text is shown on failure.
    QVERIFY2(BackupFiles::compact(program.db(), &error), qPrintable(error));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 1); // connected as before
    if (program.db().isServer()) {
        // The server's own upkeep ran: the table was vacuumed and its statistics taken.
        program.db().exec(QStringLiteral("select pg_stat_clear_snapshot()"));
        QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from pg_stat_user_tables where relname = 't_employee' "
                                                "and last_vacuum is not null and last_analyze is not null")),
                 1);
    }
}

// The test runs without a GUI application.
QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
