#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

class QComboBox;

// The component with that object name under `parent`; a test that looks for
// one the window does not have stops at once, naming it.
template<typename T>
T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Calls `found` with the first visible top-level window that `match` accepts,
// as soon as one is shown. When none is shown within `patience` milliseconds
// the running test fails and the modal window standing in the way is closed,
// so a dialog that never appears ends the test at once instead of leaving
// exec() waiting until the test runner gives up. A window that `found` leaves
// open after a failed check is closed for the same reason.
void whenWindowShown(std::function<QWidget *(QWidget *)> match, std::function<void(QWidget *)> found,
                     const char *what, int patience = 5000);

// Runs `act` on the modal dialog that the next exec() shows.
template<typename Dialog, typename Act>
void whenShown(Act act, int patience = 5000)
{
    whenWindowShown([](QWidget *w) -> QWidget * { return qobject_cast<Dialog *>(w); },
                    [act](QWidget *w) { act(static_cast<Dialog *>(w)); }, Dialog::staticMetaObject.className(),
                    patience);
}

// Opens the box's list as a click on its arrow does and clicks the entry with
// the mouse, as a clerk picks from it. False when the list holds no such entry.
bool pickWithMouse(QComboBox *box, const QString &entry);
