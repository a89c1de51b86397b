/*
 * Gives each test a program folder of its own: the constructor points AppPaths there, clears the
 * operator and, unless asked not to, delivers the database file into data/. When
 * VARNEL_TEST_SERVER is set it also makes a server copy on the shared cluster. connect() opens a
 * data module on whichever address applies, and the destructor closes it before dropping the
 * server copy. refuse() adds triggers that make chosen writes fail: a temporary trigger on the
 * file, a PL/pgSQL trigger on the server.
 */
#include "support/TestProgram.h"

#include "support/PgCluster.h"

#include "app/AppInfo.h"
#include "app/AppPaths.h"
#include "app/DeliveredDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

TestProgram::TestProgram(Seed seed)
{
    AppPaths::setProgramDir(m_dir.path());
    AppPaths::setExportFolder(m_dir.filePath(QStringLiteral("exports")));
    setCurrentOperator(QString());
    if (seed == WithDatabase) {
        // The file is delivered in the server case too, so databasePath() exists either way.
        const QString error = DeliveredDatabase::create(path(QStringLiteral("data")));
        if (!error.isEmpty())
            qFatal("cannot deliver the test database: %s", qPrintable(error));
        if (onServer())
            createServerDatabase();
    }
}

TestProgram::~TestProgram()
{
    // Closing this test's connection first leaves the forced drop no connection of its own to end.
    m_dm.reset();
    if (!m_serverDatabaseName.isEmpty())
        PgCluster::shared().run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabaseName));
}

bool TestProgram::onServer() { return !qEnvironmentVariableIsEmpty("VARNEL_TEST_SERVER"); }

void TestProgram::createServerDatabase()
{
    // The delivered database is made once per test program and copied for
    // each test: a copy of a template takes a fraction of a second.
    static const QString templateName = QStringLiteral("varnel_delivered");
    // Shared by every TestProgram of the process: the first builds the template, and the tests get
    // test_1, test_2 and so on.
    static int count = 0;
    PgCluster &cluster = PgCluster::shared();
    if (count == 0) {
        // The template is filled once; every later test copies it with CREATE DATABASE … TEMPLATE.
        if (!cluster.run(QStringLiteral("CREATE DATABASE %1").arg(templateName)))
            qFatal("cannot create the server's template database: %s", qPrintable(cluster.errorText()));
        const QString error = DeliveredDatabase::createOnServer(cluster.address(templateName));
        if (!error.isEmpty())
            qFatal("cannot deliver the server's test database: %s", qPrintable(error));
    }
    m_serverDatabaseName = QStringLiteral("test_%1").arg(++count);
    if (!cluster.run(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_serverDatabaseName, templateName)))
        qFatal("cannot create a server test database: %s", qPrintable(cluster.errorText()));
    m_serverDatabase = cluster.address(m_serverDatabaseName);
}

TdmData &TestProgram::connect()
{
    m_dm = std::make_unique<TdmData>();
    // qFatal ends the whole test program, so a test never goes on without a connection.
    if (!m_dm->ADOcnn().open(databaseAddress()))
        qFatal("cannot open the test database: %s", qPrintable(m_dm->ADOcnn().errorText()));
    m_dm->setConnected(true);
    return *m_dm;
}

::Database &TestProgram::db() { return m_dm->ADOcnn(); }

bool TestProgram::refuseUpdates(const QString &table, const QString &columns, const QString &condition)
{
    return refuse(QStringLiteral("update"), table, columns, condition);
}

bool TestProgram::refuseInserts(const QString &table, const QString &condition)
{
    return refuse(QStringLiteral("insert"), table, QString(), condition);
}

bool TestProgram::refuse(const QString &event, const QString &table, const QString &columns, const QString &condition)
{
    // For example, refuseUpdates("person", "name", "NEW.age > 0") on the file runs create temp
    // trigger refuse_update_person before update of name on person when NEW.age > 0 begin select
    // raise(abort, 'refused'); end.
    const QString of = columns.isEmpty() ? QString() : QStringLiteral(" of ") + columns;
    const QString name = QStringLiteral("refuse_%1_").arg(event) + table;
    if (!db().isServer())
        return db().exec(QStringLiteral("create temp trigger %1 before %2%3 on %4 %5 begin select raise(abort, 'refused'); end")
                             .arg(name, event, of, table, condition.isEmpty() ? QString() : QStringLiteral("when ") + condition));
    // On the server, one function raises the error for all such triggers and is replaced on each
    // call. The trigger fires for each row, and its condition goes in parentheses as PostgreSQL
    // requires.
    return db().exec(QStringLiteral("create or replace function refuse_update() returns trigger language plpgsql as "
                                    "$$ begin raise exception 'refused'; end $$"))
        && db().exec(QStringLiteral("create trigger %1 before %2%3 on %4 for each row %5 execute function refuse_update()")
                         .arg(name, event, of, table, condition.isEmpty() ? QString() : QStringLiteral("when (%1)").arg(condition)));
}

void writeFile(const QString &path, const QByteArray &content)
{
    // Makes the missing folders first, so a path deep in a fresh program folder can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
