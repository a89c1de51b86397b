/*
 * Declares the employee ledger window, which prints its grid as it is shown.
 */
#pragma once

#include "payroll/WageStatsWindow.h"

// "员工工资台帐统计列表"
class TfrmYGTZtotalTJ : public WageStatsWindow
{
    Q_OBJECT
public:
    explicit TfrmYGTZtotalTJ(QWidget *parent = nullptr);

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override { printGrid(); }
};
