/*
 * The print preview dialog. Each tool bar button calls a private slot that forwards to the page
 * view or to the document. Layout is incremental: the first pages are laid out before the view is
 * made, then a zero-interval timer calls layOutMore for one slice at a time until the document
 * says it is done or 停止 stops the timer. showPage updates the page label, the navigation buttons,
 * the progress bar and the stop button, and is called after every change of page, page count or
 * layout state. Printing lays out the whole document first.
 */
#include "app/report/ui/TfrmReportPreview.h"

#include "app/Prompter.h"
#include "app/report/DocumentExporter.h"
#include "app/report/PagePrinting.h"
#include "app/report/PrintDocument.h"
#include "app/report/ui/DocumentPrinter.h"
#include "app/report/ui/ReportPageView.h"
#include "app/ui/WidgetPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmReportPreview::TfrmReportPreview(const PrintDocument &document, QWidget *parent)
    : QDialog(parent), m_document(document)
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(QStringLiteral("打印预览 - ") + document.title());
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("tbPreview"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Puts each button on the tool bar. The stop button is made with addButton directly, because
    // it needs the action that addWidget returns.
    auto add = [&](const QString &name, const QString &text, QStyle::StandardPixmap icon, void (TfrmReportPreview::*slot)()) {
        QToolButton *button = addButton(name, text, int(icon), slot);
        toolBar->addWidget(button);
        return button;
    };
    QToolButton *printButton = add(QStringLiteral("tbPrint"), QStringLiteral("打印"), QStyle::SP_FileDialogContentsView, &TfrmReportPreview::print);
    // The theme's print icon where the platform has one, else the style icon set just before.
    printButton->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), printButton->icon()));
    add(QStringLiteral("tbPrinterSetup"), QStringLiteral("打印设置"), QStyle::SP_FileDialogDetailedView, &TfrmReportPreview::printerSetup);
    toolBar->addSeparator();
    add(QStringLiteral("tbZoomIn"), QStringLiteral("放大"), QStyle::SP_ArrowUp, &TfrmReportPreview::zoomIn);
    add(QStringLiteral("tbZoomOut"), QStringLiteral("缩小"), QStyle::SP_ArrowDown, &TfrmReportPreview::zoomOut);
    add(QStringLiteral("tbFitWidth"), QStringLiteral("页宽"), QStyle::SP_ToolBarHorizontalExtensionButton, &TfrmReportPreview::fitWidth);
    add(QStringLiteral("tbFitPage"), QStringLiteral("整页"), QStyle::SP_FileIcon, &TfrmReportPreview::fitPage);
    toolBar->addSeparator();
    m_first = add(QStringLiteral("tbFirstPage"), QStringLiteral("首页"), QStyle::SP_MediaSkipBackward, &TfrmReportPreview::firstPage);
    m_prior = add(QStringLiteral("tbPriorPage"), QStringLiteral("上一页"), QStyle::SP_MediaSeekBackward, &TfrmReportPreview::priorPage);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    toolBar->addWidget(m_pageLabel);
    m_next = add(QStringLiteral("tbNextPage"), QStringLiteral("下一页"), QStyle::SP_MediaSeekForward, &TfrmReportPreview::nextPage);
    m_last = add(QStringLiteral("tbLastPage"), QStringLiteral("末页"), QStyle::SP_MediaSkipForward, &TfrmReportPreview::lastPage);
    toolBar->addSeparator();

    auto *exportButton = new QToolButton(this);
    exportButton->setObjectName(QStringLiteral("tbExport"));
    exportButton->setText(QStringLiteral("导出"));
    exportButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(exportButton);
    // The menu texts are UTF-8 literals converted with fromUtf8. The format travels as an int
    // through the lambda and is cast back in exportTo.
    const struct { const char *name; const char *text; DocumentExporter::Format format; } exports[] = {
        {"actExportPdf", "PDF文件(*.pdf)...", DocumentExporter::Format::Pdf},
        {"actExportHtml", "HTML网页(*.html)...", DocumentExporter::Format::Html},
        {"actExportCsv", "CSV文本(*.csv)...", DocumentExporter::Format::Csv},
        {"actExportXlsx", "Excel工作簿(*.xlsx)...", DocumentExporter::Format::Xlsx},
        {"actExportPng", "PNG图片(*.png)...", DocumentExporter::Format::Png},
    };
    for (const auto &item : exports) {
        QAction *action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        const int format = int(item.format);
        connect(action, &QAction::triggered, this, [this, format] { exportTo(format); });
    }
    exportButton->setMenu(menu);
    toolBar->addWidget(exportButton);
    toolBar->addSeparator();
    add(QStringLiteral("tbClose"), QStringLiteral("关闭"), QStyle::SP_DialogCloseButton, &TfrmReportPreview::reject);
    toolBar->addSeparator();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbLayout"));
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(160);
    m_progress->setFormat(QStringLiteral("排版 %p%"));
    m_progressAction = toolBar->addWidget(m_progress);
    m_stop = addButton(QStringLiteral("tbStopLayout"), QStringLiteral("停止"), int(QStyle::SP_BrowserStop), &TfrmReportPreview::stopLayout);
    m_stopAction = toolBar->addWidget(m_stop);

    // The first pages before the window shows; the rest a slice at a time
    // between the user's own events.
    document.continueLayout(0);
    // The view reads the page count in its constructor, so the first slice must be laid out before
    // it is made.
    m_preview = new ReportPageView(document, this);
    connect(m_preview, &ReportPageView::currentPageChanged, this, &TfrmReportPreview::showPage);
    m_layoutTimer = new QTimer(this);
    // A zero interval fires whenever the event queue is empty, so each slice runs between the
    // user's own events.
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, &TfrmReportPreview::layOutMore);
    // Whether the timer is active is what showPage reads as "still laying out".
    if (!document.isComplete())
        m_layoutTimer->start();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_preview, 1);

    new QShortcut(QKeySequence(QKeySequence::Print), this, this, &TfrmReportPreview::print);
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, this, &TfrmReportPreview::nextPage);
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, this, &TfrmReportPreview::priorPage);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this, this, &TfrmReportPreview::firstPage);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this, this, &TfrmReportPreview::lastPage);

    // The viewport may not have its final size yet; since the fit mode stays at Width, the view
    // re-fits when it is resized.
    m_preview->fitToWidth();
    showPage();
}

void TfrmReportPreview::layOutMore()
{
    // A true result ends the layout. The timer is stopped before showPage, so the label drops its
    // "+" and the progress bar hides.
    if (m_document.continueLayout(40))
        m_layoutTimer->stop();
    m_preview->pagesChanged();
    showPage();
}

void TfrmReportPreview::stopLayout()
{
    // The document keeps the pages made so far; printing still lays out the rest.
    m_layoutTimer->stop();
    showPage();
}

QToolButton *TfrmReportPreview::addButton(const QString &name, const QString &text, int icon, void (TfrmReportPreview::*slot)())
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(button, &QToolButton::clicked, this, slot);
    return button;
}

void TfrmReportPreview::print()
{
    // Laid out in full first, so the page range offered covers every page, and the view is brought
    // up to the final count.
    m_document.completeLayout();
    m_preview->pagesChanged();
    PagePrinting::print(m_document.pageCount(), [this](const QList<int> &pages) {
        // The print dialog may have chosen another printer with paper of its own.
        DocumentPrinter::prepare(programPrinter(), m_document);
        return DocumentPrinter::paint(programPrinter(), m_document, pages);
    });
}

void TfrmReportPreview::printerSetup()
{
    if (Prompter::current().printerSetup())
        m_preview->viewport()->update();
}

void TfrmReportPreview::zoomIn() { m_preview->zoomIn(); }
void TfrmReportPreview::zoomOut() { m_preview->zoomOut(); }
void TfrmReportPreview::fitWidth() { m_preview->fitToWidth(); }
void TfrmReportPreview::fitPage() { m_preview->fitInView(); }
void TfrmReportPreview::firstPage() { m_preview->setCurrentPage(1); }
// Out-of-range pages are clamped by setCurrentPage: prior on page 1 asks for 0 and stays on 1.
void TfrmReportPreview::priorPage() { m_preview->setCurrentPage(m_preview->currentPage() - 1); }
void TfrmReportPreview::nextPage() { m_preview->setCurrentPage(m_preview->currentPage() + 1); }
void TfrmReportPreview::lastPage() { m_preview->setCurrentPage(m_preview->pageCount()); }

void TfrmReportPreview::showPage()
{
    const int pages = m_preview->pageCount();
    // currentPage is 0 for an empty document, and the label then reads page 1 of 0. Both "next"
    // buttons stay disabled, since 1 < 0 is false.
    const int page = std::max(1, m_preview->currentPage());
    const bool laying = m_layoutTimer->isActive();
    // While pages are still being laid out the count is not final.
    m_pageLabel->setText(QStringLiteral("第 %1 / %2%3 页").arg(page).arg(pages).arg(laying ? QStringLiteral("+") : QString()));
    m_first->setEnabled(page > 1);
    m_prior->setEnabled(page > 1);
    m_next->setEnabled(page < pages);
    m_last->setEnabled(page < pages);
    m_progressAction->setVisible(laying);
    m_progress->setValue(m_document.layoutProgress());
    m_stopAction->setVisible(laying);
}

void TfrmReportPreview::exportTo(int format)
{
    // Stopped so that layout slices do not run inside processEvents during the export; it is not
    // restarted afterwards.
    m_layoutTimer->stop();
    QProgressDialog progress(QStringLiteral("正在导出…"), QStringLiteral("取消"), 0, 100, this);
    progress.setObjectName(QStringLiteral("dlgExportProgress"));
    progress.setWindowTitle(QStringLiteral("导出"));
    // The progress dialog appears only for exports taking over half a second. With autoClose off
    // it stays until it goes out of scope.
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    DocumentExporter::exportAs(m_document, DocumentExporter::Format(format), nullptr, [&progress](int done, int total) {
        // max(1, total) keeps a total of 0 from giving the dialog an empty range.
        progress.setMaximum(std::max(1, total));
        progress.setValue(done);
        // Processing events lets the dialog repaint and register a 取消 click. Returning false tells
        // the exporter to stop.
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    // Picks up any pages laid out during the export; nothing happens if the count is unchanged.
    m_preview->pagesChanged();
    showPage();
}
