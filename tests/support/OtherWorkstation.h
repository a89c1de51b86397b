#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

// Another workstation on the same database, file or server. It writes in a
// transaction of its own and commits a moment later, while the test saves on
// this workstation: the two saves overlap as they would in an office. Its
// connection lives in a thread of its own from opening to closing, as a
// connection belongs to the thread that made it.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const QString &databaseAddress);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation &) = delete;
    OtherWorkstation &operator=(const OtherWorkstation &) = delete;

    // Starts a write transaction (on the file: takes the write lock) and runs
    // the statements, separated by semicolons; true when they ran.
    bool beginWriting(const QString &statements);
    // Commits after the given time, without waiting for it.
    void commitAfter(int milliseconds);

private:
    enum class Step { None, Write, Written, Commit, Done };
    void run(const QString &address);
    void advance(Step to);
    void waitFor(Step step, std::unique_lock<std::mutex> &lock);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Step m_step = Step::None;
    QString m_statements;
    bool m_ran = false;
    int m_commitDelayMs = 0;
    bool m_commit = false; // else it rolls back when it goes
    std::thread m_thread;
};
