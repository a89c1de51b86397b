#pragma once

// Runs one companion operation again and again on copies of a small
// fixture, killing it (SIGKILL) as its n-th statement starts, for every n
// the operation has; after each kill the file must pass the integrity check
// and hold exactly the state before or the state after the operation.

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class PgCluster;

namespace KillHarness {

// Every table of the file, each as text (rows in rowid order); volatile
// columns ("table.column", e.g. a creation time taken from the clock) read
// as "*". The file is opened for writing, so a journal left by a killed
// writer is rolled back first, as the next workstation would.
QMap<QString, QString> tables(const QString &path, const QSet<QString> &volatileColumns = {});

// Where a run is stopped: as a statement starts, or as SQLite writes to a
// file (any file, journals included), which also stops a copy through the
// backup API that runs no statements while it copies.
enum class Boundary { Statement, Write };

struct Figures
{
    int statements = 0; // statements (or writes) of an uninterrupted run
    int killed = 0;
    int foundBefore = 0;
    int foundAfter = 0;
    int journalsLeft = 0; // kills that left a journal of a write under way beside the file
    QStringList faults; // empty when every kill left a whole state
};

// `arguments` name the database as "{db}". Runs the operation once to
// count its statements and see its result, then once per statement,
// killed there. The fixture file itself is not changed.
Figures killEveryStatement(const QString &companion, const QString &fixture, const QStringList &arguments,
                           const QSet<QString> &volatileColumns = {}, Boundary boundary = Boundary::Statement);

// The same on a database of a PostgreSQL cluster: `fixture` is a database
// of the cluster, copied for each run (CREATE DATABASE … TEMPLATE). After
// each kill the killed client's session must be gone (the server rolled
// back its transaction), and every table must hold the state before or the
// state after.
Figures killEveryServerStatement(const QString &companion, PgCluster &cluster, const QString &fixture,
                                 const QStringList &arguments, const QSet<QString> &volatileColumns = {});
// Every table of a server database, each as text (rows sorted).
QMap<QString, QString> serverTables(const QString &address, const QSet<QString> &volatileColumns = {});

// Statements (or writes) one run made, -1 when it failed.
int countStatements(const QString &companion, const QStringList &arguments, Boundary boundary = Boundary::Statement);

} // namespace KillHarness
