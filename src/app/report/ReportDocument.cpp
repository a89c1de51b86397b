/*
 * Turns a filled report template into printable pages. build renders the template once through
 * ReportRenderer, splits its HTML into style sheets and body, and derives the page setup from the
 * styles. It then measures the header and footer bands, cuts the body at page-break marks into
 * segments, and lays out each segment as its own QTextDocument sliced into pages of body height. A
 * page is a pair of segment and page-within-segment. Headers and footers are rendered per page
 * with its number and the total, so that step has to wait until every segment is laid out.
 * paintPage, pageText, html and table only read the stored documents and texts.
 */
#include "app/report/ReportDocument.h"

#include "app/report/ReportRenderer.h"
#include "app/report/ReportScope.h"
#include "app/report/TextDocumentTable.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// Every laid-out document shares this default font at 10 pt; the family list gives fallbacks tried
// in order when the first family is not installed.
QFont reportFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(10);
    return font;
}

// Splits a rendered page into its style sheets and the inside of its body.
void splitHtml(const QString &html, QString *styles, QString *body)
{
    // Every style block is collected, joined with newlines, and later fed to the page setup and
    // the default style sheet.
    static const QRegularExpression style(QStringLiteral("<style[^>]*>(.*?)</style>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bodyTag(QStringLiteral("<body[^>]*>(.*)</body>"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression head(QStringLiteral("<head[^>]*>.*?</head>|<!doctype[^>]*>|</?html[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    styles->clear();
    for (auto it = style.globalMatch(html); it.hasNext();)
        *styles += it.next().captured(1) + QLatin1Char('\n');
    const QRegularExpressionMatch match = bodyTag.match(html);
    // Without a body tag, the whole text is used with its head, doctype and html tags removed, so
    // a bare fragment still works.
    QString inside = match.hasMatch() ? match.captured(1) : QString(html).remove(head);
    // The style blocks are taken out of the body because their rules already travel in the styles
    // string.
    inside.remove(style);
    *body = inside;
}

QString wrapped(const QString &inside) { return QStringLiteral("<html><body>") + inside + QStringLiteral("</body></html>"); }

// A 2 mm gap is added below the measured header and footer heights, and paintPage shifts the
// footer down by the same gap.
constexpr double bandGapMm = 2;

} // namespace

ReportDocument::~ReportDocument() = default;

std::unique_ptr<QTextDocument> ReportDocument::newDocument(const QString &bodyHtml) const
{
    auto doc = std::make_unique<QTextDocument>();
    // Layout is done on the same device PrintDocument uses, so heights measured here match what
    // paintPage draws.
    doc->documentLayout()->setPaintDevice(PrintDocument::layoutDevice());
    doc->setDocumentMargin(0);
    doc->setDefaultFont(reportFont());
    doc->setDefaultStyleSheet(m_styleSheet);
    doc->setHtml(wrapped(bodyHtml));
    // The text width is the content width of the page, so text wraps exactly where it will when
    // printed.
    doc->setTextWidth(m_setup.contentDots().width());
    return doc;
}

ReportDocument::BuildResult ReportDocument::build(const QString &title, const QString &templateText, ReportInput input)
{
    BuildResult result;
    ReportRenderer renderer(std::move(input));
    // If rendering fails, no document is built; the renderer's error and unknown names go back to
    // the caller.
    if (!renderer.render(templateText)) {
        result.error = renderer.error();
        result.unknownNames = renderer.unknownNames();
        return result;
    }

    std::unique_ptr<ReportDocument> doc(new ReportDocument);
    // The template's own <title> names the printout (and its exported files).
    static const QRegularExpression titleTag(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                             QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch titleMatch = titleTag.match(renderer.body());
    // Only the plain, whitespace-simplified text of the title is kept, and an empty title falls
    // back to the caller's title.
    const QString ownTitle = titleMatch.hasMatch() ? QTextDocumentFragment::fromHtml(titleMatch.captured(1)).toPlainText().simplified() : QString();
    doc->m_title = ownTitle.isEmpty() ? title : ownTitle;
    QString styles;
    QString body;
    splitHtml(renderer.body(), &styles, &body);
    // The page setup comes from the collected style rules, and the same call fills m_styleSheet,
    // which newDocument later applies to every document.
    doc->m_setup = ReportPageSetup::fromStyleSheet(styles, &doc->m_styleSheet);
    const double width = doc->m_setup.contentDots().width();
    const double gap = ReportPageSetup::mmToDots(bandGapMm);

    // Bands are measured with the widest page numbers they will show.
    const auto bandHeight = [&](ReportRenderer::Band band) {
        if (!renderer.hasBand(band))
            return 0.0;
        // Measuring with page 9999 of 9999 gives the widest page numbers, so a band with "Page [n]
        // of [N]" never grows beyond the height reserved for it.
        const auto measured = doc->newDocument(renderer.band(band, 9999, 9999));
        return measured->size().height() + gap;
    };
    doc->m_headerHeight = bandHeight(ReportRenderer::Band::Header);
    doc->m_footerHeight = bandHeight(ReportRenderer::Band::Footer);
    // The body keeps at least a quarter of the content height. For example, with 1000 dots of
    // content, a 300-dot header and a 600-dot footer, 100 is below 250, so 250 is used.
    doc->m_bodyHeight = std::max(doc->m_setup.contentDots().height() - doc->m_headerHeight - doc->m_footerHeight,
                                 doc->m_setup.contentDots().height() / 4);

    // Each segment is laid out on its own, so a page break always starts a new page, however much
    // room is left.
    const QStringList segments = body.split(ReportScope::pageBreakMark());
    for (const QString &segment : segments) {
        // A break at the very end (or two in a row) leaves no empty page.
        if (segment.trimmed().isEmpty() && segments.size() > 1)
            continue;
        auto segmentDoc = doc->newDocument(segment);
        segmentDoc->setPageSize(QSizeF(width, doc->m_bodyHeight));
        // Each page of a segment's layout becomes one entry. Segments of 2 and 1 pages give (0,0),
        // (0,1), (1,0).
        for (int p = 0; p < segmentDoc->pageCount(); ++p)
            doc->m_pages.push_back({int(doc->m_segments.size()), p});
        doc->m_segmentHtml.append(segment);
        doc->m_segments.push_back(std::move(segmentDoc));
    }
    // This keeps at least one page, even when every segment was blank and skipped, for example a
    // body made only of a break mark.
    if (doc->m_pages.empty()) {
        doc->m_segmentHtml.append(QString());
        doc->m_segments.push_back(doc->newDocument(QString()));
        doc->m_pages.push_back({0, 0});
    }

    const int pages = doc->pageCount();
    for (int p = 0; p < pages; ++p) {
        // Headers and footers are rendered per page with the real number and total, which is only
        // known once every segment has been laid out.
        doc->m_headerHtml.append(renderer.band(ReportRenderer::Band::Header, p + 1, pages));
        doc->m_footerHtml.append(renderer.band(ReportRenderer::Band::Footer, p + 1, pages));
        // A null entry means the template has no such band; paintPage and pageText skip it.
        doc->m_headers.push_back(renderer.hasBand(ReportRenderer::Band::Header) ? doc->newDocument(doc->m_headerHtml.last()) : nullptr);
        doc->m_footers.push_back(renderer.hasBand(ReportRenderer::Band::Footer) ? doc->newDocument(doc->m_footerHtml.last()) : nullptr);
    }
    // All rendering is finished at this point, so the renderer lets go of its answerer, and the
    // document keeps only texts.
    renderer.forgetAnswerer();
    result.unknownNames = renderer.unknownNames();
    // An error raised while rendering the bands still refuses the document, and the unknown names
    // collected so far are returned with it.
    if (!renderer.error().isEmpty()) {
        result.error = renderer.error();
        return result;
    }
    result.document = std::move(doc);
    return result;
}

void ReportDocument::paintPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    const QRectF content = m_setup.contentDots();
    const Page &page = m_pages.at(std::size_t(index));
    painter.save();
    if (QTextDocument *header = m_headers.at(std::size_t(index)).get()) {
        painter.save();
        painter.translate(content.topLeft());
        header->drawContents(&painter, QRectF(0, 0, content.width(), m_headerHeight));
        painter.restore();
    }
    {
        painter.save();
        // Shifting up by page.index times the body height puts this page's slice of the segment
        // right under the header. For example, page 2 of a segment with an 800-dot body draws
        // document y 1600 to 2400.
        painter.translate(content.left(), content.top() + m_headerHeight - page.index * m_bodyHeight);
        m_segments.at(std::size_t(page.segment))
            ->drawContents(&painter, QRectF(0, page.index * m_bodyHeight, content.width(), m_bodyHeight));
        painter.restore();
    }
    if (QTextDocument *footer = m_footers.at(std::size_t(index)).get()) {
        painter.save();
        const double gap = ReportPageSetup::mmToDots(bandGapMm);
        // The footer box starts at the bottom minus its height (which includes the gap), plus the
        // gap, so the gap sits above the footer text.
        painter.translate(content.left(), content.bottom() - m_footerHeight + gap);
        footer->drawContents(&painter, QRectF(0, 0, content.width(), m_footerHeight));
        painter.restore();
    }
    painter.restore();
}

QString ReportDocument::pageText(int index) const
{
    if (index < 0 || index >= pageCount())
        return {};
    const Page &page = m_pages.at(std::size_t(index));
    const QTextDocument *segment = m_segments.at(std::size_t(page.segment)).get();
    // The blocks whose top lies on this page of the segment.
    QString text;
    // A block belongs to the page its top falls on, with half a dot of tolerance. A block that
    // runs over a page boundary appears only on the page where it starts.
    const double top = page.index * m_bodyHeight;
    for (QTextBlock block = segment->begin(); block.isValid(); block = block.next()) {
        const QRectF box = segment->documentLayout()->blockBoundingRect(block);
        if (box.top() >= top - 0.5 && box.top() < top + m_bodyHeight - 0.5)
            text += block.text() + QLatin1Char('\n');
    }
    const auto band = [](const QTextDocument *doc) { return doc ? doc->toPlainText() + QLatin1Char('\n') : QString(); };
    return band(m_headers.at(std::size_t(index)).get()) + text + band(m_footers.at(std::size_t(index)).get());
}

QString ReportDocument::html() const
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title><style>\n%2</style></head><body>\n")
                       .arg(m_title.toHtmlEscaped(), m_styleSheet);
    // The exported HTML shows the header only once, as the first page's header, and the footer
    // once, as the last page's footer. Segments are joined by divs that force a page break.
    if (!m_headerHtml.isEmpty())
        html += m_headerHtml.first() + QLatin1Char('\n');
    html += m_segmentHtml.join(QStringLiteral("\n<div style=\"page-break-before:always\"></div>\n"));
    if (!m_footerHtml.isEmpty())
        html += QLatin1Char('\n') + m_footerHtml.last();
    return html + QStringLiteral("\n</body></html>\n");
}

ExportTable ReportDocument::table() const
{
    QList<const QTextDocument *> segments;
    for (const auto &segment : m_segments)
        segments.append(segment.get());
    // Only the body segments feed the table; headers and footers are left out.
    return textDocumentTable(segments);
}
