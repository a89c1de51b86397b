/*
 * Helpers that drive the interface from a test. whenWindowShown polls the top-level widgets every
 * 10 ms from the event loop, so it is set up before the call that blocks in exec(). It hands the
 * first visible match to the callback, or after patience ms fails the test and closes the active
 * modal. pickWithMouse opens a combo box's list with a real click and then clicks the entry.
 */
#include "support/WindowDriving.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

void whenWindowShown(std::function<QWidget *(QWidget *)> match, std::function<void(QWidget *)> found,
                     const char *what, int patience)
{
    // The timer and clock live on the heap for the lambda; both ends stop the timer, schedule its
    // deletion and delete the clock.
    auto *poll = new QTimer;
    poll->setInterval(10);
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, match, found, what, patience] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (QWidget *window = match(w); window && window->isVisible()) {
                poll->stop();
                poll->deleteLater();
                delete clock;
                // The guard notices when found() deleted the window itself.
                const QPointer<QWidget> shown(window);
                found(window);
                // A check that failed inside may have left the dialog open over exec().
                if (QTest::currentTestFailed() && shown && shown->isVisible())
                    shown->close();
                return;
            }
        if (clock->elapsed() < patience)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        QTest::qFail(qPrintable(QStringLiteral("%1 was not shown").arg(QString::fromLatin1(what))), __FILE__, __LINE__);
        // Closing the modal lets a blocked exec() return, so a failed test does not hang.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    poll->start();
}

bool pickWithMouse(QComboBox *box, const QString &entry)
{
    // Where a click opens the list: the arrow of an editable box, anywhere on another.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    // When the style gives no arrow rectangle, the box's centre is clicked.
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.isValid() ? arrow.center() : box->rect().center());
    QAbstractItemView *list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
        return false;
    const int row = box->findText(entry);
    // An entry that is missing returns false with the list still open.
    if (row < 0)
        return false;
    const QModelIndex index = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(index);
    // A release too soon after the list opened counts as the end of the click that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    // True once the list closed, meaning the click was taken as the choice.
    return QTest::qWaitFor([list] { return !list->isVisible(); }, 2000);
}
