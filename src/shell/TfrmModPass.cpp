/*
 * Lets the operator who is signed in change their own password through three masked boxes: old
 * password, new password and the new one typed again. confirm passes all three texts to the
 * operator store behind m_store, which is TdmData::instance() taken at construction, and acts on
 * the PasswordResult it returns. On success the dialog is accepted, and when there is no operator
 * it is rejected. Every other result leaves it open, with focus on the box that needs correcting.
 */
#include "shell/TfrmModPass.h"

#include "app/AppInfo.h"
#include "app/TdmData.h"
#include "app/ui/TextLimit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmModPass::TfrmModPass(QWidget *parent) : EditDialog(parent), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("frmModPass"));
    setWindowTitle(QStringLiteral("更改密码"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(12);
    // The label names whoever CurrentOperator() reports when the dialog is built; it is not
    // updated afterwards.
    auto *who = new QLabel(QStringLiteral("当前操作员：") + CurrentOperator() + QLatin1Char(' '), this);
    who->setObjectName(QStringLiteral("Label4"));
    who->setStyleSheet(QStringLiteral("color: #1d3f72; font-weight: bold;"));
    layout->addWidget(who);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(8);
    // The position of each entry sets its role: row 0 becomes m_old, row 1 m_new and row 2
    // m_again, so reordering the list swaps what the boxes mean.
    const QList<std::pair<const char *, const char *>> boxes{
        {"edtOldPass", "旧密码："}, {"edtNewPass", "新密码："}, {"edtAdjustPass", "再输一遍："}};
    QList<QLineEdit *> edits;
    for (int i = 0; i < boxes.size(); ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(boxes.at(i).first));
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
        edit->setMinimumWidth(180);
        auto *label = new QLabel(QString::fromUtf8(boxes.at(i).second), this);
        label->setBuddy(edit);
        form->addWidget(label, i, 0);
        form->addWidget(edit, i, 1);
        edits.append(edit);
    }
    m_old = edits.at(0);
    m_new = edits.at(1);
    m_again = edits.at(2);
    // Only the new and repeated boxes are capped at OperatorStore::passwordMaxLength(); the old
    // box takes any length, so an existing password can always be typed.
    limitLength(m_new, OperatorStore::passwordMaxLength(), QStringLiteral("新密码"));
    limitLength(m_again, OperatorStore::passwordMaxLength(), QStringLiteral("再输一遍"));
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto *cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton *b : {ok, cancel}) {
        b->setMinimumSize(84, 28);
        // With autoDefault off, neither button is the default, so Enter in a box does not press 确定
        // by itself.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmModPass::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog is at least 330 by 200, larger only if the layout needs more, and its size is
    // fixed so it cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(330, 200)));
    m_old->setFocus();
}

void TfrmModPass::confirm()
{
    switch (m_store.changePassword(m_old->text(), m_new->text(), m_again->text())) {
    case OperatorStore::PasswordResult::NoOperator:
        // With no operator to change, the dialog closes as if cancelled.
        reject();
        break;
    case OperatorStore::PasswordResult::Changed:
        accept();
        break;
    case OperatorStore::PasswordResult::BadPassword:
        // The new password is selected, so typing replaces it; the repeated box is left as it was.
        m_new->setFocus();
        m_new->selectAll();
        break;
    case OperatorStore::PasswordResult::Mismatch:
        // Both new boxes are emptied so the pair is typed again from scratch; the old password
        // stays.
        m_new->clear();
        m_again->clear();
        m_new->setFocus();
        break;
    case OperatorStore::PasswordResult::WrongOld:
        // Selecting the old password lets the next keystrokes replace it.
        m_old->setFocus();
        m_old->selectAll();
        break;
    case OperatorStore::PasswordResult::Failed:
        // The dialog stays open with all three boxes untouched.
        break;
    }
}
