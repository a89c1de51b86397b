#pragma once

#include "app/ui/EditDialog.h"
#include "production/PieceCountStore.h"

#include <functional>

class CurrencyEdit;
class DataGrid;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// Adds piece-count records one after another, or changes the one under the
// list's cursor.
class TFrmSCJJcountEdit : public EditDialog
{
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    // `list` is the list window's grid: change mode edits its current row and
    // the navigator moves it. `saved` reopens the list on the saved record.
    TFrmSCJJcountEdit(Mode mode, DataGrid *list, std::function<void(qint64 id)> saved, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    // The fields as a record, as a save would take them.
    PieceEntry entry() const;
    void showEntry(const PieceEntry &entry);
    KeepFields keepFields() const;

    // Enter in the employee code box: the employee with that code, or the
    // picker when there is none. True when an employee is shown afterwards.
    bool lookUpEmployee();
    // The employee picker, from the button beside the code box.
    void pickEmployee();
    // Enter in the step code box: the step with that code, or the picker
    // when there is none. True when a step is shown afterwards.
    bool lookUpStep();
    // The step picker, from the button beside the step code box; cancelled,
    // it shows the current step again (and its own price).
    void pickStep();

    // 保存: saves; closes unless adding with 连续增加.
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCurrentRow();
    void showEmployee(const std::optional<EmployeeRef> &employee);
    void showStep(const std::optional<StepRef> &step);
    void showTotal();
    void updateTabStops();

    Mode m_mode;
    DataGrid *m_list;
    std::function<void(qint64)> m_saved;
    PieceCountStore m_store;
    qint64 m_stepId = 0;

    QCheckBox *m_keepOrderNo = nullptr;
    QCheckBox *m_keepEmployee = nullptr;
    QCheckBox *m_keepStep = nullptr;
    QDateEdit *m_date;
    QLineEdit *m_orderNo;
    QLineEdit *m_empCode;
    QLineEdit *m_empName;
    QLineEdit *m_dept;
    QLineEdit *m_stepCode;
    QLineEdit *m_stepName;
    QLineEdit *m_product;
    QLineEdit *m_type;
    QLineEdit *m_spec;
    QLineEdit *m_unit;
    CurrencyEdit *m_price;
    CurrencyEdit *m_amount;
    CurrencyEdit *m_total;
    QPlainTextEdit *m_mem;
    QCheckBox *m_continuous;
};
