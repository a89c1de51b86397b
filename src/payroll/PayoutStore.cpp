/*
 * Builds a month's cash payout list. refill copies the sheet's codes, names, departments and
 * F_gz115 amounts into tempWagePutOut and remembers the month. list reads that table back,
 * optionally for one department, and fills the thirteen denomination counts in memory through
 * PayoutSplit. departments reads the remembered month's sheet, confirmAndRemove deletes from the
 * working table, and designedColumns describes a grid whose denomination fields match those list
 * fills.
 */
#include "payroll/PayoutStore.h"

#include "app/Database.h"
#include "app/LikePattern.h"
#include "app/Money.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "payroll/PayoutSplit.h"
#include "payroll/WageColumns.h"

#include <QRegularExpression>

namespace {

const QString monthParam = QStringLiteral("Month");

// Binds the "Month" name that every :Month placeholder here uses.
QVariantMap ofMonth(const QString &month) { return {{monthParam, month}}; }

} // namespace

PayoutStore::PayoutStore(Database &db) : m_db(db) {}

bool PayoutStore::isMonthKey(const QString &key)
{
    // Static, so it is compiled once. It accepts six digits with a month from 01 to 12: "200405"
    // passes and "200413" fails.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    return pattern.match(key).hasMatch();
}

QString PayoutStore::title(const QString &month)
{
    return month.left(4) + QStringLiteral("年") + month.mid(4, 2) + QStringLiteral("月份工资发放零币兑换表");
}

GridColumns PayoutStore::designedColumns()
{
    // The name, code and amount columns are locked; after them come the thirteen denomination
    // columns in denominations() order, each 50 wide.
    GridColumns columns{GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("员工姓名")).locked(),
                        GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编号")).locked(),
                        GridColumn::number(QStringLiteral("F_Price"), QStringLiteral("实发金额"),
                                           QStringLiteral("￥,0.00;-￥,0.00"), 100)
                            .locked()};
    for (const Denomination &d : PayoutSplit::denominations())
        columns.append(GridColumn::number(QString::fromLatin1(d.field), QString::fromUtf8(d.title),
                                          QStringLiteral("0"), 50));
    return withFooters(columns);
}

GridColumns PayoutStore::withFooters(GridColumns columns)
{
    // The first column carries the "合计" label in its footer.
    if (!columns.isEmpty())
        columns.first().withFooterText(QStringLiteral("合计"));
    for (GridColumn &c : columns) {
        const QString field = c.field.toLower();
        // Any field whose lower-cased name contains code, name or dept is left unsummed, so
        // F_Price and every count column get a sum while F_Name and F_Code do not.
        if (!field.contains(QLatin1String("code")) && !field.contains(QLatin1String("name"))
            && !field.contains(QLatin1String("dept")))
            c.withSum();
    }
    return columns;
}

QString PayoutStore::deleteQuestion(const QString &name)
{
    return QStringLiteral("真的要删除员工") + name + QStringLiteral("的工资记录吗？");
}

QString PayoutStore::listFailureText() { return failureTextOr(QStringLiteral("打开操作失败，请检查数据连接... ")); }

bool PayoutStore::anySheet()
{
    return m_db.firstValue(QStringLiteral("select count(*) from wg_Month")).toLongLong() > 0;
}

bool PayoutStore::sheetExists(const QString &month)
{
    return m_db.firstValue(QStringLiteral("select F_ID from wg_Month where F_TableName = :Month"), ofMonth(month))
               .toLongLong()
        > 0;
}

bool PayoutStore::sheetHasRows(const QString &month)
{
    // Reads the first F_ID found, so a month with no rows gives 0, and so does a failed read.
    return m_db.firstValue(QStringLiteral("select F_ID from wg_salaryREC where F_Month = :Month"), ofMonth(month))
               .toLongLong()
        != 0;
}

bool PayoutStore::refill(const QString &month)
{
    Transaction transaction(m_db);
    // Delete and insert run in one transaction, so the working table is never left half-filled.
    const bool done = transaction.isActive() && m_db.exec(QStringLiteral("delete from tempWagePutOut"))
        && m_db.exec(QStringLiteral("insert into tempWagePutOut(F_Code, F_Name, F_dept, F_Price) "
                                    "select F_Code, F_Name, F_Dept, F_gz115 from wg_salaryREC where F_Month = :Month"),
                     ofMonth(month))
        && transaction.commit();
    // The month is remembered only on success, so after a failed refill list and departments still
    // use the previous month.
    if (done)
        m_month = month;
    return done;
}

bool PayoutStore::list(const QString &department, RowSet &rows)
{
    rows = RowSet();
    // Before any successful refill there is nothing to list; this counts as success with no rows.
    if (m_month.isEmpty())
        return true;
    QString sql = QStringLiteral("select * from tempWagePutOut where (1=1) ");
    QVariantMap params;
    const QString typed = department.trimmed();
    if (!typed.isEmpty()) {
        // The typed department goes in as the Dept parameter of a LIKE match on F_dept rather than
        // into the SQL text.
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_dept"), QStringLiteral("Dept"));
        params.insert(QStringLiteral("Dept"), LikePattern::startsWith(typed));
    }
    sql += QStringLiteral("order by F_Code ");
    if (!m_db.select(sql, params, &rows))
        return false;

    // The counts live in the listed rows only: working them out never
    // writes, so listing takes no lock another workstation could wait on.
    const auto &denominations = PayoutSplit::denominations();
    // Positions in denominations() order, so counts[i] lands in the field named by
    // denominations()[i].field.
    QList<int> countColumns;
    for (const Denomination &d : denominations)
        countColumns.append(rows.fieldIndex(QString::fromLatin1(d.field)));
    const int price = rows.fieldIndex(QStringLiteral("F_Price"));
    for (QVariantList &row : rows.rows()) {
        const QVariant amount = row.value(price);
        // An amount that does not convert falls back to a default Money(). For example, 186.50
        // gives one each of the 100, 50, 20, 10, 5 and 1 yuan notes and one 5角 coin.
        const PayoutSplit::Counts counts = PayoutSplit::SplitIntoDenominations(
            FormulaRow::storedNumber(amount).toMoney().value_or(Money()));
        for (int i = 0; i < PayoutSplit::denominationCount; ++i)
            row[countColumns.at(i)] = qlonglong(counts[i]);
    }
    return true;
}

QStringList PayoutStore::departments()
{
    RowSet rows;
    QStringList names;
    // Reads from the sheet itself for the remembered month, not from the working table, and leaves
    // out blank departments.
    if (!m_db.select(QStringLiteral("select distinct F_Dept from wg_salaryREC "
                                    "where F_Month = :Month and F_Dept <> '' order by F_Dept"),
                     ofMonth(m_month), &rows))
        return names;
    for (int r = 0; r < rows.rowCount(); ++r)
        names.append(rows.text(r, QStringLiteral("F_Dept")));
    return names;
}

bool PayoutStore::confirmAndRemove(qint64 id, const QString &name)
{
    // Any answer other than Cancel goes on to delete.
    if (ShowMsg(deleteQuestion(name), MsgQuestion) == MsgCancel)
        return false;
    // Removes the row from the working table only; the wage sheet in wg_salaryREC stays as it is.
    if (m_db.exec(QStringLiteral("delete from tempWagePutOut where F_ID = :id"), {{QStringLiteral("id"), id}}))
        return true;
    ShowMsg(failureTextOr(QStringLiteral("删除操作失败，请检查数据连接... ")), MsgError);
    return false;
}

QString PayoutStore::errorText() const { return m_db.errorText(); }
