#pragma once

#include "app/Database.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlError;

// Where the data lives: the embedded SQLite file of the data folder, or a
// PostgreSQL server named in config.ini as
//   postgresql://host:port/database?user=name
// (host may also be given as ?host=/socket/folder). The password is never
// part of it: the client library reads it from ~/.pgpass or PGPASSFILE.
struct ServerAddress
{
    QString host;
    int port = 5432;
    QString database;
    QString user;

    // True for a text that names a server rather than a file.
    static bool isServerAddress(const QString &text);
    // An empty database name when the text is no server address.
    static ServerAddress parse(const QString &text);
    bool isValid() const { return !database.isEmpty(); }
    QString toString() const;
    // Sets host, port, database name and user on a QPSQL connection, and
    // the password given for this run, if any.
    void applyTo(QSqlDatabase &db) const;

    // A password typed at start-up for the user on the server: kept in
    // memory for the connections of this run, never written anywhere. An
    // empty one forgets it.
    void setPasswordForThisRun(const QString &password) const;
    bool hasPasswordForThisRun() const;

    // One attempt with the client library itself, whose answer tells a
    // missing or refused password apart from the other failures (the
    // driver only passes on the text, in the server's language).
    struct Attempt
    {
        bool connected = false;
        // The server wants a password that neither ~/.pgpass (PGPASSFILE)
        // nor this run has, or refused the one of this run.
        bool needsPassword = false;
        QString error;
    };
    Attempt attempt(int timeoutSeconds) const;
};

// What differs between the two databases. Every statement of the program
// is written once in standard SQL; the few forms that cannot be are here.
//
// The schema is described once, in SQLite's terms (resources/db/*.sql):
// serverScript() makes the server's statements from it, so a table, field
// or seed row is added in one place and reaches both.
class SqlDialect
{
public:
    enum class Kind { Sqlite, Postgres };

    static const SqlDialect &sqlite();
    static const SqlDialect &postgres();
    // The dialect of an open connection, by its driver.
    static const SqlDialect &of(const QSqlDatabase &db);

    Kind kind() const { return m_kind; }
    bool isServer() const { return m_kind == Kind::Postgres; }
    QString driverName() const;

    // The start of a write transaction: on SQLite it takes the write lock at
    // once, so two workstations saving together wait instead of failing half
    // way; the server locks rows as they are written.
    QString beginWrite() const;
    // What ends a select that locks the rows it reads until the transaction
    // ends, so another workstation's writer of them waits: `for update` on
    // the server; nothing on the file, where the write transaction begun
    // with beginWrite() already holds the whole file.
    QString forUpdate() const;
    // A money value to bind: exact text for the server's numeric (never
    // through double); the number the file's REAL column keeps.
    QVariant money(class Money value) const;
    // The exact sum of a column of four decimals as whole ten-thousandths, a
    // 64-bit integer. The file keeps such amounts as doubles, so each is
    // rounded to its ten-thousandths before it is added; the server's numeric
    // adds them exactly, and rounding a million rows would only cost time.
    QString unitsSum(const QString &expression) const;
    // Statements run on every new connection, whose failure does not stop
    // it: how long to wait for another workstation's lock (milliseconds).
    QStringList sessionSetup(int lockWaitMs) const;

    // A select of one column, the name of a table of the database (or a
    // work table of this connection) that equals :t without case.
    QString tableNamedSql() const;

    // The names of a select's columns as the program spells them. The
    // server folds unquoted names to lower case; the spelling is taken from
    // the statement itself, else from the schema (a select *).
    QStringList resultNames(const QStringList &names, const QString &sql) const;

    // Why a statement failed: a unique key refused the row, another
    // workstation held the lock too long, the disk refused the write, or
    // anything else.
    Database::Failure failureOf(const QSqlError &error) const;

    // The statements of a script in this dialect, one per entry: comments
    // dropped, a trigger kept whole.
    QStringList scriptStatements(const QString &sqliteScript) const;

    // A table's name as the catalog holds it, for the driver's look-ups
    // (record, primary index): the server folds unquoted names to lower case.
    QString catalogName(const QString &table) const { return isServer() ? table.toLower() : table; }

    // The start of a transaction that reads every table as of one moment
    // and writes nothing: what a copy of the whole database reads in.
    QString beginSnapshot() const;
    // After rows were written with their own keys: the statement that makes
    // the table's next key follow the largest one; empty when the database
    // does that itself (SQLite's AUTOINCREMENT).
    QString keyResetSql(const QString &table, const QString &keyColumn) const;
    // The server's own upkeep (space of deleted rows, the planner's
    // statistics), run outside a transaction; empty on the file, which is
    // compacted as a whole file instead.
    QString upkeepSql() const;

private:
    explicit SqlDialect(Kind kind) : m_kind(kind) {}
    QString translated(const QString &statement) const;

    Kind m_kind;
};

// The statements of a script written in SQLite's terms, split at the
// semicolons that end them (not those inside quotes or a trigger's body).
QStringList splitSqlScript(const QString &script);
