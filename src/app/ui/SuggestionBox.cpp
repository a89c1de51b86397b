#include "app/ui/SuggestionBox.h"

#include <QFocusEvent>

SuggestionBox::SuggestionBox(const QString &name, Supplier supplier, QWidget *parent)
    : QComboBox(parent), m_supplier(std::move(supplier))
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void SuggestionBox::refill()
{
    if (!m_supplier)
        return;
    const QString typed = currentText();
    const QSignalBlocker quiet(this);
    clear();
    addItems(m_supplier());
    // The list opens on the entry shown, if it is one.
    setCurrentIndex(findText(typed));
    setEditText(typed);
}

void SuggestionBox::showPopup()
{
    if (!hasFocus())
        refill();
    QComboBox::showPopup();
}

void SuggestionBox::focusInEvent(QFocusEvent *event)
{
    // The focus comes back from the list after every pick; refilling then
    // would take away the entry just clicked before the box reads it.
    if (event->reason() != Qt::PopupFocusReason)
        refill();
    QComboBox::focusInEvent(event);
}
