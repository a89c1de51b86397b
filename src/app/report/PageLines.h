#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <Qt>
#include <map>
#include <tuple>
#include <vector>

class QPainter;

// The lines of one page, gathered before they are drawn. The cells of a
// table each frame themselves, so neighbours draw their common edge twice
// and a row of cells draws its top edge once per cell. Gathered by pen,
// lines that lie on one another or continue one another become one line,
// and each pen is set and stroked once per page: a table of forty cells
// becomes a few long lines, which is what a printer or a PDF file should get.
class PageLines
{
public:
    struct Pen
    {
        double width = 1;
        Qt::PenStyle style = Qt::SolidLine;
        friend bool operator<(const Pen &a, const Pen &b) { return std::tie(a.width, a.style) < std::tie(b.width, b.style); }
        friend bool operator==(const Pen &a, const Pen &b) { return a.width == b.width && a.style == b.style; }
    };

    // A horizontal line is kept as its y and its span of x, a vertical one
    // as its x and its span of y; a slanted line as it is.
    struct Span
    {
        double at;
        double from;
        double to;
    };

    void add(const Pen &pen, const QLineF &line);
    void addRect(const Pen &pen, const QRectF &rect);

    // The lines after joining, per pen; a joined line runs left to right or
    // top to bottom.
    std::vector<std::pair<Pen, QList<QLineF>>> joined() const;
    void draw(QPainter &painter) const;

private:
    struct Lines
    {
        std::vector<Span> horizontal;
        std::vector<Span> vertical;
        QList<QLineF> slanted;
    };
    std::map<Pen, Lines> m_lines;
};
