#pragma once

#include <QDialog>
#include <memory>

class DesignerDataTree;
class DesignerPage;
class DesignerProperties;
class PrintDocument;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class ReportDesignSession;
class ReportPageView;

// The report designer: the data tree on the left, the page with its bands
// in the middle (and a preview tab over the window's rows beside it), the
// property panel on the right. The window only binds these to the design
// session, which makes and undoes the edits, saves and restores.
class TfrmReportDesigner : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmReportDesigner(ReportDesignSession &session, QWidget *parent = nullptr);
    ~TfrmReportDesigner() override;

    // Builds the preview now (it is built when its tab is shown).
    void refreshPreview();
    const PrintDocument *previewDocument() const { return m_document.get(); }
    DesignerPage *page() const { return m_page; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void templateChanged();
    void selectionChanged();
    void removeSelected();
    void restoreDelivered();
    void save();
    void setStatus(const QString &text, const QString &colour);

    ReportDesignSession &m_session;
    DesignerDataTree *m_data = nullptr;
    DesignerPage *m_page = nullptr;
    QScrollArea *m_scroll = nullptr;
    DesignerProperties *m_properties = nullptr;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_previewTab = nullptr;
    ReportPageView *m_preview = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_undo = nullptr;
    QPushButton *m_redo = nullptr;
    std::unique_ptr<PrintDocument> m_document;
    bool m_previewStale = true;
    bool m_fitted = false;
};
