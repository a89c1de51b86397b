/*
 * Edits the calculation and display orders of the wage items in a grid whose code, flag, name and
 * formula columns are locked, so only the two order columns are typed into. reload puts what
 * WageOrderStore loads both into m_loaded and into the grid, and every write hands the store that
 * snapshot together with the grid's current rows. Each button first commits a cell editor that is
 * still open. When the store refuses, showFault puts the cursor into the cell it names.
 * m_editedRow marks a row changed but not yet left, which closeWindow reports to the store.
 */
#include "payroll/TFrmEditWageOrder.h"

#include "app/TdmData.h"
#include "app/ui/DataGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmEditWageOrder::TFrmEditWageOrder(QWidget *parent) : EditDialog(parent), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmEditWageOrder"));
    setWindowTitle(QStringLiteral("显示计算顺序调整"));
    // Neither moved nor resized by its frame, and closed with "关闭" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    auto *label = new QLabel(QStringLiteral("工资表显示计算顺序调整："), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setColumns({GridColumn::text(QStringLiteral("F_CaluOrder"), QStringLiteral("计算顺序"), 70).centred(),
                        GridColumn::text(QStringLiteral("F_Order"), QStringLiteral("显示顺序"), 70).centred(),
                        GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("字段名称"), 80).locked(),
                        GridColumn::text(QStringLiteral("F_Flag"), QStringLiteral("有效"), 44).asCheckBox().locked(),
                        GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("项目名称"), 120).locked(),
                        GridColumn::text(QStringLiteral("F_Expression"), QStringLiteral("计算工式"), 300).locked()});
    m_grid->setEditable(true);
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("若每月工资栏目相同，仅一次设置即可。"), this));
    bottom->addStretch();
    const QList<std::pair<const char *, QString>> names{
        {"Button3", QStringLiteral("默认设置")}, {"Button1", QStringLiteral("设置生效")}, {"Button2", QStringLiteral("关闭")}};
    QList<QPushButton *> buttons;
    for (const auto &[name, text] : names) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter typed in the grid does not press one of these buttons.
        b->setAutoDefault(false);
        b->setMinimumSize(84, 30);
        bottom->addWidget(b);
        buttons.append(b);
    }
    layout->addLayout(bottom);

    connect(buttons.at(0), &QPushButton::clicked, this, &TFrmEditWageOrder::referenceOrders);
    connect(buttons.at(1), &QPushButton::clicked, this, &TFrmEditWageOrder::saveOrders);
    connect(buttons.at(2), &QPushButton::clicked, this, &TFrmEditWageOrder::closeWindow);
    // Any edited cell marks its row; the mark stays until the cursor moves to another row or
    // reload clears it.
    connect(m_grid->model(), &GridModel::cellEdited, this, [this](int row) { m_editedRow = row; });
    connect(m_grid, &DataGrid::currentRowChanged, this, [this](int row) {
        if (row != m_editedRow)
            m_editedRow = -1; // the edit was posted when the cursor left its row
    });

    // The fixed size is applied once the layout is complete, and together with the frame flags it
    // keeps the dialog at 760 by 500.
    setFixedSize(760, 500);
    reload();
}

void TFrmEditWageOrder::reload()
{
    RowSet rows;
    m_store.load(rows);
    // m_loaded is a copy of the rows as read, passed to the store next to the edited rows on every
    // save, reference or close.
    m_loaded = rows;
    m_grid->setRows(std::move(rows));
    m_grid->setCurrentRow(0);
    // A fresh load has no pending edit.
    m_editedRow = -1;
}

void TFrmEditWageOrder::commitOpenEditor()
{
    QTableView *view = m_grid->view();
    // An open editor holds text not yet in the model; commitData pushes it in, so the rows handed
    // to the store include it.
    if (QWidget *editor = view->indexWidget(view->currentIndex()))
        Q_EMIT view->itemDelegate()->commitData(editor);
}

void TFrmEditWageOrder::showFault(const WageOrderStore::Fault &fault)
{
    const int column = m_grid->columnOf(fault.field);
    // A fault without a row, or naming a field the grid has no column for, leaves the cursor where
    // it is.
    if (fault.row < 0 || column < 0)
        return;
    const QModelIndex index = m_grid->model()->index(fault.row, column);
    m_grid->view()->setCurrentIndex(index);
    m_grid->view()->setFocus();
    m_grid->view()->edit(index);
}

void TFrmEditWageOrder::saveOrders()
{
    commitOpenEditor();
    WageOrderStore::Fault fault;
    // On success the grid and m_loaded are read again from the store; on failure the edits stay in
    // the grid for correction.
    if (m_store.save(m_loaded, m_grid->rows(), &fault))
        reload();
    else
        showFault(fault);
}

void TFrmEditWageOrder::referenceOrders()
{
    commitOpenEditor();
    RowSet edited = m_grid->rows();
    WageOrderStore::Fault fault;
    // The store receives the loaded snapshot and a copy of the edited rows, and reload shows the
    // result when it succeeds.
    if (m_store.applyReferenceOrders(m_loaded, edited, &fault))
        reload();
    else
        showFault(fault);
}

void TFrmEditWageOrder::closeWindow()
{
    commitOpenEditor();
    // True only when the cursor is still on the row that was edited, because leaving that row
    // resets m_editedRow. Example: edit row 3 and stay there, and this is true; move to row 4
    // first, and it is false.
    const bool editOpen = m_editedRow >= 0 && m_editedRow == m_grid->currentRow();
    WageOrderStore::Fault fault;
    if (m_store.close(editOpen, m_loaded, m_grid->rows(), &fault))
        QDialog::reject();
    else
        showFault(fault);
}

void TFrmEditWageOrder::closeEvent(QCloseEvent *event)
{
    // Alt+F4 and the window manager do not close it: "关闭" does.
    if (event->spontaneous())
        event->ignore();
    else
        EditDialog::closeEvent(event);
}
