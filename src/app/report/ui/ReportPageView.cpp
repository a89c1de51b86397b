/*
 * A scroll area that stacks the document's pages in one column, one pageStep apart, and paints
 * only the sheets that overlap the strip being repainted, straight from the document at the
 * current zoom. The scroll ranges follow from the page count and the zoom. A zoom change keeps the
 * current page at the top, and a resize re-applies the fit mode in force. currentPageChanged is
 * emitted on every scroll, page jump and page-count change, so a listener can keep its page label
 * current.
 */
#include "app/report/ui/ReportPageView.h"

#include "app/report/PrintDocument.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int gap = 12; // between pages and around them, in screen pixels
// Limits that setZoom clamps every zoom to, so repeated zooming in or out stops at these factors.
constexpr double smallest = 0.1;
constexpr double largest = 6.0;
} // namespace

ReportPageView::ReportPageView(const PrintDocument &document, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document), m_pages(document.pageCount())
{
    setObjectName(QStringLiteral("pvPreview"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    updateScrollBars();
}

// paperDots is in document units; multiplying by m_zoom (screen pixels per unit) gives the sheet's
// size on screen.
QSizeF ReportPageView::pageSize() const { return m_document.paperDots() * m_zoom; }

double ReportPageView::pageStep() const { return pageSize().height() + gap; }

double ReportPageView::zoom() const { return m_zoom; }

int ReportPageView::currentPage() const
{
    if (m_pages == 0)
        return 0;
    // The page that fills most of the upper part of the view.
    const double y = verticalScrollBar()->value() + std::min(viewport()->height() / 3.0, pageStep() / 2);
    return std::clamp(int(y / pageStep()) + 1, 1, m_pages);
}

void ReportPageView::setCurrentPage(int page)
{
    if (m_pages == 0)
        return;
    page = std::clamp(page, 1, m_pages);
    // Scrolling to (page - 1) steps leaves one gap above the sheet, whose top is at gap + index *
    // step.
    verticalScrollBar()->setValue(int(std::lround((page - 1) * pageStep())));
    emit currentPageChanged();
}

void ReportPageView::setZoom(double zoom, Fit fit)
{
    // Read before the zoom changes, because currentPage depends on pageStep and so on the zoom. It
    // is restored once the scroll bars have their new range; the result is 0 only when there are
    // no pages.
    const int page = currentPage();
    m_zoom = std::clamp(zoom, smallest, largest);
    m_fit = fit;
    updateScrollBars();
    if (page > 0)
        setCurrentPage(page);
    viewport()->update();
}

void ReportPageView::zoomIn() { setZoom(m_zoom * 1.25, Fit::None); }
void ReportPageView::zoomOut() { setZoom(m_zoom / 1.25, Fit::None); }

void ReportPageView::fitToWidth()
{
    // At least 50 pixels, so a tiny viewport still gives a usable zoom. Example: viewport 824 wide
    // leaves 800; on paper 800 units wide that is zoom 1.0.
    const double width = std::max(50, viewport()->width() - 2 * gap);
    setZoom(width / m_document.paperDots().width(), Fit::Width);
}

void ReportPageView::fitInView()
{
    const QSizeF room(std::max(50, viewport()->width() - 2 * gap), std::max(50, viewport()->height() - 2 * gap));
    const QSizeF paper = m_document.paperDots();
    // The smaller ratio, so the whole sheet fits both across and down.
    setZoom(std::min(room.width() / paper.width(), room.height() / paper.height()), Fit::Page);
}

void ReportPageView::pagesChanged()
{
    // An unchanged count does nothing: no relayout, no repaint, no signal.
    if (m_document.pageCount() == m_pages)
        return;
    m_pages = m_document.pageCount();
    updateScrollBars();
    viewport()->update();
    emit currentPageChanged();
}

void ReportPageView::updateScrollBars()
{
    const QSizeF page = pageSize();
    // A gap above each page plus one below the last. Example: 3 pages 1000 high with gap 12: 3 *
    // 1012 + 12 = 3048.
    const int height = int(std::ceil(m_pages * pageStep() + gap));
    const int width = int(std::ceil(page.width() + 2 * gap));
    // The range stops one viewport short of the end, so the farthest scroll shows the bottom; it
    // is 0 when everything fits.
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // m_fit starts as Width, so the view follows the window's width until zoomIn or zoomOut sets
    // Fit::None.
    if (m_fit == Fit::Width)
        fitToWidth();
    else if (m_fit == Fit::Page)
        fitInView();
    else
        updateScrollBars();
}

void ReportPageView::scrollContentsBy(int, int)
{
    // The offsets are not used: paintEvent reads the scroll bar values itself and the whole
    // viewport is repainted.
    viewport()->update();
    emit currentPageChanged();
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QSizeF page = pageSize();
    const double step = pageStep();
    const int top = verticalScrollBar()->value();
    // Centred when the sheet is narrower than the viewport, else one gap from the left edge,
    // shifted by the horizontal scroll.
    const double left = std::max(double(gap), (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    // The first and last pages overlapping the repainted rectangle. Example: scroll 2000, rect 0
    // to 600, step 1012: first = 1988 / 1012 = 1, last = 2600 / 1012 = 2. With no pages last is -1
    // and nothing is painted.
    const int first = std::max(0, int((top + event->rect().top() - gap) / step));
    const int last = std::min(m_pages - 1, int((top + event->rect().bottom()) / step));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int index = first; index <= last; ++index) {
        const QRectF sheet(left, gap + index * step - top, page.width(), page.height());
        // A translucent shadow 3 pixels down and right of the sheet.
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        // Clipping keeps the document's painting on the sheet; the translate and scale let
        // paintPage draw in document units from the sheet's corner.
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(m_zoom, m_zoom);
        m_document.paintPage(painter, index);
        painter.restore();
    }
}
