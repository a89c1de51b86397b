/*
 * The main window builds one QAction per ShellActions row, keyed by name in m_actions, and sends
 * every trigger to runAction. The menu bar, the tool bar and the grouped buttons of the left-side
 * tab pages all look those actions up by name. This is why createActions runs before createMenus,
 * createToolBar and createPages. Page buttons and two tool bar buttons follow their action's
 * visibility. applyGating therefore only sets action and menu visibility and then calls
 * arrangePages to regrid the page buttons. A one-second timer refreshes the clock label and the
 * date-time status panel, and closing the window asks for confirmation.
 */
#include "shell/TFrmMain.h"

#include "app/AppInfo.h"
#include "app/Clock.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "app/ui/GridServices.h"
#include "app/ui/PlaceForm.h"
#include "misc/TfrmAboutInfo.h"
#include "shell/MainWindowRules.h"
#include "shell/ShellActions.h"
#include "shell/ShellIcons.h"
#include "shell/ShellPages.h"
#include "shell/ShellWindows.h"
#include "shell/SideTabBar.h"
#include "shell/TfrmOperLogin.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The page control: tabs on the left, each a picture over its caption.
class PageControl : public QTabWidget
{
public:
    explicit PageControl(QWidget *parent) : QTabWidget(parent)
    {
        setTabBar(new SideTabBar(this));
        // The tabs sit on the west side, drawn by SideTabBar.
        setTabPosition(QTabWidget::West);
        setDocumentMode(true);
    }
};

// Set on each page body. The role property set on labels, frames and buttons selects which rule
// applies.
const char *const pageStyle = R"(
QWidget#pageBody { background: #fbfcfe; }
QLabel[role="pageTitle"] { color: #1d3f72; font-size: 20px; font-weight: bold; }
QLabel[role="pageText"] { color: #5d6b80; }
QLabel[role="heading"] { color: #1d3f72; font-weight: bold; }
QFrame[role="mark"] { background: #f0a030; border-radius: 2px; }
QFrame[role="rule"] { color: #d5dde8; }
QToolButton[role="pageButton"] { border: 1px solid transparent; border-radius: 8px; padding: 4px; color: #24324a; }
QToolButton[role="pageButton"]:hover { background: #e6effb; border-color: #a9c4ea; }
QToolButton[role="pageButton"]:pressed { background: #d2e2f7; }
)";

// A button stays with its action: it shows while the action is visible.
void followAction(QWidget *button, QAction *action)
{
    // The button gets its starting visibility once, then follows visibleChanged. The button is the
    // connection's context, so the connection ends with the button.
    button->setVisible(action->isVisible());
    QObject::connect(action, &QAction::visibleChanged, button, [button, action] { button->setVisible(action->isVisible()); });
}

// A heading over a group of page buttons: an orange mark and the text.
QWidget *groupHeading(QWidget *parent, const QString &text)
{
    auto *heading = new QWidget(parent);
    auto *line = new QHBoxLayout(heading);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto *mark = new QFrame(heading);
    mark->setProperty("role", "mark");
    mark->setFixedSize(4, 16);
    auto *label = new QLabel(text, heading);
    label->setProperty("role", "heading");
    line->addWidget(mark);
    line->addWidget(label, 1);
    return heading;
}

} // namespace

// The order matters. Menus, tool bar and pages look up actions that createActions must already
// have made, and tick and fitStatusPanels need the clock label and the status panels.
TFrmMain::TFrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(caption());
    setPlacementOwner(this);
    registerShellWindows();

    createActions();
    createMenus();
    createToolBar();
    createPages();
    createStatusBar();

    // Only the employee export reads it; it is never shown.
    m_exportGrid = new DataGrid(this);
    m_exportGrid->setObjectName(QStringLiteral("DBGridEh1"));
    m_exportGrid->setColumns(MainWindowRules::employeeExportColumns());
    m_exportGrid->setEditable(false);
    m_exportGrid->hide();

    // tick() also runs once at once, so the clock is not blank for the first second.
    // fitStatusPanels follows it so panel 3 already holds its text when widths are measured.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TFrmMain::tick);
    m_timer->start();
    tick();
    fitStatusPanels();

    PlaceForm(this, 2);
}

// The trimmed product name, a space, then the version text.
QString TFrmMain::caption() { return AppInfo::productName().trimmed() + QLatin1Char(' ') + AppInfo::versionText(); }

void TFrmMain::createActions()
{
    // Each action stores its category as a property and triggers runAction with its own name. The
    // name is copied into the lambda, so it outlives the row it came from.
    for (const ShellAction &row : ShellActions::all()) {
        auto *a = new QAction(ShellIcons::action(row.name), row.caption, this);
        a->setObjectName(row.name);
        a->setProperty("category", row.category);
        a->setStatusTip(row.caption);
        const QString name = row.name;
        connect(a, &QAction::triggered, this, [this, name] { runAction(name); });
        m_actions.insert(row.name, a);
    }
}

// These items are not put in m_actions, so the per-action loop in applyGating never touches them.
QAction *TFrmMain::plainItem(const QString &objectName, const QString &text)
{
    auto *a = new QAction(text, this);
    a->setObjectName(objectName);
    return a;
}

void TFrmMain::createMenus()
{
    auto menu = [this](const char *name, const char *caption) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // Items are looked up in m_actions by object name, so each name must match a ShellActions row.
    auto add = [this](QMenu *m, std::initializer_list<const char *> names) {
        for (const char *n : names)
            m->addAction(m_actions.value(QString::fromLatin1(n)));
    };

    QMenu *system = menu("mi100", "系统管理");
    add(system, {"Action101", "Action102", "Action103"});
    system->addSeparator();
    // Quitting calls close(), so it passes through closeEvent and its question.
    QAction *quit = plainItem(QStringLiteral("N5"), QStringLiteral("退出系统"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    system->addAction(quit);

    add(menu("mi200", "基本资料"), {"Action201", "Action202", "Action203"});

    QMenu *daily = menu("mi300", "日常管理");
    add(daily, {"Action301", "Action302", "Action303"});
    daily->addSeparator();
    add(daily, {"Action304", "Action305"});

    QMenu *reports = menu("N3", "报表中心");
    add(reports, {"Action501", "Action502", "Action503", "Action504"});
    reports->addSeparator();
    add(reports, {"Action505", "Action506", "Action507", "Action508", "Action509", "Action510"});

    QMenu *maintenance = menu("N22", "数据维护");
    // Listed in this order, not in the order of their numbers.
    add(maintenance, {"Action406", "Action402", "Action403", "Action401"});
    maintenance->addSeparator();
    add(maintenance, {"Action404", "Action405"});

    // None of these items is an entry of m_actions. Each one calls its handler directly.
    QMenu *tools = menu("nFz", "辅助功能");
    QAction *calculator = plainItem(QStringLiteral("N24"), QStringLiteral("计算器"));
    connect(calculator, &QAction::triggered, this, [] { MainWindowRules::startCalculator(); });
    QAction *editor = plainItem(QStringLiteral("N25"), QStringLiteral("笔记本"));
    connect(editor, &QAction::triggered, this, [] { MainWindowRules::startEditor(); });
    QAction *help = plainItem(QStringLiteral("N8"), QStringLiteral("帮助文件"));
    connect(help, &QAction::triggered, this, [] { MainWindowRules::openHelp(); });
    QAction *about = plainItem(QStringLiteral("N7"), QStringLiteral("关于我们"));
    connect(about, &QAction::triggered, this, &TFrmMain::showAbout);
    QAction *website = plainItem(QStringLiteral("N27"), QStringLiteral("访问我们的网站"));
    connect(website, &QAction::triggered, this, [] { MainWindowRules::openWebsite(); });
    tools->addAction(calculator);
    tools->addAction(editor);
    tools->addSeparator();
    tools->addAction(help);
    tools->addAction(about);
    tools->addAction(website);
}

QMenu *TFrmMain::topMenu(const QString &objectName) const
{
    // Only direct children are searched. The top-level menus from addMenu are children of the menu
    // bar.
    return menuBar()->findChild<QMenu *>(objectName, Qt::FindDirectChildrenOnly);
}

void TFrmMain::createToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setStyleSheet(QStringLiteral("QToolBar { spacing: 2px; padding: 2px 6px; }"
                                      "QToolButton { min-width: 62px; padding: 2px 4px; }"));

    // Returns the button together with the QAction that addWidget gives back. In a tool bar,
    // hiding the widget's action, not the widget, decides what shows.
    auto button = [bar](const char *name, const QString &text, const QIcon &icon) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setIcon(icon);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        return std::make_pair(b, bar->addWidget(b));
    };
    auto [relogin, reloginItem] = button("ToolButton1", QStringLiteral("重新登录"), ShellIcons::tool(QStringLiteral("relogin")));
    connect(relogin, &QToolButton::clicked, this, &TFrmMain::relogin);
    bar->addSeparator();
    auto [printer, printerItem] = button("ToolButton2", QStringLiteral("打印设置"), ShellIcons::tool(QStringLiteral("printer")));
    connect(printer, &QToolButton::clicked, this, [] { Prompter::current().printerSetup(); });
    // Bound to their actions: they come and go with them. In a tool bar the
    // item, not the button, decides what shows.
    for (const auto &[name, text, actionName] :
         {std::tuple{"ToolButton7", "压缩数据", "Action406"}, std::tuple{"ToolButton3", "备份恢复", "Action402"}}) {
        QAction *a = m_actions.value(QString::fromLatin1(actionName));
        auto [b, item] = button(name, QString::fromUtf8(text), a->icon());
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        item->setVisible(a->isVisible());
        connect(a, &QAction::visibleChanged, item, [item = item, a] { item->setVisible(a->isVisible()); });
    }
    bar->addSeparator();
    // Like the menu's quit item, this goes through closeEvent.
    auto [exit, exitItem] = button("ToolButton4", QStringLiteral("退出"), ShellIcons::tool(QStringLiteral("exit")));
    connect(exit, &QToolButton::clicked, this, &QWidget::close);
    Q_UNUSED(reloginItem);
    Q_UNUSED(printerItem);
    Q_UNUSED(exitItem);

    // The expanding spacer pushes the clock to the right end of the bar.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);

    m_clock = new QLabel(bar);
    m_clock->setObjectName(QStringLiteral("Label1"));
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->setMinimumWidth(150);
    m_clock->setStyleSheet(QStringLiteral(
        "QLabel#Label1 { color: #eaf6ff; font-size: 26px; font-weight: bold; padding: 4px 14px;"
        " border-radius: 8px; border: 1px solid #0d2c55;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b5d9c, stop:1 #143664); }"));
    bar->addWidget(m_clock);
}

// Each tab is a zero-margin wrapper around a styled body holding the title, the description and a
// rule. The body's layout is returned so createPages can append the groups below them.
QVBoxLayout *TFrmMain::newPage(const ShellPage &page)
{
    auto *tab = new QWidget;
    tab->setObjectName(page.objectName);
    auto *outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(tab);
    body->setObjectName(QStringLiteral("pageBody"));
    // A plain QWidget paints a style sheet background only with this attribute set.
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QString::fromUtf8(pageStyle));
    outer->addWidget(body);

    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 16, 24, 12);
    layout->setSpacing(4);
    auto *title = new QLabel(page.caption, body);
    title->setProperty("role", "pageTitle");
    auto *text = new QLabel(page.description, body);
    text->setProperty("role", "pageText");
    text->setWordWrap(true);
    auto *rule = new QFrame(body);
    rule->setFrameShape(QFrame::HLine);
    rule->setProperty("role", "rule");
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addSpacing(4);
    layout->addWidget(rule);
    layout->addSpacing(8);
    m_pages->addTab(tab, ShellIcons::page(page.objectName), page.caption);
    return layout;
}

// Text and icon are copied from the action once. Clicks trigger the action, and visibility follows
// it through followAction. Large buttons are 124 by 96 with the text under a 48-pixel icon; small
// ones are 196 by 46 with the text beside a 32-pixel icon.
QToolButton *TFrmMain::pageButton(QWidget *parent, const QString &actionName, bool large)
{
    QAction *a = m_actions.value(actionName);
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("btn") + actionName);
    b->setProperty("role", "pageButton");
    b->setText(a->text());
    b->setIcon(a->icon());
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::TabFocus);
    if (large) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(48, 48));
        b->setFixedSize(124, 96);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(196, 46);
    }
    connect(b, &QToolButton::clicked, a, &QAction::trigger);
    followAction(b, a);
    return b;
}

void TFrmMain::createPages()
{
    m_pages = new PageControl(this);
    m_pages->setObjectName(QStringLiteral("RzPageControl1"));
    setCentralWidget(m_pages);

    for (const ShellPage &page : ShellPages::all()) {
        QVBoxLayout *layout = newPage(page);
        for (const PageGroup &group : page.groups) {
            auto *box = new QWidget(layout->parentWidget());
            auto *column = new QVBoxLayout(box);
            // The extra top margin of 4 is added only when the group has a heading.
            column->setContentsMargins(0, group.heading.isEmpty() ? 0 : 4, 0, 0);
            column->setSpacing(4);
            if (!group.heading.isEmpty())
                column->addWidget(groupHeading(box, group.heading));
            auto *grid = new QGridLayout;
            grid->setHorizontalSpacing(10);
            grid->setVerticalSpacing(page.largeButtons ? 6 : 4);
            // The buttons keep to the left; the room to spare goes to the right.
            grid->setColumnStretch(group.columns, 1);
            column->addLayout(grid);
            layout->addWidget(box);
            // The view keeps the group, its box, its grid and its buttons keyed by action name, so
            // arrangePages can move the buttons later.
            PageGroupView view{&group, box, grid, {}};
            for (const QString &action : group.actions)
                view.buttons.insert(action, pageButton(box, action, page.largeButtons));
            m_groups.append(view);
        }
        layout->addStretch(1);
    }
    m_pages->setCurrentIndex(0);
    // This gives the first layout, using the actions' visibility at startup.
    arrangePages();
}

void TFrmMain::arrangePages()
{
    // The Gating is built from the actions visible right now, so PageGroup::cells can place only
    // their buttons.
    Gating shown;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        if (it.value()->isVisible())
            shown.visibleActions.insert(it.key());
    for (const PageGroupView &view : std::as_const(m_groups)) {
        // Every button is taken out of the grid first. Otherwise a button left out of the new
        // cells would keep its old cell.
        for (QToolButton *button : view.buttons)
            view.grid->removeWidget(button);
        const QList<PageCell> cells = view.group->cells(shown);
        for (const PageCell &cell : cells)
            view.grid->addWidget(view.buttons.value(cell.action), cell.row, cell.column);
        // A group with no cells is hidden together with its heading.
        view.box->setVisible(!cells.isEmpty());
    }
}

namespace {
// The designed widths of the status panels; the last one takes the rest.
constexpr int designedPanelWidths[] = {60, 80, 100, 140, 0};
} // namespace

void TFrmMain::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panels 1 and 3 start empty. showLogin fills panel 1, and showLogin and tick fill panel 3.
    const QStringList texts{QStringLiteral(" 当前用户"), QString(), QStringLiteral(" 当前日期时间"), QString(),
                            AppInfo::applicationTitle()};
    for (int i = 0; i < texts.size(); ++i) {
        auto *panel = new QLabel(texts.at(i), bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // A width of 0 marks the last panel. It takes the stretch and is right-aligned instead of
        // getting a fixed width.
        if (designedPanelWidths[i] > 0) {
            bar->addWidget(panel);
        } else {
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bar->addWidget(panel, 1);
        }
        m_panels.append(panel);
    }
}

void TFrmMain::fitStatusPanels()
{
    // At least the designed width; wider only where the font or the text needs it.
    for (int i = 0; i < m_panels.size(); ++i)
        if (designedPanelWidths[i] > 0) {
            // For example, a text 120 wide in a frame of 1 gives 120 + 2 + 8 = 130. This beats the
            // designed 100, so the panel becomes 130 wide.
            QLabel *panel = m_panels.at(i);
            panel->setFixedWidth(qMax(designedPanelWidths[i], panel->fontMetrics().horizontalAdvance(panel->text())
                                                                  + 2 * panel->frameWidth() + 8));
        }
    // A main window shrinks to what its pages need, and pages with few
    // buttons need little; the panels squeezed below their texts would then
    // be laid over one another. The window stays as wide as the status bar.
    // Measured with the widths just set, not the ones laid out before.
    statusBar()->layout()->invalidate();
    statusBar()->layout()->activate();
    statusBar()->setMinimumWidth(statusBar()->minimumSizeHint().width());
}

// QList::value returns nullptr for an index outside 0 to 4.
QLabel *TFrmMain::statusPanel(int index) const { return m_panels.value(index); }

void TFrmMain::tick()
{
    // Both the clock and panel 3 are formatted from the same moment.
    const QDateTime now = Clock::current().now();
    m_clock->setText(MainWindowRules::clockText(now));
    m_panels.at(3)->setText(MainWindowRules::timePanelText(now));
}

void TFrmMain::applyGating(const Gating &gating)
{
    // Each action's visibility is set from gating.sees, which also shows or hides its page and
    // tool bar buttons.
    for (const ShellAction &row : ShellActions::all())
        m_actions.value(row.name)->setVisible(gating.sees(row.name));
    // Only the menus listed in gatedMenus are touched. One that is not found on the menu bar is
    // skipped.
    for (const GatedMenu &menu : ShellActions::gatedMenus())
        if (QMenu *m = topMenu(menu.objectName))
            m->menuAction()->setVisible(gating.visibleMenus.contains(menu.objectName));
    // Buttons hidden by the loop above keep their grid cells until arrangePages regrids them.
    arrangePages();
}

void TFrmMain::showLogin(const QString &operatorName, const QDateTime &at)
{
    m_panels.at(1)->setText(MainWindowRules::operatorPanelText(operatorName));
    m_panels.at(3)->setText(MainWindowRules::timePanelText(at));
    // A new operator name can change panel 1's width, so the panels are fitted again.
    fitStatusPanels();
}

void TFrmMain::runAction(const QString &name)
{
    TdmData &dm = TdmData::instance();
    // Three actions are handled here. Every other name opens its window through WindowRegistry.
    if (name == QLatin1String("Action401"))
        MainWindowRules::chooseDataFolder(dm);
    else if (name == QLatin1String("Action405"))
        exportEmployees();
    else if (name == QLatin1String("Action406"))
        MainWindowRules::compactDatabase(dm);
    else
        WindowRegistry::open(name);
}

bool TFrmMain::exportEmployees()
{
    RowSet rows;
    // Returns false when the query fails, and nothing is exported.
    if (!TdmData::instance().OpenQuery(MainWindowRules::employeeExportStatement(), rows))
        return false;
    m_exportGrid->setRows(std::move(rows));
    // The export counts as written when ExportGridToExcel returns a non-empty result.
    const bool written = !ExportGridToExcel(m_exportGrid, QStringLiteral("员工资料"), true).isEmpty();
    // The rows are not kept once the workbook is written.
    m_exportGrid->setRows(RowSet());
    return written;
}

void TFrmMain::relogin() { TfrmOperLogin::run(LoginRules::Mode::ChangeOperator, this, this); }

void TFrmMain::showAbout()
{
    TfrmAboutInfo about(this);
    about.exec();
}

void TFrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shownOnce makes the work after the first show run only once, however often the window is
    // shown again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // After the window has painted: the backup may take a while or ask.
    QTimer::singleShot(0, this, &TFrmMain::firstShown);
}

void TFrmMain::firstShown()
{
    // Dates read and print as yyyy-MM-dd throughout the program by its own
    // formats; the user's desktop settings are left alone.
    setWindowTitle(caption());
    // Runs only after the first show, deferred by the zero-delay timer in showEvent.
    MainWindowRules::runScheduledBackup(TdmData::instance());
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    // The window closes only when the answer is MsgOk. Any other answer keeps it open.
    if (ShowMsg(MainWindowRules::closeQuestion(), MsgQuestion) == MsgOk)
        event->accept();
    else
        event->ignore();
}
