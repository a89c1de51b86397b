#pragma once

#include "maintenance/DataClearing.h"

#include <QDialog>

class QCheckBox;

// 数据清理: one box per group of tables, emptied together in one transaction.
class TFrmDataClear : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDataClear(QWidget *parent = nullptr);

    void tickAll(bool ticked); // 全选 / 全清
    bool clearTicked();        // 确定

private:
    DataClearing m_clearing;
    QList<QCheckBox *> m_boxes;
};
