#pragma once

#include "payroll/WageStatsWindow.h"

// "工资核算明细统计列表": the wage rows of a range of months, one per employee and
// month, with every enabled wage item as a column; its layout goes into the
// master wage items, so sheets created afterwards take it over.
class TFrmGZHSdetailTJ : public WageStatsWindow
{
    Q_OBJECT
public:
    explicit TFrmGZHSdetailTJ(QWidget *parent = nullptr);

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override { printGrid(); }
    void saveLayout() override;
};
