#pragma once

#include "app/ui/WorkWindow.h"
#include "production/DailyItemDialog.h"
#include "production/DailyItemStore.h"

#include <memory>

class CheckedDateEdit;
class QComboBox;
class QLineEdit;

// The list of the daily additions or deductions of one kind: the period
// and a search above, the rows with their total below, entry, printing of
// vouchers and lists.
class DailyItemList : public WorkWindow
{
    Q_OBJECT
public:
    DailyItemList(const DailyItemKind &kind, QWidget *parent = nullptr);

    const DailyItemKind &kind() const { return m_store.kind(); }
    CheckedDateEdit *fromDate() const { return m_from; }
    CheckedDateEdit *toDate() const { return m_to; }
    // The query as the query bar holds it now.
    DailyItemFilter filter() const;
    // memoDate of the printouts: the period of the two pickers.
    QString periodCaption() const;
    // Reopens the list with the cursor on that row (the last row when it
    // is not listed).
    void reloadAt(qint64 id);

    void printList(bool design);
    void printVoucher(bool design);

protected:
    // The kind's entry dialog over this list; `saved` reopens the list.
    virtual std::unique_ptr<DailyItemDialog> createDialog(DailyItemDialog::Mode mode,
                                                          std::function<void(qint64 id)> saved) = 0;

    bool queryRows(RowSet &rows) override;
    void onNew() override;
    void onEdit() override;
    void onDelete() override;
    void onPrint() override { printVoucher(false); }
    void onDesign() override { printVoucher(true); }

private:
    void queryTypeChanged();
    void addMenu(Tool tool, const QString &voucher, const QString &list, bool design);
    void printTemplate(const QString &name, bool design);
    void openDialog(DailyItemDialog::Mode mode);

    DailyItemStore m_store;
    CheckedDateEdit *m_from;
    CheckedDateEdit *m_to;
    QComboBox *m_type;
    QLineEdit *m_value;
    QComboBox *m_choice;
};
