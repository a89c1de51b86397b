#include "app/report/PageLines.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Lines are the same line when they lie within this of each other (page
// units are 1/96 inch, this is under 0.03 mm): a template's positions are
// rounded to hundredths of a millimetre, so a cell's right edge and its
// neighbour's left edge may differ by 0.01 mm, and two lines that close
// print as one thick line.
constexpr double closeEnough = 0.1;

// Lines at about the same place, sorted by place, and within each such
// bundle the spans that touch or overlap joined; a bundle is drawn at its
// first line's place.
template<typename Make>
void joinSpans(std::vector<PageLines::Span> spans, QList<QLineF> *out, Make &&make)
{
    std::sort(spans.begin(), spans.end(), [](const auto &a, const auto &b) { return std::tie(a.at, a.from) < std::tie(b.at, b.from); });
    for (std::size_t first = 0; first < spans.size();) {
        std::size_t end = first + 1;
        bool oneLine = true;
        while (end < spans.size() && spans[end].at - spans[first].at <= closeEnough) {
            oneLine = oneLine && spans[end].at == spans[first].at;
            ++end;
        }
        if (!oneLine)
            std::sort(spans.begin() + std::ptrdiff_t(first), spans.begin() + std::ptrdiff_t(end),
                      [](const auto &a, const auto &b) { return a.from < b.from; });
        const double at = spans[first].at;
        double from = spans[first].from;
        double to = spans[first].to;
        for (std::size_t k = first + 1; k < end; ++k) {
            if (spans[k].from > to + closeEnough) {
                out->append(make(at, from, to));
                from = spans[k].from;
            }
            to = std::max(to, spans[k].to);
        }
        out->append(make(at, from, to));
        first = end;
    }
}

} // namespace

void PageLines::add(const Pen &pen, const QLineF &line)
{
    Lines &lines = m_lines[pen];
    if (std::abs(line.y1() - line.y2()) < closeEnough)
        lines.horizontal.push_back({line.y1(), std::min(line.x1(), line.x2()), std::max(line.x1(), line.x2())});
    else if (std::abs(line.x1() - line.x2()) < closeEnough)
        lines.vertical.push_back({line.x1(), std::min(line.y1(), line.y2()), std::max(line.y1(), line.y2())});
    else
        lines.slanted.append(line);
}

void PageLines::addRect(const Pen &pen, const QRectF &rect)
{
    add(pen, QLineF(rect.topLeft(), rect.topRight()));
    add(pen, QLineF(rect.bottomLeft(), rect.bottomRight()));
    add(pen, QLineF(rect.topLeft(), rect.bottomLeft()));
    add(pen, QLineF(rect.topRight(), rect.bottomRight()));
}

std::vector<std::pair<PageLines::Pen, QList<QLineF>>> PageLines::joined() const
{
    std::vector<std::pair<Pen, QList<QLineF>>> out;
    for (const auto &[pen, lines] : m_lines) {
        QList<QLineF> drawn;
        joinSpans(lines.horizontal, &drawn, [](double y, double from, double to) { return QLineF(from, y, to, y); });
        joinSpans(lines.vertical, &drawn, [](double x, double from, double to) { return QLineF(x, from, x, to); });
        drawn.append(lines.slanted);
        out.emplace_back(pen, drawn);
    }
    return out;
}

void PageLines::draw(QPainter &painter) const
{
    for (const auto &[pen, lines] : joined()) {
        painter.setPen(QPen(Qt::black, pen.width, pen.style, Qt::SquareCap, Qt::MiterJoin));
        painter.drawLines(lines);
    }
}
