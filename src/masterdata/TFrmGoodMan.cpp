/*
 * Runs the product-step master window. The base window's grid lists the products that match the
 * query bar, and a second, editable grid beside it lists the process steps of whichever product is
 * current. Each product query stores the bar's contents in m_lastQuery, and loading the steps and
 * printing both reuse that stored query rather than the bar's live state. Moving through the
 * product list reloads the steps only when the product has changed. In-place cell edits are stored
 * one event-loop turn later. Adding, changing, deleting, copying and the step assistant each end
 * in reloadAt, which puts both lists back on the product concerned.
 */
#include "masterdata/TFrmGoodMan.h"

#include "app/AppInfo.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/report/ReportService.h"
#include "app/ui/CurrencyEdit.h"
#include "app/ui/DataGrid.h"
#include "app/ui/TextLimit.h"
#include "masterdata/TDlgCopyGongXu.h"
#include "masterdata/TDlgGongXuXz.h"
#include "masterdata/TfrmGoodEdit.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString priceFormat = QStringLiteral("￥,0.00##;-￥,0.00##");

// The standard record tools plus Set, whose button carries the object name ToolButton1; the
// product grid has one column, the product name.
WindowSpec productWindowSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("产品工序定义");
    spec.sheetName = QStringLiteral("产品工序");
    spec.tools = {{Tool::New},   {Tool::Edit},  {Tool::Del},  {Tool::Save},
                  {Tool::Cancel}, {Tool::Query}, {Tool::First}, {Tool::Prior},
                  {Tool::Next},  {Tool::Last},  {Tool::Print}, {Tool::Set, QStringLiteral("ToolButton1")},
                  {Tool::Exit}};
    spec.columns = {GridColumn::text(QStringLiteral("f_goodname"), QStringLiteral("产品名称"), 150)};
    return spec;
}

GridColumns stepColumns()
{
    // The step code column is tinted, and the price column sums into the footer, which the
    // constructor switches on.
    return {GridColumn::text(QStringLiteral("F_gxCode"), QStringLiteral("工序编号"), 80).withBackground(QColor(0, 255, 255)),
            GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("工序名称"), 110),
            GridColumn::text(QStringLiteral("F_spec"), QStringLiteral("规格"), 80),
            GridColumn::text(QStringLiteral("F_type"), QStringLiteral("类型"), 80),
            GridColumn::text(QStringLiteral("F_unit"), QStringLiteral("单位"), 50),
            GridColumn::number(QStringLiteral("F_Price"), QStringLiteral("工价"), priceFormat, 90).withSum(),
            GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注"), 100)};
}

// Returns the first row whose text matches, ignoring case, or -1 when there is none; reloadAt
// relies on it, so a product name that differs only in case still finds its row.
int rowOfText(const DataGrid *grid, const QString &field, const QString &value)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->rows().text(r, field).compare(value, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

int rowOfId(const DataGrid *grid, qint64 id)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->rows().value(r, QStringLiteral("F_ID")).toLongLong() == id)
            return r;
    return -1;
}

} // namespace

TFrmGoodMan::TFrmGoodMan(QWidget *parent) : WorkWindow(productWindowSpec(), parent), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmGoodMan"));

    // 保存 and 取消 belong to no action of this window, and it has no query
    // button of its own: their shortcuts find them disabled and do nothing.
    setToolEnabled(Tool::Save, false);
    setToolEnabled(Tool::Cancel, false);
    setToolEnabled(Tool::Query, false);
    // Hides the toolbar action that hosts the query button as well as disabling it; if no toolbar
    // has that name, nothing is hidden.
    if (auto *bar = findChild<QToolBar *>(QStringLiteral("ToolBar1")))
        for (QAction *action : bar->actions())
            if (bar->widgetForAction(action) == tool(Tool::Query))
                action->setVisible(false);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboBox1"));
    // Order matters: the selected index is cast straight to StepQuery::Type, so item i must stand
    // for Type value i.
    m_type->addItems(StepQuery::typeNames());
    m_type->setCurrentIndex(-1);
    m_type->setMinimumWidth(100);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("Edit1"));
    m_value->setMinimumWidth(150);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("ComboBox2"));
    m_choice->setEditable(true);
    m_choice->setInsertPolicy(QComboBox::NoInsert);
    m_choice->setMinimumWidth(150);
    // queryTypeChanged shows exactly one of the text, choice and price inputs at a time; at start,
    // only the text field is visible.
    m_choice->hide();
    // Bounds the inputs these two types use before any type has been chosen.
    limitSearch(StepQuery::Type::StepCode);
    limitSearch(StepQuery::Type::Product);
    m_price = new CurrencyEdit(2, QStringLiteral("￥,0.00;-￥,0.00"), this);
    m_price->setObjectName(QStringLiteral("cePrice"));
    m_price->setMinimumWidth(150);
    m_price->hide();
    QToolButton *run = makeQueryButton();
    m_includeDisabled = new QCheckBox(QStringLiteral("包含已停用"), this);
    m_includeDisabled->setObjectName(QStringLiteral("CheckBox2"));

    queryBar()->addWidget(new QLabel(QStringLiteral("查询类型："), this));
    queryBar()->addWidget(m_type);
    queryBar()->addSpacing(8);
    queryBar()->addWidget(new QLabel(QStringLiteral("查询内容："), this));
    queryBar()->addWidget(m_value);
    queryBar()->addWidget(m_choice);
    queryBar()->addWidget(m_price);
    queryBar()->addWidget(run);
    queryBar()->addSpacing(8);
    queryBar()->addWidget(m_includeDisabled);
    queryBar()->addStretch();

    // The product list and the steps of its product side by side.
    m_steps = new DataGrid(this);
    m_steps->setObjectName(QStringLiteral("DBGridEh2"));
    m_steps->setColumns(stepColumns());
    m_steps->setShowFooter(true);
    // Cell edits are made in place, and each one reaches stepCellEdited through cellEdited.
    m_steps->setEditable(true);
    // Double-click opens the step dialog; typing or F2 changes the cell.
    m_steps->view()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The last column takes what room is left, so neither list ends in a grey strip.
    m_steps->view()->horizontalHeader()->setStretchLastSection(true);
    grid()->view()->horizontalHeader()->setStretchLastSection(true);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    // replaceWidget puts the splitter where the product grid was and returns the layout item that
    // held the grid, which is deleted here; the grid then moves into the left side of the
    // splitter.
    delete layout()->replaceWidget(grid(), splitter);
    splitter->addWidget(grid());
    splitter->addWidget(m_steps);
    // When the window grows, only the steps side takes the extra width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 620});

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 4);
    auto *copy = new QPushButton(QStringLiteral("工序复制"), this);
    copy->setObjectName(QStringLiteral("Button1"));
    auto *assist = new QPushButton(QStringLiteral("工序辅助"), this);
    assist->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(copy);
    buttons->addWidget(assist);
    buttons->addStretch();
    // The copy and assist buttons go directly under the splitter; if the base layout is not a box
    // layout, they are not added at all.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertLayout(box->indexOf(splitter) + 1, buttons);

    connect(m_type, &QComboBox::currentIndexChanged, this, &TFrmGoodMan::queryTypeChanged);
    // clicked fires only on a user click, not on setChecked, and reruns the product query with the
    // new setting.
    connect(m_includeDisabled, &QCheckBox::clicked, this, [this] { runQuery(); });
    // Navigation moves the product list without the grid's own signal.
    connect(grid()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmGoodMan::productMoved);
    // A double-click on a step goes through the Edit tool, so it does nothing while editing is
    // disabled.
    connect(m_steps, &DataGrid::rowDoubleClicked, this, [this] {
        if (QToolButton *edit = tool(Tool::Edit); edit && edit->isEnabled())
            edit->click();
    });
    connect(m_steps->model(), &GridModel::cellEdited, this, &TFrmGoodMan::stepCellEdited);
    connect(copy, &QPushButton::clicked, this, &TFrmGoodMan::openCopyDialog);
    connect(assist, &QPushButton::clicked, this, &TFrmGoodMan::openAssistant);
}

// The window is a local, so it exists only until openModal returns.
void TFrmGoodMan::showWindow()
{
    TFrmGoodMan window;
    window.openModal();
}

// The value comes from the text field or the choice box, according to the type's input kind, and
// stays empty for price input; the price and the disabled flag are always read, whether their
// controls are shown or hidden.
StepQuery TFrmGoodMan::queryFromBar() const
{
    StepQuery query;
    query.type = static_cast<StepQuery::Type>(m_type->currentIndex());
    switch (StepQuery::inputFor(query.type)) {
    case StepQuery::Input::Text: query.value = m_value->text(); break;
    case StepQuery::Input::Choice: query.value = m_choice->currentText(); break;
    case StepQuery::Input::Price: break;
    }
    query.price = m_price->value();
    query.includeDisabled = m_includeDisabled->isChecked();
    return query;
}

QString TFrmGoodMan::currentProduct() const
{
    const int row = grid()->currentRow();
    return row < 0 ? QString() : grid()->rows().text(row, QStringLiteral("F_goodname"));
}

void TFrmGoodMan::queryTypeChanged()
{
    const auto type = static_cast<StepQuery::Type>(m_type->currentIndex());
    const StepQuery::Input input = StepQuery::inputFor(type);
    if (input == StepQuery::Input::Choice) {
        // A new list of the values in use; what was typed stays.
        const QString typed = m_choice->currentText();
        // Blocks the choice box's signals while it is refilled, so clearing and re-adding the
        // items set off no handlers.
        const QSignalBlocker quiet(m_choice);
        m_choice->clear();
        m_choice->addItems(m_store.queryChoices(type));
        m_choice->setCurrentIndex(-1);
        m_choice->setEditText(typed);
    }
    m_value->setVisible(input == StepQuery::Input::Text);
    m_choice->setVisible(input == StepQuery::Input::Choice);
    m_price->setVisible(input == StepQuery::Input::Price);
    limitSearch(type);
}

void TFrmGoodMan::limitSearch(StepQuery::Type type)
{
    // A value longer than the field it is searched in cannot match.
    const QString field = StepQuery::searchedField(type);
    // Types without a searched field leave the widget's current limit untouched.
    if (!field.isEmpty())
        limitToField(StepQuery::inputFor(type) == StepQuery::Input::Text ? static_cast<QWidget *>(m_value) : m_choice,
                     QStringLiteral("wg_WorkingProduct"), field, QStringLiteral("查询内容"));
}

// The bar's query is stored before listing, so the step loads and printouts that follow use the
// same conditions.
bool TFrmGoodMan::queryRows(RowSet &rows)
{
    m_lastQuery = queryFromBar();
    return m_store.listProducts(m_lastQuery, rows);
}

void TFrmGoodMan::afterQuery() { loadSteps(); }

void TFrmGoodMan::productMoved()
{
    // Reloads the steps only on a real change of product, or when the step list has not been
    // loaded yet.
    if (currentProduct() != m_stepsProduct || !m_steps->model()->isLoaded())
        loadSteps();
}

void TFrmGoodMan::loadSteps()
{
    // m_stepsProduct records which product the step grid is showing. An empty product, as with an
    // empty product list, clears the step grid instead of querying.
    m_stepsProduct = currentProduct();
    RowSet rows;
    if (!m_stepsProduct.isEmpty())
        m_store.listSteps(m_lastQuery, m_stepsProduct, rows);
    m_steps->setRows(std::move(rows));
    showStepCount();
}

void TFrmGoodMan::showStepCount()
{
    if (QLabel *panel = statusPanel(2))
        panel->setText(QStringLiteral("记录数：") + QString::number(m_steps->rowCount()));
}

void TFrmGoodMan::reloadAt(const QString &product, qint64 stepId)
{
    // Reselects the product by name after the re-query; if the product is no longer listed, the
    // current row stays where the query left it.
    runQuery();
    const int productRow = rowOfText(grid(), QStringLiteral("F_goodname"), product);
    if (productRow >= 0)
        grid()->setCurrentRow(productRow);
    // Selecting the row may already have reloaded the steps through productMoved; this loads them
    // only if they still belong to another product.
    if (currentProduct() != m_stepsProduct)
        loadSteps();
    if (stepId > 0)
        m_steps->setCurrentRow(rowOfId(m_steps, stepId));
}

void TFrmGoodMan::stepCellEdited(int row, const QString &field, const QVariant &oldValue, const QVariant &newValue)
{
    // Stored once the cell editor has closed: a refusal shows a message box,
    // which must not open while the editor is still handing over its value.
    const qint64 id = m_steps->rows().value(row, QStringLiteral("F_ID")).toLongLong();
    // Captures the F_ID instead of the row, because the list may be reloaded before the queued
    // call runs.
    QMetaObject::invokeMethod(
        this, [this, id, field, oldValue, newValue] { storeStepCell(id, field, oldValue, newValue); },
        Qt::QueuedConnection);
}

void TFrmGoodMan::storeStepCell(qint64 id, const QString &field, const QVariant &oldValue, const QVariant &newValue)
{
    QVariant stored;
    // The cell then shows the value changeCell reports as stored. If the row is gone, nothing is
    // written back; if the change is refused, the old value returns to the cell.
    const bool ok = m_store.changeCell(id, field, newValue, &stored);
    const int row = rowOfId(m_steps, id);
    if (row < 0)
        return;
    GridModel *model = m_steps->model();
    if (!ok) {
        model->setValue(row, field, oldValue);
        return;
    }
    model->setValue(row, field, stored);
    // A changed step code also rewrites the row's F_Code, built from the row's product and the
    // stored code.
    if (field.compare(QLatin1String("F_gxCode"), Qt::CaseInsensitive) == 0)
        model->setValue(row, QStringLiteral("F_Code"),
                        ProductStore::stepKey(m_steps->rows().text(row, QStringLiteral("F_GoodName")), stored.toString()));
}

void TFrmGoodMan::openStepDialog(bool adding)
{
    // The dialog works on the step grid and its current row, and each of its callbacks brings both
    // lists back to the product and step it reports.
    TfrmGoodEdit dialog(adding ? TfrmGoodEdit::Mode::Add : TfrmGoodEdit::Mode::Change, m_steps,
                        [this](const QString &product, qint64 id) { reloadAt(product, id); }, this);
    dialog.openModal();
}

void TFrmGoodMan::onNew() { openStepDialog(true); }

void TFrmGoodMan::onEdit() { openStepDialog(false); }

void TFrmGoodMan::onDelete()
{
    const int row = m_steps->currentRow();
    if (m_steps->rowCount() == 0 || row < 0)
        return;
    const RowSet &rows = m_steps->rows();
    const QString product = rows.text(row, QStringLiteral("F_GoodName"));
    // Reloads only when confirmAndDelete reports a delete, and then onto the deleted step's
    // product.
    if (m_store.confirmAndDelete(rows.value(row, QStringLiteral("F_ID")).toLongLong(), product,
                                 rows.text(row, QStringLiteral("F_Name"))))
        reloadAt(product);
}

void TFrmGoodMan::onPrint() { printStepList(false); }

void TFrmGoodMan::onDesign() { printStepList(true); }

void TFrmGoodMan::printStepList(bool design)
{
    // The products listed, each with its steps under the same query.
    ProductPrintData data;
    // Gathers the products listed under m_lastQuery with their steps and linking fields; if
    // printData fails, nothing is shown.
    if (!m_store.printData(m_lastQuery, data))
        return;
    const ReportDetail steps{data.steps, data.masterField, data.detailField};
    if (design)
        DesignReport(QStringLiteral("frGongXuLeiBiao"), data.products, steps);
    else
        PrintReport(QStringLiteral("frGongXuLeiBiao"), data.products, steps);
}

void TFrmGoodMan::openCopyDialog()
{
    TDlgCopyGongXu dialog(this);
    // Reloads only after an accepted copy, onto the name the dialog reports.
    if (dialog.exec() == QDialog::Accepted)
        reloadAt(dialog.copiedName());
}

void TFrmGoodMan::openAssistant()
{
    TDlgGongXuXz dialog([this](const QString &product) { reloadAt(product); }, this);
    dialog.openModal();
}

void TFrmGoodMan::showEvent(QShowEvent *event)
{
    // Runs on the first show only: the choice box is emptied before the base class shows the
    // window, and the publisher label goes into status panel 3 after it.
    if (!m_shownOnce)
        m_choice->clear();
    WorkWindow::showEvent(event);
    if (!m_shownOnce)
        if (QLabel *panel = statusPanel(3))
            panel->setText(QStringLiteral("制作：") + AppInfo::publisherLabel() + QStringLiteral("       "));
    m_shownOnce = true;
}
