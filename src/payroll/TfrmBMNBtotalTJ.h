#pragma once

#include "payroll/WageStatsAnnualWindow.h"

// "部门工资年报汇总统计列表": one wage item over the months of a year, per department.
class TfrmBMNBtotalTJ : public WageStatsAnnualWindow
{
    Q_OBJECT
public:
    explicit TfrmBMNBtotalTJ(QWidget *parent = nullptr);
};
