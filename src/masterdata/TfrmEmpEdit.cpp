/*
 * Edits one employee record in a modal dialog, in Add or Change mode. Change mode fills the fields
 * from the current row of the list grid it was given, and loadCurrentRow refills them whenever the
 * record buttons move that row. employee() gathers the fields, EmployeeStore::save accepts or
 * refuses them, and after a save the caller's callback receives the trimmed code. The photo is
 * tracked as two paths, the one on the record and a newly chosen file, and clearing the picture
 * clears both.
 */
#include "masterdata/TfrmEmpEdit.h"

#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "app/ui/RowNavigator.h"
#include "app/ui/TextLimit.h"
#include "app/ui/SuggestionBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString pictureFilter = QStringLiteral(
    "Image Files (*.bmp, *.jpg,*.gif,*.ico)|*.bmp;*.jpg;*.gif;*.ico|Bitmap Files (*.jpg)|*.jpg|Bitmap Files "
    "(*.gif)|*.gif|Bitmap Files (*.bmp;)|*.bmp|Icons (*.ico)|*.ico|Metafiles (*.wmf, *.emf)|*.wmf;*.emf|All files "
    "(*.*)|*.*");

} // namespace

// The list may be null; then Change mode loads nothing, and employee() carries no id.
TfrmEmpEdit::TfrmEmpEdit(Mode mode, DataGrid *list, std::function<void(const QString &)> saved, QWidget *parent)
    : EditDialog(parent), m_mode(mode), m_list(list), m_saved(std::move(saved)), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("frmEmpEdit"));
    setWindowTitle(mode == Mode::Add ? QStringLiteral("员工档案信息 - 新增") : QStringLiteral("员工档案信息 - 修改"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    m_code = new QLineEdit(box);
    m_code->setObjectName(QStringLiteral("edtcode"));
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("edtName"));
    m_sex = new SuggestionBox(QStringLiteral("cbbsex"), nullptr, box);
    // Sex has a fixed pair of items and no provider, unlike duty and department.
    m_sex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    m_sex->setCurrentIndex(-1);
    // The post and department lists offer what other employees have.
    m_duty = new SuggestionBox(QStringLiteral("cbbduty"), [this] { return m_store.duties(); }, box);
    m_dept = new SuggestionBox(QStringLiteral("cbbdept"), [this] { return m_store.departments(); }, box);
    m_phone = new QLineEdit(box);
    m_phone->setObjectName(QStringLiteral("edtphone"));
    m_bank = new QLineEdit(box);
    m_bank->setObjectName(QStringLiteral("edtbank"));
    m_mem = new QPlainTextEdit(box);
    m_mem->setObjectName(QStringLiteral("Mem"));
    m_mem->setFixedHeight(70);
    m_left = new QCheckBox(QStringLiteral("停用"), box);
    m_left->setObjectName(QStringLiteral("cbFlag"));
    // Each input except the memo is limited to its t_employee column, under the label
    // EmployeeStore gives that column.
    for (const auto &[edit, field] : {std::pair<QWidget *, const char *>{m_code, "F_Code"}, {m_name, "F_Name"},
                                      {m_sex, "F_Sex"}, {m_duty, "F_Duty"}, {m_dept, "F_Dept"},
                                      {m_phone, "F_Phone"}, {m_bank, "F_bank"}})
        limitToField(edit, QStringLiteral("t_employee"), QString::fromLatin1(field),
                     EmployeeStore::fieldLabel(QString::fromLatin1(field)));

    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("员工编号："), m_code}, {QStringLiteral("员工姓名："), m_name},
        {QStringLiteral("性    别："), m_sex},  {QStringLiteral("职    务："), m_duty},
        {QStringLiteral("部    门："), m_dept}, {QStringLiteral("电    话："), m_phone},
        {QStringLiteral("银行帐号："), m_bank}};
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, box), i, 0);
        grid->addWidget(fields.at(i).second, i, 1);
        fields.at(i).second->setMinimumWidth(180);
    }
    grid->addWidget(new QLabel(QStringLiteral("备注信息："), box), 7, 0, Qt::AlignTop);
    grid->addWidget(m_mem, 7, 1, 1, 3);
    grid->addWidget(m_left, 8, 1);

    grid->addWidget(new QLabel(QStringLiteral("相    片："), box), 0, 2, Qt::AlignTop);
    m_picture = new QLabel(box);
    m_picture->setObjectName(QStringLiteral("Image1"));
    // With scaled contents, any loaded image is stretched to this 102×100 size.
    m_picture->setFixedSize(102, 100);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setScaledContents(true);
    m_picture->setContextMenuPolicy(Qt::CustomContextMenu);
    m_picture->installEventFilter(this);
    m_picture->setToolTip(QStringLiteral("双击载入图片"));
    grid->addWidget(m_picture, 1, 3, 5, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("最佳大小：(102*100)"), box), 6, 3);
    layout->addWidget(box);

    auto *menu = new QMenu(this);
    QAction *load = menu->addAction(QStringLiteral("载入图片"));
    QAction *clear = menu->addAction(QStringLiteral("清空显示"));
    connect(load, &QAction::triggered, this, &TfrmEmpEdit::loadPicture);
    connect(clear, &QAction::triggered, this, &TfrmEmpEdit::clearPicture);
    connect(m_picture, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(m_picture->mapToGlobal(at)); });

    // Gets whether this is Add mode, the list, and loadCurrentRow, and returns the
    // continuous-entry box with the save and cancel buttons.
    const RecordButtons buttons = RecordButtons::add(layout, this, mode == Mode::Add, m_list,
                                                     [this] { loadCurrentRow(); }, RecordButtonTexts::confirmCancel());
    m_continuous = buttons.continuous;
    QPushButton *ok = buttons.save;
    QPushButton *cancel = buttons.cancel;
    connect(ok, &QPushButton::clicked, this, &TfrmEmpEdit::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // In Change mode the code is read-only and tinted, and the fields start from the list's
    // current row.
    if (mode == Mode::Change) {
        m_code->setReadOnly(true);
        m_code->setStyleSheet(QStringLiteral("background-color: rgb(163, 148, 242);"));
        loadCurrentRow();
    }
    setTabOrder(m_code, m_name);
}

void TfrmEmpEdit::loadCurrentRow()
{
    if (!m_list || m_list->currentRow() < 0)
        return;
    showEmployee(Employee::fromRow(m_list->rows(), m_list->currentRow()));
}

Employee TfrmEmpEdit::employee() const
{
    Employee e;
    // Only Change mode carries the current row's F_ID.
    if (m_mode == Mode::Change && m_list && m_list->currentRow() >= 0)
        e.id = m_list->rows().value(m_list->currentRow(), QStringLiteral("F_ID")).toLongLong();
    e.code = m_code->text();
    e.name = m_name->text();
    e.sex = m_sex->currentText();
    e.dept = m_dept->currentText();
    e.duty = m_duty->currentText();
    e.phone = m_phone->text();
    e.bank = m_bank->text();
    e.mem = m_mem->toPlainText();
    e.left = m_left->isChecked();
    // imagePath is the photo already on the record, and newPhoto is a file chosen in this dialog;
    // both are empty after clearPicture.
    e.imagePath = m_storedPhoto;
    e.newPhoto = m_newPhoto;
    return e;
}

void TfrmEmpEdit::showEmployee(const Employee &e)
{
    m_code->setText(e.code);
    m_name->setText(e.name);
    m_sex->setCurrentText(e.sex);
    m_dept->setCurrentText(e.dept);
    m_duty->setCurrentText(e.duty);
    m_phone->setText(e.phone);
    m_bank->setText(e.bank);
    m_mem->setPlainText(e.mem);
    m_left->setChecked(e.left);
    // Clearing first keeps an earlier record's chosen file from carrying over. The stored path is
    // kept even when its file is missing; then the picture stays blank, but the path still goes
    // back on save.
    clearPicture();
    m_storedPhoto = e.imagePath;
    if (!e.imagePath.trimmed().isEmpty() && QFileInfo(e.imagePath).isFile())
        showPicture(e.imagePath);
}

void TfrmEmpEdit::clearFields()
{
    showEmployee(Employee());
    // The sex box is set to no item explicitly, so no choice survives the clearing.
    m_sex->setCurrentIndex(-1);
}

bool TfrmEmpEdit::showPicture(const QString &path)
{
    QPixmap picture;
    // A file that fails to load leaves the shown picture unchanged and returns false.
    if (!picture.load(path))
        return false;
    m_picture->setPixmap(picture);
    return true;
}

void TfrmEmpEdit::loadPicture()
{
    const QString picked = Prompter::current().openFileName({QString(), QString(), pictureFilter, {}});
    // A cancelled prompt or an unloadable file leaves m_newPhoto as it was.
    if (!picked.isEmpty() && showPicture(picked))
        m_newPhoto = picked;
}

void TfrmEmpEdit::clearPicture()
{
    m_picture->clear();
    m_storedPhoto.clear();
    m_newPhoto.clear();
}

void TfrmEmpEdit::save()
{
    const Employee e = employee();
    // Empty or duplicate codes send focus back to the code field. TooLong and Failed leave the
    // dialog open as it is; only Saved goes on.
    switch (m_store.save(e, m_mode == Mode::Add)) {
    case EmployeeStore::SaveResult::EmptyCode:
    case EmployeeStore::SaveResult::DuplicateCode:
        m_code->setFocus();
        return;
    case EmployeeStore::SaveResult::TooLong:
    case EmployeeStore::SaveResult::Failed:
        return;
    case EmployeeStore::SaveResult::Saved:
        break;
    }
    // In Add mode with continuous entry checked, the form clears for the next employee and stays
    // open; every other save closes through accept.
    if (m_saved)
        m_saved(e.code.trimmed());
    if (m_mode == Mode::Add && m_continuous->isChecked()) {
        clearFields();
        m_name->setFocus();
        return;
    }
    accept();
}

bool TfrmEmpEdit::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on the picture opens the file prompt and is consumed; every other event goes
    // on to EditDialog.
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick) {
        loadPicture();
        return true;
    }
    return EditDialog::eventFilter(watched, event);
}
