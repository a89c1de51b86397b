/*
 * Writes wage sheets into a test database in the shape their creation leaves them, for the payout
 * tests. addSheet writes one wg_Month header keyed by the month text and one wg_salaryREC row per
 * Wage. addTwoMonths builds March and February on top of it, with awkward department names, quotes
 * and a missing amount. codes and sheetRows read the salary rows back so a test can compare
 * employee codes. No state is kept apart from the Database the caller passes in.
 */
#pragma once

// Wage sheets written as their creation leaves them, for the payout tests.

#include "app/Database.h"
#include "app/RowSet.h"

#include <QStringList>
#include <QTest>

namespace payout {

// Month keys are YYYYMM text; addSheet splits them with left(4) and mid(4), so "202403" gives year
// 2024 and month 3.
inline const QString march = QStringLiteral("202403");
inline const QString february = QStringLiteral("202402");

struct Wage
{
    QString code;
    QString name;
    QString dept;
    // A QVariant so that an invalid value is bound as NULL, as for employee 02 in March.
    QVariant paid; // F_gz115
};

// The sheet's header and one wage row per employee.
inline void addSheet(Database &db, const QString &month, const QList<Wage> &wages)
{
    // The title keeps mid(4) as text, so "202403" gives "2024年03月工资表", while toInt drops the
    // leading zero for F_Month.
    QVERIFY(db.exec(QStringLiteral("insert into wg_Month(F_Year, F_Month, F_TableName, F_CnTitle) "
                                   "values(:y, :m, :k, :t)"),
                    {{QStringLiteral("y"), month.left(4).toInt()},
                     {QStringLiteral("m"), month.mid(4).toInt()},
                     {QStringLiteral("k"), month},
                     {QStringLiteral("t"), month.left(4) + QStringLiteral("年") + month.mid(4) + QStringLiteral("月工资表")}}));
    // Both :p placeholders take the same bound value, so F_gz116 and F_gz115 always match on these
    // rows.
    for (const Wage &w : wages)
        QVERIFY(db.exec(QStringLiteral("insert into wg_salaryREC(F_Month, F_Code, F_Name, F_Dept, F_gz116, F_gz115) "
                                       "values(:k, :c, :n, :d, :p, :p)"),
                        {{QStringLiteral("k"), month},
                         {QStringLiteral("c"), w.code},
                         {QStringLiteral("n"), w.name},
                         {QStringLiteral("d"), w.dept},
                         {QStringLiteral("p"), w.paid}}));
}

// March with departments that look like wildcards, a name with quotes and
// a row without an amount; February with another amount for one of them.
inline void addTwoMonths(Database &db)
{
    addSheet(db, march,
             {{QStringLiteral("03"), QStringLiteral("王五"), QStringLiteral("生产一部"), 2.01},
              {QStringLiteral("01"), QStringLiteral("张三"), QStringLiteral("生产二部"), 1288.88},
              {QStringLiteral("02"), QStringLiteral("O'Neil \"李\""), QStringLiteral("车间'一"), QVariant()},
              {QStringLiteral("04"), QStringLiteral("赵六"), QStringLiteral("5_班"), 0.99},
              {QStringLiteral("05"), QStringLiteral("钱七"), QStringLiteral("50%班"), 100.0},
              {QStringLiteral("06"), QStringLiteral("孙八"), QString(), 12.3456}});
    // February holds only 01, at 500.0, so a test that reads the wrong month sees a different
    // amount than March's 1288.88.
    addSheet(db, february, {{QStringLiteral("01"), QStringLiteral("张三"), QStringLiteral("生产二部"), 500.0}});
}

// Codes in the RowSet's row order, with rows.text giving each F_Code.
inline QStringList codes(const RowSet &rows)
{
    QStringList result;
    for (int r = 0; r < rows.rowCount(); ++r)
        result.append(rows.text(r, QStringLiteral("F_Code")));
    return result;
}

inline RowSet sheetRows(Database &db)
{
    RowSet rows;
    // Every salary row of every month, ordered by F_ID.
    db.select(QStringLiteral("select * from wg_salaryREC order by F_ID"), {}, &rows);
    return rows;
}

} // namespace payout
