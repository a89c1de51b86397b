#pragma once

#include "app/ui/EditDialog.h"
#include "payroll/BankFile.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;

// "代发工资文件设置": the bank's payroll file as the office's bank wants
// it: the file's format, and the columns in order, each with what it holds
// and its heading. Written to the database by 保存.
class TDlgBankFileSet : public EditDialog
{
    Q_OBJECT
public:
    static constexpr int columnSlots = 10;

    explicit TDlgBankFileSet(QWidget *parent = nullptr);

    void showLayout(const BankFile::Layout &layout);
    // The layout as typed: the slots with something in them, in order.
    BankFile::Layout typedLayout() const;
    void save(); // 保存

    // The tool button "代发工资文件" of the wage sheet and payout windows:
    // a press writes the file of the month given; its menu also opens the set-up.
    static QToolButton *toolButton(QWidget *parent, std::function<QString()> month);

private:
    BankFile m_bank;
    QComboBox *m_format;
    QList<QComboBox *> m_sources;
    QList<QLineEdit *> m_headings;
};
