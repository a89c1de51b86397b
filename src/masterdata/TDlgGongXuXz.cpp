/*
 * Lets the user pick existing process steps from a filtered list and add each picked step to a
 * named target product through the step assistant. The three filters and the 查询 button all re-run
 * the same query into the grid. 确定 and a double-click both add the current row and keep the dialog
 * open, so several steps can be added one after another, and only 取消 closes it. After each
 * addition the caller's callback is told which product received the step.
 */
#include "masterdata/TDlgGongXuXz.h"

#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "app/ui/TextLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds an editable filter combo that takes free text without adding it to its list, and starts
// with no item chosen and an empty edit text, so a fresh dialog filters on nothing.
QComboBox *filterList(const QString &name, const QStringList &values, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(130);
    box->addItems(values);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

} // namespace

// The added callback may be empty; addSelected checks it before calling.
TDlgGongXuXz::TDlgGongXuXz(std::function<void(const QString &)> added, QWidget *parent)
    : EditDialog(parent), m_assistant(TdmData::instance()), m_added(std::move(added))
{
    setObjectName(QStringLiteral("DlgGongXuXz"));
    setWindowTitle(QStringLiteral("工序选择"));
    resize(720, 460);
    // Every opening starts with no step added.
    m_assistant.start();

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGroupBox(this);
    auto *row = new QHBoxLayout(filters);
    m_code = new QLineEdit(filters);
    m_code->setObjectName(QStringLiteral("edtcode"));
    m_code->setMinimumWidth(100);
    // The product and type choices are read from the assistant once, here, and are not refreshed
    // while the dialog stays open.
    m_product = filterList(QStringLiteral("cbbname"), m_assistant.productNames(), filters);
    m_type = filterList(QStringLiteral("cbbtype"), m_assistant.types(), filters);
    const QString steps = QStringLiteral("wg_WorkingProduct");
    // Each filter and the target field are limited to the wg_WorkingProduct column they are
    // matched against or written to.
    limitToField(m_code, steps, QStringLiteral("F_gxCode"), QStringLiteral("工序编号"));
    limitToField(m_product, steps, QStringLiteral("F_GoodName"), QStringLiteral("产品名称"));
    limitToField(m_type, steps, QStringLiteral("F_type"), QStringLiteral("类型"));
    auto *find = new QPushButton(QStringLiteral("查询"), filters);
    find->setObjectName(QStringLiteral("BitBtn3"));
    row->addWidget(new QLabel(QStringLiteral("工序编号："), filters));
    row->addWidget(m_code);
    row->addSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("产品名称："), filters));
    row->addWidget(m_product);
    row->addSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("类型："), filters));
    row->addWidget(m_type);
    row->addStretch();
    row->addWidget(find);
    layout->addWidget(filters);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setColumns({GridColumn::text(QStringLiteral("F_gxcode"), QStringLiteral("工序编号"), 80),
                        GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("工序名称"), 110),
                        GridColumn::number(QStringLiteral("F_Price"), QStringLiteral("工价"),
                                           QStringLiteral("￥,0.00##;-￥,0.00##"), 90)
                            .withSum(),
                        GridColumn::text(QStringLiteral("F_goodName"), QStringLiteral("产品名称"), 110),
                        GridColumn::text(QStringLiteral("F_spec"), QStringLiteral("规格"), 70),
                        GridColumn::text(QStringLiteral("F_type"), QStringLiteral("类型"), 70),
                        GridColumn::text(QStringLiteral("F_unit"), QStringLiteral("单位"), 50),
                        GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注"), 110)});
    m_grid->setShowFooter(true);
    layout->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("指定生成工序的产品名称："), this));
    m_target = new QLineEdit(this);
    m_target->setObjectName(QStringLiteral("edtname"));
    limitToField(m_target, steps, QStringLiteral("F_GoodName"), QStringLiteral("产品名称"));
    m_target->setMinimumWidth(200);
    bottom->addWidget(m_target);
    bottom->addStretch();
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    // The list stays empty until a filter changes or 查询 is pressed.
    connect(m_code, &QLineEdit::textChanged, this, &TDlgGongXuXz::runQuery);
    // These signals fire on every keystroke, so the list is re-queried as the user types. The
    // combos were filled before these connections, so building them ran no query.
    connect(m_product, &QComboBox::currentTextChanged, this, &TDlgGongXuXz::runQuery);
    connect(m_type, &QComboBox::currentTextChanged, this, &TDlgGongXuXz::runQuery);
    connect(find, &QPushButton::clicked, this, &TDlgGongXuXz::runQuery);
    // Neither 确定 nor a double-click closes the dialog; only 取消 ends it, through reject.
    connect(ok, &QPushButton::clicked, this, &TDlgGongXuXz::addSelected);
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &TDlgGongXuXz::addSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Passes the three filter texts as they stand, blank ones included, and replaces the grid's rows
// with the assistant's result.
void TDlgGongXuXz::runQuery()
{
    RowSet rows;
    m_assistant.list(m_code->text(), m_product->currentText(), m_type->currentText(), rows);
    m_grid->setRows(std::move(rows));
}

void TDlgGongXuXz::addSelected()
{
    // Nothing happens without a current row inside the list, for example on an empty list.
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const qint64 source = m_grid->rows().value(row, QStringLiteral("F_ID")).toLongLong();
    // Adds the step with this F_ID to the product named in the target field. An EmptyTarget result
    // sends focus back to that field and neither re-queries nor calls m_added; every other result
    // goes on below.
    const StepAssistant::Result result = m_assistant.add(source, m_target->text());
    if (result == StepAssistant::Result::EmptyTarget) {
        m_target->setFocus();
        return;
    }
    // Go on from the row after the one just added.
    const int next = row + 1 < m_grid->rowCount() ? row + 1 : row;
    // The id is read before runQuery because the re-query replaces the rows. The loop then looks
    // for that id, and if the id is gone the loop selects nothing.
    const qint64 nextId = m_grid->rows().value(next, QStringLiteral("F_ID")).toLongLong();
    runQuery();
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->rows().value(r, QStringLiteral("F_ID")).toLongLong() == nextId) {
            m_grid->setCurrentRow(r);
            break;
        }
    // TFrmGoodMan passes a callback that reloads its own lists onto this product.
    if (m_added)
        m_added(m_target->text().trimmed());
}
