#pragma once

#include "app/RowSet.h"

#include <QString>

// The rules of the wage-sheet picker: which sheets it lists and which month
// key it hands back.
namespace MonthSheetPicker {

// Every sheet, oldest month first.
QString listStatement();

// The month key of the chosen row when the pick was confirmed on a
// non-empty list; otherwise empty.
QString result(bool confirmed, const RowSet &rows, int currentRow);

} // namespace MonthSheetPicker
