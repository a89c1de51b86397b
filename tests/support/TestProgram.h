#pragma once

#include "support/ScriptedPrompter.h"

#include "app/TdmData.h"

#include <QTemporaryDir>
#include <memory>

// A program folder of its own in a temporary directory, with a freshly
// delivered database in data/ (unless asked not to), a scripted prompter and,
// once connect() ran, a connected data module.
class TestProgram
{
public:
    enum Seed { WithDatabase, WithoutDatabase };
    explicit TestProgram(Seed seed = WithDatabase);
    ~TestProgram();

    QString dir() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QString databasePath() const { return path(QStringLiteral("data/salary.mdb")); }
    // What connect() opens: the delivered file, or, when the test program
    // runs on the server (VARNEL_TEST_SERVER set), a fresh database of the
    // test's own PostgreSQL cluster.
    QString databaseAddress() const { return m_serverDatabase.isEmpty() ? databasePath() : m_serverDatabase; }
    static bool onServer();

    // A data module connected to data/salary.mdb.
    TdmData &connect();
    TdmData &dm() { return *m_dm; }
    ::Database &db();

    // Makes every update of the table that sets one of the columns (all
    // when empty) and meets the condition (on NEW.…) fail, in the dialect of
    // the connected database: a fault injected where a write must fail.
    bool refuseUpdates(const QString &table, const QString &columns = {}, const QString &condition = {});
    // The same for every insert into the table that meets the condition.
    bool refuseInserts(const QString &table, const QString &condition = {});

    ScriptedPrompter prompter;

private:
    void createServerDatabase();
    bool refuse(const QString &event, const QString &table, const QString &columns, const QString &condition);

    QTemporaryDir m_dir;
    QString m_serverDatabase; // the address of this test's server database
    QString m_serverDatabaseName;
    std::unique_ptr<TdmData> m_dm;
};

// Writes a text file, creating its folder.
void writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);
