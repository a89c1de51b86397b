#include "payroll/MonthSheetPicker.h"

namespace MonthSheetPicker {

// Keys are yyyyMM, so their text order is the calendar's.
QString listStatement() { return QStringLiteral("select * from wg_Month order by F_TableName"); }

QString result(bool confirmed, const RowSet &rows, int currentRow)
{
    if (!confirmed || currentRow < 0 || currentRow >= rows.rowCount())
        return {};
    return rows.text(currentRow, QStringLiteral("F_TableName")).trimmed();
}

} // namespace MonthSheetPicker
