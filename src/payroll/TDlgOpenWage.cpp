/*
 * Lists the wage sheets in a three-column grid and turns the operator's choice into a month key.
 * PickMonth builds the dialog, fills the grid through loadSheets, runs it modally, and then asks
 * chosenMonth. chosenMonth hands MonthSheetPicker::result three things: whether the dialog was
 * accepted, the listed rows and the current row.
 */
#include "payroll/TDlgOpenWage.h"

#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "payroll/MonthSheetPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgOpenWage::TDlgOpenWage(QWidget *parent) : EditDialog(parent)
{
    setObjectName(QStringLiteral("DlgOpenWage"));
    setWindowTitle(QStringLiteral("打开工资表"));
    resize(460, 320);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("选择打开数据表"), this));

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setColumns({GridColumn::text(QStringLiteral("F_CnTitle"), QStringLiteral("工资表名"), 150).centred(),
                        GridColumn::text(QStringLiteral("F_CreateTime"), QStringLiteral("创建时间"), 140).centred(),
                        GridColumn::text(QStringLiteral("F_Creater"), QStringLiteral("创建人"), 90).centred()});
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click accepts the dialog just as 确定 does, and chosenMonth then reads whichever row
    // is current.
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &QDialog::accept);
}

void TDlgOpenWage::loadSheets()
{
    RowSet rows;
    // The query text comes from MonthSheetPicker, which also interprets the rows in chosenMonth,
    // so the listing and the result are read the same way.
    TdmData::instance().OpenQuery(MonthSheetPicker::listStatement(), rows);
    m_grid->setRows(std::move(rows));
}

QString TDlgOpenWage::chosenMonth() const
{
    return MonthSheetPicker::result(result() == QDialog::Accepted, m_grid->rows(), m_grid->currentRow());
}

QString PickMonth(QWidget *parent)
{
    TDlgOpenWage dialog(parent);
    // The rows are loaded before the modal loop starts, so the grid is already filled when the
    // dialog first shows.
    dialog.loadSheets();
    dialog.openModal();
    // This is read after openModal returns, when result() holds how the dialog was closed.
    return dialog.chosenMonth();
}
