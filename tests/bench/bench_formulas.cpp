// How long the wage formulas take over a month of 6,000 wage rows: parsed
// once each, evaluated row by row, every result rounded to the money column
// and written back for the formulas after it. Against it, the delivered
// formulas written out by hand in whole ten-thousandths, which also checks
// every interpreted result.
// Run by hand: build/tests/bench_formulas

#include "app/DeliveredDatabase.h"
#include "app/TdmData.h"
#include "payroll/Formula.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

// Rows in the month of wage data; the by-hand arrays and the comparison in main are sized by it
// too.
constexpr int rowCount = 6000;
// Each of the three measurements keeps the fastest of this many runs.
constexpr int runs = 5;

// One wage item and its formula text; code must be a column WageColumns::find knows, since
// interpret and byHand dereference what find returns.
struct Item
{
    QString code;
    QString formula;
};

// The master items that have a formula, in calculation order, as delivered.
QList<Item> deliveredItems(const QString &folder)
{
    // create reports failure as non-empty text; every failure here yields an empty list, which
    // main treats as fatal.
    if (!DeliveredDatabase::create(folder).isEmpty())
        return {};
    TdmData dm;
    if (!dm.ADOcnn().open(folder + QStringLiteral("/") + DeliveredDatabase::fileName()))
        return {};
    RowSet rows;
    // Only master items (F_tblName 'sys') with a non-empty expression, in F_CaluOrder order, which
    // is the order interpret evaluates them in.
    dm.OpenQuery(QStringLiteral("select F_Code, F_Expression from Sys_wgcols where F_tblName = 'sys' "
                                "and F_Expression <> '' order by F_CaluOrder"),
                 rows);
    QList<Item> items;
    for (int r = 0; r < rows.rowCount(); ++r)
        items.append({rows.text(r, QStringLiteral("F_Code")), rows.text(r, QStringLiteral("F_Expression"))});
    return items;
}

// A formula for every one of the seventy items: the delivered ones and, for
// the rest, formulas of the shapes offices write (rates, bonuses, brackets,
// texts).
QList<Item> fullSet(const QList<Item> &delivered)
{
    QList<Item> items;
    QStringList taken;
    for (const Item &item : delivered)
        taken.append(item.code);
    int n = 0;
    // Each item code not in the delivered list gets one generated formula, so no code appears
    // twice in the full set.
    for (const QString &code : WageColumns::itemCodes()) {
        if (taken.contains(code))
            continue;
        QString formula;
        // n cycles through the five shapes; it is incremented before case 0 uses it, so the first
        // generated formula ends in "+ 1" and the sixth in "+ 6".
        switch (n++ % 5) {
        case 0: formula = QStringLiteral("f_gz100 * f_gz101 * 1.05 + %1").arg(n); break;
        case 1: formula = QStringLiteral("iif(f_gz205 > 3000 and f_gz100 >= 22, f_gz205 * 0.08, 0)"); break;
        case 2: formula = QStringLiteral("round((f_gz200 + f_gz201 + f_gz202) / 21.75 * f_gz102, 2)"); break;
        case 3: formula = QStringLiteral("abs(f_gz300 - f_gz301) + int(f_gz103 / 3)"); break;
        case 4: formula = QStringLiteral("iif(F_Dept = '车间一', f_gz203 + 50, f_gz203)"); break;
        }
        // Codes starting f_gzt get a text-valued formula instead, whatever shape was picked above.
        if (code.startsWith(QLatin1String("f_gzt")))
            formula = QStringLiteral("iif(f_gz115 > 0, F_Name, '未发')");
        items.append({code, formula});
    }
    // The delivered ones last, so the gross sees everything before it.
    items.append(delivered);
    return items;
}

// Field names come from itemCodes while each row holds numberCount numbers and then ten texts, so
// itemCodes must list the number columns first; main reads slot s at column 4 + s.
RowSet makeRows()
{
    QStringList fields{QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_Dept"), QStringLiteral("F_Bank")};
    for (const QString &code : WageColumns::itemCodes())
        fields.append(code);
    // Fixed seed: every run and every build reads the same amounts.
    std::mt19937 random(20240531);
    QList<QVariantList> rows;
    rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        QVariantList row{QStringLiteral("E%1").arg(r, 5, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(r),
                         r % 3 ? QStringLiteral("车间一") : QStringLiteral("车间二"), QStringLiteral("6222020000%1").arg(r)};
        for (int slot = 0; slot < WageColumns::numberCount; ++slot) {
            // Amounts up to 50,000 with up to four decimals; days and hours small.
            const std::int64_t units = slot < 4 ? std::int64_t(random() % 300000) : std::int64_t(random() % 500000000);
            // Stored as a double, as a read row would hold it; main turns it back into units with
            // Money::fromDouble for the by-hand baseline.
            row.append(Money::fromUnits(units).toDouble());
        }
        for (int t = 0; t < 10; ++t)
            row.append(QString());
        rows.append(row);
    }
    return RowSet(fields, rows);
}

// Timings in nanoseconds of one interpretation; rows keeps the evaluated rows for the comparison
// in main.
struct Run
{
    qint64 parseNs = 0;
    qint64 loadNs = 0;
    qint64 evaluateNs = 0;
    std::vector<FormulaRow> rows;
    // Counts evaluations that failed or whose number would not become money; such a slot keeps its
    // stored value.
    int errors = 0;
};

// Three timed phases: parse every formula, turn the stored rows into FormulaRows, then evaluate. A
// formula that fails to parse ends the whole program with status 1.
Run interpret(const QList<Item> &items, const RowSet &stored)
{
    Run run;
    QElapsedTimer timer;
    timer.start();
    std::vector<std::pair<WageColumns::Column, Formula>> parsed;
    for (const Item &item : items) {
        Formula f = Formula::parse(item.formula);
        if (!f.isValid()) {
            std::printf("%s does not parse: %s\n", qPrintable(item.code), qPrintable(f.errorText()));
            std::exit(1);
        }
        parsed.emplace_back(*WageColumns::find(item.code), std::move(f));
    }
    run.parseNs = timer.nsecsElapsed();
    timer.restart();
    run.rows = FormulaRow::fromRows(stored);
    run.loadNs = timer.nsecsElapsed();
    timer.restart();
    // Row by row, formulas in list order; each result is written into the row before the next
    // formula runs, so later formulas read it.
    for (FormulaRow &row : run.rows) {
        for (const auto &[column, formula] : parsed) {
            const Formula::Value v = formula.evaluate(row);
            if (!v.ok()) {
                ++run.errors;
                continue;
            }
            if (column.kind == WageColumns::Kind::Text) {
                row.setText(column.slot, v.text);
                continue;
            }
            // toMoney brings the result to the money column; an empty result counts as an error
            // and writes nothing.
            const auto money = v.number.toMoney();
            if (!money) {
                ++run.errors;
                continue;
            }
            row.setNumber(column.slot, Decimal::fromMoney(*money));
        }
    }
    run.evaluateNs = timer.nsecsElapsed();
    return run;
}

// Rounds a product of ten-thousandths with `extra` further decimals back to
// ten-thousandths, halves to even.
std::int64_t backToUnits(__int128 value, std::int64_t extra)
{
    // Rounds the magnitude so negatives mirror positives: 35 with extra 10 gives q 3, a doubled
    // remainder of 10 equal to extra and q odd, so 4; -35 gives -4; 25 stays 2.
    const bool negative = value < 0;
    __int128 m = negative ? -value : value;
    __int128 q = m / extra;
    const __int128 twice = (m % extra) * 2;
    if (twice > extra || (twice == extra && q % 2 != 0))
        ++q;
    return std::int64_t(negative ? -q : q);
}

// The delivered formulas by hand, in whole ten-thousandths.
void byHand(std::vector<std::array<std::int64_t, 60>> &rows)
{
    // Maps a code to its slot in the units arrays, the same slot interpret writes.
    const auto s = [](const char *code) { return WageColumns::find(QString::fromLatin1(code))->slot; };
    const int g100 = s("f_gz100"), g101 = s("f_gz101"), g102 = s("f_gz102"), g103 = s("f_gz103");
    const int g116 = s("f_gz116"), g117 = s("f_gz117"), g118 = s("f_gz118"), g119 = s("f_gz119");
    const int g200 = s("f_gz200"), g300 = s("f_gz300"), g206 = s("f_gz206"), g207 = s("f_gz207");
    constexpr std::int64_t yuan = 10000;
    for (auto &u : rows) {
        // Both factors carry four decimals, so the product carries eight and comes back to four
        // with extra 10000.
        u[g206] = backToUnits(__int128(u[g100]) * u[g101], yuan);
        u[g207] = backToUnits(__int128(u[g102]) * u[g103], yuan);
        std::int64_t gross = 0;
        // Reads the twenty slots from g200 and from g300 onward, so it relies on those slots being
        // consecutive.
        for (int i = 0; i < 20; ++i)
            gross += u[g200 + i] - u[g300 + i];
        u[g116] = gross;
        // Worked: a gross of 5,000 yuan leaves t at 1,500 yuan, which falls in the second bracket,
        // rate 10 and less 105.
        const std::int64_t t = gross > 3500 * yuan ? gross - 3500 * yuan : 0;
        u[g117] = t;
        std::int64_t rate, less;
        if (t < 1500 * yuan) rate = 3, less = 0;
        else if (t < 4500 * yuan) rate = 10, less = 105;
        else if (t < 9000 * yuan) rate = 20, less = 555;
        else if (t < 35000 * yuan) rate = 25, less = 1005;
        else if (t < 55000 * yuan) rate = 30, less = 2755;
        else if (t < 80000 * yuan) rate = 35, less = 5505;
        else rate = 45, less = 13505;
        // rate is in hundredths, hence extra 100; for t of 15,000,000 units that is 1,500,000 less
        // 1,050,000, leaving 450,000 units, 45 yuan.
        u[g118] = backToUnits(__int128(t) * rate, 100) - less * yuan;
        u[g119] = u[g116] - u[g118];
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QList<Item> delivered = deliveredItems(dir.path());
    if (delivered.isEmpty()) {
        std::printf("cannot read the delivered formulas\n");
        return 1;
    }
    const QList<Item> seventy = fullSet(delivered);
    const RowSet stored = makeRows();

    // reference times the delivered set, full every item; each keeps the whole Run with the
    // fastest evaluation, its rows included.
    Run reference, full;
    qint64 plain = -1;
    std::vector<std::array<std::int64_t, 60>> units;
    for (int r = 0; r < runs; ++r) {
        const Run a = interpret(delivered, stored);
        const Run b = interpret(seventy, stored);
        if (r == 0 || a.evaluateNs < reference.evaluateNs)
            reference = a;
        if (r == 0 || b.evaluateNs < full.evaluateNs)
            full = b;

        // The plain baseline starts from the same stored amounts.
        units.assign(std::size_t(rowCount), {});
        // Refilled every run outside the timer, since byHand overwrites computed slots in place;
        // each array has 60 slots, so numberCount must not exceed 60.
        for (int row = 0; row < rowCount; ++row)
            for (int slot = 0; slot < WageColumns::numberCount; ++slot)
                units[std::size_t(row)][std::size_t(slot)] =
                    Money::fromDouble(stored.value(row, 4 + slot).toDouble()).units();
        QElapsedTimer timer;
        timer.start();
        byHand(units);
        const qint64 took = timer.nsecsElapsed();
        // Keeps the fastest by-hand pass; -1 marks that none has run yet.
        plain = plain < 0 ? took : std::min(plain, took);
    }

    // Every interpreted amount equals the hand-written one.
    int differences = 0;
    // Only the delivered set is compared: each evaluated number, turned back into units, must
    // equal the by-hand value exactly.
    for (int row = 0; row < rowCount; ++row)
        for (int slot = 0; slot < WageColumns::numberCount; ++slot)
            if (reference.rows[std::size_t(row)].number(slot).toMoney()->units() != units[std::size_t(row)][std::size_t(slot)])
                ++differences;

    const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    std::printf("%d rows; best of %d runs\n", rowCount, runs);
    std::printf("%-34s %10s %10s %12s\n", "", "parse", "load rows", "evaluate");
    std::printf("%-34s %7.3f ms %7.3f ms %9.3f ms\n", qPrintable(QStringLiteral("delivered set (%1 formulas)").arg(delivered.size())),
                ms(reference.parseNs), ms(reference.loadNs), ms(reference.evaluateNs));
    std::printf("%-34s %7.3f ms %7.3f ms %9.3f ms\n", qPrintable(QStringLiteral("every item (%1 formulas)").arg(seventy.size())),
                ms(full.parseNs), ms(full.loadNs), ms(full.evaluateNs));
    std::printf("%-34s %10s %10s %9.3f ms\n", "delivered set by hand, integers", "", "", ms(plain));
    // The max with 1 keeps the ratio finite if the by-hand pass measures zero nanoseconds.
    std::printf("delivered set: %.1f times the plain integers; %d amounts differ, %d rows failed\n",
                double(reference.evaluateNs) / double(std::max<qint64>(plain, 1)), differences,
                reference.errors + full.errors);
    // 100,000,000 ns is 0.1 s; main returns 2 on any differing amount or a slower run.
    const bool fast = full.evaluateNs < 100000000;
    std::printf("%s\n", fast ? "every item within 0.1 s" : "SLOWER than 0.1 s");
    return differences == 0 && fast ? 0 : 2;
}
