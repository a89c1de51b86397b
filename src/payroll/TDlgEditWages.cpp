/*
 * Builds the batch-edit dialog for one wage column of a month. The item box lists the column names
 * from WageBatchEdit. Choosing a name puts its code into a read-only box. confirm passes the
 * month, the code and the typed value or formula to WageBatchEdit::apply. It then closes the
 * dialog or shows the outcome's message, depending on the result.
 */
#include "payroll/TDlgEditWages.h"

#include "app/Prompter.h"
#include "app/TdmData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgEditWages::TDlgEditWages(const QString &monthKey, QWidget *parent)
    : EditDialog(parent), m_monthKey(monthKey), m_edit(TdmData::instance().ADOcnn())
{
    setObjectName(QStringLiteral("DlgEditWages"));
    setWindowTitle(QStringLiteral("批量修改工资数据"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(new QLabel(QStringLiteral("成批自动修改所选员工的以下选定栏目的工资："), this));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    m_items = new QComboBox(this);
    m_items->setObjectName(QStringLiteral("ComboBox1"));
    // The names come from WageBatchEdit, and codeOf maps each one back to its code.
    m_items->addItems(m_edit.itemNames());
    // No item is selected at first, so the code box stays empty and confirm does nothing until a
    // column is picked.
    m_items->setCurrentIndex(-1);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Edit1"));
    m_code->setReadOnly(true);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("Edit2"));
    grid->addWidget(new QLabel(QStringLiteral("工资栏目："), this), 0, 0);
    grid->addWidget(m_items, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("字段名："), this), 1, 0);
    grid->addWidget(m_code, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("修 改 为："), this), 2, 0);
    grid->addWidget(m_value, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("修改说明："), this), 3, 0, Qt::AlignTop);
    auto *help = new QGroupBox(QStringLiteral("上格填写说明：（举例说明）"), this);
    auto *examples = new QVBoxLayout(help);
    // The examples are written as the value box takes them: a column by its
    // code, which the caption shows beside the item.
    for (const char *example : {"每个相同金额： 100.25 ", "各人分别增加75： f_gz200 + 75 ",
                                "各人分别提升3%： f_gz200 * 1.03 ", "其他两栏目的和： f_gz201 + f_gz202"}) {
        // fromUtf8 is needed because the examples are plain char literals holding UTF-8 text.
        auto *label = new QLabel(QString::fromUtf8(example), help);
        label->setObjectName(QStringLiteral("example"));
        examples->addWidget(label);
    }
    grid->addWidget(help, 3, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The code box is read-only and is filled only here, from the chosen name.
    connect(m_items, &QComboBox::currentTextChanged, this, [this](const QString &name) { m_code->setText(m_edit.codeOf(name)); });
    connect(ok, &QPushButton::clicked, this, &TDlgEditWages::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(440, sizeHint().height());
}

void TDlgEditWages::confirm()
{
    const QString code = m_code->text().trimmed();
    const QString value = m_value->text().trimmed();
    // A blank column or value returns quietly, with no message.
    if (code.isEmpty() || value.isEmpty())
        return;
    const WageBatchEdit::Outcome outcome = m_edit.apply(m_monthKey, code, value);
    switch (outcome.result) {
    case WageBatchEdit::Result::Changed: accept(); return;
    case WageBatchEdit::Result::Refused: ShowMsg(outcome.message, MsgInformation); break;
    case WageBatchEdit::Result::NoMonth:
    // A missing month and a failure are shown as errors; a refusal is shown as information.
    case WageBatchEdit::Result::Failed: ShowMsg(outcome.message, MsgError); break;
    }
    // Focus returns to the value box, so after a refusal or error the typed text can be corrected
    // at once.
    m_value->setFocus();
}
