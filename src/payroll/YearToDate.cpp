/*
 * Answers the ytd, ytdmonths and prev formula functions from figures read before the calculation.
 * load gathers the distinct (function, column) calls of all formulas and sums the employees'
 * earlier months of the year in one grouped statement. Only when prev is called does it read the
 * latest earlier month's rows in a second statement. It stores one value per call and case-folded
 * employee code in m_values. answer then only looks up the row's employee, so load must run for
 * the month before the formulas are calculated.
 */
#include "payroll/YearToDate.h"

#include "app/Database.h"
#include "app/RowSet.h"
#include "payroll/WageSheetRows.h"

#include <QSet>

// Each name is tied to its Function id, which load and answer use as the first half of the call
// key.
QList<Formula::ContextFunction> YearToDate::functions()
{
    return {{QStringLiteral("ytd"), Ytd, true}, {QStringLiteral("ytdmonths"), YtdMonths, false}, {QStringLiteral("prev"), Prev, true}};
}

bool YearToDate::usedBy(const Formula &formula)
{
    return !formula.contextCalls().isEmpty();
}

bool YearToDate::load(Database &db, const QString &month, const QList<Formula> &formulas, const WageSheetRows &rows)
{
    m_values.clear();
    // The calls are distinct (function, column slot) pairs: two formulas that both call ytd on one
    // column share one entry. A negative slot is a call without a column and is kept, while a call
    // on a column the rows lack is dropped here.
    QList<std::pair<int, int>> calls;
    for (const Formula &formula : formulas)
        for (const std::pair<int, int> &call : formula.contextCalls())
            if (!calls.contains(call) && (call.second < 0 || rows.hasColumn(WageColumns::numberCode(call.second))))
                calls.append(call);
    // When nothing is called, m_values stays empty and answer falls back to its default for every
    // call.
    if (calls.isEmpty())
        return true;

    // The earlier months summed by employee, in one statement for every
    // call, with the months each employee has (two rows of a month, two
    // departments, are one month) and the latest of them.
    QList<int> summed;   // ytd columns
    QList<int> previous; // prev columns
    for (const std::pair<int, int> &call : std::as_const(calls))
        if (call.first != YtdMonths)
            (call.first == Prev ? previous : summed).append(call.second);
    // Each column is rounded to whole ten-thousandths as a bigint before it is summed, so the
    // total is exact. For example, 12.34567 becomes 123457 units, and a year of such rows adds up
    // without rounding drift.
    const auto sums = [](const QList<int> &columns) {
        QString text;
        for (int slot : columns)
            text += QStringLiteral(", sum(cast(round(%1 * 10000) as bigint))").arg(WageColumns::numberCode(slot));
        return text;
    };
    // For month "202405" the range is "202401" up to but not including "202405", so January to
    // April, compared as text. January's range is empty.
    const QVariantMap year{{QStringLiteral("first"), month.left(4) + QStringLiteral("01")}, {QStringLiteral("month"), month}};
    RowSet found;
    if (!db.select(QStringLiteral("select F_Code, count(distinct F_Month), max(F_Month)%1 from wg_salaryREC "
                                  "where F_Month >= :first and F_Month < :month group by F_Code")
                       .arg(sums(summed)),
                   year, &found))
        return false;
    struct Employee
    {
        int months = 0;
        QString last;
        std::vector<qint64> total;  // by summed column
        std::vector<qint64> latest; // by previous column
    };
    QHash<QString, Employee> employees;
    QVariantMap lastMonths;
    for (const QVariantList &row : found.rows()) {
        // Codes are folded so that differently cased spellings of one code reach the same entry,
        // matching the folded code that answer looks up.
        Employee &employee = employees[row.at(0).toString().toCaseFolded()];
        employee.months = row.at(1).toInt();
        employee.last = row.at(2).toString();
        for (qsizetype c = 0; c < summed.size(); ++c)
            employee.total.push_back(row.at(c + 3).toLongLong());
        employee.latest.assign(previous.size(), 0);
        // There is one parameter per distinct latest month, named after it (:m202403 for
        // "202403"). The map drops repeats, so many employees with the same latest month add one
        // placeholder.
        lastMonths.insert(QStringLiteral("m%1").arg(employee.last), employee.last);
    }

    // prev: the rows of those latest months, few of them, read by the month index.
    if (!previous.isEmpty() && !lastMonths.isEmpty()) {
        QStringList parameters;
        for (auto it = lastMonths.cbegin(); it != lastMonths.cend(); ++it)
            parameters.append(QLatin1Char(':') + it.key());
        RowSet latest;
        if (!db.select(QStringLiteral("select F_Month, F_Code%1 from wg_salaryREC where F_Month in (%2) group by F_Month, F_Code")
                           .arg(sums(previous), parameters.join(QStringLiteral(", "))),
                       lastMonths, &latest))
            return false;
        for (const QVariantList &row : latest.rows()) {
            const auto employee = employees.find(row.at(1).toString().toCaseFolded());
            // Only the sums of the employee's own latest month count; a row from a month that is
            // only another employee's latest is skipped. The += folds together groups whose codes
            // differ only in case.
            if (employee == employees.end() || employee->last != row.at(0).toString())
                continue;
            for (qsizetype c = 0; c < previous.size(); ++c)
                employee->latest[std::size_t(c)] += row.at(c + 2).toLongLong();
        }
    }

    for (const std::pair<int, int> &call : std::as_const(calls)) {
        // The ytd and prev values turn the ten-thousandths back into money, while ytdmonths stores
        // the count of earlier months without the current one.
        QHash<QString, Decimal> &values = m_values[call];
        for (auto it = employees.cbegin(); it != employees.cend(); ++it) {
            switch (call.first) {
            case Ytd:
                values.insert(it.key(), Decimal::fromMoney(Money::fromUnits(it->total[std::size_t(summed.indexOf(call.second))])));
                break;
            case Prev:
                values.insert(it.key(), Decimal::fromMoney(Money::fromUnits(it->latest[std::size_t(previous.indexOf(call.second))])));
                break;
            case YtdMonths: values.insert(it.key(), Decimal::fromInteger(it->months)); break;
            default: break;
            }
        }
    }
    return true;
}

std::optional<Decimal> YearToDate::answer(int id, int column, const FormulaRow &row, QString *)
{
    // Because it is static, the F_Code slot is looked up once per process.
    static const int codeSlot = WageColumns::find(u"F_Code")->slot;
    // A formula asks several times about one row: its code is folded once.
    if (&row != m_row) {
        m_row = &row;
        m_code = row.text(codeSlot).toCaseFolded();
    }
    const auto values = m_values.constFind({id, column});
    // An employee without earlier rows, or a call that load did not read, gets a default Decimal.
    // For ytdmonths, rows in January and February while calculating March give a count of 2 and an
    // answer of 3.
    const Decimal earlier = values == m_values.cend() ? Decimal() : values->value(m_code);
    // This month counts too: the row being calculated is in it.
    return id == YtdMonths ? earlier + Decimal::fromInteger(1) : earlier;
}
