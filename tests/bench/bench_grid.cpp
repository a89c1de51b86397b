// How long a list of 100,000 piece counts takes to open in the grid every
// list window uses: the rows selected through the view with its step names,
// shown, footers summed, and scrolled to the last row. Beside it, in the
// same run, the plain select of the same rows stepped through with QSqlQuery
// and read value by value. Each measurement is the best of five runs.
// Run by hand: QT_QPA_PLATFORM=offscreen build/tests/bench_grid

#include "app/AppPaths.h"
#include "app/DeliveredDatabase.h"
#include "app/TdmData.h"
#include "app/ui/DataGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sqlite3.h>
#include <limits>

namespace {

// main expects both the grid and the QSqlQuery run to list exactly this many rows.
constexpr int records = 100000;

// :from is bound by name in the grid run, the read-only run and the QSqlQuery run; the SQLite run
// writes the same date inline.
const QString listSql = QStringLiteral("select * from ShengChanREC where F_DateTime >= :from order by F_DateTime, F_EmpCode");

struct Timing
{
    // Starts at the largest double so the first run always replaces it.
    double wall = std::numeric_limits<double>::max();
    double cpu = 0;
};

// Times in milliseconds; cpu comes from the same run as the best wall time, not the lowest
// processor time seen, and std::clock counts the whole process.
Timing bestOf(int runs, const std::function<void()> &run)
{
    Timing best;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const std::clock_t cpu = std::clock();
        timer.start();
        run();
        const double wall = double(timer.nsecsElapsed()) / 1e6;
        if (wall < best.wall)
            best = {wall, double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC};
    }
    return best;
}

// Both inserts and the commit share one transaction; && stops at the first failure, so nothing is
// committed after one.
bool fill(TdmData &dm)
{
    Transaction transaction(dm.ADOcnn());
    // First 400 process rows with F_ID 1 to 400, then the records: day i % 37 from 2026-01-01, so
    // every row passes :from. For i 100: employee 0002, process 301, price 4.0, amount 21, total
    // 84. Every tenth F_Mem is null.
    return dm.ExecSql(QStringLiteral(
               "insert into wg_WorkingProduct(F_ID, F_Code, F_Name, F_GoodName, F_gxCode, F_Price) "
               "with recursive n(i) as (select 0 union all select i + 1 from n where i < 399) "
               "select i + 1, '产品' || (i / 10) || printf('%02d', i % 10 + 1), '工序' || (i % 10), '产品' || (i / 10), "
               "printf('%02d', i % 10 + 1), 0.25 + 0.0125 * i from n"))
        && dm.ExecSql(QStringLiteral(
               "insert into wg_ShengChanRec(F_DateTime, F_ShengChanCode, F_EmpCode, F_EmpName, F_Dept, F_gxID, F_Price, "
               "F_Amount, F_TotalPrice, F_EditDate, F_Mem) "
               "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1), "
               "r(i, e, s, a) as (select i, (i / 37) % 600, (i * 7) % 400, 1 + i % 40 from n) "
               "select date('2026-01-01', '+' || (i % 37) || ' days'), 'SC' || (i % 5000), printf('%04d', e), "
               "'员工' || e, '班组' || (e % 8), s + 1, 0.25 + 0.0125 * s, a, round((0.25 + 0.0125 * s) * a, 4), "
               "'2026-12-31', case when i % 10 = 0 then null else '' end from r")
                          .arg(records - 1))
        && transaction.commit();
}

// The summed columns are F_Amount and F_TotalPrice; the latter is column 10, whose footer main
// prints.
GridColumns listColumns()
{
    const QString money = QStringLiteral("￥,0.00##;-￥,0.00##");
    GridColumn date = GridColumn::text(QStringLiteral("F_DateTime"), QStringLiteral("生产日期"));
    date.displayFormat = QStringLiteral("yyyy-MM-dd");
    return {date,
            GridColumn::text(QStringLiteral("F_ShengChanCode"), QStringLiteral("生产单号")),
            GridColumn::text(QStringLiteral("F_EmpCode"), QStringLiteral("员工工号")),
            GridColumn::text(QStringLiteral("F_EmpName"), QStringLiteral("员工姓名")),
            GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("部门")),
            GridColumn::text(QStringLiteral("F_goodName"), QStringLiteral("产品名称")),
            GridColumn::text(QStringLiteral("F_gxCode"), QStringLiteral("工序编号")),
            GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("工序名称")),
            GridColumn::number(QStringLiteral("F_Amount"), QStringLiteral("数量"), QStringLiteral("0.00")).withSum(),
            GridColumn::number(QStringLiteral("F_Price"), QStringLiteral("计件单价"), money),
            GridColumn::number(QStringLiteral("F_TotalPrice"), QStringLiteral("计件金额"), money).withSum(),
            GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注"))};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before the database is delivered, which is created in its data folder and opened from
    // there.
    AppPaths::setProgramDir(dir.path());
    const QString error = DeliveredDatabase::create(dir.filePath(QStringLiteral("data")));
    if (!error.isEmpty()) {
        std::printf("cannot deliver the database: %s\n", qPrintable(error));
        return 1;
    }
    TdmData dm;
    if (!dm.ADOcnn().open(dir.filePath(QStringLiteral("data/salary.mdb"))))
        return 1;
    dm.setConnected(true);
    if (!fill(dm)) {
        std::printf("filling failed: %s\n", qPrintable(dm.ADOcnn().errorText()));
        return 1;
    }
    const QVariantMap params{{QStringLiteral("from"), QStringLiteral("2026-01-01")}};

    DataGrid grid;
    grid.resize(1000, 600);
    grid.setColumns(listColumns());
    grid.setShowFooter(true);
    grid.show();
    // Each run empties the grid first so every pass fills it from nothing; repaint paints at once,
    // so painting after the fill and after moving to the last row is inside the timer.
    const Timing open = bestOf(5, [&] {
        grid.setRows(RowSet());
        RowSet rows;
        dm.OpenQuery(listSql, params, rows);
        grid.setRows(std::move(rows));
        grid.repaint();
        grid.setCurrentRow(grid.rowCount() - 1);
        grid.repaint();
    });
    const int listed = grid.rowCount();
    const QString total = grid.model()->footerText(10);
    // The select alone, the share of the open spent reading rows.
    const Timing read = bestOf(5, [&] {
        RowSet rows;
        dm.ADOcnn().select(listSql, params, &rows);
    });
    int stepped = 0;
    // Reads every value of every column through a forward-only cursor; stepped is reset each run
    // so it holds one run's count.
    const Timing plain = bestOf(5, [&] {
        QSqlQuery query(dm.ADOcnn().handle());
        query.setForwardOnly(true);
        query.prepare(listSql);
        query.bindValue(QStringLiteral(":from"), QStringLiteral("2026-01-01"));
        query.exec();
        const int columns = query.record().count();
        stepped = 0;
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                query.value(c);
            ++stepped;
        }
    });
    // The statement alone: every row stepped to, no value read.
    const Timing bare = bestOf(5, [&] {
        // Takes the sqlite3 connection out of the Qt driver's handle, so the bare statement runs
        // on the same open database.
        sqlite3 *db = *static_cast<sqlite3 *const *>(dm.ADOcnn().handle().driver()->handle().constData());
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = QByteArray("select * from ShengChanREC where F_DateTime >= '2026-01-01' "
                                          "order by F_DateTime, F_EmpCode");
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
        }
        sqlite3_finalize(statement);
    });
    std::printf("list of %d rows (sum %s) opened, shown and scrolled to the end: %.0f ms, processor %.0f ms "
                "(target 500)\n",
                listed, qPrintable(total), open.wall, open.cpu);
    std::printf("  of which the rows read: %.0f ms, processor %.0f ms\n", read.wall, read.cpu);
    std::printf("plain select of the %d rows stepped through with QSqlQuery: %.0f ms, processor %.0f ms\n", stepped,
                plain.wall, plain.cpu);
    std::printf("the statement alone in SQLite, no value read: %.0f ms, processor %.0f ms\n", bare.wall, bare.cpu);
    // Returns 2 unless both the grid and the stepped query saw every row and the open stayed under
    // 500 ms.
    return listed == records && stepped == records && open.wall < 500 ? 0 : 2;
}
