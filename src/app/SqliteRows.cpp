/*
 * Reads one select through the SQLite C API into a RowSet. read prepares the statement, binds each
 * parameter from the map by name, steps through every row converting each value by its stored
 * type, and hands over the column names and rows only after the last step succeeded, so rows keeps
 * its old content on any failure. bind maps Qt value types onto SQLite's, and a LastText per
 * column lets repeated text values share one QVariant.
 */
#include "app/SqliteRows.h"

#include <sqlite3.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Deleter of the Statement handle, so the prepared statement is finalized on every return of read.
struct Finalize
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Bool and the integer types go in as 64-bit integers, double and float as reals, byte arrays as
// blobs, and every other type as its toString() text in UTF-8. SQLITE_TRANSIENT makes SQLite copy
// the bytes, since the local arrays die on return.
int bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

// The last text of a column: a sorted list repeats its dates, names and
// steps row after row, and a repeat shares the string already made.
struct LastText
{
    std::string bytes;
    QVariant value;
};

} // namespace

SqliteRows::Failure SqliteRows::read(sqlite3 *db, const QString &sql, const QVariantMap &params, RowSet &rows)
{
    // Prefers the connection's extended code; when that is 0, the code the failing call returned.
    const auto failure = [db](int code) { return Failure{sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : code,
                                                         QString::fromUtf8(sqlite3_errmsg(db))}; };
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    if (const int code = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr); code != SQLITE_OK)
        return failure(code);
    const Statement statement(prepared);
    // Empty or comment-only text prepares to no statement with SQLITE_OK: that reads as success
    // and leaves rows as it was.
    if (!statement)
        return {};
    // SQLite's parameter names keep their prefix, so ":id" is looked up as ":id", then as "id". A
    // nameless "?" gets an empty key and fails as, for example, "no value for parameter 2".
    for (int p = 1; p <= sqlite3_bind_parameter_count(statement.get()); ++p) {
        const char *name = sqlite3_bind_parameter_name(statement.get(), p);
        const QString key = name ? QString::fromUtf8(name) : QString();
        auto it = params.constFind(key);
        if (it == params.cend() && key.size() > 1)
            it = params.constFind(key.mid(1));
        if (it == params.cend())
            return {SQLITE_RANGE, QStringLiteral("no value for parameter %1").arg(name ? key : QString::number(p))};
        if (const int code = bind(statement.get(), p, *it); code != SQLITE_OK)
            return failure(code);
    }

    const int columns = sqlite3_column_count(statement.get());
    QStringList fields;
    for (int c = 0; c < columns; ++c)
        fields.append(QString::fromUtf8(sqlite3_column_name(statement.get(), c)));
    QList<QVariantList> read;
    std::vector<LastText> last(columns);
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            sqlite3_stmt *s = statement.get();
            // The type is asked for each value, not each column, since one SQLite column can hold
            // different types from row to row.
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER: row.append(QVariant(qlonglong(sqlite3_column_int64(s, c)))); break;
            case SQLITE_FLOAT: row.append(QVariant(sqlite3_column_double(s, c))); break;
            case SQLITE_NULL: row.append(QVariant()); break;
            case SQLITE_BLOB: {
                // The blob pointer is taken before its size, the order in which SQLite's reported
                // size matches the pointer.
                const auto *data = static_cast<const char *>(sqlite3_column_blob(s, c));
                row.append(QVariant(QByteArray(data, sqlite3_column_bytes(s, c))));
                break;
            }
            // When the bytes equal the column's previous text, the stored QVariant is appended
            // again and shares its string: rows "A", "A", "B" convert twice, not three times.
            default: {
                const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
                const int size = sqlite3_column_bytes(s, c);
                LastText &same = last[c];
                // The validity test keeps an empty text on the first row from matching the
                // initially empty bytes and appending an invalid QVariant instead of an empty
                // string.
                if (!same.value.isValid() || same.bytes.size() != size_t(size)
                    || same.bytes.compare(0, size_t(size), data, size_t(size)) != 0) {
                    same.bytes.assign(data, size_t(size));
                    same.value = QVariant(QString::fromUtf8(data, size));
                }
                row.append(same.value);
                break;
            }
            }
        }
        read.append(std::move(row));
    }
    // A step error discards every row read so far.
    if (code != SQLITE_DONE)
        return failure(code);
    rows = RowSet(std::move(fields), std::move(read));
    return {};
}
