/*
 * Shows one month's wage sheet in an editable grid, with tools for months, employees, printing and
 * export, a department filter, and buttons to recalculate and batch-edit. Typing is gathered per
 * row: cellEdited stores the row's F_ID in m_typedId and the field names in m_typedFields,
 * applying the store's live rules on the way. writeTypedRow then saves them through saveRow.
 * Nearly every action calls writeTypedRow first and stops when it fails, so a row that cannot be
 * saved keeps its values and the cursor. While shown, the window filters key presses
 * application-wide for Enter navigation.
 */
#include "payroll/TFrmMonthWageGl.h"

#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/report/ReportService.h"
#include "app/report/ReportVariableScope.h"
#include "app/ui/DataGrid.h"
#include "app/ui/GridServices.h"
#include "app/ui/PlaceForm.h"
#include "app/ui/ToolIcons.h"
#include "app/ui/WindowKeys.h"
#include "app/ui/WorkWindow.h"
#include "payroll/MonthSheetEmployees.h"
#include "payroll/TDlgBankFileSet.h"
#include "payroll/TDlgEditWages.h"
#include "payroll/TDlgNewWage.h"
#include "payroll/TDlgOpenWage.h"
#include "shell/MainWindowRules.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QAction *menuAction(QMenu *menu, const char *name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumHeight(28);
    return b;
}

} // namespace

TFrmMonthWageGl::TFrmMonthWageGl(QWidget *parent)
    : QDialog(parent ? parent : placementOwner()), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmMonthWageGl"));
    setWindowTitle(WageSheetStore::caption());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tools->setIconSize(QSize(24, 24));
    tools->setMovable(false);
    layout->addWidget(tools);
    // Tool buttons take no focus, so clicking one leaves the grid's current cell and editor where
    // they were.
    const auto add = [this, tools](const char *name, const QString &caption, Tool icon, void (TFrmMonthWageGl::*act)()) {
        auto *b = new QToolButton(tools);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setIcon(toolIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(48);
        tools->addWidget(b);
        connect(b, &QToolButton::clicked, this, act);
        return b;
    };
    add("tbEdit", QStringLiteral("打开"), Tool::Query, &TFrmMonthWageGl::openOtherMonth);
    add("tbNew", QStringLiteral("新增"), Tool::New, &TFrmMonthWageGl::createMonth);
    add("tbDel", QStringLiteral("删除"), Tool::Del, &TFrmMonthWageGl::deleteMonth);
    tools->addSeparator();
    add("ToolButton3", QStringLiteral("增人员"), Tool::Edit, &TFrmMonthWageGl::addEmployees);
    add("ToolButton5", QStringLiteral("删人员"), Tool::Cancel, &TFrmMonthWageGl::deleteEmployee);
    tools->addSeparator();
    QToolButton *print = add("tbPrint", QStringLiteral("打印"), Tool::Print, &TFrmMonthWageGl::printSheet);
    auto *printMenu = new QMenu(print);
    connect(menuAction(printMenu, "nPrint", QStringLiteral("打印工资表")), &QAction::triggered, this, &TFrmMonthWageGl::printSheet);
    connect(menuAction(printMenu, "nPrint1", QStringLiteral("打印工资条")), &QAction::triggered, this,
            &TFrmMonthWageGl::printPayslips);
    print->setMenu(printMenu);
    // The button's main part runs its own action, and its arrow opens the menu; here the main part
    // prints the sheet.
    print->setPopupMode(QToolButton::MenuButtonPopup);
    QToolButton *design = add("ToolButton2", QStringLiteral("设置"), Tool::Set, &TFrmMonthWageGl::designPayslips);
    auto *designMenu = new QMenu(design);
    connect(menuAction(designMenu, "miSet1", QStringLiteral("设置工资条")), &QAction::triggered, this,
            &TFrmMonthWageGl::designPayslips);
    design->setMenu(designMenu);
    design->setPopupMode(QToolButton::MenuButtonPopup);
    add("ToolButton1", QStringLiteral("输出"), Tool::Export, &TFrmMonthWageGl::exportSheet);
    tools->addWidget(TDlgBankFileSet::toolButton(this, [this] {
        // The bank-file tool asks for the month through this callback: the typed row is written
        // first, and an empty month comes back when that fails or the month has no sheet.
        return writeTypedRow() && m_store.monthExists(m_month) ? m_month : QString();
    }));
    tools->addSeparator();
    add("tbExit", QStringLiteral("退出"), Tool::Exit, &TFrmMonthWageGl::reject);

    auto *head = new QWidget(this);
    auto *headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(8, 6, 8, 6);
    m_title = new QLabel(head);
    m_title->setObjectName(QStringLiteral("Label2"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    headLayout->addWidget(m_title);
    headLayout->addStretch();
    headLayout->addWidget(new QLabel(QStringLiteral("部门："), head));
    m_department = new QComboBox(head);
    m_department->setObjectName(QStringLiteral("ComboBox1"));
    m_department->setEditable(true);
    m_department->setMinimumWidth(130);
    // Editable, so a department can be typed as a filter, and NoInsert keeps typed text out of the
    // list.
    m_department->setInsertPolicy(QComboBox::NoInsert);
    headLayout->addWidget(m_department);
    headLayout->addSpacing(12);
    QPushButton *calculate = button("Button2", QStringLiteral("刷新重新计算"), head);
    QPushButton *batch = button("Button1", QStringLiteral("批量修改数据"), head);
    headLayout->addWidget(calculate);
    headLayout->addWidget(batch);
    layout->addWidget(head);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setEditable(true);
    m_grid->setShowFooter(true);
    layout->addWidget(m_grid, 1);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setMinimumWidth(120);
        // Three panels: the third stretches, and the second is kept as m_headcount.
        status->addWidget(panel, i == 2 ? 1 : 0);
        if (i == 1)
            m_headcount = panel;
    }
    layout->addWidget(status);

    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    connect(menuAction(popup, "N9", QStringLiteral("列表显示选择")), &QAction::triggered, this,
            [this] { ChooseVisibleColumns(m_grid); });
    connect(menuAction(popup, "N10", QStringLiteral("保存当前显示")), &QAction::triggered, this, &TFrmMonthWageGl::saveLayout);
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup opens at the click, mapped from the view's viewport to screen coordinates.
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint &at) { popup->popup(m_grid->view()->viewport()->mapToGlobal(at)); });

    connect(calculate, &QPushButton::clicked, this, &TFrmMonthWageGl::calculate);
    connect(batch, &QPushButton::clicked, this, &TFrmMonthWageGl::batchEdit);
    connect(m_department, &QComboBox::currentTextChanged, this, [this] {
        // The rows are listed again only after the typed row is written; if that fails, the filter
        // text changes but the listed rows stay.
        if (writeTypedRow())
            listRows();
    });
    connect(m_grid->model(), &GridModel::cellEdited, this,
            [this](int row, const QString &field) { cellEdited(row, field); });
    // Leaving a row writes what was typed into it; a row that cannot be
    // written keeps the cursor, with its values, until it can.
    connect(m_grid, &DataGrid::currentRowChanged, this, [this](int row) {
        // m_writing is raised while the queued move back runs, so that move is not taken as
        // leaving the row. Nothing happens either when no row has been typed into or when the
        // cursor is already on the typed row.
        if (m_writing || m_typedId == 0 || rowOfId(m_typedId) == row)
            return;
        // Back once the move has finished: the selection is still changing.
        if (!writeTypedRow())
            QMetaObject::invokeMethod(this, [this] {
                const QScopedValueRollback<bool> quiet(m_writing, true);
                // The row is found again by F_ID rather than by its old position.
                m_grid->setCurrentRow(rowOfId(m_typedId));
            }, Qt::QueuedConnection);
    });
}

// The application-wide filter is also removed on destruction, for a window destroyed while still
// shown.
TFrmMonthWageGl::~TFrmMonthWageGl() { qApp->removeEventFilter(this); }

void TFrmMonthWageGl::showWindow()
{
    const QString month =
        MainWindowRules::monthToOpen(TdmData::instance(), [] { return NewWageSheet(placementOwner()); });
    // An empty month opens no window.
    if (month.isEmpty())
        return;
    // The window lives on the stack: ShowMonthSheet runs it modally, so it is destroyed when exec
    // returns.
    TFrmMonthWageGl window;
    window.ShowMonthSheet(month);
}

int TFrmMonthWageGl::ShowMonthSheet(const QString &month)
{
    openMonth(month);
    PlaceForm(this, 0);
    return exec();
}

void TFrmMonthWageGl::openMonth(const QString &month)
{
    // A row that cannot be written keeps the current month on screen and switches nothing.
    if (!writeTypedRow())
        return;
    m_month = month;
    // The rows are listed under whatever department text the box already holds, and
    // fillDepartments keeps that text.
    listRows();
    fillDepartments();
    buildColumns();
}

void TFrmMonthWageGl::listRows()
{
    // The rows come back where they were: same row, same columns in sight.
    const int current = m_grid->currentRow();
    QScrollBar *across = m_grid->view()->horizontalScrollBar();
    // The current row and horizontal scroll are taken before the rows are replaced, and restored
    // afterwards.
    const int scrolled = across->value();
    RowSet rows;
    m_store.loadRows(m_month, m_department->currentText(), rows);
    // Every caller has written the typed row before listing, so clearing the typed state here
    // discards no pending edit.
    m_typedId = 0;
    m_typedFields.clear();
    m_grid->setRows(std::move(rows));
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentRow(std::clamp(current, 0, m_grid->rowCount() - 1));
    across->setValue(scrolled);
    m_title->setText(WageSheetStore::title(m_month));
    m_headcount->setText(WageSheetStore::headcountText(m_grid->rowCount()));
}

void TFrmMonthWageGl::fillDepartments()
{
    // The typed filter stays; refilling the list is no change of it.
    const QSignalBlocker quiet(m_department);
    const QString typed = m_department->currentText();
    m_department->clear();
    m_department->addItems(m_store.departments(m_month));
    // clear() emptied the edit text, so the typed filter is put back, and the blocker keeps both
    // steps from listing rows again.
    m_department->setEditText(typed);
}

void TFrmMonthWageGl::buildColumns()
{
    GridColumns columns;
    // Painting is paused while the columns are replaced; when the store does not report Built, the
    // current columns stay.
    m_grid->setUpdatesEnabled(false);
    if (m_store.sheetColumns(m_month, columns) == WageSheetStore::Columns::Built)
        m_grid->setColumns(columns);
    m_grid->setUpdatesEnabled(true);
}

int TFrmMonthWageGl::rowOfId(qint64 id) const
{
    const RowSet &rows = m_grid->rows();
    const int field = rows.fieldIndex(QStringLiteral("F_ID"));
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, field).toLongLong() == id)
            return r;
    // A linear search by F_ID gives -1 when no listed row carries the id.
    return -1;
}

void TFrmMonthWageGl::cellEdited(int row, const QString &field)
{
    const qint64 id = m_grid->rows().value(row, QStringLiteral("F_ID")).toLongLong();
    // Typing into another row first writes the pending one; if that fails, the edit in the new row
    // is not recorded as typed.
    if (m_typedId != 0 && m_typedId != id && !writeTypedRow())
        return;
    m_typedId = id;
    // Field names are kept in lower case, so one field is recorded once whatever case it arrives
    // in.
    m_typedFields.insert(field.toLower());
    GridModel *model = m_grid->model();
    const auto value = [model, row](const QString &f) { return model->value(row, f); };
    // liveRules gets the edited field and a reader of the row's current values, and it returns
    // further fields to set. Each of those is written into the model and marked typed, so it is
    // saved with the row.
    for (const auto &[changed, newValue] : WageSheetStore::liveRules(field, value)) {
        model->setValue(row, changed, newValue);
        m_typedFields.insert(changed.toLower());
    }
}

bool TFrmMonthWageGl::writeTypedRow()
{
    // What is still being typed into a cell belongs to the row.
    QTableView *view = m_grid->view();
    if (QWidget *editor = view->indexWidget(view->currentIndex()))
        Q_EMIT view->itemDelegate()->commitData(editor);
    if (m_typedId == 0)
        return true;
    const int row = rowOfId(m_typedId);
    QList<WageSheetStore::Typed> typed;
    for (const QString &field : std::as_const(m_typedFields))
        typed.append({field, ColumnCaption(m_grid, field), m_grid->rows().value(row, field)});
    const WageSheetStore::Saved saved = m_store.saveRow(m_typedId, typed);
    if (saved == WageSheetStore::Saved::Refused || saved == WageSheetStore::Saved::Failed)
        return false;
    m_typedId = 0;
    m_typedFields.clear();
    return true;
}

void TFrmMonthWageGl::openOtherMonth()
{
    // With no month stored at all, the picker does not open.
    if (!m_store.anyMonth())
        return;
    const QString picked = PickMonth(this);
    if (!picked.isEmpty())
        openMonth(picked);
}

void TFrmMonthWageGl::createMonth()
{
    if (!writeTypedRow())
        return;
    TDlgNewWage dialog(this);
    // A month the dialog makes or keeps is opened here as soon as monthReady fires, while the
    // dialog can still be open.
    connect(&dialog, &TDlgNewWage::monthReady, this, &TFrmMonthWageGl::openMonth);
    dialog.openModal();
}

void TFrmMonthWageGl::deleteMonth()
{
    // Only an existing month that the store deletes clears the window; m_month keeps its value.
    if (!m_store.monthExists(m_month) || !m_store.deleteMonth(m_month))
        return;
    // The pending typed row is dropped without being written, since its sheet is gone.
    m_typedId = 0;
    m_typedFields.clear();
    m_grid->model()->clear();
    {
        // The list is emptied without the change handler, so no rows are listed for the deleted
        // month.
        const QSignalBlocker quiet(m_department);
        m_department->clear();
    }
    m_grid->setColumns({});
    m_headcount->setText(WageSheetStore::headcountText(0));
}

void TFrmMonthWageGl::addEmployees()
{
    if (!m_store.monthExists(m_month) || !writeTypedRow())
        return;
    // When employees are added, both the rows and the department list are read again.
    if (AddEmployeesToSheet(m_month, this)) {
        listRows();
        fillDepartments();
    }
}

void TFrmMonthWageGl::deleteEmployee()
{
    const int row = m_grid->currentRow();
    if (!m_store.monthExists(m_month) || row < 0 || !writeTypedRow())
        return;
    // The row's F_ID and F_Name are passed to the store, and the rows are listed again only when
    // it deletes.
    if (m_store.deleteRow(m_grid->rows().value(row, QStringLiteral("F_ID")).toLongLong(),
                          m_grid->rows().text(row, QStringLiteral("F_Name"))))
        listRows();
}

void TFrmMonthWageGl::printSheet()
{
    if (m_store.monthExists(m_month) && writeTypedRow())
        PrintGrid(m_grid, WageSheetStore::caption(), {}, QStringLiteral("date"), 0);
}

QVariant TFrmMonthWageGl::reportValue(const QString &name) const
{
    return WageSheetStore::reportValue(name, m_title->text(), m_grid->columns());
}

void TFrmMonthWageGl::printPayslips()
{
    if (!writeTypedRow())
        return;
    // The scope lasts until the function returns, so the report's variables resolve through
    // reportValue while PrintReport runs.
    ReportVariableScope variables([this](const QString &name) { return reportValue(name); }, WageSheetStore::reportVariables());
    PrintReport(WageSheetStore::payslipTemplate(), m_grid->rows());
}

void TFrmMonthWageGl::designPayslips()
{
    if (!writeTypedRow())
        return;
    ReportVariableScope variables([this](const QString &name) { return reportValue(name); }, WageSheetStore::reportVariables());
    DesignReport(WageSheetStore::payslipTemplate(), m_grid->rows());
}

void TFrmMonthWageGl::exportSheet()
{
    // Export needs rows loaded in the grid rather than an existing month.
    if (m_grid->model()->isLoaded() && writeTypedRow())
        ExportGridToExcel(m_grid, m_title->text(), true);
}

void TFrmMonthWageGl::calculate()
{
    // Rows are listed again only when the typed row was written and the store's calculation
    // succeeded.
    if (writeTypedRow() && m_store.calculate(m_month))
        listRows();
}

void TFrmMonthWageGl::batchEdit()
{
    if (!m_store.monthExists(m_month) || !writeTypedRow())
        return;
    TDlgEditWages dialog(m_month, this);
    // Rows are listed again only when the batch dialog closes with OK.
    if (dialog.openModal() == QDialog::Accepted)
        listRows();
}

void TFrmMonthWageGl::saveLayout()
{
    if (ShowMsg(QStringLiteral("真的要保存当前网格设置吗？"), MsgQuestion) == MsgOk)
        SaveGridLayout(m_grid, m_month);
}

void TFrmMonthWageGl::reject()
{
    // Closing writes the row being typed into, like leaving it does.
    if (!writeTypedRow() && ShowMsg(WageSheetStore::unsavedQuestion(), MsgQuestion) != MsgOk)
        return;
    QDialog::reject();
}

bool TFrmMonthWageGl::event(QEvent *event)
{
    // The window sees keys before its controls while it is shown.
    if (event->type() == QEvent::Show)
        qApp->installEventFilter(this);
    else if (event->type() == QEvent::Hide)
        qApp->removeEventFilter(this);
    return QDialog::event(event);
}

bool TFrmMonthWageGl::eventFilter(QObject *watched, QEvent *event)
{
    // A key press on any widget of this window other than a cell editor goes to enterMovesFocus,
    // and the event is consumed when that function handles it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this
        && !isCellEditor(static_cast<QWidget *>(watched)) && enterMovesFocus(this, static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
