/*
 * Lists the piece-count records chosen by the query bar's production period, query type and value,
 * and passes adding and changing to the entry dialog. Each query copies the bar into m_lastQuery
 * before the store fills the rows, and refresh re-prices from that copy, not from the bar. The
 * entry dialog and refresh both return through reloadAt, which re-runs the query and puts the
 * cursor back on a record by its F_ID. The chosen type decides whether the value is typed into a
 * line edit or picked from a suggestion box that the store fills.
 */
#include "production/TFrmSCJJcountGl.h"

#include "app/Clock.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/report/ReportService.h"
#include "app/report/ReportVariableScope.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/DataGrid.h"
#include "app/ui/SuggestionBox.h"
#include "app/ui/TextLimit.h"
#include "production/TFrmSCJJcountEdit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Printing and designing both use this one template name, so they always work on the same report
// layout.
const QString templateName = QStringLiteral("frSCJJcountGL");
const QString priceFormat = QStringLiteral("￥,0.00##;-￥,0.00##");

// The list window's toolbar, footer and one grid column per record field. The date lambda centres
// its column and shows only the date part, and the text lambda defaults to a width of 80.
WindowSpec pieceCountListSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("员工生产计件管理");
    spec.windowKey = QStringLiteral("shengchancountgl");
    spec.sheetName = QStringLiteral("员工生产计件管理列表");
    spec.showFooter = true;
    spec.tools = {{Tool::New},   {Tool::Edit},   {Tool::Del},   {Tool::First},
                  {Tool::Prior}, {Tool::Next},   {Tool::Last},  {Tool::Refresh},
                  {Tool::Print}, {Tool::Set, QStringLiteral("tbset")}, {Tool::Export, QString(), QStringLiteral("输出")},
                  {Tool::Exit}};
    auto date = [](const char *field, const char *title) {
        GridColumn c = GridColumn::text(QString::fromLatin1(field), QString::fromUtf8(title), 90).centred();
        c.displayFormat = QStringLiteral("yyyy-MM-dd");
        return c;
    };
    auto text = [](const char *field, const char *title, int width = 80) {
        return GridColumn::text(QString::fromLatin1(field), QString::fromUtf8(title), width);
    };
    // The order here is the grid's column order. reloadAt and onDelete read F_ID from the row set
    // even though no column shows it.
    spec.columns = {date("F_DateTime", "生产日期"),
                    text("F_ShengChanCode", "生产单号", 90),
                    text("F_EmpCode", "员工编号"),
                    text("F_EmpName", "员工姓名"),
                    text("F_Dept", "班组"),
                    text("F_gxCode", "工序编号"),
                    text("F_Name", "工序名称", 100),
                    text("F_goodName", "产品名称", 100),
                    text("F_type", "产品类型"),
                    text("F_spec", "产品规格"),
                    text("F_unit", "单位", 50),
                    GridColumn::number(QStringLiteral("F_Amount"), QStringLiteral("数量"), QStringLiteral("0.00"), 80),
                    GridColumn::number(QStringLiteral("F_Price"), QStringLiteral("计件单价"), priceFormat, 90),
                    GridColumn::number(QStringLiteral("F_TotalPrice"), QStringLiteral("计件金额"), priceFormat, 100),
                    date("F_EditDate", "制单日期"),
                    text("F_Mem", "备注信息", 180)};
    return spec;
}

} // namespace

TFrmSCJJcountGl::TFrmSCJJcountGl(QWidget *parent)
    : WorkWindow(pieceCountListSpec(), parent), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmSCJJcountGl"));
    // Clock supplies today, so both bounds open on the same date.
    const QDate today = Clock::current().today();
    m_from = new CheckedDateEdit(this);
    m_from->setObjectName(QStringLiteral("dtpFromDate"));
    m_from->setDate(today);
    m_to = new CheckedDateEdit(this);
    m_to->setObjectName(QStringLiteral("dtpToDate"));
    m_to->setDate(today);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboBox1"));
    // queryType() casts the selected index straight to PieceCountQuery::Type, so the order of
    // typeNames() must follow that enum.
    m_type->addItems(PieceCountQuery::typeNames());
    m_type->setCurrentIndex(-1);
    m_type->setMinimumWidth(100);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("Edit1"));
    m_value->setMinimumWidth(150);
    // The values in use for the chosen query type, fresh whenever the box is entered.
    m_choice = new SuggestionBox(QStringLiteral("ComboBox2"),
                                 [this] { return m_store.queryChoices(queryType()); }, this);
    m_choice->setMinimumWidth(150);
    // The suggestion box stays hidden until a type that offers choices is picked, and
    // queryTypeChanged swaps it with m_value.
    m_choice->hide();
    QToolButton *run = makeQueryButton();

    queryBar()->addWidget(new QLabel(QStringLiteral("生产日期："), this));
    queryBar()->addWidget(new QLabel(QStringLiteral("自"), this));
    queryBar()->addWidget(m_from);
    queryBar()->addWidget(new QLabel(QStringLiteral("至"), this));
    queryBar()->addWidget(m_to);
    queryBar()->addSpacing(12);
    queryBar()->addWidget(new QLabel(QStringLiteral("查询类型："), this));
    queryBar()->addWidget(m_type);
    queryBar()->addSpacing(8);
    queryBar()->addWidget(new QLabel(QStringLiteral("查询内容："), this));
    queryBar()->addWidget(m_value);
    queryBar()->addWidget(m_choice);
    queryBar()->addWidget(run);
    queryBar()->addStretch();

    // Any change of a period bound lists its records at once.
    for (CheckedDateEdit *picker : {m_from, m_to})
        connect(picker, &CheckedDateEdit::changed, this, [this] { runQuery(); });
    // Every change of type clears both value boxes, so a value never carries over to a different
    // kind of search.
    connect(m_type, &QComboBox::currentIndexChanged, this, &TFrmSCJJcountGl::queryTypeChanged);
}

void TFrmSCJJcountGl::showWindow()
{
    // The window is a local, so it lasts only while openModal keeps this call from returning.
    TFrmSCJJcountGl window;
    window.openModal();
}

PieceCountQuery TFrmSCJJcountGl::queryFromBar() const
{
    PieceCountQuery query;
    query.from = m_from->bound();
    query.to = m_to->bound();
    query.type = queryType();
    // Only the box that fits the type is read: a type that offers choices reads the suggestion
    // box's text, and any other type reads the line edit.
    query.value = PieceCountQuery::offersChoices(query.type) ? m_choice->currentText() : m_value->text();
    return query;
}

PieceCountQuery::Type TFrmSCJJcountGl::queryType() const
{
    return static_cast<PieceCountQuery::Type>(m_type->currentIndex());
}

void TFrmSCJJcountGl::queryTypeChanged()
{
    const PieceCountQuery::Type type = queryType();
    const bool choice = PieceCountQuery::offersChoices(type);
    m_value->clear();
    m_choice->setEditText(QString());
    // The suggestions are refilled for the new type straight away, before the box is shown.
    m_choice->refill();
    m_value->setVisible(!choice);
    m_choice->setVisible(choice);
    // A value longer than the field it is searched in cannot match.
    const QString field = PieceCountQuery::searchedField(type);
    // Types with no searched field put no length limit on the value box.
    if (!field.isEmpty())
        limitToField(choice ? static_cast<QWidget *>(m_choice) : m_value, PieceCountQuery::searchedTable(type), field,
                     QStringLiteral("查询内容"));
}

bool TFrmSCJJcountGl::queryRows(RowSet &rows)
{
    // The copy is taken before listing, so onRefresh later re-prices exactly the records this
    // query returned, even if the bar has been edited since.
    m_lastQuery = queryFromBar();
    return m_store.list(m_lastQuery, rows);
}

void TFrmSCJJcountGl::afterQuery()
{
    // The count is written only when status panel 2 exists.
    if (QLabel *panel = statusPanel(2))
        panel->setText(QStringLiteral("计件记录：") + QString::number(grid()->rowCount()));
}

void TFrmSCJJcountGl::reloadAt(qint64 id)
{
    runQuery();
    // This is a linear scan by F_ID over the rows just queried. onRefresh passes 0 when no row was
    // current.
    for (int r = 0; r < grid()->rowCount(); ++r)
        if (grid()->rows().value(r, QStringLiteral("F_ID")).toLongLong() == id) {
            grid()->setCurrentRow(r);
            return;
        }
    // If the id is not listed, the cursor goes to the last row. For example, with 5 rows the
    // cursor lands on row 4, and with no rows it is left alone.
    if (grid()->rowCount() > 0)
        grid()->setCurrentRow(grid()->rowCount() - 1);
}

void TFrmSCJJcountGl::onNew()
{
    // The callback lets the dialog reopen this list on each record it saves, which can happen
    // several times in continuous adding.
    TFrmSCJJcountEdit dialog(TFrmSCJJcountEdit::Mode::Add, grid(), [this](qint64 id) { reloadAt(id); }, this);
    dialog.openModal();
}

void TFrmSCJJcountGl::onEdit()
{
    // Change mode edits the grid's current row, so an empty list is refused with an error message
    // before the dialog opens.
    if (grid()->rowCount() == 0) {
        ShowMsg(QStringLiteral("此表为空，没有记录需要修改！"), MsgError);
        return;
    }
    TFrmSCJJcountEdit dialog(TFrmSCJJcountEdit::Mode::Change, grid(), [this](qint64 id) { reloadAt(id); }, this);
    dialog.openModal();
}

void TFrmSCJJcountGl::onDelete()
{
    const int row = grid()->currentRow();
    // The store handles the confirmation and the deletion, and the list is re-queried only when
    // the store reports that a record was deleted.
    if (grid()->rowCount() == 0 || row < 0)
        return;
    const RowSet &rows = grid()->rows();
    if (m_store.confirmAndDelete(rows.value(row, QStringLiteral("F_ID")).toLongLong(),
                                 rows.text(row, QStringLiteral("F_EmpName")), rows.text(row, QStringLiteral("F_Name"))))
        runQuery();
}

void TFrmSCJJcountGl::onRefresh()
{
    // The records listed take the present prices of their steps (the query
    // they were listed by, not what the bar may hold since); the list then
    // shows what was written.
    const qint64 current = grid()->currentRow() >= 0
        ? grid()->rows().value(grid()->currentRow(), QStringLiteral("F_ID")).toLongLong()
        : 0;
    // Re-pricing needs a query to have run, because it works from m_lastQuery. The callback then
    // reopens the list on the remembered record.
    if (hasQueried())
        m_store.reprice(m_lastQuery, [this, current] { reloadAt(current); });
}

// For the length of this call, ReportVariableScope answers memoDate with the period caption and
// answers any other name with an empty QVariant.
void TFrmSCJJcountGl::withPeriodCaption(const std::function<void()> &report)
{
    // The caption comes from the bar's current bounds, not from m_lastQuery.
    const QString period = PeriodCaption(m_from->bound(), m_to->bound());
    ReportVariableScope variables([period](const QString &name) {
        return name == QLatin1String("memoDate") ? QVariant(period) : QVariant();
    });
    report();
}

void TFrmSCJJcountGl::onPrint()
{
    // This prints the rows the grid holds right now.
    withPeriodCaption([this] { PrintReport(templateName, grid()->rows()); });
}

void TFrmSCJJcountGl::onDesign()
{
    // Design gets the same template and rows, so memoDate is also available while the layout is
    // being edited.
    withPeriodCaption([this] { DesignReport(templateName, grid()->rows()); });
}
