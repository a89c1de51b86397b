/*
 * Holds one month's wage rows in memory for the calculation and the batch edit. load reads the
 * rows, the table's real column names and an index by employee code, and keeps an untouched copy.
 * setNumber, setNumberEverywhere and apply change rows and mark the changed columns. write then
 * updates, by F_ID, only the rows where a marked column differs from that copy. The marks are per
 * column, so every row that is written carries all marked columns. load must run first, and it
 * clears the marks.
 */
#include "payroll/WageSheetRows.h"

#include "app/Database.h"
#include "app/SqlDialect.h"
#include "payroll/WageSheet.h"

namespace {

// The longest text result apply will store in a text column.
constexpr int textFieldSize = 255;

} // namespace

bool WageSheetRows::load(Database &db, const QString &key)
{
    // The column names are read first, so hasColumn and write use this database's spelling.
    m_fields = WageSheet::rowFields(db);
    RowSet stored;
    if (!db.select(QStringLiteral("select * from wg_salaryREC where F_Month = :month order by F_Code, F_ID"),
                   {{QStringLiteral("month"), key}}, &stored))
        return false;
    m_rows = FormulaRow::fromRows(stored);
    // This is the copy write compares against. write does not refresh it, so a second write sends
    // the same rows again.
    m_loaded = m_rows;
    const int id = stored.fieldIndex(QStringLiteral("F_ID"));
    const int code = WageColumns::find(u"F_Code")->slot;
    m_ids.clear();
    m_rowsOf.clear();
    for (int r = 0; r < count(); ++r) {
        m_ids.push_back(stored.value(r, id).toLongLong());
        // Codes are case-folded, so "e01" and "E01" share one entry. Several rows of one employee
        // give a list of row indexes in load order.
        m_rowsOf[m_rows[std::size_t(r)].text(code).toCaseFolded()].append(r);
    }
    // No column is written until it is changed again.
    m_numbers.fill(false);
    m_texts.fill(false);
    return true;
}

QString WageSheetRows::employee(int r) const
{
    const FormulaRow &row = m_rows[std::size_t(r)];
    const QString name = row.text(WageColumns::find(u"F_Name")->slot).trimmed();
    return QStringLiteral("员工 %1").arg(row.text(WageColumns::find(u"F_Code")->slot))
        + (name.isEmpty() ? QString() : QStringLiteral("（%1）").arg(name));
}

void WageSheetRows::setNumber(int r, int slot, Decimal value)
{
    m_rows[std::size_t(r)].setNumber(slot, value);
    // The whole column is marked, though write still skips rows whose value did not change.
    m_numbers[std::size_t(slot)] = true;
}

void WageSheetRows::setNumberEverywhere(int slot, Decimal value)
{
    for (FormulaRow &row : m_rows)
        row.setNumber(slot, value);
    m_numbers[std::size_t(slot)] = true;
}

WageSheetRows::Fault WageSheetRows::apply(const Formula &formula, const QString &code, FormulaContext *context)
{
    // With no rows, any formula succeeds without its columns being checked, and nothing is marked.
    if (m_rows.empty())
        return {};
    QStringList used = formula.columns();
    // The target column is checked along with the columns the formula reads. A missing one is
    // reported at row 0, since it concerns no single row.
    used.prepend(code);
    for (const QString &column : std::as_const(used))
        if (!hasColumn(column))
            return {0, QStringLiteral("本数据库的工资表中没有栏目 %1").arg(column)};
    const WageColumns::Column column = *WageColumns::find(code);
    const bool text = column.kind == WageColumns::Kind::Text;
    // Rows are worked in order, and each result is stored before the next row. After a fault, the
    // earlier rows keep their new values, but the column is not marked by this call.
    for (int r = 0; r < count(); ++r) {
        FormulaRow &row = m_rows[std::size_t(r)];
        const Formula::Value value = formula.evaluate(row, context);
        if (!value.ok())
            return {r, value.error};
        if (text) {
            if (value.text.size() > textFieldSize)
                return {r, QStringLiteral("结果超过 %1 个字").arg(textFieldSize)};
            row.setText(column.slot, value.text);
            continue;
        }
        // The column keeps four decimals; later formulas see what it keeps.
        const auto money = value.number.toMoney();
        // A result outside Money's range stops the formula at this row.
        if (!money)
            return {r, QStringLiteral("结果超出金额的范围")};
        row.setNumber(column.slot, Decimal::fromMoney(*money));
    }
    (text ? m_texts[std::size_t(column.slot)] : m_numbers[std::size_t(column.slot)]) = true;
    return {};
}

bool WageSheetRows::write(Database &db, int *changed)
{
    QStringList sets;
    // The SET clause is built once from the marked columns. Its parameter names (n plus slot, t
    // plus slot) are the same for every row, so one statement serves all rows.
    for (int s = 0; s < WageColumns::numberCount; ++s)
        if (m_numbers[std::size_t(s)])
            sets.append(QStringLiteral("%1 = :n%2").arg(m_fields.value(WageColumns::numberCode(s)), QString::number(s)));
    for (int s = 0; s < WageColumns::textCount; ++s)
        if (m_texts[std::size_t(s)])
            sets.append(QStringLiteral("%1 = :t%2").arg(m_fields.value(WageColumns::textCode(s).toLower()), QString::number(s)));
    QList<QVariantMap> values;
    for (int r = 0; r < count(); ++r) {
        const FormulaRow &before = m_loaded[std::size_t(r)];
        const FormulaRow &after = m_rows[std::size_t(r)];
        bool differs = false;
        for (int s = 0; s < WageColumns::numberCount && !differs; ++s)
            differs = m_numbers[std::size_t(s)] && Decimal::compare(before.number(s), after.number(s)) != 0;
        for (int s = 0; s < WageColumns::textCount && !differs; ++s)
            differs = m_texts[std::size_t(s)] && before.text(s) != after.text(s);
        if (!differs)
            continue;
        QVariantMap row{{QStringLiteral("id"), m_ids[std::size_t(r)]}};
        // Every marked column goes into each written row, not only the columns that changed in it.
        for (int s = 0; s < WageColumns::numberCount; ++s)
            if (m_numbers[std::size_t(s)])
                row.insert(QStringLiteral("n%1").arg(s), db.dialect().money(after.number(s).toMoney().value_or(Money())));
        for (int s = 0; s < WageColumns::textCount; ++s)
            if (m_texts[std::size_t(s)])
                row.insert(QStringLiteral("t%1").arg(s), after.text(s));
        values.append(std::move(row));
    }
    // The count is of rows sent, set before the update runs.
    if (changed)
        *changed = int(values.size());
    // Nothing to write counts as success. Otherwise the one update runs once per parameter map.
    return values.isEmpty()
        || db.execEach(QStringLiteral("update wg_salaryREC set %1 where F_ID = :id").arg(sets.join(QStringLiteral(", "))),
                       values);
}
