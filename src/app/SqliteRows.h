#pragma once

#include "app/RowSet.h"

#include <QVariantMap>

struct sqlite3;

// A select read straight from an SQLite connection into a RowSet, the values
// as Qt's own driver gives them (whole numbers as qlonglong, reals as double,
// text as QString, blobs as QByteArray, NULL as an invalid QVariant) without
// the driver's per-value bookkeeping, which costs more than the statement on
// a list of a hundred thousand rows. Parameters are bound by name with or
// without their colon; every parameter of the statement needs a value.
class SqliteRows
{
public:
    struct Failure
    {
        int code = 0; // SQLite's extended result code; 0 when it read
        QString text;
    };

    static Failure read(sqlite3 *db, const QString &sql, const QVariantMap &params, RowSet &rows);
};
