#pragma once

#include "payroll/WageStatsWindow.h"

// "工资核算汇总统计列表": per employee the gross pay, net pay and their
// difference over a range of months, printed through "frGZHStotalTj".
class TfrmGZHStotalTJ : public WageStatsWindow
{
    Q_OBJECT
public:
    explicit TfrmGZHStotalTJ(QWidget *parent = nullptr);

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override;
    void onDesign() override;

private:
    // memoDate: "统计日期：自 … 至 …" of the month pickers.
    QString period() const;
};
