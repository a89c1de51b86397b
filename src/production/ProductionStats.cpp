/*
 * Builds and runs the two statements of the production statistics: the detail list straight over
 * ShengChanREC, and the grouped totals over wg_ShengChanRec left-joined to its steps in
 * wg_WorkingProduct. Both lists take their "and" clauses from one builder, conditions(), which
 * turns each filled filter box into a bound LIKE pattern, matched per list as the textFilters
 * table says. The mode picks, through keysOf(), which key columns the totals group by and which
 * they select blank. After the totals query, totals() turns the summed ten-thousandths back into
 * decimals and fills in the average price. The pick-list methods read distinct non-empty values
 * for the filter panel.
 */
#include "production/ProductionStats.h"

#include "app/LikePattern.h"
#include "app/Money.h"
#include "app/SqlDialect.h"
#include "app/TdmData.h"

namespace {

// Start and Anywhere build prefix and substring patterns; Whole matches the typed text as a
// literal pattern; None means this list ignores the box.
enum class Match { Start, Anywhere, Whole, None };

// One text box of the filter panel: where each list looks for it and how.
struct TextFilter
{
    // Pointer to the ProductionFilter member this row reads.
    QString ProductionFilter::*value;
    // Used both as the placeholder name in the clause and as the key of the bound value.
    const char *parameter;
    const char *detailColumn; // in ShengChanREC
    Match detailMatch;
    // Prefixed with the join's aliases; the empty ones of type and spec go with Match::None, so
    // the totals never look for those boxes.
    const char *totalsColumn; // sc: the record, wp: its step
    Match totalsMatch;
};

// The order of the rows is the order of the clauses. The step name and product rows are the ones
// that match differently in the two lists.
const TextFilter textFilters[] = {
    {&ProductionFilter::orderNo, "orderNo", "F_ShengChanCode", Match::Start, "sc.F_ShengChanCode", Match::Start},
    {&ProductionFilter::empCode, "empCode", "F_EmpCode", Match::Start, "sc.F_EmpCode", Match::Start},
    {&ProductionFilter::empName, "empName", "F_EmpName", Match::Anywhere, "sc.F_EmpName", Match::Anywhere},
    {&ProductionFilter::dept, "dept", "F_Dept", Match::Anywhere, "sc.F_Dept", Match::Anywhere},
    {&ProductionFilter::stepName, "stepName", "F_Name", Match::Anywhere, "wp.F_Name", Match::Whole},
    {&ProductionFilter::product, "product", "F_goodName", Match::Start, "wp.F_GoodName", Match::Anywhere},
    {&ProductionFilter::type, "type", "F_type", Match::Start, "", Match::None},
    {&ProductionFilter::spec, "spec", "F_spec", Match::Start, "", Match::None},
};

// None never arrives here, because conditions() skips it, so the default only serves Whole.
QString pattern(Match match, const QString &typed)
{
    switch (match) {
    case Match::Start: return LikePattern::startsWith(typed);
    case Match::Anywhere: return LikePattern::contains(typed);
    default: return LikePattern::literal(typed);
    }
}

// "and …" per condition in use, over the detail view or the totals' join.
StatsStatement conditions(const ProductionFilter &filter, bool totals)
{
    // sql starts empty, and every clause starts with "and " and ends with a space, so callers can
    // append it after "where (1=1) ".
    StatsStatement where;
    // The totals read from a join, so there the record's date is named through its alias sc.
    const QString date = totals ? QStringLiteral("sc.F_DateTime") : QStringLiteral("F_DateTime");
    if (filter.from) {
        where.sql += QStringLiteral("and %1 >= :fromDate ").arg(date);
        where.params.insert(QStringLiteral("fromDate"), *filter.from);
    }
    // Before the day after: the last day counts whole, even for a date
    // written with a time of day.
    if (filter.to) {
        where.sql += QStringLiteral("and %1 < :dayAfterTo ").arg(date);
        where.params.insert(QStringLiteral("dayAfterTo"), filter.to->addDays(1));
    }
    // Each text box adds at most one clause, and only for the list it applies to.
    for (const TextFilter &f : textFilters) {
        // Trimmed first: "  A01 " with Start is looked for as a prefix "A01"; a box of spaces is
        // no condition.
        const QString typed = (filter.*f.value).trimmed();
        const Match match = totals ? f.totalsMatch : f.detailMatch;
        if (typed.isEmpty() || match == Match::None)
            continue;
        // The same name goes to LikePattern::match and to the params key, so the placeholder and
        // its value stay paired.
        const QString parameter = QString::fromLatin1(f.parameter);
        where.sql += QStringLiteral("and ")
            + LikePattern::match(QString::fromLatin1(totals ? f.totalsColumn : f.detailColumn), parameter);
        where.params.insert(parameter, pattern(match, typed));
    }
    return where;
}

// What each mode keeps of a record: the keys it sums per.
struct ModeKeys
{
    // Whether records of different days are summed apart.
    bool day;
    bool employee;
    bool product;
};

// The step code and name are keys in every mode, so they have no flag here.
ModeKeys keysOf(ProductionStats::Mode mode)
{
    switch (mode) {
    case ProductionStats::Mode::Detail:
    // Detail keeps every key, like Day: foldedColumns() then folds nothing for it.
    case ProductionStats::Mode::Day: return {true, true, true};
    case ProductionStats::Mode::Employee: return {false, true, true};
    case ProductionStats::Mode::Product: return {false, false, true};
    case ProductionStats::Mode::Step: return {false, false, false};
    }
    // Reached only for a value outside the enum; it keeps every key.
    return {true, true, true};
}

// amount / quantity to the ten-thousandth, half away from zero; both in
// ten-thousandths, a quantity of 0 counted as 1.
std::int64_t averagePrice(std::int64_t amount, std::int64_t quantity)
{
    // A quantity of 0 counts as one whole unit, so the price is the amount itself: an amount of
    // 125000 gives 12.5000.
    if (quantity == 0)
        return amount;
    // The sign goes with the amount: a correction may bring the quantity below 0.
    const std::int64_t scaled = amount * Money::unitsPerYuan;
    // The divisor is made positive and its sign moved to the numerator: amount 100000 over
    // quantity -30000 gives -33333.
    return roundedDivide(quantity < 0 ? -scaled : scaled, quantity < 0 ? -quantity : quantity,
                         Money::Rounding::HalfAwayFromZero);
}

} // namespace

ProductionStats::ProductionStats(TdmData &dm) : m_dm(dm) {}

// Static, so the statement can be built without a connection.
StatsStatement ProductionStats::detailStatement(const ProductionFilter &filter)
{
    StatsStatement statement = conditions(filter, false);
    // (1=1) lets every condition begin with "and"; the rows come by date, then employee code.
    statement.sql = QStringLiteral("select * from ShengChanREC where (1=1) ") + statement.sql
        + QStringLiteral("order by F_DateTime, F_EmpCode");
    return statement;
}

// The dialect supplies the expression that sums a column as whole ten-thousandths.
StatsStatement ProductionStats::totalsStatement(const SqlDialect &dialect, const ProductionFilter &filter, Mode mode)
{
    const ModeKeys keys = keysOf(mode);
    QStringList groups;
    // The key columns in the order day, employee, product, step; the same list serves as both the
    // group by and the order by.
    if (keys.day)
        groups << QStringLiteral("sc.F_DateTime");
    if (keys.employee)
        groups << QStringLiteral("sc.F_EmpCode") << QStringLiteral("sc.F_EmpName") << QStringLiteral("sc.F_Dept");
    if (keys.product)
        groups << QStringLiteral("wp.F_GoodName");
    groups << QStringLiteral("wp.F_gxCode") << QStringLiteral("wp.F_Name");
    // A folded text column is selected as '' and a folded date as null, so every mode returns the
    // same column names for the grid.
    const QString none = QStringLiteral("''");
    const QString select = QStringList{
        (keys.day ? QStringLiteral("sc.F_DateTime") : QStringLiteral("null")) + QStringLiteral(" as F_DateTime"),
        (keys.employee ? QStringLiteral("sc.F_EmpCode") : none) + QStringLiteral(" as F_EmpCode"),
        (keys.employee ? QStringLiteral("sc.F_EmpName") : none) + QStringLiteral(" as F_EmpName"),
        (keys.employee ? QStringLiteral("sc.F_Dept") : none) + QStringLiteral(" as F_Dept"),
        (keys.product ? QStringLiteral("wp.F_GoodName") : none) + QStringLiteral(" as F_GoodName"),
        QStringLiteral("wp.F_gxCode as F_gxCode"),
        QStringLiteral("wp.F_Name as F_Name"),
        // Whole ten-thousandths: a million amounts add up to the fen.
        dialect.unitsSum(QStringLiteral("sc.F_Amount")) + QStringLiteral(" as F_Amount"),
        QStringLiteral("0 as F_Price"),
        dialect.unitsSum(QStringLiteral("sc.F_TotalPrice")) + QStringLiteral(" as F_TotalPrice"),
        QStringLiteral("'' as F_Mem")}.join(QStringLiteral(", "));
    // Built with totals set, so the clauses name the sc and wp columns.
    StatsStatement statement = conditions(filter, true);
    // A record whose step is gone still counts, with empty step columns,
    // listed before the others on both databases (the server would put
    // empty keys last).
    statement.sql = QStringLiteral("select ") + select
        + QStringLiteral(" from wg_ShengChanRec as sc left join wg_WorkingProduct as wp on sc.F_gxID = wp.F_ID "
                         "where (1=1) ")
        + statement.sql + QStringLiteral("group by ") + groups.join(QStringLiteral(", ")) + QStringLiteral(" order by ")
        + groups.join(QStringLiteral(" nulls first, ")) + QStringLiteral(" nulls first");
    return statement;
}

bool ProductionStats::detail(const ProductionFilter &filter, RowSet &rows)
{
    const StatsStatement statement = detailStatement(filter);
    return m_dm.OpenQuery(statement.sql, statement.params, rows);
}

// The sums come back as whole ten-thousandths and are turned into decimals here, in place.
bool ProductionStats::totals(const ProductionFilter &filter, Mode mode, RowSet &rows)
{
    const StatsStatement statement = totalsStatement(m_dm.ADOcnn().dialect(), filter, mode);
    if (!m_dm.OpenQuery(statement.sql, statement.params, rows))
        return false;
    // The columns are found by name in the returned rows.
    const int quantityField = rows.fieldIndex(QStringLiteral("F_Amount"));
    const int priceField = rows.fieldIndex(QStringLiteral("F_Price"));
    const int amountField = rows.fieldIndex(QStringLiteral("F_TotalPrice"));
    // F_Price was selected as 0 and is replaced here by the average.
    for (QVariantList &row : rows.rows()) {
        const std::int64_t quantity = row.at(quantityField).toLongLong();
        const std::int64_t amount = row.at(amountField).toLongLong();
        row[quantityField] = Money::fromUnits(quantity).toDouble();
        // The average is taken from the integer sums, before they become doubles.
        row[priceField] = Money::fromUnits(averagePrice(amount, quantity)).toDouble();
        row[amountField] = Money::fromUnits(amount).toDouble();
    }
    return true;
}

// The order follows the Mode values 0 to 4; modeCaption() indexes it by that value.
QStringList ProductionStats::modeCaptions()
{
    return {QStringLiteral("生产明细"), QStringLiteral("生产日期"), QStringLiteral("员工编码"), QStringLiteral("产品名称"),
            QStringLiteral("工序编码")};
}

// QStringList::value gives an empty caption for an index out of range.
QString ProductionStats::modeCaption(Mode mode) { return modeCaptions().value(int(mode)); }

// Blanks exactly the columns that totalsStatement() selects empty for the mode.
QStringList ProductionStats::foldedColumns(Mode mode)
{
    const ModeKeys keys = keysOf(mode);
    QStringList folded;
    if (!keys.day)
        folded << QStringLiteral("F_DateTime");
    if (!keys.employee)
        folded << QStringLiteral("F_EmpCode") << QStringLiteral("F_EmpName") << QStringLiteral("F_Dept");
    if (!keys.product)
        folded << QStringLiteral("F_goodname");
    return folded;
}

QString ProductionStats::gridTitle(Mode mode)
{
    return QStringLiteral("生产计件汇总统计列表(按") + modeCaption(mode) + QStringLiteral(")");
}

// The departments come from t_employee, the other lists from the steps; blank values are left out
// of each.
QStringList ProductionStats::departments()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_Dept from t_employee where F_Dept <> '' order by F_Dept"));
}

QStringList ProductionStats::stepNames()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_Name from wg_WorkingProduct where F_Name <> '' order by F_Name"));
}

QStringList ProductionStats::productNames()
{
    return m_dm.FillComboBox(
        QStringLiteral("select distinct F_GoodName from wg_WorkingProduct where F_GoodName <> '' order by F_GoodName"));
}

QStringList ProductionStats::types()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_type from wg_WorkingProduct where F_type <> '' order by F_type"));
}

QStringList ProductionStats::specs()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_spec from wg_WorkingProduct where F_spec <> '' order by F_spec"));
}
