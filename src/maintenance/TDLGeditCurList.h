#pragma once

#include <QDialog>

class QLineEdit;

// 批量修改当前列: the value that every selected row gets in one column.
class TDLGeditCurList : public QDialog
{
    Q_OBJECT
public:
    explicit TDLGeditCurList(QWidget *parent = nullptr);

    // The typed text on 确定, an empty text on 取消.
    static QString askValue(QWidget *parent);

private:
    QLineEdit *m_value;
};
