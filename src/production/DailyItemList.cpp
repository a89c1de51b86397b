/*
 * A list window over one kind's wg_EnterOut rows, filtered by a period and one query condition.
 * The query bar's widgets make up the DailyItemFilter that queryRows passes to the DailyItemStore,
 * and WorkWindow shows the resulting rows in the grid. New and edit open a modal DailyItemDialog,
 * whose save reruns the query and puts the cursor on the saved row. Delete confirms first and then
 * reruns the query. The print and set buttons carry menus that print or design the kind's voucher
 * or list template, with the period caption available as a report variable.
 */
#include "production/DailyItemList.h"

#include "app/Clock.h"
#include "app/TdmData.h"
#include "app/report/ReportService.h"
#include "app/report/ReportVariableScope.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/DataGrid.h"
#include "app/ui/SuggestionBox.h"
#include "app/ui/TextLimit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// Two decimals are always shown, and two more only when present.
const QString moneyFormat = QStringLiteral("￥,0.00##;-￥,0.00##");

WindowSpec dailyListSpec(const DailyItemKind &kind)
{
    WindowSpec spec;
    spec.caption = kind.listCaption;
    spec.windowKey = kind.layoutKey;
    spec.sheetName = kind.exportTitle;
    spec.showFooter = true;
    spec.tools = {{Tool::New},   {Tool::Edit}, {Tool::Del},
                  {Tool::First}, {Tool::Prior}, {Tool::Next},
                  {Tool::Last},  {Tool::Print}, {Tool::Set, QStringLiteral("ToolButton1")},
                  {Tool::Export, QString(), QStringLiteral("输出")}, {Tool::Exit}};
    GridColumn date = GridColumn::text(QStringLiteral("F_MakeDate"), kind.dateTitle, 90).centred();
    date.displayFormat = QStringLiteral("yyyy-MM-dd");
    // The footer shows "合计：" under the code column and the sum of the amounts under F_Price.
    spec.columns = {GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码")).withFooterText(QStringLiteral("合计：")),
                    GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("员工姓名")),
                    GridColumn::text(QStringLiteral("F_ItemName"), kind.itemTitle, 100),
                    GridColumn::text(QStringLiteral("F_Type"), QStringLiteral("项目类型"), 90),
                    GridColumn::number(QStringLiteral("F_Price"), QStringLiteral("金额"), moneyFormat, 100).withSum(),
                    GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("说明"), 180),
                    date,
                    GridColumn::text(QStringLiteral("F_Maker"), QStringLiteral("负责人"))};
    return spec;
}

} // namespace

DailyItemList::DailyItemList(const DailyItemKind &kind, QWidget *parent)
    : WorkWindow(dailyListSpec(kind), parent), m_store(TdmData::instance(), kind)
{
    // The object name is the class name minus its first letter, so "TFrmEnterInMan" gives
    // "FrmEnterInMan".
    setObjectName(kind.listClass.mid(1));
    const QDate today = Clock::current().today();
    m_from = new CheckedDateEdit(this);
    m_from->setObjectName(QStringLiteral("dtpFromDate"));
    m_from->checkBox()->setText(QStringLiteral("自"));
    // The period starts as the first of the current month through today.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to = new CheckedDateEdit(this);
    m_to->setObjectName(QStringLiteral("dtpToDate"));
    m_to->checkBox()->setText(QStringLiteral("至"));
    m_to->setDate(today);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboBox1"));
    // filter and queryTypeChanged cast the combo's index to DailyItemFilter::Type, so these names
    // must come in the enum's order.
    m_type->addItems(DailyItemStore::queryTypeNames());
    m_type->setMinimumWidth(100);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("Edit1"));
    m_value->setMinimumWidth(150);
    // The item names or types in use, fresh each time the box is entered.
    m_choice = new SuggestionBox(QStringLiteral("ComboBox2"), [this] { return m_store.queryChoices(filter().type); }, this);
    m_choice->setMinimumWidth(150);
    // It stays hidden until a query type that takes its value from a list is chosen;
    // queryTypeChanged decides which box shows.
    m_choice->hide();

    queryBar()->addWidget(new QLabel(QStringLiteral("生产日期："), this));
    queryBar()->addWidget(m_from);
    queryBar()->addSpacing(4);
    queryBar()->addWidget(m_to);
    queryBar()->addSpacing(12);
    queryBar()->addWidget(new QLabel(QStringLiteral("查询类型："), this));
    queryBar()->addWidget(m_type);
    queryBar()->addSpacing(4);
    queryBar()->addWidget(m_value);
    queryBar()->addWidget(m_choice);
    queryBar()->addWidget(makeQueryButton());
    queryBar()->addStretch();

    addMenu(Tool::Print, kind.printVoucherText, kind.printListText, false);
    addMenu(Tool::Set, kind.designVoucherText, kind.designListText, true);

    // This runs once before the connection is made, so the right value box shows from the start.
    queryTypeChanged();
    connect(m_type, &QComboBox::currentIndexChanged, this, &DailyItemList::queryTypeChanged);
    // Any change of the period lists it again.
    for (CheckedDateEdit *picker : {m_from, m_to})
        connect(picker, &CheckedDateEdit::changed, this, [this] {
            // Before the first query, a date change lists nothing.
            if (hasQueried())
                runQuery();
        });
}

void DailyItemList::addMenu(Tool tool, const QString &voucher, const QString &list, bool design)
{
    // The menu hangs on the tool's own button: MenuButtonPopup keeps the button's click and opens
    // the menu from its arrow. Print passes design false and Set passes true.
    QToolButton *button = this->tool(tool);
    auto *menu = new QMenu(button);
    connect(menu->addAction(voucher), &QAction::triggered, this, [this, design] { printVoucher(design); });
    connect(menu->addAction(list), &QAction::triggered, this, [this, design] { printList(design); });
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

DailyItemFilter DailyItemList::filter() const
{
    DailyItemFilter f;
    f.from = m_from->bound();
    f.to = m_to->bound();
    f.type = static_cast<DailyItemFilter::Type>(m_type->currentIndex());
    // The value comes from whichever box the type shows, either the list box or the line edit.
    f.value = DailyItemStore::choosesValue(f.type) ? m_choice->currentText() : m_value->text();
    return f;
}

void DailyItemList::queryTypeChanged()
{
    const auto type = static_cast<DailyItemFilter::Type>(m_type->currentIndex());
    const bool chosen = DailyItemStore::choosesValue(type);
    // Both boxes are emptied so that a value entered for the former type is not searched in the
    // new field.
    m_value->clear();
    m_choice->clear();
    m_choice->setEditText(QString());
    m_value->setVisible(!chosen);
    m_choice->setVisible(chosen);
    // A value longer than the field it is searched in cannot match.
    const QString field = DailyItemStore::queryField(type);
    // A type without a field sets no length limit.
    if (!field.isEmpty())
        limitToField(chosen ? static_cast<QWidget *>(m_choice) : m_value, QStringLiteral("wg_EnterOut"), field,
                     QStringLiteral("查询内容"));
}

bool DailyItemList::queryRows(RowSet &rows) { return m_store.list(filter(), rows); }

void DailyItemList::reloadAt(qint64 id)
{
    runQuery();
    const RowSet &rows = grid()->rows();
    // The cursor defaults to the last row, so with five rows and the id missing it lands on row 4.
    // With no rows, at is -1 and the cursor is left alone.
    int at = rows.rowCount() - 1;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, QStringLiteral("F_ID")).toLongLong() == id) {
            at = r;
            break;
        }
    if (at >= 0)
        grid()->setCurrentRow(at);
}

void DailyItemList::openDialog(DailyItemDialog::Mode mode)
{
    // The dialog is owned here and destroyed when openModal returns; its saved callback reloads
    // this list at the saved id.
    const std::unique_ptr<DailyItemDialog> dialog = createDialog(mode, [this](qint64 id) { reloadAt(id); });
    dialog->openModal();
}

void DailyItemList::onNew() { openDialog(DailyItemDialog::Mode::Add); }

void DailyItemList::onEdit()
{
    // There is nothing to change on an empty list or without a current row.
    if (grid()->rowCount() > 0 && grid()->currentRow() >= 0)
        openDialog(DailyItemDialog::Mode::Change);
}

void DailyItemList::onDelete()
{
    const int row = grid()->currentRow();
    if (grid()->rowCount() == 0 || row < 0)
        return;
    // The row's id and name go to the store, and the list is queried again only when it reports
    // the row deleted.
    if (m_store.confirmAndDelete(grid()->rows().value(row, QStringLiteral("F_ID")).toLongLong(),
                                 grid()->rows().text(row, QStringLiteral("F_Name"))))
        runQuery();
}

QString DailyItemList::periodCaption() const { return PeriodCaption(m_from->bound(), m_to->bound()); }

void DailyItemList::printTemplate(const QString &name, bool design)
{
    const QString period = periodCaption();
    // While the scope lives, the report's memoDate variable, in any letter case, answers the
    // period caption; the lambda returns an empty QVariant for any other name.
    ReportVariableScope variables(
        [period](const QString &variable) {
            return variable.compare(QLatin1String("memoDate"), Qt::CaseInsensitive) == 0 ? QVariant(period)
                                                                                           : QVariant();
        },
        {QStringLiteral("memoDate")});
    if (design)
        DesignReport(name, grid()->rows());
    else
        PrintReport(name, grid()->rows());
}

// The voucher and the list differ only in which of the kind's templates they name.
void DailyItemList::printVoucher(bool design) { printTemplate(kind().voucherTemplate, design); }

void DailyItemList::printList(bool design) { printTemplate(kind().listTemplate, design); }
