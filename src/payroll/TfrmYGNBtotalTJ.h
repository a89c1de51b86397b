#pragma once

#include "payroll/WageStatsAnnualWindow.h"

// "员工工资年报汇总统计列表": one wage item over the months of a year, per employee.
class TfrmYGNBtotalTJ : public WageStatsAnnualWindow
{
    Q_OBJECT
public:
    explicit TfrmYGNBtotalTJ(QWidget *parent = nullptr);
};
