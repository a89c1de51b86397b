/*
 * Declares the employee totals window, which prints its grid as it is shown.
 */
#pragma once

#include "payroll/WageStatsWindow.h"

// "员工工资汇总统计列表"
class TfrmYGGZtotalTJ : public WageStatsWindow
{
    Q_OBJECT
public:
    explicit TfrmYGGZtotalTJ(QWidget *parent = nullptr);

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override { printGrid(); }
};
