/*
 * Builds and runs the wage accounting statistics queries. detailRows reads raw wage rows using
 * detailStatement's text. totals builds its insert with totalsStatement, then, inside one
 * WorkTableRefill, empties tempGZHS, inserts the grouped sums, commits, and reads the table back.
 * Both add the filter's conditions after a where (1=1) prefix and report failures through
 * WageTotals.
 */
#include "payroll/WageAccountingStats.h"

#include "app/Database.h"
#include "app/SqlDialect.h"
#include "payroll/WageStatsFilter.h"
#include "payroll/WageTotals.h"

namespace WageAccountingStats {

QString detailStatement(const WageStatsFilter &filter, QVariantMap &params)
{
    // The filter's conditions fill params with their bound values. order by is appended directly
    // after them.
    return QStringLiteral("select * from wg_salaryREC where (1=1) ") + filter.conditions(params)
        + QStringLiteral("order by F_Month, F_Code");
}

bool detailRows(Database &db, const WageStatsFilter &filter, RowSet &rows)
{
    QVariantMap params;
    const QString sql = detailStatement(filter, params);
    if (db.select(sql, params, &rows))
        return true;
    WageTotals::reportQueryFailure(db);
    return false;
}

QString totalsStatement(const SqlDialect &dialect, const WageStatsFilter &filter, QVariantMap &params)
{
    using WageTotals::exactSum;
    using WageTotals::unitsOf;
    const QString gross = QStringLiteral("F_gz116"), net = QStringLiteral("F_gz115");
    // The difference is taken per row, so a month without gross or net pay
    // adds nothing to it.
    const QString difference = QStringLiteral("sum(%1 - %2) / 10000.0").arg(unitsOf(gross), unitsOf(net));
    // The three sums fill F_yfPrice, F_sfPrice and F_wfPrice in that order. Because the grouping
    // is by code, name, department and account, an employee whose department or account changed
    // within the range gets one line per combination.
    return QStringLiteral("insert into tempGZHS(F_code, F_name, F_dept, F_bank, F_yfPrice, F_sfPrice, F_wfPrice) "
                          "select F_Code, F_Name, F_Dept, F_Bank, %1, %2, %3 from wg_salaryREC where (1=1) ")
               .arg(exactSum(dialect, gross), exactSum(dialect, net), difference)
        + filter.conditions(params) + QStringLiteral("group by F_Code, F_Name, F_Dept, F_Bank");
}

bool totals(Database &db, const WageStatsFilter &filter, RowSet &rows)
{
    QVariantMap params;
    const QString insert = totalsStatement(db.dialect(), filter, params);
    // Read in the grouping's order: an employee who changed department
    // keeps the order of his lines on the server too.
    const QString read = QStringLiteral("select * from tempGZHS order by F_code, F_name, F_dept, F_bank");
    WageTotals::WorkTableRefill transaction(db);
    // The && chain stops at the first refusal. A failed delete or insert therefore never reaches
    // commit, and tempGZHS is read only after a successful commit.
    if (transaction.isActive() && db.exec(QStringLiteral("delete from tempGZHS")) && db.exec(insert, params)
        && transaction.commit() && db.select(read, {}, &rows))
        return true;
    // On any failure the caller gets an empty RowSet, not whatever the select had partly filled.
    rows = RowSet();
    WageTotals::reportQueryFailure(db);
    return false;
}

GridColumns totalsColumns()
{
    const QString money = WageTotals::moneyFormat();
    return {GridColumn::text(QStringLiteral("F_code"), QStringLiteral("员工编号")).locked().withFooterText(QStringLiteral("合计：")),
            GridColumn::text(QStringLiteral("F_name"), QStringLiteral("员工名称")).locked(),
            GridColumn::text(QStringLiteral("F_dept"), QStringLiteral("部  门"), 90).locked(),
            GridColumn::number(QStringLiteral("F_yfPrice"), QStringLiteral("应发工资"), money, 100).locked().withSum(),
            GridColumn::number(QStringLiteral("F_sfPrice"), QStringLiteral("实发工资"), money, 100).locked().withSum(),
            GridColumn::number(QStringLiteral("F_wfPrice"), QStringLiteral("余额"), money, 100).locked().withSum(),
            GridColumn::text(QStringLiteral("F_bank"), QStringLiteral("员工帐号"), 140).locked()};
}

GridColumns detailKeys()
{
    // Uses wg_salaryREC's capitalised field names (F_Code, F_Name, F_Dept), not tempGZHS's
    // lowercase ones. The department column is kept but hidden.
    return {GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码"), 60).centred().locked(),
            GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("员工姓名"), 60).centred().locked(),
            GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("所属部门"), 60).centred().locked().hidden()};
}

} // namespace WageAccountingStats
