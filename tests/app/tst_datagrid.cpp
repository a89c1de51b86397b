// The grid: sorting by title, footers, Enter, copying, in-place edits, the
// column picker.

#include "support/TestProgram.h"

#include "report/ReportTestSupport.h"

#include "app/ui/DataGrid.h"
#include "app/ui/GridServices.h"
#include "app/ui/TFrmDispFieldXZ.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Four rows in an unsorted order (codes 003, 001, 010, 002) with one empty amount and one empty
// remark; the amounts 2.5 + 10.0 + 0.125 add up to 12.625, the figure behind every footer check
// below.
RowSet sample()
{
    return RowSet({QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_Amount"), QStringLiteral("F_Mem")},
                  {{QStringLiteral("003"), QStringLiteral("王五"), 2.5, QStringLiteral("b")},
                   {QStringLiteral("001"), QStringLiteral("张三"), 10.0, QStringLiteral("c")},
                   {QStringLiteral("010"), QStringLiteral("李四"), QVariant(), QStringLiteral("a")},
                   {QStringLiteral("002"), QStringLiteral("赵六"), 0.125, QString()}});
}

// The code column carries a fixed footer caption and the amount column sums its values, showing
// them with a positive and a negative format section.
GridColumns sampleColumns()
{
    return {GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("编号")).withFooterText(QStringLiteral("合计：")),
            GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("姓名")),
            GridColumn::number(QStringLiteral("F_Amount"), QStringLiteral("金额"), QStringLiteral("￥,0.00;-￥,0.00")).withSum(),
            GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注"))};
}

// Reads the codes row by row through the grid, so the list comes out in the order the grid
// currently shows, which is what the sort tests compare.
QStringList codes(const DataGrid &grid)
{
    QStringList result;
    for (int r = 0; r < grid.rowCount(); ++r)
        result.append(grid.rows().text(r, QStringLiteral("F_Code")));
    return result;
}

} // namespace

// Each slot ending in _data supplies named rows, and QtTest runs the slot of the same name once
// for each row, reading the values with QFETCH.
class TstDataGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelPassesTheModelChecker();
    void titleClicksSort_data();
    void titleClicksSort();
    void sortsByTheColumnsType_data();
    void sortsByTheColumnsType();
    void noSortingBeforeTheFirstQuery();
    void footersFollowTheRows();
    void footerSumsAreExact();
    void enterMovesOneColumn_data();
    void enterMovesOneColumn();
    void theLastColumnGivesWayToFit();
    void copyingGivesTabSeparatedRows();
    void editsKeepNumbersNumbers();
    void tickBoxesTickWhereEditable();
    void aTickBoxIsTickedWithTheMouse();
    void columnPicker_data();
    void columnPicker();
    void retiredRowsInRed();
    void printingTakesTheGridAsShown();
};

void TstDataGrid::modelPassesTheModelChecker()
{
    GridModel model;
    // The tester is attached before any data arrives, so it checks every signal and index the
    // model produces through loading, sorting, editing and narrowing.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumns(sampleColumns());
    model.setRows(sample());
    model.sortBy(1, Qt::DescendingOrder);
    model.setEditable(true);
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("新名字"), Qt::EditRole));
    // Dropping to two columns after a sort and an edit makes the model reset while it holds state,
    // which the tester also watches.
    model.setColumns(sampleColumns().mid(0, 2));
}

// Each row gives the starting sort direction, the column clicked, the number of clicks, the codes
// expected top to bottom and the marker expected on that column.
void TstDataGrid::titleClicksSort_data()
{
    QTest::addColumn<bool>("descendingFirst");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("marker");
    const QStringList statement{"003", "001", "010", "002"};
    QTest::newRow("first click ascending") << false << 0 << 1 << QStringList{"001", "002", "003", "010"}
                                           << int(DataGrid::Marker::Ascending);
    QTest::newRow("second click descending") << false << 0 << 2 << QStringList{"010", "003", "002", "001"}
                                             << int(DataGrid::Marker::Descending);
    QTest::newRow("third click ascending again") << false << 0 << 3 << QStringList{"001", "002", "003", "010"}
                                                 << int(DataGrid::Marker::Ascending);
    // Amounts sort by value with the empty one first: empty (010), 0.125 (002), 2.5 (003), 10.0
    // (001).
    QTest::newRow("numbers by value, empty first") << false << 2 << 1 << QStringList{"010", "002", "003", "001"}
                                                   << int(DataGrid::Marker::Ascending);
    // With descending-first set, one click already gives the descending order and marker.
    QTest::newRow("descending-first window") << true << 0 << 1 << QStringList{"010", "003", "002", "001"}
                                             << int(DataGrid::Marker::Descending);
    // Two clicks on the remarks leave the rows in their loaded order, although sorting descending
    // by remark would give 001, 003, 010, 002; only the marker changes.
    QTest::newRow("remarks flip the marker only") << false << 3 << 2 << statement << int(DataGrid::Marker::Descending);
}

void TstDataGrid::titleClicksSort()
{
    QFETCH(bool, descendingFirst);
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, order);
    QFETCH(int, marker);
    DataGrid grid;
    grid.setDescendingFirst(descendingFirst);
    grid.setColumns(sampleColumns());
    grid.setRows(sample());
    // Reloading the rows afterwards brings back the loaded order, so each case starts unsorted
    // while column 1 still holds the marker from this click.
    grid.clickTitle(1); // another column's marker stays as it was
    grid.setRows(sample());
    // Row 2 of the loaded order holds code 010, which every case follows through the sort.
    grid.setCurrentRow(2); // 010
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The first click by mouse on the title, the others straight on.
    QTest::mouseClick(grid.view()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.view()->horizontalHeader()->sectionViewportPosition(column) + 10, 5));
    for (int i = 1; i < clicks; ++i)
        grid.clickTitle(column);
    QCOMPARE(codes(grid), order);
    QCOMPARE(grid.rows().text(grid.currentRow(), QStringLiteral("F_Code")), QStringLiteral("010")); // the cursor went along
    QCOMPARE(int(grid.marker(column)), marker);
    QCOMPARE(grid.marker(1), descendingFirst ? DataGrid::Marker::Descending : DataGrid::Marker::Ascending);
}

// The expected lists are the trimmed display texts in ascending order; the test reverses them to
// check descending.
void TstDataGrid::sortsByTheColumnsType_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("ascending"); // as shown
    const QVariant null;
    // Text is compared character by character and regardless of case, so "10" comes before "2" and
    // "a0" before "A1".
    QTest::newRow("codes as written") << QString() << QVariantList{"2", "9", "A1", "10", "010", "a0"}
                                      << QStringList{"010", "10", "2", "9", "a0", "A1"};
    // By pinyin: chen, li, wang, zhang, zhao.
    QTest::newRow("names in pinyin order") << QString() << QVariantList{"张三", "李四", "王五", "赵六", "陈七"}
                                           << QStringList{"陈七", "李四", "王五", "张三", "赵六"};
    // Nineteen digits is more than a double holds exactly, so the order is only right if the
    // values are not turned into doubles.
    QTest::newRow("19-digit card numbers keep every digit")
        << QString() << QVariantList{"6222020200112233450", "6222020200112233445", "6222020200112233449"}
        << QStringList{"6222020200112233445", "6222020200112233449", "6222020200112233450"};
    // 0.125 shows as 0.13, rounding half away from zero.
    QTest::newRow("numbers by value") << QStringLiteral("0.00") << QVariantList{10.5, 2, -3, 0.125, 100}
                                      << QStringList{"-3.00", "0.13", "2.00", "10.50", "100.00"};
    // As text, "10" would come before "9.5"; with a number format the texts are compared by value.
    QTest::newRow("numbers held as text in a number column") << QStringLiteral("0.00") << QVariantList{"10", "9.5", "-1"}
                                                             << QStringList{"-1.00", "9.50", "10.00"};
    // This value fits in qint64 but not exactly in a double, and it must keep its last digit
    // through the sort.
    QTest::newRow("whole numbers by value") << QString() << QVariantList{qint64(6222020200112233450), 20, 3}
                                            << QStringList{"3", "20", "6222020200112233450"};
    // Strings and a QDateTime are mixed in one column; a date without a time shows 00:00 and comes
    // before the same day at 08:30.
    QTest::newRow("dates by time") << QStringLiteral("yyyy-mm-dd hh:nn")
                                   << QVariantList{"2026-12-01", "2026-01-15 08:30:00", QDateTime(QDate(2025, 12, 31), QTime(23, 59)), "2026-01-15"}
                                   << QStringList{"2025-12-31 23:59", "2026-01-15 00:00", "2026-01-15 08:30", "2026-12-01 00:00"};
    // Null, an empty string and blanks all trim to "" and sort before any text.
    QTest::newRow("empty values first") << QString() << QVariantList{"乙", null, "甲", QString(), "  "}
                                        << QStringList{"", "", "", "甲", "乙"};
    QTest::newRow("empty numbers first") << QStringLiteral("0") << QVariantList{5, null, -5}
                                         << QStringList{"", "-5", "5"};
}

// The column is built as text and gets only a display format from the data row, so any number or
// date ordering comes from the format and the values.
void TstDataGrid::sortsByTheColumnsType()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, ascending);
    GridModel model;
    GridColumn column = GridColumn::text(QStringLiteral("F_Value"), QStringLiteral("值"));
    column.displayFormat = format;
    model.setColumns({column});
    QList<QVariantList> rows;
    for (const QVariant &v : values)
        rows.append({v});
    model.setRows(RowSet({QStringLiteral("F_Value")}, rows));
    // Display texts are trimmed so that padding in a formatted value does not affect the
    // comparison.
    const auto shown = [&model] {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts.append(model.data(model.index(r, 0), Qt::DisplayRole).toString().trimmed());
        return texts;
    };
    model.sortBy(0, Qt::AscendingOrder);
    QCOMPARE(shown(), ascending);
    model.sortBy(0, Qt::DescendingOrder);
    // Descending must be the exact mirror of ascending, so empty values end up last.
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(shown(), ascending);
}

// Clicking a title before any rows are loaded must not set a marker.
void TstDataGrid::noSortingBeforeTheFirstQuery()
{
    DataGrid grid;
    grid.setColumns(sampleColumns());
    grid.clickTitle(0);
    QCOMPARE(grid.marker(0), DataGrid::Marker::None);
}

// Footers stay with the column through sorting and hiding and are recomputed after a value
// changes.
void TstDataGrid::footersFollowTheRows()
{
    DataGrid grid;
    grid.setColumns(sampleColumns());
    grid.setRows(sample());
    GridModel *model = grid.model();
    QCOMPARE(model->footerText(0), QStringLiteral("合计："));
    QCOMPARE(model->footerText(1), QString());
    // 12.625 rounds half away from zero to 12.63.
    QCOMPARE(model->footerText(2), QStringLiteral("￥12.63")); // 12.625 rounded half away
    grid.clickTitle(2);
    grid.setColumnVisible(2, false);
    QCOMPARE(model->footerText(2), QStringLiteral("￥12.63"));
    // The sum is held exactly in units of 0.0001: 12.625 × 10000 = 126250.
    QCOMPARE(model->columnSum(2), Money::fromUnits(126250));
    grid.setColumnVisible(2, true);
    // After the click on column 2 the empty amount of 010 is row 0; setting it to -20 gives 12.625
    // - 20 = -7.375, which takes the negative section and rounds to 7.38.
    model->setValue(0, QStringLiteral("F_Amount"), -20.0); // the empty amount, first after sorting
    QCOMPARE(model->footerText(2), QStringLiteral("-￥7.38"));
}

// 100000 × 12345.6789 = 1,234,567,890.0000, and the three rows of 0.0001 add 0.0003.
void TstDataGrid::footerSumsAreExact()
{
    // Added up as doubles, these rows would come to 1,234,567,890.0006.
    QList<QVariantList> rows(100000, QVariantList{12345.6789});
    for (int i = 0; i < 3; ++i)
        rows.append(QVariantList{0.0001});
    GridModel model;
    model.setColumns({GridColumn::number(QStringLiteral("F_Amount"), QStringLiteral("金额"), QStringLiteral(",0.0000")).withSum()});
    model.setRows(RowSet({QStringLiteral("F_Amount")}, rows));
    QCOMPARE(model.footerText(0), QStringLiteral("1,234,567,890.0003"));
    // 1,234,567,890.0003 in units of 0.0001 is 12345678900003.
    QCOMPARE(model.columnSum(0), Money::fromUnits(12345678900003));
}

// Positions are QPoint(column, row) into the sample in its loaded order.
void TstDataGrid::enterMovesOneColumn_data()
{
    QTest::addColumn<bool>("nameHidden");
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QString>("typed"); // empty: Enter without an open editor
    QTest::addColumn<QPoint>("to");
    QTest::newRow("typed amount, then the next column") << false << QPoint(2, 1) << QStringLiteral("0.755") << QPoint(3, 1);
    QTest::newRow("typed text, then the next column") << false << QPoint(1, 0) << QStringLiteral("Wang Wu") << QPoint(2, 0);
    // With column 1 hidden, Enter from column 0 lands on column 2.
    QTest::newRow("hidden columns are passed over") << true << QPoint(0, 1) << QStringLiteral("004") << QPoint(2, 1);
    // From the last column Enter wraps to the first column of the next row.
    QTest::newRow("the last column goes on to the next row") << false << QPoint(3, 1) << QStringLiteral("note") << QPoint(0, 2);
    // Row 3 is the last, so the cursor stays on that row and goes back to its first column.
    QTest::newRow("the last row starts over at its first column") << false << QPoint(3, 3) << QStringLiteral("x") << QPoint(0, 3);
    QTest::newRow("without an editor") << false << QPoint(0, 1) << QString() << QPoint(1, 1);
}

// After typing, the test waits for the value to reach the model and for the editor to close before
// checking where the cursor went.
void TstDataGrid::enterMovesOneColumn()
{
    QFETCH(bool, nameHidden);
    QFETCH(QPoint, from);
    QFETCH(QString, typed);
    QFETCH(QPoint, to);
    // Committing an editor twice is what moved the cursor two columns.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData|editor")));
    DataGrid grid;
    grid.setColumns(sampleColumns());
    grid.setRows(sample());
    grid.setEditable(true);
    grid.setColumnVisible(1, !nameHidden);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView *view = grid.view();
    const QModelIndex cell = grid.model()->index(from.y(), from.x());
    view->setCurrentIndex(cell);
    if (typed.isEmpty()) {
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        view->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid.model()->data(cell, Qt::EditRole).toString(), typed);
    }
    QTRY_VERIFY(!view->indexWidget(cell)); // the editor closed
    QTest::qWait(20);                      // and nothing else is on its way
    QCOMPARE(QPoint(view->currentIndex().column(), view->currentIndex().row()), to);
}

// The designed widths add up to 200 + 200 + 180 = 580 pixels, and each case sets the viewport
// width exactly.
void TstDataGrid::theLastColumnGivesWayToFit()
{
    DataGrid grid;
    grid.setColumns({GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("编号"), 200),
                     GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("姓名"), 200),
                     GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注"), 180)});
    grid.setRows(RowSet({QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_Mem")}, {}));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView *view = grid.view();
    // The grid is made wider than the viewport by the view's two frame edges, and the check waits
    // until the layout has settled.
    const auto withRoom = [&](int room) {
        grid.resize(room + 2 * view->frameWidth(), 300);
        QTRY_COMPARE(view->viewport()->width(), room);
    };
    // A few pixels short: the remarks give them up, no scroll bar.
    withRoom(576);
    // 580 - 576 = 4 pixels short, so the remarks go from 180 down to 176.
    QCOMPARE(view->horizontalHeader()->sectionSize(2), 176);
    QTRY_VERIFY(!view->horizontalScrollBar()->isVisible());
    // Room to spare: the designed width, nothing stretched.
    withRoom(900);
    QCOMPARE(view->horizontalHeader()->sectionSize(2), 180);
    // Far too narrow: the designed width again, and the grid scrolls.
    withRoom(300);
    // A 280-pixel shortfall is not taken from the last column; it keeps 180 and the view scrolls
    // instead.
    QCOMPARE(view->horizontalHeader()->sectionSize(2), 180);
    QTRY_VERIFY(view->horizontalScrollBar()->isVisible());
    // Hiding the last column gives the next one the same treatment; both
    // have their own widths back when it shows again.
    withRoom(570);
    // Ten pixels short: 180 - 10 = 170 on screen, while the column definition keeps 180.
    QCOMPARE(view->horizontalHeader()->sectionSize(2), 170);
    QCOMPARE(grid.columns().at(2).width, 180); // a saved layout keeps the designed width
    grid.setColumnVisible(2, false);
    // With the remarks hidden, columns 0 and 1 need 400 pixels, so a 390-pixel viewport takes 10
    // from the name column: 190.
    withRoom(390);
    QCOMPARE(view->horizontalHeader()->sectionSize(1), 190);
    withRoom(900);
    grid.setColumnVisible(2, true);
    QCOMPARE(view->horizontalHeader()->sectionSize(1), 200);
    QCOMPARE(view->horizontalHeader()->sectionSize(2), 180);
}

// Rows 1 and 3 of the loaded order are 001 and 002; the remarks are hidden and so left out of the
// copy.
void TstDataGrid::copyingGivesTabSeparatedRows()
{
    DataGrid grid;
    grid.setColumns(sampleColumns());
    grid.setRows(sample());
    grid.setMultiSelect(true);
    grid.setColumnVisible(3, false);
    grid.view()->selectRow(1);
    grid.view()->selectionModel()->select(grid.model()->index(3, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(grid.selectedRows(), (QList<int>{1, 3}));
    // Cells are separated by tabs and rows by newlines, with no newline after the last row, and
    // amounts appear as displayed, so 0.125 becomes ￥0.13.
    QCOMPARE(grid.selectionText(), QStringLiteral("001\t张三\t￥10.00\n002\t赵六\t￥0.13"));
}

// The spy records only accepted edits; the test reads the field name from argument 1 and the
// earlier value from argument 2.
void TstDataGrid::editsKeepNumbersNumbers()
{
    DataGrid grid;
    GridColumns columns = sampleColumns();
    columns[0].readOnly = true;
    grid.setColumns(columns);
    grid.setRows(sample());
    grid.setEditable(true);
    GridModel *model = grid.model();
    QSignalSpy edited(model, &GridModel::cellEdited);
    QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("999"), Qt::EditRole)); // read-only
    // Text that is not a number is refused in a number column.
    QVERIFY(!model->setData(model->index(0, 2), QStringLiteral("十块"), Qt::EditRole));
    // Surrounding blanks are dropped and the value is stored as the double 3.5, not as text.
    QVERIFY(model->setData(model->index(0, 2), QStringLiteral(" 3.5 "), Qt::EditRole));
    QCOMPARE(model->value(0, 2), QVariant(3.5));
    QVERIFY(model->setData(model->index(2, 1), QStringLiteral("O'Neil"), Qt::EditRole));
    QCOMPARE(edited.size(), 2);
    QCOMPARE(edited.at(0).at(1).toString(), QStringLiteral("F_Amount"));
    // The first accepted edit reports the value it replaced, 2.5.
    QCOMPARE(edited.at(0).at(2), QVariant(2.5));
    // 3.5 + 10.0 + 0.125 = 13.625, shown as ￥13.63.
    QCOMPARE(model->footerText(2), QStringLiteral("￥13.63"));
}

// Tick boxes start from stored integers 0 and 1; a change stores a bool, and the locked column
// refuses every change.
void TstDataGrid::tickBoxesTickWhereEditable()
{
    DataGrid grid;
    grid.setColumns({GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("编码")),
                     GridColumn::text(QStringLiteral("F_Flag"), QStringLiteral("有效")).asCheckBox(),
                     GridColumn::text(QStringLiteral("F_Left"), QStringLiteral("离职")).asCheckBox().locked()});
    grid.setRows(RowSet({QStringLiteral("F_Code"), QStringLiteral("F_Flag"), QStringLiteral("F_Left")},
                        {{QStringLiteral("001"), 0, 0}, {QStringLiteral("002"), 1, 0}}));
    grid.setEditable(true);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    GridModel *model = grid.model();
    QSignalSpy edited(model, &GridModel::cellEdited);
    QTableView *view = grid.view();
    // The space bar ticks the box under the cursor, as a click on it does.
    view->setFocus();
    view->setCurrentIndex(model->index(0, 1));
    // The view needs focus so that the key press reaches it.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(model->value(0, 1), QVariant(true));
    QVERIFY(model->setData(model->index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(model->value(1, 1), QVariant(false));
    QCOMPARE(edited.size(), 2);
    QCOMPARE(edited.at(0).at(1).toString(), QStringLiteral("F_Flag"));
    // A read-only box stays as it is.
    view->setCurrentIndex(model->index(0, 2));
    // On the locked column Space changes nothing, setData returns false, both values stay the
    // integer 0 and the spy stays at two.
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(!model->setData(model->index(1, 2), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(model->value(0, 2), QVariant(0));
    QCOMPARE(model->value(1, 2), QVariant(0));
    QCOMPARE(edited.size(), 2);
}

// Real mouse clicks on the tick indicators flip row 0 from 0 to true and row 1 from 1 to false.
void TstDataGrid::aTickBoxIsTickedWithTheMouse()
{
    DataGrid grid;
    grid.setColumns({GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("项目名称")).locked(),
                     GridColumn::text(QStringLiteral("F_Check"), QStringLiteral("状态")).asCheckBox()});
    grid.setRows(RowSet({QStringLiteral("F_Name"), QStringLiteral("F_Check")},
                        {{QStringLiteral("基本工资"), 0}, {QStringLiteral("奖金"), 1}}));
    grid.setEditable(true);
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView *view = grid.view();
    // The indicator's rectangle is worked out with the view's own style and a check-indicator
    // option, so the click lands on the box and not beside it.
    const auto clickTickBox = [view](int row) {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(view->model()->index(row, 1));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    };
    clickTickBox(0);
    clickTickBox(1);
    QCOMPARE(grid.rows().value(0, QStringLiteral("F_Check")), QVariant(true));
    QCOMPARE(grid.rows().value(1, QStringLiteral("F_Check")), QVariant(false));
}

void TstDataGrid::columnPicker_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<bool>>("visible");
    QTest::newRow("确定 applies the ticks") << QStringLiteral("btnOk") << QList<bool>{true, false, true, true};
    QTest::newRow("取消 changes nothing") << QStringLiteral("btnCancel") << QList<bool>{true, true, true, false};
}

// The picker is opened on a grid whose remarks column starts hidden; the test changes two ticks
// and presses the button named by the row.
void TstDataGrid::columnPicker()
{
    QFETCH(QString, button);
    QFETCH(QList<bool>, visible);
    DataGrid grid;
    GridColumns columns = sampleColumns();
    columns[3].visible = false;
    grid.setColumns(columns);
    TFrmDispFieldXZ picker(&grid);
    QCOMPARE(picker.windowTitle(), QStringLiteral("字段列表"));
    auto *list = picker.findChild<QListWidget *>(QStringLiteral("CheckListBox1"));
    QVERIFY(list);
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->item(1)->text(), QStringLiteral("姓名"));
    // A hidden column is still listed, with its box unticked.
    QCOMPARE(list->item(3)->checkState(), Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Unchecked);
    list->item(3)->setCheckState(Qt::Checked);
    picker.findChild<QPushButton *>(button)->click();
    QList<bool> shown;
    for (int c = 0; c < 4; ++c)
        shown.append(grid.isColumnVisible(c));
    QCOMPARE(shown, visible);
}

// The flag field is loaded in the row set but is not a grid column; the row style reads it from
// there.
void TstDataGrid::retiredRowsInRed()
{
    GridModel model;
    model.setColumns({GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("姓名"))});
    // Row 0 has flag 0 and row 1 has flag 1.
    model.setRows(RowSet({QStringLiteral("F_Name"), QStringLiteral("F_Flag")}, {{QStringLiteral("在职"), 0}, {QStringLiteral("离职"), 1}}));
    model.setRowStyle(GridModel::retiredRows(QStringLiteral("F_Flag")));
    QVERIFY(!model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    QCOMPARE(model.data(model.index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // A marked row also gets a light grey background.
    QCOMPARE(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(240, 240, 240));
}

// The viewer collects every preview made while it exists, and the test expects exactly one.
void TstDataGrid::printingTakesTheGridAsShown()
{
    TestProgram program;
    RecordingViewer viewer;
    DataGrid grid;
    grid.setColumns(sampleColumns());
    grid.setRows(sample());
    grid.setColumnVisible(1, false);
    grid.clickTitle(0);
    // The name column is hidden and the rows are sorted by code before printing.
    PrintGrid(&grid, QStringLiteral("工资汇总"), QStringLiteral("日期：自 2026-12-01 至 2026-12-11"), QStringLiteral("date"));
    QCOMPARE(viewer.previews.size(), 1);
    const QString html = viewer.previews.first().html;
    QVERIFY(html.contains(QStringLiteral("工资汇总")));
    QVERIFY(html.contains(QStringLiteral("编号")));
    // A hidden column is left out entirely, both its title and its values.
    QVERIFY(!html.contains(QStringLiteral("姓名"))); // hidden
    QVERIFY(!html.contains(QStringLiteral("张三")));
    QVERIFY(html.contains(QStringLiteral("￥10.00")));
    QVERIFY(html.contains(QStringLiteral("￥12.63")));
    // The printed rows keep the on-screen sort: 001 comes before 010.
    QVERIFY(html.indexOf(QStringLiteral("001")) < html.indexOf(QStringLiteral("010"))); // sorted as shown
}

QTEST_MAIN(TstDataGrid)
#include "tst_datagrid.moc"
