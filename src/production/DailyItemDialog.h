#pragma once

#include "app/ui/EditDialog.h"
#include "production/DailyItemStore.h"

#include <functional>

class CurrencyEdit;
class DataGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// Adds a daily addition or deduction, or changes the one under the list's
// cursor. The kind decides captions, the item list and the rows it writes.
class DailyItemDialog : public EditDialog
{
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    // `list` is the list window's grid: change mode edits its current row and
    // the navigator moves it. `saved` reopens the list on the saved row.
    DailyItemDialog(const DailyItemKind &kind, Mode mode, DataGrid *list, std::function<void(qint64 id)> saved,
                    QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    const DailyItemKind &kind() const { return m_store.kind(); }
    // The fields as a save takes them.
    DailyItem item() const;
    void showItem(const DailyItem &item);
    // Today, no amount, nothing else.
    void clearFields();
    // The wage column the item name stands for, as it will be saved.
    const QString &heldItemCode() const { return m_itemCode; }

    // Enter in the code box: the employee with that code, else the picker.
    void lookUpEmployee();
    // The button beside the code box.
    void pickEmployee();
    // 保存: saves; closes unless adding with 连续增加.
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCurrentRow();
    void showPicked(const QString &code);

    Mode m_mode;
    DataGrid *m_list;
    std::function<void(qint64)> m_saved;
    DailyItemStore m_store;
    QString m_itemCode;

    QDateEdit *m_date;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_item;
    QComboBox *m_type;
    CurrencyEdit *m_price;
    QLineEdit *m_maker;
    QPlainTextEdit *m_mem;
    QCheckBox *m_continuous;
};
