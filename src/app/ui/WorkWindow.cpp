/*
 * Builds the common work window, top to bottom: a tool bar of declared tools, a query bar, the
 * data grid and four status panels, plus a context menu on the grid. Tool buttons and shortcut
 * keys both end in trigger, which calls the on… hooks or moves the record navigator. The navigator
 * and the grid's current row follow each other both ways. runQuery fills the grid from queryRows
 * and then refreshes counts and tool states. While shown, the window filters the application's key
 * presses and turns shortcuts into tool clicks.
 */
#include "app/ui/WorkWindow.h"

#include "app/AppInfo.h"
#include "app/Prompter.h"
#include "app/ui/DataGrid.h"
#include "app/ui/GridServices.h"
#include "app/ui/PlaceForm.h"
#include "app/ui/ToolIcons.h"
#include "app/ui/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

struct ToolInfo
{
    const char *name;
    const char *caption;
};

// A value outside the switch gets an empty name and caption.
ToolInfo toolInfo(Tool tool)
{
    switch (tool) {
    case Tool::New: return {"tbNew", "新增"};
    case Tool::Edit: return {"tbEdit", "修改"};
    case Tool::Del: return {"tbDel", "删除"};
    case Tool::Save: return {"tbSave", "保存"};
    case Tool::Cancel: return {"tbCancel", "取消"};
    case Tool::Query: return {"tbQuery", "查询"};
    case Tool::First: return {"tbFirst", "首项"};
    case Tool::Prior: return {"tbPrior", "前项"};
    case Tool::Next: return {"tbNext", "后项"};
    case Tool::Last: return {"tbLast", "末项"};
    case Tool::Refresh: return {"tbRefresh", "刷新"};
    case Tool::Print: return {"tbPrint", "打印"};
    case Tool::Set: return {"tbSet", "设置"};
    case Tool::Export: return {"tbExport", "导出"};
    case Tool::Exit: return {"tbExit", "退出"};
    }
    return {"", ""};
}

// The tools that need rows to work on: navigation, print, design and export. Statistics windows
// keep these grey until their first successful query.
bool isResultTool(Tool tool)
{
    switch (tool) {
    case Tool::First:
    case Tool::Prior:
    case Tool::Next:
    case Tool::Last:
    case Tool::Print:
    case Tool::Set:
    case Tool::Export: return true;
    default: return false;
    }
}

} // namespace

QString WorkWindow::defaultObjectName(Tool tool) { return QString::fromUtf8(toolInfo(tool).name); }

QString WorkWindow::defaultCaption(Tool tool) { return QString::fromUtf8(toolInfo(tool).caption); }

// Without a parent the dialog is owned by placementOwner(). Maximize and minimize buttons are
// added to the dialog frame.
WorkWindow::WorkWindow(WindowSpec spec, QWidget *parent)
    : QDialog(parent ? parent : placementOwner()), m_spec(std::move(spec))
{
    setWindowTitle(m_spec.caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    buildToolBar();
    layout->addWidget(m_toolBar);

    auto *queryHost = new QWidget(this);
    m_queryBar = new QHBoxLayout(queryHost);
    m_queryBar->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(queryHost);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setColumns(m_spec.columns);
    m_grid->setDescendingFirst(m_spec.descendingFirst);
    m_grid->setShowFooter(m_spec.showFooter);
    layout->addWidget(m_grid, 1);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // There are four panels. updateRecordCount writes index 2 and the first show writes index 3,
    // the only panel that stretches and is right-aligned.
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setMinimumWidth(i == 3 ? 0 : 90);
        status->addWidget(panel, i == 3 ? 1 : 0);
        m_panels.append(panel);
    }
    m_panels.at(3)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(status);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *n1 = m_popup->addAction(QStringLiteral("显示字段列表"));
    n1->setObjectName(QStringLiteral("N1"));
    QAction *n2 = m_popup->addAction(QStringLiteral("保存当前设置"));
    n2->setObjectName(QStringLiteral("N2"));
    connect(n1, &QAction::triggered, this, [this] { ChooseVisibleColumns(m_grid); });
    connect(n2, &QAction::triggered, this, [this] {
        // The question is asked even when there is no window key. The layout is saved only when
        // there is one and the answer was OK.
        if (ShowMsg(QStringLiteral("真的要保存当前网格设置吗？"), MsgQuestion) == MsgOk && !m_spec.windowKey.isEmpty())
            SaveGridLayout(m_grid, m_spec.windowKey);
    });
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_grid->view()->viewport()->mapToGlobal(at)); });

    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this] {
        if (QToolButton *edit = tool(Tool::Edit); edit && edit->isEnabled())
            edit->click();
    });
    // Every grid row change is passed to the navigator. navigate blocks this signal when it moves
    // the grid itself.
    connect(m_grid, &DataGrid::currentRowChanged, this, [this](int row) { m_navigator.setCurrent(row); });

    if (m_spec.family == WindowSpec::Statistics)
        for (auto it = m_tools.cbegin(); it != m_tools.cend(); ++it)
            if (isResultTool(it.key()))
                it.value()->setEnabled(false);
}

// The filter is removed here as well as on Hide, so qApp never keeps a filter on a destroyed
// window.
WorkWindow::~WorkWindow() { qApp->removeEventFilter(this); }

void WorkWindow::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setMovable(false);
    for (const ToolDecl &decl : m_spec.tools) {
        auto *button = new QToolButton(m_toolBar);
        button->setObjectName(decl.objectName.isEmpty() ? defaultObjectName(decl.tool) : decl.objectName);
        button->setText(decl.caption.isEmpty() ? defaultCaption(decl.tool) : decl.caption);
        button->setIcon(toolIcon(decl.tool));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        // NoFocus keeps the focus in the control being edited when a tool is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(48);
        // A separator goes before each of these three tools, splitting the bar into groups.
        if (decl.tool == Tool::Exit || decl.tool == Tool::First || decl.tool == Tool::Print)
            m_toolBar->addSeparator();
        m_toolBar->addWidget(button);
        m_tools.insert(decl.tool, button);
        // Each button reports its own tool to trigger, the same path the shortcuts reach through
        // click.
        connect(button, &QToolButton::clicked, this, [this, tool = decl.tool] { trigger(tool); });
    }
}

void WorkWindow::trigger(Tool tool)
{
    switch (tool) {
    case Tool::New: onNew(); break;
    case Tool::Edit: onEdit(); break;
    case Tool::Del: onDelete(); break;
    case Tool::Save: onSave(); break;
    case Tool::Cancel: onCancel(); break;
    case Tool::Query: onQuery(); break;
    case Tool::Refresh: onRefresh(); break;
    case Tool::First: navigate(&RecordNavigator::first); break;
    case Tool::Prior: navigate(&RecordNavigator::prior); break;
    case Tool::Next: navigate(&RecordNavigator::next); break;
    case Tool::Last: navigate(&RecordNavigator::last); break;
    case Tool::Print: onPrint(); break;
    case Tool::Set: onDesign(); break;
    case Tool::Export: onExport(); break;
    case Tool::Exit: close(); break;
    }
}

// The query bar's run button calls runQuery directly, bypassing trigger and onQuery.
QToolButton *WorkWindow::makeQueryButton()
{
    auto *run = new QToolButton(this);
    run->setObjectName(QStringLiteral("SpeedButton1"));
    run->setText(QStringLiteral("查询"));
    run->setIcon(toolIcon(Tool::Query));
    run->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(run, &QToolButton::clicked, this, [this] { runQuery(); });
    return run;
}

QLabel *WorkWindow::statusPanel(int index) const { return m_panels.value(index); }

void WorkWindow::setToolEnabled(Tool tool, bool enabled)
{
    if (QToolButton *button = m_tools.value(tool))
        button->setEnabled(enabled);
}

// When queryRows fails, the grid and navigator stay as they were and false is returned. Otherwise
// the navigator is reset from the grid only after the rows are in. Result tools are enabled on a
// statistics window's first successful query. afterQuery runs last, when the count and tool states
// are already current.
bool WorkWindow::runQuery()
{
    RowSet rows;
    if (!queryRows(rows))
        return false;
    m_grid->setRows(std::move(rows));
    m_navigator.reset(m_grid->rowCount(), m_grid->currentRow());
    if (!m_queried && m_spec.family == WindowSpec::Statistics)
        for (auto it = m_tools.cbegin(); it != m_tools.cend(); ++it)
            if (isResultTool(it.key()))
                it.value()->setEnabled(true);
    m_queried = true;
    updateRecordCount();
    afterQuery();
    return true;
}

void WorkWindow::updateRecordCount()
{
    // List windows show, for example, 记录数：12 and other families 记录数/12.
    const QString label = m_spec.family == WindowSpec::List ? QStringLiteral("记录数：") : QStringLiteral("记录数/");
    m_panels.at(2)->setText(label + QString::number(m_grid->rowCount()));
}

// The navigator moves first and the grid follows. The signal blocker stops currentRowChanged from
// feeding the row back into the navigator. A negative current, as on an empty grid, leaves the
// grid alone.
void WorkWindow::navigate(void (RecordNavigator::*step)())
{
    (m_navigator.*step)();
    if (m_navigator.current() >= 0 && m_navigator.current() != m_grid->currentRow()) {
        const QSignalBlocker quiet(m_grid);
        m_grid->setCurrentRow(m_navigator.current());
    }
    showNavigatorState();
}

void WorkWindow::showNavigatorState()
{
    setToolEnabled(Tool::First, m_navigator.firstEnabled());
    setToolEnabled(Tool::Prior, m_navigator.priorEnabled());
    setToolEnabled(Tool::Next, m_navigator.nextEnabled());
    setToolEnabled(Tool::Last, m_navigator.lastEnabled());
}

void WorkWindow::onExport() { ExportGridToExcel(m_grid, m_spec.sheetName, true); }

// PlaceForm positions the window before exec starts the modal loop.
int WorkWindow::openModal()
{
    PlaceForm(this, 0);
    return exec();
}

// Its work runs only on the first show, so a dialog hidden and shown again keeps its layout and
// rows. List windows query at once; other families wait for the user.
void WorkWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (!m_spec.windowKey.isEmpty()) {
        if (m_spec.appliesLayout)
            ApplyColumnLayout(m_grid, m_spec.windowKey);
        else
            LoadGridLayout(m_grid, m_spec.windowKey);
    }
    m_panels.at(3)->setText(AppInfo::publisherLabel() + QStringLiteral("  "));
    if (m_spec.family == WindowSpec::List)
        runQuery();
}

bool WorkWindow::event(QEvent *event)
{
    // The window sees keys before its controls while it is shown.
    if (event->type() == QEvent::Show)
        qApp->installEventFilter(this);
    else if (event->type() == QEvent::Hide)
        qApp->removeEventFilter(this);
    return QDialog::event(event);
}

// The filter sees every key press in the application. Only presses sent to widgets inside this
// window are handled, and a handled key is swallowed before its control gets it.
bool WorkWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        if (handleKey(static_cast<QKeyEvent *>(event)))
            return true;
    return QDialog::eventFilter(watched, event);
}

bool WorkWindow::handleKey(QKeyEvent *event)
{
    // While a cell is edited, Delete, Home, End and Esc belong to the editor.
    if (isCellEditor(focusWidget()))
        return false;
    // The keypad flag is dropped so keypad keys count as unmodified.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Escape goes to onEscape, and being swallowed here it never reaches the dialog's own reject.
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        onEscape();
        return true;
    }
    // The New, Edit, Save and Delete shortcuts work only in List windows. Query and the navigation
    // keys work in every family.
    const bool list = m_spec.family == WindowSpec::List;
    std::optional<Tool> tool;
    if (mods == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_A: if (list) tool = Tool::New; break;
        case Qt::Key_E: if (list) tool = Tool::Edit; break;
        case Qt::Key_Q: tool = Tool::Query; break;
        case Qt::Key_S: if (list) tool = Tool::Save; break;
        default: break;
        }
    } else if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_PageUp: tool = Tool::Prior; break;
        case Qt::Key_PageDown: tool = Tool::Next; break;
        case Qt::Key_End: tool = Tool::Last; break;
        case Qt::Key_Home: tool = Tool::First; break;
        case Qt::Key_Delete: if (list) tool = Tool::Del; break;
        default: break;
        }
    }
    if (tool) {
        QToolButton *button = m_tools.value(*tool);
        // A missing or grey button leaves the key unused, so it reaches the focused control; Home
        // in a line edit still moves the cursor when First is disabled.
        if (!button || !button->isEnabled())
            return false;
        // Query gets animateClick, which shows the press and clicks after a short delay; other
        // tools click at once.
        if (*tool == Tool::Query)
            button->animateClick();
        else
            button->click();
        return true;
    }
    // Anything that is not a shortcut goes to enterMovesFocus, which acts only on Return and
    // Enter.
    return enterMovesFocus(this, event);
}
