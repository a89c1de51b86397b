// How long the production statistics take on 1,000,000 piece counts (600
// employees, 400 steps, a year of days):
//  - the totals window's 查询 in each summary mode, beside the single plain
//    SQLite grouping statement that gives the same rows, every row read;
//  - the detail window opening a period of about 100,000 records and
//    scrolling to its last row.
// Each measurement is the best of three runs.
// Run by hand: QT_QPA_PLATFORM=offscreen build/tests/bench_productionstats
// On a throwaway PostgreSQL cluster of this machine instead of the file:
// add --server (or set VARNEL_TEST_SERVER). The records are then made by
// the server itself in one statement, and the tables analysed afterwards,
// as the server's own maintenance would have done in an office.

#include "app/AppPaths.h"
#include "app/Clock.h"
#include "app/DeliveredDatabase.h"
#include "app/TdmData.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/DataGrid.h"
#include "production/TFrmSCJJtotalTJ.h"
#include "production/TfrmSCJJdetailTJ.h"
#include "support/PgCluster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int records = 1000000;

// Each bestOf call overwrites this value, so it has to be read before the next call.
double cpuBest = 0; // the processor time of the last bestOf's best run, ms

// Calls run the given number of times and returns the smallest wall time in milliseconds. cpuBest
// gets the processor time std::clock measured over that same run.
double bestOf(int runs, const std::function<void()> &run)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const std::clock_t cpu = std::clock();
        timer.start();
        run();
        if (timer.nsecsElapsed() < best) {
            best = timer.nsecsElapsed();
            cpuBest = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
        }
    }
    return double(best) / 1e6;
}

// The same records on the server, made by generate_series.
bool fillServer(TdmData &dm)
{
    // Makes all rows with three set-based statements in one transaction. analyze runs after the
    // commit so the planner has statistics for the new rows.
    Transaction transaction(dm.ADOcnn());
    // Makes 600 employees coded 0000 to 0599 and 400 steps with explicit F_IDs 1 to 400. That
    // gives 40 products of ten steps each, priced at 0.25 + 0.0125 × i.
    return dm.ExecSql(QStringLiteral(
               "insert into t_employee(F_Code, F_Name, F_Dept) "
               "select lpad(i::text, 4, '0'), '员工' || i, '班组' || (i % 8) from generate_series(0, 599) as n(i)"))
        && dm.ExecSql(QStringLiteral(
               "insert into wg_WorkingProduct(F_ID, F_Code, F_Name, F_GoodName, F_gxCode, F_Price) "
               "select i + 1, '产品' || (i / 10) || lpad((i % 10 + 1)::text, 2, '0'), '工序' || (i % 10), "
               "'产品' || (i / 10), lpad((i % 10 + 1)::text, 2, '0'), 0.25 + 0.0125 * i from generate_series(0, 399) as n(i)"))
        && dm.ExecSql(QStringLiteral(
               "insert into wg_ShengChanRec(F_DateTime, F_ShengChanCode, F_EmpCode, F_EmpName, F_Dept, F_gxID, F_Price, "
               "F_Amount, F_TotalPrice, F_EditDate, F_Mem) "
               "select (date '2026-01-01' + i % 365)::text, 'SC' || (i % 5000), lpad(e::text, 4, '0'), '员工' || e, "
               "'班组' || (e % 8), s + 1, 0.25 + 0.0125 * s, a, round((0.25 + 0.0125 * s) * a, 4), '2026-12-31', '' "
               "from (select i, (i / 365) % 600 as e, (i * 7) % 400 as s, 1 + i % 40 as a "
               "from generate_series(0, %1) as n(i)) as r")
                          .arg(records - 1))
        && transaction.commit() && dm.ExecSql(QStringLiteral("analyze"));
}

// The file path uses a recursive CTE to produce the numbers 0 to N, with the same formulas as the
// server. Both databases therefore hold the same rows.
bool fill(TdmData &dm)
{
    if (dm.ADOcnn().isServer())
        return fillServer(dm);
    Transaction transaction(dm.ADOcnn());
    return dm.ExecSql(QStringLiteral(
               "insert into t_employee(F_Code, F_Name, F_Dept) "
               "with recursive n(i) as (select 0 union all select i + 1 from n where i < 599) "
               "select printf('%04d', i), '员工' || i, '班组' || (i % 8) from n"))
        && dm.ExecSql(QStringLiteral(
               "insert into wg_WorkingProduct(F_ID, F_Code, F_Name, F_GoodName, F_gxCode, F_Price) "
               "with recursive n(i) as (select 0 union all select i + 1 from n where i < 399) "
               "select i + 1, '产品' || (i / 10) || printf('%02d', i % 10 + 1), '工序' || (i % 10), '产品' || (i / 10), "
               "printf('%02d', i % 10 + 1), 0.25 + 0.0125 * i from n"))
        && dm.ExecSql(QStringLiteral(
               "insert into wg_ShengChanRec(F_DateTime, F_ShengChanCode, F_EmpCode, F_EmpName, F_Dept, F_gxID, F_Price, "
               "F_Amount, F_TotalPrice, F_EditDate, F_Mem) "
               "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1), "
               "r(i, e, s, a) as (select i, (i / 365) % 600, (i * 7) % 400, 1 + i % 40 from n) "
               "select date('2026-01-01', '+' || (i % 365) || ' days'), 'SC' || (i % 5000), printf('%04d', e), "
               "'员工' || e, '班组' || (e % 8), s + 1, 0.25 + 0.0125 * s, a, round((0.25 + 0.0125 * s) * a, 4), "
               "'2026-12-31', '' from r")
                          .arg(records - 1))
        && transaction.commit();
}

// The plain grouping statement of a mode, its rows in the window's order,
// every row read.
int plainGrouping(Database &db, const QString &keys, const QString &select)
{
    QSqlQuery query(db.handle());
    query.setForwardOnly(true);
    // The average price is total over amount, with a zero amount replaced by 1 to avoid dividing
    // by zero. The left join keeps records that have no matching step, with null step columns.
    query.exec(QStringLiteral("select %1, sum(sc.F_Amount), sum(sc.F_TotalPrice) / case when sum(sc.F_Amount) = 0 "
                              "then 1 else sum(sc.F_Amount) end, sum(sc.F_TotalPrice) from wg_ShengChanRec as sc "
                              "left join wg_WorkingProduct as wp on sc.F_gxID = wp.F_ID group by %2 order by %2")
                   .arg(select, keys));
    int rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        // Every column of every row is read, so the cost of fetching values is counted, as it is
        // in the window.
        for (int c = 0; c < columns; ++c)
            query.value(c);
        ++rows;
    }
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Server mode is chosen by --server or by the environment variable.
    const bool onServer = app.arguments().contains(QStringLiteral("--server")) || qEnvironmentVariableIsSet("VARNEL_TEST_SERVER");
    QTemporaryDir dir;
    AppPaths::setProgramDir(dir.path());
    // The cluster object is always built, but it is started only in server mode.
    PgCluster cluster;
    QString location = dir.filePath(QStringLiteral("data/salary.mdb"));
    QString error;
    if (onServer) {
        // The bench database has to exist on the cluster before the delivered tables are created
        // in it.
        if (!cluster.start() || !cluster.run(QStringLiteral("CREATE DATABASE bench"))) {
            std::printf("cannot start the server: %s\n", qPrintable(cluster.errorText()));
            return 1;
        }
        location = cluster.address(QStringLiteral("bench"));
        error = DeliveredDatabase::createOnServer(location);
    } else {
        error = DeliveredDatabase::create(dir.filePath(QStringLiteral("data")));
    }
    if (!error.isEmpty()) {
        std::printf("cannot deliver the database: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("on %s\n", onServer ? "the PostgreSQL server" : "the SQLite file");
    // The fixed clock falls on the day written into every record's F_EditDate.
    FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    Clock::install(&clock);
    TdmData dm;
    if (!dm.ADOcnn().open(location)) {
        std::printf("cannot open the database: %s\n", qPrintable(dm.ADOcnn().errorText()));
        return 1;
    }
    dm.setConnected(true);
    QElapsedTimer timer;
    timer.start();
    if (!fill(dm)) {
        std::printf("filling failed: %s\n", qPrintable(dm.ADOcnn().errorText()));
        return 1;
    }
    std::printf("%d piece counts written in %lld ms\n", records, timer.elapsed());

    // There is one key list per mode, 0 to 4, and modes 0 and 1 share the same keys. The same text
    // is passed as both select and keys, so the plain statement returns exactly the group columns.
    const QStringList keys{
        QStringLiteral("sc.F_DateTime, sc.F_EmpCode, sc.F_EmpName, sc.F_Dept, wp.F_GoodName, wp.F_gxCode, wp.F_Name"),
        QStringLiteral("sc.F_DateTime, sc.F_EmpCode, sc.F_EmpName, sc.F_Dept, wp.F_GoodName, wp.F_gxCode, wp.F_Name"),
        QStringLiteral("sc.F_EmpCode, sc.F_EmpName, sc.F_Dept, wp.F_GoodName, wp.F_gxCode, wp.F_Name"),
        QStringLiteral("wp.F_GoodName, wp.F_gxCode, wp.F_Name"),
        QStringLiteral("wp.F_gxCode, wp.F_Name")};
    bool fast = true;
    TFrmSCJJtotalTJ totals;
    totals.show();
    // Setting BENCH_DETAIL_ONLY makes the loop run zero times, which skips the totals.
    const bool detailOnly = qEnvironmentVariableIsSet("BENCH_DETAIL_ONLY");
    for (int mode = 0; mode < (detailOnly ? 0 : 5); ++mode) {
        totals.setMode(ProductionStats::Mode(mode));
        const double ours = bestOf(3, [&totals] { totals.tool(Tool::Query)->click(); });
        // Copied here because the plain grouping's bestOf overwrites cpuBest.
        const double oursCpu = cpuBest;
        int rows = 0;
        const double plain = bestOf(3, [&] { rows = plainGrouping(dm.ADOcnn(), keys.at(mode), keys.at(mode)); });
        const double ratio = ours / plain;
        // The run stays fast only if every mode is at most 1.3 times the plain statement and lists
        // the same number of rows.
        fast = fast && ratio <= 1.3 && totals.grid()->rowCount() == rows;
        std::printf("totals mode %d (%s), %d rows: 查询 %.0f ms (processor %.0f), plain grouping %.0f ms (processor %.0f), "
                    "ratio %.2f (target 1.30)\n",
                    mode, qPrintable(ProductionStats::modeCaption(ProductionStats::Mode(mode))), totals.grid()->rowCount(),
                    ours, oursCpu, plain, cpuBest, ratio);
    }
    totals.close();

    // About 100,000 records: 37 of the 365 days.
    int listed = 0;
    // The window is built inside each run, so construction is timed too. The repaints force the
    // visible rows to be painted at once, both after the query and after the jump to the last row.
    const double detail = bestOf(3, [&listed] {
        TfrmSCJJdetailTJ window;
        window.show();
        window.fromDate()->setDate(QDate(2026, 1, 1));
        window.fromDate()->setChecked(true);
        window.toDate()->setDate(QDate(2026, 2, 6));
        window.toDate()->setChecked(true);
        window.tool(Tool::Query)->click();
        window.grid()->view()->viewport()->repaint();
        window.tool(Tool::Last)->click();
        window.grid()->view()->viewport()->repaint();
        listed = window.grid()->rowCount();
    });
    std::printf("detail list of %d records opened, shown and scrolled to the end: %.0f ms, processor %.0f ms (target 500)\n",
                listed, detail, cpuBest);
    ProductionFilter period;
    period.from = QDate(2026, 1, 1);
    period.to = QDate(2026, 2, 6);
    // Times only the statement reading the same 37 days into a RowSet, with no window involved.
    const double read = bestOf(3, [&dm, &period] {
        RowSet rows;
        ProductionStats(dm).detail(period, rows);
    });
    std::printf("  of which the rows read by the statement: %.0f ms, processor %.0f ms\n", read, cpuBest);
    const double plainDetail = bestOf(3, [&dm] {
                    QSqlQuery query(dm.ADOcnn().handle());
                    query.setForwardOnly(true);
                    // Using < the following day covers the same inclusive period as the filter
                    // above.
                    query.exec(QStringLiteral("select * from ShengChanREC where F_DateTime >= '2026-01-01' and "
                                              "F_DateTime < '2026-02-07' order by F_DateTime, F_EmpCode"));
                    while (query.next()) {
                    }
                });
    std::printf("  plain select of the period, stepped through: %.0f ms, processor %.0f ms\n", plainDetail, cpuBest);
    // The statement alone in SQLite: every row stepped to, no value read.
    if (onServer) {
        // The raw SQLite measurement applies only to the file, so server mode returns here under
        // the same exit rule.
        Clock::install(nullptr);
        return fast && detail < 500 ? 0 : 2;
    }
    const double bareDetail = bestOf(3, [&dm] {
        // Takes the sqlite3 pointer out of the Qt driver's handle. This is meaningful only with
        // the SQLite driver, which is why server mode returns above.
        sqlite3 *db = *static_cast<sqlite3 *const *>(dm.ADOcnn().handle().driver()->handle().constData());
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db,
                           "select * from ShengChanREC where F_DateTime >= '2026-01-01' and "
                           "F_DateTime < '2026-02-07' order by F_DateTime, F_EmpCode",
                           -1, &statement, nullptr);
        // Steps through every row without reading any value and without checking for errors.
        while (sqlite3_step(statement) == SQLITE_ROW) {
        }
        sqlite3_finalize(statement);
    });
    std::printf("  the statement alone in SQLite, no value read: %.0f ms, processor %.0f ms\n", bareDetail, cpuBest);
    Clock::install(nullptr);
    // Returns 0 when every totals mode was fast and the detail run took under 500 ms, and 2
    // otherwise. Setup failures return 1.
    return fast && detail < 500 ? 0 : 2;
}
