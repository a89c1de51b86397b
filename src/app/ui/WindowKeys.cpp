#include "app/ui/WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

bool isMemo(const QWidget *widget)
{
    return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

bool isCellEditor(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

bool enterMovesFocus(QWidget *window, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (event->modifiers() & ~(Qt::KeypadModifier))
        return false;
    QWidget *focus = window->focusWidget();
    if (!focus || isMemo(focus))
        return false;
    // Grids and their cell editors have their own Enter.
    for (QWidget *w = focus; w && w != window; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView *>(w))
            return false;
    // A push button is pressed; a tick box is passed, never ticked: Enter
    // walks through a dialog without changing what it shows.
    if (auto *button = qobject_cast<QAbstractButton *>(focus); button && !button->isCheckable()) {
        button->click();
        return true;
    }
    // Exactly what Tab would do in that control; but a date field's own Tab
    // steps through its year, month and day, and Enter leaves the field, so
    // the window moves on from it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(qobject_cast<QDateTimeEdit *>(focus) ? window : focus, &tab);
    return true;
}
