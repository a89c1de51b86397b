/*
 * Sets up a WageStatsWindow as the detailed wage statistics list, titled by detailSpec and with
 * the reason-and-signature box on. Rows come from WageAccountingStats::detailRows under the
 * window's filter, printing prints the grid, and saving the layout writes the grid's columns into
 * the master wage items.
 */
#include "payroll/TFrmGZHSdetailTJ.h"

#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "payroll/WageAccountingStats.h"
#include "payroll/WageTotals.h"

namespace {

WindowSpec detailSpec()
{
    WindowSpec spec = WageStatsWindow::statsSpec(QStringLiteral("工资核算明细统计列表"), QString(), QStringLiteral("工资核算明细统计列表"));
    return spec;
}

WageStatsBoxes detailBoxes()
{
    WageStatsBoxes boxes;
    boxes.reasonAndSignature = true;
    return boxes;
}

} // namespace

TFrmGZHSdetailTJ::TFrmGZHSdetailTJ(QWidget *parent) : WageStatsWindow(detailSpec(), detailBoxes(), parent)
{
    setObjectName(QStringLiteral("FrmGZHSdetailTJ"));
    buildWageGrid(WageAccountingStats::detailKeys(), true);
}

bool TFrmGZHSdetailTJ::queryRows(RowSet &rows) { return WageAccountingStats::detailRows(db(), filter(), rows); }

void TFrmGZHSdetailTJ::saveLayout() { WageTotals::saveIntoMasterItems(db(), grid()->columns()); }
