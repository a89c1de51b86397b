/*
 * Edits the wage items one category at a time: the radio group picks a category, and showCategory
 * loads its rows from WageItemStore into the grid, keeping a copy in m_loaded. Saving commits an
 * open editor and hands the store the loaded and edited rows. A Saved result closes the dialog,
 * and a Refused one opens the faulty cell with the caret at the reported position. Restoring
 * defaults and loading the cumulative tax scheme show the checked category again when the store
 * reports success. The order editor, item printing and report design sit on the bottom buttons.
 */
#include "payroll/TFrmWageItemGl.h"

#include "app/TdmData.h"
#include "app/report/ReportService.h"
#include "app/ui/DataGrid.h"
#include "payroll/TFrmEditWageOrder.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton *button(const char *name, const QString &text, QWidget *parent, bool warning = false)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    if (warning)
        b->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    return b;
}

} // namespace

TFrmWageItemGl::TFrmWageItemGl(QWidget *parent) : EditDialog(parent), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmWageItemGl"));
    setWindowTitle(QStringLiteral("自定义工资栏目"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    auto *left = new QVBoxLayout;
    auto *radioGroup = new QGroupBox(QStringLiteral("项目分类"), this);
    radioGroup->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radios = new QVBoxLayout(radioGroup);
    radios->setSpacing(10);
    m_categories = new QButtonGroup(this);
    const QStringList captions = WageItemStore::categoryCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions.at(i), radioGroup);
        radio->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        // Each radio's button-group id is its caption index, which is the index showCategory
        // passes to loadCategory.
        m_categories->addButton(radio, i);
        radios->addWidget(radio);
    }
    radios->addStretch();
    left->addWidget(radioGroup, 1);
    auto *help = new QGroupBox(QStringLiteral("遇到困难时："), this);
    auto *helpLayout = new QVBoxLayout(help);
    QPushButton *restore = button("Button1", QStringLiteral("恢复默认"), help);
    helpLayout->addWidget(restore);
    QPushButton *cumulativeTax = button("btnCumulativeTax", QStringLiteral("载入累计预扣个税方案"), help);
    QPushButton *cumulativeTaxHelp = button("btnCumulativeTaxHelp", QStringLiteral("方案说明"), help);
    helpLayout->addWidget(cumulativeTax);
    helpLayout->addWidget(cumulativeTaxHelp);
    left->addWidget(help);
    body->addLayout(left);

    auto *right = new QVBoxLayout;
    auto *caption = new QLabel(
        QStringLiteral("（\"计件工资\"）是内定栏目，系统自动计算。不得修改名称和公式，可选是否设置有效）"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160);"));
    caption->setWordWrap(true);
    right->addWidget(caption);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // Only the code column is locked; flag, name and formula are edited here.
    m_grid->setColumns({GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("字段名称"), 80).locked(),
                        GridColumn::text(QStringLiteral("F_Flag"), QStringLiteral("有效"), 44).asCheckBox(),
                        GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("项目名称"), 130),
                        GridColumn::text(QStringLiteral("F_Expression"), QStringLiteral("计算工式"), 320)});
    m_grid->setEditable(true);
    m_grid->setRowStyle(WageItemStore::rowStyle());
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(560, 360);
    right->addWidget(m_grid, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("若每月工资栏目相同，仅一次设置即可。"), this));
    bottom->addStretch();
    QPushButton *design = button("BitBtn1", QStringLiteral("设置工资项目表"), this);
    QPushButton *print = button("Button3", QStringLiteral("打印工资项目表"), this);
    QPushButton *orders = button("Button2", QStringLiteral("!设置公式计算次序"), this, true);
    QPushButton *save = button("Button4", QStringLiteral("!工资表启用此设置"), this, true);
    for (QPushButton *b : {design, print, orders, save})
        bottom->addWidget(b);
    layout->addLayout(bottom);

    connect(m_categories, &QButtonGroup::idClicked, this, &TFrmWageItemGl::showCategory);
    connect(restore, &QPushButton::clicked, this, &TFrmWageItemGl::restoreDefaults);
    connect(cumulativeTax, &QPushButton::clicked, this, &TFrmWageItemGl::loadCumulativeTax);
    connect(cumulativeTaxHelp, &QPushButton::clicked, this, [this] { m_store.showCumulativeTaxHelp(); });
    connect(design, &QPushButton::clicked, this, &TFrmWageItemGl::designItems);
    connect(print, &QPushButton::clicked, this, &TFrmWageItemGl::printItems);
    connect(orders, &QPushButton::clicked, this, &TFrmWageItemGl::editOrders);
    connect(save, &QPushButton::clicked, this, &TFrmWageItemGl::saveItems);

    resize(860, 560);
    // The first category is checked and shown explicitly, because setChecked does not emit
    // idClicked.
    m_categories->button(0)->setChecked(true);
    showCategory(0);
}

void TFrmWageItemGl::showCategory(int radioIndex)
{
    RowSet rows;
    m_store.loadCategory(radioIndex, rows);
    // m_loaded keeps the rows as read, for the store to receive beside the edited rows on save.
    m_loaded = rows;
    m_grid->setRows(std::move(rows));
    m_grid->setCurrentRow(0);
}

void TFrmWageItemGl::commitOpenEditor()
{
    // What is still being typed in a cell belongs to the edits.
    QTableView *view = m_grid->view();
    if (QWidget *editor = view->indexWidget(view->currentIndex()))
        Q_EMIT view->itemDelegate()->commitData(editor);
}

void TFrmWageItemGl::saveItems()
{
    commitOpenEditor();
    WageItemStore::Fault fault;
    // Saved closes the dialog and Refused shows where the fault is; any other result leaves the
    // dialog and the edits as they are.
    switch (m_store.save(m_loaded, m_grid->rows(), &fault)) {
    case WageItemStore::SaveResult::Saved: accept(); break;
    case WageItemStore::SaveResult::Refused: showFault(fault); break;
    default: break;
    }
}

void TFrmWageItemGl::showFault(const WageItemStore::Fault &fault)
{
    // The cell at fault opens for typing, the cursor where the fault is.
    const int column = m_grid->columnOf(fault.field);
    // A fault without a row, or naming a field without a column, moves nothing.
    if (fault.row < 0 || column < 0)
        return;
    QTableView *view = m_grid->view();
    const QModelIndex index = m_grid->model()->index(fault.row, column);
    view->setCurrentIndex(index);
    // The cell is scrolled into view before it is opened, so a fault in a far row or column is
    // visible.
    view->scrollTo(index);
    view->setFocus();
    view->edit(index);
    // When the editor is a line edit, the selection that edit() made is cleared and the caret goes
    // to fault.position - 1, never below 0. A fault at position 5 puts the caret after the fourth
    // character.
    if (auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(index))) {
        editor->deselect();
        editor->setCursorPosition(std::max(0, fault.position - 1));
    }
}

void TFrmWageItemGl::restoreDefaults()
{
    if (m_store.restoreDefaults())
        showCategory(m_categories->checkedId());
}

void TFrmWageItemGl::loadCumulativeTax()
{
    // After a successful load, the checked category is read again so the grid shows the scheme's
    // items.
    if (m_store.loadCumulativeTax())
        showCategory(m_categories->checkedId());
}

void TFrmWageItemGl::editOrders()
{
    // The order editor runs modally and writes its own changes; this dialog's grid is not read
    // again afterwards.
    TFrmEditWageOrder orders(this);
    orders.openModal();
}

void TFrmWageItemGl::printItems()
{
    RowSet rows;
    // When the store provides no rows, nothing is printed; designItems follows the same rule.
    if (m_store.printRows(rows))
        PrintReport(QStringLiteral("frGongzixiangmu"), rows);
}

void TFrmWageItemGl::designItems()
{
    RowSet rows;
    if (m_store.printRows(rows))
        DesignReport(QStringLiteral("frGongzixiangmu"), rows);
}
