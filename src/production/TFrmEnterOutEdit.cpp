/*
 * The shared daily item dialog, set to the deductions kind.
 */
#include "production/TFrmEnterOutEdit.h"

TFrmEnterOutEdit::TFrmEnterOutEdit(Mode mode, DataGrid *list, std::function<void(qint64)> saved, QWidget *parent)
    : DailyItemDialog(DailyItemKind::deductions(), mode, list, std::move(saved), parent)
{
}
