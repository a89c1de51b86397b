#pragma once

#include "payroll/WageAnnualReport.h"
#include "payroll/WageStatsWindow.h"

class QProgressBar;
class QSpinBox;

// The annual wage reports: a year and a wage item chosen by its name, twelve
// month columns and the year total, printed through the window's template
// with "年份：…" as memoDate.
class WageStatsAnnualWindow : public WageStatsWindow
{
    Q_OBJECT
public:
    struct Kind
    {
        WageAnnualReport::Per per;
        QString caption;
        QString layoutKey;
        QString sheetName;
        QString reportName;
    };
    WageStatsAnnualWindow(const Kind &kind, QWidget *parent = nullptr);

protected:
    bool queryRows(RowSet &rows) override;
    void onPrint() override;
    void onDesign() override;

private:
    Kind m_kind;
    QSpinBox *m_year;
    SuggestionBox *m_item;
    QProgressBar *m_progress;
};
