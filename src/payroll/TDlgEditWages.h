#pragma once

#include "app/ui/EditDialog.h"
#include "payroll/WageBatchEdit.h"

class QComboBox;
class QLineEdit;

// "批量修改工资数据": one column of every row of the month set to a value or
// a formula. Closes with OK once the month is changed; a refused value
// keeps it open with what was typed.
class TDlgEditWages : public EditDialog
{
    Q_OBJECT
public:
    explicit TDlgEditWages(const QString &monthKey, QWidget *parent = nullptr);

    // "确定": nothing while the column or the value is blank.
    void confirm();

private:
    QString m_monthKey;
    WageBatchEdit m_edit;
    QComboBox *m_items;
    QLineEdit *m_code;
    QLineEdit *m_value;
};
