/*
 * Drives a companion program under a kill switch and compares what each kill leaves with the
 * states before and after an uninterrupted run. runWithKill starts the tool with an environment
 * variable naming the statement or write at which it must die. countStatements runs it with 0 to
 * learn how many there are, and killEach then reruns it once per n on a fresh copy of the fixture.
 * tables and serverTables turn a SQLite file or a server database into one text per table, so
 * whole states compare as maps. killEveryStatement and killEveryServerStatement plug the file or
 * server specifics into a KillTarget.
 */
#include "KillHarness.h"

#include "app/Database.h"
#include "app/SqliteFile.h"
#include "support/PgCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <sqlite3.h>

#include <functional>

namespace KillHarness {

namespace {

// The outcome of one companion run: killed is true only for a crash exit, exitCode holds the
// normal exit code otherwise, and err holds standard error or a note that the run timed out.
struct Run
{
    bool killed = false;
    // Stays -1 whenever the run was killed or timed out, so such a run never passes for a clean
    // exit of 0.
    int exitCode = -1;
    QString err;
};

// Sets the kill variable chosen by boundary to killAt and waits up to 30 seconds. countStatements
// passes 0 and treats any crash as failure; killEach passes n from 1 up. A run that overruns is
// killed here but returned with killed false, so killEach reports it as a fault instead of
// counting it as a kill at the boundary.
Run runWithKill(const QString &companion, const QStringList &arguments, int killAt, Boundary boundary)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child is started with no display in its environment.
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(boundary == Boundary::Write ? QStringLiteral("VARNEL_KILL_AT_WRITE") : QStringLiteral("VARNEL_KILL_AT_STATEMENT"),
               QString::number(killAt));
    tool.setProcessEnvironment(env);
    tool.start(companion, arguments);
    Run run;
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        // Waits again after the kill so the process is reaped before returning.
        tool.waitForFinished();
        run.err = QStringLiteral("did not finish");
        return run;
    }
    // A SIGKILL shows as CrashExit; only then is the run counted as killed, and its exit code is
    // not read.
    run.killed = tool.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.killed ? -1 : tool.exitCode();
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// Replaces each argument that is exactly "{db}" with the path; e.g. {"calc", "{db}", "202612"}
// becomes {"calc", path, "202612"}.
QStringList withDatabase(const QStringList &arguments, const QString &path)
{
    QStringList result;
    for (const QString &a : arguments)
        result.append(a == QStringLiteral("{db}") ? path : a);
    return result;
}

// A fresh copy of the fixture, with no journal of an earlier run beside it.
void copyFixture(const QString &fixture, const QString &work)
{
    // Removes the working file and any rollback journal, WAL or shared-memory file beside it; a
    // journal left by the previous kill would otherwise be rolled back into the new copy when it
    // is next opened.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(work + suffix);
    // QFile::copy does not overwrite, so the removal above is also what lets this copy succeed.
    if (!QFile::copy(fixture, work))
        qFatal("cannot copy the fixture to %s", qPrintable(work));
}

// For a state matching neither side, labels each table by the side it equals, so a fault names the
// half-written tables: "employee=after log=before" shows one table written without the other.
QString describeDifference(const QMap<QString, QString> &got, const QMap<QString, QString> &before,
                           const QMap<QString, QString> &after)
{
    QStringList mixed;
    for (auto it = got.cbegin(); it != got.cend(); ++it)
        mixed.append(it.key() + (it.value() == before.value(it.key()) ? QStringLiteral("=before")
                                 : it.value() == after.value(it.key()) ? QStringLiteral("=after")
                                                                       : QStringLiteral("=neither")));
    return mixed.join(QLatin1Char(' '));
}

} // namespace

// Opens read-write so a journal left by a killed writer is rolled back before reading. Each table
// becomes one line per row in rowid order, cells tab-separated as storage type number and text, so
// integer 1 and text "1" differ. Failures go into the map as "!"-prefixed values under "!open" or
// the table's name, so they make the state differ instead of aborting.
QMap<QString, QString> tables(const QString &path, const QSet<QString> &volatileColumns)
{
    QMap<QString, QString> result;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result.insert(QStringLiteral("!open"), QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close_v2(db);
        return result;
    }
    QStringList names;
    sqlite3_stmt *list = nullptr;
    // Names are sorted; sqlite_master also lists sqlite_sequence when it exists, so autoincrement
    // counters are compared too.
    sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' order by name", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0))));
    sqlite3_finalize(list);
    for (const QString &name : names) {
        QString text;
        sqlite3_stmt *rows = nullptr;
        // Double quotes let mixed-case or reserved table names through.
        const QByteArray sql = QStringLiteral("select * from \"%1\" order by rowid").arg(name).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr) != SQLITE_OK) {
            result.insert(name, QStringLiteral("!") + QString::fromUtf8(sqlite3_errmsg(db)));
            continue;
        }
        const int columns = sqlite3_column_count(rows);
        // One flag per result column, matched as "table.column" exactly and case-sensitively.
        QList<bool> masked;
        for (int c = 0; c < columns; ++c)
            masked.append(volatileColumns.contains(name + QLatin1Char('.')
                                                   + QString::fromUtf8(sqlite3_column_name(rows, c))));
        int rc;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (masked.at(c))
                    text += QStringLiteral("*");
                else if (sqlite3_column_type(rows, c) == SQLITE_NULL)
                    text += QStringLiteral("NULL");
                else
                    text += QString::number(sqlite3_column_type(rows, c)) + QLatin1Char(':')
                        + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows, c)));
                text += QLatin1Char('\t');
            }
            text += QLatin1Char('\n');
        }
        // A step that stops early appends the error, so a read that fails midway never equals a
        // whole state.
        if (rc != SQLITE_DONE)
            text += QStringLiteral("!") + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(rows);
        result.insert(name, text);
    }
    sqlite3_close_v2(db);
    return result;
}

// Runs once with killAt 0 and reads the count from standard error: "writes: N" for the Write
// boundary, "statements started: N" otherwise. A crash, a nonzero exit or output without the line
// gives -1.
int countStatements(const QString &companion, const QStringList &arguments, Boundary boundary)
{
    const Run run = runWithKill(companion, arguments, 0, boundary);
    if (run.killed || run.exitCode != 0) {
        qWarning("the uninterrupted run failed: %s", qPrintable(run.err));
        return -1;
    }
    // Static, so each pattern is compiled once and shared by every call.
    static const QRegularExpression statements(QStringLiteral("statements started: (\\d+)"));
    static const QRegularExpression writes(QStringLiteral("writes: (\\d+)"));
    const QRegularExpressionMatch match = (boundary == Boundary::Write ? writes : statements).match(run.err);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

namespace {

// Where a kill is run and what is checked after it: the state is read from
// a fresh copy of the fixture before and after an uninterrupted run, then
// each run killed at its n-th statement must leave one of the two.
struct KillTarget
{
    // The path or address put in place of "{db}" for every run.
    QString database;
    // Restores the working database from the fixture; called before every run.
    std::function<void()> copyFixture;
    std::function<QMap<QString, QString>()> read;
    // Checks of what the kill left, before and after its state is read.
    std::function<void(int n, Figures &figures)> beforeRead, afterRead;
};

// Copies the fixture and reads the before state, runs uninterrupted to count N and read the after
// state, then for n = 1..N copies again, kills at n and classifies what it finds. E.g. N = 3 makes
// four runs in all; when every kill hits, killed is 3, split between foundBefore and foundAfter
// plus any half-written faults.
Figures killEach(const QString &companion, const QStringList &arguments, Boundary boundary, const KillTarget &target)
{
    Figures figures;
    target.copyFixture();
    const QMap<QString, QString> before = target.read();
    figures.statements = countStatements(companion, withDatabase(arguments, target.database), boundary);
    // Zero also fails: with no statements there is nothing to kill.
    if (figures.statements <= 0) {
        figures.faults.append(QStringLiteral("the operation does not run uninterrupted"));
        return figures;
    }
    const QMap<QString, QString> after = target.read();
    // The loop still runs, but every kill then counts as foundBefore and proves nothing.
    if (after == before)
        figures.faults.append(QStringLiteral("the operation changes nothing: nothing to learn from killing it"));
    for (int n = 1; n <= figures.statements; ++n) {
        // A fresh copy each time, so no kill sees what an earlier one left.
        target.copyFixture();
        const Run run = runWithKill(companion, withDatabase(arguments, target.database), n, boundary);
        if (!run.killed) {
            figures.faults.append(QStringLiteral("statement %1: not killed (%2)").arg(n).arg(run.err.trimmed()));
            continue;
        }
        ++figures.killed;
        // beforeRead runs before read because reading changes what it checks: opening the file
        // rolls its journal back, and the server session must be gone before the tables are read.
        target.beforeRead(n, figures);
        const QMap<QString, QString> found = target.read();
        target.afterRead(n, figures);
        // Before is tested first, so if before and after were equal the kill counts as found
        // before.
        if (found == before)
            ++figures.foundBefore;
        else if (found == after)
            ++figures.foundAfter;
        else
            figures.faults.append(QStringLiteral("statement %1: half written: %2")
                                      .arg(n)
                                      .arg(describeDifference(found, before, after)));
    }
    return figures;
}

} // namespace

// Works on kill-work.mdb beside the fixture, so the fixture file is only read. The lambdas capture
// these locals by reference, which is sound because killEach returns before they go out of scope.
Figures killEveryStatement(const QString &companion, const QString &fixture, const QStringList &arguments,
                           const QSet<QString> &volatileColumns, Boundary boundary)
{
    const QString work = QFileInfo(fixture).absolutePath() + QStringLiteral("/kill-work.mdb");
    KillTarget target;
    target.database = work;
    target.copyFixture = [&] { copyFixture(fixture, work); };
    // The reading connection rolls back what the killed one left.
    target.read = [&] { return tables(work, volatileColumns); };
    // Sampled before tables() opens the file, since that open rolls the journal back; a journal
    // with content means the kill struck inside a write.
    target.beforeRead = [&](int, Figures &figures) {
        if (QFileInfo(work + QStringLiteral("-journal")).size() > 0)
            ++figures.journalsLeft;
    };
    target.afterRead = [&](int n, Figures &figures) {
        // Checked after the read, once the rollback has run, so the file is judged as the next
        // user would open it.
        const QStringList problems = SqliteFile::integrityProblems(work);
        if (!problems.isEmpty())
            figures.faults.append(QStringLiteral("statement %1: integrity %2").arg(n).arg(problems.join(QLatin1Char(';'))));
    };
    const Figures figures = killEach(companion, arguments, boundary, target);
    // Leaves a fresh copy behind, without the last kill's journal.
    copyFixture(fixture, work);
    return figures;
}

// Opens each connection under a new unique name. Rows are read unordered and sorted as text, since
// server tables have no rowid; cells carry no type tag, unlike tables(). Volatile columns match
// case-insensitively here, and table names are lowercased so maps compare regardless of the case
// the server reports.
QMap<QString, QString> serverTables(const QString &address, const QSet<QString> &volatileColumns)
{
    QMap<QString, QString> result;
    Database db(QStringLiteral("kill-read-") + QUuid::createUuid().toString(QUuid::Id128));
    if (!db.open(address)) {
        result.insert(QStringLiteral("!open"), db.errorText());
        return result;
    }
    RowSet names;
    db.select(QStringLiteral("select table_name from information_schema.tables where table_schema = current_schema() "
                             "and table_type = 'BASE TABLE' order by table_name"),
              {}, &names);
    for (int t = 0; t < names.rowCount(); ++t) {
        const QString name = names.value(t, 0).toString();
        RowSet rows;
        if (!db.select(QStringLiteral("select * from %1").arg(name), {}, &rows)) {
            result.insert(name, QStringLiteral("!") + db.errorText());
            continue;
        }
        QStringList lines;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QString line;
            for (int c = 0; c < rows.fields().size(); ++c) {
                const bool masked = std::any_of(volatileColumns.cbegin(), volatileColumns.cend(), [&](const QString &v) {
                    return v.compare(name + QLatin1Char('.') + rows.fields().at(c), Qt::CaseInsensitive) == 0;
                });
                const QVariant value = rows.value(r, c);
                line += masked ? QStringLiteral("*") : value.isNull() ? QStringLiteral("NULL") : value.toString();
                line += QLatin1Char('\t');
            }
            lines.append(line);
        }
        // Sorting makes the text independent of the order the server returns rows in.
        lines.sort();
        result.insert(name.toLower(), lines.join(QLatin1Char('\n')));
    }
    return result;
}

// Each run gets a database named after the fixture with "_kill", dropped and recreated from the
// fixture as a template; WITH (FORCE) ends sessions still on it. Only the Statement boundary is
// used, and the work database is dropped at the end.
Figures killEveryServerStatement(const QString &companion, PgCluster &cluster, const QString &fixture,
                                 const QStringList &arguments, const QSet<QString> &volatileColumns)
{
    const QString workName = fixture + QStringLiteral("_kill");
    const QString work = cluster.address(workName);
    const auto copyFixture = [&] {
        if (!cluster.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(workName))
            || !cluster.run(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(workName, fixture)))
            qFatal("cannot copy the server fixture: %s", qPrintable(cluster.errorText()));
    };
    // The killed client's session: gone once the server has rolled it back.
    const auto sessionsLeft = [&] {
        // Asked on the fixture, a database of ours that nothing else uses.
        Database db(QStringLiteral("kill-sessions"));
        if (!db.open(cluster.address(fixture)))
            return -1;
        // Polls up to 50 times at 100 ms, about five seconds, for the server to drop the dead
        // client; 1 means sessions remained, -1 that the fixture could not be opened.
        for (int tries = 0; tries < 50; ++tries) {
            const int left = db.firstValue(QStringLiteral("select count(*) from pg_stat_activity where datname = :d"),
                                           {{QStringLiteral("d"), workName}})
                                 .toInt();
            if (left == 0)
                return 0;
            QThread::msleep(100);
        }
        return 1;
    };
    KillTarget target;
    target.database = work;
    target.copyFixture = copyFixture;
    target.read = [&] { return serverTables(work, volatileColumns); };
    target.beforeRead = [&](int n, Figures &figures) {
        if (const int left = sessionsLeft(); left != 0)
            figures.faults.append(QStringLiteral("statement %1: the killed client's session stayed open (%2)").arg(n).arg(left));
    };
    // The server target has no check after its read.
    target.afterRead = [](int, Figures &) {};
    const Figures figures = killEach(companion, arguments, Boundary::Statement, target);
    cluster.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(workName));
    return figures;
}

} // namespace KillHarness
