// The rules of the wage sheet window: the batch edit.

#include "support/TestProgram.h"
#include "WageSheetFixture.h"

#include "payroll/WageBatchEdit.h"
#include "payroll/WageSheetStore.h"

#include <QTest>

using namespace WageSheetFixture;

class TstWageSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void batchEditOffersNumberItems();
    void batchEdit_data();
    void batchEdit();
    void batchEditOfAMonthThatIsGone();
    void liveRules_data();
    void liveRules();
    void payslipVariables_data();
    void payslipVariables();
};

void TstWageSheet::batchEditOffersNumberItems()
{
    TestProgram program;
    // The batch edit works on the connection's database directly, with no window involved.
    WageBatchEdit edit(program.connect().ADOcnn());
    const QStringList names = edit.itemNames();
    // Enabled number items with a name, in calculation order; no text items.
    QCOMPARE(names.first(), QStringLiteral("基本工资"));
    QVERIFY(names.contains(QStringLiteral("应发工资")));
    QVERIFY(!names.contains(QStringLiteral("签名")));
    QVERIFY(!names.contains(QStringLiteral("出勤日")));
    QVERIFY(names.indexOf(QStringLiteral("计件工资")) < names.indexOf(QStringLiteral("加班工资")));
    QCOMPARE(edit.codeOf(QStringLiteral("基本工资")), QStringLiteral("f_gz200"));
    // An unknown title gives an empty code rather than a failure.
    QCOMPARE(edit.codeOf(QStringLiteral("没有这一项")), QString());
}

void TstWageSheet::batchEdit_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    // Holds the three rows' new amounts in that order, compared with the codes listed in
    // batchEdit. An empty list means the edit must be refused.
    QTest::addColumn<QStringList>("expected"); // E'03, E01, E02; nothing when refused
    QTest::addColumn<QStringList>("message");
    QTest::newRow("the same amount") << "f_gz200" << "100.25" << QStringList{"100.2500", "100.2500", "100.2500"}
                                     << QStringList{};
    // The formula is evaluated per row against that row's own value: 10000, 3000 and 2000 become
    // 10075, 3075 and 2075.
    QTest::newRow("each raised by 75") << "f_gz200" << "f_gz200 + 75" << QStringList{"10075.0000", "3075.0000", "2075.0000"}
                                       << QStringList{};
    // Column and formula codes match in any letter case; 10000 × 1.03 = 10300, 3000 × 1.03 = 3090,
    // 2000 × 1.03 = 2060.
    QTest::newRow("each raised by 3%") << "F_GZ200" << "F_Gz200 * 1.03"
                                       << QStringList{"10300.0000", "3090.0000", "2060.0000"} << QStringList{};
    // The result of a product of two columns is kept to four places, with a half at the fifth
    // place going to the even digit, as the row's name says.
    QTest::newRow("two columns, halves to even") << "f_gz201" << "f_gz102 * f_gz103 + f_gz100"
                                                 << QStringList{"0.0000", "205.0000", "0.0004"} << QStringList{};
    // Gz20 is no known column. The refusal names the field, the unknown name and that nothing was
    // changed.
    QTest::newRow("the caption's own example") << "f_gz200" << "Gz20 + 75" << QStringList{}
                                               << QStringList{"“修 改 为”不是有效的数值或公式", "不认识的栏目 Gz20",
                                                              "未作任何修改"};
    QTest::newRow("an item's name") << "f_gz200" << "基本工资 + 75" << QStringList{} << QStringList{"f_gz200"};
    QTest::newRow("a text for an amount") << "f_gz200" << "F_Name" << QStringList{} << QStringList{"金额栏目"};
    // The row where the division fails is named with its code and name, quote characters included.
    QTest::newRow("a division by zero") << "f_gz200" << "f_gz200 / f_gz102" << QStringList{}
                                        << QStringList{"在员工 E'03（王\"五）处无法计算", "除数为零", "未作任何修改"};
    // Only number columns can be batch edited; a text column is refused whatever the value.
    QTest::newRow("a text column") << "f_gzt01" << "'x'" << QStringList{} << QStringList{"不是可以批量修改的工资栏目"};
}

void TstWageSheet::batchEdit()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, message);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    // Adds a row to another month, 202406, to prove after each case that only the chosen month
    // changes.
    QVERIFY(addRow(db, QStringLiteral("202406"), QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("车间一"),
                   {{QStringLiteral("F_gz200"), 4000}}));
    // The whole sheet as CSV before the edit, so a refusal can be checked to leave every row
    // unchanged.
    const QString before = sheetCsv(db);

    const WageBatchEdit::Outcome outcome = WageBatchEdit(db).apply(month, column, value);
    if (expected.isEmpty()) {
        QCOMPARE(outcome.result, WageBatchEdit::Result::Refused);
        for (const QString &part : message)
            QVERIFY2(outcome.message.contains(part), qPrintable(outcome.message));
        QCOMPARE(sheetCsv(db), before);
    } else {
        QCOMPARE(outcome.result, WageBatchEdit::Result::Changed);
        QVERIFY(outcome.message.isEmpty());
        // quoted is the fixture's code E'03, the first of the three rows.
        const QStringList codes{quoted, QStringLiteral("E01"), QStringLiteral("E02")};
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(amount(db, month, codes.at(i), column), expected.at(i));
    }
    // Another month's rows are never touched.
    QCOMPARE(amount(db, QStringLiteral("202406"), QStringLiteral("E01"), QStringLiteral("f_gz200")), QStringLiteral("4000.0000"));
    // After a change and after a refusal alike, no transaction may be left open.
    QVERIFY(!db.inTransaction());
}

void TstWageSheet::batchEditOfAMonthThatIsGone()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    // Rows exist for the month, but the month itself was never built with buildMonth, so apply
    // answers NoMonth and the amount stays 0.0000.
    QVERIFY(addRow(db, month, QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("车间一")));
    const WageBatchEdit::Outcome outcome = WageBatchEdit(db).apply(month, QStringLiteral("f_gz200"), QStringLiteral("1"));
    QCOMPARE(outcome.result, WageBatchEdit::Result::NoMonth);
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz200")), QStringLiteral("0.0000"));
}

void TstWageSheet::liveRules_data()
{
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("expected"); // "field=value", empty when nothing follows
    // The rates are chosen to land on halves: 1.5 × 0.0003 = 0.00045 becomes 0.0004, and 0.5 ×
    // 0.0001 = 0.00005 becomes 0.0000.
    const QVariantMap halves{{"F_gz100", 1.5}, {"F_gz101", 0.0003}, {"F_gz102", 0.5}, {"F_gz103", 0.0001}};
    QTest::newRow("days × daily rate") << "f_gz101" << halves << "F_gz206=0.0004";
    QTest::newRow("any case") << "F_GZ100" << halves << "F_gz206=0.0004";
    QTest::newRow("hours × hourly rate, half to even") << "f_gz102" << halves << "F_gz207=0.0000";
    // Additions 100 + empty + 1.25 = 101.25, less deductions 30.5 + 0.5 = 31, give a gross of
    // 70.25. The empty value counts as nothing, and the old gross of 999 plays no part.
    const QVariantMap wages{{"F_gz200", 100}, {"F_gz205", QString()}, {"F_gz219", 1.25}, {"F_gz300", 30.5}, {"F_gz319", 0.5},
                            {"F_gz116", 999}};
    QTest::newRow("the basic wage: additions less deductions") << "f_gz200" << wages << "F_gz116=70.2500";
    QTest::newRow("another addition: nothing") << "f_gz201" << wages << "";
    QTest::newRow("the gross itself: nothing") << "f_gz116" << wages << "";
}

void TstWageSheet::liveRules()
{
    QFETCH(QString, changed);
    QFETCH(QVariantMap, row);
    QFETCH(QString, expected);
    // Supplies row values to the rules by field name; a field not in the map gives an invalid
    // QVariant.
    const auto value = [&row](const QString &field) { return row.value(field); };
    QStringList result;
    // liveRules returns the fields that follow from the changed one with their new values; each is
    // shown to four places for comparison.
    for (const auto &[field, v] : WageSheetStore::liveRules(changed, value))
        result.append(field + QLatin1Char('=') + Money::fromDouble(v.toDouble()).toPlainString(4));
    QCOMPARE(result.join(QLatin1Char(' ')), expected);
}

void TstWageSheet::payslipVariables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("the title") << "MemCaption" << QVariant(QStringLiteral("2024年05月份工资汇总表"));
    QTest::newRow("a column of the month") << "sGZ200" << QVariant(QStringLiteral("岗位工资"));
    QTest::newRow("a text column") << "sGZT09" << QVariant(QStringLiteral("签名"));
    // A declared variable whose column the month does not show gives an empty string, unlike an
    // unknown name below, which gives an invalid QVariant.
    QTest::newRow("a column the month does not show") << "sGZ116" << QVariant(QString());
    QTest::newRow("no such column") << "sGZ120" << QVariant();
    QTest::newRow("no such variable") << "Caption" << QVariant();
}

void TstWageSheet::payslipVariables()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    const GridColumns columns{GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码")),
                              GridColumn::text(QStringLiteral("f_gz200"), QStringLiteral("岗位工资")),
                              GridColumn::text(QStringLiteral("f_gzt09"), QStringLiteral("签名"))};
    QCOMPARE(WageSheetStore::reportValue(name, WageSheetStore::title(month), columns), value);
    const QStringList declared = WageSheetStore::reportVariables();
    // The declared list has a fixed size of 71, starts with MemCaption, and runs up to the sGZ319
    // and sGZT00 names.
    QCOMPARE(declared.size(), 71);
    QCOMPARE(declared.first(), QStringLiteral("MemCaption"));
    QVERIFY(declared.contains(QStringLiteral("sGZ319")) && declared.contains(QStringLiteral("sGZT00")));
}

QTEST_GUILESS_MAIN(TstWageSheet)
#include "tst_wagesheet.moc"
