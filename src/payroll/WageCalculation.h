#pragma once

#include <QString>

class Database;

// 刷新重新计算: one run brings a month's sheet up to date. Inside one
// transaction it reads the month's rows once, sets every row's piece-rate
// wage (f_gz205) to the employee's piece counts in the period (0 without
// any), sets the columns of the period's daily items to their totals, then
// evaluates the master set's enabled formulas in calculation order over the
// rows in memory, each formula seeing what the ones before it gave, and
// writes back the rows that changed. Anything that cannot be calculated
// stops the run and nothing is written.
class WageCalculation
{
public:
    explicit WageCalculation(Database &db) : m_db(db) {}

    struct Outcome
    {
        enum class Status { Calculated, NoMonth, Failed };
        Status status = Status::Failed;
        // Why it failed, in one line naming what to mend; empty otherwise.
        QString message;
        int rows = 0;    // rows of the month
        int changed = 0; // rows whose values changed
        bool ok() const { return status == Status::Calculated; }
    };
    Outcome run(const QString &monthKey);

private:
    Database &m_db;
};
