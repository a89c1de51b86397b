#pragma once

#include <QDialog>

class PrintDocument;
class QAction;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class ReportPageView;

// The print preview: the pages as they will print, with printing, printer
// set-up, zoom, page navigation and the exports (PDF, HTML, CSV, Excel,
// pictures). The document belongs to the caller and outlives the window.
// A long printout shows its first page at once and is laid out further
// while the user looks, the page count filling in; 停止 ends that early.
// Printing and exporting lay out the rest first, with progress and 取消.
class TfrmReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmReportPreview(const PrintDocument &document, QWidget *parent = nullptr);

    ReportPageView *previewWidget() const { return m_preview; }

private:
    QToolButton *addButton(const QString &name, const QString &text, int icon, void (TfrmReportPreview::*slot)());
    void print();
    void printerSetup();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void showPage();
    void exportTo(int format);
    void layOutMore();
    void stopLayout();

    const PrintDocument &m_document;
    ReportPageView *m_preview = nullptr;
    QTimer *m_layoutTimer = nullptr;
    QProgressBar *m_progress = nullptr;
    QToolButton *m_stop = nullptr;
    // A widget on a tool bar shows and hides through its action.
    QAction *m_progressAction = nullptr;
    QAction *m_stopAction = nullptr;
    QLabel *m_pageLabel = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_prior = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
};
