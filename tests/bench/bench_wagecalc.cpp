// How long 刷新重新计算 takes on a large month: 6,000 employees, the
// delivered 70 wage items with the reference formulas switched on (gross,
// taxable amount, tax, after-tax wage, attendance and overtime wages),
// 150,000 piece counts and 20,000 daily items. Measured three ways, each on
// its own copy of the same generated file:
//   - WageCalculation in this process,
//   - varnel-tool calc as a user runs it (process start included),
//   - the plain statements a database programmer would write for the same
//     result: piece totals grouped and written per employee, daily totals
//     grouped and written per employee and item, one update per formula.
// The results of the calculation and of the plain statements are compared
// amount by amount. Then the calculated month is opened in the sheet window
// (rows read, columns built, the window shown and painted once).
// Run by hand: build/tests/bench_wagecalc, or with --server (or
// VARNEL_TEST_SERVER set) on a throwaway PostgreSQL cluster, where each copy
// is a database made from the generated one as a template and the target is
// 1.5 times the plain statements on the same server.

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/Money.h"
#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "payroll/TFrmMonthWageGl.h"
#include "payroll/WageColumns.h"
#include "payroll/WageCalculation.h"
#include "payroll/WageSheet.h"
#include "support/PgCluster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

constexpr int employees = 6000;
constexpr int pieceCounts = 150000;
constexpr int dailyItems = 20000;
constexpr int runs = 3;
const QString month = QStringLiteral("202405");
const QDate first(2024, 4, 26);
const QDate last(2024, 5, 25);

// The reference formulas as a database programmer writes them in SQL.
const QList<std::pair<QString, QString>> plainFormulas{
    {QStringLiteral("f_gz206"), QStringLiteral("f_gz100 * f_gz101")},
    {QStringLiteral("f_gz207"), QStringLiteral("f_gz102 * f_gz103")},
    {QStringLiteral("f_gz116"),
     QStringLiteral("(f_gz200+f_gz201+f_gz202+f_gz203+f_gz204+f_gz205+f_gz206+f_gz207+f_gz208+f_gz209+f_gz210+f_gz211"
                    "+f_gz212+f_gz213+f_gz214+f_gz215+f_gz216+f_gz217+f_gz218+f_gz219) - (f_gz300+f_gz301+f_gz302"
                    "+f_gz303+f_gz304+f_gz305+f_gz306+f_gz307+f_gz308+f_gz309+f_gz310+f_gz311+f_gz312+f_gz313"
                    "+f_gz314+f_gz315+f_gz316+f_gz317+f_gz318+f_gz319)")},
    {QStringLiteral("f_gz117"), QStringLiteral("case when f_gz116 > 3500 then f_gz116 - 3500 else 0 end")},
    {QStringLiteral("f_gz118"),
     QStringLiteral("case when f_gz117 < 1500 then f_gz117 * 0.03 when f_gz117 < 4500 then f_gz117 * 0.1 - 105 "
                    "when f_gz117 < 9000 then f_gz117 * 0.2 - 555 when f_gz117 < 35000 then f_gz117 * 0.25 - 1005 "
                    "when f_gz117 < 55000 then f_gz117 * 0.3 - 2755 when f_gz117 < 80000 then f_gz117 * 0.35 - 5505 "
                    "else f_gz117 * 0.45 - 13505 end")},
    {QStringLiteral("f_gz119"), QStringLiteral("(f_gz116-f_gz118)")},
};

QString code(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Where the month lives: files in a temporary folder, or databases of a
// throwaway cluster. Every copy starts from the generated one.
class Place
{
public:
    explicit Place(bool server) : m_server(server) {}
    bool onServer() const { return m_server; }

    // A freshly delivered database to generate into; empty on failure.
    QString delivered()
    {
        if (!m_server) {
            if (!DeliveredDatabase::create(m_dir.path()).isEmpty())
                return {};
            return m_dir.filePath(DeliveredDatabase::fileName());
        }
        PgCluster &cluster = PgCluster::shared();
        if (!cluster.run(QStringLiteral("CREATE DATABASE bench_source")))
            return {};
        const QString address = cluster.address(QStringLiteral("bench_source"));
        return DeliveredDatabase::createOnServer(address).isEmpty() ? address : QString();
    }

    // A copy of the generated database under a name of its own.
    QString copy(const QString &name)
    {
        if (!m_server) {
            const QString target = m_dir.filePath(name + QStringLiteral(".mdb"));
            QFile::remove(target);
            return QFile::copy(m_dir.filePath(DeliveredDatabase::fileName()), target) ? target : QString();
        }
        PgCluster &cluster = PgCluster::shared();
        const bool made = cluster.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name))
            && cluster.run(QStringLiteral("CREATE DATABASE %1 TEMPLATE bench_source").arg(name));
        // Fresh statistics, as a server that has run a while keeps them.
        if (made) {
            Database db(QStringLiteral("analyse"));
            if (!db.open(cluster.address(name)) || !db.exec(QStringLiteral("ANALYZE")))
                return {};
        }
        return made ? cluster.address(name) : QString();
    }

private:
    bool m_server;
    QTemporaryDir m_dir;
};

bool generate(const QString &location)
{
    Database db(QStringLiteral("generate"));
    if (!db.open(location))
        return false;
    Transaction transaction(db);
    std::mt19937 random(20240525);
    const auto between = [&random](int low, int high) { return low + int(random() % unsigned(high - low + 1)); };
    bool ok = db.exec(QStringLiteral("update Sys_wgcols set F_Flag = 1 where F_tblName = 'sys' and F_Code in "
                                     "('f_gz100', 'f_gz101', 'f_gz206', 'f_gz117', 'f_gz118', 'f_gz119')"))
        && db.exec(QStringLiteral("insert into wg_Month(F_Year, F_Month, F_TableName, F_CnTitle, F_CreateTime, F_Creater, "
                                  "F_begDate, F_endDate) values(2024, 5, :key, '2024年05月工资表', '2024-05-26 08:00:00', "
                                  "'admin', :from, :to)"),
                   {{QStringLiteral("key"), month}, {QStringLiteral("from"), first}, {QStringLiteral("to"), last}})
        && db.exec(QStringLiteral("insert into Sys_wgcols(F_tblName, F_Code, F_Name, F_Flag, F_Expression, F_Width, "
                                  "F_ReadOnly, F_Order, F_Alignment, F_i, F_CaluOrder) select :key, F_Code, F_Name, "
                                  "F_Flag, F_Expression, F_Width, F_ReadOnly, F_Order, F_Alignment, F_i, F_CaluOrder "
                                  "from Sys_wgcols where F_tblName = 'sys'"),
                   {{QStringLiteral("key"), month}});
    QList<QVariantMap> rows;
    for (int e = 0; e < employees; ++e)
        rows.append({{QStringLiteral("code"), code(e)},
                     {QStringLiteral("name"), QStringLiteral("员工%1").arg(e)},
                     {QStringLiteral("dept"), QStringLiteral("车间%1").arg(e % 12)},
                     {QStringLiteral("bank"), QStringLiteral("62220200%1").arg(code(e))},
                     {QStringLiteral("base"), between(1500, 6000)},
                     {QStringLiteral("days"), between(18, 26)},
                     {QStringLiteral("rate"), between(6000, 30000) / 100.0},
                     {QStringLiteral("hours"), between(0, 600) / 10.0},
                     {QStringLiteral("hourly"), between(1500, 4500) / 100.0},
                     {QStringLiteral("stale"), between(0, 100000) / 10.0}});
    ok = ok
        && db.execEach(QStringLiteral("insert into wg_salaryREC(F_Month, F_Code, F_Name, F_Dept, F_Bank, F_gz200, F_gz100, "
                                      "F_gz101, F_gz102, F_gz103, F_gz205, F_gzt00, F_gzt01, F_gzt02, F_gzt03, F_gzt04, "
                                      "F_gzt05, F_gzt06, F_gzt07, F_gzt08, F_gzt09) values('202405', :code, :name, :dept, "
                                      ":bank, :base, :days, :rate, :hours, :hourly, :stale, '', '', '', '', '', '', '', "
                                      "'', '', '')"),
                       rows);
    rows.clear();
    const int days = int(first.daysTo(last)) + 1;
    for (int i = 0; i < pieceCounts; ++i) {
        // A few counts lie outside the period; a few belong to nobody on the sheet.
        const QDate day = i % 20 == 0 ? first.addDays(-between(1, 60)) : first.addDays(between(0, days - 1));
        const double price = between(5, 5000) / 1000.0;
        const int amount = between(10, 400);
        rows.append({{QStringLiteral("day"), day},
                     {QStringLiteral("code"), code(between(0, employees + 199))},
                     {QStringLiteral("price"), price},
                     {QStringLiteral("amount"), amount},
                     {QStringLiteral("total"), Money::fromDouble(price).times(amount).toDouble()}});
    }
    ok = ok
        && db.execEach(QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_gxID, F_Price, "
                                      "F_Amount, F_TotalPrice) values(:day, :code, '', 1, :price, :amount, :total)"),
                       rows);
    rows.clear();
    const QStringList items{QStringLiteral("f_gz201"), QStringLiteral("f_gz202"), QStringLiteral("f_gz203"),
                            QStringLiteral("f_gz300"), QStringLiteral("f_gz301")};
    for (int i = 0; i < dailyItems; ++i) {
        const QString item = items.at(between(0, int(items.size()) - 1));
        rows.append({{QStringLiteral("day"), i % 20 == 0 ? last.addDays(between(1, 30)) : first.addDays(between(0, days - 1))},
                     {QStringLiteral("code"), code(between(0, employees + 199))},
                     {QStringLiteral("item"), item},
                     {QStringLiteral("flag"), item.startsWith(QLatin1String("f_gz3")) ? -1 : 1},
                     {QStringLiteral("price"), between(100, 50000) / 100.0}});
    }
    ok = ok
        && db.execEach(QStringLiteral("insert into wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_MakeDate, "
                                      "F_OperFlag, F_Price) values(:code, '', :item, '', :day, :flag, :price)"),
                       rows);
    return ok && transaction.commit();
}

// The plain statements; true when every one ran.
bool plainStatements(Database &db)
{
    Transaction transaction(db);
    const QVariantMap period{{QStringLiteral("from"), first}, {QStringLiteral("after"), last.addDays(1)}};
    RowSet totals;
    if (!db.exec(QStringLiteral("update wg_salaryREC set F_gz205 = 0 where F_Month = '202405'"))
        || !db.select(QStringLiteral("select F_EmpCode, sum(F_TotalPrice) from wg_ShengChanRec "
                                     "where F_DateTime >= :from and F_DateTime < :after group by F_EmpCode"),
                      period, &totals))
        return false;
    QList<QVariantMap> values;
    for (const QVariantList &row : totals.rows())
        values.append({{QStringLiteral("code"), row.at(0)}, {QStringLiteral("total"), row.at(1)}});
    if (!db.execEach(QStringLiteral("update wg_salaryREC set F_gz205 = :total where F_Month = '202405' and F_Code = :code"),
                     values))
        return false;
    if (!db.select(QStringLiteral("select F_Code, F_Itemcode, sum(F_Price) from wg_EnterOut "
                                  "where F_MakeDate >= :from and F_MakeDate < :after group by F_Code, F_Itemcode"),
                   period, &totals))
        return false;
    QHash<QString, QList<QVariantMap>> byItem;
    for (const QVariantList &row : totals.rows())
        byItem[row.at(1).toString()].append({{QStringLiteral("code"), row.at(0)}, {QStringLiteral("total"), row.at(2)}});
    for (auto it = byItem.cbegin(); it != byItem.cend(); ++it)
        if (!db.execEach(QStringLiteral("update wg_salaryREC set %1 = :total where F_Month = '202405' and F_Code = :code")
                             .arg(it.key()),
                         it.value()))
            return false;
    for (const auto &[column, formula] : plainFormulas)
        if (!db.exec(QStringLiteral("update wg_salaryREC set %1 = %2 where F_Month = '202405'").arg(column, formula)))
            return false;
    return transaction.commit();
}

struct Timing
{
    double best = -1;
    void add(double ms) { best = best < 0 ? ms : std::min(best, ms); }
};

double millis(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool server = QCoreApplication::arguments().contains(QStringLiteral("--server"))
        || !qEnvironmentVariableIsEmpty("VARNEL_TEST_SERVER");
    Place place(server);
    QElapsedTimer timer;
    timer.start();
    const QString source = place.delivered();
    if (source.isEmpty() || !generate(source)) {
        std::printf("cannot generate the month\n");
        return 1;
    }
    std::printf("generated %d employees, %d piece counts, %d daily items %s in %.0f ms\n", employees, pieceCounts,
                dailyItems, server ? "on a PostgreSQL server" : "in an SQLite file", millis(timer));

    const QString tool = QStringLiteral(VARNEL_TOOL);
    QString inProcess, byTool, plain;
    Timing calc, command, baseline;
    int changed = 0;
    for (int r = 0; r < runs; ++r) {
        inProcess = place.copy(QStringLiteral("calc"));
        byTool = place.copy(QStringLiteral("tool"));
        plain = place.copy(QStringLiteral("plain"));
        if (inProcess.isEmpty() || byTool.isEmpty() || plain.isEmpty())
            return 1;
        {
            Database db(QStringLiteral("calc"));
            db.open(inProcess);
            timer.restart();
            const WageCalculation::Outcome outcome = WageCalculation(db).run(month);
            calc.add(millis(timer));
            if (!outcome.ok()) {
                std::printf("calculation failed: %s\n", qPrintable(outcome.message));
                return 1;
            }
            changed = outcome.changed;
        }
        {
            QProcess process;
            timer.restart();
            process.start(tool, {QStringLiteral("calc"), byTool, month});
            process.waitForFinished(60000);
            command.add(millis(timer));
            if (process.exitCode() != 0) {
                std::printf("varnel-tool calc failed: %s\n", process.readAllStandardError().constData());
                return 1;
            }
        }
        {
            Database db(QStringLiteral("plain"));
            db.open(plain);
            timer.restart();
            if (!plainStatements(db)) {
                std::printf("plain statements failed: %s\n", qPrintable(db.errorText()));
                return 1;
            }
            baseline.add(millis(timer));
        }
    }

    // Both give the same amounts, give or take the last unit where a product
    // ends in a half: exact halves go to even, the plain statements' doubles
    // either way.
    Database a(QStringLiteral("a")), b(QStringLiteral("b"));
    a.open(inProcess);
    b.open(plain);
    RowSet ours, theirs;
    const QString all = QStringLiteral("select * from wg_salaryREC order by F_ID");
    a.select(all, {}, &ours);
    b.select(all, {}, &theirs);
    int differences = 0, lastUnit = 0;
    for (int r = 0; r < ours.rowCount(); ++r)
        for (const QString &column : WageColumns::itemCodes().mid(0, WageColumns::numberCount)) {
            const qint64 x = Money::fromDouble(ours.value(r, column).toDouble()).units();
            const qint64 y = Money::fromDouble(theirs.value(r, column).toDouble()).units();
            if (std::abs(x - y) > 1)
                ++differences;
            else if (x != y)
                ++lastUnit;
        }

    Timing opening;
    {
        TdmData dm;
        dm.ADOcnn().open(inProcess);
        dm.setConnected(true);
        for (int r = 0; r < runs; ++r) {
            timer.restart();
            TFrmMonthWageGl window;
            window.openMonth(month);
            window.show();
            window.grid()->repaint();
            QApplication::processEvents();
            opening.add(millis(timer));
            if (window.grid()->rowCount() != employees) {
                std::printf("the window lists %d rows\n", window.grid()->rowCount());
                return 1;
            }
        }
    }

    std::printf("%d rows, %d changed; best of %d runs\n", ours.rowCount(), changed, runs);
    std::printf("  WageCalculation in process   %8.1f ms\n", calc.best);
    std::printf("  varnel-tool calc (process)   %8.1f ms\n", command.best);
    std::printf("  plain %s statements      %8.1f ms\n", server ? "server" : "SQLite", baseline.best);
    std::printf("  ratio to plain: %.2f in process, %.2f as a command\n", calc.best / baseline.best, command.best / baseline.best);
    std::printf("  opening the month in the sheet window %8.1f ms\n", opening.best);
    std::printf("  amounts that differ: %d (and %d by the last ten-thousandth, at halves)\n", differences, lastUnit);
    // On the server the calculation is measured against the same plain
    // statements there; the file's targets include the command and the window.
    const bool fast = server ? calc.best <= 1.5 * baseline.best
                             : command.best < 1000 && calc.best <= 1.3 * baseline.best && opening.best < 500;
    std::printf("%s\n", fast ? (server ? "within 1.5 times plain on the server" : "within 1 s and 1.3 times plain; the window within 0.5 s")
                             : "TOO SLOW");
    return fast && differences == 0 ? 0 : 2;
}
