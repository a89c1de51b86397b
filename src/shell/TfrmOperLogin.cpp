/*
 * Shows the operator login as a fixed-size dialog under a painted banner, with an editable name
 * list and a masked password box. LoginRules, built from TdmData::instance(), the mode and the
 * target, makes every decision. confirm passes it the typed name and password, then applies the
 * returned Step's focus and outcome, and cancel asks it what cancelling yields. end records that
 * outcome and closes the dialog, and run shows the dialog modally, centred, and returns what end
 * recorded. Esc, Alt+F4 and window-system close requests are swallowed, so only the two buttons,
 * or Enter in the password box, can end it.
 */
#include "shell/TfrmOperLogin.h"

#include "app/AppInfo.h"
#include "app/TdmData.h"
#include "shell/ShellIcons.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Height in pixels of the painted banner; the layout's top margin and the banner rectangle both
// use it, so the widgets start below the banner.
constexpr int bannerHeight = 86;
} // namespace

TfrmOperLogin::TfrmOperLogin(LoginRules::Mode mode, LoginTarget *target, QWidget *parent)
    : EditDialog(parent), m_rules(TdmData::instance(), mode, target)
{
    setObjectName(QStringLiteral("frmOperLogin"));
    setWindowTitle(QStringLiteral("登录窗口"));
    // A title and nothing to press on it: the dialog is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    // Top margin is bannerHeight + 14 = 100 pixels, which keeps the label clear of the banner
    // painted in paintEvent.
    layout->setContentsMargins(24, bannerHeight + 14, 24, 16);
    layout->setSpacing(10);

    auto *hint = new QLabel(QStringLiteral("请输入正确的操作员编号及密码，系统超级用户“admin”，系统初始密码为空："), this);
    hint->setObjectName(QStringLiteral("Label3"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #4a5870;"));
    // Wide enough for the first sentence, so the line breaks after its comma.
    const int hintWidth = hint->fontMetrics().horizontalAdvance(QStringLiteral("请输入正确的操作员编号及密码，系统超级用户“admin”，")) + 6;
    hint->setFixedWidth(hintWidth);
    layout->addWidget(hint);

    auto *form = new QGridLayout;
    form->setContentsMargins(30, 4, 30, 4);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(10);
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("cbbOperName"));
    m_name->setEditable(true);
    // NoInsert keeps a typed name out of the list, while currentText() still hands the typed text
    // to confirm.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->setMinimumHeight(26);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edtPassWord"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumHeight(26);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    auto *nameLabel = new QLabel(QStringLiteral("姓  名："), this);
    nameLabel->setBuddy(m_name);
    auto *passwordLabel = new QLabel(QStringLiteral("密  码："), this);
    passwordLabel->setBuddy(m_password);
    form->addWidget(nameLabel, 0, 0);
    form->addWidget(m_name, 0, 1);
    form->addWidget(passwordLabel, 1, 0);
    form->addWidget(m_password, 1, 1);
    layout->addLayout(form);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *b : {ok, cancel}) {
        b->setMinimumSize(84, 28);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmOperLogin::confirm);
    connect(cancel, &QPushButton::clicked, this, &TfrmOperLogin::cancel);

    // Name, password, then the buttons: the order a clerk types in. Enter
    // moves on from the name and logs in from the password.
    setTabOrder(m_name, m_password);
    setTabOrder(m_password, ok);
    setTabOrder(ok, cancel);

    m_name->addItems(m_rules.operatorNames());
    // The last operator is put in as edit text, so it shows even when it is not among the listed
    // names.
    m_name->setEditText(m_rules.lastOperator());
    // Straight to the password when the name is already there.
    (m_name->currentText().trimmed().isEmpty() ? static_cast<QWidget *>(m_name) : m_password)->setFocus();

    // The width is at least 430, or the hint's width plus 48 for the two 24-pixel side margins
    // when that is wider; the height is always 300.
    setFixedSize(qMax(430, hintWidth + 48), 300);
}

// Builds the dialog on the stack, runs it modally and returns the outcome that end stored before
// the dialog closed.
LoginRules::Outcome TfrmOperLogin::run(LoginRules::Mode mode, LoginTarget *target, QWidget *parent)
{
    TfrmOperLogin dialog(mode, target, parent);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    dialog.exec();
    return dialog.outcome();
}

void TfrmOperLogin::confirm()
{
    // The Step says where the cursor goes next and whether the dialog closes.
    const LoginRules::Step step = m_rules.confirm(m_name->currentText(), m_password->text());
    switch (step.focus) {
    case LoginRules::Focus::Name:
        m_name->setFocus();
        break;
    case LoginRules::Focus::Password:
        // A fresh box for the next try: nothing of the wrong one is left to delete.
        m_password->clear();
        m_password->setFocus();
        break;
    case LoginRules::Focus::Keep:
        // Keep leaves the focus and both boxes as they are.
        break;
    }
    // Stay keeps the dialog open for another try; every other outcome closes it.
    if (step.outcome != LoginRules::Outcome::Stay)
        end(step.outcome);
}

// The outcome of cancelling also comes from m_rules, so the rules decide what cancel means in each
// mode.
void TfrmOperLogin::cancel() { end(m_rules.cancel()); }

void TfrmOperLogin::end(LoginRules::Outcome outcome)
{
    // Stored before done(), because run reads it only after exec() returns.
    m_outcome = outcome;
    // Only LoggedIn accepts the dialog; every other outcome, including a cancel, rejects it.
    done(outcome == LoginRules::Outcome::LoggedIn ? QDialog::Accepted : QDialog::Rejected);
}

bool TfrmOperLogin::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses aimed at widgets inside this dialog are examined; everything else goes
    // straight to EditDialog.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Neither Alt+F4 nor Esc leaves the login: only its two buttons do.
        if ((key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier)) || key->key() == Qt::Key_Escape)
            return true;
        // Enter in the password is "确定", so a login needs no mouse.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & ~Qt::KeypadModifier) && focusWidget() == m_password) {
            confirm();
            // Returning true consumes the key, so the Enter that logged in is not handled a second
            // time.
            return true;
        }
    }
    return EditDialog::eventFilter(watched, event);
}

void TfrmOperLogin::closeEvent(QCloseEvent *event)
{
    // The window manager's close (Alt+F4) is swallowed as well.
    if (event->spontaneous())
        event->ignore();
    else
        EditDialog::closeEvent(event);
}

void TfrmOperLogin::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the banner and the line are drawn over its background.
    EditDialog::paintEvent(event);
    QPainter p(this);
    // The banner shows the trimmed product name, with "用户登录" and the version text at startup, and
    // "更换操作员" in every other mode.
    ShellIcons::paintBanner(p, QRect(0, 0, width(), bannerHeight), AppInfo::productName().trimmed(),
                            m_rules.mode() == LoginRules::Mode::Startup ? QStringLiteral("用户登录  ") + AppInfo::versionText()
                                                                        : QStringLiteral("更换操作员"));
    p.setPen(QColor(210, 218, 230));
    // The separator lies 56 pixels above the bottom edge and is inset 16 pixels on each side,
    // which puts it above the 28-pixel buttons and their 16-pixel margin.
    p.drawLine(16, height() - 56, width() - 16, height() - 56);
}
