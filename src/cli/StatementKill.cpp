// The companion's crash rehearsal: with VARNEL_KILL_AT_STATEMENT=n in its
// environment, the process kills itself (SIGKILL, no clean-up of any kind)
// as the n-th SQL statement of the run starts, on whichever connection.
// With n = 0 it only counts and says on standard error, at exit, how many
// statements the run started. The reliability tests use it to stop an
// operation at every statement boundary and look at what is left on disk.

#include "cli/Commands.h"

#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

long long killAt = 0;
long long started = 0;

int onStatement(unsigned type, void *, void *, void *)
{
    if (type == SQLITE_TRACE_STMT && ++started == killAt)
        std::raise(SIGKILL);
    return 0;
}

// Every connection the process opens, whoever opens it, gets the counter.
int watchConnection(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

void sayCount() { std::fprintf(stderr, "statements started: %lld\n", started); }

} // namespace

void armStatementKill()
{
    const QByteArray at = qgetenv("VARNEL_KILL_AT_STATEMENT");
    if (at.isEmpty())
        return;
    killAt = at.toLongLong();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watchConnection));
    if (killAt == 0)
        std::atexit(sayCount);
}
