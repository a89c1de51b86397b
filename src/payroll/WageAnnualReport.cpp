/*
 * Builds the annual report of one wage item, per employee or per department. itemNames lists the
 * items that can be chosen. itemColumn maps a chosen name to a numeric wage-row field. statements
 * turns that field, a year and the filter into a script over tempGZNB. run executes the script
 * inside one WorkTableRefill, reporting progress after each step, and reads the result back.
 */
#include "payroll/WageAnnualReport.h"

#include "app/Database.h"
#include "app/SqlDialect.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "payroll/WageColumns.h"
#include "payroll/WageSheet.h"
#include "payroll/WageStatsFilter.h"
#include "payroll/WageTotals.h"

namespace {

// Lists the columns in month order. Each insert below supplies twelve values that must line up
// with these columns position by position.
const QString monthList = QStringLiteral("F_m1, F_m2, F_m3, F_m4, F_m5, F_m6, F_m7, F_m8, F_m9, F_m10, F_m11, F_m12");

QString monthColumn(int m) { return QStringLiteral("F_m%1").arg(m); }

} // namespace

QString WageAnnualReport::unknownItemText(const QString &name)
{
    return QStringLiteral("没有名称为“%1”的工资项目，请重新选择需要统计的项目！").arg(name);
}

QString WageAnnualReport::yearCaption(int year) { return QStringLiteral("年份：") + QString::number(year); }

QStringList WageAnnualReport::itemNames(Database &db)
{
    RowSet rows;
    QStringList names;
    // Offers only master items (F_tblName 'sys') with F_Flag 1 and a non-empty name, whose F_i is
    // 2 or 3 or whose code is f_gz116, in code order. A failed read shows the message and returns
    // an empty list.
    if (!db.select(QStringLiteral("select F_Name from Sys_wgcols where F_tblName = 'sys' and F_Flag = 1 and F_Name <> '' "
                                  "and (F_i = 2 or F_i = 3 or F_Code = 'f_gz116') order by F_Code"),
                   {}, &rows)) {
        ShowMsg(connectionFailureText(), MsgError);
        return names;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        names.append(rows.text(r, QStringLiteral("F_Name")));
    return names;
}

QString WageAnnualReport::itemColumn(Database &db, const QString &name)
{
    RowSet rows;
    // Several items may share a name. Flagged ones are tried first, then by code. The first whose
    // lowered code is a known number column that the wage row also has wins. Otherwise, or when
    // the read fails, the result is empty.
    if (!db.select(QStringLiteral("select F_Code from Sys_wgcols where F_tblName = 'sys' and F_Name = :name "
                                  "order by F_Flag desc, F_Code"),
                   {{QStringLiteral("name"), name}}, &rows))
        return {};
    const QHash<QString, QString> fields = WageSheet::rowFields(db);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.text(r, QStringLiteral("F_Code")).trimmed().toLower();
        const auto column = WageColumns::find(code);
        if (column && column->kind == WageColumns::Kind::Number && fields.contains(code))
            return fields.value(code);
    }
    return {};
}

GridColumns WageAnnualReport::columns(Per per)
{
    GridColumns columns;
    if (per == Per::Employee)
        columns = {GridColumn::text(QStringLiteral("F_code"), QStringLiteral("编号")).locked().withFooterText(QStringLiteral("合  计")),
                   GridColumn::text(QStringLiteral("F_name"), QStringLiteral("姓名")).locked()};
    else
        columns = {GridColumn::text(QStringLiteral("F_dept"), QStringLiteral("部门"), 100).locked().withFooterText(QStringLiteral("合  计"))};
    static const char *const months[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                         "七月", "八月", "九月", "十月", "十一月", "十二月"};
    for (int m = 1; m <= 12; ++m)
        columns.append(GridColumn::number(monthColumn(m), QString::fromUtf8(months[m - 1]), WageTotals::moneyFormat(), 85)
                           .locked().withSum());
    columns.append(GridColumn::number(QStringLiteral("F_HJprice"), QStringLiteral("总计"), WageTotals::moneyFormat(), 100)
                       .locked().withSum());
    return columns;
}

QList<WageAnnualReport::Statement> WageAnnualReport::statements(const SqlDialect &dialect, Per per, const QString &column, int year,
                                                               const WageStatsFilter &filter)
{
    // The employee boxes only: the year decides the months.
    WageStatsFilter people = filter;
    // Clears the month bounds so the filter adds only its other conditions; each month's insert
    // binds its own :Month instead.
    people.fromMonth.reset();
    people.toMonth.reset();
    QVariantMap peopleParams;
    const QString conditions = people.conditions(peopleParams);

    QList<Statement> sql{{QStringLiteral("delete from tempGZNB"), {}}};
    // One raw row per wage row of each month, carrying the item in its month's column.
    for (int m = 1; m <= 12; ++m) {
        QStringList values;
        // For m = 3 the values read 0, 0, column, 0, … 0, so each raw row carries the item in F_m3
        // only.
        for (int v = 1; v <= 12; ++v)
            values.append(v == m ? column : QStringLiteral("0"));
        QVariantMap params = peopleParams;
        params.insert(QStringLiteral("Month"), WageStatsFilter::monthKey(QDate(year, m, 1)));
        sql.append({QStringLiteral("insert into tempGZNB(F_code, F_name, F_dept, %1, F_flag) select F_Code, F_Name, F_Dept, "
                                   "%2, 0 from wg_salaryREC where F_Month = :Month %3")
                        .arg(monthList, values.join(QStringLiteral(", ")), conditions),
                    params});
    }
    QStringList sums;
    QStringList units;
    for (int m = 1; m <= 12; ++m) {
        sums.append(WageTotals::exactSum(dialect, monthColumn(m)));
        units.append(WageTotals::unitsOf(monthColumn(m)));
    }
    // Employee grouping writes '' into F_dept, and department grouping writes '' into code and
    // name. That way all three key columns are filled and match the read's order by.
    const QString keys = per == Per::Employee ? QStringLiteral("F_code, F_name, ''") : QStringLiteral("'', '', F_dept");
    const QString group = per == Per::Employee ? QStringLiteral("F_code, F_name") : QStringLiteral("F_dept");
    // Summary rows (F_flag 1) are built from the raw rows (F_flag 0). The next statement deletes
    // the raw rows, leaving one row per key.
    sql.append({QStringLiteral("insert into tempGZNB(F_code, F_name, F_dept, %1, F_flag) select %2, %3, 1 from tempGZNB "
                               "where F_flag = 0 group by %4")
                    .arg(monthList, keys, sums.join(QStringLiteral(", ")), group),
                {}});
    sql.append({QStringLiteral("delete from tempGZNB where F_flag = 0"), {}});
    // Forms the total from the stored month columns as one units sum divided by 10000.0, the same
    // way the accounting totals form their difference.
    sql.append({QStringLiteral("update tempGZNB set F_HJprice = (%1) / 10000.0").arg(units.join(QStringLiteral(" + "))), {}});
    return sql;
}

bool WageAnnualReport::run(Per per, int year, const QString &itemName, const WageStatsFilter &filter, RowSet &rows,
                           const std::function<void(int)> &progress)
{
    rows = RowSet();
    // A blank name, or a name with no numeric column, stops before any database write, and rows
    // have already been emptied.
    if (itemName.trimmed().isEmpty()) {
        ShowMsg(emptyItemText(), MsgInformation);
        return false;
    }
    const QString column = itemColumn(m_db, itemName);
    if (column.isEmpty()) {
        ShowMsg(unknownItemText(itemName), MsgInformation);
        return false;
    }
    // told skips a missing callback. Progress gets 1 before the transaction starts, then 1 to 16
    // after the sixteen statements, then steps().
    const auto told = [&progress](int step) {
        if (progress)
            progress(step);
    };
    told(1);
    WageTotals::WorkTableRefill transaction(m_db);
    bool ok = transaction.isActive();
    int step = 0;
    for (const Statement &statement : statements(m_db.dialect(), per, column, year, filter)) {
        // Once a step fails, ok stays false and later statements are skipped, but progress still
        // advances to its end.
        ok = ok && m_db.exec(statement.sql, statement.params);
        told(++step);
    }
    ok = ok && transaction.commit()
        && m_db.select(QStringLiteral("select * from tempGZNB order by F_code, F_name, F_dept"), {}, &rows);
    told(steps());
    // On failure any partly read rows are dropped, and the reason is reported through WageTotals.
    if (!ok) {
        rows = RowSet();
        WageTotals::reportQueryFailure(m_db);
    }
    return ok;
}
