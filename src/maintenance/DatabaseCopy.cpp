/*
 * Copies every table of one database into another. The table list is read from the delivered
 * schema script with a regular expression. copy opens both sides and fixes a read snapshot on the
 * source. It then runs one TableCopy per table, in schema order, inside a single target
 * transaction, and commits only when all of them succeed. TableCopy empties the target table and
 * selects the columns both sides share. It then writes the rows through SQLite's own prepared
 * statement when the target is a file, or through batched multi-row inserts on the server.
 */
#include "maintenance/DatabaseCopy.h"

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/SqlDialect.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <sqlite3.h>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Returns capture group 1 of each match in script order, keeping the first spelling of a name and
// dropping later duplicates that differ only in case.
QStringList tablesNamedBy(const QString &script, const char *statement)
{
    QStringList names;
    const QRegularExpression pattern(QString::fromLatin1(statement), QRegularExpression::CaseInsensitiveOption);
    for (auto it = pattern.globalMatch(script); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

// The SQLite connection under Qt's driver; null for the server.
sqlite3 *sqliteOf(const QSqlDatabase &db)
{
    // The handle's type name is "sqlite3*" only under Qt's SQLite driver. Any other driver, or
    // none, gives null, and run then takes the server path.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// One statement writes many rows on the server: each statement is a round
// trip, and the server parses it once per batch instead of once per row.
// Kept well below the number of values either database takes in one statement.
constexpr int valuesPerStatement = 4000;
// Rows per statement are the value budget divided by the column count, clamped between 1 and this
// cap. For example, 10 columns give 400 rows, 5 columns would give 800 but stop at 500, and 5000
// columns give 1.
constexpr int rowsPerStatementAtMost = 500;

// The rows of one table read from the source and written to the target.
class TableCopy
{
public:
    TableCopy(Database &from, Database &to, const QString &table) : m_from(from), m_to(to), m_table(table) {}

    bool run(QString *error)
    {
        const QSqlRecord source = m_from.tableFields(m_table);
        const QSqlRecord target = m_to.tableFields(m_table);
        // Every database of ours has every table (a file gets later ones
        // when it opens): a missing one is no database to copy.
        if (source.isEmpty() || target.isEmpty())
            return failed(QStringLiteral("读取"), QStringLiteral("没有这个数据表"), error);
        // The table is emptied inside the caller's write transaction, so the delete only lasts if
        // the whole copy commits.
        if (!m_to.exec(QStringLiteral("delete from %1").arg(m_table)))
            return failed(QStringLiteral("清空"), m_to.errorText(), error);
        QStringList columns;
        QStringList selected;
        // Columns follow the target's order and keep only the names the source also has.
        // Source-only columns are dropped, and target-only columns are not written.
        for (int i = 0; i < target.count(); ++i) {
            const int at = source.indexOf(target.fieldName(i));
            if (at < 0)
                continue;
            const QString name = target.fieldName(i);
            columns.append(name);
            // Money and quantities as the database writes them in decimals.
            selected.append(source.field(at).metaType().id() == QMetaType::Double
                                ? QStringLiteral("cast(%1 as text)").arg(name)
                                : name);
        }
        // With no shared column there is nothing to insert; the table stays emptied and the copy
        // goes on.
        if (columns.isEmpty())
            return true;
        QSqlQuery read(m_from.handle());
        read.setForwardOnly(true);
        if (!read.exec(QStringLiteral("select %1 from %2").arg(selected.join(QStringLiteral(", ")), m_table)))
            return failed(QStringLiteral("读取"), read.lastError().text(), error);

        const int width = int(columns.size());
        // A file target takes every row through one reused single-row statement, so the batch size
        // below applies only to the server.
        if (sqlite3 *file = sqliteOf(m_to.handle()))
            return writeToFile(file, read, columns, error) && resetKey(target, error);
        const int batch = qBound(1, valuesPerStatement / width, rowsPerStatementAtMost);
        QSqlQuery write(m_to.handle());
        if (!write.prepare(insertSql(columns, batch)))
            return failed(QStringLiteral("写入"), write.lastError().text(), error);
        QVariantList values;
        values.reserve(batch * width);
        // Each source row adds width values. Once the list holds exactly batch rows, writeRows
        // sends it and clears it. For example, 10 columns and 1050 rows send two full statements
        // of 400 rows and leave 250 rows.
        while (read.next()) {
            for (int c = 0; c < width; ++c)
                values.append(valueOf(read, c));
            if (values.size() == batch * width && !writeRows(write, values, error))
                return false;
        }
        if (read.lastError().isValid())
            return failed(QStringLiteral("读取"), read.lastError().text(), error);
        // The leftover rows need a statement of their own with fewer value groups, because the
        // prepared one expects exactly batch rows.
        if (!values.isEmpty()) {
            QSqlQuery rest(m_to.handle());
            if (!rest.prepare(insertSql(columns, int(values.size() / width))))
                return failed(QStringLiteral("写入"), rest.lastError().text(), error);
            if (!writeRows(rest, values, error))
                return false;
        }
        return resetKey(target, error);
    }

private:
    // Repeats one placeholder group per row. For example, columns a and b with rows 2 give insert
    // into T (a, b) values (?, ?), (?, ?).
    QString insertSql(const QStringList &columns, int rows) const
    {
        const QString row = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
            + QLatin1Char(')');
        return QStringLiteral("insert into %1 (%2) values %3")
            .arg(m_table, columns.join(QStringLiteral(", ")), QStringList(rows, row).join(QStringLiteral(", ")));
    }

    // A file takes its rows through SQLite's own statement, one prepared
    // insert for all rows: Qt's binding costs more than SQLite's insert.
    bool writeToFile(sqlite3 *file, QSqlQuery &read, const QStringList &columns, QString *error)
    {
        sqlite3_stmt *insert = nullptr;
        const QByteArray sql = insertSql(columns, 1).toUtf8();
        if (sqlite3_prepare_v2(file, sql.constData(), int(sql.size()), &insert, nullptr) != SQLITE_OK)
            return failed(QStringLiteral("写入"), QString::fromUtf8(sqlite3_errmsg(file)), error);
        const int width = int(columns.size());
        int rc = SQLITE_DONE;
        while (rc == SQLITE_DONE && read.next()) {
            for (int c = 0; c < width; ++c) {
                const QVariant value = read.value(c);
                // Nulls are tested on the query, not on the QVariant, so a NULL stays NULL
                // whatever type the driver reports.
                if (read.isNull(c)) {
                    sqlite3_bind_null(insert, c + 1);
                    continue;
                }
                // Integer-like values and booleans are bound as 64-bit integers and byte arrays as
                // blobs. Everything else, including the decimal text cast in the select, is bound
                // as UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the bytes, because each local
                // QByteArray ends with its case.
                switch (value.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Bool: sqlite3_bind_int64(insert, c + 1, value.toLongLong()); break;
                case QMetaType::QByteArray: {
                    const QByteArray bytes = value.toByteArray();
                    sqlite3_bind_blob64(insert, c + 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray text = value.toString().toUtf8();
                    sqlite3_bind_text64(insert, c + 1, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                        SQLITE_UTF8);
                }
                }
            }
            rc = sqlite3_step(insert);
            // The reset lets the same statement be bound and stepped again for the next row.
            sqlite3_reset(insert);
        }
        // The reason is taken before finalize, while sqlite3_errmsg still describes the failed
        // step.
        const QString why = rc == SQLITE_DONE ? read.lastError().text() : QString::fromUtf8(sqlite3_errmsg(file));
        sqlite3_finalize(insert);
        if (rc != SQLITE_DONE)
            return failed(QStringLiteral("写入"), why, error);
        if (read.lastError().isValid())
            return failed(QStringLiteral("读取"), why, error);
        return true;
    }

    static QVariant valueOf(const QSqlQuery &read, int column)
    {
        QVariant value = read.value(column);
        // An empty text stays text: a null QString would be written as NULL.
        if (value.typeId() == QMetaType::QString && !read.isNull(column) && value.toString().isNull())
            value = QString(QLatin1String(""));
        return value;
    }

    // Binds by position across every row of the statement. It then empties the list so the caller
    // can fill the next batch, even when the execute fails.
    bool writeRows(QSqlQuery &write, QVariantList &values, QString *error)
    {
        for (int i = 0; i < values.size(); ++i)
            write.bindValue(i, values.at(i));
        values.clear();
        if (!write.exec())
            return failed(QStringLiteral("写入"), write.lastError().text(), error);
        return true;
    }

    // Only a single-column primary key that the copied columns include has its counter moved. An
    // empty statement from the dialect means nothing needs resetting.
    bool resetKey(const QSqlRecord &target, QString *error)
    {
        const QSqlIndex key = m_to.handle().primaryIndex(m_to.dialect().catalogName(m_table));
        if (key.count() != 1)
            return true;
        const QString sql = m_to.dialect().keyResetSql(m_table, key.fieldName(0));
        if (sql.isEmpty() || target.indexOf(key.fieldName(0)) < 0 || m_to.exec(sql))
            return true;
        return failed(QStringLiteral("写入"), m_to.errorText(), error);
    }

    bool failed(const QString &doing, const QString &why, QString *error) const
    {
        setError(error, QStringLiteral("%1数据表 %2 失败：%3").arg(doing, m_table, why));
        return false;
    }

    Database &m_from;
    Database &m_to;
    const QString m_table;
};

} // namespace

namespace DatabaseCopy {

// Parsed once; the order of the CREATE TABLE statements is the order in which copy writes the
// tables.
const QStringList &tables()
{
    static const QStringList names =
        tablesNamedBy(DeliveredDatabase::schemaScript(), R"(CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?"?(\w+))");
    return names;
}

bool holdsData(Database &db)
{
    // Tables that the seed script inserts into are skipped, because a delivered database already
    // has rows there. A row in any other table makes the answer true.
    static const QStringList seeded = tablesNamedBy(DeliveredDatabase::seedScript(), R"(INSERT\s+INTO\s+"?(\w+))");
    for (const QString &table : tables()) {
        if (seeded.contains(table, Qt::CaseInsensitive))
            continue;
        if (db.firstValue(QStringLiteral("select count(*) from %1").arg(table)).toLongLong() > 0)
            return true;
    }
    return false;
}

bool copy(Database &from, Database &to, QString *error)
{
    if (!from.ensureOpen() || !to.ensureOpen()) {
        setError(error, QStringLiteral("无法连接数据库：") + (from.isOpen() ? to.errorText() : from.errorText()));
        return false;
    }
    // The snapshot is fixed by the first read, before the target changes.
    if (!from.exec(from.dialect().beginSnapshot())) {
        setError(error, QStringLiteral("无法读取一致的数据：") + from.errorText());
        return false;
    }
    // This first select is what fixes the snapshot; an invalid value means the source could not be
    // read.
    bool done = from.firstValue(QStringLiteral("select count(*) from SysInfo")).isValid();
    if (!done)
        setError(error, QStringLiteral("无法读取一致的数据：") + from.errorText());
    if (done) {
        Transaction write(to);
        done = write.isActive();
        if (!done)
            setError(error, QStringLiteral("无法开始写入：") + to.errorText());
        // Stops at the first failing table, whose reason TableCopy has already put into *error.
        for (qsizetype i = 0; done && i < tables().size(); ++i)
            done = TableCopy(from, to, tables().at(i)).run(error);
        if (done && !write.commit()) {
            setError(error, QStringLiteral("无法提交写入：") + to.errorText());
            done = false;
        }
    }
    // Ends the read snapshot on every path once it has begun, failures included.
    from.exec(QStringLiteral("ROLLBACK")); // it only read
    return done;
}

bool copy(const QString &from, const QString &to, QString *error)
{
    // A fresh id per call gives both connections names that no other open connection uses.
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    Database source(QStringLiteral("copy-from-") + id);
    Database target(QStringLiteral("copy-to-") + id);
    if (!source.open(from)) {
        setError(error, QStringLiteral("无法打开数据库：") + from + QStringLiteral("（") + source.errorText()
                            + QStringLiteral("）"));
        return false;
    }
    if (!target.open(to)) {
        setError(error, QStringLiteral("无法打开数据库：") + to + QStringLiteral("（") + target.errorText()
                            + QStringLiteral("）"));
        return false;
    }
    return copy(source, target, error);
}

} // namespace DatabaseCopy
