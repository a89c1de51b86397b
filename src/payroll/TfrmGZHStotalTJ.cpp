#include "payroll/TfrmGZHStotalTJ.h"

#include "app/report/ReportService.h"
#include "app/report/ReportVariableScope.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/DataGrid.h"
#include "payroll/WageAccountingStats.h"

namespace {

const QString reportName = QStringLiteral("frGZHStotalTj");

WindowSpec totalsSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("工资核算汇总统计列表");
    spec.windowKey = QStringLiteral("gzhstotaltj");
    spec.sheetName = QStringLiteral("工资核算汇总统计列表");
    spec.tools = {{Tool::Query}, {Tool::First}, {Tool::Prior}, {Tool::Next}, {Tool::Last},
                  {Tool::Print}, {Tool::Set}, {Tool::Export}, {Tool::Exit}};
    spec.columns = WageAccountingStats::totalsColumns();
    spec.showFooter = true;
    return spec;
}

WageStatsBoxes totalsBoxes()
{
    WageStatsBoxes boxes;
    boxes.reasonAndSignature = true;
    return boxes;
}

} // namespace

TfrmGZHStotalTJ::TfrmGZHStotalTJ(QWidget *parent) : WageStatsWindow(totalsSpec(), totalsBoxes(), parent)
{
    setObjectName(QStringLiteral("frmGZHStotalTJ"));
}

bool TfrmGZHStotalTJ::queryRows(RowSet &rows) { return WageAccountingStats::totals(db(), filter(), rows); }

QVariant TfrmGZHStotalTJ::reportValue(const QString &name) const
{
    if (name.compare(QStringLiteral("memoDate"), Qt::CaseInsensitive) == 0)
        return PeriodCaption(fromDate()->bound(), toDate()->bound());
    return {};
}

void TfrmGZHStotalTJ::onPrint()
{
    const ReportVariableScope variables([this](const QString &name) { return reportValue(name); }, {QStringLiteral("memoDate")});
    PrintReport(reportName, grid()->rows());
}

void TfrmGZHStotalTJ::onDesign()
{
    const ReportVariableScope variables([this](const QString &name) { return reportValue(name); }, {QStringLiteral("memoDate")});
    DesignReport(reportName, grid()->rows());
}
