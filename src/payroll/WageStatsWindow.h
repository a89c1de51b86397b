#pragma once

#include "app/ui/StatsWindow.h"
#include "payroll/WageStatsFilter.h"
#include "payroll/WageTotals.h"

class Database;
class QBoxLayout;
class QLineEdit;
class SuggestionBox;

// Builds the columns of a wage totals grid from the master wage items: the
// key columns, then every enabled money item with its title, width and
// alignment, "合计" under the first column and sums under the money columns.
// Without enabled items the grid keeps its columns; when the items cannot be
// read it says so and keeps them too.
void BuildWageTotalsGrid(DataGrid *grid, const GridColumns &keys, bool withTexts = false);

// Which query boxes a wage statistics window has.
struct WageStatsBoxes
{
    QString monthLabel = QStringLiteral("工资月份："); // empty: no month pickers
    bool fromFirstOfYear = false;
    bool employee = true;
    QString pickerName = QStringLiteral("SpeedButton1");
    bool nameFromPickerOnly = false; // the name box shows the picked employee's name
    bool department = true;
    bool departmentList = true;
    bool reasonAndSignature = false;
};

// The wage statistics windows over the monthly sheets: the query boxes,
// the employee picker, the grid of wage columns whose money format wins over
// a stored layout, and the pop-up's layout save that a window may send
// elsewhere.
class WageStatsWindow : public StatsWindow
{
    Q_OBJECT
public:
    WageStatsWindow(WindowSpec spec, const WageStatsBoxes &boxes, QWidget *parent = nullptr);

    // The spec they share: 查询, the navigation, 打印, 设置 where the window
    // designs a template, 导出 and 退出 over a grid with a footer row.
    static WindowSpec statsSpec(const QString &caption, const QString &layoutKey, const QString &sheetName,
                                bool designs = false);

    // What the boxes select.
    WageStatsFilter filter() const;

protected:
    Database &db() const;
    // 保存当前设置 after the question: cfg_Grid under the window key.
    virtual void saveLayout();
    // The columns from the master wage items, the stored layout applied and
    // the money format set again over it.
    void buildWageGrid(const GridColumns &keys, bool withTexts = false);
    void printGrid();
    // The template over the rows shown, in the preview or in the designer,
    // with memoDate answered as given.
    void printReport(const QString &templateName, const QString &memoDate, bool design = false);
    // The totals of the grouping over what the boxes select, summing the
    // money columns the grid shows.
    bool totals(WageTotals::Grouping grouping, RowSet &rows) const;

    // The row of the period boxes, where a window adds boxes of its own.
    QBoxLayout *periodRow() const { return m_periodRow; }
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }
    SuggestionBox *departmentBox() const { return m_dept; }

    void showEvent(QShowEvent *event) override;

private:
    void pickEmployee();

    QBoxLayout *m_periodRow;
    QBoxLayout *m_peopleRow;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    SuggestionBox *m_dept = nullptr;
    QLineEdit *m_reason = nullptr;
    QLineEdit *m_signature = nullptr;
    bool m_exactCode = false;
    bool m_moneyGrid = false;
    bool m_formatted = false;
};
