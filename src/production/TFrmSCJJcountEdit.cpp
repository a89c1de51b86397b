/*
 * The entry dialog for one piece-count record, added or changed. The employee and step code boxes
 * are looked up on Enter, through the event filter, or through the picker buttons; the results
 * fill the display-only boxes, and the step id kept in m_stepId is what gets saved. entry()
 * gathers the boxes into a PieceEntry, and PieceCountStore::save checks and writes it, showing its
 * own messages. After a save the saved callback updates the list; when adding with 连续增加 ticked,
 * nextEntry() refills the dialog, keeping the ticked fields. The keep boxes also decide which
 * boxes Tab stops at.
 */
#include "production/TFrmSCJJcountEdit.h"

#include "app/Clock.h"
#include "app/TdmData.h"
#include "app/ui/CurrencyEdit.h"
#include "app/ui/DataGrid.h"
#include "app/ui/RowNavigator.h"
#include "app/ui/TextLimit.h"
#include "masterdata/TDlgEmpXz.h"
#include "masterdata/TDlggxXz.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A positive and a negative section, with at least two and at most four decimals.
const QString priceFormat = QStringLiteral("￥,0.00##;-￥,0.00##");

QLineEdit *lineEdit(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(160);
    return box;
}

// A box that shows what a look-up found: reached by the mouse only, and
// tinted so that it is not taken for one to type in.
void showOnly(QWidget *box)
{
    // Only line edits and spin boxes can be set read-only; any other widget just gets the focus
    // policy and the tint.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setReadOnly(true);
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        spin->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = box->palette();
    // The input background takes the window's colour.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

QToolButton *pickButton(const QString &name, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("…"));
    button->setToolTip(tip);
    // NoFocus: Tab never stops on a picker button, and the mouse opens it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// True for Return or keypad Enter with no modifier beyond the keypad flag, so Shift+Enter does not
// count.
bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The hourglass while the list reads again after a save.
class BusyCursor
{
public:
    // The cursor is restored when the object leaves scope, on every way out of the block.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

// m_store works on the application's shared TdmData.
TFrmSCJJcountEdit::TFrmSCJJcountEdit(Mode mode, DataGrid *list, std::function<void(qint64)> saved, QWidget *parent)
    : EditDialog(parent), m_mode(mode), m_list(list), m_saved(std::move(saved)), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmSCJJcountEdit"));
    setWindowTitle(mode == Mode::Add ? QStringLiteral("员工计件数据编辑 - 新增") : QStringLiteral("员工计件数据编辑 - 修改"));
    auto *layout = new QVBoxLayout(this);

    // The keep boxes exist only when adding; every use of them below checks for null.
    if (mode == Mode::Add) {
        auto *keep = new QHBoxLayout;
        m_keepOrderNo = new QCheckBox(QStringLiteral("生产单号"), this);
        m_keepOrderNo->setObjectName(QStringLiteral("cbCode"));
        m_keepEmployee = new QCheckBox(QStringLiteral("员工姓名"), this);
        m_keepEmployee->setObjectName(QStringLiteral("cbEmpcode"));
        m_keepStep = new QCheckBox(QStringLiteral("产品工序"), this);
        m_keepStep->setObjectName(QStringLiteral("cbgxcode"));
        auto *hint = new QLabel(QStringLiteral("若当前打勾选中，表示当前项目在新增时不会改变。"), this);
        hint->setStyleSheet(QStringLiteral("color: #0000c0;"));
        keep->addWidget(m_keepOrderNo);
        keep->addWidget(m_keepEmployee);
        keep->addWidget(m_keepStep);
        keep->addSpacing(12);
        keep->addWidget(hint);
        keep->addStretch();
        layout->addLayout(keep);
    }

    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    m_date = new QDateEdit(box);
    m_date->setObjectName(QStringLiteral("dtpDatetime"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_orderNo = lineEdit(QStringLiteral("edtShengChanCode"), box);
    m_empCode = lineEdit(QStringLiteral("edtEmpCode"), box);
    m_empName = lineEdit(QStringLiteral("edtEmpName"), box);
    m_dept = lineEdit(QStringLiteral("edtDept"), box);
    m_stepCode = lineEdit(QStringLiteral("edtgxcode"), box);
    m_stepName = lineEdit(QStringLiteral("edtName"), box);
    m_product = lineEdit(QStringLiteral("edtgoodname"), box);
    m_type = lineEdit(QStringLiteral("edttype"), box);
    m_spec = lineEdit(QStringLiteral("edtspec"), box);
    m_unit = lineEdit(QStringLiteral("edtunit"), box);
    // The price shows up to four decimals; m_amount, the quantity, shows two.
    m_price = new CurrencyEdit(4, priceFormat, box);
    m_price->setObjectName(QStringLiteral("cePrice"));
    // The price comes with the step; overtyping it is the exception, so Tab passes it.
    m_price->setFocusPolicy(Qt::ClickFocus);
    m_amount = new CurrencyEdit(2, QStringLiteral("0.00"), box);
    m_amount->setObjectName(QStringLiteral("rceAmount"));
    m_total = new CurrencyEdit(4, priceFormat, box);
    m_total->setObjectName(QStringLiteral("cetotalPrice"));
    m_mem = new QPlainTextEdit(box);
    m_mem->setObjectName(QStringLiteral("Memo1"));
    m_mem->setFixedHeight(60);
    // The remark is reached by the mouse: the keyboard goes from the
    // quantity straight on to 保存.
    m_mem->setFocusPolicy(Qt::ClickFocus);
    // These boxes are filled only by the look-ups and by the total.
    for (QWidget *shown : std::initializer_list<QWidget *>{m_empName, m_dept, m_stepName, m_product, m_type, m_spec,
                                                          m_unit, m_total})
        showOnly(shown);
    const QString records = QStringLiteral("wg_ShengChanRec");
    // The order number and employee code are limited to their field widths in wg_ShengChanRec, and
    // are labelled as fieldLabel() names them.
    for (const auto &[edit, field] : {std::pair<QLineEdit *, const char *>{m_orderNo, "F_ShengChanCode"},
                                      {m_empCode, "F_EmpCode"}})
        limitToField(edit, records, QString::fromLatin1(field), PieceCountStore::fieldLabel(QString::fromLatin1(field)));
    // The step code is limited to its width in wg_WorkingProduct, where it is looked up.
    limitToField(m_stepCode, QStringLiteral("wg_WorkingProduct"), QStringLiteral("F_gxCode"), QStringLiteral("工序编码"));

    QToolButton *pickEmp = pickButton(QStringLiteral("btnEmpXz"), QStringLiteral("选择员工"), box);
    QToolButton *pickStepButton = pickButton(QStringLiteral("btngxXz"), QStringLiteral("选择工序"), box);
    // Puts a code box and its picker button into one grid cell, the box taking the spare width.
    auto withButton = [box](QLineEdit *edit, QToolButton *button) {
        auto *host = new QWidget(box);
        auto *row = new QHBoxLayout(host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return host;
    };
    struct Cell
    {
        const char *label;
        QWidget *field;
    };
    // Two label and field pairs per grid row; a null pair leaves the right half of that row empty.
    const Cell cells[][2] = {
        {{"生产日期：", m_date}, {"生产单号：", m_orderNo}},
        {{"员工工号：", withButton(m_empCode, pickEmp)}, {"员工姓名：", m_empName}},
        {{"部    门：", m_dept}, {nullptr, nullptr}},
        {{"工序编码：", withButton(m_stepCode, pickStepButton)}, {"工序名称：", m_stepName}},
        {{"产品名称：", m_product}, {"类    型：", m_type}},
        {{"规    格：", m_spec}, {"计量单位：", m_unit}},
        {{"单    价：", m_price}, {"数    量：", m_amount}},
        {{"计件工价：", m_total}, {nullptr, nullptr}},
    };
    int row = 0;
    for (const auto &line : cells) {
        for (int side = 0; side < 2; ++side) {
            if (!line[side].field)
                continue;
            // Each side takes two columns: the label in column side*2, its field in the next.
            grid->addWidget(new QLabel(QString::fromUtf8(line[side].label), box), row, side * 2);
            grid->addWidget(line[side].field, row, side * 2 + 1);
        }
        ++row;
    }
    // The remark takes the row after the table and spans columns 1 to 3.
    grid->addWidget(new QLabel(QStringLiteral("备    注："), box), row, 0, Qt::AlignTop);
    grid->addWidget(m_mem, row, 1, 1, 3);
    grid->setColumnMinimumWidth(2, 70);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(box);

    // The callback reloads the boxes from the list's current row.
    const RecordButtons buttons =
        RecordButtons::add(layout, this, mode == Mode::Add, m_list, [this] { loadCurrentRow(); });
    m_continuous = buttons.continuous;
    // 连续增加 starts ticked.
    m_continuous->setChecked(true);
    QPushButton *ok = buttons.save;
    QPushButton *cancel = buttons.cancel;
    // Enter presses the focused button itself; no button is pressed for another.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    // Keyboard entry runs date, order number, employee, step, quantity,
    // 保存; the keep boxes and 连续增加 come after it.
    QList<QWidget *> order{m_date, m_orderNo, m_empCode, m_stepCode, m_amount, ok, cancel};
    // Null boxes are skipped, because change mode has no keep boxes.
    for (QCheckBox *keep : {m_keepOrderNo, m_keepEmployee, m_keepStep, m_continuous})
        if (keep)
            order.append(keep);
    // Chains the widgets pairwise into one Tab order.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(ok, &QPushButton::clicked, this, &TFrmSCJJcountEdit::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pickEmp, &QToolButton::clicked, this, &TFrmSCJJcountEdit::pickEmployee);
    connect(pickStepButton, &QToolButton::clicked, this, &TFrmSCJJcountEdit::pickStep);
    // The total is shown again whenever the price or the quantity changes.
    connect(m_price, &CurrencyEdit::valueChanged, this, &TFrmSCJJcountEdit::showTotal);
    connect(m_amount, &CurrencyEdit::valueChanged, this, &TFrmSCJJcountEdit::showTotal);
    // Ticking or unticking a keep box recomputes which boxes Tab passes.
    for (QCheckBox *keep : {m_keepOrderNo, m_keepEmployee, m_keepStep})
        if (keep)
            connect(keep, &QCheckBox::toggled, this, &TFrmSCJJcountEdit::updateTabStops);

    // Change mode shows the selected row; adding starts from nextEntry() of an empty record with
    // nothing kept, which gives today's date and empty boxes.
    if (mode == Mode::Change)
        loadCurrentRow();
    else
        showEntry(PieceCountStore::nextEntry({}, {}, Clock::current().today()));
    m_date->setFocus();
}

void TFrmSCJJcountEdit::loadCurrentRow()
{
    // With no list or no selected row, the boxes stay as they are.
    if (!m_list || m_list->currentRow() < 0)
        return;
    showEntry(PieceEntry::fromRow(m_list->rows(), m_list->currentRow()));
}

PieceEntry TFrmSCJJcountEdit::entry() const
{
    PieceEntry e;
    // The id is set only when changing, from the selected row's F_ID; an added record goes with id
    // 0.
    if (m_mode == Mode::Change && m_list && m_list->currentRow() >= 0)
        e.id = m_list->rows().value(m_list->currentRow(), QStringLiteral("F_ID")).toLongLong();
    e.date = m_date->date();
    e.orderNo = m_orderNo->text();
    e.empCode = m_empCode->text();
    e.empName = m_empName->text();
    e.dept = m_dept->text();
    // The step id comes from the last look-up, not from the code box: changing the code text
    // without a look-up leaves the id as it was.
    e.stepId = m_stepId;
    e.stepCode = m_stepCode->text();
    e.stepName = m_stepName->text();
    e.product = m_product->text();
    e.type = m_type->text();
    e.spec = m_spec->text();
    e.unit = m_unit->text();
    e.price = Money::fromDouble(m_price->value());
    e.amount = m_amount->value();
    e.mem = m_mem->toPlainText();
    return e;
}

// Sets every box, then the total and the tab stops, which depend on the new values.
void TFrmSCJJcountEdit::showEntry(const PieceEntry &e)
{
    m_date->setDate(e.date);
    m_orderNo->setText(e.orderNo);
    m_empCode->setText(e.empCode);
    m_empName->setText(e.empName);
    m_dept->setText(e.dept);
    m_stepId = e.stepId;
    m_stepCode->setText(e.stepCode);
    m_stepName->setText(e.stepName);
    m_product->setText(e.product);
    m_type->setText(e.type);
    m_spec->setText(e.spec);
    m_unit->setText(e.unit);
    m_price->setValue(e.price.toDouble());
    m_amount->setValue(e.amount);
    m_mem->setPlainText(e.mem);
    showTotal();
    updateTabStops();
}

KeepFields TFrmSCJJcountEdit::keepFields() const
{
    KeepFields keep;
    // Safe in change mode, where the boxes are null, and then nothing is kept.
    keep.orderNo = m_keepOrderNo && m_keepOrderNo->isChecked();
    keep.employee = m_keepEmployee && m_keepEmployee->isChecked();
    keep.step = m_keepStep && m_keepStep->isChecked();
    return keep;
}

void TFrmSCJJcountEdit::updateTabStops()
{
    // A kept field that holds its value is passed over by the keyboard (the
    // mouse still reaches it); an empty one is still to be filled, even when
    // its box was ticked before the first record.
    const KeepFields keep = keepFields();
    // ClickFocus takes a box out of the Tab chain; StrongFocus puts it back.
    auto stop = [](QWidget *box, bool passed) { box->setFocusPolicy(passed ? Qt::ClickFocus : Qt::StrongFocus); };
    stop(m_orderNo, keep.orderNo && !m_orderNo->text().trimmed().isEmpty());
    // The employee counts as filled by a name being shown, the step by an id above 0.
    stop(m_empCode, keep.employee && !m_empName->text().isEmpty());
    stop(m_stepCode, keep.step && m_stepId > 0);
}

void TFrmSCJJcountEdit::showTotal()
{
    // Uses the same rounding as the total the store computes on save.
    m_total->setValue(PieceCountStore::total(Money::fromDouble(m_price->value()), m_amount->value()).toDouble());
}

// An empty optional clears the code, the name and the department, because they come from a default
// PieceEntry.
void TFrmSCJJcountEdit::showEmployee(const std::optional<EmployeeRef> &employee)
{
    PieceEntry e;
    if (employee)
        e.setEmployee(*employee);
    m_empCode->setText(e.empCode);
    m_empName->setText(e.empName);
    m_dept->setText(e.dept);
}

// An exact code match is shown at once; otherwise the picker opens with the typed code. The result
// is true when a name is shown afterwards, and that includes a name left from before when the
// picker is closed without a choice.
bool TFrmSCJJcountEdit::lookUpEmployee()
{
    if (const auto found = m_store.findEmployee(m_empCode->text())) {
        showEmployee(found);
        return true;
    }
    pickEmployee();
    return !m_empName->text().isEmpty();
}

void TFrmSCJJcountEdit::pickEmployee()
{
    // An empty code means nothing was chosen, and the boxes stay as they are.
    const QString code = PickEmployee(m_empCode->text(), this);
    // The chosen code is looked up again; if nothing is found, the boxes are cleared.
    if (!code.isEmpty())
        showEmployee(m_store.findEmployee(code));
}

// With no step, m_stepId becomes 0 and every step box and the price are cleared.
void TFrmSCJJcountEdit::showStep(const std::optional<StepRef> &step)
{
    PieceEntry e;
    if (step)
        e.setStep(*step);
    m_stepId = e.stepId;
    m_stepCode->setText(e.stepCode);
    m_stepName->setText(e.stepName);
    m_product->setText(e.product);
    m_type->setText(e.type);
    m_spec->setText(e.spec);
    m_unit->setText(e.unit);
    m_price->setValue(e.price.toDouble());
}

bool TFrmSCJJcountEdit::lookUpStep()
{
    // An exact code match is shown at once; otherwise the picker opens, and the result is whether
    // a step id is held afterwards.
    if (const auto found = m_store.findStepByCode(m_stepCode->text())) {
        showStep(found);
        return true;
    }
    pickStep();
    return m_stepId > 0;
}

void TFrmSCJJcountEdit::pickStep()
{
    // The picker opens on the step now held; an id of 0 or less means nothing was picked.
    const qint64 id = PickStep(m_stepId, this);
    if (id > 0)
        showStep(m_store.findStep(id));
}

void TFrmSCJJcountEdit::save()
{
    const PieceEntry e = entry();
    const QDate today = Clock::current().today();
    qint64 id = 0;
    // The store shows its own messages; here the focus only moves to the part that is missing.
    switch (m_store.save(e, m_mode == Mode::Add, today, &id)) {
    case PieceCountStore::SaveResult::NoEmployee:
        m_empCode->setFocus();
        return;
    case PieceCountStore::SaveResult::NoStep:
        m_stepCode->setFocus();
        return;
    // The dialog stays open with the boxes as they were typed.
    case PieceCountStore::SaveResult::TooLong:
    case PieceCountStore::SaveResult::Failed:
        return;
    case PieceCountStore::SaveResult::Saved:
        break;
    }
    // The callback updates the list under the busy cursor, which is restored as the block ends.
    if (m_saved) {
        BusyCursor busy;
        m_saved(id);
    }
    // The next record is built from what was saved, not from the boxes after the list was read
    // again.
    if (m_mode == Mode::Add && m_continuous->isChecked()) {
        showEntry(PieceCountStore::nextEntry(e, keepFields(), today));
        m_date->setFocus();
        return;
    }
    // When changing, or when adding without 连续增加, the dialog closes with success.
    accept();
}

bool TFrmSCJJcountEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a code box looks its code up first; it moves on only when
    // the box then names someone or something, so a code that found
    // nothing can be typed again at once.
    if (isEnter(event) && (watched == m_empCode || watched == m_stepCode)) {
        auto *box = static_cast<QLineEdit *>(watched);
        // An empty box lets Enter pass with no look-up; a failed look-up swallows the Enter, so
        // the focus stays in the box.
        if (!box->text().trimmed().isEmpty() && !(watched == m_empCode ? lookUpEmployee() : lookUpStep()))
            return true;
    }
    // Every other event, and an Enter after a successful look-up, is left to EditDialog.
    return EditDialog::eventFilter(watched, event);
}
