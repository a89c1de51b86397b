// How long the piece-count windows take on a year of records:
//  - saving one record from the entry dialog and listing the day again, with
//    100,000 records in the database (what keyboard entry waits for);
//  - 刷新 over 10,000 listed records whose steps all changed price.
// Each beside a plain baseline measured in the same run: the bare select of
// the day, and a bare prepared update loop over the same records.
// Run by hand: QT_QPA_PLATFORM=offscreen build/tests/bench_piececounts

#include "app/AppPaths.h"
#include "app/Clock.h"
#include "app/DeliveredDatabase.h"
#include "app/TdmData.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/CurrencyEdit.h"
#include "app/ui/DataGrid.h"
#include "production/TFrmSCJJcountEdit.h"
#include "production/TFrmSCJJcountGl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

namespace {

// 300 employees, 20 products of 10 steps each (200 steps), and 100,000 records spread over 365
// days.
constexpr int employees = 300;
constexpr int products = 20;
constexpr int stepsPerProduct = 10;
constexpr int records = 100000;
constexpr int days = 365;

double ms(qint64 ns) { return double(ns) / 1e6; }

// Collects one run time per entry in nanoseconds. median sorts a copy and takes the element at
// size / 2, so 20 runs give the 11th smallest. worst takes the largest.
struct Timing
{
    QList<qint64> runs;
    void add(qint64 ns) { runs.append(ns); }
    double median() const
    {
        QList<qint64> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        return ms(sorted.at(sorted.size() / 2));
    }
    double worst() const { return ms(*std::max_element(runs.cbegin(), runs.cend())); }
};

// All three inserts run in one transaction, with employees and steps written before the records.
// The commit runs only if every insert succeeds.
bool fill(Database &db, const QDate &today)
{
    Transaction transaction(db);
    QList<QVariantMap> staff;
    // Codes are e padded to four digits, so 7 gives "0007". These are the codes typed into the
    // dialog in main. Teams cycle through eight names.
    for (int e = 0; e < employees; ++e)
        staff.append({{QStringLiteral("code"), QStringLiteral("%1").arg(e, 4, 10, QLatin1Char('0'))},
                      {QStringLiteral("name"), QStringLiteral("员工%1").arg(e)},
                      {QStringLiteral("dept"), QStringLiteral("班组%1").arg(e % 8)}});
    QList<QVariantMap> steps;
    for (int p = 0; p < products; ++p)
        for (int s = 0; s < stepsPerProduct; ++s) {
            const QString product = QStringLiteral("产品%1").arg(p);
            // Step codes run from 01 to 10 within each product, and the key is the product name
            // followed by the code. The price rises by 0.0125 per step from 0.25, so product 1,
            // step 2 (index 12) costs 0.40.
            const QString code = QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0'));
            steps.append({{QStringLiteral("key"), product + code},
                          {QStringLiteral("name"), QStringLiteral("工序%1").arg(s)},
                          {QStringLiteral("product"), product},
                          {QStringLiteral("code"), code},
                          {QStringLiteral("price"), 0.25 + 0.0125 * (p * stepsPerProduct + s)}});
        }
    QList<QVariantMap> rows;
    rows.reserve(records);
    for (int i = 0; i < records; ++i) {
        // Cycles through the 200 steps and stores the step one-based in F_gxID. The price is
        // copied from that step, so every record starts at its step's price.
        const int step = i % (products * stepsPerProduct);
        const double price = steps.at(step).value(QStringLiteral("price")).toDouble();
        // Amounts run from 1 to 40, and the total is price times amount.
        const double amount = 1 + i % 40;
        // Dates go back one day per record over 365 days. Today gets 274 records, and the other
        // days get 273 or 274.
        rows.append({{QStringLiteral("date"), today.addDays(-(i % days))},
                     {QStringLiteral("no"), QStringLiteral("SC%1").arg(i % 5000)},
                     {QStringLiteral("emp"), staff.at(i % employees).value(QStringLiteral("code"))},
                     {QStringLiteral("name"), staff.at(i % employees).value(QStringLiteral("name"))},
                     {QStringLiteral("dept"), staff.at(i % employees).value(QStringLiteral("dept"))},
                     {QStringLiteral("step"), step + 1},
                     {QStringLiteral("price"), price},
                     {QStringLiteral("amount"), amount},
                     {QStringLiteral("total"), price * amount}});
    }
    return db.execEach(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept) values(:code, :name, :dept)"), staff)
        && db.execEach(QStringLiteral("insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, F_Price) "
                                      "values(:key, :name, :product, :code, :price)"),
                       steps)
        && db.execEach(QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_ShengChanCode, F_EmpCode, F_EmpName, "
                                      "F_Dept, F_gxID, F_Price, F_Amount, F_TotalPrice, F_EditDate, F_Mem) values(:date, "
                                      ":no, :emp, :name, :dept, :step, :price, :amount, :total, :date, '')"),
                       rows)
        && transaction.commit();
}

// The bare select of one day from the stored query, every row read.
qint64 bareSelectOfDay(Database &db, const QDate &day)
{
    // Selects the half-open range from day to the next day as ISO strings. It reads a value from
    // every row, so the time includes fetching the rows.
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(db.handle());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from ShengChanREC where F_DateTime >= :d and F_DateTime < :e "
                                 "order by F_DateTime, F_EmpCode"));
    query.bindValue(QStringLiteral(":d"), day.toString(Qt::ISODate));
    query.bindValue(QStringLiteral(":e"), day.addDays(1).toString(Qt::ISODate));
    query.exec();
    int n = 0;
    while (query.next())
        n += query.value(0).toInt() > 0;
    return timer.nsecsElapsed();
}

// A bare prepared update of each record of the period, in one transaction.
qint64 bareUpdateLoop(Database &db, const QDate &from, const QDate &to)
{
    // The ids and amounts are read before the timer starts, so only the updates are timed. Both
    // ends of the period are inclusive here.
    QList<std::pair<qint64, double>> ids;
    QSqlQuery read(db.handle());
    read.exec(QStringLiteral("select F_ID, F_Amount from wg_ShengChanRec where F_DateTime >= '%1' and F_DateTime <= '%2'")
                  .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    while (read.next())
        ids.append({read.value(0).toLongLong(), read.value(1).toDouble()});
    read.finish();
    QElapsedTimer timer;
    timer.start();
    db.begin();
    QSqlQuery update(db.handle());
    // F_Price = F_Price leaves the price as it is, while each row still gets written.
    update.prepare(QStringLiteral("update wg_ShengChanRec set F_Price = F_Price, F_TotalPrice = :t where F_ID = :id"));
    for (const auto &[id, amount] : ids) {
        update.bindValue(QStringLiteral(":t"), amount);
        update.bindValue(QStringLiteral(":id"), id);
        update.exec();
    }
    // The rollback discards every update, so the measurement leaves the records as they were.
    db.rollback();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    AppPaths::setProgramDir(dir.path());
    const QString error = DeliveredDatabase::create(dir.filePath(QStringLiteral("data")));
    if (!error.isEmpty()) {
        std::printf("cannot deliver the database: %s\n", qPrintable(error));
        return 1;
    }
    const QDate today(2026, 12, 11);
    // The clock is installed before any window is built, so they all read this fixed time. It is
    // removed again before main returns.
    FixedClock clock(QDateTime(today, QTime(9, 0)));
    Clock::install(&clock);
    TdmData dm;
    if (!dm.ADOcnn().open(dir.filePath(QStringLiteral("data/salary.mdb"))))
        return 1;
    dm.setConnected(true);
    QElapsedTimer timer;
    timer.start();
    if (!fill(dm.ADOcnn(), today)) {
        std::printf("filling failed: %s\n", qPrintable(dm.ADOcnn().errorText()));
        return 1;
    }
    std::printf("%d records of %d employees over %d days written in %lld ms\n", records, employees, days,
                timer.elapsed());

    // Keyboard entry: the dialog over the list of today, 20 records saved.
    TFrmSCJJcountGl list;
    list.show();
    // Counted before any save and printed beside the count after the 20 saves.
    const int listedBefore = list.grid()->rowCount();
    // After each save the callback reloads the list at the saved id, so the timed click includes
    // the re-list.
    TFrmSCJJcountEdit dialog(TFrmSCJJcountEdit::Mode::Add, list.grid(), [&list](qint64 id) { list.reloadAt(id); }, &list);
    dialog.show();
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("btnSave"));
    Timing saving;
    Timing baseline;
    for (int i = 0; i < 20; ++i) {
        // Employee code i padded to four digits matches an employee from fill, and the step code
        // is i % 10 + 1 padded to two digits. Both lookups happen before the timer starts, so only
        // the save click is timed.
        dialog.findChild<QLineEdit *>(QStringLiteral("edtEmpCode"))->setText(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
        dialog.lookUpEmployee();
        dialog.findChild<QLineEdit *>(QStringLiteral("edtgxcode"))->setText(QStringLiteral("%1").arg(i % 10 + 1, 2, 10, QLatin1Char('0')));
        dialog.lookUpStep();
        dialog.findChild<CurrencyEdit *>(QStringLiteral("rceAmount"))->setValue(3 + i);
        QElapsedTimer one;
        one.start();
        save->click();
        saving.add(one.nsecsElapsed());
        // The baseline is taken right after each save, on the same day and with the same row
        // count.
        baseline.add(bareSelectOfDay(dm.ADOcnn(), today));
    }
    std::printf("save and re-list of the day (%d then %d rows listed): median %.2f ms, worst %.2f ms\n", listedBefore,
                list.grid()->rowCount(), saving.median(), saving.worst());
    std::printf("  baseline, bare select of the day:                  median %.2f ms, worst %.2f ms\n",
                baseline.median(), baseline.worst());

    // 刷新 over about 10,000 listed records, every step with a new price.
    dialog.close();
    auto *from = list.findChild<CheckedDateEdit *>(QStringLiteral("dtpFromDate"));
    // Moves the start 36 days back, so 37 days are listed. At about 274 records a day that is
    // roughly 10,100 rows, plus the records saved above.
    from->setDate(today.addDays(-36));
    const int listed = list.grid()->rowCount();
    // Raising every step's price by 0.5 makes every listed record's price differ from its step's
    // price.
    dm.ExecSql(QStringLiteral("update wg_WorkingProduct set F_Price = F_Price + 0.5"));
    timer.restart();
    list.tool(Tool::Refresh)->click();
    const qint64 refreshNs = timer.nsecsElapsed();
    // Counts records from the start date whose price now equals their step's price to within
    // 0.00005. These are the records that 刷新 repriced.
    const int changed = dm.QueryInteger(QStringLiteral("select count(*) from ShengChanREC r join wg_WorkingProduct p "
                                                       "on p.F_ID = r.F_gxID where r.F_DateTime >= :d and abs(r.F_Price - p.F_Price) < 0.00005"),
                                        {{QStringLiteral("d"), today.addDays(-36)}});
    std::printf("刷新 of %d listed records (%d now at their step's price), re-list included: %.1f ms\n", listed,
                changed, ms(refreshNs));
    std::printf("  baseline, bare prepared update loop over them:     %.1f ms\n",
                ms(bareUpdateLoop(dm.ADOcnn(), today.addDays(-36), today)));
    Clock::install(nullptr);
    // Returns 0 only if the worst save is under 100 ms and 刷新 is under one second (1e9 ns). It
    // returns 2 otherwise, and setup failures return 1.
    return saving.worst() < 100 && refreshNs < 1000000000 ? 0 : 2;
}
