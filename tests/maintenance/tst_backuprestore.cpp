// Backup and restore of the database in use: copies that are never torn and
// always checked, restores that refuse unsound files and can be undone.

#include "support/CompanionRun.h"
#include "support/TestProgram.h"

#include "app/Clock.h"
#include "app/DeliveredDatabase.h"
#include "app/SqliteFile.h"
#include "maintenance/BackupFiles.h"
#include "maintenance/BackupStore.h"

#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace {

// A count read from a database file, left as it was.
int countIn(const QString &path, const char *sql)
{
    // Opens the file read-only so that counting never changes a backup under test, and returns -1
    // when the open, the prepare or the first step fails, so that a broken file cannot pass as one
    // holding zero rows.
    sqlite3 *db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        // This runs even when the prepare failed, and finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    // This closes whether or not the open succeeded, because a failed sqlite3_open_v2 can still
    // hand back a handle that must be released.
    sqlite3_close(db);
    return count;
}

int employeesIn(const QString &path) { return countIn(path, "select count(*) from t_employee"); }

// The employees of the database in use, file or server, on a connection of its own.
int employeesInUse(TestProgram &program)
{
    // Uses a connection named apart from the test's own TdmData, so the count comes fresh from the
    // database in use, whether server or file; -1 means it could not be opened.
    Database db(QStringLiteral("inspect"));
    return db.open(program.databaseAddress()) ? db.firstValue(QStringLiteral("select count(*) from t_employee")).toInt() : -1;
}

void addEmployees(TdmData &dm, const QStringList &codes)
{
    // Each code is used as both F_Code and F_Name. A failing QVERIFY here returns only from this
    // helper, so the calling test goes on and fails later on its own checks.
    for (const QString &code : codes)
        QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values(:c, :c)"),
                           {{QStringLiteral("c"), code}}));
}

// The exact text restoreChosenFile shows for any refused file, compared whole against the second
// prompt in restoreRefusesUnsoundFiles.
const QString kRefused = QStringLiteral("所选文件不是本系统完好的备份文件，不能恢复！当前数据没有改变。");

} // namespace

// Every slot runs between init and cleanup, so every file name the code derives from the clock is
// fixed within a slot.
class TstBackupRestore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void backupWhileAnotherWorkstationWrites();
    void daysFileReplacedOnlyAfterTheQuestion();
    void folderThatCannotBeCreated();
    void settingsAreSaved();
    void backupAndRestoreTheDatabaseInUse();
    void restoreRefusesUnsoundFiles_data();
    void restoreRefusesUnsoundFiles();
    void restorePassword_data();
    void restorePassword();
    void otherWorkstationsSeeTheRestoredData();
    void aFailedRestoreLeavesTheServerAsItWas();
    void companion();
    void anOlderBackupIsSound();

private:
    // Starts with a null time; init gives it the value the tests expect before any backup name is
    // derived.
    FixedClock m_clock{QDateTime()};
};

void TstBackupRestore::init()
{
    // A fixed moment makes the day's backup name and the before-restore name, which includes the
    // time of day to the second, the same on every run.
    m_clock.set(QDateTime(QDate(2026, 12, 7), QTime(9, 30, 15)));
    // Installed for this process only; cleanup installs nullptr so no later test runs against the
    // fixed time.
    Clock::install(&m_clock);
}

void TstBackupRestore::cleanup() { Clock::install(nullptr); }

void TstBackupRestore::backupWhileAnotherWorkstationWrites()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addEmployees(dm, {QStringLiteral("seed")});
    const QString address = program.databaseAddress();
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    // Each save writes an employee and a piece count of theirs: a copy read
    // from one state of the database holds as many of the one as of the other.
    std::thread writer([&] {
        // The writer opens its own connection on the same address and uses it only on this thread.
        // When the open fails, the thread ends at once.
        Database db(QStringLiteral("writer"));
        if (!db.open(address))
            return;
        // The counter grows only after a commit, so it counts saved pairs, and the next code is
        // taken from it; codes run w0, w1 and so on.
        while (!stop) {
            // The 200-character padding goes into F_Mem of both rows, which makes each save
            // larger.
            const QVariantMap code{{QStringLiteral("c"), QStringLiteral("w%1").arg(written.load())},
                                   {QStringLiteral("m"), QString(200, QLatin1Char('x'))}};
            Transaction save(db);
            if (db.exec(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Mem) values(:c, '工人', :m)"), code)
                && db.exec(QStringLiteral("insert into wg_ShengChanRec(F_EmpCode, F_Amount, F_Mem) values(:c, 1, :m)"), code)
                && save.commit())
                ++written;
        }
    });
    // Waits for at least 20 committed saves, so the backups run against a busy database and the
    // check below that at least 20 employees were copied can hold.
    while (written < 20)
        QThread::msleep(5);
    // The folder name holds a space and non-ASCII characters.
    const QString target = program.path(QStringLiteral("备份 文件夹/dp20261207.back"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString error;
    bool made = true;
    // Three backups in a row, while the writer keeps going, each written to the target the
    // previous one left; the loop stops at the first failure and keeps its error.
    for (int i = 0; i < 3 && made; ++i)
        made = BackupFiles::make(address, target, true, &error);
    stop = true;
    // The join must come before the checks and before the thread object is destroyed, because
    // destroying a joinable std::thread ends the program.
    writer.join();
    QVERIFY2(made, qPrintable(error));
    QCOMPARE(BackupFiles::problems(target), QStringList());
    const int employees = countIn(target, "select count(*) from t_employee where F_Code like 'w%'");
    QVERIFY(employees >= 20);
    // Only the writer adds production rows, one per employee in the same transaction. A copy taken
    // from a single committed state therefore has equal counts, while a torn copy could hold an
    // employee without its row.
    QCOMPARE(countIn(target, "select count(*) from wg_ShengChanRec"), employees);
    // No file with the .new suffix is left beside the target once make has returned.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".new")));
}

void TstBackupRestore::daysFileReplacedOnlyAfterTheQuestion()
{
    TestProgram program;
    TdmData &dm = program.connect();
    BackupStore store(dm);
    // The folder name holds a space and double quotes.
    const QString folder = program.path(QStringLiteral("bak \"甲\""));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/dp20261207.back");

    // The answers are used up in the order the questions come; this one declines the compaction
    // question.
    program.prompter.questionAnswers.enqueue(MsgCancel); // no compaction
    // The folder is given with blanks around it, and the file still lands in the folder itself, as
    // the next checks show.
    QVERIFY(store.backup(QStringLiteral("  ") + folder + QStringLiteral(" ")));
    QCOMPARE(program.prompter.texts(), (QStringList{QStringLiteral("是否需要压缩当前数据库！"), QStringLiteral("数据备份成功！")}));
    QCOMPARE(employeesIn(file), 0);

    addEmployees(dm, {QStringLiteral("A1")});
    program.prompter.clear();
    program.prompter.questionAnswers.enqueue(MsgCancel);
    // A second backup on the same day meets the existing file; declining the replace question
    // returns false and leaves the earlier copy with zero employees.
    QVERIFY(!store.backup(folder));
    // The question quotes the file with native separators, so on Windows the path shown uses
    // backslashes.
    const QString question = QStringLiteral("备份文件 \"") + QDir::toNativeSeparators(file)
        + QStringLiteral("\" 已经存在，\n真的要复盖当前备份吗？");
    QCOMPARE(program.prompter.texts(), QStringList{question});
    QCOMPARE(employeesIn(file), 0);

    program.prompter.clear();
    program.prompter.questionAnswers.append({MsgOk, MsgOk}); // replace, then compact
    QVERIFY(store.backup(folder));
    QCOMPARE(program.prompter.texts(),
             (QStringList{question, QStringLiteral("是否需要压缩当前数据库！"), QStringLiteral("数据备份成功！")}));
    QCOMPARE(employeesIn(file), 1);
    // The connection still answers after compaction.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 1); // connected again after compacting
    // Replacing the file leaves nothing else in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("dp20261207.back")});
}

void TstBackupRestore::folderThatCannotBeCreated()
{
    TestProgram program;
    TdmData &dm = program.connect();
    BackupStore store(dm);
    // databasePath is a file, so no folder can be created beneath it.
    const QString folder = program.databasePath() + QStringLiteral("/bak");
    // No answer is queued, yet the creation is attempted, as the second message shows.
    QVERIFY(!store.backup(folder));
    QCOMPARE(program.prompter.texts(),
             (QStringList{QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"),
                          QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!")}));
    program.prompter.clear();
    QVERIFY(!store.saveSettings(folder, 2));
    // The message from saveSettings has no blank before its second part, unlike the one from
    // backup. value(1) gives an empty string when fewer than two messages were shown, so that case
    // fails too.
    QCOMPARE(program.prompter.texts().value(1), QStringLiteral("目录") + folder + QStringLiteral("创建失败,请检测路径是否合法!"));
    // A failed save leaves the mode at 0.
    QCOMPARE(store.mode(), 0);
}

void TstBackupRestore::settingsAreSaved()
{
    TestProgram program;
    TdmData &dm = program.connect();
    BackupStore store(dm);
    // The folder does not exist yet, and its name holds a space and an apostrophe; the queued Ok
    // lets it be created.
    const QString folder = program.path(QStringLiteral("新 建/O'Brien"));
    program.prompter.questionAnswers.enqueue(MsgOk);
    QVERIFY(store.saveSettings(folder, 2));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(store.savedFolder(), folder);
    QCOMPARE(store.mode(), 2);
    // A fresh IniFile reads the file on disk, showing that the mode was written out and not only
    // kept in memory.
    IniFile again(dm.config().path());
    QCOMPARE(again.readInteger(QStringLiteral("config"), QStringLiteral("ibak")), 2);
}

void TstBackupRestore::backupAndRestoreTheDatabaseInUse()
{
    TestProgram program;
    // config.ini may point at another folder: that file is the one in use.
    const QString shared = program.path(QStringLiteral("网络 共享"));
    // An empty string means the delivered database was created.
    QCOMPARE(DeliveredDatabase::create(shared), QString());
    TdmData dm;
    // dm is opened straight on the shared file, so the backup and the restore must follow this
    // connection and not the file beside the program.
    QVERIFY(dm.ADOcnn().open(shared + QStringLiteral("/salary.mdb")));
    addEmployees(dm, {QStringLiteral("0012"), QStringLiteral("B2")});
    BackupStore store(dm);
    const QString folder = program.path(QStringLiteral("bak"));
    program.prompter.questionAnswers.append({MsgOk, MsgCancel}); // create the folder, no compaction
    QVERIFY(store.backup(folder));
    const QString file = folder + QStringLiteral("/dp20261207.back");
    QCOMPARE(employeesIn(file), 2);

    // After the backup, one employee is renamed and one added, giving three rows that the restore
    // must undo.
    QVERIFY(dm.ExecSql(QStringLiteral("update t_employee set F_Name = '改过' where F_Code = '0012'")));
    addEmployees(dm, {QStringLiteral("C3")});
    program.prompter.clear();
    // Answers the file request with the backup just made.
    program.prompter.fileAnswers.enqueue(file);
    program.prompter.questionAnswers.append({MsgOk, MsgCancel}); // lose the changes, go on without restarting
    QCOMPARE(store.restoreChosenFile(folder), BackupStore::RestoreOutcome::Restored);
    // The list begins with an empty text, followed by the data-loss confirmation and then the
    // restart question.
    QCOMPARE(program.prompter.texts(),
             (QStringList{QString(), QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"),
                          QStringLiteral("数据恢复成功,重新启动当前程序吗？")}));
    QCOMPARE(program.prompter.fileRequests.value(0).filter, QStringLiteral("备份文件|*.back|所有文件|*.*"));
    QCOMPARE(program.prompter.fileRequests.value(0).folder, folder);
    // addEmployees set each name to the code, so the restored row has its old name back.
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Name from t_employee where F_Code = '0012'")), QStringLiteral("0012"));
    // Two rows: C3 came after the backup and is gone.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 2);
    QCOMPARE(employeesIn(program.databasePath()), 0); // the delivered file beside the program is not the one in use

    // The data before the restore were kept, so the restore can be undone.
    const QString before = BackupFiles::beforeRestoreFileName(folder, m_clock.now());
    // The name is the day's backup name, then a marker, then the clock's time of day as six
    // digits.
    QCOMPARE(QFileInfo(before).fileName(), QStringLiteral("dp20261207_恢复前_093015.back"));
    QCOMPARE(employeesIn(before), 3);

    program.prompter.clear();
    program.prompter.fileAnswers.enqueue(file);
    // The same restore answered Ok at the restart question ends the program instead.
    program.prompter.questionAnswers.append({MsgOk, MsgOk});
    QCOMPARE(store.restoreChosenFile(folder), BackupStore::RestoreOutcome::EndProgram);
}

void TstBackupRestore::restoreRefusesUnsoundFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a text file") << QStringLiteral("text");
    QTest::newRow("a truncated backup") << QStringLiteral("truncated");
    QTest::newRow("a database without our tables") << QStringLiteral("foreign");
    QTest::newRow("an empty file") << QStringLiteral("empty");
}

void TstBackupRestore::restoreRefusesUnsoundFiles()
{
    QFETCH(QString, kind);
    TestProgram program;
    TdmData &dm = program.connect();
    addEmployees(dm, {QStringLiteral("A1")});
    const QString folder = program.path(QStringLiteral("bak"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/dp20261201.back");
    if (kind == QLatin1String("text")) {
        writeFile(file, "编号,姓名\n0012,张三\n");
    } else if (kind == QLatin1String("empty")) {
        writeFile(file, QByteArray());
    } else if (kind == QLatin1String("foreign")) {
        // A valid SQLite file with a t_employee table but not the program's other tables.
        QVERIFY(SqliteFile::runScript(file, QStringLiteral("create table t_employee(F_Code text); insert into t_employee values('x');")));
    } else {
        // 200 rows padded with 2000 characters each make the backup a few hundred kilobytes, so
        // cutting it in half removes pages that hold data.
        QList<QVariantMap> many;
        for (int i = 1; i <= 200; ++i)
            many.append({{QStringLiteral("c"), QStringLiteral("T%1").arg(i)}, {QStringLiteral("m"), QString(2000, QLatin1Char('x'))}});
        // Inserts on the program's own connection; BackupFiles::make then copies through the
        // address.
        QVERIFY(program.db().execEach(QStringLiteral("insert into t_employee(F_Code, F_Mem) values(:c, :m)"), many));
        const QString whole = folder + QStringLiteral("/whole.back");
        QVERIFY(BackupFiles::make(program.databaseAddress(), whole, false));
        QByteArray bytes = readFile(whole);
        bytes.truncate(bytes.size() / 2);
        writeFile(file, bytes);
        // Takes the padded rows out again, so the database in use holds only A1, as checked below.
        QVERIFY(dm.ExecSql(QStringLiteral("delete from t_employee where F_Code like 'T%'")));
    }
    // This is the precondition for the case: the check finds a fault in every kind of file.
    QVERIFY(!BackupFiles::problems(file).isEmpty());
    // The bytes of the database file, kept to prove that a refused restore writes nothing.
    const QByteArray before = readFile(program.databasePath());

    BackupStore store(dm);
    program.prompter.fileAnswers.enqueue(file);
    // No question answer is queued; the refusal comes before the data-loss confirmation.
    QCOMPARE(store.restoreChosenFile(folder), BackupStore::RestoreOutcome::NotDone);
    QCOMPARE(program.prompter.texts(), (QStringList{QString(), kRefused}));
    QCOMPARE(readFile(program.databasePath()), before);
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Code from t_employee")), QStringLiteral("A1"));

    // The rule itself refuses it as well, before anything is written or saved.
    QString error;
    // The lower-level call, with no out-parameter for the saved file, refuses the file by itself.
    QCOMPARE(BackupFiles::restore(program.databaseAddress(), file, folder, m_clock.now(), nullptr, &error),
             BackupFiles::Restore::Unsound);
    QCOMPARE(employeesInUse(program), 1);
    QCOMPARE(readFile(program.databasePath()), before);
    // No before-restore file exists: the refusal comes before the current data are saved.
    QVERIFY(!QFileInfo::exists(BackupFiles::beforeRestoreFileName(folder, m_clock.now())));
}

void TstBackupRestore::restorePassword_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("messages");
    const QString wrong = QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！");
    // The typed text is compared as entered: a trailing blank is refused and adds the
    // wrong-password message. When nothing is queued the prompt counts as cancelled, returns false
    // and shows no error.
    QTest::newRow("right") << QStringList{QStringLiteral("472583")} << true << QStringList{QStringLiteral("密码提示|请输入恢复密码")};
    QTest::newRow("a trailing blank") << QStringList{QStringLiteral("472583 ")} << false
                                      << QStringList{QStringLiteral("密码提示|请输入恢复密码"), wrong};
    QTest::newRow("cancelled") << QStringList{} << false << QStringList{QStringLiteral("密码提示|请输入恢复密码")};
}

void TstBackupRestore::restorePassword()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, accepted);
    QFETCH(QStringList, messages);
    TestProgram program;
    BackupStore store(program.connect());
    for (const QString &t : typed)
        program.prompter.inputAnswers.enqueue(t);
    QCOMPARE(store.askRestorePassword(), accepted);
    QCOMPARE(program.prompter.texts(), messages);
}

void TstBackupRestore::otherWorkstationsSeeTheRestoredData()
{
    TestProgram program;
    TdmData &dm = program.connect();
    const QString folder = program.path(QStringLiteral("bak"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/dp20261207.back");
    // The backup is made before A1 and A2 are added, so it holds no employees.
    QVERIFY(BackupFiles::make(program.databaseAddress(), file, false));
    addEmployees(dm, {QStringLiteral("A1"), QStringLiteral("A2")});

    // This second connection is opened before the restore and stays open through it.
    Database other(QStringLiteral("other"));
    QVERIFY(other.open(program.databaseAddress()));
    QCOMPARE(other.firstValue(QStringLiteral("select count(*) from t_employee")).toInt(), 2);
    QString saved;
    // saved receives the path of the before-restore file.
    QCOMPARE(BackupFiles::restore(program.databaseAddress(), file, folder, m_clock.now(), &saved),
             BackupFiles::Restore::Done);
    // The open connection sees the restored, empty table without reconnecting.
    QCOMPARE(other.firstValue(QStringLiteral("select count(*) from t_employee")).toInt(), 0); // the same connection, the restored rows
    QCOMPARE(employeesIn(saved), 2);
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 0);
    // New rows are numbered after the restored ones.
    QVERIFY(other.exec(QStringLiteral("insert into t_employee(F_Code) values('N1')")));
    QCOMPARE(other.firstValue(QStringLiteral("select count(*) from t_employee")).toInt(), 1);
}

void TstBackupRestore::aFailedRestoreLeavesTheServerAsItWas()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // Only a server restore can fail halfway, so the case runs on the server alone.
    if (!program.db().isServer())
        QSKIP("the file takes a restore through SQLite's backup API, all or nothing by itself");
    addEmployees(dm, {QStringLiteral("A1"), QStringLiteral("B2")});
    const QString folder = program.path(QStringLiteral("bak"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/dp20261207.back");
    QVERIFY(BackupFiles::make(program.databaseAddress(), file, false));
    QVERIFY(dm.ExecSql(QStringLiteral("update t_employee set F_Name = '改过' where F_Code = 'A1'")));
    // The server refuses the second of the restored employees, after the tables were emptied.
    QVERIFY(program.refuseInserts(QStringLiteral("t_employee"), QStringLiteral("new.F_Code = 'B2'")));

    BackupStore store(dm);
    program.prompter.fileAnswers.enqueue(file);
    // One Ok confirms the data loss. The three texts are the empty first entry, the confirmation
    // and the failure message.
    program.prompter.questionAnswers.enqueue(MsgOk);
    QCOMPARE(store.restoreChosenFile(folder), BackupStore::RestoreOutcome::NotDone);
    const QStringList texts = program.prompter.texts();
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts.at(2).startsWith(QStringLiteral("恢复失败！服务器上的数据没有改变。\n写入数据表 t_employee 失败：")),
             qPrintable(texts.at(2)));
    // Both rows and the edit made after the backup are still there.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 2);
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Name from t_employee where F_Code = 'A1'")), QStringLiteral("改过"));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from OperList")), 1); // emptied, then given back
    // The before-restore file was written even though the restore failed.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*恢复前*")}, QDir::Files).size(), 1);
}

void TstBackupRestore::companion()
{
    TestProgram program;
    addEmployees(program.connect(), {QStringLiteral("A1")});
    const QString tool = QStringLiteral(VARNEL_TOOL);
    const QString folder = program.path(QStringLiteral("备份 \"夹\""));
    // The tool runs in its own process, where the fixed clock is not installed, so its file name
    // comes from the real current date.
    const QString today = TdmData::backupFileName(folder, QDate::currentDate());

    const QString database = program.databaseAddress();
    CompanionRun run = runCompanion(tool, {QStringLiteral("backup"), database, folder});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(employeesIn(today), 1);
    run = runCompanion(tool, {QStringLiteral("backup"), database, folder});
    // A second backup on the same day exits with 1 and reports one error line.
    QCOMPARE(run.exitCode, 1); // the day's file is replaced only when asked to
    QCOMPARE(run.errLines().size(), 1);

    // With the table emptied first, the count of 0 below shows the refused restore put nothing
    // back.
    program.dm().ExecSql(QStringLiteral("delete from t_employee"));
    const QString text = program.path(QStringLiteral("notes.back"));
    writeFile(text, "not a backup");
    run = runCompanion(tool, {QStringLiteral("restore"), database, text});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errLines().size(), 1);
    QCOMPARE(employeesInUse(program), 0);

    // The day's backup restores the one employee and leaves one before-restore file beside it.
    run = runCompanion(tool, {QStringLiteral("restore"), database, today});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(employeesInUse(program), 1);
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*恢复前*")}, QDir::Files).size(), 1);
}

// A backup made before the bank file's set-up existed lacks its table: it is
// restored and copied like any other, and gets the table when it opens.
void TstBackupRestore::anOlderBackupIsSound()
{
    TestProgram program;
    addEmployees(program.connect(), {QStringLiteral("A1"), QStringLiteral("B2")});
    const QString tool = QStringLiteral(VARNEL_TOOL);
    const QString folder = program.path(QStringLiteral("bak"));
    const QString database = program.databaseAddress();
    QCOMPARE(runCompanion(tool, {QStringLiteral("backup"), database, folder}).exitCode, 0);
    const QString older = program.path(QStringLiteral("older.back"));
    // Copies the day's backup and drops cfg_bankfile from the copy to stand for an older backup.
    QVERIFY(QFile::copy(TdmData::backupFileName(folder, QDate::currentDate()), older));
    QVERIFY(SqliteFile::runScript(older, QStringLiteral("drop table cfg_bankfile;")));
    // The check accepts a backup that lacks this table.
    QCOMPARE(BackupFiles::problems(older), QStringList());

    const QString copied = program.path(QStringLiteral("copy/salary.mdb"));
    // copy-db from the older backup to a new file keeps both employees.
    const CompanionRun copy = runCompanion(tool, {QStringLiteral("copy-db"), older, copied});
    QVERIFY2(copy.exitCode == 0, qPrintable(copy.err));
    QCOMPARE(employeesIn(copied), 2);

    program.dm().ExecSql(QStringLiteral("delete from t_employee"));
    // Restoring the older backup brings back the two employees deleted just before.
    const CompanionRun restore = runCompanion(tool, {QStringLiteral("restore"), database, older});
    QVERIFY2(restore.exitCode == 0, qPrintable(restore.err));
    QCOMPARE(employeesInUse(program), 2);
}

QTEST_GUILESS_MAIN(TstBackupRestore)
#include "tst_backuprestore.moc"
