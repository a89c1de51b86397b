#pragma once

#include <QString>
#include <QTemporaryDir>

// A throwaway PostgreSQL cluster for the tests: initdb into a temporary
// folder, a server listening only on a socket in that folder, stopped and
// removed when the object goes. Nothing of the machine's own servers is
// used or changed. The server runs as an unprivileged user: the test's own
// when it is not root, else the `postgres` user of the Debian package.
class PgCluster
{
public:
    // With a password, the cluster's superuser has it and the server asks
    // for it (password authentication); without, anyone local is trusted.
    explicit PgCluster(const QString &password = {});
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    // Starts the cluster; false (and errorText()) when it cannot.
    bool start();
    void stop();
    bool isRunning() const { return m_running; }
    const QString &errorText() const { return m_error; }

    // The address of a database of the cluster, for config.ini or Database::open.
    QString address(const QString &database) const;
    // Runs one statement as the cluster's superuser on its maintenance
    // database (CREATE DATABASE and the like); false on failure.
    bool run(const QString &sql);

    // The folder of the server's programs (initdb, pg_ctl, psql), the
    // highest version installed; empty when there is none.
    static QString binDir();
    // The cluster the test process shares, started on first use.
    static PgCluster &shared();

private:
    void watchThisProcess(const QString &data);
    bool runTool(const QString &program, const QStringList &arguments, int timeoutMs = 60000);

    QTemporaryDir m_dir;
    QString m_user; // the system user the server runs as; empty: this process's
    QString m_error;
    QString m_password;
    int m_port = 5432;
    bool m_running = false;
};
