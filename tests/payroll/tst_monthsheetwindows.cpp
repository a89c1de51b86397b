// The wage-sheet dialogs bound to their rules: the sheet picker.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "app/ui/DataGrid.h"
#include "payroll/TDlgOpenWage.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

void addSheets(TdmData &dm)
{
    QVERIFY(dm.ExecSql(QStringLiteral(
        "insert into wg_Month(F_Year, F_Month, F_TableName, F_CnTitle, F_CreateTime, F_Creater, F_begDate, F_endDate) values"
        "(2004, 5, '200405', '2004年05月工资表', '2004-06-01 08:00:00', 'admin', '2004-05-01', '2004-05-31'),"
        "(2003, 12, '200312', '2003年12月工资表', '2004-01-02 08:00:00', 'admin', '2003-12-01', '2003-12-31')")));
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TstMonthSheetWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pickMonthReturnsTheChosenKey();
    void pickMonthCancelledOrEmptyReturnsNothing();
};

void TstMonthSheetWindows::pickMonthReturnsTheChosenKey()
{
    TestProgram program;
    addSheets(program.connect());

    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("打开工资表"));
        QCOMPARE(d->grid()->rowCount(), 2);
        // December of one year comes before January of the next.
        QCOMPARE(d->grid()->rows().text(0, QStringLiteral("F_CnTitle")), QStringLiteral("2003年12月工资表"));
        d->grid()->setCurrentRow(1);
        button(d, "Button1")->click();
    });
    QCOMPARE(PickMonth(), QStringLiteral("200405"));

    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) {
        d->grid()->setCurrentRow(0);
        Q_EMIT d->grid()->view()->doubleClicked(d->grid()->model()->index(0, 0));
    });
    QCOMPARE(PickMonth(), QStringLiteral("200312"));
}

void TstMonthSheetWindows::pickMonthCancelledOrEmptyReturnsNothing()
{
    TestProgram program;
    TdmData &dm = program.connect();

    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) { button(d, "Button1")->click(); });
    QCOMPARE(PickMonth(), QString()); // confirmed on an empty list

    addSheets(dm);
    whenShown<TDlgOpenWage>([](TDlgOpenWage *d) { button(d, "Button2")->click(); });
    QCOMPARE(PickMonth(), QString());
}

QTEST_MAIN(TstMonthSheetWindows)
#include "tst_monthsheetwindows.moc"
