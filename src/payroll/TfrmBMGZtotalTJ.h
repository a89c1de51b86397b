#pragma once

#include "payroll/WageStatsWindow.h"

// "部门工资汇总统计列表"
class TfrmBMGZtotalTJ : public WageStatsWindow
{
    Q_OBJECT
public:
    explicit TfrmBMGZtotalTJ(QWidget *parent = nullptr);

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override { printGrid(); }
    // Into the master wage items, which new sheets take their columns from.
    void saveLayout() override;
};
