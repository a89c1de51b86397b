#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;
class Formula;

// 刷新重新计算: one run brings a month's sheet up to date. Inside one
// transaction it reads the month's rows once, sets every row's piece-rate
// wage (f_gz205) to the employee's piece counts in the period (0 without
// any), sets the columns of the period's daily items to their totals, then
// evaluates the master set's enabled formulas in calculation order over the
// rows in memory, each formula seeing what the ones before it gave, and
// writes back the rows that changed. Anything that cannot be calculated
// stops the run and nothing is written.
//
// Formulas that read earlier months of the year (ytd, ytdmonths, prev) make
// the later months of the same year depend on this one: when such months
// exist the run either calculates them too, in month order in the same
// transaction, or calculates nothing and names them.
class WageCalculation
{
public:
    explicit WageCalculation(Database &db) : m_db(db) {}

    struct Outcome
    {
        enum class Status { Calculated, NoMonth, LaterMonths, Failed };
        Status status = Status::Failed;
        // Why it failed, in one line naming what to mend; empty otherwise.
        QString message;
        int rows = 0;    // rows of the month
        int changed = 0; // rows whose values changed, in every month calculated
        // With LaterMonths: the later months that were not calculated; after
        // a run with Recalculate: those calculated after the month.
        QStringList laterMonths;
        bool ok() const { return status == Status::Calculated; }
    };
    enum class LaterMonths { Refuse, Recalculate };
    Outcome run(const QString &monthKey, LaterMonths later = LaterMonths::Refuse);

    // The question before the later months are calculated too.
    static QString laterMonthsQuestion(const QString &monthKey, const QStringList &later);

private:
    struct Item;
    // One month over the items; the failure's message, empty when calculated.
    QString calculateMonth(const QString &monthKey, const QList<Item> &items, Outcome &outcome);
    QString storeFailure() const;

    Database &m_db;
};
