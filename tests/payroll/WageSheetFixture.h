/*
 * Writes a wage month straight into a test database and reads it back. createMonth writes the
 * header and copies the master item rows ('sys') under the month key. addRow inserts one employee
 * row and then sets the given columns one by one. addPieces and addDaily add the piece counts and
 * daily items, and amount reads a money column with four decimals. buildMonth strings these
 * together into sample 202405 and changes the master items after the copy, so the month's own copy
 * and the master differ on purpose. sheetCsv renders the month through WageSheet::csv.
 */
#pragma once

// A wage month written straight into a test database, as the creation of a
// sheet leaves it: the header with its period, the item copy under the month
// key, one row per employee with every money column 0; and the piece counts
// and daily items that flow into it.

#include "app/Database.h"
#include "app/Money.h"
#include "payroll/WageSheet.h"

#include <QDate>
#include <QTest>

namespace WageSheetFixture {

// The two statements are joined with &&, so the item copy is skipped once the header insert fails,
// and false comes back if either fails. The copy takes every Sys_wgcols row whose F_tblName is
// 'sys' at that moment, so master changes made later stay out of the month's copy.
inline bool createMonth(Database &db, const QString &key, const QDate &from, const QDate &to)
{
    return db.exec(QStringLiteral("insert into wg_Month(F_Year, F_Month, F_TableName, F_CnTitle, F_CreateTime, F_Creater, "
                                  "F_begDate, F_endDate) values(:year, :month, :key, :title, '2024-06-01 08:00:00', "
                                  "'admin', :from, :to)"),
                   {{QStringLiteral("year"), key.left(4).toInt()},
                    {QStringLiteral("month"), key.mid(4).toInt()},
                    {QStringLiteral("key"), key},
                    {QStringLiteral("title"), key.left(4) + QStringLiteral("年") + key.mid(4) + QStringLiteral("月工资表")},
                    {QStringLiteral("from"), from},
                    {QStringLiteral("to"), to}})
        && db.exec(QStringLiteral("insert into Sys_wgcols(F_tblName, F_Code, F_Name, F_Flag, F_Expression, F_Width, "
                                  "F_ReadOnly, F_Order, F_Alignment, F_i, F_CaluOrder) select :key, F_Code, F_Name, "
                                  "F_Flag, F_Expression, F_Width, F_ReadOnly, F_Order, F_Alignment, F_i, F_CaluOrder "
                                  "from Sys_wgcols where F_tblName = 'sys'"),
                   {{QStringLiteral("key"), key}});
}

// A row with every money column 0 and every text empty, then the given values.
inline qint64 addRow(Database &db, const QString &key, const QString &code, const QString &name, const QString &dept,
                     const QVariantMap &values = {})
{
    // Column list and placeholder list grow in step. The bank account defaults to "6222" followed
    // by the code, so E01 gets "6222E01".
    QString columns = QStringLiteral("F_Month, F_Code, F_Name, F_Dept, F_Bank");
    QString params = QStringLiteral(":key, :code, :name, :dept, :bank");
    QVariantMap bound{{QStringLiteral("key"), key},
                      {QStringLiteral("code"), code},
                      {QStringLiteral("name"), name},
                      {QStringLiteral("dept"), dept},
                      {QStringLiteral("bank"), QStringLiteral("6222%1").arg(code)}};
    // The ten text columns F_gzt00 to F_gzt09 get '' literals; for example, t = 3 appends
    // "F_gzt03". The "0%1" pattern only covers single digits.
    for (int t = 0; t < 10; ++t) {
        columns += QStringLiteral(", F_gzt0%1").arg(t);
        params += QStringLiteral(", ''");
    }
    // 0 stands for failure, so callers can wrap the result in QVERIFY.
    if (!db.exec(QStringLiteral("insert into wg_salaryREC(%1) values(%2)").arg(columns, params), bound))
        return 0;
    // The new row's F_ID, used to target each later update.
    const qint64 id = db.lastInsertId().toLongLong();
    // Each map key is spliced in as a column name and its value is bound, one UPDATE per entry. On
    // the first failing update 0 is returned, and the inserted row stays.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!db.exec(QStringLiteral("update wg_salaryREC set %1 = :v where F_ID = :id").arg(it.key()),
                     {{QStringLiteral("v"), it.value()}, {QStringLiteral("id"), id}}))
            return 0;
    return id;
}

// Price and total both take the given total with an amount of 1, so F_TotalPrice equals price
// times amount. For example, "800.25" is written as price 800.25, amount 1, total 800.25.
inline bool addPieces(Database &db, const QDate &day, const QString &code, const QString &total)
{
    return db.exec(QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_Price, F_Amount, "
                                  "F_TotalPrice) values(:day, :code, '', :total, 1, :total)"),
                   {{QStringLiteral("day"), day}, {QStringLiteral("code"), code}, {QStringLiteral("total"), total.toDouble()}});
}

// flag 1 an addition, -1 a deduction.
inline bool addDaily(Database &db, const QDate &day, const QString &code, const QString &item, const QString &price,
                     int flag = 1)
{
    // The flag is stored in F_OperFlag. The item code is stored exactly as given, including empty
    // text or odd case.
    return db.exec(QStringLiteral("insert into wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_MakeDate, F_OperFlag, "
                                  "F_Price) values(:code, '', :item, '', :day, :flag, :price)"),
                   {{QStringLiteral("code"), code},
                    {QStringLiteral("item"), item},
                    {QStringLiteral("day"), day},
                    {QStringLiteral("flag"), flag},
                    {QStringLiteral("price"), price.toDouble()}});
}

// A money column of an employee's row, with four decimals ("" when no row).
inline QString amount(Database &db, const QString &key, const QString &code, const QString &column)
{
    // firstValue gives an invalid QVariant when the month has no row for the code, which becomes
    // "". Otherwise 1200.5 is returned as "1200.5000".
    const QVariant v = db.firstValue(QStringLiteral("select %1 from wg_salaryREC where F_Month = :key and F_Code = :code")
                                         .arg(column),
                                     {{QStringLiteral("key"), key}, {QStringLiteral("code"), code}});
    return v.isValid() ? Money::fromDouble(v.toDouble()).toPlainString(4) : QString();
}

// Touches only the master row ('sys') of one item: enabled sets F_Flag to 1 or 0, and the formula
// goes into F_Expression.
inline bool setMaster(Database &db, const QString &code, bool enabled, const QString &formula)
{
    return db.exec(QStringLiteral("update Sys_wgcols set F_Flag = :flag, F_Expression = :formula "
                                  "where F_tblName = 'sys' and F_Code = :code"),
                   {{QStringLiteral("flag"), enabled ? 1 : 0}, {QStringLiteral("formula"), formula}, {QStringLiteral("code"), code}});
}

// Sample month key; its period below runs from 26 April to 25 May, not over a calendar month.
inline const QString month = QStringLiteral("202405");
inline const QDate first(2024, 4, 26);
inline const QDate last(2024, 5, 25);
// A code containing an apostrophe, so any SQL built from codes must quote it.
inline const QString quoted = QStringLiteral("E'03");

// The sample month 202405: three employees over a period that is not a calendar month, the tax
// formulas switched on, and a column (f_gz204) with both a formula and
// daily items.
inline void buildMonth(Database &db)
{
    // Copies the master items before the changes below, so the month's copy keeps the master's
    // earlier flags and formulas.
    QVERIFY(createMonth(db, month, first, last));
    // Switches on f_gz117, f_gz118 and f_gz119 in the master only, after the copy above.
    for (const QString &code : {QStringLiteral("f_gz117"), QStringLiteral("f_gz118"), QStringLiteral("f_gz119")})
        QVERIFY(db.exec(QStringLiteral("update Sys_wgcols set F_Flag = 1 where F_tblName = 'sys' and F_Code = :code"),
                        {{QStringLiteral("code"), code}}));
    // f_gz204 gets a formula in the master and also daily items further down.
    QVERIFY(setMaster(db, QStringLiteral("f_gz204"), true, QStringLiteral("f_gz200 * 0.01")));
    // The month's own copy decides columns, not what is calculated.
    QVERIFY(db.exec(QStringLiteral("update Sys_wgcols set F_Flag = 0, F_Expression = '0' where F_tblName = :key "
                                   "and F_Code = 'f_gz116'"),
                    {{QStringLiteral("key"), month}}));

    // E01 and E02 start with set values in several columns, while the quoted code has only
    // F_gz200.
    QVERIFY(addRow(db, month, QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("车间一"),
                   {{QStringLiteral("F_gz200"), 3000}, {QStringLiteral("F_gz102"), 10}, {QStringLiteral("F_gz103"), 20.5},
                    {QStringLiteral("F_gz205"), 111}}));
    QVERIFY(addRow(db, month, QStringLiteral("E02"), QStringLiteral("李四"), QStringLiteral("车间二"),
                   {{QStringLiteral("F_gz200"), 2000}, {QStringLiteral("F_gz201"), 88}, {QStringLiteral("F_gz205"), 999},
                    {QStringLiteral("F_gz102"), 1.5}, {QStringLiteral("F_gz103"), 0.0003}}));
    QVERIFY(addRow(db, month, quoted, QStringLiteral("王\"五"), QStringLiteral("车间一"), {{QStringLiteral("F_gz200"), 10000}}));

    // E01's counts fall on both period ends and on the day before and after. Inside the period
    // they sum to 1200.5 + 800.25 = 2000.75; the 777 and 999 lie outside.
    QVERIFY(addPieces(db, first, QStringLiteral("E01"), QStringLiteral("1200.5")));
    QVERIFY(addPieces(db, last, QStringLiteral("E01"), QStringLiteral("800.25")));
    QVERIFY(addPieces(db, first.addDays(-1), QStringLiteral("E01"), QStringLiteral("777")));
    QVERIFY(addPieces(db, last.addDays(1), QStringLiteral("E01"), QStringLiteral("999")));
    QVERIFY(addPieces(db, QDate(2024, 5, 5), quoted, QStringLiteral("500.1234")));
    // "e'03" differs from the quoted code only in letter case.
    QVERIFY(addPieces(db, QDate(2024, 5, 6), QStringLiteral("e'03"), QStringLiteral("0.0001")));
    // E99 has counts and daily items but no row in the sheet.
    QVERIFY(addPieces(db, QDate(2024, 5, 6), QStringLiteral("E99"), QStringLiteral("50")));

    // E01's f_gz201 items are 100 and 50 inside the period, with 1000 the day after it ends.
    QVERIFY(addDaily(db, QDate(2024, 5, 1), QStringLiteral("E01"), QStringLiteral("f_gz201"), QStringLiteral("100")));
    QVERIFY(addDaily(db, last, QStringLiteral("E01"), QStringLiteral("f_gz201"), QStringLiteral("50")));
    QVERIFY(addDaily(db, last.addDays(1), QStringLiteral("E01"), QStringLiteral("f_gz201"), QStringLiteral("1000")));
    // Flag -1 marks f_gz300 as a deduction of 30.
    QVERIFY(addDaily(db, QDate(2024, 5, 10), QStringLiteral("E01"), QStringLiteral("f_gz300"), QStringLiteral("30"), -1));
    QVERIFY(addDaily(db, QDate(2024, 5, 10), QStringLiteral("E01"), QStringLiteral("f_gz204"), QStringLiteral("40")));
    // The same employee gets an upper-case item code, an item code with no column ("f_gz999"), an
    // empty item code, and a deduction on f_gz301.
    QVERIFY(addDaily(db, QDate(2024, 5, 2), quoted, QStringLiteral("F_GZ202"), QStringLiteral("60")));
    QVERIFY(addDaily(db, QDate(2024, 5, 2), quoted, QStringLiteral("f_gz999"), QStringLiteral("70")));
    QVERIFY(addDaily(db, QDate(2024, 5, 2), quoted, QString(), QStringLiteral("80")));
    QVERIFY(addDaily(db, QDate(2024, 5, 3), quoted, QStringLiteral("f_gz301"), QStringLiteral("20"), -1));
    QVERIFY(addDaily(db, QDate(2024, 5, 3), QStringLiteral("E99"), QStringLiteral("f_gz201"), QStringLiteral("90")));
}

// The month's rows as the companion's sheet command writes them.
inline QString sheetCsv(Database &db, const QString &key = month)
{
    // On failure the error text is returned in place of the CSV, so a comparison against the
    // expected text shows why.
    QString csv, error;
    if (!WageSheet::csv(db, key, csv, &error))
        return error;
    return csv;
}

} // namespace WageSheetFixture
