#include "app/ui/WidgetPrompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

QString qtFileFilter(const QString &filter)
{
    if (filter.isEmpty())
        return {};
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')'));
    return filters.join(QStringLiteral(";;"));
}

namespace {

// Room the window frame takes beside the title: the icon and its buttons.
constexpr int frameRoom = 160;
constexpr int minimumBoxWidth = 280;

// The window manager writes the title into the frame and shortens it ("错…")
// when the box is narrower than title and frame buttons together. A box
// only as wide as a short message is that narrow, so it is made wider.
void keepTitleWhole(QMessageBox &box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = qMax(minimumBoxWidth, QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + frameRoom);
    // The box sizes itself to its layout when it is shown; a minimum width
    // set on the box itself would be overruled.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

int WidgetPrompter::showMsg(const QString &text, int kind) { return showTitledMsg(msgTitle(kind), text, kind); }

int WidgetPrompter::showTitledMsg(const QString &title, const QString &text, int kind)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case MsgInformation: box.setIcon(QMessageBox::Information); break;
    case MsgQuestion: box.setIcon(QMessageBox::Question); break;
    case MsgWarning: box.setIcon(QMessageBox::Warning); break;
    case MsgError: box.setIcon(QMessageBox::Critical); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QPushButton *ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton *cancel = nullptr;
    if (kind == MsgQuestion)
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel ? cancel : ok);
    keepTitleWhole(box);
    box.exec();
    return box.clickedButton() == ok ? MsgOk : MsgCancel;
}

int WidgetPrompter::askYesNoCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Question, msgTitle(MsgQuestion), text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes ? MsgOk : box.clickedButton() == no ? MsgNo : MsgCancel;
}

QString WidgetPrompter::openFileName(const FileRequest &request)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, request.folder,
                                        qtFileFilter(request.filter));
}

QString WidgetPrompter::saveFileName(const FileRequest &request)
{
    const QString start = request.fileName.isEmpty() ? request.folder : request.folder + QLatin1Char('/') + request.fileName;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, start, qtFileFilter(request.filter));
}

QString WidgetPrompter::existingFolder(const FileRequest &request)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), request.title, request.folder);
}

namespace {

bool askText(const QString &title, const QString &label, QLineEdit::EchoMode echo, QString &value)
{
    // The label is the box's buddy: an & in it (a server address has them)
    // would be taken for a shortcut and vanish.
    QString shown = label;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, shown, echo, value, &ok);
    if (ok)
        value = text;
    return ok;
}

} // namespace

bool WidgetPrompter::inputText(const QString &title, const QString &label, QString &value)
{
    return askText(title, label, QLineEdit::Normal, value);
}

bool WidgetPrompter::inputPassword(const QString &title, const QString &label, QString &value)
{
    return askText(title, label, QLineEdit::Password, value);
}

bool WidgetPrompter::openWithSystem(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool WidgetPrompter::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

QPrinter &programPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool WidgetPrompter::printerSetup()
{
    // Setting up chooses the printer and its options; it prints nothing, so
    // it neither offers a page range nor a button that reads 打印.
    QPrintDialog dialog(&programPrinter(), QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Qt's own dialog still shows its range box whatever the options say.
    if (auto *range = dialog.findChild<QWidget *>(QStringLiteral("gbPrintRange")))
        range->setEnabled(false);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("确定"));
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetPrompter::choosePrintPages(int pageCount, int &from, int &to)
{
    // Every print starts from the whole printout: the printer is shared by
    // the whole run, and a range chosen for one printout means nothing for
    // the next.
    QPrinter &printer = programPrinter();
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, std::max(1, pageCount));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const bool range = printer.printRange() == QPrinter::PageRange;
    from = range ? printer.fromPage() : 0;
    to = range ? printer.toPage() : 0;
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    return accepted;
}
