#include "support/OtherWorkstation.h"

#include <QFile>
#include <chrono>
#include <sqlite3.h>

OtherWorkstation::OtherWorkstation(const QString &databasePath)
{
    const QByteArray path = QFile::encodeName(databasePath);
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("the other workstation cannot open %s", qPrintable(databasePath));
    sqlite3_busy_timeout(m_db, 8000);
}

OtherWorkstation::~OtherWorkstation()
{
    if (m_committer.joinable())
        m_committer.join();
    sqlite3_close(m_db);
}

bool OtherWorkstation::beginWriting(const QString &statements)
{
    const QByteArray sql = QByteArrayLiteral("BEGIN IMMEDIATE;") + statements.toUtf8();
    return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void OtherWorkstation::commitAfter(int milliseconds)
{
    m_committer = std::thread([this, milliseconds] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    });
}
