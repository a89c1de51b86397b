/*
 * Shows each employee's gross, net and difference totals. The grid's columns and its rows both
 * come from WageAccountingStats, with the rows filled through its totals query and this window's
 * filter. Printing and designing both open the frGZHStotalTj report, captioned with the chosen
 * month range.
 */
#include "payroll/TfrmGZHStotalTJ.h"

#include "app/report/ReportService.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/DataGrid.h"
#include "payroll/WageAccountingStats.h"

namespace {

const QString reportName = QStringLiteral("frGZHStotalTj");

WindowSpec totalsSpec()
{
    WindowSpec spec = WageStatsWindow::statsSpec(QStringLiteral("工资核算汇总统计列表"), QStringLiteral("gzhstotaltj"),
                                                 QStringLiteral("工资核算汇总统计列表"), true);
    spec.columns = WageAccountingStats::totalsColumns();
    return spec;
}

WageStatsBoxes totalsBoxes()
{
    WageStatsBoxes boxes;
    // This is the only one of these windows that asks for the reason and signature boxes. Every
    // other box keeps its default.
    boxes.reasonAndSignature = true;
    return boxes;
}

} // namespace

TfrmGZHStotalTJ::TfrmGZHStotalTJ(QWidget *parent) : WageStatsWindow(totalsSpec(), totalsBoxes(), parent)
{
    setObjectName(QStringLiteral("frmGZHStotalTJ"));
}

bool TfrmGZHStotalTJ::queryRows(RowSet &rows) { return WageAccountingStats::totals(db(), filter(), rows); }

QString TfrmGZHStotalTJ::period() const { return PeriodCaption(fromDate()->bound(), toDate()->bound()); }

void TfrmGZHStotalTJ::onPrint() { printReport(reportName, period()); }

// Uses the same report and caption as printing; the trailing true is the only difference.
void TfrmGZHStotalTJ::onDesign() { printReport(reportName, period(), true); }
