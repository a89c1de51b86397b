// How long sorting a loaded list by a column title takes, against the
// database's own `order by` of the same 100,000 employee-like rows.
// Run by hand: build/tests/bench_sort

#include "app/GridModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

// Fills an SQLite table in a temporary folder with rowCount seeded pseudo-random rows and loads
// them once unordered. For each of the five grid columns it compares the best of runs for the
// database's select with order by against GridModel::sortBy on the unordered rows. The exit code
// is 0 when every ratio is at most 2, 2 otherwise, and 1 on setup failure or a wrong row count.
constexpr int rowCount = 100000;
constexpr int runs = 3;

// The five fields must match the GridColumns in main, whose field names are used for the order by.
const char *const columnsSql = "F_Code, F_Name, F_bank, F_Num, F_Date";

// A name is one family character plus one or two given characters. All of them come from the
// shared generator, so the fixed seed repeats them.
QString chineseName(std::mt19937 &random)
{
    static const QString family = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹");
    static const QString given = QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华建国红梅");
    QString name(family.at(int(random() % family.size())));
    const int length = 1 + int(random() % 2);
    for (int i = 0; i < length; ++i)
        name += given.at(int(random() % given.size()));
    return name;
}

bool fill(QSqlDatabase &db)
{
    QSqlQuery q(db);
    // The text columns use nocase collation, which governs the database's order by. Dates are
    // stored as ISO text.
    if (!q.exec(QStringLiteral("create table t_bench (F_ID integer primary key, F_Code varchar(50) collate nocase, "
                               "F_Name varchar(50) collate nocase, F_bank varchar(100) collate nocase, F_Num real, "
                               "F_Date varchar(10))")))
        return false;
    // The fixed seed makes every run produce the same rows.
    std::mt19937 random(20261211);
    // A single transaction around all inserts; commit's result is the function's result.
    db.transaction();
    q.prepare(QStringLiteral("insert into t_bench(F_Code, F_Name, F_bank, F_Num, F_Date) values(?, ?, ?, ?, ?)"));
    for (int i = 0; i < rowCount; ++i) {
        // Codes in no order: some with letters, some with leading zeros.
        const unsigned n = random() % 1000000;
        // A multiple of 7 gets a letter prefix (n = 42 gives "A42"). Otherwise it is padded to six
        // digits unless n%3 is 0: n = 1234 gives "001234", and n = 1233 gives "1233".
        const QString code = n % 7 == 0 ? QStringLiteral("A%1").arg(n) : QStringLiteral("%1").arg(n, n % 3 ? 6 : 0, 10, QLatin1Char('0'));
        const QString card = QStringLiteral("622202%1").arg(qulonglong(random()) * 1000 + random() % 1000, 13, 10, QLatin1Char('0'));
        q.addBindValue(code);
        q.addBindValue(chineseName(random));
        // The prefix and 13 padded digits can exceed 19 characters, so the card is cut to 19.
        q.addBindValue(card.left(19));
        q.addBindValue(double(random() % 10000000) / 100.0);
        // Dates fall within 2500 days from 2020-01-01.
        q.addBindValue(QDate(2020, 1, 1).addDays(random() % 2500).toString(Qt::ISODate));
        if (!q.exec())
            return false;
    }
    return db.commit();
}

// orderBy is either empty or " order by " plus a field. The query is forward-only because the rows
// are read once.
RowSet load(QSqlDatabase &db, const QString &orderBy)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("select %1 from t_bench%2").arg(QLatin1String(columnsSql), orderBy));
    return RowSet::fromQuery(q);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
    if (!db.open() || !fill(db)) {
        std::printf("cannot build the rows: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    // These rows are loaded once and set into the model again before each sort, so every sort
    // starts from the same order.
    const RowSet unordered = load(db, QString());

    GridColumns columns{GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("编码")),
                        GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("姓名")),
                        GridColumn::text(QStringLiteral("F_bank"), QStringLiteral("工资卡号")),
                        GridColumn::number(QStringLiteral("F_Num"), QStringLiteral("金额"), QStringLiteral("￥,0.00;-￥,0.00")),
                        GridColumn::text(QStringLiteral("F_Date"), QStringLiteral("日期"))};
    columns[4].displayFormat = QStringLiteral("yyyy-mm-dd");
    GridModel model;
    model.setColumns(columns);

    std::printf("%d rows; best of %d runs\n", rowCount, runs);
    std::printf("%-8s %22s %14s %7s\n", "column", "select ... order by", "grid sort", "ratio");
    bool withinTwice = true;
    for (int c = 0; c < columns.size(); ++c) {
        const QString field = columns.at(c).field;
        qint64 database = -1;
        qint64 grid = -1;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const RowSet ordered = load(db, QStringLiteral(" order by ") + field);
            const qint64 took = timer.elapsed();
            // Only the fastest run is kept.
            database = database < 0 ? took : std::min(database, took);
            if (ordered.rowCount() != rowCount)
                return 1;

            // Setting the rows happens before the timer restarts, so only sortBy is timed.
            model.setRows(unordered);
            timer.start();
            model.sortBy(c, Qt::AscendingOrder);
            const qint64 sorted = timer.elapsed();
            grid = grid < 0 ? sorted : std::min(grid, sorted);
        }
        // The divisor is at least 1 ms, so a database time that rounds to 0 cannot divide by zero.
        const double ratio = double(grid) / double(std::max<qint64>(database, 1));
        withinTwice = withinTwice && ratio <= 2.0;
        std::printf("%-8s %19lld ms %11lld ms %7.2f\n", qPrintable(field), database, grid, ratio);
    }
    std::printf("%s\n", withinTwice ? "every sort within twice the database's" : "SLOWER than twice the database's");
    return withinTwice ? 0 : 2;
}
