#pragma once

#include "production/ProductionStatsWindow.h"

// Every piece-count record of the filter, one row each.
class TfrmSCJJdetailTJ : public ProductionStatsWindow
{
    Q_OBJECT
public:
    explicit TfrmSCJJdetailTJ(QWidget *parent = nullptr);

    static void showWindow();

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override;
    void onDesign() override;
};
