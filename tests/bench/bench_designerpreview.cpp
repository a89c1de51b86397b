// How long the report designer takes to show an edit in its preview, over
// payslip lists of growing length (the delivered payslip template); the baseline is printing the same rows
// whole, which is what the preview would cost without its first-rows rule.
// Run by hand: build/tests/bench_designerpreview

#include "app/report/BandedReport.h"
#include "app/report/ReportDesignSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

RowSet payslipRows(int count)
{
    QStringList fields{QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_Dept"), QStringLiteral("F_Bank")};
    for (int i = 0; i < 40; ++i)
        fields.append(QStringLiteral("F_gz%1").arg(100 + i));
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QVariantList row{QStringLiteral("E%1").arg(r, 5, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(r),
                         QStringLiteral("缝纫车间"), QStringLiteral("6222 0210 %1").arg(r, 8, 10, QLatin1Char('0'))};
        for (int i = 0; i < 40; ++i)
            row.append(double((r * 37 + i * 11) % 5000) / 4);
        rows.append(row);
    }
    return RowSet(fields, rows);
}

// Paints every page as the preview widget does, onto one picture of the sheet.
void paintPages(const PrintDocument &document, int limit)
{
    QImage sheet(document.paperDots().toSize(), QImage::Format_RGB32);
    for (int p = 0; p < std::min(limit, document.pageCount()); ++p) {
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        document.paintPage(painter, p);
    }
}

// The designer's refresh: one edit, then the preview it shows, painted. Best of five.
double refreshMs(ReportDesignSession &session)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        session.nudge({0, 0}, QPointF(0, i % 2 ? -1 : 1), false);
        const ReportDesignSession::Preview preview = session.preview();
        if (!preview.document || preview.document->pageCount() == 0)
            std::printf("  no preview: %s\n", qPrintable(preview.error));
        else
            paintPages(*preview.document, preview.document->pageCount());
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The same edit shown over the whole list: laid out, and its pages painted
// (at most the first 4,000: past that the baseline is plainly out of reach).
double wholePrintMs(const ReportTemplate &reportTemplate, const ReportInput &input, int *pages)
{
    QElapsedTimer timer;
    timer.start();
    BandedReport::BuildResult built = BandedReport::build(reportTemplate, input);
    built.document->completeLayout();
    *pages = built.document->pageCount();
    paintPages(*built.document, 4000);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    std::printf("rows      designer refresh (edit, preview, painted)   whole list laid out and painted (baseline)\n");
    for (const int count : {1000, 10000, 100000}) {
        ReportInput input;
        input.master = payslipRows(count);
        // The delivered payslips, three to a page (no file beside the bench:
        // the session starts from the template compiled into the program).
        ReportDesignSession session(QStringLiteral("frMonthWageGL1"), input);
        const double refresh = refreshMs(session);
        int pages = 0;
        const double whole = wholePrintMs(session.reportTemplate(), input, &pages);
        std::printf("%-9d %8.1f ms (%d rows shown)                  %9.1f ms (%d pages)\n", count, refresh,
                    ReportDesignSession::previewRows(), whole, pages);
    }
    return 0;
}
