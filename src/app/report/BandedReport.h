#pragma once

#include "app/report/PrintDocument.h"
#include "app/report/ReportInput.h"
#include "app/report/ReportTemplate.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>


// A banded template filled with rows and laid out on pages by our own code:
// bands are measured (stretched texts grow their band) and placed one after
// the other, a page breaking where the next band does not fit, where a band
// starts a new page or where a master band has printed its rows for the
// page. A page keeps only where its bands stand and which row each shows;
// its texts are evaluated and painted when the page is painted, so a long
// list costs a few numbers per row until someone looks at it.
class BandedReport : public PrintDocument
{
public:
    struct BuildResult
    {
        std::unique_ptr<BandedReport> document; // null when the template is broken
        QString error;
        QStringList unknownNames;
    };

    // Everything the window's answerer is asked happens in here: the
    // document asks nothing of the window afterwards. No page is laid out
    // yet: continueLayout() or completeLayout() does that.
    static BuildResult build(ReportTemplate reportTemplate, ReportInput input);

    ~BandedReport() override;

    QString title() const override;
    QSizeF paperMm() const override;
    int pageCount() const override;
    bool isComplete() const override;
    bool continueLayout(int milliseconds) const override;
    int layoutProgress() const override;
    void paintPage(QPainter &painter, int index) const override;
    QString html() const override;
    ExportTable table() const override;

    const ReportTemplate &reportTemplate() const;
    // A template without a title prints under the name it was called by.
    void setTitle(const QString &title);
    // The texts of one page in the order they are painted, one a line
    // (for tests and searches).
    QString pageText(int index) const;

    // What one object shows on a page, for whoever draws it.
    struct Item
    {
        const ReportObject *object = nullptr;
        QRectF rect;       // in document units, on the paper
        QString text;      // texts
        QImage picture;    // pictures; null when there is none
    };

    struct Impl;

private:
    BandedReport();
    std::unique_ptr<Impl> d;
};
