// The rules of the wage statistics: the statements the filter boxes build,
// the wage totals and ledgers, the wage accounting totals, the annual
// reports, the grids' columns and the layout saved into the master items.

#include "support/TestProgram.h"
#include "WageStatsFixture.h"

#include "app/SqlDialect.h"
#include "payroll/WageAccountingStats.h"
#include "payroll/WageAnnualReport.h"
#include "payroll/WageStatsFilter.h"
#include "payroll/WageTotals.h"

#include <QTest>

using namespace WageStatsFixture;
using Grouping = WageTotals::Grouping;

// Registers Grouping with Qt's meta-type system so the data tables can hold it in a column and
// QFETCH can read it back out.
Q_DECLARE_METATYPE(WageTotals::Grouping)

namespace {

// The rows of a result as "key|key: field=value …" lines, money with four decimals.
QStringList lines(const RowSet &rows, const QStringList &keys, const QStringList &fields)
{
    QStringList out;
    // Builds one line per row: the key texts joined by '|', then a colon, then " field=value" for
    // each field. For example, keys F_Code and F_Name with field F_gz116 give "1|<name>:
    // F_gz116=9100.6000", so one string comparison checks both the order and the values.
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList parts;
        for (const QString &k : keys)
            parts.append(rows.text(r, k));
        QString line = parts.join(QLatin1Char('|')) + QLatin1Char(':');
        for (const QString &f : fields)
            line += QLatin1Char(' ') + f + QLatin1Char('=') + money(rows, r, f);
        out.append(line);
    }
    return out;
}

// Counts the rows of a work table. The table name is pasted into the statement, so callers pass
// only the fixed work-table names.
int workRows(Database &db, const QString &table)
{
    return db.firstValue(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

} // namespace

// Each slot ending in _data fills the table that QTest runs against the slot of the same name
// without the suffix. Every other slot runs once.
class TstWageStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterConditions_data();
    void filterConditions();
    void statementOfEachWindow_data();
    void statementOfEachWindow();
    void totalsOverThreeMonths_data();
    void totalsOverThreeMonths();
    void sumsAreExact();
    void employeeLedgerIsThePickedEmployeeOnly();
    void amountsPastThirtyTwoBits();
    void accountingTotals_data();
    void accountingTotals();
    void accountingDetailRows();
    void workTablesArePrivateToTheConnection();
    void annualReport_data();
    void annualReport();
    void unknownAnnualItemRunsNothing_data();
    void unknownAnnualItemRunsNothing();
    void annualItemsOffered();
    void gridColumnsFollowTheMasterItems();
    void withoutEnabledItemsEveryWageColumnIsShown();
    void layoutSavedIntoTheMasterItems();
};

// Each row holds the month boxes, the five text boxes and the exact-code switch, plus the
// condition text and the bound parameters that conditions() must produce.
void TstWageStats::filterConditions_data()
{
    QTest::addColumn<QString>("from"); // yyyy-MM-dd, empty: unticked
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("boxes"); // code, name, department, reason, signature
    QTest::addColumn<bool>("exactCode");
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QVariantMap>("params");

    // A name box holding only a space counts as empty after trimming, so an untouched filter
    // yields no condition and no parameter.
    QTest::newRow("nothing ticked or typed") << "" << "" << QStringList{"", " ", "", "", ""} << false << "" << QVariantMap{};
    // Dates become yyyyMM text keys and the day is dropped. For example, 2024-03-15 binds "202403"
    // and 2024-12-01 binds "202412".
    QTest::newRow("months as text keys")
        << "2024-03-15" << "2024-12-01" << QStringList{"", "", "", "", ""} << false
        << "and F_Month >= :FromMonth and F_Month <= :ToMonth "
        << QVariantMap{{"FromMonth", "202403"}, {"ToMonth", "202412"}};
    // Quotes stay in the bound values and never reach the SQL text, and each box is trimmed. The
    // code is matched from its start ("E'1%"), while the other boxes match anywhere ("%…%").
    // Conditions come in a fixed order: months, code, name, department, reason, signature.
    QTest::newRow("a quote in every box, trimmed")
        << "" << "2025-01-31" << QStringList{" E'1 ", "赵'四", "车间'三", "迟'到", "张'一"} << false
        << "and F_Month <= :ToMonth and F_Code like :Code escape '\\' and F_Name like :Name escape '\\' "
           "and F_Dept like :Dept escape '\\' and F_gzt00 like :Reason escape '\\' and F_gzt09 like :Signature escape '\\' "
        << QVariantMap{{"ToMonth", "202501"}, {"Code", "E'1%"}, {"Name", "%赵'四%"}, {"Dept", "%车间'三%"},
                       {"Reason", "%迟'到%"}, {"Signature", "%张'一%"}};
    // Wildcards typed by the user are escaped with a backslash so they match literally. "1_" binds
    // "1\\_%" and "50%" binds "%50\\%%".
    QTest::newRow("wildcards match as typed") << "" << "" << QStringList{"1_", "50%", "", "", ""} << false
                                              << "and F_Code like :Code escape '\\' and F_Name like :Name escape '\\' "
                                              << QVariantMap{{"Code", "1\\_%"}, {"Name", "%50\\%%"}};
    // With exactCode set, the code is compared with '=' against the trimmed text and gets no
    // wildcard.
    QTest::newRow("the picked employee exactly") << "" << "" << QStringList{" 1 ", "", "", "", ""} << true
                                                 << "and F_Code = :Code " << QVariantMap{{"Code", "1"}};
}

void TstWageStats::filterConditions()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, boxes);
    QFETCH(bool, exactCode);
    WageStatsFilter filter;
    // Only ticked dates are set. An empty column leaves the month unset, so conditions() adds no
    // bound for it.
    if (!from.isEmpty())
        filter.fromMonth = QDate::fromString(from, Qt::ISODate);
    if (!to.isEmpty())
        filter.toMonth = QDate::fromString(to, Qt::ISODate);
    filter.code = boxes.at(0);
    filter.name = boxes.at(1);
    filter.dept = boxes.at(2);
    filter.reason = boxes.at(3);
    filter.signature = boxes.at(4);
    filter.exactCode = exactCode;
    QVariantMap params;
    // conditions() fills params while it returns the text, so params is compared only after the
    // text has been produced.
    QTEST(filter.conditions(params), "conditions");
    QTEST(params, "params");
}

// Each grouping has its own select head and group/order tail. The money sums between them are
// checked by the test itself.
void TstWageStats::statementOfEachWindow_data()
{
    QTest::addColumn<Grouping>("grouping");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    QTest::newRow("employees") << Grouping::Employee << "select F_Code, F_Name, "
                               << "group by F_Code, F_Name order by F_Code";
    // Only the department grouping adds a row count, F_num, which counts wage rows rather than
    // distinct employees.
    QTest::newRow("departments") << Grouping::Department << "select F_Dept, count(*) as F_num, "
                                 << "group by F_Dept order by F_Dept";
    QTest::newRow("employee ledger") << Grouping::EmployeeLedger << "select F_Month, F_Code, F_Name, "
                                     << "group by F_Month, F_Code, F_Name order by F_Month, F_Code";
    QTest::newRow("department ledger") << Grouping::DepartmentLedger << "select F_Month, F_Dept, "
                                       << "group by F_Month, F_Dept order by F_Month, F_Dept";
}

void TstWageStats::statementOfEachWindow()
{
    QFETCH(Grouping, grouping);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    WageStatsFilter filter;
    filter.fromMonth = QDate(2024, 3, 1);
    filter.dept = QStringLiteral("车间'一");
    QVariantMap params;
    // The statement is built for a department containing a quote and a from-month, so both the
    // text and the bound parameters can be checked.
    const QString sql = WageTotals::statement(db, grouping, filter, WageTotals::moneyColumns(db), params);
    QVERIFY2(sql.startsWith(head), qPrintable(sql));
    QVERIFY2(sql.endsWith(tail), qPrintable(sql));
    // Every money column, each added as whole ten-thousandths, none pasted values.
    for (int c : {100, 119, 200, 219, 300, 309, 310, 315, 319})
        QVERIFY(sql.contains(db.dialect().unitsSum(QStringLiteral("F_gz%1").arg(c)) + QStringLiteral(" / 10000.0 as F_gz%1").arg(c)));
    // 60 money columns in all: F_gz100–119, F_gz200–219 and F_gz300–319, 20 each. Every one of
    // them carries the divide-by-ten-thousand suffix.
    QCOMPARE(sql.count(QStringLiteral(" / 10000.0 as F_gz")), 60);
    // The text columns (gzt) are never part of a totals statement.
    QVERIFY(!sql.contains(QStringLiteral("gzt")));
    // The "(1=1)" lets every filter condition begin with "and", whatever the filter holds.
    QVERIFY(sql.contains(QStringLiteral("where (1=1) and F_Month >= :FromMonth and F_Dept like :Dept escape '\\' group by")));
    QCOMPARE(params, (QVariantMap{{"FromMonth", "202403"}, {"Dept", "%车间'一%"}}));
    RowSet rows;
    // The same statement must also run against the fixture database, not just read correctly as
    // text.
    QVERIFY(WageTotals::query(db, grouping, filter, WageTotals::moneyColumns(db), rows));
    // Only money columns of the wage rows are summed, whatever is asked.
    const QString some = WageTotals::statement(db, grouping, filter,
                                               {"F_GZ315", "F_Code", "f_gzt00", "f_gz999", "f_gz200) from t_employee --"}, params);
    // Of the five requested names, only F_GZ315 is a money column. It is matched regardless of
    // case and written as F_gz315. The key column, the text column, the unknown column and the
    // name carrying extra SQL are all dropped.
    QCOMPARE(some.count(QStringLiteral("sum(")), 1);
    QVERIFY(some.contains(QStringLiteral(" as F_gz315 from wg_salaryREC")));
    // The prompter records every message shown; a successful query shows none.
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageStats::totalsOverThreeMonths_data()
{
    QTest::addColumn<Grouping>("grouping");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QStringList>("expected");
    // Rows sort by code as text, so "10" comes before "2". A summed column whose rows hold no
    // value stays null rather than zero.
    const QStringList people{"1|张一: F_gz116=9100.6000 F_gz115=8800.6000 F_gz200=9100.0000 F_gz315=12.3700",
                             "10|李十: F_gz116=4000.3000 F_gz115=3800.3000 F_gz200=0.0000 F_gz315=5.0000",
                             "2|王二: F_gz116=3002.1000 F_gz115=3000.3000 F_gz200=0.0000 F_gz315=0.0000",
                             "E'1|赵'四: F_gz116=0.1000 F_gz115=null F_gz200=0.0000 F_gz315=0.0000"};
    QTest::newRow("employees, every month") << Grouping::Employee << "" << "" << people;
    // 2024-04-20 becomes 202404, which drops March. For example, 9100.6000 − 3000.1000 for March
    // leaves 6100.5000.
    QTest::newRow("employees from April")
        << Grouping::Employee << "2024-04-20" << ""
        << QStringList{"1|张一: F_gz116=6100.5000 F_gz115=5900.4000 F_gz200=6100.0000 F_gz315=0.0300",
                       "10|李十: F_gz116=2000.2000 F_gz115=1900.1000 F_gz200=0.0000 F_gz315=0.0000",
                       "2|王二: F_gz116=2001.4000 F_gz115=2000.2000 F_gz200=0.0000 F_gz315=0.0000",
                       "E'1|赵'四: F_gz116=0.1000 F_gz115=null F_gz200=0.0000 F_gz315=0.0000"};
    // F_num counts wage rows per department. The employee who moved departments adds one row to
    // each of them.
    QTest::newRow("departments, employee-months counted")
        << Grouping::Department << "" << ""
        << QStringList{"车间'三|1: F_gz116=0.1000 F_gz115=null F_gz200=0.0000 F_gz315=0.0000",
                       "车间一|4: F_gz116=10101.3000 F_gz115=9800.7000 F_gz200=9100.0000 F_gz315=12.3700",
                       "车间二|4: F_gz116=6001.7000 F_gz115=5800.5000 F_gz200=0.0000 F_gz315=5.0000"};
    // A department text starting with a quote is bound as typed and matched anywhere in the name.
    QTest::newRow("a department with a quote") << Grouping::Department << "" << "'三"
                                               << QStringList{"车间'三|1: F_gz116=0.1000 F_gz115=null F_gz200=0.0000 F_gz315=0.0000"};
    // A ledger row is one month of one department, sorted by month and then department. The first
    // department's three months, 4000.8 + 3000.2 + 3100.3, add up to the 10101.3000 of the
    // departments row.
    QTest::newRow("department ledger")
        << Grouping::DepartmentLedger << "" << "车间"
        << QStringList{"202403|车间一: F_gz116=4000.8000 F_gz115=3900.3000 F_gz200=3000.0000 F_gz315=12.3400",
                       "202403|车间二: F_gz116=2000.1000 F_gz115=1900.2000 F_gz200=0.0000 F_gz315=5.0000",
                       "202404|车间一: F_gz116=3000.2000 F_gz115=2900.1000 F_gz200=3000.0000 F_gz315=0.0100",
                       "202404|车间二: F_gz116=3000.9000 F_gz115=2900.2000 F_gz200=0.0000 F_gz315=0.0000",
                       "202405|车间'三: F_gz116=0.1000 F_gz115=null F_gz200=0.0000 F_gz315=0.0000",
                       "202405|车间一: F_gz116=3100.3000 F_gz115=3000.3000 F_gz200=3100.0000 F_gz315=0.0200",
                       "202405|车间二: F_gz116=1000.7000 F_gz115=1000.1000 F_gz200=0.0000 F_gz315=0.0000"};
}

void TstWageStats::totalsOverThreeMonths()
{
    QFETCH(Grouping, grouping);
    QFETCH(QString, from);
    QFETCH(QString, dept);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    WageStatsFilter filter;
    if (!from.isEmpty())
        filter.fromMonth = QDate::fromString(from, Qt::ISODate);
    filter.dept = dept;
    RowSet rows;
    QVERIFY(WageTotals::query(db, grouping, filter, WageTotals::moneyColumns(db), rows));
    QStringList keys;
    // Each grouping is printed with the keys that identify its rows. For departments the second
    // key is the count F_num.
    switch (grouping) {
    case Grouping::Employee: keys = QStringList{"F_Code", "F_Name"}; break;
    case Grouping::Department: keys = QStringList{"F_Dept", "F_num"}; break;
    case Grouping::EmployeeLedger: keys = QStringList{"F_Month", "F_Code"}; break;
    case Grouping::DepartmentLedger: keys = QStringList{"F_Month", "F_Dept"}; break;
    }
    QTEST(lines(rows, keys, {"F_gz116", "F_gz115", "F_gz200", "F_gz315"}), "expected");
}

void TstWageStats::sumsAreExact()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    RowSet rows;
    WageStatsFilter filter;
    filter.code = QStringLiteral("10");
    // The column is asked for in lower case and comes back named F_gz204.
    QVERIFY(WageTotals::query(db, Grouping::Employee, filter, {QStringLiteral("f_gz204")}, rows));
    QCOMPARE(rows.rowCount(), 1);
    // 0.1 + 0.2 added as doubles is 0.30000000000000004.
    const double sum = rows.value(0, QStringLiteral("F_gz204")).toDouble();
    // Exact equality holds only because the statement sums whole ten-thousandths and divides once:
    // 1000 + 2000 = 3000 units, and 3000 / 10000.0 gives 0.3.
    QVERIFY2(sum == 0.3, qPrintable(QString::number(sum, 'g', 17)));
}

void TstWageStats::employeeLedgerIsThePickedEmployeeOnly()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    WageStatsFilter filter;
    // With exactCode set, "1" leaves out code "10", which a match from the start would also take.
    filter.code = QStringLiteral("1");
    filter.exactCode = true;
    // 2024-04-01 becomes 202404, so April is still included and May is not.
    filter.toMonth = QDate(2024, 4, 1);
    RowSet rows;
    QVERIFY(WageTotals::query(db, Grouping::EmployeeLedger, filter, WageTotals::moneyColumns(db), rows));
    QCOMPARE(lines(rows, {"F_Month", "F_Code", "F_Name"}, {"F_gz116", "F_gz315"}),
             (QStringList{"202403|1|张一: F_gz116=3000.1000 F_gz315=12.3400",
                          "202404|1|张一: F_gz116=3000.2000 F_gz315=0.0100"}));
}

// A month's wages of a department, and a single row, in ten-thousandths
// pass what a 32-bit integer holds (214,748.3647 yuan).
void TstWageStats::amountsPastThirtyTwoBits()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    const QString june = QStringLiteral("202406");
    // The June sheet is created empty, so only the two rows added below count.
    QVERIFY(WageSheetFixture::createMonth(db, june, QDate(2024, 6, 1), QDate(2024, 6, 30)));
    // 150000.0001 checks that the fourth decimal survives. The second row alone is 30,000,001,200
    // ten-thousandths, past 2,147,483,647.
    addRow(db, june, QStringLiteral("1"), QStringLiteral("张一"), QStringLiteral("车间一"),
           {{QStringLiteral("F_gz116"), 150000.0001}, {QStringLiteral("F_gz115"), 1}});
    addRow(db, june, QStringLiteral("2"), QStringLiteral("王二"), QStringLiteral("车间一"),
           {{QStringLiteral("F_gz116"), 3000000.12}, {QStringLiteral("F_gz115"), 2}});
    RowSet rows;
    QVERIFY(WageTotals::query(db, Grouping::Department, WageStatsFilter{}, {QStringLiteral("F_gz116")}, rows));
    // 150000.0001 + 3000000.12 = 3150000.1201, with no digit lost.
    QCOMPARE(lines(rows, {"F_Dept"}, {"F_gz116"}), QStringList{"车间一: F_gz116=3150000.1201"});
    QVERIFY(WageAccountingStats::totals(db, WageStatsFilter{}, rows));
    // F_wfPrice is gross (F_gz116) minus net (F_gz115): 150000.0001 − 1 = 149999.0001, and
    // 3000000.12 − 2 = 2999998.12.
    QCOMPARE(lines(rows, {"F_code"}, {"F_yfPrice", "F_wfPrice"}),
             (QStringList{"1: F_yfPrice=150000.0001 F_wfPrice=149999.0001", "2: F_yfPrice=3000000.1200 F_wfPrice=2999998.1200"}));
    // June's amount lands in F_m6, and F_HJprice totals the year, here that one month.
    QVERIFY(WageAnnualReport(db).run(WageAnnualReport::Per::Department, 2024, QStringLiteral("应发工资"), {}, rows));
    QCOMPARE(lines(rows, {"F_dept"}, {"F_m6", "F_HJprice"}), QStringList{"车间一: F_m6=3150000.1201 F_HJprice=3150000.1201"});
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageStats::accountingTotals_data()
{
    QTest::addColumn<QStringList>("boxes"); // code, reason, signature
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    // An employee who moved departments gets one line per department. Those two lines add up to
    // the employee total: 1000.7 + 2001.4 = 3002.1. The difference is gross minus net, for example
    // 9100.6 − 8800.6 = 300.
    QTest::newRow("every month: a line per code, name, department and account")
        << QStringList{"", "", ""} << ""
        << QStringList{"1|张一|车间一|62221: F_yfPrice=9100.6000 F_sfPrice=8800.6000 F_wfPrice=300.0000",
                       "10|李十|车间二|622210: F_yfPrice=4000.3000 F_sfPrice=3800.3000 F_wfPrice=200.0000",
                       "2|王二|车间一|62222: F_yfPrice=1000.7000 F_sfPrice=1000.1000 F_wfPrice=0.6000",
                       "2|王二|车间二|62222: F_yfPrice=2001.4000 F_sfPrice=2000.2000 F_wfPrice=1.2000",
                       // Without net pay the month adds nothing to the difference.
                       "E'1|赵'四|车间'三|6222E'1: F_yfPrice=0.1000 F_sfPrice=null F_wfPrice=null"};
    // Only the wage rows whose reason matches are summed, so the first line is the single March
    // row: 3000.1 − 2900.2 = 99.9.
    QTest::newRow("the reason selects wage rows before they are summed")
        << QStringList{"", "迟到", ""} << ""
        << QStringList{"1|张一|车间一|62221: F_yfPrice=3000.1000 F_sfPrice=2900.2000 F_wfPrice=99.9000",
                       "2|王二|车间二|62222: F_yfPrice=1000.7000 F_sfPrice=1000.1000 F_wfPrice=0.6000"};
    QTest::newRow("the signature too") << QStringList{"", "", "张"} << ""
                                       << QStringList{"1|张一|车间一|62221: F_yfPrice=3000.1000 F_sfPrice=2900.2000 F_wfPrice=99.9000"};
    // Code "1" matches from the start and so takes "10" too. April's end drops May: 9100.6 −
    // 3100.3 = 6000.3.
    QTest::newRow("code from its start, up to April")
        << QStringList{"1", "", ""} << "2024-04-30"
        << QStringList{"1|张一|车间一|62221: F_yfPrice=6000.3000 F_sfPrice=5800.3000 F_wfPrice=200.0000",
                       "10|李十|车间二|622210: F_yfPrice=4000.3000 F_sfPrice=3800.3000 F_wfPrice=200.0000"};
}

void TstWageStats::accountingTotals()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, to);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    WageStatsFilter filter;
    filter.code = boxes.at(0);
    filter.reason = boxes.at(1);
    filter.signature = boxes.at(2);
    // The to-month is set only when the column is filled. The from-month stays unset in every row.
    if (!to.isEmpty())
        filter.toMonth = QDate::fromString(to, Qt::ISODate);
    RowSet rows;
    QVERIFY(WageAccountingStats::totals(db, filter, rows));
    QTEST(lines(rows, {"F_code", "F_name", "F_dept", "F_bank"}, {"F_yfPrice", "F_sfPrice", "F_wfPrice"}), "expected");
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageStats::accountingDetailRows()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    RowSet rows;
    // Detail rows sort by month and then by code as text.
    QVERIFY(WageAccountingStats::detailRows(db, WageStatsFilter{}, rows));
    QCOMPARE(texts(rows, QStringLiteral("F_Month")) , (QStringList{march, march, march, april, april, april, may, may, may}));
    QCOMPARE(texts(rows, QStringLiteral("F_Code")), (QStringList{"1", "10", "2", "1", "10", "2", "1", "2", "E'1"}));
    // Reason and from-month combine, so only April and May rows whose reason matches remain.
    WageStatsFilter late;
    late.reason = QStringLiteral("迟到");
    late.fromMonth = QDate(2024, 4, 1);
    QVERIFY(WageAccountingStats::detailRows(db, late, rows));
    QCOMPARE(texts(rows, QStringLiteral("F_Code")), QStringList{"2"});
}

void TstWageStats::workTablesArePrivateToTheConnection()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    // A second connection under its own name to the same database stands in for another
    // workstation.
    Database other(QStringLiteral("otherWorkstation"));
    QVERIFY(other.open(program.databaseAddress()));

    RowSet mine, theirs;
    QVERIFY(WageAccountingStats::totals(db, WageStatsFilter{}, mine));
    WageStatsFilter one;
    one.code = QStringLiteral("E'");
    // Code "E'" is matched from its start, so only one employee's line remains.
    QVERIFY(WageAccountingStats::totals(other, one, theirs));
    QCOMPARE(theirs.rowCount(), 1);
    // tempGZHS holds each connection's own result: 5 lines here and 1 there, with neither run
    // overwriting the other.
    QCOMPARE(workRows(db, QStringLiteral("tempGZHS")), 5);
    QCOMPARE(workRows(other, QStringLiteral("tempGZHS")), 1);

    // The result is not checked here. The run only has to leave 3 department rows in the other
    // connection's tempGZNB, alongside the 4 employee rows this connection writes next.
    WageAnnualReport(other).run(WageAnnualReport::Per::Department, 2024, QStringLiteral("应发工资"), {}, theirs);
    QVERIFY(WageAnnualReport(db).run(WageAnnualReport::Per::Employee, 2024, QStringLiteral("应发工资"), {}, mine));
    QCOMPARE(workRows(db, QStringLiteral("tempGZNB")), 4);
    QCOMPARE(workRows(other, QStringLiteral("tempGZNB")), 3);
}

void TstWageStats::annualReport_data()
{
    QTest::addColumn<WageAnnualReport::Per>("per");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QStringList>("expected");
    // The employee who moved departments gets one row with the department left blank. Months
    // without a sheet show 0 rather than null, for example 1000.7 × 3 = 3002.1.
    QTest::newRow("employees: one row for the one who moved")
        << WageAnnualReport::Per::Employee << 2024 << "应发工资" << ""
        << QStringList{"1|张一|: F_m1=0.0000 F_m3=3000.1000 F_m4=3000.2000 F_m5=3100.3000 F_m12=0.0000 F_HJprice=9100.6000",
                       "10|李十|: F_m1=0.0000 F_m3=2000.1000 F_m4=2000.2000 F_m5=0.0000 F_m12=0.0000 F_HJprice=4000.3000",
                       "2|王二|: F_m1=0.0000 F_m3=1000.7000 F_m4=1000.7000 F_m5=1000.7000 F_m12=0.0000 F_HJprice=3002.1000",
                       "E'1|赵'四|: F_m1=0.0000 F_m3=0.0000 F_m4=0.0000 F_m5=0.1000 F_m12=0.0000 F_HJprice=0.1000"};
    // Department rows leave code and name blank. Each month's amount goes to the department the
    // wage row names for that month.
    QTest::newRow("departments: each month where it was spent")
        << WageAnnualReport::Per::Department << 2024 << "应发工资" << ""
        << QStringList{"||车间'三: F_m1=0.0000 F_m3=0.0000 F_m4=0.0000 F_m5=0.1000 F_m12=0.0000 F_HJprice=0.1000",
                       "||车间一: F_m1=0.0000 F_m3=4000.8000 F_m4=3000.2000 F_m5=3100.3000 F_m12=0.0000 F_HJprice=10101.3000",
                       "||车间二: F_m1=0.0000 F_m3=2000.1000 F_m4=3000.9000 F_m5=1000.7000 F_m12=0.0000 F_HJprice=6001.7000"};
    // The department text "一" is matched anywhere, leaving one department. 12.34 + 0.01 + 0.02 =
    // 12.37.
    QTest::newRow("the active deduction, one department")
        << WageAnnualReport::Per::Department << 2024 << "罚款" << "一"
        << QStringList{"||车间一: F_m1=0.0000 F_m3=12.3400 F_m4=0.0100 F_m5=0.0200 F_m12=0.0000 F_HJprice=12.3700"};
    // A year with no sheets returns true with no rows.
    QTest::newRow("a year without sheets") << WageAnnualReport::Per::Employee << 2023 << "应发工资" << "" << QStringList{};
}

void TstWageStats::annualReport()
{
    QFETCH(WageAnnualReport::Per, per);
    QFETCH(int, year);
    QFETCH(QString, item);
    QFETCH(QString, dept);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    WageStatsFilter filter;
    filter.dept = dept;
    RowSet rows;
    QList<int> steps;
    // The callback receives step numbers as the report advances.
    QVERIFY(WageAnnualReport(db).run(per, year, item, filter, rows, [&steps](int step) { steps.append(step); }));
    QTEST(lines(rows, {"F_code", "F_name", "F_dept"}, {"F_m1", "F_m3", "F_m4", "F_m5", "F_m12", "F_HJprice"}), "expected");
    // Steps start at 1, end at steps() and never go backwards.
    QCOMPARE(steps.first(), 1);
    QCOMPARE(steps.last(), WageAnnualReport::steps());
    QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstWageStats::unknownAnnualItemRunsNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("messages");
    // An unknown name and a text item get the same message, built from the name asked for.
    QTest::newRow("no item has the name") << "奖金" << QStringList{WageAnnualReport::unknownItemText("奖金")};
    QTest::newRow("a text item") << "签名" << QStringList{WageAnnualReport::unknownItemText("签名")};
    // An item that is blank after trimming gets its own prompt asking for an item name.
    QTest::newRow("blank") << "  " << QStringList{"请选择需要统计的项目名称！"};
}

void TstWageStats::unknownAnnualItemRunsNothing()
{
    QFETCH(QString, item);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    RowSet rows;
    // A successful report runs first so the work table holds 4 rows. The failing run below must
    // leave those rows untouched.
    QVERIFY(WageAnnualReport(db).run(WageAnnualReport::Per::Employee, 2024, QStringLiteral("应发工资"), {}, rows));
    int steps = 0;
    // run() returns false before any work: no rows and no progress call.
    QVERIFY(!WageAnnualReport(db).run(WageAnnualReport::Per::Employee, 2024, item, {}, rows, [&steps](int) { ++steps; }));
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(steps, 0);
    // The work table still holds the last report whole.
    QCOMPARE(workRows(db, QStringLiteral("tempGZNB")), 4);
    // The messages are shown as information prompts, in order.
    QTEST(program.prompter.texts(QStringLiteral("information")), "messages");
    QVERIFY(WageAnnualReport::unknownItemText("奖金").contains(QStringLiteral("没有名称为“奖金”的工资项目")));
}

void TstWageStats::annualItemsOffered()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    const QStringList names = WageAnnualReport::itemNames(db);
    // Only money items with a name are offered, in display order.
    QCOMPARE(names, (QStringList{"应发工资", "基本工资", "职务津贴", "全勒奖金", "计件工资", "加班工资", "伙食费", "住宿费", "罚款"}));
    QCOMPARE(WageAnnualReport::itemColumn(db, QStringLiteral("罚款")), QStringLiteral("F_gz315"));
    // The name is not trimmed, so a trailing space maps to no column.
    QCOMPARE(WageAnnualReport::itemColumn(db, QStringLiteral("应发工资 ")), QString());
}

void TstWageStats::gridColumnsFollowTheMasterItems()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    const GridColumns keys{GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码"), 60)};
    GridColumns columns;
    // false leaves the text items out of the grid.
    QVERIFY(WageTotals::gridColumns(db, keys, false, columns));
    QStringList fields, titles;
    for (const GridColumn &c : columns) {
        fields.append(c.field);
        titles.append(c.title);
    }
    // The key columns come first unchanged, and the first one carries the total label in its
    // footer.
    QCOMPARE(fields.first(), QStringLiteral("F_Code"));
    QCOMPARE(columns.first().footer, GridColumn::Footer::Text);
    QCOMPARE(columns.first().footerValue, QStringLiteral("合计"));
    // Display order: nameless enabled items (order 0) first, then by F_Order.
    QCOMPARE(fields.mid(1, 4), (QStringList{"f_gz107", "f_gz108", "f_gz111", "f_gz112"}));
    // From position 5 on, the columns are the named items, titled with their names.
    QCOMPARE(titles.mid(5), (QStringList{"基本工资", "计件工资", "加班时数", "时工资", "职务津贴", "全勒奖金", "加班工资",
                                         "伙食费", "住宿费", "罚款", "应发工资"}));
    // Money columns show currency, sum in the footer and align right.
    const GridColumn &fine = columns.at(fields.indexOf(QStringLiteral("f_gz315")));
    QCOMPARE(fine.displayFormat, QStringLiteral("￥,0.00;-￥,0.00"));
    QCOMPARE(fine.footer, GridColumn::Footer::Sum);
    QCOMPARE(fine.alignment, int(GridColumn::Right));
    QVERIFY(!fields.contains(QStringLiteral("f_gzt00")));
    // moneyFields returns every column except the single key column.
    QCOMPARE(WageTotals::moneyFields(columns).size(), columns.size() - 1);

    // true appends the text items after the money columns; they have no format and no footer.
    QVERIFY(WageTotals::gridColumns(db, keys, true, columns));
    QCOMPARE(columns.last().field, QStringLiteral("f_gzt09"));
    QCOMPARE(columns.last().displayFormat, QString());
    QCOMPARE(columns.last().footer, GridColumn::Footer::None);
}

void TstWageStats::withoutEnabledItemsEveryWageColumnIsShown()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    // With every item disabled, the grid falls back to all money columns.
    QVERIFY(db.exec(QStringLiteral("update Sys_wgcols set F_Flag = 0")));
    GridColumns columns;
    QVERIFY(WageTotals::gridColumns(db, {GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("所属部门"))}, false, columns));
    // 1 key column plus the 60 money columns gives 61. Each money column is titled with its own
    // field name.
    QCOMPARE(columns.size(), 61);
    QCOMPARE(columns.at(1).title, QStringLiteral("F_gz100"));
    QCOMPARE(columns.last().field, QStringLiteral("F_gz319"));
    QCOMPARE(columns.last().footer, GridColumn::Footer::Sum);
}

void TstWageStats::layoutSavedIntoTheMasterItems()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildThreeMonths(db);
    // A title containing a quote, a width, centre alignment and read-only are all set, so each of
    // them can be seen after saving.
    GridColumn fine = GridColumn::text(QStringLiteral("f_gz315"), QStringLiteral("罚'款"), 77);
    fine.alignment = GridColumn::Centre;
    fine.readOnly = true;
    GridColumn basic = GridColumn::text(QStringLiteral("f_gz200"), QStringLiteral("基本工资"), 90);
    // Hiding a column must be saved as F_Visible 0.
    basic.visible = false;
    const GridColumns columns{GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("所属部门")),
                              GridColumn::text(QStringLiteral("F_num"), QStringLiteral("人数")), fine, basic};
    // Only the master items, with F_tblName 'sys', receive the layout.
    QVERIFY(WageTotals::saveIntoMasterItems(db, columns));
    RowSet rows;
    QVERIFY(db.select(QStringLiteral("select F_Code, F_Name, F_Width, F_ReadOnly, F_Visible, F_Order, F_Alignment "
                                     "from Sys_wgcols where F_tblName = 'sys' and F_Code in ('f_gz315', 'f_gz200') "
                                     "order by F_Code"),
                      {}, &rows));
    QStringList saved;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values.append(rows.value(r, c).toString());
        saved.append(values.join(QLatin1Char(',')));
    }
    // F_Order is the column's position in the list: 2 for the fine and 3 for basic. Centre is
    // saved as 1 and the default alignment as 0. The title with its quote is saved as typed.
    QCOMPARE(saved, (QStringList{"f_gz200,基本工资,90,0,0,3,0", "f_gz315,罚'款,77,1,1,2,1"}));
    // The sheets already made keep their own copy.
    QCOMPARE(db.firstValue(QStringLiteral("select F_Name from Sys_wgcols where F_tblName = :m and F_Code = 'f_gz315'"),
                           {{QStringLiteral("m"), march}})
                 .toString(),
             QStringLiteral("罚款"));
    // The key columns are not master items, so nothing is written for them.
    QCOMPARE(db.firstValue(QStringLiteral("select count(*) from Sys_wgcols where F_Name in ('所属部门', '人数')")).toInt(), 0);
    QVERIFY(program.prompter.prompts.isEmpty());
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstWageStats)
#include "tst_wagestats.moc"
