/*
 * ShapedTexts shapes each distinct text once for one font and paint device and keeps the resulting
 * glyph runs in a hash keyed by the text. PageTexts collects the shaped runs of a page, merges
 * those with the same raw font and colour into one run, and paints everything once in draw(). The
 * usual order is of() for each text, then add() for each placement, then one PageTexts::draw per
 * page.
 */
#include "app/report/ShapedTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

// A capacity of zero or less becomes 1, so the size check in of() always has a limit.
ShapedTexts::ShapedTexts(const QFont &font, QPaintDevice *device, int capacity)
    : m_font(font), m_device(device), m_capacity(std::max(1, capacity))
{
}

// The returned reference points into the hash, so it should be used before the next call to of(),
// which may insert or clear.
const ShapedTexts::Shaped &ShapedTexts::of(const QString &text) const
{
    if (const auto it = m_cache.constFind(text); it != m_cache.cend())
        return *it;
    // The whole cache is emptied rather than one entry: with the default 4096, the 4097th distinct
    // text starts a fresh cache.
    if (m_cache.size() >= m_capacity)
        m_cache.clear();
    Shaped shaped;
    QTextLayout layout(text, m_font, m_device);
    QTextOption option;
    // Without wrapping, the single line created below holds the entire text.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // With the line at (0, 0), each run's glyph positions have the line's top at y 0 and the
    // baseline at the ascent.
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // The line is measured when the layout ends.
    if (layout.lineCount() > 0)
        shaped.ascent = layout.lineAt(0).ascent();
    shaped.runs = layout.glyphRuns();
    shaped.width = QFontMetricsF(m_font, m_device).horizontalAdvance(text);
    return *m_cache.insert(text, shaped);
}

void ShapedTexts::draw(QPainter &painter, const Shaped &shaped, const QPointF &baseline)
{
    // The origin is moved up by the ascent so the baseline lands on the given point: a baseline at
    // y 100 with an ascent of 12 draws the runs from y 88.
    const QPointF origin(baseline.x(), baseline.y() - shaped.ascent);
    for (const QGlyphRun &run : shaped.runs)
        painter.drawGlyphRun(origin, run);
}

void PageTexts::add(const ShapedTexts::Shaped &shaped, const QPointF &baseline, const QColor &color)
{
    const QPointF origin(baseline.x(), baseline.y() - shaped.ascent);
    for (const QGlyphRun &run : shaped.runs) {
        // A run's lines start where it is drawn: drawn at the page's corner
        // with the others, an underline would start there too.
        if (run.underline() || run.overline() || run.strikeOut()) {
            m_alone.push_back({origin, run, color});
            continue;
        }
        // A page has few font and colour pairs, so a linear search is enough.
        auto batch = std::find_if(m_batches.begin(), m_batches.end(),
                                  [&](const Batch &b) { return b.color == color && b.run.rawFont() == run.rawFont(); });
        if (batch == m_batches.end())
            batch = m_batches.insert(m_batches.end(), {run, color, {}, {}});
        batch->glyphs.append(run.glyphIndexes());
        // Positions become page coordinates, because the batch is drawn at (0, 0) as one run.
        for (const QPointF &position : run.positions())
            batch->positions.append(origin + position);
    }
}

void PageTexts::draw(QPainter &painter) const
{
    for (const Batch &batch : m_batches) {
        QGlyphRun run = batch.run;
        run.setGlyphIndexes(batch.glyphs);
        run.setPositions(batch.positions);
        run.setBoundingRect(QRectF()); // the first text's no longer holds
        painter.setPen(batch.color);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    // Decorated texts are drawn after the batches, so they lie above them.
    for (const Alone &text : m_alone) {
        painter.setPen(text.color);
        painter.drawGlyphRun(text.origin, text.run);
    }
}
