#pragma once

#include "app/TdmData.h"

#include <QTest>

// Two products share the step 01 裁剪; 熨烫 is deleted after its record.
// Quantities are powers of two, so the sum of what a filter finds names the
// records it found. SC002 repeats SC001's day, employee and step.
//   SC001 2024-03-01 E01 张三   一车间 衬衫/01 裁剪   1 × 0.5
//   SC002 2024-03-01 E01 张三   一车间 衬衫/01 裁剪   2 × 0.5
//   SC003 2024-03-02 E01 张三   一车间 男衬衫/02 缝纫 4 × 1.25
//   SC004 2024-03-02 E02 李四   二车间 裤子/01 裁剪   8 × 0.3333
//   SC005 2024-03-31 E10 O'Neil 二车间 男衬衫/02 缝纫 0, amount 3.5 (a correction)
//   X_1   2024-04-01 E02 李四   二车间 熨烫 (deleted) 16 × 0.1
//   XA1   2024-04-01 E02 李四   二车间 衬衫/01 裁剪   32 × 0.5
inline void addProductionFixture(TdmData &dm)
{
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept) values "
                                      "('E01', '张三', '一车间'), ('E02', '李四', '二车间'), ('E10', 'O''Neil', '二车间')")));
    QVERIFY(dm.ExecSql(QStringLiteral(
        "insert into wg_WorkingProduct(F_ID, F_Code, F_Name, F_GoodName, F_gxCode, F_type, F_spec, F_Price) values "
        "(1, '衬衫01', '裁剪', '衬衫', '01', '男装', 'XL', 0.5), (2, '男衬衫02', '缝纫', '男衬衫', '02', '女装', 'L', 1.25), "
        "(3, '裤子01', '裁剪', '裤子', '01', '男装', 'M', 0.3333), (4, '熨烫', '熨烫', '衬衫', '03', '', '', 0.1)")));
    const struct
    {
        const char *order, *date, *emp, *name, *dept;
        int step;
        double amount, price, total;
    } records[] = {
        {"SC001", "2024-03-01", "E01", "张三", "一车间", 1, 1, 0.5, 0.5},
        {"SC002", "2024-03-01", "E01", "张三", "一车间", 1, 2, 0.5, 1},
        {"SC003", "2024-03-02", "E01", "张三", "一车间", 2, 4, 1.25, 5},
        {"SC004", "2024-03-02", "E02", "李四", "二车间", 3, 8, 0.3333, 2.6664},
        {"SC005", "2024-03-31", "E10", "O'Neil", "二车间", 2, 0, 1.25, 3.5},
        {"X_1", "2024-04-01", "E02", "李四", "二车间", 4, 16, 0.1, 1.6},
        {"XA1", "2024-04-01", "E02", "李四", "二车间", 1, 32, 0.5, 16},
    };
    for (const auto &r : records)
        QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_ShengChanCode, F_EmpCode, F_EmpName, "
                                          "F_Dept, F_gxID, F_Amount, F_Price, F_TotalPrice, F_Mem) "
                                          "values(:d, :o, :e, :n, :dept, :s, :a, :p, :t, 'mem')"),
                           {{QStringLiteral("d"), QString::fromLatin1(r.date)},
                            {QStringLiteral("o"), QString::fromLatin1(r.order)},
                            {QStringLiteral("e"), QString::fromLatin1(r.emp)},
                            {QStringLiteral("n"), QString::fromUtf8(r.name)},
                            {QStringLiteral("dept"), QString::fromUtf8(r.dept)},
                            {QStringLiteral("s"), r.step},
                            {QStringLiteral("a"), r.amount},
                            {QStringLiteral("p"), r.price},
                            {QStringLiteral("t"), r.total}}));
    QVERIFY(dm.ExecSql(QStringLiteral("delete from wg_WorkingProduct where F_ID = 4")));
}

