/*
 * Lists each piece-count record that passes the shared statistics filter, one row per record, and
 * prints or designs them with a single report template.
 */
#include "production/TfrmSCJJdetailTJ.h"

#include "app/ui/DataGrid.h"

namespace {

// Printing and designing share this template name.
const QString templateName = QStringLiteral("frSCJJdetailTj");

WindowSpec detailSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("生产计件明细统计列表");
    spec.windowKey = QStringLiteral("scjjdetailtj");
    spec.sheetName = QStringLiteral("生产计件明细统计列表");
    spec.showFooter = true;
    spec.tools = {{Tool::Query}, {Tool::First}, {Tool::Prior}, {Tool::Next},  {Tool::Last},
                  {Tool::Print}, {Tool::Set},   {Tool::Export}, {Tool::Exit}};
    auto text = [](const char *field, const char *title) {
        return GridColumn::text(QString::fromLatin1(field), QString::fromUtf8(title), 75);
    };
    auto number = [](const char *field, const char *title, const char *format) {
        return GridColumn::number(QString::fromLatin1(field), QString::fromUtf8(title), QString::fromUtf8(format), 75);
    };
    GridColumn day = text("F_DateTime", "生产日期").centred();
    day.displayFormat = QStringLiteral("yyyy-MM-dd");
    // The edit date column takes the same centring and date-only format as the production date.
    GridColumn edited = text("F_EditDate", "制单日期").centred();
    edited.displayFormat = day.displayFormat;
    // The order here is the grid's column order, with the production date first and the memo last.
    spec.columns = {day,
                    text("F_ShengChanCode", "生产单号"),
                    text("F_EmpCode", "员工编号"),
                    text("F_EmpName", "员工姓名"),
                    text("F_Dept", "部门"),
                    text("F_gxCode", "工序编号"),
                    text("F_Name", "工序名称"),
                    text("F_goodName", "产品名称"),
                    text("F_type", "产品类型"),
                    text("F_spec", "产品规格"),
                    text("F_unit", "单位"),
                    number("F_Amount", "数量", "0.00"),
                    number("F_Price", "计件单价", "￥,0.00##;-￥,0.00##"),
                    number("F_TotalPrice", "计件金额", "￥,0.00;-￥,0.00"),
                    edited,
                    text("F_Mem", "备注信息")};
    return spec;
}

} // namespace

TfrmSCJJdetailTJ::TfrmSCJJdetailTJ(QWidget *parent) : ProductionStatsWindow(detailSpec(), Panel::Detail, parent)
{
    setObjectName(QStringLiteral("frmSCJJdetailTJ"));
}

void TfrmSCJJdetailTJ::showWindow()
{
    TfrmSCJJdetailTJ window;
    window.openModal();
}

// Detail rows depend only on the filter, because this window has no summing mode.
bool TfrmSCJJdetailTJ::queryRows(RowSet &rows) { return stats().detail(filter(), rows); }

// This prints the grid's current rows through the template.
void TfrmSCJJdetailTJ::onPrint() { printReport(templateName, grid()->rows()); }

void TfrmSCJJdetailTJ::onDesign() { designReport(templateName, grid()->rows()); }
