/*
 * Builds the dialog that adds a process step or changes the step under the product window's step
 * list cursor. The constructor lays out the fields, limits each text to its column in
 * wg_WorkingProduct, and wires RecordButtons so that the navigator moving the step list reloads
 * the fields through loadCurrentRow. Change mode locks the code and shows the current row. save
 * gathers the fields with step(), lets ProductStore::save judge them, and on success calls the
 * saved callback with the trimmed product and the new id before either clearing for the next step
 * or closing.
 */
#include "masterdata/TfrmGoodEdit.h"

#include "app/TdmData.h"
#include "app/ui/CurrencyEdit.h"
#include "app/ui/DataGrid.h"
#include "app/ui/RowNavigator.h"
#include "app/ui/TextLimit.h"
#include "app/ui/SuggestionBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


TfrmGoodEdit::TfrmGoodEdit(Mode mode, DataGrid *steps, std::function<void(const QString &, qint64)> saved,
                           QWidget *parent)
    : EditDialog(parent), m_mode(mode), m_steps(steps), m_saved(std::move(saved)), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("frmGoodEdit"));
    setWindowTitle(mode == Mode::Add ? QStringLiteral("产品工序 - 新增") : QStringLiteral("产品工序 - 修改"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    m_code = new QLineEdit(box);
    m_code->setObjectName(QStringLiteral("edtcode"));
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("edtName"));
    // Each list offers what the other steps use.
    m_product = new SuggestionBox(QStringLiteral("cbbgoodname"), [this] { return m_store.productNames(); }, box);
    m_type = new SuggestionBox(QStringLiteral("cbbtype"), [this] { return m_store.types(); }, box);
    m_spec = new SuggestionBox(QStringLiteral("cbbspec"), [this] { return m_store.specs(); }, box);
    m_unit = new SuggestionBox(QStringLiteral("cbbUnit"), [this] { return m_store.units(); }, box);
    // The format shows at least two and at most four decimals with a ￥ sign and thousands
    // separators, e.g. 1234.5 reads ￥1,234.50.
    m_price = new CurrencyEdit(4, QStringLiteral("￥,0.00##;-￥,0.00##"), box);
    m_price->setObjectName(QStringLiteral("cePrice"));
    m_mem = new QPlainTextEdit(box);
    m_mem->setObjectName(QStringLiteral("mem"));
    m_mem->setFixedHeight(64);
    // The remark is reached by the mouse; Tab goes past it.
    m_mem->setFocusPolicy(Qt::ClickFocus);
    // Ticking this box is what step() stores as Step::disabled, and showStep sets it back from
    // that flag.
    m_disabled = new QCheckBox(QStringLiteral("使用否"), box);
    m_disabled->setObjectName(QStringLiteral("cbUseFlag"));
    // Code, name, product, type, spec and unit are cut to their column sizes, with the store's
    // label for the message; price and remark get no limit here.
    for (const auto &[edit, field] : {std::pair<QWidget *, const char *>{m_code, "F_gxCode"}, {m_name, "F_Name"},
                                      {m_product, "F_GoodName"}, {m_type, "F_type"}, {m_spec, "F_spec"},
                                      {m_unit, "F_unit"}})
        limitToField(edit, QStringLiteral("wg_WorkingProduct"), QString::fromLatin1(field),
                     ProductStore::fieldLabel(QString::fromLatin1(field)));

    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("工序编号："), m_code},     {QStringLiteral("工序名称："), m_name},
        {QStringLiteral("产品名称："), m_product},  {QStringLiteral("类    型："), m_type},
        {QStringLiteral("规    格："), m_spec},     {QStringLiteral("计量单位："), m_unit},
        {QStringLiteral("单    价："), m_price}};
    // The seven fields fill grid rows 0 to 6, so the remark at row 7 and the box at row 8 follow
    // them directly.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, box), i, 0);
        grid->addWidget(fields.at(i).second, i, 1);
        fields.at(i).second->setMinimumWidth(220);
    }
    grid->addWidget(new QLabel(QStringLiteral("备注信息："), box), 7, 0, Qt::AlignTop);
    grid->addWidget(m_mem, 7, 1);
    grid->addWidget(m_disabled, 8, 1);
    layout->addWidget(box);

    // The navigator gets the step grid and reloads the fields after each move; 连续新增 starts ticked.
    const RecordButtons buttons = RecordButtons::add(layout, this, mode == Mode::Add, m_steps,
                                                     [this] { loadCurrentRow(); }, RecordButtonTexts::confirmCancel());
    m_continuous = buttons.continuous;
    m_continuous->setChecked(true);
    QPushButton *ok = buttons.save;
    QPushButton *cancel = buttons.cancel;
    connect(ok, &QPushButton::clicked, this, &TfrmGoodEdit::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The chain skips the remark, in line with its click-only focus.
    setTabOrder(m_code, m_name);
    setTabOrder(m_name, m_product);
    setTabOrder(m_product, m_type);
    setTabOrder(m_type, m_spec);
    setTabOrder(m_spec, m_unit);
    setTabOrder(m_unit, m_price);
    setTabOrder(m_price, m_disabled);

    if (mode == Mode::Change) {
        m_code->setReadOnly(true);
        // The office's tint of a field that cannot be changed (colour 15898019).
        m_code->setStyleSheet(QStringLiteral("background-color: rgb(163, 149, 242);"));
        // Runs last, once every field widget exists.
        loadCurrentRow();
    }
}

void TfrmGoodEdit::loadCurrentRow()
{
    // An empty step list leaves the fields blank.
    if (!m_steps || m_steps->currentRow() < 0)
        return;
    showStep(Step::fromRow(m_steps->rows(), m_steps->currentRow()));
}

Step TfrmGoodEdit::step() const
{
    Step s;
    // Only change mode reads the row's F_ID, and only while the grid has a current row; add mode
    // sets no id.
    if (m_mode == Mode::Change && m_steps && m_steps->currentRow() >= 0)
        s.id = m_steps->rows().value(m_steps->currentRow(), QStringLiteral("F_ID")).toLongLong();
    s.code = m_code->text();
    s.name = m_name->text();
    s.product = m_product->currentText();
    s.type = m_type->currentText();
    s.spec = m_spec->currentText();
    s.unit = m_unit->currentText();
    s.price = m_price->value();
    s.mem = m_mem->toPlainText();
    s.disabled = m_disabled->isChecked();
    return s;
}

void TfrmGoodEdit::showStep(const Step &s)
{
    m_code->setText(s.code);
    m_name->setText(s.name);
    m_product->setEditText(s.product);
    m_type->setEditText(s.type);
    m_spec->setEditText(s.spec);
    m_unit->setEditText(s.unit);
    m_price->setValue(s.price);
    m_mem->setPlainText(s.mem);
    m_disabled->setChecked(s.disabled);
}

void TfrmGoodEdit::save()
{
    const Step s = step();
    // The store writes the saved step's id here, and it is handed on to the saved callback.
    qint64 id = 0;
    // Each failure keeps the dialog open with the fields as typed; code and product problems move
    // focus to the box at fault, the rest leave focus where it was.
    switch (m_store.save(s, m_mode == Mode::Add, &id)) {
    case ProductStore::SaveResult::EmptyCode:
    case ProductStore::SaveResult::DuplicateCode:
        m_code->setFocus();
        return;
    case ProductStore::SaveResult::EmptyProduct:
        m_product->setFocus();
        return;
    case ProductStore::SaveResult::TooLong:
    case ProductStore::SaveResult::Failed:
        return;
    case ProductStore::SaveResult::Saved:
        break;
    }
    // Called before clearing or closing, so the product window reloads after every save, including
    // each one of a continuous add.
    if (m_saved)
        m_saved(s.product.trimmed(), id);
    if (m_mode == Mode::Add && m_continuous->isChecked()) {
        // The next step of the same product: product, type, size (规格)
        // and unit stay.
        m_code->clear();
        m_name->clear();
        m_price->setValue(0);
        m_mem->clear();
        m_disabled->setChecked(false);
        m_code->setFocus();
        return;
    }
    // Change mode, or add without 连续新增, closes the dialog as accepted.
    accept();
}
