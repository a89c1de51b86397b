#pragma once

#include <QAbstractScrollArea>

class PrintDocument;

// The pages of a printout one under the other, painted straight from the
// document when they come into view: nothing of a page is kept once it has
// scrolled away, so a printout of thousands of pages costs no more to look
// at than one of a few. The page count may grow while it is shown (the
// document is still being laid out); pagesChanged() then brings the view up
// to date.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ReportPageView(const PrintDocument &document, QWidget *parent = nullptr);

    int pageCount() const { return m_pages; }
    // 1-based: the page at the top of the view.
    int currentPage() const;
    void setCurrentPage(int page);

    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView();
    double zoom() const;

    // The document has laid out more pages.
    void pagesChanged();

signals:
    void currentPageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit { None, Width, Page };
    QSizeF pageSize() const; // on screen, at the current zoom
    double pageStep() const;
    void updateScrollBars();
    void setZoom(double zoom, Fit fit);

    const PrintDocument &m_document;
    int m_pages = 0;
    double m_zoom = 1.0; // screen pixels per document unit
    Fit m_fit = Fit::Width;
};
