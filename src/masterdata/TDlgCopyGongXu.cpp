/*
 * Dialog for copying a product's steps into a new product. Choosing a product in the combo box
 * loads its steps into an editable grid, and the context menu adds or removes rows there. The copy
 * button hands the rows and the typed name to StepCopy::copy, then puts the focus on the name or
 * row that a refusal names. Every action first commits the cell still being typed, so the rows it
 * reads are complete. Edits stay in memory; only a successful copy writes, keeps the trimmed name
 * in m_copied and accepts.
 */
#include "masterdata/TDlgCopyGongXu.h"

#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "app/ui/TextLimit.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString priceFormat = QStringLiteral("￥,0.00##;-￥,0.00##");

QLabel *warningLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    return label;
}

} // namespace

// m_copy works on the application-wide TdmData instance.
TDlgCopyGongXu::TDlgCopyGongXu(QWidget *parent) : EditDialog(parent), m_copy(TdmData::instance())
{
    setObjectName(QStringLiteral("DlgCopyGongXu"));
    setWindowTitle(QStringLiteral("工序复制"));
    resize(700, 480);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请选择要复制的产品名称："), this));
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("cbbname"));
    m_source->setMinimumWidth(200);
    top->addWidget(m_source);
    top->addStretch();
    layout->addLayout(top);

    auto *captions = new QHBoxLayout;
    captions->addWidget(new QLabel(QStringLiteral("要复制的工序代码工价如下："), this));
    captions->addStretch();
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    captions->addWidget(icon);
    captions->addWidget(warningLine(QStringLiteral("工序编号不能重复"), this));
    layout->addLayout(captions);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh2"));
    m_grid->setColumns({GridColumn::text(QStringLiteral("F_gxCode"), QStringLiteral("工序编号"), 80),
                        GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("工序名称"), 120),
                        GridColumn::number(QStringLiteral("F_Price"), QStringLiteral("工价"), priceFormat, 90).withSum(),
                        GridColumn::text(QStringLiteral("F_spec"), QStringLiteral("规格"), 80),
                        GridColumn::text(QStringLiteral("F_type"), QStringLiteral("类型"), 80),
                        GridColumn::text(QStringLiteral("F_unit"), QStringLiteral("单位"), 50),
                        GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注"), 150)});
    m_grid->setShowFooter(true);
    m_grid->setEditable(true);
    // The cell under the cursor is always open for typing.
    m_grid->view()->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(m_grid, 1);

    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *add = popup->addAction(QStringLiteral("新增"));
    add->setObjectName(QStringLiteral("N1"));
    QAction *remove = popup->addAction(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("N2"));
    connect(add, &QAction::triggered, this, &TDlgCopyGongXu::appendStep);
    connect(remove, &QAction::triggered, this, &TDlgCopyGongXu::deleteStep);
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, so it is mapped from the viewport to
    // place the menu.
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint &at) { popup->popup(m_grid->view()->viewport()->mapToGlobal(at)); });

    auto *hint = new QLabel(QStringLiteral("如果两个产品的工序相同或接近，可将某产品的工序复制到新产品，再在新产品中局部修改"), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("输入新的产品名称："), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtname"));
    limitToField(m_name, QStringLiteral("wg_WorkingProduct"), QStringLiteral("F_GoodName"), QStringLiteral("产品名称"));
    m_name->setMinimumWidth(200);
    bottom->addWidget(m_name);
    bottom->addStretch();
    auto *copy = new QPushButton(QStringLiteral("确定复制"), this);
    copy->setObjectName(QStringLiteral("BitBtn1"));
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("BitBtn2"));
    bottom->addWidget(copy);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(copy, &QPushButton::clicked, this, &TDlgCopyGongXu::copySteps);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The box is filled and cleared to no selection before the signal is connected, so filling it
    // loads nothing and the grid starts empty.
    m_source->addItems(m_copy.sourceProducts());
    m_source->setCurrentIndex(-1);
    connect(m_source, &QComboBox::currentIndexChanged, this, &TDlgCopyGongXu::loadSource);
    // The dialog is centred on the primary screen when one exists.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TDlgCopyGongXu::loadSource()
{
    RowSet rows;
    // A blank choice loads nothing, and the grid is cleared with the empty RowSet.
    if (!m_source->currentText().trimmed().isEmpty())
        m_copy.loadSource(m_source->currentText(), rows);
    m_grid->setRows(std::move(rows));
}

void TDlgCopyGongXu::commitOpenEditor()
{
    // A value still being typed belongs to the copy as well.
    QTableView *view = m_grid->view();
    if (QWidget *editor = view->indexWidget(view->currentIndex()))
        Q_EMIT view->itemDelegate()->commitData(editor);
}

void TDlgCopyGongXu::appendStep()
{
    commitOpenEditor();
    // The rows are copied, extended and set back; appendEmptyRow supplies the columns when the
    // grid is still empty.
    RowSet rows = m_grid->rows();
    StepCopy::appendEmptyRow(rows);
    m_grid->setRows(std::move(rows));
    // The new empty row becomes current, ready for typing.
    m_grid->setCurrentRow(m_grid->rowCount() - 1);
}

void TDlgCopyGongXu::deleteStep()
{
    commitOpenEditor();
    const int row = m_grid->currentRow();
    // With no valid current row there is nothing to delete.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    // Only an OK answer deletes the row.
    if (ShowMsg(StepCopy::deleteQuestion(m_grid->rows().text(row, QStringLiteral("F_Name"))), MsgQuestion) != MsgOk)
        return;
    RowSet rows = m_grid->rows();
    rows.rows().removeAt(row);
    m_grid->setRows(std::move(rows));
    // The cursor stays on the same index or moves to the new last row: deleting row 2 of 3 leaves
    // 2 rows and selects row 1. An emptied grid gets -1.
    m_grid->setCurrentRow(std::min(row, m_grid->rowCount() - 1));
}

void TDlgCopyGongXu::copySteps()
{
    commitOpenEditor();
    int problem = -1;
    switch (m_copy.copy(m_grid->rows(), m_name->text(), &problem)) {
    case StepCopy::Result::EmptyName:
        m_name->setFocus();
        return;
    case StepCopy::Result::ExistingProduct:
        m_name->selectAll();
        m_name->setFocus();
        return;
    case StepCopy::Result::EmptyStepCode:
    case StepCopy::Result::DuplicateStepCode:
    case StepCopy::Result::TooLong:
    case StepCopy::Result::KeyTaken:
        // A problem of -1 means the refusal is about the new name, such as an overlong name.
        if (problem < 0) {
            m_name->setFocus();
            return;
        }
        m_grid->setCurrentRow(problem);
        m_grid->setFocus();
        return;
    case StepCopy::Result::NoSteps:
    // There is no field or row to point at, so nothing is focused.
    case StepCopy::Result::Failed:
        return;
    case StepCopy::Result::Copied:
        break;
    }
    // Kept trimmed, the same form copy stored the product under.
    m_copied = m_name->text().trimmed();
    accept();
}
