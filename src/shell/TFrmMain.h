#pragma once

#include "shell/LoginRules.h"

#include <QHash>
#include <QMainWindow>

class DataGrid;
class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
struct PageGroup;
struct ShellPage;

// The program's only permanent window: every function as an action, reached
// from the menu bar, the buttons of the tab pages and the tool bar; a clock,
// the operator and the product line in the status bar.
class TFrmMain : public QMainWindow, public LoginTarget
{
    Q_OBJECT
public:
    explicit TFrmMain(QWidget *parent = nullptr);

    static QString caption();

    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *topMenu(const QString &objectName) const;
    QTabWidget *pages() const { return m_pages; }
    // The five panels of the status bar, 0 to 4.
    QLabel *statusPanel(int index) const;
    DataGrid *exportGrid() const { return m_exportGrid; }

    // What an action does when it is triggered.
    void runAction(const QString &name);
    // "重新登录": the login in change-of-operator mode.
    void relogin();
    // The clock, every second.
    void tick();
    // "员工资料导出(Excel)": every employee into a new workbook, shown.
    bool exportEmployees();
    // "关于我们".
    void showAbout();

    void applyGating(const Gating &gating) override;
    void showLogin(const QString &operatorName, const QDateTime &at) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createPages();
    void createStatusBar();
    // Widens the panels to their texts and keeps the window from squeezing them.
    void fitStatusPanels();
    void firstShown();
    QVBoxLayout *newPage(const ShellPage &page);
    QToolButton *pageButton(QWidget *parent, const QString &actionName, bool large);
    // Lays the page buttons of the visible actions out group by group, one
    // after another; a group with none of them is hidden with its heading.
    void arrangePages();

    struct PageGroupView
    {
        const PageGroup *group;
        QWidget *box;
        QGridLayout *grid;
        QHash<QString, QToolButton *> buttons;
    };
    QAction *plainItem(const QString &objectName, const QString &text);

    QHash<QString, QAction *> m_actions;
    QTabWidget *m_pages = nullptr;
    QList<PageGroupView> m_groups;
    QList<QLabel *> m_panels;
    QLabel *m_clock = nullptr;
    QTimer *m_timer = nullptr;
    DataGrid *m_exportGrid = nullptr;
    bool m_shownOnce = false;
};
