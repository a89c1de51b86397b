/*
 * Test doubles and helpers for the report tests. RecordingViewer registers itself as the report
 * viewer for as long as it lives. It records what each preview showed, including every page's text
 * when the document is a BandedReport, and it counts design sessions. installDeliveredTemplates
 * copies the delivered .fr3 templates into the application's report folder.
 */
#include "ReportTestSupport.h"

#include "support/TestProgram.h"

#include "app/AppPaths.h"
#include "app/report/BandedReport.h"

#include <QDir>
#include <QFile>

RecordingViewer::RecordingViewer() { ReportViewer::install(this); }

// Installing nullptr on destruction keeps the viewer from outliving the test that created it.
RecordingViewer::~RecordingViewer() { ReportViewer::install(nullptr); }

void RecordingViewer::preview(const PrintDocument &document)
{
    // The preview lays out pages while it is shown; a test sees them all.
    document.completeLayout();
    Preview shown;
    shown.title = document.title();
    shown.pages = document.pageCount();
    shown.html = document.html();
    shown.landscape = document.isLandscape();
    if (const auto *report = dynamic_cast<const BandedReport *>(&document))
        for (int p = 0; p < report->pageCount(); ++p)
            shown.pageTexts.append(report->pageText(p));
    previews.append(shown);
}

void RecordingViewer::design(ReportDesignSession &session)
{
    ++designs;
    if (onDesign)
        onDesign(session);
}

void installDeliveredTemplates(const TestProgram &)
{
    const QDir source(QStringLiteral(VARNEL_DELIVERED_REPORTS));
    QDir().mkpath(AppPaths::reportFolder());
    for (const QString &name : source.entryList({QStringLiteral("*.fr3")}, QDir::Files)) {
        const QString target = AppPaths::reportFolder() + QLatin1Char('/') + name;
        // QFile::copy does not overwrite an existing file, so any stale copy is removed first.
        QFile::remove(target);
        if (!QFile::copy(source.filePath(name), target))
            qFatal("cannot copy the template %s", qPrintable(name));
    }
}

RowSet rowSet(const QStringList &fields, const QList<QVariantList> &rows) { return RowSet(fields, rows); }
