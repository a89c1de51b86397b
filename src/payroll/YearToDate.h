#pragma once

#include "payroll/Formula.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class Database;
class WageSheetRows;

// Figures of an employee's earlier months in the same calendar year, for the
// formula functions a cumulative income tax needs:
//   ytd(col)     the column summed over the employee's rows (same F_Code) in
//                the sheets of this year with an earlier month key; 0 without
//   ytdmonths()  the months of this year in which the employee has a row,
//                this one included
//   prev(col)    the column in the employee's row of the latest earlier
//                month of this year in which the employee has one; 0 without
// January therefore sees nothing of the December before. The figures are
// read before the formulas run, in one grouped statement for all of them,
// never one per row.
class YearToDate : public FormulaContext
{
public:
    enum Function { Ytd = 1, YtdMonths, Prev };
    static QList<Formula::ContextFunction> functions();

    // Whether the formula calls any of the functions.
    static bool usedBy(const Formula &formula);

    // Reads what the formulas call, for the month "yyyyMM". Calls whose
    // column the wage rows lack are left to the rows' own check. False
    // when the database fails; its error says why.
    bool load(Database &db, const QString &month, const QList<Formula> &formulas, const WageSheetRows &rows);

    std::optional<Decimal> answer(int id, int column, const FormulaRow &row, QString *why) override;

private:
    // By (function, column slot), then by employee code case-folded.
    QHash<std::pair<int, int>, QHash<QString, Decimal>> m_values;
    const FormulaRow *m_row = nullptr;
    QString m_code;
};
