#pragma once

#include <QString>
#include <QStringList>

// The database the program is delivered with: its schema and seed rows live
// as text in the resources; a fresh copy is made from them.
namespace DeliveredDatabase {

QString fileName(); // "salary.mdb"

// Creates <folder>/salary.mdb. Refuses an existing file; on failure nothing
// is left behind. Returns the error text, empty on success.
QString create(const QString &folder);
// The same under a name of one's choosing (a backup's file).
QString createFile(const QString &path);

// Makes the delivered schema and seed rows in an empty database of a
// PostgreSQL server (the address of config.ini), in one transaction.
// Refuses a database that already has the program's tables. Returns the
// error text, empty on success.
QString createOnServer(const QString &address);

// What is wrong with a database file, in plain words; empty when it is sound:
// it opens, passes the integrity check and has every table, view, field,
// index (unique where delivered unique) and trigger of the delivered schema.
// A server address: it opens as ours and has every table, view, field and
// index.
QStringList check(const QString &path);

// The scripts, in the order they are run.
QString schemaScript();
QString seedScript();

} // namespace DeliveredDatabase
