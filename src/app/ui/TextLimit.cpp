/*
 * Limits a line edit, or the line edit inside an editable combo box, to a length. On the first
 * limit it connects a handler that shows a tip when input is rejected at the limit. The label
 * lives in a dynamic property, so limiting the same box again only updates it.
 */
#include "app/ui/TextLimit.h"

#include "app/FieldSizes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolTip>

namespace {

const char *const labelProperty = "varnelLimitLabel";

QLineEdit *editOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return nullptr;
}

} // namespace

void limitLength(QWidget *box, int maxLength, const QString &label)
{
    QLineEdit *edit = editOf(box);
    // A zero or negative length, or a widget with no line edit, leaves the box untouched and
    // unlimited.
    if (!edit || maxLength <= 0)
        return;
    edit->setMaxLength(maxLength);
    // The property also marks an existing connection, so a later call only updates the length and
    // label and the tip is never connected twice.
    const bool connected = edit->property(labelProperty).isValid();
    edit->setProperty(labelProperty, label);
    if (connected)
        return;
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        // Only a full box rejects input here: the boxes have no validators.
        if (edit->text().size() < edit->maxLength())
            return;
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                           FieldSizes::limitText(edit->property(labelProperty).toString(), edit->maxLength()), edit);
    });
}

void limitToField(QWidget *box, const QString &table, const QString &field, const QString &label)
{
    limitLength(box, FieldSizes::maxLength(table, field), label);
}
