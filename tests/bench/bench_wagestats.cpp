// How long the wage totals take over two years of sheets: 24 months of
// 6,000 employees (144,000 wage rows, a dozen money columns filled), summed
// per employee and per department over every month, read into rows as the
// window shows them: the money columns of the delivered wage items the grid
// shows, and, for comparison, all sixty. Measured against the plain grouping statement a
// database programmer would write for the same rows (sum() of the stored
// doubles), in the same run on the same file; each figure is the best of
// five runs. The two results are compared amount by amount to the fen.
// Run by hand: build/tests/bench_wagestats
// On a throwaway PostgreSQL cluster of this machine instead of the file: add
// --server (or set VARNEL_TEST_SERVER); the tables are analysed after the
// rows are written, as the server's own maintenance would have done.

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/Money.h"
#include "payroll/WageStatsFilter.h"
#include "payroll/WageTotals.h"
#include "support/PgCluster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>

namespace {

constexpr int employees = 6000;
constexpr int months = 24;
constexpr int runs = 5;
const char *const filled[] = {"F_gz100", "F_gz102", "F_gz115", "F_gz116", "F_gz200", "F_gz201",
                              "F_gz205", "F_gz207", "F_gz300", "F_gz301", "F_gz315", "F_gz118"};

bool generate(Database &db)
{
    std::mt19937 random(20240501);
    QList<QVariantMap> rows;
    rows.reserve(employees * months);
    for (int m = 0; m < months; ++m) {
        const QString key = QDate(2023, 1, 1).addMonths(m).toString(QStringLiteral("yyyyMM"));
        for (int e = 0; e < employees; ++e) {
            const QString code = QStringLiteral("%1").arg(e, 5, 10, QLatin1Char('0'));
            QVariantMap row{{QStringLiteral("month"), key},
                            {QStringLiteral("code"), code},
                            {QStringLiteral("name"), QStringLiteral("员工%1").arg(e)},
                            {QStringLiteral("dept"), QStringLiteral("车间%1").arg(e % 12)}};
            for (const char *field : filled)
                // Amounts to the fen, up to 20,000 yuan.
                row.insert(QString::fromLatin1(field).toLower(), double(random() % 2000000) / 100.0);
            rows.append(row);
        }
    }
    QString columns = QStringLiteral("F_Month, F_Code, F_Name, F_Dept");
    QString values = QStringLiteral(":month, :code, :name, :dept");
    for (const char *field : filled) {
        columns += QStringLiteral(", ") + QString::fromLatin1(field);
        values += QStringLiteral(", :") + QString::fromLatin1(field).toLower();
    }
    Transaction transaction(db);
    return transaction.isActive()
        && db.execEach(QStringLiteral("insert into wg_salaryREC(%1) values(%2)").arg(columns, values), rows)
        && transaction.commit() && (!db.isServer() || db.exec(QStringLiteral("analyze")));
}

// The best wall time of the runs in ms, and the processor time of that run:
// on a machine shared with other work the two differ, and the processor time
// is what the statement itself costs.
struct Timing
{
    double wall = 1e9;
    double cpu = 0;
};

Timing bestOf(const std::function<bool()> &run)
{
    Timing best;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const std::clock_t started = std::clock();
        timer.start();
        if (!run())
            return {-1, -1};
        const double wall = timer.nsecsElapsed() / 1e6;
        if (wall < best.wall)
            best = {wall, double(std::clock() - started) * 1000.0 / CLOCKS_PER_SEC};
    }
    return best;
}

QString plainStatement(const QStringList &sums, const QString &keys)
{
    QString sql = QStringLiteral("select ") + keys;
    for (const QString &column : sums)
        sql += QStringLiteral(", sum(%1) as %1").arg(column);
    return sql + QStringLiteral(" from wg_salaryREC group by %1 order by %1").arg(keys);
}

// Rows whose amounts differ by a fen or more between the two results.
int differences(const RowSet &ours, const RowSet &plain)
{
    if (ours.rowCount() != plain.rowCount())
        return -1;
    int differ = 0;
    for (int r = 0; r < ours.rowCount(); ++r)
        for (const char *field : filled) {
            if (ours.fieldIndex(QString::fromLatin1(field)) < 0)
                continue;
            const Money a = Money::fromDouble(ours.value(r, QString::fromLatin1(field)).toDouble());
            const Money b = Money::fromDouble(plain.value(r, QString::fromLatin1(field)).toDouble());
            if (a.fen() != b.fen()) {
                ++differ;
                break;
            }
        }
    return differ;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool onServer = app.arguments().contains(QStringLiteral("--server")) || qEnvironmentVariableIsSet("VARNEL_TEST_SERVER");
    QTemporaryDir dir;
    PgCluster cluster;
    QString location = dir.filePath(DeliveredDatabase::fileName());
    QString error;
    if (onServer) {
        if (!cluster.start() || !cluster.run(QStringLiteral("CREATE DATABASE bench"))) {
            std::fprintf(stderr, "cannot start the server: %s\n", qPrintable(cluster.errorText()));
            return 1;
        }
        location = cluster.address(QStringLiteral("bench"));
        error = DeliveredDatabase::createOnServer(location);
    } else {
        error = DeliveredDatabase::create(dir.path());
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("on %s\n", onServer ? "the PostgreSQL server" : "the SQLite file");
    Database db;
    QElapsedTimer made;
    made.start();
    if (!db.open(location) || !generate(db)) {
        std::fprintf(stderr, "cannot fill the database: %s\n", qPrintable(db.errorText()));
        return 1;
    }
    std::printf("%d wage rows (%d months of %d employees) written in %.0f ms\n", employees * months, months, employees,
                made.elapsed() * 1.0);

    struct Case
    {
        const char *what;
        WageTotals::Grouping grouping;
        const char *keys;
    };
    const Case cases[] = {{"per employee", WageTotals::Grouping::Employee, "F_Code, F_Name"},
                          {"per department", WageTotals::Grouping::Department, "F_Dept"}};
    GridColumns shown;
    if (!WageTotals::gridColumns(db, {GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码"))}, false, shown))
        return 1;
    const QStringList grid = WageTotals::moneyFields(shown);
    const QStringList all = WageTotals::moneyColumns(db);
    bool withinTarget = true;
    for (const QStringList *sums : {&grid, &all})
        for (const Case &c : cases) {
            RowSet ours, plain;
            const Timing mine = bestOf([&] { return WageTotals::query(db, c.grouping, WageStatsFilter{}, *sums, ours); });
            const QString sql = plainStatement(*sums, QString::fromLatin1(c.keys));
            const Timing base = bestOf([&] { return db.select(sql, {}, &plain); });
            std::printf("%2lld columns %-15s %5d rows: %7.1f ms (cpu %6.1f)   plain sum() statement: %7.1f ms (cpu %6.1f)"
                        "   (%.2fx)   rows differing by a fen: %d\n",
                        qlonglong(sums->size()), c.what, ours.rowCount(), mine.wall, mine.cpu, base.wall, base.cpu,
                        mine.wall / base.wall, differences(ours, plain));
            if (sums == &grid)
                withinTarget = withinTarget && mine.wall >= 0 && mine.wall < 500;
        }
    std::printf("target: the grid's totals under 500 ms each: %s\n", withinTarget ? "met" : "NOT met");
    return withinTarget ? 0 : 2;
}
