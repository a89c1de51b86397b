#pragma once

#include "app/report/ReportDesignSession.h"

#include <QWidget>

// The page being designed: the bands one under the other as they print,
// each under a strip with its name, the objects at their places in
// millimetres on a millimetre grid. Objects are selected with the mouse,
// moved by dragging them or with the arrow keys, resized by their handles
// or with Shift and the arrow keys; a band is made taller or shorter by
// dragging its bottom edge. A field dropped from the data tree becomes a
// text object where it is dropped. Every change goes through the session,
// so that it can be undone; while the mouse drags, only an outline moves.
class DesignerPage : public QWidget
{
    Q_OBJECT

public:
    explicit DesignerPage(ReportDesignSession &session, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    const ReportDesignSession::Selection &selection() const { return m_selection; }
    void select(const ReportDesignSession::Selection &selection);

    // Where things are on screen, for the window and its tests.
    QRectF bandRect(int band) const;           // the band's body
    QRectF objectRect(int band, int object) const;
    QPointF toScreen(int band, QPointF mm) const;

    // After the template changed: the page takes its new size and is redrawn.
    void refresh();

    QSize sizeHint() const override;

Q_SIGNALS:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Which edges of the outline follow the mouse: all four move it.
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, Whole = 15 };
    struct Drag
    {
        enum Kind { None, Object, BandEdge } kind = None;
        int edges = 0;
        QPointF startMm;   // the mouse, in the band's millimetres
        QRectF originalMm; // the object's rectangle when the drag began
        QRectF outlineMm;  // where it would go now
        double bandHeightMm = 0;
    };

    const ReportPaper &paper() const { return m_session.reportTemplate().paper; }
    const QList<ReportBand> &bands() const { return m_session.reportTemplate().bands; }
    double dotsPerMm() const;
    double pageHeight() const; // in pixels
    double top(int band) const;  // the top of the band's name strip
    int bandAt(QPointF point) const; // the band whose strip or body holds the point, -1 if none
    QPointF toMm(int band, QPointF point) const;
    int handleAt(QPointF point) const; // edges of the selected object's handle under the point

    ReportDesignSession &m_session;
    double m_zoom = 1.0;
    ReportDesignSession::Selection m_selection;
    Drag m_drag;
};
