#pragma once

#include "app/ui/StatsWindow.h"
#include "production/ProductionStats.h"

class QLineEdit;
class SuggestionBox;

// What the two production statistics windows share: the filter panel with
// its pick lists and the employee picker, the period unticked so that a
// plain 查询 covers every record.
class ProductionStatsWindow : public StatsWindow
{
    Q_OBJECT
public:
    // The filter panel as it stands.
    ProductionFilter filter() const;

protected:
    enum class Panel { Detail, Totals };
    ProductionStatsWindow(WindowSpec spec, Panel panel, QWidget *parent);

    ProductionStats &stats() { return m_stats; }

private:
    ProductionStats m_stats;
    QLineEdit *m_orderNo;
    SuggestionBox *m_dept;
    SuggestionBox *m_stepName;
    SuggestionBox *m_product;
    SuggestionBox *m_type = nullptr;
    SuggestionBox *m_spec = nullptr;
};
