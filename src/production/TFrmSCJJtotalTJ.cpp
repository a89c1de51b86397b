/*
 * Sums the piece counts of the shared statistics filter in the mode chosen from a row of radio
 * buttons, one button per ProductionStats caption. Choosing a mode rebuilds the grid from the spec
 * and the stored layout, drops the columns that mode folds and leaves the rows empty until the
 * next query. The first layout waits for the first show. Printing, designing and saving the layout
 * all depend on the mode: template modes print the report with the mode caption as a variable, and
 * the other modes print the grid itself.
 */
#include "production/TFrmSCJJtotalTJ.h"

#include "app/AppInfo.h"
#include "app/Prompter.h"
#include "app/ui/DataGrid.h"
#include "app/ui/GridServices.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

const QString templateName = QStringLiteral("frSCJJtotalTJ");
// The same key names the window and the grid layout that is loaded and saved.
const QString layoutKey = QStringLiteral("scjjtotaltj");

WindowSpec totalsSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("生产计件汇总统计列表");
    spec.windowKey = layoutKey;
    spec.sheetName = QStringLiteral("生产计件汇总统计列表");
    spec.showFooter = true;
    spec.tools = {{Tool::Query}, {Tool::First}, {Tool::Prior}, {Tool::Next},
                  {Tool::Last},  {Tool::Print}, {Tool::Set},   {Tool::Export, QString(), QStringLiteral("输出")},
                  {Tool::Exit}};
    auto text = [](const char *field, const char *title, int width = 80) {
        return GridColumn::text(QString::fromLatin1(field), QString::fromUtf8(title), width);
    };
    GridColumn day = text("F_DateTime", "生产日期", 90).centred();
    day.displayFormat = QStringLiteral("yyyy-MM-dd");
    spec.columns = {day,
                    text("F_EmpCode", "员工编号"),
                    text("F_EmpName", "员工姓名"),
                    text("F_Dept", "部门"),
                    text("F_Gxcode", "工序编号"),
                    text("F_name", "工序名称", 100),
                    text("F_goodname", "商品名称", 100),
                    GridColumn::number(QStringLiteral("F_Amount"), QStringLiteral("数量"), QStringLiteral("0.00"), 80),
                    GridColumn::number(QStringLiteral("F_Price"), QStringLiteral("平均单价"),
                                       QStringLiteral("￥,0.00##;-￥,0.00##"), 90),
                    GridColumn::number(QStringLiteral("F_TotalPrice"), QStringLiteral("计件金额"),
                                       QStringLiteral("￥,0.00;-￥,0.00"), 100)};
    return spec;
}

} // namespace

TFrmSCJJtotalTJ::TFrmSCJJtotalTJ(QWidget *parent) : ProductionStatsWindow(totalsSpec(), Panel::Totals, parent)
{
    setObjectName(QStringLiteral("FrmSCJJtotalTJ"));
    auto *box = new QGroupBox(QStringLiteral("汇总方式"), this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto *row = new QHBoxLayout(box);
    m_modes = new QButtonGroup(this);
    const QStringList captions = ProductionStats::modeCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), box);
        button->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        // Each button's id is its caption index, which mode() casts to ProductionStats::Mode, so
        // the captions must follow the enum order.
        m_modes->addButton(button, i);
        row->addWidget(button);
    }
    // setChecked emits no idClicked, so no layout is applied here, and showEvent does the first
    // one.
    m_modes->button(0)->setChecked(true);
    addFilter(QString(), box, 4);
    connect(m_modes, &QButtonGroup::idClicked, this, &TFrmSCJJtotalTJ::applyModeLayout);

    // This window's popup: the column chooser, and saving the layout only
    // where the mode shows every column.
    auto *chooser = findChild<QAction *>(QStringLiteral("N1"));
    auto *save = findChild<QAction *>(QStringLiteral("N2"));
    // The inherited actions are renamed so the saving action ends up named N1. Its inherited
    // triggered handlers are dropped and replaced by saveLayout, which checks the mode first.
    chooser->setObjectName(QStringLiteral("N25"));
    chooser->setText(QStringLiteral("选择显示的列"));
    save->setObjectName(QStringLiteral("N1"));
    disconnect(save, &QAction::triggered, this, nullptr);
    connect(save, &QAction::triggered, this, &TFrmSCJJtotalTJ::saveLayout);
}

void TFrmSCJJtotalTJ::showWindow()
{
    TFrmSCJJtotalTJ window;
    window.openModal();
}

ProductionStats::Mode TFrmSCJJtotalTJ::mode() const { return ProductionStats::Mode(m_modes->checkedId()); }

void TFrmSCJJtotalTJ::setMode(ProductionStats::Mode mode)
{
    // click() is used rather than setChecked, so idClicked fires and the grid takes the new mode's
    // layout.
    m_modes->button(int(mode))->click();
}

void TFrmSCJJtotalTJ::showEvent(QShowEvent *event)
{
    ProductionStatsWindow::showEvent(event);
    // This runs once, on the first show, after the base class has handled the event.
    if (m_laidOut)
        return;
    m_laidOut = true;
    statusPanel(3)->setText(QStringLiteral("制作：") + AppInfo::publisherLabel() + QStringLiteral("   "));
    applyModeLayout();
}

void TFrmSCJJtotalTJ::applyModeLayout()
{
    // The rows are cleared because the columns change under them. For example, a mode that folds
    // two fields keeps eight of the ten spec columns.
    grid()->model()->clear();
    grid()->setColumns(spec().columns);
    LoadGridLayout(grid(), layoutKey);
    const QStringList folded = ProductionStats::foldedColumns(mode());
    GridColumns kept;
    // Folded names are matched without regard to case.
    for (const GridColumn &c : grid()->columns())
        if (!folded.contains(c.field, Qt::CaseInsensitive))
            kept.append(c);
    // The 合计 footer goes on whichever column comes first after folding.
    if (!kept.isEmpty())
        kept.first().withFooterText(QStringLiteral("合计"));
    grid()->setColumns(kept);
    updateRecordCount();
}

void TFrmSCJJtotalTJ::saveLayout()
{
    // In modes where savesLayout is false, saving silently does nothing. Otherwise it asks for
    // confirmation before it overwrites the stored layout.
    if (!ProductionStats::savesLayout(mode()))
        return;
    if (ShowMsg(QStringLiteral("真的要更改当前网格默认显示设置吗？"), MsgQuestion) == MsgOk)
        SaveGridLayout(grid(), layoutKey);
}

// The totals depend on both the filter and the mode that is checked now.
bool TFrmSCJJtotalTJ::queryRows(RowSet &rows) { return stats().totals(filter(), mode(), rows); }

void TFrmSCJJtotalTJ::onPrint()
{
    // With no rows, nothing is printed.
    if (grid()->rowCount() == 0)
        return;
    if (ProductionStats::printsTemplate(mode()))
        printReport(templateName, grid()->rows(), modeVariable());
    else
        printGrid(ProductionStats::gridTitle(mode()), true);
}

void TFrmSCJJtotalTJ::onDesign()
{
    // Only template modes have a report to design.
    if (ProductionStats::printsTemplate(mode()))
        designReport(templateName, grid()->rows(), modeVariable());
}

StatsWindow::MoreVariables TFrmSCJJtotalTJ::modeVariable() const
{
    // The caption is captured when this is called, so a later change of mode does not alter it.
    return {{QStringLiteral("memoCaption")}, [caption = ProductionStats::modeCaption(mode())](const QString &name) {
                return name == QLatin1String("memoCaption") ? QVariant(caption) : QVariant();
            }};
}

void TFrmSCJJtotalTJ::onExport()
{
    // Export runs only after a query has loaded the model.
    if (grid()->model()->isLoaded())
        ProductionStatsWindow::onExport();
}
