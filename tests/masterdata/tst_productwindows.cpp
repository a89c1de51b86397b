// The product window and the step dialogs bound to their rules.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "ProductFixture.h"
#include "report/ReportTestSupport.h"
#include "app/AppInfo.h"
#include "app/ui/CurrencyEdit.h"
#include "app/ui/DataGrid.h"
#include "masterdata/TDlgCopyGongXu.h"
#include "masterdata/TDlgGongXuXz.h"
#include "masterdata/TDlggxXz.h"
#include "masterdata/TFrmGoodMan.h"
#include "masterdata/TfrmGoodEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// The product names the product grid shows, in row order.
QStringList shownProducts(const TFrmGoodMan &w) { return column(w.productGrid()->rows(), QStringLiteral("F_goodname")); }

// The step codes the given grid shows, in row order.
QStringList shownCodes(const DataGrid *grid) { return column(grid->rows(), QStringLiteral("F_gxCode")); }

// Changes a cell the way a finished cell editor hands its value over.
void editCell(DataGrid *grid, int row, const QString &field, const QVariant &value)
{
    // Writing through the model with EditRole takes the same path as a committed cell editor, so
    // the grid's save-on-edit runs.
    QVERIFY(grid->model()->setData(grid->model()->index(row, grid->columnOf(field)), value, Qt::EditRole));
    // Lets any queued handling of the edit finish before the caller checks the database or the
    // prompts.
    QCoreApplication::processEvents();
}

} // namespace

// Most slots open the real windows on a fresh TestProgram and catalogue. Dialogs a window opens
// itself are handled by handlers registered with whenShown before the click that opens them.
class TstProductWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moneyFields_data();
    void moneyFields();
    void theWindowShowsProductsWithTheirSteps();
    void theQueryBar();
    void keysAndTools();
    void addingStepsInARow();
    void changeModeMovesAStepToAnotherProduct();
    void enterWalksThroughTheStepDialog();
    void changingStepsInPlace();
    void deletingTheLastStepOfAProduct();
    void printingNeedsProducts();
    void theWindowOpensItsDialogs();
    void theCopyDialog();
    void pricesKeyedIntoTheCopyDialog();
    void theAssistant();
    void thePicker();
};

// Each row types text into an empty CurrencyEdit and expects the value it takes and the text it
// shows after Return.
void TstProductWindows::moneyFields_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // The format "￥,0.00##" shows at least two decimals and at most four, with thousands
    // separators.
    QTest::newRow("four decimals kept") << 4 << QStringLiteral("1234.5678") << 1234.5678 << QStringLiteral("￥1,234.5678");
    QTest::newRow("at least two shown") << 4 << QStringLiteral("0.7") << 0.7 << QStringLiteral("￥0.70");
    // A fifth decimal is refused as it is typed, so 0.12345 stays 0.1234 and is not rounded up to
    // 0.1235.
    QTest::newRow("a fifth decimal is not taken") << 4 << QStringLiteral("0.12345") << 0.1234 << QStringLiteral("￥0.1234");
    // Letters are dropped and the digits and point kept, so "a1b.5" gives 1.5.
    QTest::newRow("letters are not taken") << 4 << QStringLiteral("a1b.5") << 1.5 << QStringLiteral("￥1.50");
    QTest::newRow("a negative amount") << 4 << QStringLiteral("-2.5") << -2.5 << QStringLiteral("-￥2.50");
    // Nothing typed means the value 0.
    QTest::newRow("emptied is nothing") << 4 << QString() << 0.0 << QStringLiteral("￥0.00");
    // With two decimals the third is refused: 12.555 gives 12.55.
    QTest::newRow("two decimals for a query") << 2 << QStringLiteral("12.555") << 12.55 << QStringLiteral("￥12.55");
}

void TstProductWindows::moneyFields()
{
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, shown);
    // Two decimals use a two-place format, and four decimals use the format that allows up to
    // four.
    CurrencyEdit edit(decimals, decimals == 2 ? QStringLiteral("￥,0.00;-￥,0.00") : QStringLiteral("￥,0.00##;-￥,0.00##"));
    // Starting from 99 shows that the Backspace after selectAll really empties the box, so an
    // empty row reads 0 and not the old value.
    edit.setValue(99);
    edit.show();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, typed);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.value(), value);
    QCOMPARE(edit.text(), shown);
}

// The window opens on the first product, AB, and shows its steps in use.
void TstProductWindows::theWindowShowsProductsWithTheirSteps()
{
    TestProgram program;
    QVERIFY(addCatalogue(program.connect()));
    TFrmGoodMan w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("产品工序定义"));
    QCOMPARE(shownProducts(w), (QStringList{"AB", "ABC", "N", "O'K"}));
    QCOMPARE(shownCodes(w.stepGrid()), (QStringList{"01", "02"}));
    // Status panel 2 counts the steps shown for the current product.
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数：2"));
    QCOMPARE(w.statusPanel(3)->text(), QStringLiteral("制作：") + AppInfo::publisherLabel() + QStringLiteral("       "));
    const int price = w.stepGrid()->columnOf(QStringLiteral("F_Price"));
    // The price column's footer sums the steps shown. AB/01 at 12.5 plus AB/02 makes 15.75, so
    // AB/02 costs 3.25.
    QCOMPARE(w.stepGrid()->model()->footerText(price), QStringLiteral("￥15.75"));
    // The first column of a step row is painted cyan.
    QCOMPARE(w.stepGrid()->model()->data(w.stepGrid()->model()->index(0, 0), Qt::BackgroundRole).value<QColor>(),
             QColor(0, 255, 255));

    // Navigation moves through the products; the steps follow.
    w.tool(Tool::Last)->click();
    // Last goes to O'K, and the step grid reloads to O'K's steps. Prior then goes back to N, which
    // has one step.
    QCOMPARE(w.currentProduct(), QStringLiteral("O'K"));
    QCOMPARE(shownCodes(w.stepGrid()), (QStringList{"01", "K1"}));
    w.tool(Tool::Prior)->click();
    QCOMPARE(shownCodes(w.stepGrid()), QStringList{QStringLiteral("01")});
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数：1"));
    // Going back to AB restores the same footer, so the sum is worked out again for each product.
    w.productGrid()->setCurrentRow(0);
    QCOMPARE(w.stepGrid()->model()->footerText(price), QStringLiteral("￥15.75"));

    // Including disabled steps reloads both grids: XY appears, and AB shows its disabled 03.
    child<QCheckBox>(&w, "CheckBox2")->click(); // 包含已停用
    QCOMPARE(shownProducts(w), (QStringList{"AB", "ABC", "N", "O'K", "XY"}));
    QCOMPARE(shownCodes(w.stepGrid()), (QStringList{"01", "02", "03"}));
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数：3"));
    QVERIFY(program.prompter.prompts.isEmpty());
}

// The query bar shows one of three input boxes, chosen by the query type. The query runs only when
// the run button is clicked.
void TstProductWindows::theQueryBar()
{
    TestProgram program;
    QVERIFY(addCatalogue(program.connect()));
    TFrmGoodMan w;
    w.show();
    auto *type = child<QComboBox>(&w, "ComboBox1");
    auto *text = child<QLineEdit>(&w, "Edit1");
    auto *choice = child<QComboBox>(&w, "ComboBox2");
    auto *price = child<CurrencyEdit>(&w, "cePrice");
    auto *run = child<QToolButton>(&w, "SpeedButton1");
    // Six query types, with none chosen at first. Until one is chosen, only the text box shows.
    QCOMPARE(type->count(), 6);
    QCOMPARE(type->currentIndex(), -1);
    QVERIFY(text->isVisible() && !choice->isVisible() && !price->isVisible());

    // With step code as the type, "k" matches K1 without case, as in the store's query.
    type->setCurrentIndex(0); // 工序编号
    text->setText(QStringLiteral("k"));
    run->click();
    QCOMPARE(shownProducts(w), QStringList{QStringLiteral("O'K")});
    QCOMPARE(shownCodes(w.stepGrid()), QStringList{QStringLiteral("K1")});

    // Choosing the product type swaps the text box for a combo of product names.
    type->setCurrentIndex(2); // 产品名称: the products in use to choose from
    QVERIFY(!text->isVisible() && choice->isVisible());
    QCOMPARE(choice->count(), 5);
    // Changing the type only swaps the boxes. The grid still shows the last result.
    QCOMPARE(shownProducts(w), QStringList{QStringLiteral("O'K")}); // changing the type runs nothing
    choice->setEditText(QStringLiteral("AB"));
    run->click();
    // "AB" matches ABC too, because product names match from their start.
    QCOMPARE(shownProducts(w), (QStringList{"AB", "ABC"}));

    // The price type shows the CurrencyEdit. Its exact match on 12.5 finds AB/01 and ABC/01.
    type->setCurrentIndex(5); // 工价
    QVERIFY(price->isVisible() && !choice->isVisible());
    price->setValue(12.5);
    run->click();
    QCOMPARE(shownProducts(w), (QStringList{"AB", "ABC"}));
    QCOMPARE(shownCodes(w.stepGrid()), QStringList{QStringLiteral("01")});
    // The query box uses the two-decimal money format.
    QCOMPARE(price->text(), QStringLiteral("￥12.50"));

    // The hidden boxes keep what they hold.
    type->setCurrentIndex(1);
    QCOMPARE(text->text(), QStringLiteral("k"));
    QVERIFY(program.prompter.prompts.isEmpty());
}

// Tool states, keyboard shortcuts and Escape on the product window.
void TstProductWindows::keysAndTools()
{
    TestProgram program;
    QVERIFY(addCatalogue(program.connect()));
    TFrmGoodMan w;
    w.show();
    // Nothing is being edited at first, so Save and Cancel are disabled.
    QVERIFY(!w.tool(Tool::Save)->isEnabled());
    QVERIFY(!w.tool(Tool::Cancel)->isEnabled());
    auto *bar = child<QToolBar>(&w, "ToolBar1");
    // The Query tool stays in the bar, but its action is hidden.
    for (QAction *action : bar->actions())
        if (bar->widgetForAction(action) == w.tool(Tool::Query))
            QVERIFY(!action->isVisible());
    QCOMPARE(child<QToolButton>(&w, "ToolButton1")->text(), QStringLiteral("设置"));

    auto *text = child<QLineEdit>(&w, "Edit1");
    text->setFocus();
    // Ctrl+S on a disabled Save does nothing and prompts nothing.
    QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier); // 保存 is disabled
    QVERIFY(program.prompter.prompts.isEmpty());
    program.prompter.questionAnswers.enqueue(MsgCancel);
    // Delete asks about the current step, AB/01. The queued Cancel keeps both of AB's steps.
    QTest::keyClick(text, Qt::Key_Delete);
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList{QStringLiteral("删除当前产品，将同时删除当前产品\"AB\"下的工序\"裁剪\"吗？")});
    QCOMPARE(w.stepGrid()->rowCount(), 2);
    // Escape closes the window.
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

// With CheckBox1 checked, each confirm saves a step and clears the step fields. The dialog stays
// open for the next step of the same product.
void TstProductWindows::addingStepsInARow()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    TFrmGoodMan w;
    w.show();
    // The callback tells the main window which product and step id to show after each save, which
    // is how it follows the dialog.
    TfrmGoodEdit dialog(TfrmGoodEdit::Mode::Add, w.stepGrid(),
                        [&w](const QString &product, qint64 id) { w.reloadAt(product, id); });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("产品工序 - 新增"));
    QVERIFY(child<QCheckBox>(&dialog, "CheckBox1")->isChecked());
    // The remark box takes no Tab focus, so Tab skips it.
    QVERIFY(!(child<QWidget>(&dialog, "mem")->focusPolicy() & Qt::TabFocus)); // Tab goes past the remark
    auto *code = child<QLineEdit>(&dialog, "edtcode");
    auto *name = child<QLineEdit>(&dialog, "edtName");
    auto *product = child<QComboBox>(&dialog, "cbbgoodname");
    auto *price = child<CurrencyEdit>(&dialog, "cePrice");
    product->setEditText(QStringLiteral("衬衫"));
    // The type is picked from its list with the mouse. The product, size and unit are typed.
    QVERIFY(pickWithMouse(child<QComboBox>(&dialog, "cbbtype"), QStringLiteral("上衣")));
    child<QComboBox>(&dialog, "cbbspec")->setEditText(QStringLiteral("XL"));
    child<QComboBox>(&dialog, "cbbUnit")->setEditText(QStringLiteral("件"));
    const QList<QPair<QString, double>> steps{{"01", 1.5}, {"02", 2.25}, {"03", 0.125}};
    for (const auto &[c, p] : steps) {
        code->setText(c);
        name->setText(QStringLiteral("工序") + c);
        price->setValue(p);
        child<QPlainTextEdit>(&dialog, "mem")->setPlainText(QStringLiteral("备注"));
        // Button1 confirms and saves the step.
        child<QPushButton>(&dialog, "Button1")->click();
        QVERIFY(dialog.isVisible());
        // Ready for the next step of the same product.
        QCOMPARE(code->text(), QString());
        QCOMPARE(name->text(), QString());
        QCOMPARE(price->value(), 0.0);
        QCOMPARE(child<QPlainTextEdit>(&dialog, "mem")->toPlainText(), QString());
        QCOMPARE(product->currentText(), QStringLiteral("衬衫"));
        QCOMPARE(child<QComboBox>(&dialog, "cbbUnit")->currentText(), QStringLiteral("件"));
        // After each save the main window shows the new product and has the new step's row
        // current.
        QCOMPARE(w.currentProduct(), QStringLiteral("衬衫"));
        QCOMPARE(w.stepGrid()->rows().text(w.stepGrid()->currentRow(), QStringLiteral("F_gxCode")), c);
    }
    QCOMPARE(shownCodes(w.stepGrid()), (QStringList{"01", "02", "03"}));
    // Type and size were saved with every step, checked here on the last one.
    QCOMPARE(dm.QueryString(QStringLiteral("select F_type || '/' || F_spec from wg_WorkingProduct where F_Code = '衬衫03'")),
             QStringLiteral("上衣/XL"));
    // Entering a list offers what the steps use, keeping what was typed.
    auto *unit = child<QComboBox>(&dialog, "cbbUnit");
    // A focus-in fills the unit list with the units the steps use and keeps the typed text.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(unit, &focusIn);
    QCOMPARE(unit->count(), 4); // 件 条 箱 个
    QCOMPARE(unit->currentText(), QStringLiteral("件"));

    // 02 was just added to 衬衫, so it is refused and the dialog stays open.
    code->setText(QStringLiteral("02"));
    child<QPushButton>(&dialog, "Button1")->click();
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("工序编码重复，请重新输入！")});
    QVERIFY(dialog.isVisible());
    // With CheckBox1 cleared, the next successful save closes the dialog.
    child<QCheckBox>(&dialog, "CheckBox1")->setChecked(false);
    code->setText(QStringLiteral("04"));
    child<QPushButton>(&dialog, "Button1")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(w.stepGrid()->rowCount(), 4);
}

// In change mode the dialog edits the grid's current step. Saving it under another product moves
// it there.
void TstProductWindows::changeModeMovesAStepToAnotherProduct()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    TFrmGoodMan w;
    w.show();
    // O'K is row 3 and K1 its second step. The dialog opens on that step.
    w.productGrid()->setCurrentRow(3); // O'K
    w.stepGrid()->setCurrentRow(1);    // K1
    TfrmGoodEdit dialog(TfrmGoodEdit::Mode::Change, w.stepGrid(),
                        [&w](const QString &product, qint64 id) { w.reloadAt(product, id); });
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("产品工序 - 修改"));
    auto *code = child<QLineEdit>(&dialog, "edtcode");
    QCOMPARE(code->text(), QStringLiteral("K1"));
    // The code cannot be edited in change mode, and the continuous-add box is hidden.
    QVERIFY(code->isReadOnly());
    QVERIFY(!child<QCheckBox>(&dialog, "CheckBox1")->isVisible());
    // K1 costs 0.5.
    QCOMPARE(child<CurrencyEdit>(&dialog, "cePrice")->value(), 0.5);
    // The navigator's first button moves the dialog to O'K's first step, 01.
    child<QToolButton>(&dialog, "DBNavigator1_0")->click(); // first step of the product
    QCOMPARE(code->text(), QStringLiteral("01"));
    QCOMPARE(child<QLineEdit>(&dialog, "edtName")->text(), QStringLiteral("钉扣"));

    // 01 to N, which has a step 01 already: refused.
    child<QComboBox>(&dialog, "cbbgoodname")->setEditText(QStringLiteral("N"));
    // N already has a 01, so the move is refused.
    child<QPushButton>(&dialog, "Button1")->click();
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("工序编码重复，请重新输入！")});
    // M has no steps yet, so the move goes through and the dialog closes.
    child<QComboBox>(&dialog, "cbbgoodname")->setEditText(QStringLiteral("M"));
    child<QPushButton>(&dialog, "Button1")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(w.currentProduct(), QStringLiteral("M"));
    // The moved step is keyed again for M.
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Code from wg_WorkingProduct where F_GoodName = 'M'")), QStringLiteral("M01"));
    // O'K keeps K1, so it stays in the list next to the new M.
    QCOMPARE(shownProducts(w), (QStringList{"AB", "ABC", "M", "N", "O'K"}));
}

// Return moves focus through the dialog's fields in a fixed order and ends on Button1. Return
// there saves.
void TstProductWindows::enterWalksThroughTheStepDialog()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    TFrmGoodMan w;
    w.show();
    TfrmGoodEdit dialog(TfrmGoodEdit::Mode::Add, w.stepGrid(),
                        [&w](const QString &product, qint64 id) { w.reloadAt(product, id); });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    child<QLineEdit>(&dialog, "edtcode")->setText(QStringLiteral("09"));
    child<QLineEdit>(&dialog, "edtName")->setText(QStringLiteral("包边"));
    child<QComboBox>(&dialog, "cbbgoodname")->setEditText(QStringLiteral("AB"));
    child<QLineEdit>(&dialog, "edtcode")->setFocus();
    QStringList passed;
    // The limit of 12 ends the loop if Return ever stops reaching Button1, so the test fails
    // instead of hanging.
    while (QApplication::focusWidget()->objectName() != QStringLiteral("Button1") && passed.size() < 12) {
        passed.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(passed, (QStringList{"edtcode", "edtName", "cbbgoodname", "cbbtype", "cbbspec", "cbbUnit", "cePrice",
                                  "cbUseFlag", "CheckBox1"}));
    // Return on Button1 confirms, as a click would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // 确定
    // The new step's F_UseFlag was stored as 0.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select F_UseFlag from wg_WorkingProduct where F_Code = 'AB09'")), 0);
    // Walking through with Return did not toggle the check boxes it passed.
    QVERIFY(child<QCheckBox>(&dialog, "CheckBox1")->isChecked()); // 连续新增 as it was
    // The dialog stayed open in continuous mode, and the window shows AB's new step.
    QCOMPARE(shownCodes(w.stepGrid()), (QStringList{"01", "02", "09"}));
}

// Edits in the step grid are written at once, each through the store's change of one cell.
void TstProductWindows::changingStepsInPlace()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    TFrmGoodMan w;
    w.show();
    DataGrid *steps = w.stepGrid();
    const int price = steps->columnOf(QStringLiteral("F_Price"));
    // AB/02 goes from 3.25 to 4.5. The footer becomes 12.5 + 4.5 = 17.00.
    editCell(steps, 1, QStringLiteral("F_Price"), QStringLiteral("4.5"));
    QCOMPARE(dm.QueryFloat(QStringLiteral("select F_Price from wg_WorkingProduct where F_Code = 'AB02'")), 4.5);
    QCOMPARE(steps->model()->footerText(price), QStringLiteral("￥17.00"));

    // Changing the code re-keys the row in the database and in the grid's own copy of it.
    editCell(steps, 1, QStringLiteral("F_gxCode"), QStringLiteral("05"));
    QCOMPARE(stepId(dm, QStringLiteral("AB02")), 0);
    QVERIFY(stepId(dm, QStringLiteral("AB05")) > 0);
    QCOMPARE(steps->rows().text(1, QStringLiteral("F_Code")), QStringLiteral("AB05"));

    // A four-decimal price comes back unchanged out of its cell editor.
    editCell(steps, 0, QStringLiteral("F_Price"), QStringLiteral("123.4567"));
    // Opening the editor and committing without typing must store the four-decimal price
    // unchanged, so the editor must not round to the two decimals it shows.
    QTableView *view = steps->view();
    const QModelIndex cell = steps->model()->index(0, price);
    view->setCurrentIndex(cell);
    view->edit(cell);
    QWidget *editor = view->indexWidget(cell);
    QVERIFY(editor);
    Q_EMIT view->itemDelegate()->commitData(editor);
    QCoreApplication::processEvents();
    QCOMPARE(dm.QueryFloat(QStringLiteral("select F_Price from wg_WorkingProduct where F_Code = 'AB01'")), 123.4567);

    // A code the product has already is refused and the cell shows the old one.
    editCell(steps, 1, QStringLiteral("F_gxCode"), QStringLiteral("01"));
    // 01 is AB/01's code. The refusal prompts, and the cell goes back to 05 without touching the
    // stored row.
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("工序编码重复，请重新输入！")});
    QCOMPARE(steps->rows().text(1, QStringLiteral("F_gxCode")), QStringLiteral("05"));
    QVERIFY(stepId(dm, QStringLiteral("AB05")) > 0);
}

// ABC has one step, so deleting it removes the product from the list too.
void TstProductWindows::deletingTheLastStepOfAProduct()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    TFrmGoodMan w;
    w.show();
    w.productGrid()->setCurrentRow(1); // ABC, one step
    // No answer is queued, and the test expects the delete to go ahead.
    w.tool(Tool::Del)->click();
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList{QStringLiteral("删除当前产品，将同时删除当前产品\"ABC\"下的工序\"裁剪边\"吗？")});
    QCOMPARE(stepId(dm, QStringLiteral("ABC01")), 0);
    QCOMPARE(shownProducts(w), (QStringList{"AB", "N", "O'K"}));
}

// Printing needs at least one product, while designing the template does not.
void TstProductWindows::printingNeedsProducts()
{
    TestProgram program;
    TdmData &dm = program.connect();
    installDeliveredTemplates(program);
    RecordingViewer viewer;
    // No catalogue is loaded yet, so this window has nothing to list.
    TFrmGoodMan empty;
    empty.show();
    empty.tool(Tool::Print)->click();
    QVERIFY(viewer.previews.isEmpty()); // nothing to print
    // ToolButton1, the 设置 button, opens the template designer even with nothing to print.
    child<QToolButton>(&empty, "ToolButton1")->click();
    QCOMPARE(viewer.designs, 1); // the template can still be designed
    QVERIFY(program.prompter.prompts.isEmpty());
    empty.close();

    // The catalogue is added to the same database, and a second window opens on it.
    QVERIFY(addCatalogue(dm));
    TFrmGoodMan w;
    w.show();
    w.tool(Tool::Print)->click();
    // One click gives one preview. Its page texts hold the products and the names of the steps in
    // use.
    QCOMPARE(viewer.previews.size(), 1);
    const QString text = viewer.previews.first().pageTexts.join(QLatin1Char('\n'));
    for (const char *shown : {"AB", "ABC", "O'K", "裁剪边", "钉扣", "锁眼"})
        QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
    QVERIFY(!text.contains(QStringLiteral("熨烫"))); // retired steps are not listed, so not printed
}

// The window's tools and buttons open the step dialog, the copy dialog and the assistant. Each
// dialog is driven by a handler registered just before the click that opens it.
void TstProductWindows::theWindowOpensItsDialogs()
{
    TestProgram program;
    TdmData &dm = program.connect();
    {
        // Changing on an empty list: blank fields, and saving says why not.
        TFrmGoodMan empty;
        empty.show();
        // On an empty list the change dialog opens blank. Confirming is refused for the empty
        // code, and Button2 closes the dialog.
        whenShown<TfrmGoodEdit>([](TfrmGoodEdit *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("产品工序 - 修改"));
            QCOMPARE(child<QLineEdit>(d, "edtcode")->text(), QString());
            child<QPushButton>(d, "Button1")->click();
            QVERIFY(d->isVisible());
            child<QPushButton>(d, "Button2")->click();
        });
        empty.tool(Tool::Edit)->click();
        // The refusal is the one prompt so far, and the count checked at the end relies on it.
        QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("当前工序编码不能为空！")});
    }
    QVERIFY(addCatalogue(dm));
    TFrmGoodMan w;
    w.show();
    // A double-click on a step changes it.
    whenShown<TfrmGoodEdit>([](TfrmGoodEdit *d) {
        QCOMPARE(child<QLineEdit>(d, "edtcode")->text(), QStringLiteral("02"));
        child<QPushButton>(d, "Button2")->click();
    });
    // A double-click on the second step row opens the change dialog on that step, 02.
    w.stepGrid()->setCurrentRow(1);
    Q_EMIT w.stepGrid()->view()->doubleClicked(w.stepGrid()->model()->index(1, 1));

    // The copy dialog copies O'K's steps to a new product, "O'K 2". The window then moves to that
    // product.
    whenShown<TDlgCopyGongXu>([](TDlgCopyGongXu *d) {
        child<QComboBox>(d, "cbbname")->setCurrentIndex(3); // O'K
        child<QLineEdit>(d, "edtname")->setText(QStringLiteral("O'K 2"));
        child<QPushButton>(d, "BitBtn1")->click();
    });
    child<QPushButton>(&w, "Button1")->click();
    QCOMPARE(w.currentProduct(), QStringLiteral("O'K 2"));
    QCOMPARE(shownCodes(w.stepGrid()), (QStringList{"01", "K1"}));

    // The assistant is opened with GH as its target. Its grid is still empty after confirming, and
    // Escape closes it.
    whenShown<TDlgGongXuXz>([](TDlgGongXuXz *d) {
        child<QLineEdit>(d, "edtname")->setText(QStringLiteral("GH"));
        child<QComboBox>(d, "cbbname")->setEditText(QStringLiteral("ABC"));
        child<QPushButton>(d, "BitBtn1")->click();
        QCOMPARE(d->grid()->rowCount(), 0);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    child<QPushButton>(&w, "Button2")->click();
    // The window shows GH with one step, 01.
    QCOMPARE(w.currentProduct(), QStringLiteral("GH"));
    QCOMPARE(shownCodes(w.stepGrid()), QStringList{QStringLiteral("01")});
    // Only the empty-code prompt was raised over the whole test.
    QCOMPARE(program.prompter.prompts.size(), 1);
}

// The copy dialog edits a copy of a source product's steps, including disabled ones. It checks the
// new keys before saving them under the target name.
void TstProductWindows::theCopyDialog()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    const RowSet before = allSteps(dm);
    TDlgCopyGongXu dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("工序复制"));
    auto *source = child<QComboBox>(&dialog, "cbbname");
    // Five source products, XY included.
    QCOMPARE(source->count(), 5);
    source->setCurrentIndex(0); // AB
    DataGrid *grid = dialog.grid();
    QCOMPARE(shownCodes(grid), (QStringList{"01", "02", "03"}));
    // This price is edited only in the dialog's copy. AB/01 in the database keeps 12.5.
    editCell(grid, 0, QStringLiteral("F_Price"), QStringLiteral("20"));

    // appendStep adds an empty row. Saving with its code empty is refused, and the grid moves to
    // that row.
    dialog.appendStep();
    QCOMPARE(grid->rowCount(), 4);
    child<QLineEdit>(&dialog, "edtname")->setText(QStringLiteral("CD"));
    child<QPushButton>(&dialog, "BitBtn1")->click();
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("当前工序编号不能为空！")});
    QCOMPARE(grid->currentRow(), 3);
    // Deleting a step row asks with its name, which is empty for the new row.
    dialog.deleteStep();
    QCOMPARE(program.prompter.texts(QStringLiteral("question")), QStringList{QStringLiteral("真的要删除当前工序 \"\" 吗？")});
    QCOMPARE(grid->rowCount(), 3);

    // A key another product's step holds already: its row is shown.
    editCell(grid, 1, QStringLiteral("F_gxCode"), QStringLiteral("B01"));
    // Target "A" with code "B01" builds the key "AB01", which AB/01 already holds. The message
    // names the owner, and the grid moves to the offending row.
    child<QLineEdit>(&dialog, "edtname")->setText(QStringLiteral("A"));
    grid->setCurrentRow(0);
    child<QPushButton>(&dialog, "BitBtn1")->click();
    QCOMPARE(program.prompter.texts().last(),
             QStringLiteral("工序编号\"B01\"生成的工序编码\"AB01\"已被产品\"AB\"的工序\"01\"使用，请修改工序编号！"));
    QCOMPARE(grid->currentRow(), 1);
    editCell(grid, 1, QStringLiteral("F_gxCode"), QStringLiteral("02"));
    child<QLineEdit>(&dialog, "edtname")->setText(QStringLiteral("CD"));

    // A name still being typed in its cell goes into the copy too.
    QTableView *view = grid->view();
    // Moving to the name cell opens its editor. The name is typed but not committed before the
    // save.
    view->setCurrentIndex(grid->model()->index(2, grid->columnOf(QStringLiteral("F_Name"))));
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(view->currentIndex()));
    QVERIFY(editor);
    editor->setText(QStringLiteral("熨烫包装"));
    // The save takes in the name still in its editor. It closes the dialog and adds three steps
    // under CD.
    child<QPushButton>(&dialog, "BitBtn1")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.copiedName(), QStringLiteral("CD"));
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Name from wg_WorkingProduct where F_Code = 'CD03'")), QStringLiteral("熨烫包装"));
    // The copies take the prices edited in the dialog. The source keeps its own.
    QCOMPARE(dm.QueryFloat(QStringLiteral("select F_Price from wg_WorkingProduct where F_Code = 'CD01'")), 20.0);
    QCOMPARE(dm.QueryFloat(QStringLiteral("select F_Price from wg_WorkingProduct where F_Code = 'AB01'")), 12.5);
    QCOMPARE(allSteps(dm).rowCount(), before.rowCount() + 3);
}

// The price editor opens on arrival. One Enter must commit once, move one column right and stop
// there.
void TstProductWindows::pricesKeyedIntoTheCopyDialog()
{
    // Each Enter stores the price once and moves one column on.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData|editor")));
    // A warning about commitData or the editor would mean a double commit, and it fails the test.
    TestProgram program;
    QVERIFY(addCatalogue(program.connect()));
    TDlgCopyGongXu dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    child<QComboBox>(&dialog, "cbbname")->setCurrentIndex(0); // AB
    DataGrid *grid = dialog.grid();
    QTableView *view = grid->view();
    const int price = grid->columnOf(QStringLiteral("F_Price"));
    const QStringList typed{"7.5", "0.125", "3"};
    for (int row = 0; row < typed.size(); ++row) {
        view->setFocus();
        view->setCurrentIndex(grid->model()->index(row, price));
        // The editor is open as soon as the cell is current, before any key is typed.
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(view->currentIndex())); // open on arrival
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed.at(row));
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits until Enter has moved focus to the next column.
        QTRY_COMPARE(view->currentIndex().column(), price + 1);
        // A short wait catches any second, late move before the position is checked again.
        QTest::qWait(20);
        QCOMPARE(view->currentIndex(), grid->model()->index(row, price + 1));
    }
    QCOMPARE(column(grid->rows(), QStringLiteral("F_Price")), (QStringList{"7.5", "0.125", "3"}));
    // Size, the column after price, keeps 大号 in every row, so Enter wrote nothing into it.
    QCOMPARE(column(grid->rows(), QStringLiteral("F_spec")), (QStringList{"大号", "大号", "大号"}));
}

// The assistant lists steps by filter and copies the current one to a named product. After each
// copy it calls back with that product.
void TstProductWindows::theAssistant()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    QStringList reloaded;
    TDlgGongXuXz dialog([&reloaded](const QString &product) { reloaded.append(product); });
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("工序选择"));
    // The grid stays empty until a filter changes. "0" then lists the six steps whose codes start
    // with 0.
    QCOMPARE(dialog.grid()->rowCount(), 0); // empty until a filter changes
    child<QLineEdit>(&dialog, "edtcode")->setText(QStringLiteral("0"));
    QCOMPARE(dialog.grid()->rowCount(), 6);

    // With no target name the copy is refused with an error prompt.
    child<QPushButton>(&dialog, "BitBtn1")->click(); // no target yet
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("新产品名称不能为空，请输入！")});
    child<QLineEdit>(&dialog, "edtname")->setText(QStringLiteral("EF"));
    // Row 1 is AB/02. After the copy it is listed as EF/02, AB/02 no longer appears, and the
    // dialog stays open.
    dialog.grid()->setCurrentRow(1); // AB/02
    child<QPushButton>(&dialog, "BitBtn1")->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(stepNames(dialog.grid()->rows()), (QStringList{"AB/01", "AB/03", "ABC/01", "EF/02", "N/01", "O'K/01"}));
    // The current row moves to the next step, AB03.
    QCOMPARE(dialog.grid()->rows().text(dialog.grid()->currentRow(), QStringLiteral("F_Code")), QStringLiteral("AB03"));
    // The callback ran once, with the target product.
    QCOMPARE(reloaded, QStringList{QStringLiteral("EF")});
    QVERIFY(stepId(dm, QStringLiteral("EF02")) > 0);
}

// PickStep opens the picker and returns the id chosen there. The second case picks by filter and
// double-click.
void TstProductWindows::thePicker()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    const qint64 given = stepId(dm, QStringLiteral("N01"));
    whenShown<TDlggxXz>([](TDlggxXz *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("产品选择"));
        // The picker lists all eight steps, disabled ones included, with the first row current.
        QCOMPARE(d->grid()->rowCount(), 8);
        QCOMPARE(d->grid()->currentRow(), 0);
        QCOMPARE(d->grid()->model()->column(6).title, QStringLiteral("计件单价"));
        d->grid()->setCurrentRow(3);
        // After BitBtn2, PickStep returns the id it was given.
        child<QPushButton>(d, "BitBtn2")->click();
    });
    QCOMPARE(PickStep(given), given);

    // Filtering the name by "锁" puts O'K/K1 first, and a double-click picks that row.
    whenShown<TDlggxXz>([](TDlggxXz *d) {
        child<QLineEdit>(d, "edtName")->setText(QStringLiteral("锁"));
        d->grid()->setCurrentRow(0);
        Q_EMIT d->grid()->view()->doubleClicked(d->grid()->model()->index(0, 0));
    });
    QCOMPARE(PickStep(given), stepId(dm, QStringLiteral("O'KK1")));
}

QTEST_MAIN(TstProductWindows)
#include "tst_productwindows.moc"
