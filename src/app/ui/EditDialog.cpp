#include "app/ui/EditDialog.h"

#include "app/ui/PlaceForm.h"
#include "app/ui/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

EditDialog::EditDialog(QWidget *parent) : QDialog(parent ? parent : placementOwner()) {}

int EditDialog::openModal()
{
    PlaceForm(this, 1);
    return exec();
}

bool EditDialog::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // Tab leaves a remarks box like any other control: a tab typed into
        // one would travel on into exports and printouts.
        for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>())
            memo->setTabChangesFocus(true);
        for (QTextEdit *memo : findChildren<QTextEdit *>())
            memo->setTabChangesFocus(true);
        // The dialog sees keys before its controls while it is shown.
        qApp->installEventFilter(this);
    } else if (event->type() == QEvent::Hide)
        qApp->removeEventFilter(this);
    return QDialog::event(event);
}

bool EditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        if (enterMovesFocus(this, static_cast<QKeyEvent *>(event)))
            return true;
    return QDialog::eventFilter(watched, event);
}
