// The cash payout: how an amount is split into notes and coins, the list
// of a month read from its wage sheet, and the companion's CSV.

#include "PayoutFixture.h"
#include "support/CompanionRun.h"
#include "support/TestProgram.h"

#include "app/Database.h"
#include "app/GridLayouts.h"
#include "payroll/PayoutSplit.h"
#include "payroll/PayoutStore.h"

#include <QTest>

using namespace payout;

namespace {

using CountList = QList<qint64>;

// Splits amounts into thirteen note and coin counts, largest first, and checks that every
// whole-fen amount is paid exactly with no surplus of smaller pieces. It also checks how parts of
// a fen round. PayoutStore must be refilled from a month's wage sheet before it lists anything; it
// then lists the month by code with each row's counts, filters by department prefix, and removes
// people from the list but never from the sheet. Further tests cover the footer layout, the
// behaviour of separate connections, and the companion tool's CSV output and error lines.
// countsInRow reads the stored counts in the same order as the split so that the two can be
// compared directly.
CountList listOf(const PayoutSplit::Counts &counts) { return CountList(counts.begin(), counts.end()); }

// Follows the order of denominations(), so the result lines up with the CountList columns of the
// data rows.
CountList countsInRow(const RowSet &rows, int row)
{
    CountList counts;
    for (const Denomination &d : PayoutSplit::denominations())
        counts.append(rows.value(row, QString::fromLatin1(d.field)).toLongLong());
    return counts;
}

} // namespace

class TstPayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsAnAmountIntoNotesAndCoins_data();
    void splitsAnAmountIntoNotesAndCoins();
    void everyAmountIsPaidInFullWithTheFewestPieces();
    void listsTheMonthByCodeWithEachAmountsCounts();
    void theDepartmentFilterMatchesFromTheStartAsTyped_data();
    void theDepartmentFilterMatchesFromTheStartAsTyped();
    void removingAPersonLeavesTheSheetAlone();
    void aFailedRefillKeepsTheListItHad();
    void eachWorkstationListsItsOwnMonth();
    void theFootersSumAmountsAndCountsUnderTheDeliveredLayout();
    void theCompanionWritesTheMonthAsCsv();
    void theCompanionSaysWhatWentWrong_data();
    void theCompanionSaysWhatWentWrong();
};

// Each count list follows the denomination order below, index 0 being the 100-yuan note and index
// 12 the 1-fen coin.
void TstPayout::splitsAnAmountIntoNotesAndCoins_data()
{
    QTest::addColumn<double>("amount");
    // 100 50 20 10 5 2 1 yuan | 5 2 1 jiao | 5 2 1 fen
    QTest::addColumn<CountList>("counts");
    // 1288.88 = 12×100 + 50+20+10+5+2+1 yuan + 5+2+1 jiao + 5+2+1 fen.
    QTest::newRow("1288.88") << 1288.88 << CountList{12, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("0.30") << 0.30 << CountList{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0};
    // The four decimal places round to 1235 fen, paid as 10 + 2 yuan + 2 jiao + 1 jiao + 5 fen.
    QTest::newRow("12.3456 pays 35 fen") << 12.3456 << CountList{0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0};
    // 99 fen = 5 jiao + 2×2 jiao + 5 fen + 2×2 fen; no coin of 1 jiao or 1 fen is needed.
    QTest::newRow("0.99") << 0.99 << CountList{0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 1, 2, 0};
    QTest::newRow("100.00") << 100.0 << CountList{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("2.01") << 2.01 << CountList{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    QTest::newRow("0.01") << 0.01 << CountList{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    QTest::newRow("4.35") << 4.35 << CountList{0, 0, 0, 0, 0, 2, 0, 0, 1, 1, 1, 0, 0};
    QTest::newRow("188.97") << 188.97 << CountList{1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 1, 1, 0};
    QTest::newRow("zero") << 0.0 << CountList(13, 0);
    QTest::newRow("negative") << -35.5 << CountList(13, 0);
    // Zero, a negative amount and anything under a fen all give thirteen zeros.
    QTest::newRow("below a fen at the last step") << 0.0099 << CountList(13, 0);
    // 1.5 fen rounds to the even 2 fen, paid as two 1-fen coins; 2.5 fen rounds to 2 fen, paid as
    // one 2-fen coin.
    QTest::newRow("a fen and a half, halves to even") << 0.015 << CountList{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    QTest::newRow("two and a half fen, halves to even") << 0.025 << CountList{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    // After 5 + 2 yuan, the 49.5 fen that remain are paid as 2×2 jiao + 1 jiao, making 7.50 in
    // all.
    QTest::newRow("49.5 fen rounded at the 2 jiao step") << 7.495 << CountList{0, 0, 0, 0, 1, 1, 0, 0, 2, 1, 0, 0, 0};
    // The 99.99 fen after 2 + 1 yuan become two 5-jiao coins, not a further 1-yuan piece.
    QTest::newRow("99.99 fen make a yuan in coins") << 3.9999 << CountList{0, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0};
}

// Besides the pure split, the amount is stored in a one-row March sheet, and the listed counts
// must equal the split.
void TstPayout::splitsAnAmountIntoNotesAndCoins()
{
    QFETCH(double, amount);
    QFETCH(CountList, counts);
    QCOMPARE(listOf(PayoutSplit::SplitIntoDenominations(Money::fromDouble(amount))), counts);

    // The same amount stored in a sheet and listed.
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    addSheet(db, march, {{QStringLiteral("01"), QStringLiteral("张三"), QString(), amount}});
    PayoutStore store(db);
    RowSet rows;
    // list returns nothing until refill has read a month.
    QVERIFY(store.refill(march));
    QVERIFY(store.list(QString(), rows));
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(countsInRow(rows, 0), counts);
}

// Checks every whole-fen amount from 1 fen to 999.99 yuan, both built exactly from fen and
// converted from a double, where binary rounding could lose a fen.
void TstPayout::everyAmountIsPaidInFullWithTheFewestPieces()
{
    const auto &denominations = PayoutSplit::denominations();
    // Every whole-fen amount up to 999.99, exact and as a stored binary value.
    for (qint64 fen = 1; fen <= 99999; ++fen) {
        for (const Money amount : {Money::fromFen(fen), Money::fromDouble(double(fen) / 100.0)}) {
            const PayoutSplit::Counts counts = PayoutSplit::SplitIntoDenominations(amount);
            if (PayoutSplit::paidFen(counts) != fen)
                QFAIL(qPrintable(QStringLiteral("%1 fen paid as %2").arg(fen).arg(PayoutSplit::paidFen(counts))));
            // What the smaller pieces make together stays below the next larger one.
            qint64 below = 0;
            // Walks from the 1-fen coin upward and sums what the smaller pieces pay. For 0.99 the
            // running sums are 0, 4, 9, 9, 49 and 99, each below the next piece (5, 10, 20, 50,
            // 100).
            for (int i = PayoutSplit::denominationCount - 1; i > 0; --i) {
                below += counts[i] * denominations[i].fen;
                if (below >= denominations[i - 1].fen)
                    QFAIL(qPrintable(QStringLiteral("%1 fen: too many pieces below %2").arg(fen).arg(denominations[i - 1].title)));
            }
        }
    }
    // Parts of a fen: the fen part rounded, halves to even, except that
    // what stays below one fen pays nothing.
    for (qint64 units = 1; units < 100000; ++units) {
        // A unit is a ten-thousandth of a yuan, so 100 units are one fen and part is the remainder
        // below one yuan.
        const qint64 part = units % 10000;
        // For example, 10150 units are 100 fen for the yuan plus 150 units, which round half-even
        // to 2 fen, so 102 fen. 10099 units pay 100 fen, because 99 units are below a fen.
        const qint64 expected = units / 10000 * 100 + (part >= 100 ? roundedDivide(part, 100, Money::Rounding::HalfEven) : 0);
        const qint64 paid = PayoutSplit::paidFen(PayoutSplit::SplitIntoDenominations(Money::fromUnits(units)));
        if (paid != expected)
            QFAIL(qPrintable(QStringLiteral("%1 ten-thousandths paid as %2 fen, not %3").arg(units).arg(paid).arg(expected)));
    }
}

void TstPayout::listsTheMonthByCodeWithEachAmountsCounts()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    addTwoMonths(db);
    PayoutStore store(db);
    RowSet rows;
    QVERIFY(store.list(QString(), rows));
    // A new store lists no rows before a month is read.
    QCOMPARE(rows.rowCount(), 0); // nothing before a month is read

    QVERIFY(store.refill(march));
    QCOMPARE(store.month(), march);
    QVERIFY(store.list(QString(), rows));
    QCOMPARE(codes(rows), (QStringList{"01", "02", "03", "04", "05", "06"}));
    // Names and departments with single and double quotes come back unchanged.
    QCOMPARE(rows.text(1, QStringLiteral("F_Name")), QStringLiteral("O'Neil \"李\""));
    QCOMPARE(rows.text(1, QStringLiteral("F_dept")), QStringLiteral("车间'一"));
    QCOMPARE(rows.value(0, QStringLiteral("F_Price")).toDouble(), 1288.88);
    QCOMPARE(countsInRow(rows, 0), (CountList{12, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Row 02 has no amount on the sheet, so all its counts are zero.
    QCOMPARE(countsInRow(rows, 1), CountList(13, 0)); // no amount at all
    QCOMPARE(countsInRow(rows, 2), (CountList{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
    // The month's departments, each listed once, in the order the store returns them.
    QCOMPARE(store.departments(), (QStringList{"50%班", "5_班", "生产一部", "生产二部", "车间'一"}));

    // Refilling with another month replaces the list: February has only 01, who is paid 500 in
    // five 100-yuan notes.
    QVERIFY(store.refill(february));
    QVERIFY(store.list(QString(), rows));
    QCOMPARE(codes(rows), QStringList{"01"});
    QCOMPARE(countsInRow(rows, 0), (CountList{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

void TstPayout::theDepartmentFilterMatchesFromTheStartAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    // Blank input, even spaces only, lists everyone.
    QTest::newRow("blank lists all") << "  " << QStringList{"01", "02", "03", "04", "05", "06"};
    QTest::newRow("from the start") << "生产" << QStringList{"01", "03"};
    // Only a match at the start counts, so text from the middle of a department finds no one.
    QTest::newRow("not in the middle") << "一部" << QStringList{};
    QTest::newRow("trimmed") << " 生产一部 " << QStringList{"03"};
    // _ and % match only themselves, not as SQL wildcards.
    QTest::newRow("underscore as typed") << "5_" << QStringList{"04"};
    QTest::newRow("percent as typed") << "50%" << QStringList{"05"};
    QTest::newRow("quote") << "车间'" << QStringList{"02"};
}

void TstPayout::theDepartmentFilterMatchesFromTheStartAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    addTwoMonths(db);
    PayoutStore store(db);
    QVERIFY(store.refill(march));
    RowSet rows;
    QVERIFY(store.list(typed, rows));
    QCOMPARE(codes(rows), listed);
}

// Removing a person changes the store's list but never the wage sheet, and refilling brings that
// person back.
void TstPayout::removingAPersonLeavesTheSheetAlone()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    addTwoMonths(db);
    const RowSet sheetBefore = sheetRows(db);
    PayoutStore store(db);
    QVERIFY(store.refill(march));
    RowSet rows;
    QVERIFY(store.list(QString(), rows));
    const qint64 id = rows.value(1, QStringLiteral("F_ID")).toLongLong();

    // The queued cancel answers the confirmation, so the first call returns false and leaves six
    // rows.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    QVERIFY(!store.confirmAndRemove(id, rows.text(1, QStringLiteral("F_Name"))));
    QVERIFY(store.list(QString(), rows));
    QCOMPARE(rows.rowCount(), 6);

    // The second call, with no cancel queued, removes the row. The question was asked once per
    // call, so it appears twice.
    QVERIFY(store.confirmAndRemove(id, rows.text(1, QStringLiteral("F_Name"))));
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList(2, QStringLiteral("真的要删除员工O'Neil \"李\"的工资记录吗？")));
    QVERIFY(store.list(QString(), rows));
    QCOMPARE(codes(rows), (QStringList{"01", "03", "04", "05", "06"}));
    // The sheet rows are identical before and after the removal.
    QCOMPARE(sheetRows(db).rows(), sheetBefore.rows());

    // Reading the month again brings the person back.
    QVERIFY(store.refill(march));
    QVERIFY(store.list(QString(), rows));
    QCOMPARE(rows.rowCount(), 6);
}

void TstPayout::aFailedRefillKeepsTheListItHad()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    addTwoMonths(db);
    PayoutStore store(db);
    QVERIFY(store.refill(march));
    // Renaming the sheet table makes the next read fail.
    QVERIFY(db.exec(QStringLiteral("alter table wg_salaryREC rename to wg_salaryREC_gone")));

    // The failed refill returns false with no prompt, and keeps both the previous month and its
    // six rows.
    QVERIFY(!store.refill(february));
    QCOMPARE(store.month(), march);
    RowSet rows;
    QVERIFY(store.list(QString(), rows));
    QCOMPARE(rows.rowCount(), 6);
    QVERIFY(program.prompter.prompts.isEmpty());
}

// Two stores on separate connections to the same database each keep their own month: six rows for
// March on one, one row for February on the other.
void TstPayout::eachWorkstationListsItsOwnMonth()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    addTwoMonths(db);
    PayoutStore here(db);
    QVERIFY(here.refill(march));

    Database otherConnection(QStringLiteral("other"));
    QVERIFY(otherConnection.open(program.databaseAddress()));
    PayoutStore there(otherConnection);
    QVERIFY(there.refill(february));

    RowSet rows;
    QVERIFY(here.list(QString(), rows));
    QCOMPARE(rows.rowCount(), 6);
    QVERIFY(there.list(QString(), rows));
    QCOMPARE(rows.rowCount(), 1);
}

// The layout saved under wageputout is loaded over the designed columns before withFooters adds
// the footers.
void TstPayout::theFootersSumAmountsAndCountsUnderTheDeliveredLayout()
{
    TestProgram program;
    TdmData &dm = program.connect();
    GridColumns columns = PayoutStore::designedColumns();
    QVERIFY(GridLayouts::load(dm, QStringLiteral("wageputout"), columns));
    columns = PayoutStore::withFooters(columns);
    // The first column is the name, and its footer is the text label instead of a sum.
    QCOMPARE(columns.first().field, QStringLiteral("F_Name"));
    QCOMPARE(columns.first().footer, GridColumn::Footer::Text);
    QCOMPARE(columns.first().footerValue, QStringLiteral("合计"));
    QStringList summed;
    for (const GridColumn &c : columns) {
        if (c.footer == GridColumn::Footer::Sum)
            summed.append(c.field);
        QVERIFY2(!c.title.isEmpty(), qPrintable(c.field));
    }
    QStringList expected{QStringLiteral("F_Price")};
    for (const Denomination &d : PayoutSplit::denominations())
        expected.append(QString::fromLatin1(d.field));
    // Sums go under the amount and then under each count, in denomination order, and every column
    // keeps a title.
    QCOMPARE(summed, expected);
}

namespace {

// Runs the companion executable whose path is given by VARNEL_TOOL and collects its exit code,
// stdout and stderr.
CompanionRun runTool(const QStringList &arguments) { return runCompanion(QStringLiteral(VARNEL_TOOL), arguments); }

} // namespace

void TstPayout::theCompanionWritesTheMonthAsCsv()
{
    TestProgram program;
    addTwoMonths(program.connect().ADOcnn());
    // Arguments are the payout command, the database address and the month key.
    const CompanionRun run = runTool({QStringLiteral("payout"), program.databaseAddress(), march});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // CSV with a header line; a name holding quotes is wrapped in quotes with each quote doubled;
    // a missing amount gives an empty field; 12.3456 is printed with all four decimals. The
    // trailing newline leaves an empty last element after the split.
    QCOMPARE(run.out.split(QLatin1Char('\n')),
             (QStringList{"员工编号,员工姓名,实发金额,100元,50元,20元,10元,5元,2元,1元,5角,2角,1角,5分,2分,1分",
                          "01,张三,1288.88,12,1,1,1,1,1,1,1,1,1,1,1,1",
                          "02,\"O'Neil \"\"李\"\"\",,0,0,0,0,0,0,0,0,0,0,0,0,0",
                          "03,王五,2.01,0,0,0,0,0,1,0,0,0,0,0,0,1",
                          "04,赵六,0.99,0,0,0,0,0,0,0,1,2,0,1,2,0",
                          "05,钱七,100.00,1,0,0,0,0,0,0,0,0,0,0,0,0",
                          "06,孙八,12.3456,0,0,0,1,0,1,0,0,1,1,1,0,0",
                          ""}));
    // The sheet is only read.
    RowSet sheet;
    QVERIFY(program.db().select(QStringLiteral("select count(*) from wg_salaryREC"), {}, &sheet));
    // Six March rows plus one February row: the sheet is unchanged by the export.
    QCOMPARE(sheet.value(0, 0).toInt(), 7);
}

// Exit code 1 covers a missing sheet or database file, and 2 covers a malformed or missing month
// argument.
void TstPayout::theCompanionSaysWhatWentWrong_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("no such sheet") << QStringList{"payout", "<db>", "202401"} << 1 << "没有 202401 的工资表";
    QTest::newRow("not a month") << QStringList{"payout", "<db>", "2024-03"} << 2 << "yyyyMM";
    QTest::newRow("month 13") << QStringList{"payout", "<db>", "202413"} << 2 << "yyyyMM";
    QTest::newRow("no such file") << QStringList{"payout", "<dir>/none.mdb", "202403"} << 1 << "无法打开数据库";
    QTest::newRow("month missing") << QStringList{"payout", "<db>"} << 2 << "用法";
}

void TstPayout::theCompanionSaysWhatWentWrong()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    TestProgram program;
    addTwoMonths(program.connect().ADOcnn());
    // The placeholders are replaced with this run's database address and directory.
    for (QString &a : arguments)
        a.replace(QStringLiteral("<db>"), program.databaseAddress()).replace(QStringLiteral("<dir>"), program.dir());
    const CompanionRun run = runTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    // stdout stays empty, and stderr holds exactly one line ending in a newline that contains the
    // expected words.
    QVERIFY2(run.err.endsWith(QLatin1Char('\n')) && run.err.count(QLatin1Char('\n')) == 1, qPrintable(run.err));
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
}

QTEST_MAIN(TstPayout)
#include "tst_payout.moc"
