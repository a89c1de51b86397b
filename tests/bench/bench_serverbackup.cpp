// How long a backup of a large office's database on the server takes:
// 6,000 employees, 150,000 piece counts, 20,000 daily items and a year of
// wage sheets (12 months of 6,000 rows, twenty amounts each), on a
// throwaway cluster of this machine (target: under 10 s to a checked file).
// Measured against, in the same run:
//   - the plain baseline: the same tables read with plain selects
//     (every value fetched, nothing written),
//   - the embedded mode's backup of the same data in a file, for comparison.
// The data are generated into a file and carried to the server with the
// same copier (the restore's direction, timed as well).
// Run by hand: build/tests/bench_serverbackup [runs]

#include "support/PgCluster.h"

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/SqliteFile.h"
#include "maintenance/BackupFiles.h"
#include "maintenance/DatabaseCopy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

// Rows made by the file itself, from a counter: quick, and the same every run.
const char *const generator = R"(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5999)
INSERT INTO t_employee(F_Code, F_Name, F_Sex, F_Dept, F_Bank, F_Mem)
  SELECT printf('%05d', i), '员工' || i, CASE i % 2 WHEN 0 THEN '男' ELSE '女' END, '车间' || (i % 12),
         '62220200' || printf('%05d', i), '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 149999)
INSERT INTO wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_gxID, F_Price, F_Amount, F_TotalPrice)
  SELECT date('2024-04-26', '+' || (i % 30) || ' days'), printf('%05d', (i * 7919) % 6000), '员工', 1 + i % 70,
         (5 + (i * 31) % 4995) / 1000.0, 10 + i % 390, round((5 + (i * 31) % 4995) / 1000.0 * (10 + i % 390), 4) FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)
INSERT INTO wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_MakeDate, F_OperFlag, F_Price)
  SELECT printf('%05d', (i * 104729) % 6000), '', 'f_gz20' || (1 + i % 3), '', date('2024-04-26', '+' || (i % 30) || ' days'),
         1, (100 + (i * 13) % 49900) / 100.0 FROM n;
WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 12)
INSERT INTO wg_Month(F_Year, F_Month, F_TableName, F_CnTitle, F_CreateTime, F_Creater, F_begDate, F_endDate)
  SELECT 2024, k, printf('2024%02d', k), printf('2024年%02d月工资表', k), '2024-12-01 08:00:00', 'admin',
         printf('2024-%02d-01', k), printf('2024-%02d-28', k) FROM m;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 71999)
INSERT INTO wg_salaryREC(F_Month, F_Code, F_Name, F_Dept, F_Bank,
    F_gz100, F_gz101, F_gz102, F_gz103, F_gz104, F_gz105, F_gz106, F_gz107, F_gz108, F_gz109,
    F_gz200, F_gz201, F_gz202, F_gz203, F_gz204, F_gz205, F_gz206, F_gz207, F_gz208, F_gz209)
  SELECT printf('2024%02d', 1 + i / 6000), printf('%05d', i % 6000), '员工' || (i % 6000), '车间' || (i % 12),
         '62220200' || printf('%05d', i % 6000),
         (i * 11 % 600000) / 100.0, 18 + i % 9, (i * 13 % 30000) / 100.0, (i % 600) / 10.0, (i * 17 % 4500) / 100.0,
         (i * 19 % 100000) / 100.0, (i * 23 % 100000) / 100.0, (i * 29 % 100000) / 100.0, (i * 31 % 100000) / 100.0,
         (i * 37 % 100000) / 100.0, 1500 + i % 4500, (i * 41 % 100000) / 100.0, (i * 43 % 100000) / 100.0,
         (i * 47 % 100000) / 100.0, (i * 53 % 100000) / 100.0, (i * 59 % 100000) / 100.0, (i * 61 % 100000) / 100.0,
         (i * 67 % 100000) / 100.0, (i * 71 % 100000) / 100.0, (i * 73 % 100000) / 100.0 FROM n;
COMMIT;
)";

double seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }
double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// Every value of every table read with a plain select, nothing more.
bool plainRead(const QString &address, qint64 *values)
{
    Database db(QStringLiteral("plain"));
    if (!db.open(address))
        return false;
    *values = 0;
    for (const QString &table : DatabaseCopy::tables()) {
        QSqlQuery query(db.handle());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select * from %1").arg(table)))
            return false;
        const int columns = query.record().count();
        while (query.next())
            for (int c = 0; c < columns; ++c)
                *values += query.value(c).isValid() ? 1 : 0;
    }
    return true;
}

struct Best
{
    double wall = 1e9;
    double cpu = 0;
    void take(double w, double c)
    {
        if (w < wall) {
            wall = w;
            cpu = c;
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;
    QTemporaryDir dir;
    PgCluster cluster;
    if (!cluster.start() || !cluster.run(QStringLiteral("CREATE DATABASE bench"))) {
        std::fprintf(stderr, "cannot start the cluster: %s\n", qPrintable(cluster.errorText()));
        return 1;
    }
    const QString server = cluster.address(QStringLiteral("bench"));
    const QString file = dir.filePath(QStringLiteral("data/salary.mdb"));
    QString error;
    if (!DeliveredDatabase::create(dir.filePath(QStringLiteral("data"))).isEmpty()
        || !SqliteFile::runScript(file, QString::fromUtf8(generator), &error)
        || !DeliveredDatabase::createOnServer(server).isEmpty()) {
        std::fprintf(stderr, "cannot generate the data: %s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    double cpu = cpuSeconds();
    if (!DatabaseCopy::copy(file, server, &error)) {
        std::fprintf(stderr, "cannot load the server: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("loading the server from the file (the restore's copy): %.2f s wall, %.2f s processor\n", seconds(timer),
                cpuSeconds() - cpu);
    cluster.run(QStringLiteral("VACUUM ANALYZE")); // as after the office's own upkeep

    Best backup, plain, embedded;
    qint64 values = 0;
    for (int run = 0; run < runs; ++run) {
        const QString target = dir.filePath(QStringLiteral("server%1.back").arg(run));
        timer.restart();
        cpu = cpuSeconds();
        if (!BackupFiles::make(server, target, false, &error)) {
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(error));
            return 1;
        }
        backup.take(seconds(timer), cpuSeconds() - cpu);

        timer.restart();
        cpu = cpuSeconds();
        if (!plainRead(server, &values)) {
            std::fprintf(stderr, "plain read failed\n");
            return 1;
        }
        plain.take(seconds(timer), cpuSeconds() - cpu);

        const QString copy = dir.filePath(QStringLiteral("file%1.back").arg(run));
        timer.restart();
        cpu = cpuSeconds();
        if (!BackupFiles::make(file, copy, false, &error)) {
            std::fprintf(stderr, "file backup failed: %s\n", qPrintable(error));
            return 1;
        }
        embedded.take(seconds(timer), cpuSeconds() - cpu);
    }
    std::printf("data: %lld values, backup file %.1f MB; best of %d runs (processor time of this process only)\n",
                values, QFile(dir.filePath(QStringLiteral("server0.back"))).size() / 1048576.0, runs);
    std::printf("backup from the server, checked: %6.2f s wall, %6.2f s processor (target: under 10 s)\n", backup.wall,
                backup.cpu);
    std::printf("plain selects of the same tables: %6.2f s wall, %6.2f s processor\n", plain.wall, plain.cpu);
    std::printf("backup of the same data in a file: %6.2f s wall, %6.2f s processor\n", embedded.wall, embedded.cpu);
    return backup.wall < 10.0 ? 0 : 1;
}
