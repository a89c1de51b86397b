#pragma once

#include "app/RowSet.h"
#include "app/ui/EditDialog.h"

#include <QVariantMap>
#include <functional>

class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// The employee picker dialog. It picks one employee (PickEmployee), or, given
// another opening list and a row action, lets a double-click act on rows
// while it stays open.
class TDlgEmpXz : public EditDialog
{
    Q_OBJECT
public:
    using RowAction = std::function<void(const RowSet &rows, int row)>;

    explicit TDlgEmpXz(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    // Lists what the dialog shows on opening: the employees in service,
    // unless another list was set.
    void listInService();
    void search();

    void setOpeningList(const QString &sql, const QVariantMap &params);
    // A double-click runs the action instead of closing with the row.
    void setRowAction(RowAction action) { m_rowAction = std::move(action); }

private:
    QString m_openingSql;
    QVariantMap m_openingParams;
    RowAction m_rowAction;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_dept;
    DataGrid *m_grid;
};

// Lets the operator choose an employee; returns his code, or the code given
// when the pick is cancelled or nothing is listed.
QString PickEmployee(const QString &code, QWidget *parent = nullptr);
