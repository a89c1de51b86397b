#include "payroll/WageCalculation.h"

#include "app/Database.h"
#include "app/TdmData.h"
#include "payroll/MonthSheetStore.h"
#include "payroll/WageFormulas.h"
#include "payroll/WageSheet.h"
#include "payroll/WageSheetRows.h"

namespace {

const QString cancelled = QStringLiteral("本次计算已取消，工资数据未作任何修改。");

struct Item
{
    QString code;
    QString name;
    Formula formula;
};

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
        return failed(MonthSheetStore::sheetTitle(monthKey) + QStringLiteral("的计件工资统计时段无效。"));

    Transaction transaction(m_db);
    if (!transaction.isActive())
        return storeFailed();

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
        Item item{master.text(r, QStringLiteral("F_Code")).trimmed(), master.text(r, QStringLiteral("F_Name")), {}};
        WageFormulas::Checked checked = WageFormulas::forItem(item.code, text, names);
        if (!checked.ok())
            return failed(QStringLiteral("%1的计算工式“%2”有误：%3。%4").arg(WageSheet::itemLabel(item.name, item.code), text, checked.error, cancelled));
        item.formula = std::move(checked.formula);
        items.append(std::move(item));
    }

    WageSheetRows rows;
    if (!rows.load(m_db, monthKey))
        return storeFailed();
    outcome.rows = rows.count();
    const QVariantMap period{{QStringLiteral("fromDate"), header->from}, {QStringLiteral("afterDate"), header->to.addDays(1)}};

    // Piece work: every row from the period's piece counts, 0 without any,
    // so counts deleted or moved to a colleague no longer pay.
    if (!rows.hasColumn(QStringLiteral("f_gz205")))
        return failed(QStringLiteral("本数据库的工资表中没有计件工资栏目 f_gz205。%1").arg(cancelled));
    const int pieceSlot = WageColumns::find(u"f_gz205")->slot;
    RowSet pieces;
    if (!m_db.select(QStringLiteral("select F_EmpCode, sum(cast(round(F_TotalPrice * 10000) as bigint)) as F_Units "
                                    "from wg_ShengChanRec where F_DateTime >= :fromDate and F_DateTime < :afterDate "
                                    "group by F_EmpCode"),
                     period, &pieces))
        return storeFailed();
    rows.setNumberEverywhere(pieceSlot, Decimal());
    for (const QVariantList &total : pieces.rows())
        for (int r : rows.rowsOf(total.at(0).toString()))
            rows.setNumber(r, pieceSlot, Decimal::fromMoney(Money::fromUnits(total.at(1).toLongLong())));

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
        if (!column || column->kind != WageColumns::Kind::Number || !rows.hasColumn(itemCode))
            continue;
        for (int r : rows.rowsOf(total.at(0).toString()))
            rows.setNumber(r, column->slot, Decimal::fromMoney(Money::fromUnits(total.at(2).toLongLong())));
    }

    // The formulas, in calculation order over every row of the month.
    for (const Item &item : std::as_const(items)) {
        const WageSheetRows::Fault fault = rows.apply(item.formula, item.code);
        if (!fault.ok())
            return failed(QStringLiteral("%1的计算工式“%2”在%3处无法计算：%4。%5")
                              .arg(WageSheet::itemLabel(item.name, item.code), item.formula.text(), rows.employee(fault.row), fault.why, cancelled));
    }

    if (!rows.write(m_db, &outcome.changed) || !transaction.commit())
        return storeFailed();
    outcome.status = Outcome::Status::Calculated;
    return outcome;
}
