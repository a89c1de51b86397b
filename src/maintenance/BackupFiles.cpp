#include "maintenance/BackupFiles.h"

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/LaterObjects.h"
#include "app/SqlDialect.h"
#include "app/SqliteFile.h"
#include "maintenance/DatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <filesystem>
#include <sqlite3.h>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QSet<QString> tablesIn(const QString &path)
{
    QSet<QString> found;
    const QString name = QStringLiteral("backup-check-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery list(db);
            list.exec(QStringLiteral("select name from sqlite_master where type = 'table'"));
            while (list.next())
                found.insert(list.value(0).toString().toLower());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

// Puts a finished file in the target's place in one step: whoever opens the
// target sees the old copy or the new one, never a part of either.
bool replaceFile(const QString &from, const QString &to, QString *error)
{
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            code);
    if (code)
        setError(error, QString::fromLocal8Bit(code.message().c_str()));
    return !code;
}

// An sqlite3 connection that closes itself.
struct Handle
{
    Handle(const QString &path, int flags)
    {
        rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_busy_timeout(db, 8000);
    }
    ~Handle() { sqlite3_close_v2(db); }
    QString error() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)); }
    sqlite3 *db = nullptr;
    int rc = SQLITE_ERROR;
};

// Copies the whole of `source` into `target` in one write transaction of the
// target: it ends with all of the source or with the target as it was.
bool copyThroughBackupApi(const QString &source, const QString &target, QString *error)
{
    Handle from(source, SQLITE_OPEN_READONLY);
    Handle to(target, SQLITE_OPEN_READWRITE);
    if (from.rc != SQLITE_OK || to.rc != SQLITE_OK) {
        setError(error, from.rc != SQLITE_OK ? from.error() : to.error());
        return false;
    }
    sqlite3_backup *copy = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!copy) {
        setError(error, to.error());
        return false;
    }
    int rc = SQLITE_OK;
    for (int waitedMs = 0; waitedMs < 8000;) {
        rc = sqlite3_backup_step(copy, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        QThread::msleep(50);
        waitedMs += 50;
    }
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) {
        setError(error, QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    return true;
}

// A new file holding the whole of the database: the file's own online
// backup, or the server's tables read from one snapshot into a delivered
// file, so a backup is the same kind of file whichever database it came from.
bool copyInto(const QString &database, const QString &file, QString *error)
{
    if (!ServerAddress::isServerAddress(database))
        return SqliteFile::backup(database, file, error);
    const QString made = DeliveredDatabase::createFile(file);
    if (!made.isEmpty()) {
        setError(error, made);
        return false;
    }
    return DatabaseCopy::copy(database, file, error);
}

} // namespace

namespace BackupFiles {

QStringList problems(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {QStringLiteral("文件不存在：") + path};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16))
        return {QStringLiteral("不是数据库文件：") + path};
    file.close();
    QStringList found = SqliteFile::integrityProblems(path);
    if (!found.isEmpty())
        return found;
    const QSet<QString> tables = tablesIn(path);
    for (const QString &table : DatabaseCopy::tables())
        if (!tables.contains(table.toLower()) && !laterTables().contains(table, Qt::CaseInsensitive))
            found.append(QStringLiteral("缺少数据表 ") + table);
    return found;
}

bool make(const QString &databasePath, const QString &target, bool replace, QString *error)
{
    if (!replace && QFileInfo::exists(target)) {
        setError(error, QStringLiteral("备份文件已存在：") + target);
        return false;
    }
    const QString staging = target + QStringLiteral(".new");
    QFile::remove(staging);
    if (!copyInto(databasePath, staging, error)) {
        QFile::remove(staging);
        return false;
    }
    const QStringList found = problems(staging);
    if (!found.isEmpty()) {
        setError(error, found.join(QLatin1Char('\n')));
        QFile::remove(staging);
        return false;
    }
    if (!replaceFile(staging, target, error)) {
        QFile::remove(staging);
        return false;
    }
    return true;
}

QString beforeRestoreFileName(const QString &folder, const QDateTime &at)
{
    return QDir(folder).filePath(QStringLiteral("dp") + at.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_恢复前_")
                                 + at.toString(QStringLiteral("hhmmss")) + QStringLiteral(".back"));
}

Restore restore(const QString &databasePath, const QString &from, const QString &beforeFolder, const QDateTime &at,
                QString *savedTo, QString *error)
{
    const QStringList found = problems(from);
    if (!found.isEmpty()) {
        setError(error, found.join(QLatin1Char('\n')));
        return Restore::Unsound;
    }
    // Two restores within a second keep both earlier states.
    QString before = beforeRestoreFileName(beforeFolder, at);
    for (int n = 2; QFileInfo::exists(before); ++n)
        before = beforeRestoreFileName(beforeFolder, at).replace(QStringLiteral(".back"), QStringLiteral("_%1.back").arg(n));
    if (beforeFolder.trimmed().isEmpty() || !make(databasePath, before, false, error))
        return Restore::NotSaved;
    if (savedTo)
        *savedTo = before;
    // The server takes the rows in one transaction; a file takes the pages.
    const bool done = ServerAddress::isServerAddress(databasePath) ? DatabaseCopy::copy(from, databasePath, error)
                                                                    : copyThroughBackupApi(from, databasePath, error);
    return done ? Restore::Done : Restore::Failed;
}

bool compact(Database &db, QString *error)
{
    if (db.isServer()) {
        // Outside a transaction, as the server requires of VACUUM.
        if (db.exec(db.dialect().upkeepSql()))
            return true;
        setError(error, db.errorText());
        return false;
    }
    const QString path = db.filePath();
    db.close();
    const bool done = SqliteFile::compactInPlace(path, error);
    db.ensureOpen();
    return done;
}

} // namespace BackupFiles
