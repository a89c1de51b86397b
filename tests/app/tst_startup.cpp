// Connecting at start-up: config.ini, the default folder and the dialog that
// asks for the data folder until a connection opens or the user gives up.

#include "support/PgCluster.h"
#include "support/TestProgram.h"

#include "app/AppPaths.h"
#include "app/DeliveredDatabase.h"
#include "app/IniFile.h"
#include "app/SqlDialect.h"
#include "app/StartupConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// Records setText calls and the destroy/recreate markers in one list, so a test can check their
// order.
class RecordingSplash : public StartupSplash
{
public:
    QStringList events;
    void setText(const QString &text) override { events.append(text); }
    void destroy() override { events.append(QStringLiteral("<destroy>")); }
    void recreate() override { events.append(QStringLiteral("<recreate>")); }
};

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connecting_data();
    void connecting();
    void splashTextsInOrder();
    void iniSectionsAndKeysIgnoreCase();
    void connectingToAServer();
    void aServerPasswordIsAskedForThisRunOnly();
};

void TstStartup::connecting_data()
{
    QTest::addColumn<QByteArray>("config");      // "$P" stands for the program folder; empty: no config.ini
    QTest::addColumn<QStringList>("picks");      // files picked in the dialog, in turn; then cancel
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("dsAfter");        // empty: config.ini unchanged (or still absent)

    QTest::newRow("no config.ini") << QByteArray() << QStringList() << true << 0 << QString();
    // A ds made only of spaces counts as missing, so the default folder is used with no dialog and
    // config.ini stays unchanged.
    QTest::newRow("ds of spaces counts as missing") << QByteArray("[config]\nds=   \nibak=1\n") << QStringList() << true << 0
                                                    << QString();
    // ds lacks its trailing separator, so the first attempt fails and one dialog is shown. The
    // folder of the picked file is then saved with a separator; the file's own name does not
    // matter. The later check that no datasalary.mdb appears in the program folder covers this
    // row.
    QTest::newRow("ds without its separator, then a file in the right folder")
        << QByteArray("[config]\nds=$P/data\n") << QStringList{QStringLiteral("$P/data/readme.txt")} << true << 1
        << QStringLiteral("$P/data/");
    // Two sections whose names differ only in case. The picked folder holds no salary.mdb, so a
    // second dialog opens, gets no answer and cancels.
    QTest::newRow("a file of another name in a folder without salary.mdb")
        << QByteArray("[Config]\nCurOperName=admin\n[config]\nds=$P/empty/\n")
        << QStringList{QStringLiteral("$P/empty/salary2.mdb")} << false << 2 << QStringLiteral("$P/empty/");
    QTest::newRow("cancel leaves config.ini unchanged") << QByteArray("[config]\nds=$P/empty/\nibak=2\n") << QStringList()
                                                        << false << 1 << QString();
    // Upper-case section and key are still read. The salary.mdb found there is not a database, so
    // the dialog opens, and a pick in the data folder connects.
    QTest::newRow("a salary.mdb that is no database")
        << QByteArray("[CONFIG]\nDS=$P/bad/\n") << QStringList{QStringLiteral("$P/data/x.mdb")} << true << 1
        << QStringLiteral("$P/data/");
}

void TstStartup::connecting()
{
    QFETCH(QByteArray, config);
    QFETCH(QStringList, picks);
    QFETCH(bool, connected);
    QFETCH(int, dialogs);
    QFETCH(QString, dsAfter);

    TestProgram program;
    // The program folder is put in place of "$P" in the config text and the picks.
    const QString p = program.dir();
    // The empty folder must still be empty afterwards, which shows that failed attempts create no
    // file there.
    QDir().mkpath(program.path(QStringLiteral("empty")));
    const QByteArray notADatabase("这个文件不是数据库");
    // A file that is not a database; its bytes are compared again after connecting.
    writeFile(program.path(QStringLiteral("bad/salary.mdb")), notADatabase);
    if (!config.isEmpty())
        writeFile(AppPaths::configFile(), QByteArray(config).replace("$P", p.toUtf8()));
    const QByteArray configBefore = readFile(AppPaths::configFile());
    for (const QString &pick : picks)
        program.prompter.fileAnswers.enqueue(QString(pick).replace(QStringLiteral("$P"), p));

    TdmData dm;
    RecordingSplash splash;
    QCOMPARE(connectAtStartup(dm, splash), connected);
    QCOMPARE(dm.connected(), connected);
    QCOMPARE(dm.ADOcnn().isOpen(), connected);

    // Each dialog opens in the program folder with no title and no filter.
    QCOMPARE(program.prompter.fileRequests.size(), dialogs);
    for (const FileRequest &request : program.prompter.fileRequests) {
        QCOMPARE(request.folder, p);
        QVERIFY(request.title.isEmpty());
        QVERIFY(request.filter.isEmpty());
    }
    // The splash is destroyed before every dialog and recreated only after a pick, not after a
    // cancel, so recreate count equals picks.
    QCOMPARE(splash.events.count(QStringLiteral("<destroy>")), dialogs);
    QCOMPARE(splash.events.count(QStringLiteral("<recreate>")), int(picks.size()));
    QVERIFY(program.prompter.texts().size() == dialogs); // no message besides the dialogs

    if (dsAfter.isEmpty()) {
        QCOMPARE(readFile(AppPaths::configFile()), configBefore);
        // config.ini exists afterwards only when the row wrote one, so connecting never creates
        // it.
        QCOMPARE(QFileInfo::exists(AppPaths::configFile()), !config.isEmpty());
    } else {
        QCOMPARE(IniFile(AppPaths::configFile()).readString(QStringLiteral("config"), QStringLiteral("ds")),
                 QString(dsAfter).replace(QStringLiteral("$P"), p));
    }
    // Failed attempts leave nothing behind and change nothing.
    QCOMPARE(QDir(program.path(QStringLiteral("empty"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(readFile(program.path(QStringLiteral("bad/salary.mdb"))), notADatabase);
    QVERIFY(!QFileInfo::exists(program.path(QStringLiteral("datasalary.mdb"))));
}

void TstStartup::splashTextsInOrder()
{
    TestProgram program;
    // ds points at an empty folder, so the first attempt fails and the queued pick of the real
    // database connects.
    writeFile(AppPaths::configFile(), QByteArray("[config]\nds=") + program.path(QStringLiteral("empty/")).toUtf8() + "\n");
    QDir().mkpath(program.path(QStringLiteral("empty")));
    program.prompter.fileAnswers.enqueue(program.databasePath());
    TdmData dm;
    RecordingSplash splash;
    QVERIFY(connectAtStartup(dm, splash));
    // The connecting text comes before each attempt, the dialog sits between destroy and recreate,
    // and the success text ends the list.
    QCOMPARE(splash.events, (QStringList{QStringLiteral("正在连接数据库 ....."), QStringLiteral("<destroy>"),
                                         QStringLiteral("<recreate>"), QStringLiteral("正在连接数据库 ....."),
                                         QStringLiteral("连接成功，正在登录 ...")}));
}

void TstStartup::iniSectionsAndKeysIgnoreCase()
{
    TestProgram program;
    // A comment line, a blank line and another section that every write must keep.
    writeFile(AppPaths::configFile(), "; kept\n[config]\nds=/a/\n\n[Other]\nx=1\n");
    IniFile ini(AppPaths::configFile());
    QCOMPARE(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("DS")), QStringLiteral("/a/"));
    ini.writeString(QStringLiteral("Config"), QStringLiteral("CurOperName"), QStringLiteral("张三"));
    ini.writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), 2);
    ini.writeString(QStringLiteral("config"), QStringLiteral("Ds"), QStringLiteral("/b/"));
    // ds is updated in place and keeps its spelling. New keys go at the end of their section, in
    // the order written, before the blank line.
    QCOMPARE(QString::fromUtf8(readFile(AppPaths::configFile())),
             QStringLiteral("; kept\n[config]\nds=/b/\nCurOperName=张三\nibak=2\n\n[Other]\nx=1\n"));
    IniFile again(AppPaths::configFile());
    QCOMPARE(again.readInteger(QStringLiteral("config"), QStringLiteral("ibak")), 2);
    // A missing key returns the given default, 7.
    QCOMPARE(again.readInteger(QStringLiteral("config"), QStringLiteral("missing"), 7), 7);
}

void TstStartup::connectingToAServer()
{
    PgCluster &cluster = PgCluster::shared();
    QVERIFY2(cluster.run(QStringLiteral("CREATE DATABASE startup")), qPrintable(cluster.errorText()));
    const QString good = cluster.address(QStringLiteral("startup"));
    // An empty string means the database was built on the server without error.
    QCOMPARE(DeliveredDatabase::createOnServer(good), QString());
    // The socket folder does not exist, so every attempt at this address fails.
    const QString unreachable = QStringLiteral("postgresql:///startup?host=/nonexistent&port=5999&user=varnel");

    TestProgram program;
    writeFile(AppPaths::configFile(), QByteArray("[config]\nserver=") + unreachable.toUtf8() + "\n");
    // Try again (still unreachable), then name the server that answers.
    program.prompter.questionAnswers << MsgOk << MsgNo;
    // The first question answered MsgOk retries and fails again. MsgNo then leads to the input,
    // which names the working address.
    program.prompter.inputAnswers.enqueue(good);
    TdmData dm;
    RecordingSplash splash;
    QVERIFY(connectAtStartup(dm, splash));
    QVERIFY(dm.ADOcnn().isServer());
    // Two questions and one input, three prompts in all.
    QCOMPARE(program.prompter.prompts.size(), 3);
    const QString question = program.prompter.prompts.first().text;
    QVERIFY2(question.startsWith(QStringLiteral("无法连接数据库服务器 ") + unreachable), qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("nonexistent"))); // the server's own reason
    QVERIFY(program.prompter.fileRequests.isEmpty());            // no folder question for a server
    // The address that answered replaces the failing one in config.ini.
    QCOMPARE(IniFile(AppPaths::configFile()).readString(QStringLiteral("config"), QStringLiteral("server")), good);
    QCOMPARE(splash.events.last(), QStringLiteral("连接成功，正在登录 ..."));

    // Quitting leaves the program unconnected and config.ini as it was.
    writeFile(AppPaths::configFile(), QByteArray("[config]\nserver=") + unreachable.toUtf8() + "\n");
    // Cancelling the question quits without connecting, and config.ini keeps the failing address.
    program.prompter.questionAnswers << MsgCancel;
    TdmData quitting;
    QVERIFY(!connectAtStartup(quitting, splash));
    QVERIFY(!quitting.connected());
    QCOMPARE(IniFile(AppPaths::configFile()).readString(QStringLiteral("config"), QStringLiteral("server")), unreachable);
}

void TstStartup::aServerPasswordIsAskedForThisRunOnly()
{
    TestProgram program;
    // No password file answers for the test's login.
    qputenv("PGPASSFILE", QFile::encodeName(program.path(QStringLiteral("no-pgpass"))));
    const QString password = QStringLiteral("Mi-ma 42");
    // A cluster of its own that requires this password for its login.
    PgCluster cluster(password);
    QVERIFY2(cluster.start(), qPrintable(cluster.errorText()));
    QVERIFY2(cluster.run(QStringLiteral("CREATE DATABASE guarded")), qPrintable(cluster.errorText()));
    const QString address = cluster.address(QStringLiteral("guarded"));
    const ServerAddress login = ServerAddress::parse(address);
    // The password is held for this run only, long enough to build the database. It is then
    // cleared so that connectAtStartup must ask for it.
    login.setPasswordForThisRun(password);
    QCOMPARE(DeliveredDatabase::createOnServer(address), QString());
    login.setPasswordForThisRun(QString());

    const QByteArray config = QByteArray("[config]\nserver=") + address.toUtf8() + "\n";
    writeFile(AppPaths::configFile(), config);
    // A wrong password first: asked again, with the server's reason.
    program.prompter.inputAnswers << QStringLiteral("wrong") << password;
    RecordingSplash splash;
    {
        // The scope closes this connection before the next part of the test.
        TdmData dm;
        QVERIFY(connectAtStartup(dm, splash));
        QVERIFY(dm.ADOcnn().isServer());
    }
    const QStringList asked = program.prompter.texts(QStringLiteral("password"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(program.prompter.prompts.size(), 2); // nothing else was asked
    QVERIFY2(asked.at(0).contains(QStringLiteral("需要密码")), qPrintable(asked.at(0)));
    QVERIFY2(asked.at(1).contains(QStringLiteral("服务器拒绝了密码")), qPrintable(asked.at(1)));
    // config.ini is byte-identical to what was written, so the typed password never reaches it.
    QCOMPARE(readFile(AppPaths::configFile()), config); // the password is never written

    // The next run asks again; giving none leaves the usual choice, and quits.
    login.setPasswordForThisRun(QString());
    program.prompter.clear();
    // No input answer is queued, so the password prompt gets none. The usual question follows, and
    // cancelling it quits.
    program.prompter.questionAnswers << MsgCancel;
    {
        TdmData quitting;
        QVERIFY(!connectAtStartup(quitting, splash));
    }
    QStringList kinds;
    for (const ScriptedPrompter::Prompt &prompt : program.prompter.prompts)
        kinds << prompt.kind;
    QCOMPARE(kinds, (QStringList{QStringLiteral("password"), QStringLiteral("question")}));
    // Unsetting the variable keeps the empty password file from affecting later tests.
    qunsetenv("PGPASSFILE");
}

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
