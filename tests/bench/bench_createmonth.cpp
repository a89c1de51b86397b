// How long creating a month's wage sheet takes: 6,000 employees from 150,000
// piece counts of the month, against a bare grouping read of the same
// counts (the least any creation from piece counts has to do).
// Run by hand: build/tests/bench_createmonth

#include "app/AppInfo.h"
#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "payroll/MonthSheetStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int employees = 6000;
constexpr int pieceCounts = 150000;
constexpr int runs = 5;

bool fill(Database &db)
{
    // A fixed seed gives the same employees and piece counts on every run, so the timings stay
    // comparable.
    std::mt19937 random(20040531);
    QList<QVariantMap> staff;
    // Codes are five digits with leading zeros, so employee 0 is "00001" and employee 5999 is
    // "06000".
    for (int e = 0; e < employees; ++e)
        staff.append({{QStringLiteral("code"), QStringLiteral("%1").arg(e + 1, 5, 10, QLatin1Char('0'))},
                      {QStringLiteral("name"), QStringLiteral("员工%1").arg(e + 1)},
                      {QStringLiteral("dept"), QStringLiteral("车间%1").arg(e % 12)},
                      {QStringLiteral("bank"), QStringLiteral("6222%1").arg(e + 1, 15, 10, QLatin1Char('0'))}});
    QList<QVariantMap> counts;
    for (int c = 0; c < pieceCounts; ++c) {
        // One in twenty codes is not in the register; one in ten moves
        // department half way through the month.
        const int e = int(random() % (employees + employees / 20));
        const QDate day(2004, 5, 1 + int(random() % 31));
        counts.append({{QStringLiteral("day"), day},
                       {QStringLiteral("code"), QStringLiteral("%1").arg(e + 1, 5, 10, QLatin1Char('0'))},
                       {QStringLiteral("name"), QStringLiteral("员工%1").arg(e + 1)},
                       {QStringLiteral("dept"), QStringLiteral("车间%1").arg((e + (e % 10 == 0 && day.day() > 15)) % 12)},
                       {QStringLiteral("total"), double(random() % 100000) / 100.0}});
    }
    // All 156,000 inserts go into one transaction with a single commit.
    Transaction transaction(db);
    return db.execEach(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept, F_bank, F_Flag) "
                                      "values(:code, :name, :dept, :bank, 0)"),
                       QList<QVariantMap>(staff.begin(), staff.begin() + employees))
        && db.execEach(QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_Dept, F_TotalPrice) "
                                      "values(:day, :code, :name, :dept, :total)"),
                       counts)
        && transaction.commit();
}

template<typename Work>
double bestOf(Work work)
{
    QList<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return -1;
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (const QString error = DeliveredDatabase::create(dir.path()); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Database db;
    if (!db.open(dir.filePath(DeliveredDatabase::fileName())) || !fill(db)) {
        std::fprintf(stderr, "cannot fill the database: %s\n", qPrintable(db.errorText()));
        return 1;
    }
    setCurrentOperator(QStringLiteral("bench"));
    MonthSheetStore store(db);
    SheetRequest may;
    may.month = QStringLiteral("200405");
    may.from = QDate(2004, 5, 1);
    may.to = QDate(2004, 5, 31);

    // The end is the day after the period with a strict "<", so that piece counts timed during 31
    // May are included.
    const QVariantMap period{{QStringLiteral("from"), may.from}, {QStringLiteral("dayAfter"), may.to.addDays(1)}};
    const double bare = bestOf([&] {
        RowSet rows;
        return db.select(QStringLiteral("select F_EmpCode, count(*) from wg_ShengChanRec "
                                        "where F_DateTime >= :from and F_DateTime < :dayAfter group by F_EmpCode"),
                         period, &rows);
    });
    // Replace lets each of the five runs build the sheet again instead of finding it already
    // there.
    const double fromCounts = bestOf([&] {
        return store.create(may, MonthSheetStore::Existing::Replace) == MonthSheetStore::Outcome::Created;
    });
    // The row count is taken after the piece-count runs and before the register runs replace the
    // sheet.
    const int rows = db.firstValue(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200405'")).toInt();
    may.source = SheetSource::Employees;
    const double fromRegister = bestOf([&] {
        return store.create(may, MonthSheetStore::Existing::Replace) == MonthSheetStore::Outcome::Created;
    });
    // June is made as a copy of May's sheet, with f_gz200 in its keep list.
    SheetRequest june = may;
    june.month = QStringLiteral("200406");
    june.source = SheetSource::Template;
    june.templateMonth = QStringLiteral("200405");
    june.keep = {QStringLiteral("f_gz200")};
    const double copy = bestOf([&] {
        return store.create(june, MonthSheetStore::Existing::Replace) == MonthSheetStore::Outcome::Created;
    });

    std::printf("%d employees, %d piece counts in the month; best of %d runs\n", employees, pieceCounts, runs);
    std::printf("  bare grouping read of the month's piece counts  %8.1f ms\n", bare);
    std::printf("  create from piece counts (%d rows)            %8.1f ms\n", rows, fromCounts);
    std::printf("  re-create from the register (%d rows)         %8.1f ms\n", employees, fromRegister);
    std::printf("  create as a copy of that month                  %8.1f ms\n", copy);
    // Any measurement that failed makes the exit status 1.
    return bare < 0 || fromCounts < 0 || fromRegister < 0 || copy < 0 ? 1 : 0;
}
