// How fast the daily deductions list opens and lists again after a save,
// with a month of 20,000 deductions among 100,000 rows of both kinds.
// The baseline reads the same rows with a bare QSqlQuery.
// Run by hand: QT_QPA_PLATFORM=offscreen build/tests/bench_dailyitems

#include "support/TestProgram.h"

#include "app/Clock.h"
#include "app/ui/DataGrid.h"
#include "production/TFrmEnterOutMan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

const QDate monthStart(2024, 3, 1);
constexpr int monthRows = 20000;
constexpr int otherRows = 80000;

bool fill(TdmData &dm)
{
    Database &db = dm.ADOcnn();
    Transaction transaction(db);
    QSqlQuery insert(db.handle());
    insert.prepare(QStringLiteral("insert into wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_Type, F_MakeDate, "
                                  "F_EditDate, F_Maker, F_OperName, F_OperFlag, F_Price, F_Mem) "
                                  "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < monthRows + otherRows; ++i) {
        const bool month = i < monthRows;
        // The month's rows are deductions; the rest are additions of the same
        // month and rows of both kinds from the year before.
        const QDate day = month ? monthStart.addDays(i % 31) : QDate(2023, 1, 1).addDays(i % 365);
        const int flag = month || i % 2 ? -1 : 1;
        insert.addBindValue(QStringLiteral("%1").arg(i % 400, 4, 10, QLatin1Char('0')));
        insert.addBindValue(QStringLiteral("员工%1").arg(i % 400));
        insert.addBindValue(flag < 0 ? QStringLiteral("f_gz300") : QStringLiteral("f_gz200"));
        insert.addBindValue(flag < 0 ? QStringLiteral("伙食费") : QStringLiteral("基本工资"));
        insert.addBindValue(QStringLiteral("伙食"));
        insert.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")));
        insert.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")));
        insert.addBindValue(QStringLiteral("张主任"));
        insert.addBindValue(QStringLiteral("admin"));
        insert.addBindValue(flag);
        insert.addBindValue(12.5 + i % 100 / 100.0);
        insert.addBindValue(QStringLiteral("第%1笔").arg(i));
        if (!insert.exec())
            return false;
    }
    return transaction.commit();
}

double millis(QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const FixedClock clock(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
    Clock::install(&clock);
    TestProgram program;
    TdmData &dm = program.connect();
    if (!fill(dm)) {
        std::printf("FAILED to fill the table\n");
        return 1;
    }

    // Baseline: the month's deductions read with a bare query, every value touched.
    QElapsedTimer timer;
    timer.start();
    QSqlQuery plain(dm.ADOcnn().handle());
    plain.setForwardOnly(true);
    plain.exec(QStringLiteral("select * from wg_EnterOut where F_OperFlag = -1 and F_MakeDate >= '2024-03-01' "
                              "and F_MakeDate < '2024-04-01' order by F_MakeDate, F_Code"));
    int plainRows = 0;
    while (plain.next()) {
        for (int c = 0; c < 13; ++c)
            plain.value(c);
        ++plainRows;
    }
    const double baseline = millis(timer);

    timer.restart();
    TFrmEnterOutMan window;
    window.show();
    const double opened = millis(timer);
    const int listed = window.grid()->rowCount();

    // A save from the entry dialog, then the list again with the cursor on the new row.
    DailyItemStore store(dm, DailyItemKind::deductions());
    DailyItem item;
    item.makeDate = QDate(2024, 3, 31);
    item.code = QStringLiteral("0001");
    item.itemCode = QStringLiteral("f_gz300");
    item.itemName = QStringLiteral("伙食费");
    item.price = Money::fromDouble(9.5);
    timer.restart();
    qint64 id = 0;
    const bool saved = store.save(item, true, &id) == DailyItemStore::SaveResult::Saved;
    window.reloadAt(id);
    const double relisted = millis(timer);

    std::printf("rows in the table: %d, listed: %d (bare query: %d)\n", monthRows + otherRows, listed, plainRows);
    std::printf("bare query, all values read:   %8.1f ms\n", baseline);
    std::printf("list window opened and shown:  %8.1f ms\n", opened);
    std::printf("save and list again:           %8.1f ms (%s, cursor on row %d of %d)\n", relisted,
                saved ? "saved" : "NOT SAVED", window.grid()->currentRow() + 1, window.grid()->rowCount());
    std::printf("footer: %s\n", qPrintable(window.grid()->model()->footerText(4)));
    Clock::install(nullptr);
    return saved && listed == monthRows ? 0 : 1;
}
