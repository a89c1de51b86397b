#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;

// One font's texts shaped once and kept as glyph runs. A printout draws the
// same labels, headings and amounts over and over (a payslip's forty titles
// on every slip); shaping each again is most of what drawing a text costs,
// drawing kept glyph runs is not. The runs keep the font's own glyphs and
// the characters they stand for, so a PDF's text stays selectable and
// searchable. Bounded: past its capacity the cache starts afresh, so a long
// list of different names does not grow it.
class ShapedTexts
{
public:
    struct Shaped
    {
        QList<QGlyphRun> runs; // positioned with the baseline at `ascent`
        double width = 0;      // the advance, as QFontMetricsF measures it
        double ascent = 0;
    };

    ShapedTexts(const QFont &font, QPaintDevice *device, int capacity = 4096);

    const QFont &font() const { return m_font; }
    // One line of text, not wrapped.
    const Shaped &of(const QString &text) const;
    // Draws a text shaped by of() with its baseline starting at `baseline`.
    static void draw(QPainter &painter, const Shaped &shaped, const QPointF &baseline);
    int size() const { return int(m_cache.size()); }

private:
    QFont m_font;
    QPaintDevice *m_device;
    int m_capacity;
    mutable QHash<QString, Shaped> m_cache;
};

// The texts of one page gathered and drawn as one glyph run per font and
// colour. Each text drawn on its own costs a PDF a text object with its
// font, colour and state around a handful of glyphs, and a payslip page has
// a hundred and twenty of them; drawn together they are a few. Texts with
// lines through or under them are drawn on their own, since a run draws its
// lines from its first glyph to its last.
class PageTexts
{
public:
    void add(const ShapedTexts::Shaped &shaped, const QPointF &baseline, const QColor &color);
    void draw(QPainter &painter) const;

private:
    struct Batch
    {
        QGlyphRun run; // font and decorations; the glyphs are gathered below
        QColor color;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    struct Alone
    {
        QPointF origin;
        QGlyphRun run;
        QColor color;
    };
    std::vector<Batch> m_batches;
    std::vector<Alone> m_alone;
};
