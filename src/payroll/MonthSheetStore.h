#pragma once

#include "app/RowSet.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

class Database;

// Where the employees of a new wage sheet come from.
enum class SheetSource {
    PieceCounts, // everyone with piece counts in the period, once per code
    Employees,   // everyone in service
    Template,    // the rows of an earlier sheet
};

// What a new sheet is made of.
struct SheetRequest
{
    QString month;         // key of the sheet, yyyyMM
    QDate from;            // the piece-rate period, both days included
    QDate to;
    SheetSource source = SheetSource::PieceCounts;
    QString templateMonth; // Template: the sheet copied; empty copies no rows
    QStringList keep;      // Template: enabled wage items whose values are copied too
};

// A month's wage sheet: its header in wg_Month, its own copy of the wage
// items in Sys_wgcols and one row per employee in wg_salaryREC. Creating
// (or re-creating) a sheet writes all three in one transaction; it either
// happens completely or leaves the database as it was.
class MonthSheetStore
{
public:
    explicit MonthSheetStore(Database &db);

    // What to do about a sheet that already exists for the month.
    enum class Existing { Ask, Refuse, Replace };
    enum class Outcome {
        Created,
        Declined, // the operator kept the existing sheet
        Refused,  // the request cannot be carried out; said why, nothing changed
        Failed,   // the database failed; rolled back and said so
    };
    Outcome create(const SheetRequest &request, Existing existing);

    bool monthExists(const QString &month);
    // The title of an existing sheet ("2004年05月工资表"); empty when none.
    QString sheetTitleOf(const QString &month);

    // The enabled master items in calculation order, none ticked yet: the
    // list a copy chooses the items to keep from (tempWageItem).
    RowSet itemChoices();

    // Employees in service who are not on the sheet yet (:month).
    static QString employeesToAddStatement();
    static QVariantMap monthParams(const QString &month) { return {{QStringLiteral("month"), month}}; }
    // Adds one employee of the register to an existing sheet, with every
    // wage value at its start. Refused (with a message) when he is already
    // on it or the sheet is gone.
    bool appendEmployee(const QString &month, const QString &code);

    static QString monthKey(const QDate &month);
    static bool isMonthKey(const QString &text);
    static QString sheetTitle(const QString &month);
    // The last day of a period that starts on `first` and lasts a month.
    static QDate periodEnd(const QDate &first);
    static QString replaceQuestion(const QString &month);
    static QString failureText();

private:
    struct WageColumn
    {
        QString name;
        bool text;
    };
    // The wage columns of wg_salaryREC as the database itself lists them, so
    // no column name ever comes from anywhere else.
    QList<WageColumn> wageColumns() const;
    QString refusal(const SheetRequest &request, const QList<WageColumn> &columns);
    bool writeSheet(const SheetRequest &request, bool replacing, const QList<WageColumn> &columns, bool *existed);
    // The statement that writes the new sheet's rows; empty when there are
    // none to write. False when the database could not be read.
    bool rowsStatement(const SheetRequest &request, const QList<WageColumn> &columns, QString *sql, QVariantMap *params);
    static QString insertStatement(const QList<WageColumn> &columns);
    static QString startValues(const QList<WageColumn> &columns, const QSet<QString> &copied = {});

    Database &m_db;
};
