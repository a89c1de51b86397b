/*
 * Whole-file work on an SQLite database through the C library directly: an online copy,
 * compaction, an integrity check and running a script. Each function opens its own Connection,
 * whose destructor closes the handle, so every return path releases it. busyTimeoutMs is how long
 * a call waits for another workstation's lock. backup writes into a ".part" file beside the target
 * and renames it only after the copy finished, so a failed copy leaves no target behind.
 * CompactDatabaseFile wraps compactInPlace for callers that only want a flag, logging the reason.
 */
#include "app/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <memory>

#include <sqlite3.h>

namespace {

// An sqlite3 connection that closes itself.
class Connection
{
public:
    // The busy timeout is set only after a successful open; a failed open can still leave a handle
    // in m_db, which the destructor closes.
    Connection(const QString &path, int flags, int busyTimeoutMs)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (m_rc == SQLITE_OK)
            sqlite3_busy_timeout(m_db, busyTimeoutMs);
    }
    // sqlite3_close_v2 on a null handle does nothing, so a connection whose open never allocated
    // one is also fine to destroy.
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return m_rc == SQLITE_OK; }
    sqlite3 *db() const { return m_db; }
    // With a handle, the connection's last message; without one, only the open's result code is
    // left to describe.
    QString error() const
    {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(m_rc));
    }

    // Runs every statement of sql in order and stops at the first that fails; the message from
    // sqlite3_exec is freed here on every path.
    bool exec(const char *sql, QString *error)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        if (error)
            *error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return false;
    }

private:
    sqlite3 *m_db = nullptr;
    // SQLITE_ERROR until the open reports otherwise, so ok() is false for a connection that never
    // opened.
    int m_rc = SQLITE_ERROR;
};

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

namespace SqliteFile {

// Refuses a missing source and an existing target before touching anything.
bool backup(const QString &sourcePath, const QString &targetPath, QString *error, int busyTimeoutMs)
{
    if (!QFileInfo(sourcePath).isFile()) {
        setError(error, QStringLiteral("数据库文件不存在：") + sourcePath);
        return false;
    }
    if (QFileInfo::exists(targetPath)) {
        setError(error, QStringLiteral("目标文件已存在：") + targetPath);
        return false;
    }
    const QString partial = targetPath + QStringLiteral(".part");
    // A leftover part file from an earlier failed copy is removed so the copy goes into a new
    // file.
    QFile::remove(partial);
    bool done = false;
    {
        // Both connections live in this block, so they are closed before the part file is renamed
        // or removed below.
        Connection source(sourcePath, SQLITE_OPEN_READWRITE, busyTimeoutMs);
        Connection target(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs);
        if (!source.ok() || !target.ok()) {
            setError(error, source.ok() ? target.error() : source.error());
        } else if (sqlite3_backup *copy = sqlite3_backup_init(target.db(), "main", source.db(), "main")) {
            int rc = SQLITE_OK;
            int waitedMs = 0;
            do {
                // -1 copies every remaining page in one step. On busy or locked it sleeps 50 ms
                // and tries again; with busyTimeoutMs 2000 that is at most 40 retries before
                // giving up with the busy error.
                rc = sqlite3_backup_step(copy, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    QThread::msleep(50);
                    waitedMs += 50;
                }
            } while ((rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waitedMs < busyTimeoutMs);
            sqlite3_backup_finish(copy);
            done = rc == SQLITE_DONE;
            if (!done)
                setError(error, QString::fromUtf8(sqlite3_errstr(rc)));
        } else {
            setError(error, target.error());
        }
    }
    // QFile::rename does not replace an existing file, so a target made meanwhile turns the
    // finished copy into a failure.
    if (done && !QFile::rename(partial, targetPath)) {
        setError(error, QStringLiteral("无法写入：") + targetPath);
        done = false;
    }
    if (!done)
        QFile::remove(partial);
    return done;
}

// VACUUM rebuilds the file in place; the file must already exist, it is never created here.
bool compactInPlace(const QString &path, QString *error, int busyTimeoutMs)
{
    if (!QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("数据库文件不存在：") + path);
        return false;
    }
    Connection db(path, SQLITE_OPEN_READWRITE, busyTimeoutMs);
    if (!db.ok()) {
        setError(error, db.error());
        return false;
    }
    return db.exec("VACUUM", error);
}

// Empty when the check answers only "ok"; otherwise the check's lines, or a single line saying why
// it could not run.
QStringList integrityProblems(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {QStringLiteral("文件不存在：") + path};
    // Opened for writing when it can be: a journal that a crashed or failed
    // writer left beside the file is rolled back first, as the next
    // workstation would, instead of making the check fail.
    auto db = std::make_unique<Connection>(path, SQLITE_OPEN_READWRITE, 2000);
    if (!db->ok())
        db = std::make_unique<Connection>(path, SQLITE_OPEN_READONLY, 2000);
    if (!db->ok())
        return {QStringLiteral("无法打开：") + db->error()};
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db->db(), "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK)
        return {db->error()};
    QStringList lines;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        lines.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    // A failure while stepping replaces the lines read so far with the error text.
    if (rc != SQLITE_DONE)
        lines = QStringList{db->error()};
    sqlite3_finalize(statement);
    if (lines == QStringList{QStringLiteral("ok")})
        return {};
    return lines;
}

// Creates the file when missing. The whole script goes to one exec, so statements before a failing
// one keep their effect unless the script wraps them in a transaction itself.
bool runScript(const QString &path, const QString &script, QString *error)
{
    Connection db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 2000);
    if (!db.ok()) {
        setError(error, db.error());
        return false;
    }
    return db.exec(script.toUtf8().constData(), error);
}

} // namespace SqliteFile

bool CompactDatabaseFile(const QString &path, const QString &)
{
    QString error;
    if (SqliteFile::compactInPlace(path, &error))
        return true;
    qWarning("compaction of %s failed: %s", qPrintable(path), qPrintable(error));
    return false;
}
