/*
 * Lists the employees in service who are not yet on the month's sheet in the employee dialog. Each
 * row action appends that employee through MonthSheetStore and lists again, and the function tells
 * whether any append succeeded.
 */
#include "payroll/MonthSheetEmployees.h"

#include "app/TdmData.h"
#include "masterdata/TDlgEmpXz.h"
#include "payroll/MonthSheetStore.h"

bool AddEmployeesToSheet(const QString &month, QWidget *parent)
{
    MonthSheetStore store(TdmData::instance().ADOcnn());
    bool added = false;
    TDlgEmpXz dialog(parent);
    dialog.setOpeningList(MonthSheetStore::employeesToAddStatement(), MonthSheetStore::monthParams(month));
    dialog.setRowAction([&](const RowSet &rows, int row) {
        if (!store.appendEmployee(month, rows.text(row, QStringLiteral("F_Code"))))
            return;
        added = true;
        dialog.listInService();
    });
    dialog.listInService();
    dialog.openModal();
    return added;
}
