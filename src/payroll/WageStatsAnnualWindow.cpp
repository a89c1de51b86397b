/*
 * Builds the annual wage report window on the shared wage statistics window. annualSpec and
 * annualBoxes turn a Kind into the base's spec and box set. The constructor then puts a year box
 * and an item box at the front of the period row and a hidden progress bar in the status bar.
 * queryRows passes the report kind, year, item and the base's filter to WageAnnualReport, moving
 * the bar on each step callback. Printing and designing both send the year caption as memoDate to
 * the kind's template.
 */
#include "payroll/WageStatsAnnualWindow.h"

#include "app/Clock.h"
#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "app/ui/SuggestionBox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>

namespace {

WindowSpec annualSpec(const WageStatsAnnualWindow::Kind &kind)
{
    WindowSpec spec = WageStatsWindow::statsSpec(kind.caption, kind.layoutKey, kind.sheetName, true);
    spec.columns = WageAnnualReport::columns(kind.per);
    spec.descendingFirst = true;
    return spec;
}

WageStatsBoxes annualBoxes(WageAnnualReport::Per per)
{
    WageStatsBoxes boxes;
    // An empty month label makes the base build no month pickers; the year box stands in for them.
    boxes.monthLabel.clear();
    // The employee report takes a typed department only.
    boxes.departmentList = per == WageAnnualReport::Per::Department;
    return boxes;
}

} // namespace

WageStatsAnnualWindow::WageStatsAnnualWindow(const Kind &kind, QWidget *parent)
    : WageStatsWindow(annualSpec(kind), annualBoxes(kind.per), parent), m_kind(kind)
{
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("rseYear"));
    m_year->setRange(1900, 3000);
    // The range is 1900 to 3000, and the box starts at the current year from Clock.
    m_year->setValue(Clock::current().today().year());
    // The supplier reads the item names from the shared connection each time it is called.
    m_item = new SuggestionBox(QStringLiteral("cbbItem"), [] { return WageAnnualReport::itemNames(TdmData::instance().ADOcnn()); }, this);
    m_item->setMinimumWidth(120);
    m_item->setEditText(WageAnnualReport::presetItem());
    // Indexes 0 to 3 place the year and item boxes before the stretch the base constructor added
    // to this row, so they stay at the left.
    periodRow()->insertWidget(0, new QLabel(QStringLiteral("工资年份："), this));
    periodRow()->insertWidget(1, m_year);
    periodRow()->insertWidget(2, new QLabel(QStringLiteral("年报项目："), this));
    periodRow()->insertWidget(3, m_item);
    // Tab and Enter go through the boxes as they are laid out, year first.
    setTabOrder(m_year, m_item);
    setTabOrder(m_item, codeBox());
    setTabOrder(codeBox(), nameBox());
    setTabOrder(nameBox(), departmentBox());

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The maximum is the report's step count; run reports each step through the callback below.
    m_progress->setRange(0, WageAnnualReport::steps());
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    // Without a status bar named StatusBar1, the bar is placed in no status bar.
    if (auto *status = findChild<QStatusBar *>(QStringLiteral("StatusBar1")))
        status->addPermanentWidget(m_progress);
}

bool WageStatsAnnualWindow::queryRows(RowSet &rows)
{
    const QString item = m_item->currentText();
    // A blank item for the employee report only moves focus to the item box; the query below still
    // runs with the blank item.
    if (item.trimmed().isEmpty() && m_kind.per == WageAnnualReport::Per::Employee)
        m_item->setFocus();
    // Starting at 1 shows some progress before the first step callback arrives.
    m_progress->setValue(1);
    m_progress->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = WageAnnualReport(db()).run(m_kind.per, m_year->value(), item, filter(), rows,
                                                 [this](int step) { m_progress->setValue(step); });
    // The cursor is restored and the bar hidden after run returns, whether it succeeded or not.
    QApplication::restoreOverrideCursor();
    m_progress->hide();
    return done;
}

// onPrint and onDesign differ only in the design flag passed to printReport.
void WageStatsAnnualWindow::onPrint() { printReport(m_kind.reportName, WageAnnualReport::yearCaption(m_year->value())); }

void WageStatsAnnualWindow::onDesign()
{
    printReport(m_kind.reportName, WageAnnualReport::yearCaption(m_year->value()), true);
}
