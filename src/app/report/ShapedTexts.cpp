#include "app/report/ShapedTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

ShapedTexts::ShapedTexts(const QFont &font, QPaintDevice *device, int capacity)
    : m_font(font), m_device(device), m_capacity(std::max(1, capacity))
{
}

const ShapedTexts::Shaped &ShapedTexts::of(const QString &text) const
{
    if (const auto it = m_cache.constFind(text); it != m_cache.cend())
        return *it;
    if (m_cache.size() >= m_capacity)
        m_cache.clear();
    Shaped shaped;
    QTextLayout layout(text, m_font, m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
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
    const QPointF origin(baseline.x(), baseline.y() - shaped.ascent);
    for (const QGlyphRun &run : shaped.runs)
        painter.drawGlyphRun(origin, run);
}
