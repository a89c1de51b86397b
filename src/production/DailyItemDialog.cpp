/*
 * An entry dialog for one wg_EnterOut row of a kind, either adding a new one or changing the
 * list's current row. The constructor builds and wires the form. showItem fills the fields from a
 * DailyItem and item reads them back, with m_itemCode holding the wage column the item name stands
 * for. save hands item() to the DailyItemStore and sends focus to the field a refused save points
 * at. On success it reports the id through the saved callback, then either clears the form for the
 * next entry or closes. Enter in the code box looks the employee up by code and falls back to the
 * picker.
 */
#include "production/DailyItemDialog.h"

#include "app/Clock.h"
#include "app/TdmData.h"
#include "app/ui/CurrencyEdit.h"
#include "app/ui/DataGrid.h"
#include "app/ui/RowNavigator.h"
#include "app/ui/SuggestionBox.h"
#include "app/ui/TextLimit.h"
#include "masterdata/EmployeeStore.h"
#include "masterdata/TDlgEmpXz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Only a key press of Return or keypad Enter counts; key releases and all other events pass
// through.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

DailyItemDialog::DailyItemDialog(const DailyItemKind &kind, Mode mode, DataGrid *list,
                                 std::function<void(qint64)> saved, QWidget *parent)
    : EditDialog(parent), m_mode(mode), m_list(list), m_saved(std::move(saved)), m_store(TdmData::instance(), kind)
{
    // The object name is the kind's class name without its first letter, so "TfrmEnterInEdit"
    // becomes "frmEnterInEdit".
    setObjectName(kind.dialogClass.mid(1));
    setWindowTitle(mode == Mode::Add ? kind.addCaption : kind.changeCaption);
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    m_date = new QDateEdit(box);
    m_date->setObjectName(QStringLiteral("dtpDatetime"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_code = new QLineEdit(box);
    m_code->setObjectName(QStringLiteral("edtcode"));
    auto *pick = new QToolButton(box);
    pick->setObjectName(QStringLiteral("SpeedButton1"));
    pick->setText(QStringLiteral("…"));
    pick->setToolTip(QStringLiteral("选择员工"));
    pick->setFocusPolicy(Qt::NoFocus);
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("edtName"));
    // Filled by the look-up; the tint says so, though it may be changed.
    m_name->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 225);"));
    // The kind's items are listed once; the types are what the kind's rows use now.
    m_item = new SuggestionBox(QStringLiteral("cbbItem"), nullptr, box);
    m_item->addItems(m_store.itemNames());
    m_type = new SuggestionBox(QStringLiteral("cbbType"), [this] { return m_store.types(); }, box);
    // The editor takes four decimals; the format always shows two and up to two more when they are
    // present.
    m_price = new CurrencyEdit(4, QStringLiteral("￥,0.00##;-￥,0.00##"), box);
    m_price->setObjectName(QStringLiteral("cePrice"));
    m_maker = new QLineEdit(box);
    m_maker->setObjectName(QStringLiteral("edtMaker"));
    m_mem = new QPlainTextEdit(box);
    m_mem->setObjectName(QStringLiteral("Memo1"));
    m_mem->setFixedHeight(64);
    const QString table = QStringLiteral("wg_EnterOut");
    // Each text box is limited to the length of its wg_EnterOut column, and is named in messages
    // by the store's label for that field.
    for (const auto &[edit, field] : {std::pair<QWidget *, const char *>{m_code, "F_Code"}, {m_name, "F_Name"},
                                      {m_item, "F_ItemName"}, {m_type, "F_Type"}, {m_maker, "F_Maker"}})
        limitToField(edit, table, QString::fromLatin1(field), m_store.fieldLabel(QString::fromLatin1(field)));

    auto *codeRow = new QHBoxLayout;
    codeRow->setSpacing(2);
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(pick);
    // The code row has no single widget, so its null entry is replaced in the loop by the code box
    // and the picker button laid out together.
    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("日    期："), m_date},     {QStringLiteral("员工工号："), nullptr},
        {QStringLiteral("员工姓名："), m_name},     {QStringLiteral("项目名称："), m_item},
        {QStringLiteral("项目类型："), m_type},     {QStringLiteral("金    额："), m_price},
        {QStringLiteral("负 责 人："), m_maker}};
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, box), i, 0);
        if (QWidget *field = fields.at(i).second) {
            grid->addWidget(field, i, 1);
            field->setMinimumWidth(220);
        } else {
            grid->addLayout(codeRow, i, 1);
        }
    }
    // This is set after the loop, which sized only the single widgets, because the code box shares
    // its row with the picker button.
    m_code->setMinimumWidth(190);
    grid->addWidget(new QLabel(kind.memoLabel, box), int(fields.size()), 0, Qt::AlignTop);
    grid->addWidget(m_mem, int(fields.size()), 1);
    layout->addWidget(box);

    // Moving through the list with the navigator loads each new current row into the form through
    // loadCurrentRow.
    const RecordButtons buttons =
        RecordButtons::add(layout, this, mode == Mode::Add, m_list, [this] { loadCurrentRow(); });
    m_continuous = buttons.continuous;
    QPushButton *ok = buttons.save;
    QPushButton *cancel = buttons.cancel;

    connect(ok, &QPushButton::clicked, this, &DailyItemDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pick, &QToolButton::clicked, this, &DailyItemDialog::pickEmployee);
    // The wage column follows the item name as it is typed or picked.
    connect(m_item, &QComboBox::editTextChanged, this,
            [this](const QString &text) { m_itemCode = m_store.itemCodeOf(text); });

    setTabOrder(m_date, m_code);
    setTabOrder(m_code, m_name);
    setTabOrder(m_name, m_item);
    setTabOrder(m_item, m_type);
    setTabOrder(m_type, m_price);
    setTabOrder(m_price, m_maker);
    setTabOrder(m_maker, m_mem);

    // Change mode starts from the list's current row; add mode starts empty with today's date.
    if (mode == Mode::Change)
        loadCurrentRow();
    else
        clearFields();
}

void DailyItemDialog::loadCurrentRow()
{
    // Without a list or a current row, the fields keep what they already show.
    if (!m_list || m_list->currentRow() < 0)
        return;
    showItem(DailyItem::fromRow(m_list->rows(), m_list->currentRow()));
}

DailyItem DailyItemDialog::item() const
{
    DailyItem it;
    // Only a change carries the row's F_ID. An add leaves id as DailyItem gives it.
    if (m_mode == Mode::Change && m_list && m_list->currentRow() >= 0)
        it.id = m_list->rows().value(m_list->currentRow(), QStringLiteral("F_ID")).toLongLong();
    it.makeDate = m_date->date();
    it.code = m_code->text();
    it.name = m_name->text();
    // This is the held code, not one derived from the current text: a loaded row keeps its wage
    // column until its item name is edited.
    it.itemCode = m_itemCode;
    it.itemName = m_item->currentText();
    it.type = m_type->currentText();
    it.price = Money::fromDouble(m_price->value());
    it.maker = m_maker->text();
    it.mem = m_mem->toPlainText();
    return it;
}

void DailyItemDialog::showItem(const DailyItem &it)
{
    // A row without a valid date, such as the cleared form, shows today.
    m_date->setDate(it.makeDate.isValid() ? it.makeDate : Clock::current().today());
    m_code->setText(it.code);
    m_name->setText(it.name);
    {
        // The row keeps the wage column it was saved with until its item is retyped.
        const QSignalBlocker quiet(m_item);
        // The index is cleared first so that no stale list entry stands for the text set next. The
        // blocker stops editTextChanged from overwriting the code that is loaded below.
        m_item->setCurrentIndex(-1);
        m_item->setEditText(it.itemName);
    }
    m_itemCode = it.itemCode;
    m_type->setEditText(it.type);
    m_price->setValue(it.price.toDouble());
    m_maker->setText(it.maker);
    m_mem->setPlainText(it.mem);
}

void DailyItemDialog::clearFields() { showItem(DailyItem()); }

void DailyItemDialog::showPicked(const QString &code)
{
    // An empty code leaves both fields as they were. A code the store does not find clears both.
    if (code.isEmpty())
        return;
    const std::optional<EmployeeRef> employee = m_store.findEmployee(code);
    m_code->setText(employee ? employee->code : QString());
    m_name->setText(employee ? employee->name : QString());
}

void DailyItemDialog::lookUpEmployee()
{
    // Surrounding blanks are ignored, and an empty box does nothing.
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    if (const std::optional<EmployeeRef> employee = m_store.findEmployee(code)) {
        // The code as the employee record gives it replaces what was typed.
        m_code->setText(employee->code);
        m_name->setText(employee->name);
        return;
    }
    // For an unknown code, the picker opens starting from the typed text.
    pickEmployee();
}

void DailyItemDialog::pickEmployee() { showPicked(PickEmployee(m_code->text(), this)); }

void DailyItemDialog::save()
{
    qint64 id = 0;
    // Each refusal sends focus to the field to correct and keeps the dialog open. TooLong and
    // Failed return without moving focus.
    switch (m_store.save(item(), m_mode == Mode::Add, &id)) {
    case DailyItemStore::SaveResult::EmptyCode: m_code->setFocus(); return;
    case DailyItemStore::SaveResult::ZeroAmount: m_price->setFocus(); return;
    case DailyItemStore::SaveResult::ItemNotPlaced: m_item->setFocus(); return;
    case DailyItemStore::SaveResult::TooLong:
    case DailyItemStore::SaveResult::Failed: return;
    case DailyItemStore::SaveResult::Saved: break;
    }
    // This runs before the dialog closes, so the list reloads and moves to the saved id even while
    // continuous adding keeps the dialog open.
    if (m_saved)
        m_saved(id);
    // With continuous adding, the form clears for the next entry and the dialog stays open.
    if (m_mode == Mode::Add && m_continuous->isChecked()) {
        clearFields();
        m_date->setFocus();
        return;
    }
    accept();
}

bool DailyItemDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the code box looks the employee up, then moves on as everywhere.
    if (watched == m_code && isEnter(event))
        lookUpEmployee();
    // The event is not consumed: after the lookup it still goes on to EditDialog's own handling.
    return EditDialog::eventFilter(watched, event);
}
