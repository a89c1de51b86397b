/*
 * Shows a report template as the designer's editable page and turns mouse, key and drop events
 * into edits on the shared ReportDesignSession. The geometry is built up in steps. top() adds the
 * name strip, band height and gap of each band before the given one; bandRect, toScreen, toMm and
 * objectRect rest on it; all of them scale by dotsPerMm, which includes the zoom. While the mouse
 * drags, only m_drag changes and paintEvent shows the outline or the new band edge. The session is
 * edited once, on release. m_selection drives the painted highlight, the handles, key moves and
 * the selectionChanged signal.
 */
#include "app/report/ui/DesignerPage.h"

#include "app/report/ui/DesignerDataTree.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double margin = 16;      // around the page, in pixels
constexpr double stripHeight = 18; // the band's name strip
constexpr double bandGap = 6;      // between a band and the next strip
constexpr double handle = 6;       // a handle's side
constexpr double edgeGrip = 4;     // how near a band's bottom edge grips it

// Converts points to 96-per-inch dots: a 10 pt font is about 13.3 dots.
constexpr double dotsPerPoint = 96.0 / 72.0;

// An object as the designer shows it: the text with its [expressions] in
// its font, alignment and frame, lines and rectangles as they print, a
// picture as a marked box. Painted in document dots (1/96 inch).
void paintObject(QPainter &p, const ReportObject &object, const QRectF &rect)
{
    // The millimetre scale is not zoomed, because paintEvent has already scaled the painter by the
    // zoom.
    const double dotsPerMm = 96.0 / 25.4;
    QPen pen(object.kind == ReportObject::Kind::Text ? object.textColor : QColor(Qt::black));
    // A 0.2 mm line is about 0.76 dots; the floor keeps a very thin line visible at 0.5 dot.
    pen.setWidthF(std::max(0.5, object.lineWidthMm * dotsPerMm));
    switch (object.kind) {
    case ReportObject::Kind::Line:
        p.setPen(pen);
        p.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case ReportObject::Kind::Rectangle:
        p.setPen(pen);
        p.setBrush(object.fillColor.isValid() ? QBrush(object.fillColor) : QBrush());
        p.drawRect(rect);
        return;
    case ReportObject::Kind::Picture:
        // A picture is not loaded. The box shows its file name or field expression instead.
        p.fillRect(rect, QColor(0xf0, 0xf0, 0xe0));
        p.setPen(Qt::darkGray);
        p.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("图片\n") + object.text);
        // Pictures and texts break rather than return, so their frame lines are drawn below. Lines
        // and rectangles returned above and take no frame.
        break;
    case ReportObject::Kind::Text: {
        if (object.fillColor.isValid())
            p.fillRect(rect, object.fillColor);
        QFont font(object.font.family);
        // A pixel size in dots matches the painter's dot scale. For example, 10 pt gives 13.33,
        // which is rounded to 13, and the result is never below 1.
        font.setPixelSize(std::max(1, int(std::lround(object.font.pointSize * dotsPerPoint))));
        font.setBold(object.font.bold);
        font.setItalic(object.font.italic);
        font.setUnderline(object.font.underline);
        p.setFont(font);
        p.setPen(object.textColor);
        const int flags = int(object.alignment) | (object.wordWrap ? Qt::TextWordWrap : 0);
        // The text is inset by one dot on each side so it does not touch the frame lines.
        p.drawText(rect.adjusted(1, 0, -1, 0), flags, object.text);
        break;
    }
    }
    if (object.frame != ReportObject::NoFrame) {
        // Frames are always black and keep the width set above, whatever the text colour.
        pen.setColor(Qt::black);
        p.setPen(pen);
        if (object.frame & ReportObject::LeftLine)
            p.drawLine(rect.topLeft(), rect.bottomLeft());
        if (object.frame & ReportObject::TopLine)
            p.drawLine(rect.topLeft(), rect.topRight());
        if (object.frame & ReportObject::RightLine)
            p.drawLine(rect.topRight(), rect.bottomRight());
        if (object.frame & ReportObject::BottomLine)
            p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
}

} // namespace

DesignerPage::DesignerPage(ReportDesignSession &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("pgDesign"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    // The grey fills the widget around the white sheet drawn in paintEvent.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xb8, 0xbc, 0xc2));
    setPalette(palette);
    refresh();
}

// At zoom 1 this is 96 / 25.4, about 3.78 dots per mm; at zoom 2 it is about 7.56.
double DesignerPage::dotsPerMm() const { return m_zoom * 96.0 / 25.4; }

void DesignerPage::setZoom(double zoom)
{
    // Zoom is limited to a range from a quarter up to four times.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    refresh();
    update();
}

void DesignerPage::select(const ReportDesignSession::Selection &selection)
{
    // refresh() calls this on every change, and the early return keeps an unchanged selection from
    // emitting the signal again.
    if (selection == m_selection)
        return;
    m_selection = selection;
    update();
    emit selectionChanged();
}

void DesignerPage::refresh()
{
    // An undo may have taken away what was selected.
    select(m_session.validSelection(m_selection));
    // Zoom or band heights may have changed the page's size, so the minimum and the current size
    // are both reset.
    const QSize size = sizeHint();
    setMinimumSize(size);
    resize(size);
    update();
}

double DesignerPage::pageHeight() const
{
    // The paper, or longer when the bands are: the design view shows every
    // band once, with its name strip, so a tall template runs past the sheet.
    const int bandCount = int(bands().size());
    // The last band's bottom, less the outer margin, plus the paper's bottom margin. At zoom 1 an
    // A4 sheet is about 1122 dots tall; bands ending lower than that stretch the white page.
    const double bandsEnd = bandCount == 0 ? 0 : bandRect(bandCount - 1).bottom() - margin + paper().marginsMm.bottom() * dotsPerMm();
    return std::max(paper().sizeMm().height() * dotsPerMm(), bandsEnd);
}

QSize DesignerPage::sizeHint() const
{
    // The extra 4 dots make room for the 3-dot shadow painted behind the sheet.
    return QSize(int(2 * margin + paper().sizeMm().width() * dotsPerMm()) + 4, int(2 * margin + pageHeight()) + 4);
}

double DesignerPage::top(int band) const
{
    // At zoom 1 with a 15 mm top margin, band 0's strip starts at 16 + 56.7 dots. Each earlier
    // band adds 18 dots of strip, its height in dots and 6 dots of gap. An index past the end
    // stops at the last band.
    double y = margin + paper().marginsMm.top() * dotsPerMm();
    for (int b = 0; b < band && b < int(bands().size()); ++b)
        y += stripHeight + bands().at(b).heightMm * dotsPerMm() + bandGap;
    return y;
}

QRectF DesignerPage::bandRect(int band) const
{
    // The band body spans the paper's width between the left and right margins and starts below
    // its name strip.
    const double left = margin + paper().marginsMm.left() * dotsPerMm();
    const QMarginsF margins = paper().marginsMm;
    const double width = (paper().sizeMm().width() - margins.left() - margins.right()) * dotsPerMm();
    return QRectF(left, top(band) + stripHeight, width, bands().at(band).heightMm * dotsPerMm());
}

// toScreen and toMm are inverse mappings between a band's millimetres and widget dots at the
// current zoom.
QPointF DesignerPage::toScreen(int band, QPointF mm) const { return bandRect(band).topLeft() + mm * dotsPerMm(); }

QPointF DesignerPage::toMm(int band, QPointF point) const { return (point - bandRect(band).topLeft()) / dotsPerMm(); }

QRectF DesignerPage::objectRect(int band, int object) const
{
    const QRectF mm = bands().at(band).objects.at(object).rectMm;
    return QRectF(toScreen(band, mm.topLeft()), mm.size() * dotsPerMm());
}

int DesignerPage::bandAt(QPointF point) const
{
    for (int b = 0; b < int(bands().size()); ++b) {
        const QRectF body = bandRect(b);
        // A band's hit area runs from its strip top to half the gap below its body. The lower half
        // of the gap falls before the next band's strip and belongs to no band.
        if (point.y() >= top(b) && point.y() < body.bottom() + bandGap / 2)
            return b;
    }
    return -1;
}

int DesignerPage::handleAt(QPointF point) const
{
    // Handles exist only on a selected object. The result is a combination of Left, Right, Top and
    // Bottom, or 0.
    if (m_selection.object < 0)
        return 0;
    const QRectF r = objectRect(m_selection.band, m_selection.object);
    // Within 4 dots (half a handle plus one) of an edge counts as on it.
    const auto near = [&](double a, double b) { return std::abs(a - b) <= handle / 2 + 1; };
    int edges = 0;
    // Only near the object's span, widened by a handle's side, can an edge be gripped; near a
    // corner two flags are set.
    const bool inX = point.x() >= r.left() - handle && point.x() <= r.right() + handle;
    const bool inY = point.y() >= r.top() - handle && point.y() <= r.bottom() + handle;
    if (inY && near(point.x(), r.left()))
        edges |= Left;
    if (inY && near(point.x(), r.right()))
        edges |= Right;
    if (inX && near(point.y(), r.top()))
        edges |= Top;
    if (inX && near(point.y(), r.bottom()))
        edges |= Bottom;
    return edges;
}

void DesignerPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double mm = dotsPerMm();
    const QSizeF sheet = paper().sizeMm() * mm;
    const int bandCount = int(bands().size());
    const double pageBottom = pageHeight();
    // The grey shadow is offset by 3 dots and the white sheet is painted over it, reaching
    // pageHeight when that exceeds the paper.
    p.fillRect(QRectF(margin + 3, margin + 3, sheet.width(), pageBottom), QColor(0x80, 0x80, 0x80));
    p.fillRect(QRectF(margin, margin, sheet.width(), pageBottom), Qt::white);

    QFont stripFont = font();
    stripFont.setPointSizeF(8);
    for (int b = 0; b < bandCount; ++b) {
        const QRectF body = bandRect(b);
        const QRectF strip(body.left(), body.top() - stripHeight, body.width(), stripHeight);
        // The strip is highlighted only when the band itself, not one of its objects, is selected.
        const bool bandSelected = m_selection.band == b && m_selection.object < 0;
        p.fillRect(strip, bandSelected ? QColor(0xff, 0xd8, 0x80) : QColor(0xe4, 0xe8, 0xf0));
        p.setPen(QColor(0x40, 0x48, 0x60));
        p.setFont(stripFont);
        p.drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_session.bandCaption(b));

        // The millimetre grid: a dot every grid step, a stronger one every centimetre.
        const double step = ReportDesignSession::gridMm();
        // Dots closer than 4 pixels apart are not drawn, so a low zoom shows no grid.
        if (step * mm >= 4) {
            for (double y = 0; y * mm < body.height(); y += step)
                for (double x = 0; x * mm < body.width(); x += step) {
                    // The positions build up in floating point, so a small tolerance is used. With
                    // a 2.5 mm step, the point at x 10, y 20 gets the stronger centimetre dot.
                    const bool cm = std::fmod(x + 1e-6, 10) < 1e-3 && std::fmod(y + 1e-6, 10) < 1e-3;
                    p.setPen(cm ? QColor(0x90, 0x98, 0xa8) : QColor(0xd8, 0xdc, 0xe4));
                    p.drawPoint(body.topLeft() + QPointF(x, y) * mm);
                }
        }
        p.setPen(QPen(QColor(0x90, 0x98, 0xa8), 1, Qt::DashLine));
        p.drawLine(body.bottomLeft(), body.bottomRight());

        p.save();
        // Objects reaching past the band are cut off one dot outside its body.
        p.setClipRect(body.adjusted(-1, -1, 1, 1));
        for (int o = 0; o < int(bands().at(b).objects.size()); ++o) {
            const ReportDesignSession::Selection ref{b, o};
            QRectF rect = objectRect(b, o);
            if (m_drag.kind == Drag::Object && ref == m_selection)
                rect = QRectF(toScreen(b, m_drag.outlineMm.topLeft()), m_drag.outlineMm.size() * mm);
            const ReportObject &object = bands().at(b).objects.at(o);
            p.save();
            p.translate(rect.topLeft());
            // The painter is moved to the object and scaled by the zoom. paintObject then works in
            // unzoomed dots, which is why the rectangle's size is divided back by the zoom.
            p.scale(m_zoom, m_zoom);
            paintObject(p, object, QRectF(QPointF(0, 0), rect.size() / m_zoom));
            p.restore();
            // A text with no frame gets a dotted outline so its extent can be seen and grabbed; it
            // is drawn here, not in paintObject.
            if (object.kind == ReportObject::Kind::Text && object.frame == ReportObject::NoFrame) {
                p.setPen(QPen(QColor(0xa0, 0xa8, 0xc0), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect);
            }
        }
        p.restore();
        if (m_drag.kind == Drag::BandEdge && m_selection.band == b) {
            p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
            // The dashed blue line previews the band's new bottom during an edge drag.
            const double y = body.top() + m_drag.bandHeightMm * mm;
            p.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
        }
    }

    // The selection is checked against the session before the selection frame and handles are
    // painted.
    if (m_selection.object >= 0 && m_session.contains(m_selection)) {
        QRectF r = objectRect(m_selection.band, m_selection.object);
        if (m_drag.kind == Drag::Object)
            r = QRectF(toScreen(m_selection.band, m_drag.outlineMm.topLeft()), m_drag.outlineMm.size() * mm);
        p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setBrush(QColor(0x20, 0x60, 0xd0));
        // The handles form a grid of three by three points around the object, without the centre:
        // eight handles.
        for (const double x : {r.left(), r.center().x(), r.right()})
            for (const double y : {r.top(), r.center().y(), r.bottom()})
                if (x != r.center().x() || y != r.center().y())
                    p.drawRect(QRectF(x - handle / 2, y - handle / 2, handle, handle));
    }
}

void DesignerPage::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = event->position();
    // Each press starts without a drag, so an earlier drag never carries over.
    m_drag = Drag();
    // Handles are tried first, since they lie up to a handle's side outside the selected object.
    if (const int edges = handleAt(point)) {
        const int band = m_selection.band;
        // The press point in mm is kept with the object's rectangle twice: as the original to
        // compare against and as the outline that will move.
        m_drag = {Drag::Object, edges, toMm(band, point), bands().at(m_selection.band).objects.at(m_selection.object).rectMm, bands().at(m_selection.band).objects.at(m_selection.object).rectMm, 0};
        return;
    }
    const int band = bandAt(point);
    if (band < 0) {
        select({});
        return;
    }
    const QRectF body = bandRect(band);
    // Within 4 dots of a band's bottom edge, the edge is gripped before any object lying there.
    if (std::abs(point.y() - body.bottom()) <= edgeGrip) {
        select({band, -1});
        m_drag.kind = Drag::BandEdge;
        m_drag.bandHeightMm = bands().at(band).heightMm;
        return;
    }
    // The topmost object under the mouse: the last one drawn.
    for (int o = int(bands().at(band).objects.size()) - 1; o >= 0; --o) {
        // A flat line is caught a few pixels either side.
        if (objectRect(band, o).adjusted(-2, -3, 2, 3).contains(point)) {
            select({band, o});
            const QRectF mm = bands().at(m_selection.band).objects.at(m_selection.object).rectMm;
            // Whole is passed as the edges, with the rectangle read after selecting.
            m_drag = {Drag::Object, Whole, toMm(band, point), mm, mm, 0};
            return;
        }
    }
    // An empty spot in a band selects the band.
    select({band, -1});
}

void DesignerPage::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    // Without a drag the mouse only changes the cursor, to show what a press would grip.
    if (m_drag.kind == Drag::None) {
        const int edges = handleAt(point);
        const int band = bandAt(point);
        if (edges == (Left | Top) || edges == (Right | Bottom))
            setCursor(Qt::SizeFDiagCursor);
        else if (edges == (Right | Top) || edges == (Left | Bottom))
            setCursor(Qt::SizeBDiagCursor);
        else if (edges & (Left | Right))
            setCursor(Qt::SizeHorCursor);
        else if (edges & (Top | Bottom))
            setCursor(Qt::SizeVerCursor);
        else if (band >= 0 && std::abs(point.y() - bandRect(band).bottom()) <= edgeGrip)
            setCursor(Qt::SplitVCursor);
        else
            unsetCursor();
        return;
    }
    const int band = m_selection.band;
    if (m_drag.kind == Drag::BandEdge) {
        // The new height is the mouse's distance from the band's top, in mm, never negative, then
        // snapped. At zoom 1, 40 dots below the top is about 10.6 mm before snapping.
        m_drag.bandHeightMm = ReportDesignSession::snap(std::max(0.0, (point.y() - bandRect(band).top()) / dotsPerMm()));
        update();
        return;
    }
    // The offset is measured in mm from the press point in the selected band's coordinates.
    const QPointF delta = toMm(band, point) - m_drag.startMm;
    m_drag.outlineMm = ReportDesignSession::dragged(m_drag.originalMm, delta, m_drag.edges & Left, m_drag.edges & Top,
                                                     m_drag.edges & Right, m_drag.edges & Bottom);
    update();
}

void DesignerPage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag.kind == Drag::None)
        return;
    // The drag is copied, then cleared, so later moves without a press do nothing.
    const Drag drag = m_drag;
    m_drag = Drag();
    // A band edge drag always sets the height. An object changes only when the outline moved, so a
    // plain click makes no edit.
    if (drag.kind == Drag::BandEdge)
        m_session.setBandHeight(m_selection.band, drag.bandHeightMm);
    else if (drag.outlineMm != drag.originalMm)
        m_session.setObjectRect(m_selection, drag.outlineMm);
    update();
}

void DesignerPage::keyPressEvent(QKeyEvent *event)
{
    QPointF step;
    switch (event->key()) {
    // Each arrow moves by one grid step in its direction.
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    case Qt::Key_Delete:
        if (m_selection.object >= 0) {
            m_session.removeObject(m_selection);
            // After a delete the selection falls back to the object's band.
            select({m_selection.band, -1});
        }
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Without a selected object the arrows go to QWidget, which ignores them so a parent can use
    // them.
    if (m_selection.object < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With Shift held the step changes the size instead of the position.
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    m_session.nudge(m_selection, step * ReportDesignSession::gridMm(), resize);
    update();
}

void DesignerPage::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags from the data tree are taken; plain text from elsewhere is refused.
    if (event->mimeData()->hasFormat(DesignerDataTree::mimeType()))
        event->acceptProposedAction();
}

void DesignerPage::dragMoveEvent(QDragMoveEvent *event)
{
    // Drops are offered only over a band, matching the check in dropEvent.
    if (event->mimeData()->hasFormat(DesignerDataTree::mimeType()) && bandAt(event->position()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignerPage::dropEvent(QDropEvent *event)
{
    const int band = bandAt(event->position());
    const QString expression = QString::fromUtf8(event->mimeData()->data(DesignerDataTree::mimeType()));
    if (band < 0 || expression.isEmpty())
        return;
    // The drop point in the band's millimetres becomes the new text's position; addText returns
    // the new object's index.
    const int object = m_session.addText(band, toMm(band, event->position()), expression);
    event->acceptProposedAction();
    // refresh comes first so the new object exists in the session, and the page size matches,
    // before it is selected.
    refresh();
    select({band, object});
    setFocus();
}
