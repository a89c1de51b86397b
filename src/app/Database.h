#pragma once

#include "app/RowSet.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

// The one connection of the program to salary.mdb. Opening never creates a
// file; a file that is not a database of ours is refused. The connection
// waits for another workstation's lock instead of failing at once, and a
// closed connection opens again on the next statement.
class Database
{
public:
    explicit Database(QString connectionName = QStringLiteral("ADOcnn"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    static constexpr int busyTimeoutMs = 8000;

    // Opens the file, or the server database when the text is a server
    // address (postgresql://…); false (and errorText()) when it is missing,
    // cannot be reached or is no database of ours.
    bool open(const QString &location);
    void close();
    bool isOpen() const;
    // Opens again with the last path when closed; true when open afterwards.
    bool ensureOpen();
    // The file, or the server address, last opened.
    const QString &filePath() const { return m_filePath; }
    bool isServer() const;
    const class SqlDialect &dialect() const;
    const QString &errorText() const { return m_error; }
    // The last open failed because the server wants a password it has not
    // got, or refused the one given for this run.
    bool needsPassword() const { return m_needsPassword; }

    // Why the last statement failed, as far as a caller decides on it: a
    // unique key refused the row (the window's own duplicate message, not a
    // connection failure), another workstation held the file past the busy
    // timeout (nothing is lost: the user tries again), the disk would not
    // take the write (full, read-only; the transaction rolled back), or
    // anything else.
    enum class Failure { None, Duplicate, Busy, Storage, Other };
    Failure failure() const { return m_failure; }
    // The same for the last statement of any connection of the process: what
    // the failure messages go by.
    static Failure lastFailure();

    // Runs one statement with its values bound; false on failure (errorText()).
    // A date is bound as the text yyyy-MM-dd, a date-time as yyyy-MM-dd hh:mm:ss
    // and a time as hh:mm:ss, so dates compare as text whoever wrote them.
    bool exec(const QString &sql, const QVariantMap &params = {});
    // Runs one statement, prepared once, for each set of values in turn and
    // stops at the first failure: many rows written without preparing the
    // statement again for each. rowsAffected() counts all the rows changed.
    bool execEach(const QString &sql, const QList<QVariantMap> &values);
    // Runs a select; rows in *rows; false on failure.
    bool select(const QString &sql, const QVariantMap &params, RowSet *rows);
    // The first column of the first row; an invalid value when there is no
    // row or the statement failed (failure() tells which). Says nothing: made
    // for the checks a save runs inside its transaction.
    QVariant firstValue(const QString &sql, const QVariantMap &params = {});
    // Number of rows the last exec changed.
    int rowsAffected() const { return m_rowsAffected; }
    QVariant lastInsertId() const { return m_lastInsertId; }

    QSqlDatabase handle() const;
    // The fields of a table in their order, named as the program spells
    // them (the server folds unquoted names to lower case); empty when the
    // table is not there.
    QSqlRecord tableFields(const QString &table) const;
    // Their names alone.
    QStringList columnNames(const QString &table) const;

    // Called as each statement of a server connection starts, on any
    // connection of the process (the companion's crash rehearsal counts
    // them; SQLite's own trace hook counts a file's).
    using StatementObserver = void (*)();
    static void observeServerStatements(StatementObserver observer);

    // Transactions nest: only the outermost one talks to the database, and an
    // inner one that is not committed makes the outer commit fail.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

private:
    void statementStarts() const;
    bool run(class QSqlQuery &query, const QString &sql, const QVariantMap &params);
    bool prepareAndRun(class QSqlQuery &query, const QString &sql, const QVariantMap &params);
    bool bindAndRun(class QSqlQuery &query, const QVariantMap &params);
    void fail(const class QSqlError &error);
    QVariant insertedKey(class QSqlQuery &query, const QString &sql);
    void setFailure(Failure failure);
    void addLaterObjects();
    bool openFile(QSqlDatabase &db, const QString &filePath);
    bool openServer(QSqlDatabase &db, const QString &address);

    QString m_name;
    const class SqlDialect *m_dialect;
    QString m_filePath;
    QString m_error;
    Failure m_failure = Failure::None;
    int m_rowsAffected = 0;
    QVariant m_lastInsertId;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    bool m_needsPassword = false;
};

// One user action, one transaction: rolled back unless committed.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();

private:
    Database &m_db;
    bool m_active = false;
};
