#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Database;

// Backup copies of the database and their way back, shared by the daily
// backup, the backup window and the companion. A backup is always an SQLite
// file of the delivered schema: the file's copy is made through SQLite's
// online backup, the server's is read from one snapshot, so a database that
// other workstations are writing is never copied torn, and nothing is
// called a backup before it has been checked. The database is named by its
// file path or server address.
namespace BackupFiles {

// What makes a file unfit to be a backup of ours, in plain words; empty when
// it is sound: it opens as a database, passes SQLite's integrity check and
// holds every table of the delivered schema.
QStringList problems(const QString &path);

// Copies the database at databasePath to target: written and checked under
// a name of its own beside the target, and only then put in the target's
// place, so an existing copy is replaced only by a complete, sound one.
// An existing target is refused unless replace is true.
bool make(const QString &databasePath, const QString &target, bool replace, QString *error = nullptr);

// Where the copy of the data in use goes before a restore overwrites them.
QString beforeRestoreFileName(const QString &folder, const QDateTime &at);

// Writes the backup `from` into the database at databasePath: into a file
// through the backup API, into the server in one transaction, so
// connections that other workstations hold open see the restored data
// instead of a file swapped under them. The file is refused
// (and the data stay as they were) when it is not a sound backup of ours;
// before anything is written, the data in use are saved as a backup of
// their own, *savedTo, in beforeFolder, so the restore can be undone.
enum class Restore { Done, Unsound, NotSaved, Failed };
Restore restore(const QString &databasePath, const QString &from, const QString &beforeFolder, const QDateTime &at,
                QString *savedTo = nullptr, QString *error = nullptr);

// Gives back the room that deleted rows took: the file is compacted in
// place (the connection closed meanwhile and opened again after), the
// server runs its own upkeep. False with the reason when it could not.
bool compact(Database &db, QString *error = nullptr);

} // namespace BackupFiles
