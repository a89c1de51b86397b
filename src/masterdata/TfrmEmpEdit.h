#pragma once

#include "app/ui/EditDialog.h"
#include "masterdata/EmployeeStore.h"

#include <functional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Adds an employee or changes the one under the list's cursor.
class TfrmEmpEdit : public EditDialog
{
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    // `list` is the list window's grid: change mode edits its current row and
    // the navigator moves it. `saved` reopens the list on the saved code.
    TfrmEmpEdit(Mode mode, DataGrid *list, std::function<void(const QString &code)> saved, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    // The fields as an employee, as a save would take them.
    Employee employee() const;
    void showEmployee(const Employee &employee);
    void clearFields();

    // 确定: saves; closes unless adding with 连续新增.
    void save();
    // Picks a new photo; a file that does not load leaves the photo as it was.
    void loadPicture();
    // Removes the photo: the employee is saved without one.
    void clearPicture();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCurrentRow();
    bool showPicture(const QString &path);

    Mode m_mode;
    DataGrid *m_list;
    std::function<void(const QString &)> m_saved;
    EmployeeStore m_store;
    QString m_storedPhoto; // the row's path, kept even when its file is not here
    QString m_newPhoto;    // picked in this dialog

    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_sex;
    QComboBox *m_duty;
    QComboBox *m_dept;
    QLineEdit *m_phone;
    QLineEdit *m_bank;
    QPlainTextEdit *m_mem;
    QCheckBox *m_left;
    QLabel *m_picture;
    QCheckBox *m_continuous;
};
