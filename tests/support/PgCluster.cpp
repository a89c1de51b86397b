/*
 * Builds a private PostgreSQL cluster in a temporary folder and runs its server programs, under
 * runuser as another account when the test runs as root. start() picks the newest installed
 * initdb, initialises the data folder with a fixed superuser and an optional password, starts the
 * server on a socket in the folder, then leaves a detached shell that stops the server if this
 * process dies. stop(), the destructor and the post routine of shared() end the server. run()
 * sends one statement through a short-lived QPSQL connection built from address().
 */
#include "support/PgCluster.h"

#include "app/SqlDialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVersionNumber>

#include <pwd.h>
#include <unistd.h>

namespace {

// The cluster's superuser, given to initdb and put into every address(), so run() connects as it.
const QString superUser = QStringLiteral("varnel");

} // namespace

PgCluster::PgCluster(const QString &password) : m_password(password)
{
    // initdb refuses to run as root: the server then runs as the package's user.
    if (geteuid() == 0)
        m_user = QStringLiteral("postgres");
}

PgCluster::~PgCluster() { stop(); }

QString PgCluster::binDir()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QVersionNumber best;
    QString found;
    // Keeps the highest version folder that has an initdb; with 13 and 16 installed the result
    // ends in 16/bin. A folder name that is no version parses as an empty version and is never
    // above best.
    for (const QString &version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (QFile::exists(root.filePath(version + QStringLiteral("/bin/initdb"))) && number > best) {
            best = number;
            found = root.filePath(version + QStringLiteral("/bin"));
        }
    }
    return found;
}

bool PgCluster::runTool(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    // Merged channels, so m_error holds what the tool wrote on either stream.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_dir.path());
    const QString tool = QDir(binDir()).filePath(program);
    // runuser switches to m_user, which only works for root, the one case where m_user is set.
    if (m_user.isEmpty())
        process.start(tool, arguments);
    else
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), m_user, QStringLiteral("--"), tool} + arguments);
    // A timeout, a crash and a non-zero exit all count as failure.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()).trimmed();
        // Only after a timeout is the tool still running.
        if (process.state() != QProcess::NotRunning)
            process.kill();
        return false;
    }
    return true;
}

bool PgCluster::start()
{
    // Calling start() again on a running cluster does nothing.
    if (m_running)
        return true;
    if (binDir().isEmpty()) {
        m_error = QStringLiteral("PostgreSQL is not installed (no /usr/lib/postgresql/<version>/bin/initdb)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // The folder is made by root; handing it to the server's account lets that account write the
    // data and the socket there.
    if (!m_user.isEmpty()) {
        const passwd *account = getpwnam(m_user.toLocal8Bit().constData());
        if (!account || chown(m_dir.path().toLocal8Bit().constData(), account->pw_uid, account->pw_gid) != 0) {
            m_error = QStringLiteral("no system user %1 to run the server as").arg(m_user);
            return false;
        }
    }
    const QString data = m_dir.filePath(QStringLiteral("data"));
    QStringList initdb{QStringLiteral("-D"), data, QStringLiteral("-U"), superUser, QStringLiteral("-E"),
                       QStringLiteral("UTF8"), QStringLiteral("--no-locale"), QStringLiteral("-N")};
    const QString passwordFile = m_dir.filePath(QStringLiteral("password"));
    // Without a password every local connection is trusted; with one, initdb reads it from a file
    // and the server asks for it with scram-sha-256.
    if (m_password.isEmpty()) {
        initdb << QStringLiteral("-A") << QStringLiteral("trust");
    } else {
        QFile file(passwordFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_password.toUtf8() + '\n') < 0) {
            m_error = QStringLiteral("cannot write the password file");
            return false;
        }
        file.close();
        // Readable by others, so initdb running as m_user can read a file root wrote.
        file.setPermissions(QFile::ReadOwner | QFile::ReadOther);
        initdb << QStringLiteral("-A") << QStringLiteral("scram-sha-256") << QStringLiteral("--pwfile") << passwordFile;
    }
    const bool made = runTool(QStringLiteral("initdb"), initdb);
    // Removed whether initdb succeeded or not, so the password never stays on disk.
    QFile::remove(passwordFile);
    if (!made)
        return false;
    // Only a socket in the folder: no port of the machine is taken. A test
    // cluster needs no durability.
    const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses= -c fsync=off -c synchronous_commit=off "
                                           "-c full_page_writes=off -c max_connections=50")
                                .arg(m_dir.path())
                                .arg(m_port);
    // -w makes pg_ctl wait until the server accepts connections before the cluster counts as
    // running.
    if (!runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("-l"),
                                            m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-o"), options,
                                            QStringLiteral("-w"), QStringLiteral("-s"), QStringLiteral("start")}))
        return false;
    m_running = true;
    watchThisProcess(data);
    return true;
}

// The shell gets watch as $0, then this process id, pg_ctl, the data folder, the user (empty when
// not root) and the temporary folder. kill -0 polls once a second; once the process is gone, a
// missing data folder means the cleanup already happened.
void PgCluster::watchThisProcess(const QString &data)
{
    // A test program that crashes or is killed never reaches stop(): a
    // watcher outside it stops the server and removes the folder once the
    // program is gone.
    const QString script = QStringLiteral(
        "while kill -0 \"$1\" 2>/dev/null; do sleep 1; done; [ -d \"$3\" ] || exit 0; "
        "if [ -n \"$4\" ]; then runuser -u \"$4\" -- \"$2\" -D \"$3\" -m immediate -s stop; "
        "else \"$2\" -D \"$3\" -m immediate -s stop; fi; rm -rf \"$5\"");
    QProcess::startDetached(QStringLiteral("sh"),
                            {QStringLiteral("-c"), script, QStringLiteral("watch"),
                             QString::number(QCoreApplication::applicationPid()),
                             QDir(binDir()).filePath(QStringLiteral("pg_ctl")), data, m_user, m_dir.path()});
}

void PgCluster::stop()
{
    if (!m_running)
        return;
    // Cleared first, so the destructor and the post routine do not stop the server a second time.
    m_running = false;
    runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                       QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                                       QStringLiteral("-s"), QStringLiteral("stop")});
}

// The host is the folder that holds the server's socket, matching the -k option given at start.
QString PgCluster::address(const QString &database) const
{
    ServerAddress address;
    address.host = m_dir.path();
    address.port = m_port;
    address.database = database;
    address.user = superUser;
    return address.toString();
}

bool PgCluster::run(const QString &sql)
{
    // A unique name, with the connection's scope ending before removeDatabase, lets Qt drop the
    // connection while nothing still uses it.
    const QString name = QStringLiteral("cluster-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        ServerAddress::parse(address(QStringLiteral("postgres"))).applyTo(db);
        if (!m_password.isEmpty())
            db.setPassword(m_password);
        if (!db.open()) {
            m_error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            ok = query.exec(sql);
            if (!ok)
                m_error = query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

PgCluster &PgCluster::shared()
{
    // Built on the first call with no password; a later call restarts it if it was stopped.
    static PgCluster cluster;
    if (!cluster.isRunning()) {
        if (!cluster.start())
            qFatal("cannot start the test's PostgreSQL cluster: %s", qPrintable(cluster.errorText()));
        // Stopped while the application still runs, so the server never
        // outlives the test program that started it.
        qAddPostRoutine([] { cluster.stop(); });
    }
    return cluster;
}
