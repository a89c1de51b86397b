/*
 * Declares the department ledger window, which prints its grid as it is shown.
 */
#pragma once

#include "payroll/WageStatsWindow.h"

// "部门工资台帐统计列表"
class TfrmBMTZtotalTJ : public WageStatsWindow
{
    Q_OBJECT
public:
    explicit TfrmBMTZtotalTJ(QWidget *parent = nullptr);

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override { printGrid(); }
};
