// The companion's crash rehearsal: with VARNEL_KILL_AT_STATEMENT=n in its
// environment, the process kills itself (SIGKILL, no clean-up of any kind)
// as the n-th SQL statement of the run starts, on whichever connection.
// With n = 0 it only counts and says on standard error, at exit, how many
// statements the run started. The reliability tests use it to stop an
// operation at every statement boundary and look at what is left on disk.
// VARNEL_KILL_AT_WRITE=n does the same at the n-th write to any file SQLite
// opens: a copy through the backup API writes every page without starting
// a statement, and is stopped within its copy that way. On a server the
// statements are counted as the connection sends them; the server rolls
// back what a killed client left open.

#include "cli/Commands.h"

#include "app/Database.h"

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

// A server connection's statements are counted by the program's own
// connection, which every statement passes through.
void onServerStatement()
{
    if (++started == killAt)
        std::raise(SIGKILL);
}

void sayCount() { std::fprintf(stderr, "statements started: %lld\n", started); }

long long killAtWrite = 0;
long long written = 0;
sqlite3_vfs *realVfs = nullptr;
sqlite3_vfs countingVfs;

// A file of the counting VFS: the real file follows it in the same block.
struct CountedFile
{
    sqlite3_file base;
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<CountedFile *>(f)->real(); }

int fileWrite(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
{
    if (++written == killAtWrite)
        std::raise(SIGKILL);
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}

// Everything but a write goes straight to the real file.
const sqlite3_io_methods countedMethods = {
    3,
    [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); },
    [](sqlite3_file *f, void *data, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), data, amount, offset);
    },
    fileWrite,
    [](sqlite3_file *f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
    [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
    [](sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); },
    [](sqlite3_file *f, int level) { return real(f)->pMethods->xLock(real(f), level); },
    [](sqlite3_file *f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
    [](sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file *f, int op, void *arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
    [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file *f, int page, int size, int extend, void volatile **out) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    },
    [](sqlite3_file *f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
    [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file *f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
    [](sqlite3_file *f, sqlite3_int64 offset, int amount, void **out) {
        return real(f)->pMethods->xFetch(real(f), offset, amount, out);
    },
    [](sqlite3_file *f, sqlite3_int64 offset, void *page) { return real(f)->pMethods->xUnfetch(real(f), offset, page); },
};

int openCounted(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *counted = reinterpret_cast<CountedFile *>(file);
    counted->base.pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, counted->real(), flags, outFlags);
    if (rc == SQLITE_OK && counted->real()->pMethods)
        counted->base.pMethods = &countedMethods;
    return rc;
}

void sayWrites() { std::fprintf(stderr, "writes: %lld\n", written); }

// The default VFS wrapped, so that every connection opened after this writes through the count.
void armWriteKill(long long at)
{
    killAtWrite = at;
    realVfs = sqlite3_vfs_find(nullptr);
    countingVfs = *realVfs;
    countingVfs.iVersion = realVfs->iVersion;
    countingVfs.szOsFile = static_cast<int>(sizeof(CountedFile)) + realVfs->szOsFile;
    countingVfs.zName = "varnel-kill";
    countingVfs.xOpen = openCounted;
    sqlite3_vfs_register(&countingVfs, 1);
    if (at == 0)
        std::atexit(sayWrites);
}

} // namespace

void armStatementKill()
{
    const QByteArray atWrite = qgetenv("VARNEL_KILL_AT_WRITE");
    if (!atWrite.isEmpty())
        armWriteKill(atWrite.toLongLong());
    const QByteArray at = qgetenv("VARNEL_KILL_AT_STATEMENT");
    if (at.isEmpty())
        return;
    killAt = at.toLongLong();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watchConnection));
    Database::observeServerStatements(onServerStatement);
    if (killAt == 0)
        std::atexit(sayCount);
}
