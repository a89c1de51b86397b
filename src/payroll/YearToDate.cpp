#include "payroll/YearToDate.h"

#include "app/Database.h"
#include "app/RowSet.h"
#include "payroll/WageSheetRows.h"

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
    for (const Formula &formula : formulas)
        for (const std::pair<int, int> &call : formula.contextCalls()) {
            if (m_values.contains(call) || (call.second >= 0 && !rows.hasColumn(WageColumns::numberCode(call.second))))
                continue;
            if (!loadCall(db, month, call))
                return false;
        }
    return true;
}

bool YearToDate::loadCall(Database &db, const QString &month, std::pair<int, int> call)
{
    // The column comes from the fixed list of wage columns, never from typed text.
    const QString column = call.second >= 0 ? WageColumns::numberCode(call.second) : QString();
    const QString units = QStringLiteral("sum(cast(round(%1 * 10000) as bigint))");
    QString statement;
    switch (call.first) {
    case Ytd:
        statement = QStringLiteral("select F_Code, %1 from wg_salaryREC where F_Month >= :first and F_Month < :month "
                                   "group by F_Code")
                        .arg(units.arg(column));
        break;
    case YtdMonths:
        statement = QStringLiteral("select F_Code, count(distinct F_Month) from wg_salaryREC "
                                   "where F_Month >= :first and F_Month < :month group by F_Code");
        break;
    case Prev:
        // Two rows of one employee in that month (two departments) count together.
        statement = QStringLiteral("select r.F_Code, %1 from wg_salaryREC r join "
                                   "(select F_Code, max(F_Month) as F_Last from wg_salaryREC "
                                   "where F_Month >= :first and F_Month < :month group by F_Code) l "
                                   "on l.F_Code = r.F_Code and r.F_Month = l.F_Last group by r.F_Code")
                        .arg(units.arg(QStringLiteral("r.") + column));
        break;
    default: return true;
    }
    RowSet found;
    if (!db.select(statement, {{QStringLiteral("first"), month.left(4) + QStringLiteral("01")}, {QStringLiteral("month"), month}},
                   &found))
        return false;
    QHash<QString, Decimal> &values = m_values[call];
    for (const QVariantList &row : found.rows()) {
        const qint64 value = row.at(1).toLongLong();
        values.insert(row.at(0).toString().toCaseFolded(),
                      call.first == YtdMonths ? Decimal::fromInteger(value) : Decimal::fromMoney(Money::fromUnits(value)));
    }
    return true;
}

std::optional<Decimal> YearToDate::answer(int id, int column, const FormulaRow &row, QString *)
{
    static const int codeSlot = WageColumns::find(u"F_Code")->slot;
    const Decimal earlier = m_values.value({id, column}).value(row.text(codeSlot).toCaseFolded());
    // This month counts too: the row being calculated is in it.
    return id == YtdMonths ? earlier + Decimal::fromInteger(1) : earlier;
}
