// How long 刷新重新计算 of a December takes with the cumulative withholding
// set: 6,000 employees, eleven earlier sheets of the same year (calculated in
// turn while generating), each month 6,000 rows, and December's 150,000
// piece counts and 20,000 daily items, as in a piece-rate workshop. Measured
// on copies of the same generated file:
//   - varnel-tool calc of December as a user runs it (process start included)
//     and WageCalculation in this process, with the cumulative set;
//   - the same two with the same items, but with every year-to-date call
//     replaced by a constant (ytd and prev by 0, ytdmonths by 1): the same
//     formulas to evaluate without reading the earlier months, the baseline.
// Target: the command under 1 s and within 1.5 times its baseline. Besides
// the elapsed time, the processor time of each run is given: on a machine
// shared with other work it tells what a quiet one would take.
// Run by hand: build/tests/bench_cumulativetax

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/Money.h"
#include "payroll/CumulativeTax.h"
#include "payroll/WageCalculation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {

constexpr int employees = 6000;
constexpr int pieceCounts = 150000;
constexpr int dailyItems = 20000;
constexpr int runs = 5;

// For example, key(12) is "202612" and code(7) is "00007".
QString key(int month) { return QStringLiteral("2026%1").arg(month, 2, 10, QLatin1Char('0')); }
QString code(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

bool addMonth(Database &db, int month, std::mt19937 &random)
{
    // Both limits are inclusive. between(0, 30) yields 0 to 30, so addDays covers every day from 1
    // to 31 December.
    const auto between = [&random](int low, int high) { return low + int(random() % unsigned(high - low + 1)); };
    const QDate first(2026, month, 1);
    bool ok = db.exec(QStringLiteral("insert into wg_Month(F_Year, F_Month, F_TableName, F_CnTitle, F_CreateTime, F_Creater, "
                                     "F_begDate, F_endDate) values(2026, :m, :key, :title, '2026-01-01 08:00:00', 'admin', "
                                     ":from, :to)"),
                      {{QStringLiteral("m"), month},
                       {QStringLiteral("key"), key(month)},
                       {QStringLiteral("title"), key(month) + QStringLiteral("工资表")},
                       {QStringLiteral("from"), first},
                       {QStringLiteral("to"), first.addMonths(1).addDays(-1)}})
        && db.exec(QStringLiteral("insert into Sys_wgcols(F_tblName, F_Code, F_Name, F_Flag, F_Expression, F_Width, "
                                  "F_ReadOnly, F_Order, F_Alignment, F_i, F_CaluOrder) select :key, F_Code, F_Name, "
                                  "F_Flag, F_Expression, F_Width, F_ReadOnly, F_Order, F_Alignment, F_i, F_CaluOrder "
                                  "from Sys_wgcols where F_tblName = 'sys'"),
                   {{QStringLiteral("key"), key(month)}});
    QList<QVariantMap> rows;
    for (int e = 0; e < employees; ++e) {
        // A few join during the year, a few miss a month.
        if ((e % 50 == 0 && month < 7) || (e % 97 == 0 && month == 4))
            continue;
        rows.append({{QStringLiteral("key"), key(month)},
                     {QStringLiteral("code"), code(e)},
                     {QStringLiteral("name"), QStringLiteral("员工%1").arg(e)},
                     {QStringLiteral("dept"), QStringLiteral("车间%1").arg(e % 12)},
                     {QStringLiteral("base"), between(3000, 30000)},
                     {QStringLiteral("bonus"), between(0, 10) == 0 ? between(1000, 20000) : 0},
                     {QStringLiteral("pension"), between(200, 1500)},
                     {QStringLiteral("special"), month == 1 && e % 3 == 0 ? 1000 * between(1, 4) : 0}});
    }
    if (month == 12) {
        QList<QVariantMap> counts;
        for (int i = 0; i < pieceCounts; ++i) {
            const double price = between(5, 5000) / 1000.0;
            const int amount = between(10, 400);
            counts.append({{QStringLiteral("day"), first.addDays(between(0, 30))},
                           {QStringLiteral("code"), code(between(0, employees - 1))},
                           {QStringLiteral("price"), price},
                           {QStringLiteral("amount"), amount},
                           {QStringLiteral("total"), Money::fromDouble(price).times(amount).toDouble()}});
        }
        QList<QVariantMap> daily;
        for (int i = 0; i < dailyItems; ++i)
            daily.append({{QStringLiteral("day"), first.addDays(between(0, 30))},
                          {QStringLiteral("code"), code(between(0, employees - 1))},
                          {QStringLiteral("item"), i % 2 ? QStringLiteral("f_gz201") : QStringLiteral("f_gz300")},
                          {QStringLiteral("flag"), i % 2 ? 1 : -1},
                          {QStringLiteral("price"), between(100, 50000) / 100.0}});
        ok = ok
            && db.execEach(QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_gxID, F_Price, "
                                          "F_Amount, F_TotalPrice) values(:day, :code, '', 1, :price, :amount, :total)"),
                           counts)
            && db.execEach(QStringLiteral("insert into wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_MakeDate, "
                                          "F_OperFlag, F_Price) values(:code, '', :item, '', :day, :flag, :price)"),
                           daily);
    }
    return ok
        && db.execEach(QStringLiteral("insert into wg_salaryREC(F_Month, F_Code, F_Name, F_Dept, F_gz200, F_gz202, F_gz310, "
                                      "F_gz106, F_gzt00, F_gzt01, F_gzt02, F_gzt03, F_gzt04, F_gzt05, F_gzt06, F_gzt07, "
                                      "F_gzt08, F_gzt09) values(:key, :code, :name, :dept, :base, :bonus, :pension, :special, "
                                      "'', '', '', '', '', '', '', '', '', '')"),
                       rows);
}

bool generate(const QString &folder)
{
    if (!DeliveredDatabase::create(folder).isEmpty())
        return false;
    Database db(QStringLiteral("generate"));
    if (!db.open(folder + QLatin1Char('/') + DeliveredDatabase::fileName()))
        return false;
    bool ok = true;
    // The 'sys' rows are rewritten before any month is added, because addMonth copies them into
    // each month's columns. Each item's order sets both F_Order and F_CaluOrder.
    for (const CumulativeTax::Item &item : CumulativeTax::items())
        ok = ok
            && db.exec(QStringLiteral("update Sys_wgcols set F_Name = :name, F_Flag = 1, F_Expression = :formula, "
                                      "F_Order = :order, F_CaluOrder = :order where F_tblName = 'sys' and F_Code = :code"),
                       {{QStringLiteral("name"), item.name},
                        {QStringLiteral("formula"), item.formula},
                        {QStringLiteral("order"), item.order},
                        {QStringLiteral("code"), item.code}});
    std::mt19937 random(20261231);
    // Each month is committed in its own transaction. The loop stops at the first failure.
    for (int month = 1; ok && month <= 12; ++month) {
        {
            Transaction transaction(db);
            ok = addMonth(db, month, random) && transaction.commit();
        }
        // The earlier months are calculated as the office did, month by month.
        if (ok && month < 12) {
            const WageCalculation::Outcome outcome = WageCalculation(db).run(key(month));
            ok = outcome.ok();
            if (!ok)
                std::printf("%s\n", qPrintable(outcome.message));
        }
    }
    return ok;
}

// The same items, the year-to-date calls replaced by constants.
bool withoutYearToDate(const QString &file)
{
    Database db(QStringLiteral("plain"));
    if (!db.open(file))
        return false;
    // The pattern matches, for example, "ytd(f_gz200)" or "prev(f_gz106)", each replaced by 0.
    // "ytdmonths()" has no column inside, so it is replaced separately with 1.
    static const QRegularExpression columnCall(QStringLiteral("(ytd|prev)\\(f_gz\\d+\\)"));
    for (const CumulativeTax::Item &item : CumulativeTax::items()) {
        QString formula = item.formula;
        formula.replace(columnCall, QStringLiteral("0")).replace(QStringLiteral("ytdmonths()"), QStringLiteral("1"));
        if (!db.exec(QStringLiteral("update Sys_wgcols set F_Expression = :formula where F_tblName = 'sys' and F_Code = :code"),
                     {{QStringLiteral("formula"), formula}, {QStringLiteral("code"), item.code}}))
            return false;
    }
    return true;
}

bool copyTo(const QString &source, const QString &target)
{
    // QFile::copy does not overwrite an existing file, so the target is removed first.
    QFile::remove(target);
    return QFile::copy(source, target);
}

struct Best
{
    // The huge starting values make the first add set both minima. The later ones may come from
    // different runs.
    double best = 1e18;
    double bestCpu = 1e18;
    void add(double ms, double cpuMs)
    {
        best = std::min(best, ms);
        bestCpu = std::min(bestCpu, cpuMs);
    }
};

// Adds user and system time in milliseconds: 1 s and 250,000 µs give 1,250 ms. For RUSAGE_CHILDREN
// only children that have been waited for count, so the difference across waitForFinished is that
// process's time.
double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

bool timeCommand(const QString &file, Best &best)
{
    QProcess process;
    const double cpu = cpuMs(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    // The tool is started with the calc command, the file and the December key, so process
    // start-up is part of the measurement.
    process.start(QStringLiteral(VARNEL_TOOL), {QStringLiteral("calc"), file, key(12)});
    // A run fails if it does not finish within 60 seconds or if it exits with a non-zero code.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        std::printf("varnel-tool calc failed: %s\n", process.readAllStandardError().constData());
        return false;
    }
    best.add(double(timer.nsecsElapsed()) / 1e6, cpuMs(RUSAGE_CHILDREN) - cpu);
    return true;
}

bool timeInProcess(const QString &file, Best &best, int *rows)
{
    // The database is opened before the timer starts, so opening the connection is not measured.
    Database db(QStringLiteral("measure"));
    if (!db.open(file))
        return false;
    const double cpu = cpuMs(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    const WageCalculation::Outcome outcome = WageCalculation(db).run(key(12));
    best.add(double(timer.nsecsElapsed()) / 1e6, cpuMs(RUSAGE_SELF) - cpu);
    *rows = outcome.rows;
    if (!outcome.ok())
        std::printf("calculation failed: %s\n", qPrintable(outcome.message));
    return outcome.ok();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    if (!generate(dir.path())) {
        std::printf("cannot generate the year\n");
        return 1;
    }
    std::printf("generated twelve months of %d employees, eleven calculated, in %.0f ms\n", employees,
                double(timer.elapsed()));
    const QString generated = dir.filePath(DeliveredDatabase::fileName());
    const QString plainSource = dir.filePath(QStringLiteral("plain-source.mdb"));
    // The baseline file is derived once from the generated file and then copied like the original
    // before each measurement.
    if (!copyTo(generated, plainSource) || !withoutYearToDate(plainSource))
        return 1;

    Best command, plainCommand, calc, plainCalc;
    int rows = 0;
    const QString work = dir.filePath(QStringLiteral("work.mdb"));
    for (int run = 0; run < runs; ++run) {
        // Each measurement starts from a fresh copy, so no run works on results that an earlier
        // run wrote. Within each run the four measurements alternate, so changes in machine load
        // affect all four alike.
        if (!copyTo(generated, work) || !timeCommand(work, command) || !copyTo(generated, work)
            || !timeInProcess(work, calc, &rows) || !copyTo(plainSource, work) || !timeCommand(work, plainCommand)
            || !copyTo(plainSource, work) || !timeInProcess(work, plainCalc, &rows))
            return 1;
    }
    std::printf("December: %d rows; best of %d runs, elapsed and processor time\n", rows, runs);
    std::printf("  varnel-tool calc, cumulative set         %8.1f ms %8.1f ms\n", command.best, command.bestCpu);
    std::printf("  varnel-tool calc, without year-to-date   %8.1f ms %8.1f ms\n", plainCommand.best, plainCommand.bestCpu);
    std::printf("  WageCalculation, cumulative set          %8.1f ms %8.1f ms\n", calc.best, calc.bestCpu);
    std::printf("  WageCalculation, without year-to-date    %8.1f ms %8.1f ms\n", plainCalc.best, plainCalc.bestCpu);
    const double ratio = command.best / plainCommand.best;
    std::printf("  ratio: %.2f as a command, %.2f in process (processor time: %.2f, %.2f)\n", ratio,
                calc.best / plainCalc.best, command.bestCpu / plainCommand.bestCpu, calc.bestCpu / plainCalc.bestCpu);
    const bool fast = command.best < 1000 && ratio <= 1.5;
    std::printf("%s\n", fast ? "within 1 s and 1.5 times the calculation without year-to-date items" : "TOO SLOW");
    // A non-zero exit status reports a run that missed the target.
    return fast ? 0 : 1;
}
