#include "payroll/TFrmWagePutOutGl.h"

#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "app/ui/GridServices.h"
#include "app/ui/SuggestionBox.h"
#include "app/ui/TextLimit.h"
#include "payroll/TDlgBankFileSet.h"
#include "payroll/TDlgOpenWage.h"
#include "shell/MainWindowRules.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString layoutKey = QStringLiteral("wageputout");

WindowSpec payoutSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("工资发放分钱管理");
    spec.showFooter = true;
    // 打开 takes the place of 刷新, which no key presses, so that none of
    // the list keys opens another month by accident.
    spec.tools = {{Tool::Refresh, QStringLiteral("tbOpen"), QStringLiteral("打开")},
                  {Tool::Del, QStringLiteral("ToolButton5"), QStringLiteral("删人员")},
                  {Tool::Print},
                  {Tool::Export, QStringLiteral("ToolButton1"), QStringLiteral("输出")},
                  {Tool::Exit}};
    spec.columns = PayoutStore::designedColumns();
    return spec;
}

} // namespace

TFrmWagePutOutGl::TFrmWagePutOutGl(QWidget *parent)
    : WorkWindow(payoutSpec(), parent), m_store(TdmData::instance().ADOcnn())
{
    setObjectName(QStringLiteral("FrmWagePutOutGl"));
    tool(Tool::Refresh)->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    // The footers are this list's own whatever the stored layout says, so
    // they are set on the layout here rather than left to the base window.
    LoadGridLayout(grid(), layoutKey);
    grid()->setColumns(PayoutStore::withFooters(grid()->columns()));
    // Counts typed in stay in the list until it is read again.
    grid()->setEditable(true);

    // The pop-up names its entries as this list always did; saving the
    // layout from here was never offered.
    if (auto *choose = findChild<QAction *>(QStringLiteral("N1"))) {
        choose->setObjectName(QStringLiteral("N9"));
        choose->setText(QStringLiteral("列表显示选择"));
    }
    if (auto *keep = findChild<QAction *>(QStringLiteral("N2"))) {
        keep->setObjectName(QStringLiteral("N10"));
        keep->setText(QStringLiteral("保存当前显示"));
        keep->disconnect(this);
    }

    // The bank's file stands beside 输出, before 退出.
    if (auto *tools = qobject_cast<QToolBar *>(tool(Tool::Exit)->parentWidget()))
        for (QAction *action : tools->actions())
            if (tools->widgetForAction(action) == tool(Tool::Exit)) {
                tools->insertWidget(action, TDlgBankFileSet::toolButton(this, [this] { return m_store.month(); }));
                break;
            }

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label2"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_department = new SuggestionBox(QStringLiteral("ComboBox1"), [this] { return m_store.departments(); }, this);
    m_department->setMinimumWidth(150);
    limitToField(m_department, QStringLiteral("wg_salaryREC"), QStringLiteral("F_Dept"), QStringLiteral("部门"));

    queryBar()->addWidget(new QLabel(QStringLiteral("部门："), this));
    queryBar()->addWidget(m_department);
    queryBar()->addStretch();
    queryBar()->addWidget(m_title);
    queryBar()->addStretch(2);

    connect(m_department, &QComboBox::currentTextChanged, this, [this] { runQuery(); });
}

void TFrmWagePutOutGl::showWindow()
{
    const QString month = MainWindowRules::latestMonth(TdmData::instance());
    if (month.isEmpty())
        return;
    TFrmWagePutOutGl window;
    window.ShowPayout(month);
}

int TFrmWagePutOutGl::ShowPayout(const QString &month)
{
    openMonth(month);
    return openModal();
}

bool TFrmWagePutOutGl::openMonth(const QString &month)
{
    if (!m_store.refill(month))
        return false;
    m_title->setText(PayoutStore::title(month));
    m_department->refill();
    if (isVisible())
        runQuery();
    return true;
}

bool TFrmWagePutOutGl::queryRows(RowSet &rows)
{
    if (m_store.list(m_department->currentText(), rows))
        return true;
    ShowMsg(PayoutStore::listFailureText(), MsgError);
    return false;
}

void TFrmWagePutOutGl::onRefresh()
{
    if (!m_store.anySheet())
        return;
    const QString month = PickMonth(this).trimmed();
    if (!month.isEmpty())
        openMonth(month);
}

void TFrmWagePutOutGl::onDelete()
{
    const int row = grid()->currentRow();
    if (row < 0 || !m_store.sheetHasRows(m_store.month()))
        return;
    const RowSet &listed = grid()->rows();
    if (!m_store.confirmAndRemove(listed.value(row, QStringLiteral("F_ID")).toLongLong(),
                                  listed.text(row, QStringLiteral("F_Name"))))
        return;
    // Only this row leaves the list: the others keep their order and what
    // was typed into them.
    RowSet rest = listed;
    rest.rows().removeAt(row);
    grid()->setRows(std::move(rest));
    updateRecordCount();
}

void TFrmWagePutOutGl::onPrint()
{
    if (m_store.sheetExists(m_store.month()))
        PrintGrid(grid(), m_title->text(), QString(), QStringLiteral("date"), 0);
}

void TFrmWagePutOutGl::onExport()
{
    if (grid()->model()->isLoaded())
        ExportGridToExcel(grid(), m_title->text(), true);
}
