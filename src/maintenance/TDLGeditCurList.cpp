/*
 * A fixed-size modal dialog that asks for one text value; askValue shows it and returns what was
 * typed.
 */
#include "maintenance/TDLGeditCurList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDLGeditCurList::TDLGeditCurList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DLGeditCurList"));
    setWindowTitle(QStringLiteral("批量修改当前列"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addWidget(new QLabel(QStringLiteral("请输入要填写的字段值："), this));
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("edtCurValue"));
    layout->addWidget(m_value);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Made the default button, so Enter in the line edit accepts the dialog.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(320, 130);
}

QString TDLGeditCurList::askValue(QWidget *parent)
{
    TDLGeditCurList dialog(parent);
    // Cancelling or closing returns an empty QString, so an accepted blank entry looks the same
    // when only emptiness is tested.
    return dialog.exec() == QDialog::Accepted ? dialog.m_value->text() : QString();
}
