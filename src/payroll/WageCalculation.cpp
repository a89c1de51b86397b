/*
 * Runs the month recalculation. run opens the transaction, locks the month and parses every
 * enabled master formula once into Items. It then decides whether later months of the year must be
 * recalculated too. calculateMonth fills one month's rows from piece counts and daily items,
 * evaluates the Items in order and writes the changed rows. It returns an empty string on success
 * or the message that stops the run, and run returns before the commit on any such message. rows
 * reports the requested month only, while changed adds up over every month calculated.
 */
#include "payroll/WageCalculation.h"

#include "app/Database.h"
#include "app/TdmData.h"
#include "payroll/MonthSheetStore.h"
#include "payroll/WageFormulas.h"
#include "payroll/WageSheet.h"
#include "payroll/WageSheetRows.h"
#include "payroll/YearToDate.h"

namespace {

// Appended to messages that stop the run because of a formula or the data, telling the user
// nothing was written.
const QString cancelled = QStringLiteral("本次计算已取消，工资数据未作任何修改。");

// Joins sheet titles for the messages that list several months.
QString titles(const QStringList &months)
{
    QStringList shown;
    for (const QString &month : months)
        shown.append(MonthSheetStore::sheetTitle(month));
    return shown.join(QStringLiteral("、"));
}

} // namespace

// An enabled master item with its parsed formula. It is built once in run and reused for every
// month calculated.
struct WageCalculation::Item
{
    QString code;
    QString name;
    Formula formula;
};

QString WageCalculation::storeFailure() const
{
    // Adds the database's own error text, in parentheses, to the connection failure text.
    return connectionFailureText() + QStringLiteral("（%1）").arg(m_db.errorText());
}

QString WageCalculation::laterMonthsQuestion(const QString &monthKey, const QStringList &later)
{
    // Names the later months and the month whose change they would take over, before the caller
    // reruns with Recalculate.
    return QStringLiteral("同一年中以后月份的工资表已经存在：%1。\n它们的累计数（ytd、ytdmonths、prev）取自%2，"
                          "本月计算后会随之改变。\n是否按月份顺序把这些月份一并重新计算？（取消则本次不作任何计算）")
        .arg(titles(later), MonthSheetStore::sheetTitle(monthKey));
}

WageCalculation::Outcome WageCalculation::run(const QString &monthKey, LaterMonths later)
{
    Outcome outcome;
    const auto failed = [&outcome](const QString &why) {
        outcome.status = Outcome::Status::Failed;
        outcome.message = why;
        return outcome;
    };

    Transaction transaction(m_db);
    if (!transaction.isActive())
        return failed(storeFailure());
    // The month is taken before anything is read: another workstation
    // calculating it finishes first, and this one starts from its result.
    QString error;
    // An empty error means the month has no sheet; any error text means the read failed.
    if (!WageSheet::header(m_db, monthKey, &error, WageSheet::Lock::ForWriting)) {
        if (!error.isEmpty())
            return failed(storeFailure());
        outcome.status = Outcome::Status::NoMonth;
        outcome.message = WageSheet::missingText(monthKey);
        return outcome;
    }

    // The master set decides what is calculated, in its calculation order.
    RowSet master;
    // Every master row is read, disabled ones included, so namesOf knows every item name even when
    // that item's formula is not run.
    if (!m_db.select(QStringLiteral("select F_Code, F_Name, F_Flag, F_Expression from Sys_wgcols "
                                    "where F_tblName = 'sys' order by F_CaluOrder, F_ID"),
                     {}, &master))
        return failed(storeFailure());
    const Formula::Environment names = WageFormulas::namesOf(master);
    QList<Item> items;
    bool yearToDate = false;
    for (int r = 0; r < master.rowCount(); ++r) {
        const QString text = master.text(r, QStringLiteral("F_Expression"));
        // Disabled items and blank formulas are skipped. A formula that fails forItem stops the
        // run before any row is read.
        if (!master.value(r, QStringLiteral("F_Flag")).toBool() || text.trimmed().isEmpty())
            continue;
        Item item{master.text(r, QStringLiteral("F_Code")).trimmed(), master.text(r, QStringLiteral("F_Name")), {}};
        WageFormulas::Checked checked = WageFormulas::forItem(item.code, text, names);
        if (!checked.ok())
            return failed(QStringLiteral("%1的计算工式“%2”有误：%3。%4").arg(WageSheet::itemLabel(item.name, item.code), text, checked.error, cancelled));
        item.formula = std::move(checked.formula);
        // One formula that uses the year-to-date functions is enough to make the later months
        // depend on this one.
        yearToDate = yearToDate || YearToDate::usedBy(item.formula);
        items.append(std::move(item));
    }

    // Later months of the year read this one's figures only through the
    // year-to-date functions; without them they do not change.
    QStringList laterMonths;
    if (yearToDate) {
        RowSet found;
        // Keys are compared as text up to the year's month 12. For a key of the form 202403, this
        // finds 202404 to 202412.
        if (!m_db.select(QStringLiteral("select F_TableName from wg_Month where F_TableName > :month "
                                        "and F_TableName <= :last order by F_TableName"),
                         {{QStringLiteral("month"), monthKey}, {QStringLiteral("last"), monthKey.left(4) + QStringLiteral("12")}},
                         &found))
            return failed(storeFailure());
        for (int r = 0; r < found.rowCount(); ++r)
            laterMonths.append(found.text(r, QStringLiteral("F_TableName")));
    }
    // With Refuse, nothing is calculated and the later months are returned. The caller can ask
    // laterMonthsQuestion and run again with Recalculate.
    if (!laterMonths.isEmpty() && later == LaterMonths::Refuse) {
        outcome.status = Outcome::Status::LaterMonths;
        outcome.laterMonths = laterMonths;
        outcome.message = QStringLiteral("同一年中以后月份的工资表（%1）的累计数会随本月改变，须按月份顺序一并重新计算。%2")
                              .arg(titles(laterMonths), cancelled);
        return outcome;
    }

    // The requested month goes first, then later months in ascending order. Each later month reads
    // the earlier ones' figures as already written in this same transaction.
    if (const QString why = calculateMonth(monthKey, items, outcome); !why.isEmpty())
        return failed(why);
    // Each calculateMonth overwrites outcome.rows, so the requested month's count is kept here and
    // put back after the loop.
    const int rows = outcome.rows;
    for (const QString &month : std::as_const(laterMonths))
        if (const QString why = calculateMonth(month, items, outcome); !why.isEmpty())
            return failed(why);
    outcome.rows = rows;
    outcome.laterMonths = laterMonths;

    if (!transaction.commit())
        return failed(storeFailure());
    outcome.status = Outcome::Status::Calculated;
    return outcome;
}

QString WageCalculation::calculateMonth(const QString &monthKey, const QList<Item> &items, Outcome &outcome)
{
    QString error;
    const auto header = WageSheet::header(m_db, monthKey, &error, WageSheet::Lock::ForWriting);
    if (!header)
        return error.isEmpty() ? WageSheet::missingText(monthKey) : storeFailure();
    // Both dates are needed, because they bound the piece and daily item queries below.
    if (!header->from.isValid() || !header->to.isValid())
        return MonthSheetStore::sheetTitle(monthKey) + QStringLiteral("的计件工资统计时段无效。");

    WageSheetRows rows;
    if (!rows.load(m_db, monthKey))
        return storeFailure();
    outcome.rows = rows.count();
    // afterDate is the day after the period's end and is used with "<", so the last day counts
    // whatever its time. For example, a period ending on the 31st takes records before the 1st of
    // the next month.
    const QVariantMap period{{QStringLiteral("fromDate"), header->from}, {QStringLiteral("afterDate"), header->to.addDays(1)}};

    // Piece work: every row from the period's piece counts, 0 without any,
    // so counts deleted or moved to a colleague no longer pay.
    if (!rows.hasColumn(QStringLiteral("f_gz205")))
        return QStringLiteral("本数据库的工资表中没有计件工资栏目 f_gz205。%1").arg(cancelled);
    // The hasColumn check above has already made sure the sheet has f_gz205. find on this code
    // gives slot 25: group 2, index 5.
    const int pieceSlot = WageColumns::find(u"f_gz205")->slot;
    RowSet pieces;
    // Each record is rounded to whole ten-thousandths on the server and summed as an integer, so
    // the total is exact.
    if (!m_db.select(QStringLiteral("select F_EmpCode, sum(cast(round(F_TotalPrice * 10000) as bigint)) as F_Units "
                                    "from wg_ShengChanRec where F_DateTime >= :fromDate and F_DateTime < :afterDate "
                                    "group by F_EmpCode"),
                     period, &pieces))
        return storeFailure();
    // Zeroing every row first is what brings an employee without piece counts in the period down
    // to 0.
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
        return storeFailure();
    for (const QVariantList &total : daily.rows()) {
        const QString itemCode = total.at(1).toString().trimmed();
        // The item code must name a money column that the sheet has. Text columns and unknown
        // codes are skipped.
        const auto column = WageColumns::find(itemCode);
        if (!column || column->kind != WageColumns::Kind::Number || !rows.hasColumn(itemCode))
            continue;
        for (int r : rows.rowsOf(total.at(0).toString()))
            rows.setNumber(r, column->slot, Decimal::fromMoney(Money::fromUnits(total.at(2).toLongLong())));
    }

    // The figures of the year's earlier months, read once for all formulas.
    QList<Formula> formulas;
    for (const Item &item : items)
        formulas.append(item.formula);
    YearToDate yearToDate;
    if (!yearToDate.load(m_db, monthKey, formulas, rows))
        return storeFailure();

    // The formulas, in calculation order over every row of the month.
    for (const Item &item : items) {
        // Each formula writes its item's column in memory, so the items after it read the new
        // value.
        const WageSheetRows::Fault fault = rows.apply(item.formula, item.code, &yearToDate);
        if (!fault.ok())
            return QStringLiteral("%1%2的计算工式“%3”在%4处无法计算：%5。%6")
                .arg(MonthSheetStore::sheetTitle(monthKey), WageSheet::itemLabel(item.name, item.code), item.formula.text(),
                     rows.employee(fault.row), fault.why, cancelled);
    }

    int changed = 0;
    if (!rows.write(m_db, &changed))
        return storeFailure();
    // changed is added across months, while rows is overwritten per month.
    outcome.changed += changed;
    return {};
}
