// The calculation of a month's wage sheet: piece work, daily items and the
// master formulas in one run and one transaction, and the companion's calc
// and sheet commands.

#include "support/CompanionRun.h"
#include "support/TestProgram.h"
#include "WageSheetFixture.h"

#include "payroll/WageCalculation.h"
#include "payroll/WageSheet.h"

#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <future>
#include <thread>

using namespace WageSheetFixture;

namespace {

int runTool(const QStringList &args, QString *out = nullptr, QString *err = nullptr)
{
    const CompanionRun run = runCompanion(QStringLiteral(VARNEL_TOOL), args);
    if (out)
        *out = run.out;
    if (err)
        *err = run.err;
    return run.exitCode;
}

} // namespace

// Slots run in declaration order. amountsAfterOneRun and aSecondRunChangesNothing read the
// database that initTestCase calculated once, so the second of them depends on that first run.
// Every other test builds its own TestProgram and database.
class TstWageCalc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void amountsAfterOneRun_data();
    void amountsAfterOneRun();
    void aSecondRunChangesNothing();
    void withoutFormulasThePeriodStillComesIn();
    void pieceCountsMovedToAColleague();
    void aFaultStopsTheRunAndChangesNothing_data();
    void aFaultStopsTheRunAndChangesNothing();
    void aMonthWithoutHeader();
    void twoWorkstationsCalculateInTurn();
    void companionCommands();

private:
    // Holds the program whose month initTestCase builds and calculates; shared by the two tests
    // that follow it.
    std::unique_ptr<TestProgram> m_program;
};

// Builds the month through the fixture and runs one calculation. The sheet has 3 employees, and
// all 3 must come out changed, because nothing was calculated before.
void TstWageCalc::initTestCase()
{
    m_program = std::make_unique<TestProgram>();
    Database &db = m_program->connect().ADOcnn();
    buildMonth(db);
    const WageCalculation::Outcome outcome = WageCalculation(db).run(month);
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
    QCOMPARE(outcome.rows, 3);
    QCOMPARE(outcome.changed, 3);
}

// Each row gives an employee code, a sheet column and the amount as text. Text is compared, so
// both the value and the four decimals must match.
void TstWageCalc::amountsAfterOneRun_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    // Piece counts of the period's first and last day; those outside it do not count.
    QTest::newRow("piece work") << "E01" << "f_gz205" << "2000.7500";
    QTest::newRow("daily additions summed") << "E01" << "f_gz201" << "150.0000";
    QTest::newRow("daily deduction") << "E01" << "f_gz300" << "30.0000";
    QTest::newRow("a formula wins over daily items") << "E01" << "f_gz204" << "30.0000";
    QTest::newRow("overtime") << "E01" << "f_gz207" << "205.0000";
    // 3000 + 150 + 30 + 2000.75 + 205 - 30: the daily totals of this run.
    QTest::newRow("gross") << "E01" << "f_gz116" << "5355.7500";
    QTest::newRow("taxable") << "E01" << "f_gz117" << "1855.7500";
    // After tax is gross less tax: 5355.7500 - 80.5750 = 5275.1750.
    QTest::newRow("tax at 10%") << "E01" << "f_gz118" << "80.5750";
    QTest::newRow("after tax") << "E01" << "f_gz119" << "5275.1750";
    QTest::newRow("no piece counts: 0") << "E02" << "f_gz205" << "0.0000";
    QTest::newRow("no daily items: kept") << "E02" << "f_gz201" << "88.0000";
    // The product is rounded half to even at four decimals, so a tie lands on 0.0004 and not on
    // 0.0005.
    QTest::newRow("product halves to even") << "E02" << "f_gz207" << "0.0004";
    QTest::newRow("gross without tax") << "E02" << "f_gz116" << "2108.0004";
    QTest::newRow("no tax") << "E02" << "f_gz118" << "0.0000";
    // The quoted code is used as given. The sheet's first CSV row, in companionCommands, shows a
    // code and name holding quote characters.
    QTest::newRow("codes without case") << quoted << "f_gz205" << "500.1235";
    QTest::newRow("item code in capitals") << quoted << "f_gz202" << "60.0000";
    QTest::newRow("deduction of a quoted code") << quoted << "f_gz301" << "20.0000";
    QTest::newRow("gross, unknown items ignored") << quoted << "f_gz116" << "10640.1235";
    QTest::newRow("tax at 20%") << quoted << "f_gz118" << "873.0247";
    // Again gross less tax: 10640.1235 - 873.0247 = 9767.0988.
    QTest::newRow("after tax at 20%") << quoted << "f_gz119" << "9767.0988";
}

void TstWageCalc::amountsAfterOneRun()
{
    QFETCH(QString, code);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    QCOMPARE(amount(m_program->db(), month, code, column), expected);
}

// Runs again over the inputs initTestCase already calculated. No row may count as changed, and the
// whole sheet CSV must stay byte for byte the same.
void TstWageCalc::aSecondRunChangesNothing()
{
    Database &db = m_program->db();
    const QString once = sheetCsv(db);
    const WageCalculation::Outcome again = WageCalculation(db).run(month);
    QVERIFY2(again.ok(), qPrintable(again.message));
    QCOMPARE(again.changed, 0);
    QCOMPARE(sheetCsv(db), once);
}

// With every master formula emptied, the period's piece work and daily items are still written.
// f_gz204 then takes its daily value, 40, instead of the formula's 30, and gross stays 0 because
// no formula fills it.
void TstWageCalc::withoutFormulasThePeriodStillComesIn()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    QVERIFY(db.exec(QStringLiteral("update Sys_wgcols set F_Expression = '' where F_tblName = 'sys'")));
    QVERIFY(WageCalculation(db).run(month).ok());
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz205")), QStringLiteral("2000.7500"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz201")), QStringLiteral("150.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz204")), QStringLiteral("40.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz116")), QStringLiteral("0.0000"));
}

// After a first run, E01's piece records are moved to E02 and the month is run again. The second
// run must clear E01's piece wage rather than keep the old 2000.75. E01's gross drops by that
// amount: 5355.75 - 2000.75 = 3355.00.
void TstWageCalc::pieceCountsMovedToAColleague()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    QVERIFY(WageCalculation(db).run(month).ok());
    QVERIFY(db.exec(QStringLiteral("update wg_ShengChanRec set F_EmpCode = 'E02' where F_EmpCode = 'E01'")));
    QVERIFY(WageCalculation(db).run(month).ok());
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz205")), QStringLiteral("0.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E02"), QStringLiteral("f_gz205")), QStringLiteral("2000.7500"));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz116")), QStringLiteral("3355.0000"));
}

// code is the item given the faulty formula. dropped is a column removed before the run, and ""
// removes none. named lists the parts the single-line failure message must contain.
void TstWageCalc::aFaultStopsTheRunAndChangesNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("dropped"); // a column an older database lacks
    QTest::addColumn<QStringList>("named");
    QTest::newRow("division by zero")
        << "f_gz119" << "f_gz116 / (f_gz200 - 3000)" << ""
        << QStringList{"“税后工资”（f_gz119）", "“f_gz116 / (f_gz200 - 3000)”", "在员工 E01（张三）处", "除数为零", "未作任何修改"};
    QTest::newRow("a column the database lacks")
        << "f_gz108" << "f_gz110 + 1" << "F_gz110"
        << QStringList{"工资项目 f_gz108", "员工 E'03（王\"五）", "没有栏目 f_gz110", "未作任何修改"};
    QTest::newRow("an item's name for its code")
        << "f_gz119" << "应发工资 - f_gz118" << ""
        << QStringList{"“税后工资”（f_gz119）", "应发工资 - f_gz118", "f_gz116", "未作任何修改"};
}

// Installs the faulty formula and optionally drops a column, then snapshots the sheet before
// running. A failure must name every listed part on one line. It must roll everything back and
// leave no transaction open on the connection, or later statements on db would run inside it.
void TstWageCalc::aFaultStopsTheRunAndChangesNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, formula);
    QFETCH(QString, dropped);
    QFETCH(QStringList, named);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    QVERIFY(setMaster(db, code, true, formula));
    if (!dropped.isEmpty())
        QVERIFY(db.exec(QStringLiteral("alter table wg_salaryREC drop column %1").arg(dropped)));
    const QString before = sheetCsv(db);

    const WageCalculation::Outcome outcome = WageCalculation(db).run(month);
    QCOMPARE(outcome.status, WageCalculation::Outcome::Status::Failed);
    for (const QString &part : named)
        QVERIFY2(outcome.message.contains(part), qPrintable(outcome.message));
    QVERIFY(!outcome.message.contains(QLatin1Char('\n')));
    // Not even the piece work of the run's first step was written.
    QCOMPARE(sheetCsv(db), before);
    // 111.0000 is the amount stored before the run, not the 2000.7500 that a successful run
    // writes.
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz205")), QStringLiteral("111.0000"));
    QVERIFY(!db.inTransaction());
}

// A sheet row exists but buildMonth was never called, so the month has no header. The run reports
// NoMonth, and the message writes the month as year and month.
void TstWageCalc::aMonthWithoutHeader()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    QVERIFY(addRow(db, month, QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("车间一")));
    const WageCalculation::Outcome outcome = WageCalculation(db).run(month);
    QCOMPARE(outcome.status, WageCalculation::Outcome::Status::NoMonth);
    QCOMPARE(outcome.message, QStringLiteral("没有2024年05月工资表。"));
}

// A second connection on the same database file updates E01's base pay and calculates inside an
// open transaction. It then holds the transaction for 600 ms before committing. This connection's
// run starts during that window.
void TstWageCalc::twoWorkstationsCalculateInTurn()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    QVERIFY(WageCalculation(db).run(month).ok());

    // The other workstation raises E01's base pay and calculates, and
    // commits a moment later.
    std::promise<void> calculated;
    // Set only once the other connection has committed; it is read after join.
    std::atomic<bool> otherDone{false};
    std::thread other([&] {
        Database there(QStringLiteral("other"));
        const bool ok = there.open(program.databaseAddress()) && there.begin()
            && there.exec(QStringLiteral("update wg_salaryREC set F_gz200 = 5000 where F_Code = 'E01'"))
            && WageCalculation(there).run(month).ok();
        // Signalled after the other calculation but before its commit, so this thread starts while
        // those writes are still uncommitted.
        calculated.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        otherDone = ok && there.commit();
    });
    // Blocks until the other connection has calculated.
    calculated.get_future().wait();

    // This one waits for it, then calculates from what it committed: a
    // calculation from the rows as they were before would write E01's
    // figures of the old base pay over the new ones.
    QElapsedTimer waited;
    waited.start();
    const WageCalculation::Outcome here = WageCalculation(db).run(month);
    const qint64 ms = waited.elapsed();
    // Joined before otherDone is read, so its final value is seen.
    other.join();
    QVERIFY(otherDone);
    QVERIFY2(here.ok(), qPrintable(here.message));
    // The other side holds its transaction for 600 ms, and 400 ms leaves slack for timing. A run
    // that did not wait for the commit would finish well below that.
    QVERIFY2(ms >= 400, qPrintable(QStringLiteral("calculated after %1 ms, without waiting").arg(ms)));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("F_gz200")), QStringLiteral("5000.0000"));
    // With base pay 5000, f_gz204 is 50.0000, not the 30.0000 it held at base pay 3000.
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("F_gz204")), QStringLiteral("50.0000"));
    // The other connection already wrote the figures for the new base pay, so this run finds
    // nothing to change.
    QCOMPARE(here.changed, 0);
}

// Drives the companion tool. calc prints a one-line summary. sheet prints the same CSV as
// sheetCsv. Failures exit 1 with one line on stderr, a malformed month exits 2, and payslips
// writes a PDF.
void TstWageCalc::companionCommands()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    const QString file = program.databaseAddress();
    QString out, err;

    QCOMPARE(runTool({QStringLiteral("calc"), file, month}, &out, &err), 0);
    QCOMPARE(out, QStringLiteral("2024年05月工资表已计算：共 3 人，3 人的工资有变动。\n"));
    QCOMPARE(runTool({QStringLiteral("sheet"), file, month}, &out, &err), 0);
    const QStringList lines = out.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5); // header, three rows, the final line break
    QVERIFY(lines.at(0).startsWith(QStringLiteral("F_Code,F_Name,F_Dept,F_Bank,F_gz100,F_gz101,")));
    QVERIFY(lines.at(0).endsWith(QStringLiteral(",F_gz319,F_gzt00,F_gzt01,F_gzt02,F_gzt03,F_gzt04,F_gzt05,F_gzt06,F_gzt07,F_gzt08,F_gzt09")));
    // 73 commas means 74 columns: 4 leading text columns plus 20 + 20 + 20 + 10 item columns.
    QCOMPARE(lines.at(0).count(QLatin1Char(',')), 73);
    // E'03 comes first. Its name's double quote is doubled inside a quoted CSV field, while the
    // apostrophe needs no quoting.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("E'03,\"王\"\"五\",车间一,6222E'03,0.0000,0.0000,")), qPrintable(lines.at(1)));
    const QStringList e01 = lines.at(2).split(QLatin1Char(','));
    // f_gz100 to f_gz119 sit at indexes 4 to 23, so f_gz116 is at 20. f_gz200 is at 24, so f_gz205
    // is at 29.
    QCOMPARE(e01.at(4 + 16), QStringLiteral("5355.7500")); // f_gz116
    QCOMPARE(e01.at(4 + 25), QStringLiteral("2000.7500")); // f_gz205
    QCOMPARE(out, sheetCsv(db));

    // A failure: one line, nothing changed.
    QVERIFY(setMaster(db, QStringLiteral("f_gz119"), true, QStringLiteral("f_gz116 / f_gz100")));
    QVERIFY(addPieces(db, first, QStringLiteral("E01"), QStringLiteral("1")));
    const QString before = sheetCsv(db);
    QCOMPARE(runTool({QStringLiteral("calc"), file, month}, &out, &err), 1);
    QVERIFY(out.isEmpty());
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.contains(QStringLiteral("除数为零")), qPrintable(err));
    QCOMPARE(sheetCsv(db), before);

    QCOMPARE(runTool({QStringLiteral("sheet"), file, QStringLiteral("202406")}, &out, &err), 1);
    QCOMPARE(err, QStringLiteral("没有2024年06月工资表。\n"));
    QCOMPARE(runTool({QStringLiteral("calc"), file, QStringLiteral("202406")}, &out, &err), 1);
    QCOMPARE(err, QStringLiteral("没有2024年06月工资表。\n"));
    // A month not written as six digits is a usage error, exit 2, kept apart from exit 1 for a
    // missing month.
    QCOMPARE(runTool({QStringLiteral("calc"), file, QStringLiteral("2024-6")}, &out, &err), 2);
    // A database file that does not exist fails with exit 1 and a single-line message.
    QCOMPARE(runTool({QStringLiteral("calc"), program.path(QStringLiteral("none.mdb")), month}, &out, &err), 1);
    QCOMPARE(err.count(QLatin1Char('\n')), 1);

    // The payslips through the template delivered beside the companion.
    const QString pdf = program.path(QStringLiteral("工资条.pdf"));
    QVERIFY2(runTool({QStringLiteral("payslips"), file, month, pdf}, &out, &err) == 0, qPrintable(err));
    QCOMPARE(out, QStringLiteral("工资条已写入：") + pdf + QLatin1Char('\n'));
    QVERIFY(readFile(pdf).startsWith("%PDF"));
    // A failing payslips run must not leave a file behind.
    QCOMPARE(runTool({QStringLiteral("payslips"), file, QStringLiteral("202406"), pdf + QStringLiteral("x")}, &out, &err), 1);
    QVERIFY2(err.endsWith(QStringLiteral("没有2024年06月工资表。\n")), qPrintable(err));
    QVERIFY(!QFile::exists(pdf + QStringLiteral("x")));
}

QTEST_GUILESS_MAIN(TstWageCalc)
#include "tst_wagecalc.moc"
