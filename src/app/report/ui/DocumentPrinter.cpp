/*
 * Sends a PrintDocument to a QPrinter. prepare gives the printer the document's paper size and
 * orientation with no margins. paint draws the listed pages, each scaled to fit the sheet and
 * centred on it. paintAll completes the layout and prints every page. paint measures the printer's
 * paper, so it depends on the page layout prepare sets.
 */
#include "app/report/ui/DocumentPrinter.h"

#include "app/report/PagePrinting.h"
#include "app/report/PrintDocument.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace DocumentPrinter {

void prepare(QPrinter &printer, const PrintDocument &document)
{
    const QSizeF mm = document.paperMm();
    // QPageSize takes the upright size, and orientation is set apart: 297 × 210 becomes 210 × 297
    // with Landscape.
    const QSizeF upright(std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height()));
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                                      document.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
}

bool paint(QPrinter &printer, const PrintDocument &document, const QList<int> &pages)
{
    if (pages.isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QSizeF dots = document.paperDots();
    // The smaller ratio keeps the page's proportions. A 2480 × 3508 pixel sheet and a 1240 × 1754
    // dot page give 2.0.
    const double scale = std::min(paper.width() / dots.width(), paper.height() / dots.height());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A new sheet is started only between pages, so no blank sheet is printed first.
        if (i > 0)
            printer.newPage();
        painter.save();
        // Centres whatever room the fitted page leaves on the sheet.
        painter.translate((paper.width() - dots.width() * scale) / 2, (paper.height() - dots.height() * scale) / 2);
        painter.scale(scale, scale);
        painter.fillRect(QRectF(QPointF(0, 0), dots), Qt::white);
        document.paintPage(painter, pages.at(i));
        painter.restore();
    }
    return painter.end();
}

bool paintAll(QPrinter &printer, const PrintDocument &document)
{
    // The layout is completed before pageCount is read for the list of pages.
    document.completeLayout();
    return paint(printer, document, PagePrinting::pagesOf(document.pageCount(), 0, 0));
}

} // namespace DocumentPrinter
