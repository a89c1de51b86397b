// The cumulative withholding of the income tax: the year-to-date functions
// of the formula language, the delivered set of items, a year of sheets
// against a table computed by hand, and recalculating a month when later
// months of the year depend on it.

#include "support/CompanionRun.h"
#include "support/TestProgram.h"
#include "support/WindowDriving.h"
#include "WageSheetFixture.h"

#include "app/ui/DataGrid.h"
#include "payroll/CumulativeTax.h"
#include "payroll/TFrmWageItemGl.h"
#include "payroll/WageCalculation.h"
#include "payroll/WageFormulas.h"
#include "payroll/WageItemStore.h"
#include "payroll/WageSheetRows.h"
#include "payroll/WageSheetStore.h"
#include "payroll/YearToDate.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace WageSheetFixture;

namespace {

// Builds a payroll year in one program and checks the cumulative income tax against it.
// initTestCase loads the cumulative item set, writes a December 2025 sheet, then creates and
// calculates each 2026 month in order, and most slots only read what that left behind. Slots run
// in the order declared, so the read-only checks of withheld amounts and year-to-date columns come
// before recalculatingAMonthWithLaterMonths and companionRefusesOrCalculatesLaterMonths. Those two
// change March of E01 and November of E03 in the shared database. The last three slots build their
// own TestProgram and database. key(month) turns a month number into the sheet key, 3 giving
// "202603".
QString key(int month) { return QStringLiteral("2026%1").arg(month, 2, 10, QLatin1Char('0')); }

// What each employee is paid in each month (a missing month: no row). The
// special deduction f_gz106 is typed only when it starts; later months
// carry it over.
QVariantMap typed(const QString &code, int month)
{
    if (code == QLatin1String("E01")) // 15,000 with 800 of pension and 1,000 of special deduction
        return {{QStringLiteral("F_gz200"), 15000}, {QStringLiteral("F_gz310"), 800},
                {QStringLiteral("F_gz106"), month == 1 ? 1000 : 0}};
    if (code == QLatin1String("E02")) { // 6,000, no row in April, a bonus of 40,000 in June
        if (month == 4)
            return {};
        // F_gz202 carries June's bonus on top of the 6,000, so June's income of the month comes to
        // 46,000.
        QVariantMap values{{QStringLiteral("F_gz200"), 6000}};
        if (month == 6)
            values.insert(QStringLiteral("F_gz202"), 40000);
        return values;
    }
    if (code == QLatin1String("E03")) // 20,000 in January, 3,000 afterwards
        return {{QStringLiteral("F_gz200"), month == 1 ? 20000 : 3000}};
    if (month < 7) // E04 joins in July: 20,000 with a special deduction of 2,000
        return {};
    return {{QStringLiteral("F_gz200"), 20000}, {QStringLiteral("F_gz106"), month == 7 ? 2000 : 0}};
}

// createSheet adds rows in this order, and the data rows of withheldEveryMonth use the same codes.
const QStringList employees{QStringLiteral("E01"), QStringLiteral("E02"), QStringLiteral("E03"), QStringLiteral("E04")};

// Computed by hand: the cumulative tax by the yearly brackets less what the
// earlier months withheld; "" where the employee has no row.
QStringList withheldByHand(const QString &code)
{
    if (code == QLatin1String("E01")) // 8,200 taxable a month; 36,000 crossed in May
        return {"246", "246", "246", "246", "596", "820", "820", "820", "820", "820", "820", "820"};
    if (code == QLatin1String("E02")) // 1,000 taxable a month with a row; June 45,000 cumulative
        return {"30", "30", "30", "", "30", "1860", "100", "100", "100", "100", "100", "100"};
    if (code == QLatin1String("E03")) // the cumulative tax falls below January's: nothing withheld, no refund
        return {"450", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    // E04 from July has 20,000 less 5,000 and 2,000 a month, which gives 13,000 taxable. In
    // September the 39,000 cumulative passes 36,000, so 3,900 − 2,520 = 1,380, less the 780
    // withheld before, gives 600.
    return {"", "", "", "", "", "", "390", "390", "600", "1300", "1300", "1300"};
}

// amount reads with four decimals, so hand figures get ".0000". An empty entry stays empty, as the
// hand table expects for a month without a row.
QString money(const QString &amount) { return amount.isEmpty() ? amount : amount + QStringLiteral(".0000"); }

// Creates one month's sheet from its first to its last day: for February 2026 that is the 1st to
// March 1st less a day, the 28th. It then adds a row with the typed values for each employee. An
// employee whose map is empty gets no row. Returns false at the first failing step.
bool createSheet(Database &db, int month)
{
    if (!createMonth(db, key(month), QDate(2026, month, 1), QDate(2026, month, 1).addMonths(1).addDays(-1)))
        return false;
    for (const QString &code : employees) {
        const QVariantMap values = typed(code, month);
        if (!values.isEmpty() && !addRow(db, key(month), code, code, QStringLiteral("车间"), values))
            return false;
    }
    return true;
}

} // namespace

class TstCumulativeTax : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void theSetPassesItsChecks();
    void withheldEveryMonth_data();
    void withheldEveryMonth();
    void yearToDateFunctions_data();
    void yearToDateFunctions();
    void functionsAreCheckedLikeTheRest_data();
    void functionsAreCheckedLikeTheRest();
    void recalculatingAMonthWithLaterMonths();
    void companionRefusesOrCalculatesLaterMonths();
    // Programs of their own, last: they take the prompter over.
    void yearToDateOverGapsAndTwoRows_data();
    void yearToDateOverGapsAndTwoRows();
    void loadingAsksAndCanBeRefused();
    void theWindowsButtonLoadsTheSet();

private:
    // Program and database shared by every slot that does not build its own program; set up once
    // in initTestCase.
    std::unique_ptr<TestProgram> m_program;
};

// A year of sheets, each created and calculated in turn as an office does,
// after a December of the year before that must not count.
void TstCumulativeTax::initTestCase()
{
    m_program = std::make_unique<TestProgram>();
    Database &db = m_program->connect().ADOcnn();
    // The cumulative set is loaded into the item master before any sheet is created.
    QVERIFY(WageItemStore(m_program->dm()).loadCumulativeTax());

    // The December rows carry a large income, a special deduction and a withheld tax. The January
    // expectations show that none of them counts towards 2026.
    QVERIFY(createMonth(db, QStringLiteral("202512"), QDate(2025, 12, 1), QDate(2025, 12, 31)));
    for (const QString &code : employees)
        QVERIFY(addRow(db, QStringLiteral("202512"), code, code, QStringLiteral("车间"),
                       {{QStringLiteral("F_gz104"), 99999}, {QStringLiteral("F_gz106"), 3000}, {QStringLiteral("F_gz118"), 5000}}));

    // Each month is calculated right after it is created, so no later sheet exists yet and the
    // outcome names no later months. A month's cumulative figures then rest on the months already
    // calculated.
    for (int month = 1; month <= 12; ++month) {
        QVERIFY(createSheet(db, month));
        const WageCalculation::Outcome outcome = WageCalculation(db).run(key(month));
        QVERIFY2(outcome.ok(), qPrintable(outcome.message));
        QVERIFY(outcome.laterMonths.isEmpty());
    }
}

void TstCumulativeTax::theSetPassesItsChecks()
{
    QList<WageFormulas::Verdict> verdicts;
    QVERIFY(WageFormulas::checkMaster(m_program->db(), verdicts));
    // Each item of the set must be stored for the 'sys' table with its name, F_Flag 1 and its
    // calculation order, read as one text joined by '|'.
    for (const CumulativeTax::Item &item : CumulativeTax::items()) {
        const QString stored = m_program->db()
                                   .firstValue(QStringLiteral("select F_Name || '|' || F_Flag || '|' || F_CaluOrder from Sys_wgcols "
                                                              "where F_tblName = 'sys' and F_Code = :code"),
                                               {{QStringLiteral("code"), item.code}})
                                   .toString();
        QCOMPARE(stored, QStringLiteral("%1|1|%2").arg(item.name).arg(item.order));
    }
    // checkMaster fills in a verdict per master formula, and every verdict must come back without
    // an error.
    for (const WageFormulas::Verdict &verdict : verdicts)
        QVERIFY2(verdict.error.isEmpty(), qPrintable(verdict.code + QLatin1Char(' ') + verdict.error));
    // The reference set is not touched: the gross keeps its formula and order.
    QCOMPARE(m_program->db().firstValue(QStringLiteral("select F_CaluOrder from Sys_wgcols where F_tblName = 'sys' "
                                                       "and F_Code = 'f_gz116'")).toInt(), 305);
}

void TstCumulativeTax::loadingAsksAndCanBeRefused()
{
    // A fresh program in which the set is not loaded yet. The prompter answers the single question
    // with Cancel, so loading must return false and leave f_gz118 under its old name.
    TestProgram program;
    program.connect();
    program.prompter.questionAnswers.enqueue(MsgCancel);
    QVERIFY(!WageItemStore(program.dm()).loadCumulativeTax());
    QCOMPARE(program.prompter.texts(QStringLiteral("question")).size(), 1);
    QVERIFY(program.prompter.texts(QStringLiteral("question")).first().contains(QStringLiteral("累计减除费用")));
    QCOMPARE(program.db().firstValue(QStringLiteral("select F_Name from Sys_wgcols where F_tblName = 'sys' and F_Code = 'f_gz118'"))
                 .toString(),
             QStringLiteral("个人所得税"));
}

void TstCumulativeTax::withheldEveryMonth_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("crossing 36,000 in May, a special deduction") << "E01";
    QTest::newRow("no row in April, a bonus in June") << "E02";
    QTest::newRow("below what was withheld: 0, no refund") << "E03";
    QTest::newRow("joining in July") << "E04";
}

void TstCumulativeTax::withheldEveryMonth()
{
    QFETCH(QString, code);
    QStringList withheld;
    // Reads f_gz118 for each of the twelve months and compares them in order with the hand table,
    // including its empty entries.
    for (int month = 1; month <= 12; ++month)
        withheld.append(amount(m_program->db(), key(month), code, QStringLiteral("f_gz118")));
    QStringList expected;
    for (const QString &amount : withheldByHand(code))
        expected.append(money(amount));
    QCOMPARE(withheld, expected);
}

void TstCumulativeTax::yearToDateFunctions_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    // January sees nothing of the December before (99,999 income, 3,000 special deduction there).
    QTest::newRow("January: one month") << 1 << "E02" << "f_gz109" << "5000";
    QTest::newRow("January: prev is 0") << 1 << "E02" << "f_gz106" << "0";
    QTest::newRow("January: this month's income only") << 1 << "E02" << "f_gz117" << "1000";
    QTest::newRow("typed special deduction kept") << 1 << "E01" << "f_gz106" << "1000";
    QTest::newRow("prev carries it on") << 12 << "E01" << "f_gz106" << "1000";
    QTest::newRow("prev over a month without a row") << 5 << "E02" << "f_gz106" << "0";
    // E02 has rows in January, February, March and May: four months, 20,000.
    QTest::newRow("months with a row only") << 5 << "E02" << "f_gz109" << "20000";
    QTest::newRow("joining in July: one month") << 7 << "E04" << "f_gz109" << "5000";
    QTest::newRow("joining: prev is 0, typed kept") << 7 << "E04" << "f_gz106" << "2000";
    // Five months of 15,000 − 800 − 5,000 − 1,000 = 8,200 give 41,000.
    QTest::newRow("cumulative taxable") << 5 << "E01" << "f_gz117" << "41000";
    // E03 by September has 20,000 + 8 × 3,000 = 44,000 of income against 45,000 of deductions. The
    // shortfall gives 0, not −1,000.
    QTest::newRow("never below 0") << 9 << "E03" << "f_gz117" << "0";
    // 78,000 taxable by December: 78,000 × 10% − 2,520 = 5,280.
    QTest::newRow("cumulative tax due") << 12 << "E04" << "f_gz114" << "5280";
    QTest::newRow("income of the month") << 6 << "E02" << "f_gz104" << "46000";
    QTest::newRow("tax-free contributions") << 3 << "E01" << "f_gz105" << "800";
    // 15,000 less 800 of pension and 246 of tax.
    QTest::newRow("paid out after tax") << 1 << "E01" << "f_gz115" << "13954";
}

void TstCumulativeTax::yearToDateFunctions()
{
    QFETCH(int, month);
    QFETCH(QString, code);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    QCOMPARE(amount(m_program->db(), key(month), code, column), money(expected));
}

void TstCumulativeTax::functionsAreCheckedLikeTheRest_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("error");
    QTest::newRow("ytd of a column") << "ytd(f_gz200) + YTD(F_GZ118)" << "";
    QTest::newRow("ytdmonths") << "5000 * ytdmonths()" << "";
    QTest::newRow("prev") << "prev(f_gz106)" << "";
    QTest::newRow("ytd without a column") << "ytd()" << "函数 ytd 需要 1 个参数";
    QTest::newRow("ytd of a sum") << "ytd(f_gz200 + 1)" << "函数 ytd 的参数应为一个数值栏目";
    QTest::newRow("ytd of a text") << "ytd(F_Name)" << "函数 ytd 的参数应为一个数值栏目";
    QTest::newRow("ytdmonths with a column") << "ytdmonths(f_gz200)" << "空的括号";
    QTest::newRow("unknown column") << "prev(f_gz999)" << "不认识的栏目 f_gz999";
}

void TstCumulativeTax::functionsAreCheckedLikeTheRest()
{
    QFETCH(QString, formula);
    QFETCH(QString, error);
    QString why;
    const bool ok = WageFormulas::TestWageFormula(formula, WageFormulas::masterNames(m_program->db()), &why);
    // A formula passes exactly when no error is expected. Since any text contains the empty text,
    // the second check only matters for refusals.
    QCOMPARE(ok, error.isEmpty());
    QVERIFY2(why.contains(error), qPrintable(why));
}

// March of E01 is raised by 1,000 after the whole year exists: refusing the
// question changes nothing anywhere, accepting it brings March and every
// later month up to date in one run.
void TstCumulativeTax::recalculatingAMonthWithLaterMonths()
{
    TdmData &dm = m_program->dm();
    Database &db = dm.ADOcnn();
    // Changes March in the table directly, without calculating. March and the later months keep
    // their old results until calculate runs.
    QVERIFY(db.exec(QStringLiteral("update wg_salaryREC set F_gz200 = 16000 where F_Month = '202603' and F_Code = 'E01'")));
    // A snapshot of April and December, used to show that refusing leaves them as they were.
    const QString before = sheetCsv(db, key(4)) + sheetCsv(db, key(12));

    // Clears earlier prompts so that only this run's question is counted.
    m_program->prompter.clear();
    m_program->prompter.questionAnswers.enqueue(MsgCancel);
    QVERIFY(!WageSheetStore(dm).calculate(key(3)));
    const QStringList questions = m_program->prompter.texts(QStringLiteral("question"));
    QCOMPARE(questions.size(), 1);
    // The question lists the later sheets by name, joined with 、 and starting with April.
    QVERIFY(questions.first().contains(QStringLiteral("2026年04月工资表、2026年05月工资表")));
    QCOMPARE(amount(db, key(3), QStringLiteral("E01"), QStringLiteral("f_gz118")), money("246"));
    QCOMPARE(sheetCsv(db, key(4)) + sheetCsv(db, key(12)), before);

    m_program->prompter.clear();
    m_program->prompter.questionAnswers.enqueue(MsgOk);
    QVERIFY(WageSheetStore(dm).calculate(key(3)));
    // Accepting must not raise any error message.
    QVERIFY(m_program->prompter.texts(QStringLiteral("error")).isEmpty());
    // March: 25,600 cumulative, 768 due, 492 withheld before.
    QCOMPARE(amount(db, key(3), QStringLiteral("E01"), QStringLiteral("f_gz118")), money("276"));
    // April: 25,600 + 8,200.
    QCOMPARE(amount(db, key(4), QStringLiteral("E01"), QStringLiteral("f_gz117")), money("33800"));
    // May: 42,000 gives 4,200 − 2,520 = 1,680, less the 1,014 withheld through April.
    QCOMPARE(amount(db, key(5), QStringLiteral("E01"), QStringLiteral("f_gz118")), money("666"));
    // December: 99,400 gives 9,940 − 2,520.
    QCOMPARE(amount(db, key(12), QStringLiteral("E01"), QStringLiteral("f_gz114")), money("7420"));
    // E02's sheet figures do not depend on the change to E01.
    QCOMPARE(amount(db, key(12), QStringLiteral("E02"), QStringLiteral("f_gz118")), money("100"));
}

void TstCumulativeTax::companionRefusesOrCalculatesLaterMonths()
{
    Database &db = m_program->db();
    // Raises November of E03 in the table alone, so December now rests on a November the
    // calculation has not seen.
    QVERIFY(db.exec(QStringLiteral("update wg_salaryREC set F_gz200 = 103000 where F_Month = '202611' and F_Code = 'E03'")));
    const QString before = sheetCsv(db, key(11)) + sheetCsv(db, key(12));

    // Without --later the companion tool must exit with 1. Its error output must name December's
    // sheet and the option, and both sheets must stay unchanged.
    CompanionRun run = runCompanion(QStringLiteral(VARNEL_TOOL), {QStringLiteral("calc"), m_program->databaseAddress(), key(11)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("2026年12月工资表")) && run.err.contains(QStringLiteral("--later")), qPrintable(run.err));
    QCOMPARE(sheetCsv(db, key(11)) + sheetCsv(db, key(12)), before);

    // With --later it calculates November and then December in the same run, and names December in
    // its output.
    run = runCompanion(QStringLiteral(VARNEL_TOOL), {QStringLiteral("calc"), m_program->databaseAddress(), key(11), QStringLiteral("--later")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("2026年12月工资表已随之重新计算")), qPrintable(run.out));
    // E03 in November: 150,000 income, 55,000 deducted: 95,000 → 6,980 due, 450 withheld in January.
    QCOMPARE(amount(db, key(11), QStringLiteral("E03"), QStringLiteral("f_gz118")), money("6530"));
    // December: 93,000 → 6,780 due, below the 6,980 withheld: nothing, no refund.
    QCOMPARE(amount(db, key(12), QStringLiteral("E03"), QStringLiteral("f_gz118")), money("0"));
}

void TstCumulativeTax::yearToDateOverGapsAndTwoRows_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // E01: January 100, February 200, none in March. E02: two rows in
    // January (two departments) of 10 and 20, none later. e03 differs from
    // E03 only in case. December of the year before: 1,000 each.
    QTest::newRow("ytd") << "ytd(f_gz200)" << "E01" << "300";
    QTest::newRow("ytd of two rows") << "ytd(f_gz200)" << "E02" << "30";
    // Codes match regardless of case, so e03 finds E03's January value of 5.
    QTest::newRow("ytd, code in another case") << "ytd(f_gz200)" << "e03" << "5";
    // E09 has a row only in December of the year before, which an April 2026 sheet does not count.
    QTest::newRow("ytd of nobody") << "ytd(f_gz200)" << "E09" << "0";
    // January, February and April.
    QTest::newRow("months with a row, this one too") << "ytdmonths()" << "E01" << "3";
    // January's two rows count as one month, and April adds another.
    QTest::newRow("two rows are one month") << "ytdmonths()" << "E02" << "2";
    QTest::newRow("only this month") << "ytdmonths()" << "E09" << "1";
    // March has no row, so prev reaches back to February's 200.
    QTest::newRow("prev over a gap") << "prev(f_gz200)" << "E01" << "200";
    // Both January rows are added together.
    QTest::newRow("prev of two rows") << "prev(f_gz200)" << "E02" << "30";
    // 200 × 1,000 + (3 + 4), with April's row adding 0.
    QTest::newRow("prev and ytd together") << "prev(f_gz200) * 1000 + ytd(f_gz201)" << "E01" << "200007";
}

void TstCumulativeTax::yearToDateOverGapsAndTwoRows()
{
    QFETCH(QString, formula);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    const QString dept = QStringLiteral("车间");
    // All four sheets get the dates of January 2026, so only their keys tell them apart here.
    for (const QString &month : {QStringLiteral("202512"), QStringLiteral("202601"), QStringLiteral("202602"), QStringLiteral("202604")})
        QVERIFY(createMonth(db, month, QDate(2026, 1, 1), QDate(2026, 1, 31)));
    for (const QString &who : {QStringLiteral("E01"), QStringLiteral("E02"), QStringLiteral("E03"), QStringLiteral("E09")})
        QVERIFY(addRow(db, QStringLiteral("202512"), who, who, dept, {{QStringLiteral("F_gz200"), 1000}}));
    QVERIFY(addRow(db, QStringLiteral("202601"), QStringLiteral("E01"), QString(), dept, {{QStringLiteral("F_gz200"), 100}, {QStringLiteral("F_gz201"), 3}}));
    QVERIFY(addRow(db, QStringLiteral("202601"), QStringLiteral("E02"), QString(), dept, {{QStringLiteral("F_gz200"), 10}}));
    QVERIFY(addRow(db, QStringLiteral("202601"), QStringLiteral("E02"), QString(), QStringLiteral("二车间"), {{QStringLiteral("F_gz200"), 20}}));
    QVERIFY(addRow(db, QStringLiteral("202601"), QStringLiteral("E03"), QString(), dept, {{QStringLiteral("F_gz200"), 5}}));
    QVERIFY(addRow(db, QStringLiteral("202602"), QStringLiteral("E01"), QString(), dept, {{QStringLiteral("F_gz200"), 200}, {QStringLiteral("F_gz201"), 4}}));
    // The April row belongs to the employee of the case and holds no values, so every sum includes
    // an April of 0.
    QVERIFY(addRow(db, QStringLiteral("202604"), code, QString(), dept));

    const Formula parsed = Formula::parse(formula, WageFormulas::masterNames(db));
    QVERIFY2(parsed.isValid(), qPrintable(parsed.errorText()));
    WageSheetRows rows;
    QVERIFY(rows.load(db, QStringLiteral("202604")));
    YearToDate yearToDate;
    // YearToDate is loaded for April with the parsed formula and April's rows. It is then passed
    // to evaluate as the context that answers ytd, ytdmonths and prev.
    QVERIFY(yearToDate.load(db, QStringLiteral("202604"), {parsed}, rows));
    const Formula::Value value = parsed.evaluate(rows.row(0), &yearToDate);
    QVERIFY2(value.ok(), qPrintable(value.error));
    QCOMPARE(value.number.toString(), expected);
}

void TstCumulativeTax::theWindowsButtonLoadsTheSet()
{
    TestProgram program;
    program.connect();
    TFrmWageItemGl w;
    // Clicks the radio button RadioGroup1_2 first; the grid checked at the end shows the category
    // selected then.
    child<QRadioButton>(&w, "RadioGroup1_2")->click();
    child<QPushButton>(&w, "btnCumulativeTaxHelp")->click();
    // The help button must show exactly the help text, as one information message.
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList{CumulativeTax::helpText()});
    child<QPushButton>(&w, "btnCumulativeTax")->click();
    // The load button asks first, and its question starts with the same help text.
    QVERIFY(program.prompter.texts(QStringLiteral("question")).first().startsWith(CumulativeTax::helpText()));
    // The category on screen shows the set at once.
    const RowSet &rows = w.grid()->rows();
    // Collects only the rows with F_Flag set. The three names must be among them without the
    // window being reopened.
    QStringList names;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, QStringLiteral("F_Flag")).toBool())
            names.append(rows.text(r, QStringLiteral("F_Name")));
    for (const QString &name : {QStringLiteral("累计减除费用"), QStringLiteral("累计应纳税所得额"), QStringLiteral("本月应扣个税")})
        QVERIFY2(names.contains(name), qPrintable(names.join(QLatin1Char(' '))));
}

QTEST_MAIN(TstCumulativeTax)
#include "tst_cumulativetax.moc"
