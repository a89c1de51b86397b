#pragma once

#include "app/RowSet.h"
#include "payroll/WageSheetStore.h"

#include <QDialog>
#include <QSet>

class DataGrid;
class QComboBox;
class QLabel;

// "月工资核算管理": one month's wage sheet as an editable grid whose columns
// are the month's wage items. Typed values are written row by row when the
// cursor leaves a row; a row that cannot be written keeps what was typed.
class TFrmMonthWageGl : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmMonthWageGl(QWidget *parent = nullptr);
    ~TFrmMonthWageGl() override;

    // The main window's "员工工资核算": the latest sheet, or the new-sheet
    // dialog first when there is none yet.
    static void showWindow();

    // Switches to the month (yyyyMM): its rows, its departments, its columns.
    void openMonth(const QString &month);
    // openMonth, placed and shown modally.
    int ShowMonthSheet(const QString &month);

    const QString &month() const { return m_month; }
    DataGrid *grid() const { return m_grid; }
    QComboBox *departmentBox() const { return m_department; }

    // The tool buttons and buttons of the window.
    void openOtherMonth();   // 打开
    void createMonth();      // 新增
    void deleteMonth();      // 删除
    void addEmployees();     // 增人员
    void deleteEmployee();   // 删人员
    void printSheet();       // 打印, 打印工资表
    void printPayslips();    // 打印工资条
    void designPayslips();   // 设置, 设置工资条
    void exportSheet();      // 输出
    void calculate();        // 刷新重新计算
    void batchEdit();        // 批量修改数据
    void saveLayout();       // 保存当前显示

    // Writes the row typed into, if any; false when it could not.
    bool writeTypedRow();

    // 退出, Esc and the frame's close: the row typed into is written first.
    void reject() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listRows();     // OpenSheetRows
    void buildColumns(); // BuildSheetGrid
    void fillDepartments();
    void cellEdited(int row, const QString &field);
    int rowOfId(qint64 id) const;
    // What the payslips print: the rows listed, the title, the column titles.
    QVariant reportValue(const QString &name) const;

    WageSheetStore m_store;
    QString m_month;
    QLabel *m_title;
    QComboBox *m_department;
    DataGrid *m_grid;
    QLabel *m_headcount;
    // The row being typed into, and the fields typed (or set by the live
    // rules) since it was last written.
    qint64 m_typedId = 0;
    QSet<QString> m_typedFields;
    bool m_writing = false;
};
