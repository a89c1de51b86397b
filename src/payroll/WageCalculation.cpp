#include "payroll/WageCalculation.h"

#include "app/Database.h"
#include "app/TdmData.h"
#include "payroll/WageFormulas.h"
#include "payroll/WageSheet.h"

#include <QHash>
#include <array>

namespace {

const QString cancelled = QStringLiteral("本次计算已取消，工资数据未作任何修改。");

struct Item
{
    QString code;
    QString name;
    Formula formula;
    WageColumns::Column column;
};

QString itemLabel(const Item &item)
{
    return item.name.trimmed().isEmpty() ? QStringLiteral("工资项目 %1").arg(item.code)
                                         : QStringLiteral("工资项目“%1”（%2）").arg(item.name, item.code);
}

// Employee codes compare without case, as the store compares them.
QString codeKey(const QString &code) { return code.toCaseFolded(); }

// The wage columns a run may write, and the statement that writes them.
class Written
{
public:
    void number(int slot) { m_numbers[std::size_t(slot)] = true; }
    void text(int slot) { m_texts[std::size_t(slot)] = true; }

    bool changed(const FormulaRow &before, const FormulaRow &after) const
    {
        for (int s = 0; s < WageColumns::numberCount; ++s)
            if (m_numbers[std::size_t(s)] && Decimal::compare(before.number(s), after.number(s)) != 0)
                return true;
        for (int s = 0; s < WageColumns::textCount; ++s)
            if (m_texts[std::size_t(s)] && before.text(s) != after.text(s))
                return true;
        return false;
    }

    QString statement(const QHash<QString, QString> &fields) const
    {
        QStringList sets;
        for (int s = 0; s < WageColumns::numberCount; ++s)
            if (m_numbers[std::size_t(s)])
                sets.append(QStringLiteral("%1 = :n%2").arg(fields.value(WageColumns::numberCode(s)), QString::number(s)));
        for (int s = 0; s < WageColumns::textCount; ++s)
            if (m_texts[std::size_t(s)])
                sets.append(QStringLiteral("%1 = :t%2").arg(fields.value(WageColumns::textCode(s).toLower()), QString::number(s)));
        return QStringLiteral("update wg_salaryREC set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where F_ID = :id");
    }

    QVariantMap values(qint64 id, const FormulaRow &row) const
    {
        QVariantMap values{{QStringLiteral("id"), id}};
        for (int s = 0; s < WageColumns::numberCount; ++s)
            if (m_numbers[std::size_t(s)])
                values.insert(QStringLiteral("n%1").arg(s), row.number(s).toMoney().value_or(Money()).toDouble());
        for (int s = 0; s < WageColumns::textCount; ++s)
            if (m_texts[std::size_t(s)])
                values.insert(QStringLiteral("t%1").arg(s), row.text(s));
        return values;
    }

private:
    std::array<bool, WageColumns::numberCount> m_numbers{};
    std::array<bool, WageColumns::textCount> m_texts{};
};

constexpr int textFieldSize = 255;

} // namespace

WageCalculation::Outcome WageCalculation::run(const QString &monthKey)
{
    Outcome outcome;
    const auto failed = [&outcome](const QString &why) {
        outcome.status = Outcome::Status::Failed;
        outcome.message = why;
        return outcome;
    };
    const auto storeFailed = [&] {
        return failed(connectionFailureText() + QStringLiteral("（%1）").arg(m_db.errorText()));
    };

    QString error;
    const auto header = WageSheet::header(m_db, monthKey, &error);
    if (!header) {
        if (!error.isEmpty())
            return storeFailed();
        outcome.status = Outcome::Status::NoMonth;
        outcome.message = WageSheet::missingText(monthKey);
        return outcome;
    }
    if (!header->from.isValid() || !header->to.isValid())
        return failed(QStringLiteral("%1工资表的计件工资统计时段无效。").arg(WageSheet::monthTitle(monthKey)));

    Transaction transaction(m_db);
    if (!transaction.isActive())
        return storeFailed();
    const QHash<QString, QString> fields = WageSheet::rowFields(m_db);

    // The master set decides what is calculated, in its calculation order.
    RowSet master;
    if (!m_db.select(QStringLiteral("select F_Code, F_Name, F_Flag, F_Expression from Sys_wgcols "
                                    "where F_tblName = 'sys' order by F_CaluOrder, F_ID"),
                     {}, &master))
        return storeFailed();
    const Formula::Environment names = WageFormulas::namesOf(master);
    QList<Item> items;
    for (int r = 0; r < master.rowCount(); ++r) {
        const QString text = master.text(r, QStringLiteral("F_Expression"));
        if (!master.value(r, QStringLiteral("F_Flag")).toBool() || text.trimmed().isEmpty())
            continue;
        Item item{master.text(r, QStringLiteral("F_Code")).trimmed(), master.text(r, QStringLiteral("F_Name")), {}, {}};
        WageFormulas::Checked checked = WageFormulas::forItem(item.code, text, names);
        if (!checked.ok())
            return failed(QStringLiteral("%1的计算工式“%2”有误：%3。%4").arg(itemLabel(item), text, checked.error, cancelled));
        item.formula = std::move(checked.formula);
        item.column = *WageColumns::find(item.code);
        items.append(std::move(item));
    }

    RowSet stored;
    if (!m_db.select(QStringLiteral("select * from wg_salaryREC where F_Month = :month order by F_Code, F_ID"),
                     {{QStringLiteral("month"), monthKey}}, &stored))
        return storeFailed();
    std::vector<FormulaRow> rows = FormulaRow::fromRows(stored);
    const std::vector<FormulaRow> before = rows;
    outcome.rows = int(rows.size());
    const int idField = stored.fieldIndex(QStringLiteral("F_ID"));
    const WageColumns::Column codeColumn = *WageColumns::find(u"F_Code");
    const WageColumns::Column nameColumn = *WageColumns::find(u"F_Name");
    QHash<QString, QList<int>> rowsOf;
    for (int r = 0; r < int(rows.size()); ++r)
        rowsOf[codeKey(rows[std::size_t(r)].text(codeColumn.slot))].append(r);
    const auto employee = [&rows, codeColumn, nameColumn](int r) {
        const FormulaRow &row = rows[std::size_t(r)];
        const QString name = row.text(nameColumn.slot).trimmed();
        return QStringLiteral("员工 %1").arg(row.text(codeColumn.slot)) + (name.isEmpty() ? QString() : QStringLiteral("（%1）").arg(name));
    };
    const QVariantMap period{{QStringLiteral("fromDate"), header->from}, {QStringLiteral("afterDate"), header->to.addDays(1)}};
    Written written;

    // Piece work: every row from the period's piece counts, 0 without any,
    // so counts deleted or moved to a colleague no longer pay.
    const int pieceSlot = WageColumns::find(u"f_gz205")->slot;
    if (!fields.contains(QStringLiteral("f_gz205")))
        return failed(QStringLiteral("本数据库的工资表中没有计件工资栏目 f_gz205。%1").arg(cancelled));
    RowSet pieces;
    if (!m_db.select(QStringLiteral("select F_EmpCode, sum(cast(round(F_TotalPrice * 10000) as bigint)) as F_Units "
                                    "from wg_ShengChanRec where F_DateTime >= :fromDate and F_DateTime < :afterDate "
                                    "group by F_EmpCode"),
                     period, &pieces))
        return storeFailed();
    for (FormulaRow &row : rows)
        row.setNumber(pieceSlot, Decimal());
    for (const QVariantList &total : pieces.rows())
        for (int r : rowsOf.value(codeKey(total.at(0).toString())))
            rows[std::size_t(r)].setNumber(pieceSlot, Decimal::fromMoney(Money::fromUnits(total.at(1).toLongLong())));
    written.number(pieceSlot);

    // Daily items: each employee's total per item, into the item's column.
    // An item that names no wage column of the sheet, or an employee without
    // a row, does not count; columns without daily items keep their values.
    RowSet daily;
    if (!m_db.select(QStringLiteral("select F_Code, F_Itemcode, sum(cast(round(F_Price * 10000) as bigint)) as F_Units "
                                    "from wg_EnterOut where F_MakeDate >= :fromDate and F_MakeDate < :afterDate "
                                    "group by F_Code, F_Itemcode"),
                     period, &daily))
        return storeFailed();
    for (const QVariantList &total : daily.rows()) {
        const QString itemCode = total.at(1).toString().trimmed();
        const auto column = WageColumns::find(itemCode);
        if (!column || column->kind != WageColumns::Kind::Number || !fields.contains(itemCode.toLower()))
            continue;
        for (int r : rowsOf.value(codeKey(total.at(0).toString()))) {
            rows[std::size_t(r)].setNumber(column->slot, Decimal::fromMoney(Money::fromUnits(total.at(2).toLongLong())));
            written.number(column->slot);
        }
    }

    // The formulas, in calculation order over every row of the month.
    for (const Item &item : std::as_const(items)) {
        if (rows.empty())
            break;
        QStringList used = item.formula.columns();
        used.prepend(item.code);
        for (const QString &code : std::as_const(used))
            if (!fields.contains(code.toLower()))
                return failed(QStringLiteral("%1的计算工式“%2”在%3处无法计算：本数据库的工资表中没有栏目 %4。%5")
                                  .arg(itemLabel(item), item.formula.text(), employee(0), code, cancelled));
        const bool text = item.column.kind == WageColumns::Kind::Text;
        for (int r = 0; r < int(rows.size()); ++r) {
            FormulaRow &row = rows[std::size_t(r)];
            const Formula::Value value = item.formula.evaluate(row);
            QString why = value.error;
            if (why.isEmpty() && text && value.text.size() > textFieldSize)
                why = QStringLiteral("结果超过 %1 个字").arg(textFieldSize);
            const auto money = text || !why.isEmpty() ? std::nullopt : value.number.toMoney();
            if (why.isEmpty() && !text && !money)
                why = QStringLiteral("结果超出金额的范围");
            if (!why.isEmpty())
                return failed(QStringLiteral("%1的计算工式“%2”在%3处无法计算：%4。%5")
                                  .arg(itemLabel(item), item.formula.text(), employee(r), why, cancelled));
            if (text)
                row.setText(item.column.slot, value.text);
            else
                row.setNumber(item.column.slot, Decimal::fromMoney(*money));
        }
        if (text)
            written.text(item.column.slot);
        else
            written.number(item.column.slot);
    }

    QList<QVariantMap> changes;
    for (int r = 0; r < int(rows.size()); ++r)
        if (written.changed(before[std::size_t(r)], rows[std::size_t(r)]))
            changes.append(written.values(stored.value(r, idField).toLongLong(), rows[std::size_t(r)]));
    if (!m_db.execEach(written.statement(fields), changes) || !transaction.commit())
        return storeFailed();
    outcome.changed = int(changes.size());
    outcome.status = Outcome::Status::Calculated;
    return outcome;
}
