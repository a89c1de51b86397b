/*
 * Edits one operator: a name chosen from the employee names or typed, a password entered twice,
 * remarks, a disabled flag and a check list of permissions. The constructor builds the form and
 * lists every offered permission unticked. In Change mode it then loads the given operator and
 * ticks the permissions that operator holds. save() reads the widgets through entries() and hands
 * them to the store; a rejection moves focus to the field at fault. On success it calls the saved
 * callback with the trimmed name, then either clears the form for another operator (Add) or closes
 * with accept (Change).
 */
#include "shell/TFrmLimitGl.h"

#include "app/TdmData.h"
#include "app/ui/TextLimit.h"
#include "app/ui/SuggestionBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both password fields are built here, so they share the same masking and differ only in object
// name.
QLineEdit *passwordBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    return box;
}

// Auto-default is off, so these buttons do not become the dialog's default button and pressing
// Enter in a field does not press one of them.
QPushButton *button(const char *name, const char *text, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(80, 28);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmLimitGl::TFrmLimitGl(Mode mode, const Operator &op, std::function<void(const QString &)> saved, QWidget *parent)
    : EditDialog(parent), m_mode(mode), m_saved(std::move(saved)), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmLimitGl"));
    setWindowTitle(QStringLiteral("操作员"));
    // With CustomizeWindowHint and only WindowTitleHint, the title bar gets no system buttons.
    // closeEvent also refuses closes that the window system asks for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(10);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(8);
    // The employees' names are offered; any name may be typed.
    m_name = new SuggestionBox(QStringLiteral("cbbName"), [this] { return m_store.employeeNames(); }, this);
    m_password = passwordBox("edtPassWord", this);
    m_repeated = passwordBox("edtRepPass", this);
    limitToField(m_name, QStringLiteral("OperList"), QStringLiteral("F_Name"), QStringLiteral("用户名称"));
    // Both fields take the store's maximum password length, so the repeat can never be cut shorter
    // than the password.
    limitLength(m_password, OperatorStore::passwordMaxLength(), QStringLiteral("初始密码"));
    limitLength(m_repeated, OperatorStore::passwordMaxLength(), QStringLiteral("密码确认"));
    m_mem = new QPlainTextEdit(this);
    m_mem->setObjectName(QStringLiteral("Mem1"));
    m_mem->setFixedHeight(54);
    m_disabled = new QCheckBox(QStringLiteral("用户禁用"), this);
    m_disabled->setObjectName(QStringLiteral("CheckBox1"));

    // Rows 0 to 2 of the grid hold these pairs. Each label is made the buddy of its field.
    const QList<std::pair<const char *, QWidget *>> fields{
        {"用户名称：", m_name}, {"初始密码：", m_password}, {"密码确认：", m_repeated}};
    for (int i = 0; i < fields.size(); ++i) {
        auto *label = new QLabel(QString::fromUtf8(fields.at(i).first), this);
        label->setBuddy(fields.at(i).second);
        form->addWidget(label, i, 0);
        form->addWidget(fields.at(i).second, i, 1);
    }
    // The disabled box sits in column 2 beside the name. The remarks take row 3 and span columns 1
    // and 2, so they reach under the box.
    form->addWidget(m_disabled, 0, 2);
    auto *memLabel = new QLabel(QStringLiteral("详细描述："), this);
    memLabel->setBuddy(m_mem);
    form->addWidget(memLabel, 3, 0, Qt::AlignTop);
    form->addWidget(m_mem, 3, 1, 1, 2);
    form->setColumnStretch(1, 1);
    form->setColumnMinimumWidth(2, 110);
    layout->addLayout(form);

    auto *limitsLabel = new QLabel(QStringLiteral("权限属性："), this);
    layout->addWidget(limitsLabel);
    auto *limits = new QHBoxLayout;
    m_permissions = new QListWidget(this);
    m_permissions->setObjectName(QStringLiteral("clbOperLimt"));
    // Two columns, filled top to bottom as a check list with columns is.
    m_permissions->setFlow(QListView::TopToBottom);
    // Wrapping a top-to-bottom flow starts a new column once a column is full. With cells half the
    // viewport wide, this gives the two columns.
    m_permissions->setWrapping(true);
    m_permissions->setResizeMode(QListView::Adjust);
    m_permissions->setUniformItemSizes(true);
    // No horizontal bar is needed, because layOutPermissions sizes the cells to the viewport's
    // width.
    m_permissions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    limitsLabel->setBuddy(m_permissions);
    // The viewport is watched rather than the list, because the cell width is derived from the
    // viewport's width.
    m_permissions->viewport()->installEventFilter(this);
    limits->addWidget(m_permissions, 1);
    auto *tickButtons = new QVBoxLayout;
    auto *all = button("Button1", "全选", this);
    auto *none = button("Button2", "清除", this);
    tickButtons->addWidget(all);
    tickButtons->addWidget(none);
    tickButtons->addStretch(1);
    limits->addLayout(tickButtons);
    layout->addLayout(limits, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto *save = button("BitBtn1", "保存", this);
    auto *close = button("BitBtn2", "关闭", this);
    bottom->addWidget(save);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(save, &QPushButton::clicked, this, &TFrmLimitGl::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The flags leave out ItemIsSelectable, so an item can be ticked but not selected.
    for (const QString &permission : m_store.offeredPermissions()) {
        auto *item = new QListWidgetItem(permission, m_permissions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    // The permission items must exist before this block, because it ticks them by text. The repeat
    // field gets the stored password too, so saving without touching the passwords sends two equal
    // values.
    if (mode == Mode::Change) {
        m_id = op.id;
        m_name->setEditText(op.name);
        m_password->setText(op.password);
        m_repeated->setText(op.password);
        m_disabled->setChecked(op.disabled);
        m_mem->setPlainText(op.mem);
        // Permissions are matched ignoring case. A held permission with no offered item is not
        // shown.
        const QStringList held = m_store.permissionsOf(op.name);
        for (int i = 0; i < m_permissions->count(); ++i)
            if (held.contains(m_permissions->item(i)->text(), Qt::CaseInsensitive))
                m_permissions->item(i)->setCheckState(Qt::Checked);
    }
    // The width is set before layOutPermissions, which reads the viewport width. setFixedSize then
    // takes sizeHint, which includes the minimum height that layOutPermissions sets on the list.
    resize(540, 100);
    layOutPermissions();
    // As tall as the fields and both columns of permissions need.
    setFixedSize(540, qMax(480, sizeHint().height()));
    m_name->setFocus();
}

// m_id stays 0 unless Change mode set it. Ticked permissions are collected in list order.
Operator TFrmLimitGl::entries() const
{
    Operator op;
    op.id = m_id;
    op.name = m_name->currentText();
    op.password = m_password->text();
    op.repeated = m_repeated->text();
    op.mem = m_mem->toPlainText();
    op.disabled = m_disabled->isChecked();
    for (int i = 0; i < m_permissions->count(); ++i)
        if (m_permissions->item(i)->checkState() == Qt::Checked)
            op.permissions.append(m_permissions->item(i)->text());
    return op;
}

void TFrmLimitGl::save()
{
    const Operator op = entries();
    // The second argument is true only when adding. It is passed together with the entries so the
    // store can tell an add from a change.
    switch (m_store.save(op, m_mode == Mode::Add)) {
    case OperatorStore::SaveResult::EmptyName:
    case OperatorStore::SaveResult::TooLong:
    case OperatorStore::SaveResult::DuplicateName:
        m_name->setFocus();
        return;
    case OperatorStore::SaveResult::PasswordMismatch:
        m_repeated->setFocus();
        return;
    case OperatorStore::SaveResult::BadPassword:
        m_password->setFocus();
        return;
    // On Failed the focus is left where it is.
    case OperatorStore::SaveResult::Failed:
        return;
    case OperatorStore::SaveResult::Saved:
        break;
    }
    // An empty callback is allowed and is simply skipped.
    if (m_saved)
        m_saved(op.name.trimmed());
    if (m_mode == Mode::Add) {
        // Ready for the next operator.
        clearEntries();
        m_name->setFocus();
    } else {
        accept();
    }
}

void TFrmLimitGl::tickAll(bool ticked)
{
    for (int i = 0; i < m_permissions->count(); ++i)
        m_permissions->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// m_id is not reset here. It is only used after Add-mode saves, where it is still 0.
void TFrmLimitGl::clearEntries()
{
    m_name->setEditText(QString());
    m_password->clear();
    m_repeated->clear();
    m_mem->clear();
    m_disabled->setChecked(false);
    tickAll(false);
}

bool TFrmLimitGl::eventFilter(QObject *watched, QEvent *event)
{
    // Both columns follow the width the list really has.
    if (watched == m_permissions->viewport() && event->type() == QEvent::Resize)
        layOutPermissions();
    return EditDialog::eventFilter(watched, event);
}

void TFrmLimitGl::closeEvent(QCloseEvent *event)
{
    // Only closes asked for by the window system are refused. A close() from code, which is
    // non-spontaneous, still goes through.
    if (event->spontaneous())
        event->ignore();
    else
        EditDialog::closeEvent(event);
}

// For example, a viewport 500 wide with a font 16 high gives cells of 249 by 24. The qMax keeps a
// narrow viewport from giving cells under 80 wide.
void TFrmLimitGl::layOutPermissions()
{
    // Half the width per column, and as many rows as half the permissions need.
    const int rowHeight = m_permissions->fontMetrics().height() + 8;
    const int width = m_permissions->viewport()->width();
    const QSize cell(qMax(80, width / 2 - 1), rowHeight);
    m_permissions->setGridSize(cell);
    // Each line fills its cell, so its check box sits in the middle of the
    // row; at the height of its text it would sit at the top of the cell,
    // and the first one against the frame.
    for (int i = 0; i < m_permissions->count(); ++i)
        m_permissions->item(i)->setSizeHint(cell);
    // The count is rounded up: 9 permissions need 5 rows. With a frame of 1, the minimum height is
    // then 5*24 + 2 + 4 = 126.
    const int rows = (m_permissions->count() + 1) / 2;
    m_permissions->setMinimumHeight(rows * rowHeight + 2 * m_permissions->frameWidth() + 4);
}
