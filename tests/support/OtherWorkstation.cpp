/*
 * Drives a second database connection on its own thread through steps that only move forward,
 * shared under one mutex. beginWriting hands over the statements and blocks until the thread ran
 * them in an open transaction. commitAfter lets the thread sleep and then commit, and the
 * destructor advances to Done, so a thread that never wrote ends without writing.
 */
#include "support/OtherWorkstation.h"

#include "app/Database.h"
#include "app/SqlDialect.h"

#include <QUuid>
#include <chrono>

OtherWorkstation::OtherWorkstation(const QString &databaseAddress)
    : m_thread([this, databaseAddress] { run(databaseAddress); })
{
}

OtherWorkstation::~OtherWorkstation()
{
    advance(Step::Done); // a workstation that never wrote closes at once
    m_thread.join();
}

void OtherWorkstation::advance(Step to)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_step < to)
            m_step = to;
    }
    m_changed.notify_all();
}

void OtherWorkstation::waitFor(Step step, std::unique_lock<std::mutex> &lock)
{
    m_changed.wait(lock, [&] { return m_step >= step; });
}

void OtherWorkstation::run(const QString &address)
{
    Database db(QStringLiteral("other workstation ") + QUuid::createUuid().toString(QUuid::Id128));
    if (!db.open(address))
        qFatal("the other workstation cannot open %s: %s", qPrintable(address), qPrintable(db.errorText()));
    std::unique_lock lock(m_mutex);
    waitFor(Step::Write, lock);
    // The step is Done instead of Write when the destructor came first, and nothing is written.
    if (m_step == Step::Write) {
        m_ran = db.begin();
        for (const QString &statement : splitSqlScript(m_statements))
            m_ran = m_ran && db.exec(statement);
        m_step = Step::Written;
        m_changed.notify_all();
        // Done also meets this wait, so a workstation destroyed without commitAfter rolls back at
        // once.
        waitFor(Step::Commit, lock);
        const int delay = m_commit ? m_commitDelayMs : 0;
        // Unlocked before sleeping, so commitAfter returns to the test while the commit waits.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (m_ran && m_commit)
            db.commit();
        else
            db.rollback();
    }
}

bool OtherWorkstation::beginWriting(const QString &statements)
{
    std::unique_lock lock(m_mutex);
    m_statements = statements;
    m_step = Step::Write;
    m_changed.notify_all();
    waitFor(Step::Written, lock);
    return m_ran;
}

void OtherWorkstation::commitAfter(int milliseconds)
{
    {
        std::lock_guard lock(m_mutex);
        m_commitDelayMs = milliseconds;
        m_commit = true;
    }
    advance(Step::Commit);
}
