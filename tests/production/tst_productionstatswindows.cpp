// The production statistics windows bound to their rules: the filter panel
// and the employee picker, the summary modes and their columns, printing
// and saving the layout per mode.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"
#include "production/ProductionStatsFixture.h"
#include "report/ReportTestSupport.h"

#include "app/AppInfo.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/DataGrid.h"
#include "masterdata/TDlgEmpXz.h"
#include "production/TFrmSCJJtotalTJ.h"
#include "production/TfrmSCJJdetailTJ.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Field names of the visible columns in grid order; hidden ones are left out.
QStringList shownFields(const DataGrid *grid)
{
    QStringList fields;
    for (const GridColumn &c : grid->columns())
        if (c.visible)
            fields.append(c.field);
    return fields;
}

// One character per tool in the order listed, '1' when enabled. "0000000" means that no result
// tool can be used.
QString resultTools(const WorkWindow &w)
{
    QString state;
    for (Tool t : {Tool::First, Tool::Prior, Tool::Next, Tool::Last, Tool::Print, Tool::Set, Tool::Export})
        state += w.tool(t)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return state;
}

} // namespace

class TstProductionStatsWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detailListsWhatThePanelSays();
    void employeePickerFillsBothBoxes_data();
    void employeePickerFillsBothBoxes();
    void modesFoldColumnsAndEmptyTheGrid();
    void printingFollowsTheMode_data();
    void printingFollowsTheMode();
    void nothingPrintsForAnEmptyResult();
    void layoutIsSavedOnlyWhereEveryColumnShows_data();
    void layoutIsSavedOnlyWhereEveryColumnShows();
};

void TstProductionStatsWindows::detailListsWhatThePanelSays()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addProductionFixture(dm);
    // Installs the delivered report templates, so Print and Set have one to use.
    installDeliveredTemplates(program);
    // Records previews and designer openings instead of showing them.
    RecordingViewer viewer;
    TfrmSCJJdetailTJ w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("生产计件明细统计列表"));
    // Before the first query, none of the seven result tools is enabled.
    QCOMPARE(resultTools(w), QStringLiteral("0000000"));
    // Both date boxes start unchecked, so the first query has no date bounds.
    QVERIFY(!w.fromDate()->isChecked());
    QVERIFY(!w.toDate()->isChecked());
    QCOMPARE(w.statusPanel(3)->text(), AppInfo::publisherLabel() + QStringLiteral("  "));

    // Spaces around a name with a quote must still find O'Neil's one record.
    child<QLineEdit>(&w, "edtEmpName")->setText(QStringLiteral(" O'Neil "));
    // Ctrl+Q runs the query, and QTRY_COMPARE waits for the grid to fill.
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(w.grid()->rowCount(), 1);
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数/1"));
    QCOMPARE(resultTools(w), QStringLiteral("1111111"));

    child<QLineEdit>(&w, "edtEmpName")->clear();
    // 衬衫 from its start gives the three records the filters test lists: SC001, SC002 and XA1.
    child<QComboBox>(&w, "cbbGoodName")->setEditText(QStringLiteral("衬衫"));
    w.tool(Tool::Query)->click();
    QCOMPARE(w.grid()->rowCount(), 3);
    w.fromDate()->setDate(QDate(2024, 3, 1));
    w.fromDate()->setChecked(true);
    w.toDate()->setDate(QDate(2024, 3, 31));
    w.toDate()->setChecked(true);
    w.tool(Tool::Query)->click();
    // Checked March bounds drop XA1, which is dated in April.
    QCOMPARE(w.grid()->rowCount(), 2);
    // The footer sums the amounts exactly.
    QCOMPARE(w.grid()->model()->footerText(w.grid()->columnOf(QStringLiteral("F_TotalPrice"))), QStringLiteral("￥1.50"));

    w.tool(Tool::Print)->click();
    QCOMPARE(viewer.previews.size(), 1);
    const QString printed = viewer.previews.first().pageTexts.join(QLatin1Char('\n'));
    // With both dates checked, the printout names the range.
    QVERIFY2(printed.contains(QStringLiteral("统计日期：自 2024年03月01日 至 2024年03月31日")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("SC002")));
    w.tool(Tool::Set)->click();
    // Set opens the designer once for the template.
    QCOMPARE(viewer.designs, 1);

    w.tool(Tool::Export)->click();
    QCOMPARE(program.prompter.prompts.size(), 1);
    // Export records one prompt of kind "open".
    QCOMPARE(program.prompter.prompts.first().kind, QStringLiteral("open"));
}

void TstProductionStatsWindows::employeePickerFillsBothBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");

    // Lower-case e01 comes back as E01, the code as filed, with its name.
    QTest::newRow("the code as filed, with its name") << "e01" << "E01" << "张三";
    // An unknown code clears the code and also the stale name typed before.
    QTest::newRow("a code nobody has empties both") << "Z9" << "" << "";
}

void TstProductionStatsWindows::employeePickerFillsBothBoxes()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    TestProgram program;
    addProductionFixture(program.connect());
    TFrmSCJJtotalTJ w;
    w.show();
    child<QLineEdit>(&w, "edtEmpCode")->setText(typed);
    child<QLineEdit>(&w, "edtEmpName")->setText(QStringLiteral("旧名"));
    // Cancelling the picker hands back the code it was given.
    whenShown<TDlgEmpXz>([](TDlgEmpXz *dialog) { dialog->reject(); });
    // SpeedButton1 opens the employee picker, which whenShown rejects.
    child<QToolButton>(&w, "SpeedButton1")->click();
    QCOMPARE(child<QLineEdit>(&w, "edtEmpCode")->text(), code);
    QCOMPARE(child<QLineEdit>(&w, "edtEmpName")->text(), name);
}

void TstProductionStatsWindows::modesFoldColumnsAndEmptyTheGrid()
{
    TestProgram program;
    addProductionFixture(program.connect());
    TFrmSCJJtotalTJ w;
    w.show();
    QCOMPARE(w.statusPanel(3)->text(), QStringLiteral("制作：") + AppInfo::publisherLabel() + QStringLiteral("   "));
    // In mode 0 all ten columns show, in this order.
    const QStringList all{"F_DateTime", "F_EmpCode", "F_EmpName", "F_Dept", "F_Gxcode",
                          "F_name", "F_goodname", "F_Amount", "F_Price", "F_TotalPrice"};
    QCOMPARE(shownFields(w.grid()), all);
    QCOMPARE(w.grid()->model()->footerText(0), QStringLiteral("合计"));
    w.tool(Tool::Query)->click();
    // Six rows, one for each line of the totals by day.
    QCOMPARE(w.grid()->rowCount(), 6);

    // Switching the mode empties the grid and marks it not loaded before any new query.
    child<QRadioButton>(&w, "RadioGroup1_3")->click();
    QCOMPARE(w.grid()->rowCount(), 0);
    QVERIFY(!w.grid()->model()->isLoaded());
    // Mode 3 hides the day, employee code, name and department; the other six stay in order.
    QCOMPARE(shownFields(w.grid()), (QStringList{"F_Gxcode", "F_name", "F_goodname", "F_Amount", "F_Price", "F_TotalPrice"}));
    // The first column left takes the footer caption.
    QCOMPARE(w.grid()->model()->footerText(0), QStringLiteral("合计"));
    // The tools keep the state they had after the earlier query, even though the grid is empty.
    QCOMPARE(resultTools(w), QStringLiteral("1111111"));
    w.tool(Tool::Query)->click();
    QCOMPARE(w.grid()->rowCount(), 4);
    // 1.6 + 8.5 + 17.5 + 2.6664 = 30.2664, shown as ￥30.27.
    QCOMPARE(w.grid()->model()->footerText(w.grid()->columnOf(QStringLiteral("F_TotalPrice"))), QStringLiteral("￥30.27"));

    child<QRadioButton>(&w, "RadioGroup1_0")->click();
    // Returning to mode 0 shows every column again.
    QCOMPARE(shownFields(w.grid()), all);
}

void TstProductionStatsWindows::printingFollowsTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shows");

    // Mode 0 prints the template under its own title. Modes 1 and 4 print the grid under its grid
    // title.
    QTest::newRow("0 the template") << 0 << "生产计件汇总统计表" << "（按生产明细）";
    // With no dates checked, the date line has its open-ended wording.
    QTest::newRow("1 the grid") << 1 << "生产计件汇总统计列表(按生产日期)" << "统计日期：自 启用系统 至 记帐最后一天";
    QTest::newRow("4 the grid") << 4 << "生产计件汇总统计列表(按工序编码)" << "缝纫";
}

void TstProductionStatsWindows::printingFollowsTheMode()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, shows);
    TestProgram program;
    addProductionFixture(program.connect());
    installDeliveredTemplates(program);
    RecordingViewer viewer;
    TFrmSCJJtotalTJ w;
    w.show();
    w.setMode(ProductionStats::Mode(mode));
    w.tool(Tool::Query)->click();
    w.tool(Tool::Print)->click();
    QCOMPARE(viewer.previews.size(), 1);
    const RecordingViewer::Preview &preview = viewer.previews.first();
    QCOMPARE(preview.title, title);
    // The grid prints may come as HTML, so both texts are searched.
    const QString printed = preview.pageTexts.join(QLatin1Char('\n')) + preview.html;
    QVERIFY2(printed.contains(shows), qPrintable(printed));
    // Only the template can be designed.
    w.tool(Tool::Set)->click();
    QCOMPARE(viewer.designs, mode == 0 ? 1 : 0);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstProductionStatsWindows::nothingPrintsForAnEmptyResult()
{
    TestProgram program;
    addProductionFixture(program.connect());
    installDeliveredTemplates(program);
    RecordingViewer viewer;
    TFrmSCJJtotalTJ w;
    w.show();
    // An order number that matches nothing, so every mode's result is empty.
    child<QLineEdit>(&w, "edtSCcode")->setText(QStringLiteral("无此单号"));
    // Covers both the template mode 0 and a grid mode.
    for (int mode : {0, 2}) {
        w.setMode(ProductionStats::Mode(mode));
        w.tool(Tool::Query)->click();
        QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数/0"));
        w.tool(Tool::Print)->click();
    }
    QVERIFY(viewer.previews.isEmpty());
    QVERIFY(program.prompter.prompts.isEmpty());
    // 输出 waits for a result.
    w.setMode(ProductionStats::Mode::Step);
    // After the mode change and with no new query, Export records no prompt.
    w.tool(Tool::Export)->click();
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstProductionStatsWindows::layoutIsSavedOnlyWhereEveryColumnShows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("saves");

    // Matches savesLayout: only modes 0 and 1 save the layout.
    QTest::newRow("0") << 0 << true;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << false;
    QTest::newRow("4") << 4 << false;
}

void TstProductionStatsWindows::layoutIsSavedOnlyWhereEveryColumnShows()
{
    QFETCH(int, mode);
    QFETCH(bool, saves);
    TestProgram program;
    // No fixture: saving the layout needs no records.
    TdmData &dm = program.connect();
    TFrmSCJJtotalTJ w;
    w.show();
    w.setMode(ProductionStats::Mode(mode));
    const int name = w.grid()->columnOf(QStringLiteral("F_name"));
    GridColumns columns = w.grid()->columns();
    // Retitles the step name column in the window's grid only.
    columns[name].title = QStringLiteral("工序");
    w.grid()->setColumns(columns);
    QCOMPARE(child<QAction>(&w, "N25")->text(), QStringLiteral("选择显示的列"));
    // N1 saves the grid layout as the default, asking to confirm only in modes that save.
    child<QAction>(&w, "N1")->trigger();
    QCOMPARE(program.prompter.texts(), saves ? QStringList{QStringLiteral("真的要更改当前网格默认显示设置吗？")} : QStringList{});
    // The stored caption shows whether the save went through. Otherwise the original 工序名称 stays.
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Caption from cfg_Grid where F_name = 'scjjtotaltj' and F_FieldName = 'F_name'")),
             saves ? QStringLiteral("工序") : QStringLiteral("工序名称"));
}

QTEST_MAIN(TstProductionStatsWindows)
#include "tst_productionstatswindows.moc"
