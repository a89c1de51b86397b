#pragma once

#include <QString>
#include <thread>

struct sqlite3;

// Another workstation on the same database file. It writes in a transaction
// of its own and commits a moment later from a thread of its own, while the
// test saves on this workstation: the two saves overlap as they would in an
// office.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const QString &databasePath);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation &) = delete;
    OtherWorkstation &operator=(const OtherWorkstation &) = delete;

    // Takes the write lock and runs the statements; true when they ran.
    bool beginWriting(const QString &statements);
    // Commits after the given time, without waiting for it.
    void commitAfter(int milliseconds);

private:
    sqlite3 *m_db = nullptr;
    std::thread m_committer;
};
