#pragma once

#include <QString>
#include <QStringList>

class Database;

// The whole of one database of ours copied into another, whichever kind
// each is (the file or the server): what a backup taken on the server, a
// restore into the server and `varnel-tool copy-db` all do. Rows go across
// as the source holds them; money and quantities as decimal text, never
// through a double.
namespace DatabaseCopy {

// The tables every database of ours holds, as the delivered schema names them.
const QStringList &tables();

// True when a table that a delivered database leaves empty has a row: the
// database already holds an office's data.
bool holdsData(Database &db);

// Replaces every table of `to` with the rows of `from`: read from one
// consistent state of the source (other workstations go on saving), written
// in one transaction of the target, so the target ends with all of the
// source or stays as it was. Keys the target numbers itself go on after the
// largest one copied. False with the reason, in Chinese, in *error.
bool copy(Database &from, Database &to, QString *error = nullptr);

// The same between two locations (file paths or server addresses), each
// opened on a connection of its own.
bool copy(const QString &from, const QString &to, QString *error = nullptr);

} // namespace DatabaseCopy
