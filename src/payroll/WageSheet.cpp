/*
 * Reads a month's stored wage sheet: its header row in wg_Month, the real column names of
 * wg_salaryREC, and its rows as CSV. header can lock the header row for writing, so workstations
 * changing the month's rows take turns inside their own transactions. csv calls header first, so a
 * missing month is told apart from a failed read.
 */
#include "payroll/WageSheet.h"

#include "app/Database.h"
#include "app/SqlDialect.h"
#include "app/report/DocumentExporter.h"
#include "payroll/MonthSheetStore.h"
#include "payroll/WageColumns.h"

#include <QSqlRecord>

QString WageSheet::itemLabel(const QString &name, const QString &code)
{
    // A name of blanks counts as no name, and only the code is shown.
    return name.trimmed().isEmpty() ? QStringLiteral("工资项目 %1").arg(code)
                                    : QStringLiteral("工资项目“%1”（%2）").arg(name.trimmed(), code);
}

QString WageSheet::missingText(const QString &key) { return QStringLiteral("没有") + MonthSheetStore::sheetTitle(key) + QStringLiteral("。"); }

std::optional<WageSheet::Header> WageSheet::header(Database &db, const QString &key, QString *error, Lock lock)
{
    // The locking clause comes from the database's dialect and is added only for writing.
    const QString sql = QStringLiteral("select F_ID, F_begDate, F_endDate from wg_Month where F_TableName = :key")
        + (lock == Lock::ForWriting ? db.dialect().forUpdate() : QString());
    const QVariantMap bound{{QStringLiteral("key"), key}};
    RowSet rows;
    bool read = db.select(sql, bound, &rows);
    // The header waited for was replaced by the workstation that held it
    // (the month re-created): the new one is found by a statement begun
    // after that one committed.
    if (read && rows.isEmpty() && lock == Lock::ForWriting && db.isServer())
        read = db.select(sql, bound, &rows);
    if (!read) {
        if (error)
            *error = db.errorText();
        return std::nullopt;
    }
    // A successful read clears *error. An empty error with no header therefore means the month has
    // none, and csv relies on this.
    if (error)
        error->clear();
    // A header whose F_ID reads as 0 is treated as no header.
    if (rows.isEmpty() || rows.value(0, 0).toLongLong() == 0)
        return std::nullopt;
    const auto day = [&rows](int column) {
        // Only the first ten characters are parsed, so a stored time part is ignored. Text that
        // does not parse gives an invalid QDate.
        return QDate::fromString(rows.value(0, column).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    };
    return Header{rows.value(0, 0).toLongLong(), key, day(1), day(2)};
}

QHash<QString, QString> WageSheet::rowFields(Database &db)
{
    QHash<QString, QString> fields;
    // A connection that cannot be opened gives an empty map, so every column then counts as
    // missing.
    if (!db.ensureOpen())
        return fields;
    const QSqlRecord record = db.tableFields(QStringLiteral("wg_salaryREC"));
    for (int i = 0; i < record.count(); ++i)
        fields.insert(record.fieldName(i).toLower(), record.fieldName(i));
    return fields;
}

QStringList WageSheet::csvFields()
{
    QStringList fields{QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_Dept"), QStringLiteral("F_Bank")};
    for (const QString &code : WageColumns::itemCodes())
        fields.append(QStringLiteral("F_") + code.mid(2));
    return fields;
}

bool WageSheet::csv(Database &db, const QString &key, QString &out, QString *error)
{
    QString why;
    if (!header(db, key, &why)) {
        *error = why.isEmpty() ? missingText(key) : why;
        return false;
    }
    RowSet rows;
    if (!db.select(QStringLiteral("select * from wg_salaryREC where F_Month = :key order by F_Code, F_ID"),
                   {{QStringLiteral("key"), key}}, &rows)) {
        *error = db.errorText();
        return false;
    }
    const QStringList fields = csvFields();
    QList<int> at;
    for (const QString &field : fields)
        at.append(rows.fieldIndex(field));
    QStringList lines{fields.join(QLatin1Char(','))};
    for (const QVariantList &row : rows.rows()) {
        QStringList cells;
        for (int f = 0; f < fields.size(); ++f) {
            const QVariant value = at.at(f) >= 0 ? row.at(at.at(f)) : QVariant();
            const auto column = WageColumns::find(fields.at(f));
            // Money columns are written with four decimals, and a value that will not fit Money
            // becomes a default Money. Every other value is quoted as a CSV field.
            if (column && column->kind == WageColumns::Kind::Number)
                cells.append(FormulaRow::storedNumber(value).toMoney().value_or(Money()).toPlainString(4));
            else
                cells.append(DocumentExporter::csvField(value.toString()));
        }
        lines.append(cells.join(QLatin1Char(',')));
    }
    out = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return true;
}
