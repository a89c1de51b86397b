#pragma once

#include <QString>

class QWidget;

// The limit of a text box (a line edit or an editable combo box): the size
// of the field it is written to, so a box never takes more than the field
// holds. Typing or pasting beyond the limit shows a tip at the box naming
// the limit, so a full box is seen instead of quietly cutting the text.
// A box may be limited again (a search box whose field changes).
void limitLength(QWidget *box, int maxLength, const QString &label);
// The size of the field in the delivered schema.
void limitToField(QWidget *box, const QString &table, const QString &field, const QString &label);
