/*
 * Builds the set-up dialog for the bank payroll file, plus the tool button that writes that file.
 * The dialog shows a format box and a fixed number of column slots. Each slot has an editable
 * source and a heading. showLayout puts a layout into the widgets, and typedLayout reads one back
 * out. On opening, the dialog loads the stored layout and falls back to the default one. save
 * hands the typed layout to BankFile, which may refuse it with a reason.
 */
#include "payroll/TDlgBankFileSet.h"

#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/ui/TextLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TDlgBankFileSet::TDlgBankFileSet(QWidget *parent) : EditDialog(parent), m_bank(TdmData::instance().ADOcnn())
{
    setObjectName(QStringLiteral("DlgBankFileSet"));
    setWindowTitle(QStringLiteral("代发工资文件设置"));
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("文件格式："), this));
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("cbFormat"));
    // The combo index is cast straight to BankFile::Format in typedLayout and back in showLayout.
    // So the order of formatNames must match the enum's order.
    m_format->addItems(BankFile::formatNames());
    head->addWidget(m_format, 1);
    layout->addLayout(head);
    layout->addWidget(new QLabel(QStringLiteral("按银行的要求依次填写各栏的内容和标题；内容不在列表中的文字原样写入每一行："), this));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("栏"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("内容"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("标题"), this), 0, 2);
    for (int i = 0; i < columnSlots; ++i) {
        auto *source = new QComboBox(this);
        source->setObjectName(QStringLiteral("cbSource%1").arg(i + 1));
        source->setEditable(true);
        source->setMinimumWidth(150);
        // An empty first entry lets a slot stand blank. typedLayout drops blank slots.
        source->addItem(QString());
        source->addItems(BankFile::sources());
        limitToField(source, QStringLiteral("cfg_bankfile"), QStringLiteral("F_Source"), QStringLiteral("内容"));
        auto *heading = new QLineEdit(this);
        heading->setObjectName(QStringLiteral("edtHeading%1").arg(i + 1));
        limitToField(heading, QStringLiteral("cfg_bankfile"), QStringLiteral("F_Heading"), QStringLiteral("标题"));
        grid->addWidget(new QLabel(QString::number(i + 1), this), i + 1, 0);
        grid->addWidget(source, i + 1, 1);
        grid->addWidget(heading, i + 1, 2);
        m_sources.append(source);
        m_headings.append(heading);
        // A source picked from the list brings its name as the heading, to be changed if the bank wants another.
        connect(source, &QComboBox::activated, this, [source, heading] {
            // A heading the user already typed is never overwritten. Free text that is not one of
            // the listed sources is not copied into the heading.
            if (heading->text().isEmpty() && BankFile::sources().contains(source->currentText()))
                heading->setText(source->currentText());
        });
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    auto *reset = new QPushButton(QStringLiteral("恢复默认"), this);
    reset->setObjectName(QStringLiteral("btnDefault"));
    auto *save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // With auto-default off, Enter in a line edit does not press 恢复默认 or 保存 by accident.
    for (QPushButton *b : {reset, save, cancel})
        b->setAutoDefault(false);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Only the widgets are reset; nothing is written until 保存.
    connect(reset, &QPushButton::clicked, this, [this] { showLayout(BankFile::defaultLayout()); });
    connect(save, &QPushButton::clicked, this, &TDlgBankFileSet::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    BankFile::Layout stored;
    // Any failure to load shows the default layout instead, and the stored data stays untouched.
    if (!m_bank.loadLayout(stored))
        stored = BankFile::defaultLayout();
    showLayout(stored);
    resize(460, 420);
}

void TDlgBankFileSet::showLayout(const BankFile::Layout &layout)
{
    m_format->setCurrentIndex(int(layout.format));
    // Slots past the layout's columns are cleared. Columns past columnSlots are not shown at all.
    for (int i = 0; i < columnSlots; ++i) {
        const bool used = i < layout.columns.size();
        m_sources.at(i)->setCurrentText(used ? layout.columns.at(i).source : QString());
        m_headings.at(i)->setText(used ? layout.columns.at(i).heading : QString());
    }
}

BankFile::Layout TDlgBankFileSet::typedLayout() const
{
    BankFile::Layout layout;
    layout.format = BankFile::Format(m_format->currentIndex());
    // Blank slots are skipped, so gaps close up. For example, with slots 1 and 3 filled, the
    // layout has two columns, and it redisplays them in slots 1 and 2.
    for (int i = 0; i < columnSlots; ++i) {
        const QString source = m_sources.at(i)->currentText().trimmed();
        if (!source.isEmpty())
            layout.columns.append({source, m_headings.at(i)->text().trimmed()});
    }
    return layout;
}

void TDlgBankFileSet::save()
{
    QString why;
    // On refusal the dialog stays open with what was typed. A message appears only when saveLayout
    // gave a reason.
    if (!m_bank.saveLayout(typedLayout(), &why)) {
        if (!why.isEmpty())
            ShowMsg(why, MsgInformation);
        return;
    }
    accept();
}

QToolButton *TDlgBankFileSet::toolButton(QWidget *parent, std::function<QString()> month)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("tbBankFile"));
    button->setText(QStringLiteral("代发文件"));
    button->setToolTip(QStringLiteral("写出银行代发工资文件"));
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogSaveButton));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    auto *menu = new QMenu(button);
    QAction *write = menu->addAction(QStringLiteral("写出代发工资文件"));
    write->setObjectName(QStringLiteral("nBankFile"));
    QAction *setUp = menu->addAction(QStringLiteral("代发工资文件设置"));
    setUp->setObjectName(QStringLiteral("nBankFileSet"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // month is called at each press rather than once here, so the file is written for the month
    // the window holds at that moment. An empty key writes nothing.
    const auto writeFile = [month] {
        const QString key = month();
        if (!key.isEmpty())
            BankFile(TdmData::instance().ADOcnn()).writeWithPrompts(key);
    };
    // In MenuButtonPopup mode, the button's main part writes the file directly and its arrow opens
    // the menu. So the click and the menu action share one handler.
    QObject::connect(button, &QToolButton::clicked, button, writeFile);
    QObject::connect(write, &QAction::triggered, button, writeFile);
    QObject::connect(setUp, &QAction::triggered, button, [button] {
        // The dialog is parented to the button's top-level window and runs modally on the stack.
        TDlgBankFileSet dialog(button->window());
        dialog.openModal();
    });
    return button;
}
