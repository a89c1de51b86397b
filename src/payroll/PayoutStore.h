#pragma once

#include "app/GridColumn.h"
#include "app/RowSet.h"

#include <QString>
#include <QStringList>

class Database;

// The cash payout of a month's wage sheet: the amounts paid out (F_gz115)
// copied into the connection's own work table, listed with the notes and
// coins each one takes. The sheet itself is only ever read.
class PayoutStore
{
public:
    explicit PayoutStore(Database &db);

    // A month key: "yyyyMM", months 01 to 12.
    static bool isMonthKey(const QString &key);
    // The title of the month's list: "2024年03月份工资发放零币兑换表".
    static QString title(const QString &month);
    // The columns the list has without a stored layout: name, code, amount
    // and one count per denomination, largest first.
    static GridColumns designedColumns();
    // The footers the list shows under any layout: "合计" under the first
    // column, the sum under every column that is not a code, name or
    // department (the amount and the counts).
    static GridColumns withFooters(GridColumns columns);
    static QString deleteQuestion(const QString &name);
    static QString listFailureText();

    // The month whose sheet the work table holds; empty until one was read.
    const QString &month() const { return m_month; }

    // Whether any wage sheet / the month's sheet / a wage row of the month exists.
    bool anySheet();
    bool sheetExists(const QString &month);
    bool sheetHasRows(const QString &month);

    // Fills the work table with the month's wage rows, all or nothing. On
    // failure the work table keeps what it held and nothing is said.
    bool refill(const QString &month);
    // The work table's rows whose department starts with the typed text
    // (all rows for a blank one), by employee code, each with its counts.
    // No rows before a month was read. False when the rows cannot be read.
    bool list(const QString &department, RowSet &rows);
    // The departments of the month's sheet, for the filter box.
    QStringList departments();
    // Asks, then takes the row out of the work table (never the sheet's
    // row, which comes back the next time the month is read).
    bool confirmAndRemove(qint64 id, const QString &name);

    QString errorText() const;

private:
    Database &m_db;
    QString m_month;
};
