// The production statistics: which records each filter finds in the detail
// list and in the totals, and the totals in every summary mode.

#include "support/TestProgram.h"
#include "production/ProductionStatsFixture.h"

#include "app/Money.h"
#include "payroll/WageAccountingStats.h"
#include "payroll/WageAnnualReport.h"
#include "payroll/WageStatsFilter.h"
#include "payroll/WageTotals.h"
#include "production/DailyItemStore.h"
#include "production/PieceCountStore.h"
#include "production/ProductionStats.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTest>

namespace {

// Adds the F_Amount column of every row as doubles; an empty set gives 0, so a filter that finds
// nothing and one that finds only zero quantities both read 0.
double quantities(const RowSet &rows)
{
    double sum = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        sum += rows.value(r, QStringLiteral("F_Amount")).toDouble();
    return sum;
}

// Collects one field's text from each row in row order, so a caller can either check that order or
// sort the list itself.
QStringList column(const RowSet &rows, const QString &field)
{
    QStringList values;
    for (int r = 0; r < rows.rowCount(); ++r)
        values.append(rows.text(r, field));
    return values;
}

// A row of the totals as "day|code|name|dept|product|step code|step|quantity|price|amount".
QString totalsLine(const RowSet &rows, int r)
{
    // Text cells go in as stored, so an empty step or product shows as an empty cell between the
    // bars, as in the expected lines for the record without a step.
    QStringList cells;
    for (const char *f : {"F_DateTime", "F_EmpCode", "F_EmpName", "F_Dept", "F_GoodName", "F_gxCode", "F_Name"})
        cells.append(rows.text(r, QString::fromLatin1(f)));
    // The numbers pass through Money at four places, so 3 prints as "3.0000" and a price of 0.3333
    // stays "0.3333". The expected strings then do not depend on how a double would print.
    for (const char *f : {"F_Amount", "F_Price", "F_TotalPrice"})
        cells.append(Money::fromDouble(rows.value(r, QString::fromLatin1(f)).toDouble()).toPlainString(4));
    return cells.join(QLatin1Char('|'));
}

} // namespace

// Each _data slot feeds the slot of the same name one row at a time, and each row builds a fresh
// program and fixture.
class TstProductionStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data();
    void filters();
    void detailRowsByDayAndEmployee();
    void totalsInEveryMode_data();
    void totalsInEveryMode();
    void sumsAreExactToTheTenThousandth();
    void modesFoldTheirColumns_data();
    void modesFoldTheirColumns();
    void statisticsNeverHoldAnEntry_data();
    void statisticsNeverHoldAnEntry();
};

void TstProductionStats::filters_data()
{
    // The box names the ProductionFilter field that gets the typed text. "from", "to" and
    // "from>to" set the dates instead, and an empty box leaves the filter as it is by default.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    // Sorted and joined with single spaces, as the test builds them, so an empty string means no
    // record.
    QTest::addColumn<QString>("inDetail"); // the order numbers listed
    // In the fixture all quantities come to 63: 3 + 4 + 8 + 0 + 16 + 32, one term for each line of
    // the totals by day.
    QTest::addColumn<double>("inTotals");  // the quantities summed

    // Already in sorted order: 'A' sorts before '_', so XA1 comes before X_1.
    const QString all = QStringLiteral("SC001 SC002 SC003 SC004 SC005 XA1 X_1");
    QTest::newRow("nothing typed lists everything") << "" << "" << all << 63.0;
    QTest::newRow("blank text is no condition") << "empName" << "   " << all << 63.0;
    QTest::newRow("order number from its start") << "orderNo" << "SC00" << "SC001 SC002 SC003 SC004 SC005" << 15.0;
    // "X_" finds X_1 but not XA1, so the underscore is matched as typed, not as a one-character
    // pattern.
    QTest::newRow("order number as typed, _ no wildcard") << "orderNo" << "X_" << "X_1" << 16.0;
    QTest::newRow("order number, % no wildcard") << "orderNo" << "%1" << "" << 0.0;
    QTest::newRow("employee code from its start, trimmed, any case")
        << "empCode" << " e0 " << "SC001 SC002 SC003 SC004 XA1 X_1" << 63.0;
    // The totals find SC005 too, but its quantity is 0, so 0.0 here does not mean nothing was
    // found.
    QTest::newRow("a quote in the name") << "empName" << "O'Ne" << "SC005" << 0.0;
    QTest::newRow("name anywhere") << "empName" << "四" << "SC004 XA1 X_1" << 56.0;
    QTest::newRow("department anywhere") << "dept" << "二" << "SC004 SC005 XA1 X_1" << 56.0;
    // 43 = 3 + 8 + 32, the quantities of the 01 裁剪 lines in the totals.
    QTest::newRow("whole step name in both") << "stepName" << "裁剪" << "SC001 SC002 SC004 XA1" << 43.0;
    // The totals match a step name only when it is whole, so part of a name sums nothing while the
    // detail list still finds the records.
    QTest::newRow("part of a step name: detail only") << "stepName" << "裁" << "SC001 SC002 SC004 XA1" << 0.0;
    // Detail matches 衬衫 only at the start, so 男衬衫 records drop out there. The totals also take
    // 男衬衫: 3 + 32 for 衬衫 plus 4 + 0 for 男衬衫 is 39.
    QTest::newRow("product from its start in detail, anywhere in totals")
        << "product" << "衬衫" << "SC001 SC002 XA1" << 39.0;
    // Type and spec narrow the detail list only, so the totals keep all 63.
    QTest::newRow("type only in the detail list") << "type" << "男" << "SC001 SC002 SC004 XA1" << 63.0;
    QTest::newRow("spec only in the detail list") << "spec" << "x" << "SC001 SC002 XA1" << 63.0;
    // From 2024-03-31 inclusive: 0 + 16 + 32 = 48.
    QTest::newRow("from date inclusive") << "from" << "2024-03-31" << "SC005 XA1 X_1" << 48.0;
    // To 2024-03-02 inclusive: 3 + 4 + 8 = 15.
    QTest::newRow("to date inclusive") << "to" << "2024-03-02" << "SC001 SC002 SC003 SC004" << 15.0;
    // A from date after the to date must give empty results in both queries and no error.
    QTest::newRow("from after to") << "from>to" << "" << "" << 0.0;
}

void TstProductionStats::filters()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, inDetail);
    QFETCH(double, inTotals);
    TestProgram program;
    TdmData &dm = program.connect();
    addProductionFixture(dm);
    ProductionFilter filter;
    if (box == QLatin1String("from"))
        filter.from = QDate::fromString(typed, Qt::ISODate);
    else if (box == QLatin1String("to"))
        filter.to = QDate::fromString(typed, Qt::ISODate);
    else if (box == QLatin1String("from>to")) {
        // One day apart, so no date can satisfy both bounds.
        filter.from = QDate(2024, 3, 3);
        filter.to = QDate(2024, 3, 2);
    } else if (!box.isEmpty()) {
        // Member pointers let one assignment fill whichever text field the row names.
        const QHash<QString, QString ProductionFilter::*> boxes{
            {QStringLiteral("orderNo"), &ProductionFilter::orderNo}, {QStringLiteral("empCode"), &ProductionFilter::empCode},
            {QStringLiteral("empName"), &ProductionFilter::empName}, {QStringLiteral("dept"), &ProductionFilter::dept},
            {QStringLiteral("stepName"), &ProductionFilter::stepName}, {QStringLiteral("product"), &ProductionFilter::product},
            {QStringLiteral("type"), &ProductionFilter::type},         {QStringLiteral("spec"), &ProductionFilter::spec}};
        filter.*boxes.value(box) = typed;
    }
    ProductionStats stats(dm);
    RowSet rows;
    QVERIFY(stats.detail(filter, rows));
    QStringList orders = column(rows, QStringLiteral("F_ShengChanCode"));
    // Sorting keeps this check independent of the detail order, which detailRowsByDayAndEmployee
    // covers.
    orders.sort();
    QCOMPARE(orders.join(QLatin1Char(' ')), inDetail);
    // The same filter goes to the totals in Detail mode, so one row checks both queries.
    QVERIFY(stats.totals(filter, ProductionStats::Mode::Detail, rows));
    QCOMPARE(quantities(rows), inTotals);
    // No prompt was recorded, so no row, the empty and reversed ones included, asks the user
    // anything.
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstProductionStats::detailRowsByDayAndEmployee()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addProductionFixture(dm);
    RowSet rows;
    QVERIFY(ProductionStats(dm).detail({}, rows));
    // Ordered by day first, then employee, so E10's record of 2024-03-31 falls between E02's days.
    QCOMPARE(column(rows, QStringLiteral("F_EmpCode")),
             (QStringList{"E01", "E01", "E01", "E02", "E10", "E02", "E02"}));
    // The record whose step is gone is listed with empty step columns.
    const int gone = int(column(rows, QStringLiteral("F_ShengChanCode")).indexOf(QStringLiteral("X_1")));
    // The step's name comes back null, not empty, for this record.
    QVERIFY(rows.value(gone, QStringLiteral("F_Name")).isNull());
    // The record still keeps its own amount of 1.6, so losing the step does not lose money from
    // the list.
    QCOMPARE(rows.value(gone, QStringLiteral("F_TotalPrice")).toDouble(), 1.6);
}

void TstProductionStats::totalsInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("lines");

    // Two records of E01 on 2024-03-02 fold into the 4.0000 line. Price is amount over quantity: 5
    // / 4 = 1.25.
    const QStringList byDay{
        "2024-03-01|E01|张三|一车间|衬衫|01|裁剪|3.0000|0.5000|1.5000",
        "2024-03-02|E01|张三|一车间|男衬衫|02|缝纫|4.0000|1.2500|5.0000",
        "2024-03-02|E02|李四|二车间|裤子|01|裁剪|8.0000|0.3333|2.6664",
        "2024-03-31|E10|O'Neil|二车间|男衬衫|02|缝纫|0.0000|3.5000|3.5000",
        "2024-04-01|E02|李四|二车间||||16.0000|0.1000|1.6000",
        "2024-04-01|E02|李四|二车间|衬衫|01|裁剪|32.0000|0.5000|16.0000",
    };
    QTest::newRow("0 生产明细: the day's two records folded") << 0 << byDay;
    QTest::newRow("1 生产日期: the same rows") << 1 << byDay;
    // The day column is empty and each line stands for an employee, product and step across all
    // days.
    QTest::newRow("2 员工编码") << 2
                             << QStringList{"|E01|张三|一车间|男衬衫|02|缝纫|4.0000|1.2500|5.0000",
                                            "|E01|张三|一车间|衬衫|01|裁剪|3.0000|0.5000|1.5000",
                                            "|E02|李四|二车间||||16.0000|0.1000|1.6000",
                                            "|E02|李四|二车间|衬衫|01|裁剪|32.0000|0.5000|16.0000",
                                            "|E02|李四|二车间|裤子|01|裁剪|8.0000|0.3333|2.6664",
                                            "|E10|O'Neil|二车间|男衬衫|02|缝纫|0.0000|3.5000|3.5000"};
    // 男衬衫 folds E01's 4 at 5.0 with O'Neil's 0 at 3.5: price (5 + 3.5) / 4 = 2.125. The record
    // without a product keeps a line of its own.
    QTest::newRow("3 产品名称") << 3
                             << QStringList{"|||||||16.0000|0.1000|1.6000",
                                            "||||男衬衫|02|缝纫|4.0000|2.1250|8.5000",
                                            "||||衬衫|01|裁剪|35.0000|0.5000|17.5000",
                                            "||||裤子|01|裁剪|8.0000|0.3333|2.6664"};
    // Both products' 01 裁剪 are one step here: (17.5 + 2.6664) / 43.
    QTest::newRow("4 工序编码") << 4
                             << QStringList{"|||||||16.0000|0.1000|1.6000",
                                            "|||||01|裁剪|43.0000|0.4690|20.1664",
                                            "|||||02|缝纫|4.0000|2.1250|8.5000"};
}

void TstProductionStats::totalsInEveryMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, lines);
    TestProgram program;
    TdmData &dm = program.connect();
    addProductionFixture(dm);
    RowSet rows;
    QVERIFY(ProductionStats(dm).totals({}, ProductionStats::Mode(mode), rows));
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r)
        got.append(totalsLine(rows, r));
    // The lists are compared in order, so the sort order of each mode is part of the check.
    QCOMPARE(got, lines);
}

void TstProductionStats::sumsAreExactToTheTenThousandth()
{
    // A month of small amounts that doubles do not add up exactly.
    TestProgram program;
    TdmData &dm = program.connect();
    // A single step with F_ID 1, so every record below folds into one Step line.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_WorkingProduct(F_ID, F_Code, F_Name, F_GoodName, F_gxCode) "
                                      "values(1, 'A01', '裁剪', 'A', '01')")));
    QList<QVariantMap> records;
    // Days 1 to 28 of March, cycling, so the thousand records spread over many days but one step.
    for (int i = 0; i < 1000; ++i)
        records.append({{QStringLiteral("d"), QDate(2024, 3, 1 + i % 28)}});
    // execEach binds each map's :d in turn, one insert per record.
    QVERIFY(dm.ADOcnn().execEach(QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_gxID, F_Amount, "
                                                "F_Price, F_TotalPrice) values(:d, 'E01', 1, 0.1, 1, 0.1)"),
                                 records));
    double doubles = 0;
    for (int i = 0; i < 1000; ++i)
        doubles += 0.1;
    // The plain double sum misses 100, so the exact totals below cannot be luck of the doubles.
    QVERIFY(doubles != 100.0);
    RowSet rows;
    QVERIFY(ProductionStats(dm).totals({}, ProductionStats::Mode::Step, rows));
    QCOMPARE(rows.rowCount(), 1);
    // An exact ==, not QCOMPARE, whose double comparison is fuzzy and would hide a drift.
    QVERIFY(rows.value(0, QStringLiteral("F_TotalPrice")).toDouble() == 100.0);
    QVERIFY(rows.value(0, QStringLiteral("F_Amount")).toDouble() == 100.0);
    // Price is amount over quantity: 100 / 100 = 1.
    QVERIFY(rows.value(0, QStringLiteral("F_Price")).toDouble() == 1.0);

    // A month of buttons in one record: its quantity in ten-thousandths
    // passes what a 32-bit integer holds.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_gxID, F_Amount, F_Price, "
                                      "F_TotalPrice) values('2024-03-02', 'E01', 1, 300000, 0.01, 3000)")));
    QVERIFY(ProductionStats(dm).totals({}, ProductionStats::Mode::Step, rows));
    // 100 from the thousand records plus 300000.
    QCOMPARE(rows.value(0, QStringLiteral("F_Amount")).toDouble(), 300100.0);
    QCOMPARE(rows.value(0, QStringLiteral("F_TotalPrice")).toDouble(), 3100.0);
    // 3100 / 300100 is about 0.010330, which rounds to 0.0103 at four places.
    QCOMPARE(rows.value(0, QStringLiteral("F_Price")).toDouble(), 0.0103);
}

void TstProductionStats::modesFoldTheirColumns_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("folded");
    QTest::addColumn<bool>("printsTemplate");
    QTest::addColumn<bool>("savesLayout");
    QTest::addColumn<QString>("title");

    // Only mode 0 prints through a template, and only modes 0 and 1 save the grid layout. The
    // windows test checks the same split.
    QTest::newRow("0") << 0 << QStringList{} << true << true << "生产计件汇总统计列表(按生产明细)";
    QTest::newRow("1") << 1 << QStringList{} << false << true << "生产计件汇总统计列表(按生产日期)";
    QTest::newRow("2") << 2 << QStringList{"F_DateTime"} << false << false << "生产计件汇总统计列表(按员工编码)";
    QTest::newRow("3") << 3 << QStringList{"F_DateTime", "F_EmpCode", "F_EmpName", "F_Dept"} << false << false
                       << "生产计件汇总统计列表(按产品名称)";
    QTest::newRow("4") << 4 << QStringList{"F_DateTime", "F_EmpCode", "F_EmpName", "F_Dept", "F_goodname"} << false
                       << false << "生产计件汇总统计列表(按工序编码)";
}

void TstProductionStats::modesFoldTheirColumns()
{
    QFETCH(int, mode);
    QFETCH(QStringList, folded);
    QFETCH(bool, printsTemplate);
    QFETCH(bool, savesLayout);
    QFETCH(QString, title);
    const auto m = ProductionStats::Mode(mode);
    // All four answers are static and need no database.
    QCOMPARE(ProductionStats::foldedColumns(m), folded);
    QCOMPARE(ProductionStats::printsTemplate(m), printsTemplate);
    QCOMPARE(ProductionStats::savesLayout(m), savesLayout);
    QCOMPARE(ProductionStats::gridTitle(m), title);
}


void TstProductionStats::statisticsNeverHoldAnEntry_data()
{
    QTest::addColumn<QString>("statistics");
    QTest::newRow("production totals") << "production";
    QTest::newRow("wage accounting totals") << "accounting";
    QTest::newRow("annual wage report") << "annual";
}

// One workstation is in the middle of a statistics run, its reading
// transaction open; another saves a piece count and a daily deduction.
void TstProductionStats::statisticsNeverHoldAnEntry()
{
    // The skip text gives the reason: on a local file a reader would hold back the commit.
    if (!TestProgram::onServer())
        QSKIP("the file's rollback journal holds a save's commit until its readers finish");
    QFETCH(QString, statistics);
    TestProgram program;
    TdmData &dm = program.connect();
    addProductionFixture(dm);
    // Gives the wage statistics a salary record of 2024-04 to read.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_salaryREC(F_Month, F_Code, F_Name, F_Dept, F_gz116) "
                                      "values('202404', 'E01', '张三', '一车间', 100)")));

    // A second connection under its own name plays the other workstation. dm stays the saving one.
    Database stats(QStringLiteral("statisticsWorkstation"));
    QVERIFY(stats.open(program.databaseAddress()));
    ProductionFilter april;
    april.from = QDate(2024, 4, 1);
    // Built from April 1 in Day mode, so only the fixture's April records count: 16 and 32.
    const StatsStatement production = ProductionStats::totalsStatement(stats.dialect(), april, ProductionStats::Mode::Day);
    RowSet rows;
    // From here until commit, the statistics connection holds its reading transaction open while
    // each branch runs its statements.
    WageTotals::WorkTableRefill reading(stats);
    QVERIFY(reading.isActive());
    if (statistics == QLatin1String("production")) {
        QVERIFY(stats.select(production.sql, production.params, &rows));
    } else if (statistics == QLatin1String("accounting")) {
        QVariantMap params;
        QVERIFY(stats.exec(QStringLiteral("delete from tempGZHS")));
        QVERIFY(stats.exec(WageAccountingStats::totalsStatement(stats.dialect(), WageStatsFilter{}, params), params));
    } else {
        for (const auto &statement : WageAnnualReport::statements(stats.dialect(), WageAnnualReport::Per::Department,
                                                                  QStringLiteral("F_gz116"), 2024, WageStatsFilter{}))
            QVERIFY(stats.exec(statement.sql, statement.params));
    }

    // Times both saves together, against the limit checked below.
    QElapsedTimer waited;
    waited.start();
    PieceCountStore pieces(dm);
    PieceEntry entry;
    entry.date = QDate(2024, 4, 2);
    entry.setEmployee(*pieces.findEmployee(QStringLiteral("E01")));
    entry.setStep(*pieces.findStep(1));
    entry.amount = 64;
    QCOMPARE(pieces.save(entry, true, entry.date), PieceCountStore::SaveResult::Saved);
    DailyItem deduction;
    deduction.makeDate = QDate(2024, 4, 2);
    deduction.code = QStringLiteral("E01");
    deduction.name = QStringLiteral("张三");
    deduction.itemCode = QStringLiteral("f_gz301");
    deduction.itemName = QStringLiteral("住宿费");
    deduction.price = Money::fromUnits(1000000);
    // Saved through dm while the other connection's transaction is still open.
    QCOMPARE(DailyItemStore(dm, DailyItemKind::deductions()).save(deduction, true), DailyItemStore::SaveResult::Saved);
    // Far below the lock wait: neither save waited for the statistics.
    QVERIFY2(waited.elapsed() < Database::busyTimeoutMs / 4, qPrintable(QString::number(waited.elapsed())));
    // Ends the reading transaction so the recount below sees the new record.
    QVERIFY(reading.commit());

    // Both were written: the next run counts them (the statement sums
    // ten-thousandths).
    QVERIFY(stats.select(production.sql, production.params, &rows));
    // The April fixture's 16 and 32 plus the saved 64, in ten-thousandths: 1,120,000.
    QCOMPARE(quantities(rows), (16.0 + 32.0 + 64.0) * 10000);
    // The deduction save leaves exactly one row in wg_EnterOut.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_EnterOut")), 1);
    QVERIFY(program.prompter.prompts.isEmpty());
}

QTEST_MAIN(TstProductionStats)
#include "tst_productionstats.moc"
