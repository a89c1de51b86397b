#pragma once

#include "production/ProductionStatsWindow.h"

class QButtonGroup;

// The piece counts of the filter summed in one of five modes: per day and
// employee (twice: one prints its template, the other the grid), per
// employee, per product, per process step.
class TFrmSCJJtotalTJ : public ProductionStatsWindow
{
    Q_OBJECT
public:
    explicit TFrmSCJJtotalTJ(QWidget *parent = nullptr);

    static void showWindow();

    ProductionStats::Mode mode() const;
    void setMode(ProductionStats::Mode mode);

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override;
    void onDesign() override;
    void onExport() override;
    void showEvent(QShowEvent *event) override;

private:
    // The stored layout without the columns the mode folds, the footer
    // caption on the first column; the grid empty until the next 查询.
    void applyModeLayout();
    void saveLayout();
    // "memoCaption": the caption of the mode, for the template.
    MoreVariables modeVariable() const;

    QButtonGroup *m_modes;
    bool m_laidOut = false;
};
