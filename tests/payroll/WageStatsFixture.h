#pragma once

// Three months of wage sheets (March to May 2024) for the wage statistics,
// with the deduction f_gz315 ("罚款") switched on in the master items:
//   "1"   张一  车间一 in all three months, 扣款事由 "迟到" in March;
//   "10"  李十  车间二 in March and April, 0.1 and 0.2 on f_gz204;
//   "2"   王二  车间一 in March, then 车间二 in April and May ("迟到" in April);
//   "E'1" 赵'四 车间'三 in May only, with no net pay.

#include "WageSheetFixture.h"

namespace WageStatsFixture {

inline const QString march = QStringLiteral("202403");
inline const QString april = QStringLiteral("202404");
inline const QString may = QStringLiteral("202405");

inline void addRow(Database &db, const QString &month, const QString &code, const QString &name, const QString &dept,
                   const QVariantMap &values)
{
    QVERIFY(WageSheetFixture::addRow(db, month, code, name, dept, values));
}

inline void buildThreeMonths(Database &db)
{
    QVERIFY(db.exec(QStringLiteral("update Sys_wgcols set F_Flag = 1, F_Name = '罚款', F_Order = 230 "
                                   "where F_tblName = 'sys' and F_Code = 'f_gz315'")));
    QVERIFY(WageSheetFixture::createMonth(db, march, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    QVERIFY(WageSheetFixture::createMonth(db, april, QDate(2024, 4, 1), QDate(2024, 4, 30)));
    QVERIFY(WageSheetFixture::createMonth(db, may, QDate(2024, 5, 1), QDate(2024, 5, 31)));
    const auto v = [](std::initializer_list<std::pair<const char *, QVariant>> values) {
        QVariantMap map;
        for (const auto &[field, value] : values)
            map.insert(QString::fromLatin1(field), value);
        return map;
    };
    addRow(db, march, QStringLiteral("1"), QStringLiteral("张一"), QStringLiteral("车间一"),
           v({{"F_gz200", 3000}, {"F_gz116", 3000.10}, {"F_gz115", 2900.20}, {"F_gz315", 12.34},
              {"F_gzt00", QStringLiteral("上班迟到")}, {"F_gzt09", QStringLiteral("张一")}}));
    addRow(db, april, QStringLiteral("1"), QStringLiteral("张一"), QStringLiteral("车间一"),
           v({{"F_gz200", 3000}, {"F_gz116", 3000.20}, {"F_gz115", 2900.10}, {"F_gz315", 0.01}}));
    addRow(db, may, QStringLiteral("1"), QStringLiteral("张一"), QStringLiteral("车间一"),
           v({{"F_gz200", 3100}, {"F_gz116", 3100.30}, {"F_gz115", 3000.30}, {"F_gz315", 0.02}}));
    addRow(db, march, QStringLiteral("10"), QStringLiteral("李十"), QStringLiteral("车间二"),
           v({{"F_gz116", 2000.10}, {"F_gz115", 1900.20}, {"F_gz315", 5}, {"F_gz204", 0.1}}));
    addRow(db, april, QStringLiteral("10"), QStringLiteral("李十"), QStringLiteral("车间二"),
           v({{"F_gz116", 2000.20}, {"F_gz115", 1900.10}, {"F_gz204", 0.2}}));
    addRow(db, march, QStringLiteral("2"), QStringLiteral("王二"), QStringLiteral("车间一"),
           v({{"F_gz116", 1000.70}, {"F_gz115", 1000.10}}));
    addRow(db, april, QStringLiteral("2"), QStringLiteral("王二"), QStringLiteral("车间二"),
           v({{"F_gz116", 1000.70}, {"F_gz115", 1000.10}, {"F_gzt00", QStringLiteral("迟到")}}));
    addRow(db, may, QStringLiteral("2"), QStringLiteral("王二"), QStringLiteral("车间二"),
           v({{"F_gz116", 1000.70}, {"F_gz115", 1000.10}}));
    addRow(db, may, QStringLiteral("E'1"), QStringLiteral("赵'四"), QStringLiteral("车间'三"),
           v({{"F_gz116", 0.1}, {"F_gz115", QVariant()}}));
}

// A money value of a result row with four decimals; "null" for none.
inline QString money(const RowSet &rows, int row, const QString &field)
{
    const QVariant value = rows.value(row, field);
    return value.isNull() ? QStringLiteral("null") : Money::fromDouble(value.toDouble()).toPlainString(4);
}

inline QStringList texts(const RowSet &rows, const QString &field)
{
    QStringList values;
    for (int r = 0; r < rows.rowCount(); ++r)
        values.append(rows.text(r, field));
    return values;
}

} // namespace WageStatsFixture
