#include "payroll/TfrmBMGZtotalTJ.h"

#include "app/ui/DataGrid.h"
#include "payroll/WageTotals.h"

namespace {

WindowSpec departmentSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("部门工资汇总统计列表");
    spec.windowKey = QStringLiteral("bmgztotaltj");
    spec.appliesLayout = true;
    spec.sheetName = QStringLiteral("部门工资汇总统计列表");
    spec.tools = {{Tool::Query}, {Tool::First}, {Tool::Prior}, {Tool::Next}, {Tool::Last},
                  {Tool::Print}, {Tool::Export}, {Tool::Exit}};
    spec.descendingFirst = true;
    spec.showFooter = true;
    return spec;
}

WageStatsBoxes departmentBoxes() { return {}; }

} // namespace

TfrmBMGZtotalTJ::TfrmBMGZtotalTJ(QWidget *parent) : WageStatsWindow(departmentSpec(), departmentBoxes(), parent)
{
    setObjectName(QStringLiteral("frmBMGZtotalTJ"));
    buildWageGrid({GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("所属部门"), 100).locked(),
                   GridColumn::number(QStringLiteral("F_num"), QStringLiteral("人数"), QStringLiteral("0"), 60).locked()});
}

bool TfrmBMGZtotalTJ::queryRows(RowSet &rows) { return totals(WageTotals::Grouping::Department, rows); }

void TfrmBMGZtotalTJ::saveLayout() { WageTotals::saveIntoMasterItems(db(), grid()->columns()); }
