/*
 * A DailyItemDialog set to the additions kind, for entering pay additions.
 */
#include "production/TfrmEnterInEdit.h"

TfrmEnterInEdit::TfrmEnterInEdit(Mode mode, DataGrid *list, std::function<void(qint64)> saved, QWidget *parent)
    : DailyItemDialog(DailyItemKind::additions(), mode, list, std::move(saved), parent)
{
}
