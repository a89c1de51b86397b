#pragma once

#include "app/ui/WorkWindow.h"
#include "payroll/PayoutStore.h"

class QLabel;
class SuggestionBox;

// The cash payout of a month: each employee's amount paid out broken into
// notes and coins, the footer totals telling the cashier what to fetch.
class TFrmWagePutOutGl : public WorkWindow
{
    Q_OBJECT
public:
    explicit TFrmWagePutOutGl(QWidget *parent = nullptr);

    // Opens the latest wage sheet's payout; shows nothing without a sheet.
    static void showWindow();

    // Reads the month's sheet into the list and shows the window modally.
    int ShowPayout(const QString &month);
    // Reads the month's sheet into the list; false (silently, the list on
    // screen staying as it was) when the sheet could not be read.
    bool openMonth(const QString &month);

    const PayoutStore &store() const { return m_store; }

protected:
    bool queryRows(RowSet &rows) override;
    // 打开: another of the sheets there are.
    void onRefresh() override;
    void onDelete() override;
    void onPrint() override;
    void onExport() override;

private:
    PayoutStore m_store;
    QLabel *m_title;
    SuggestionBox *m_department;
};
