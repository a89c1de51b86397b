// How fast the banded reports print, against the grid printer on the same
// rows in the same run. Run by hand: build/tests/bench_report
//
//   employee list (frEmpMan) of 10,000 rows: the first page on screen, the
//   whole PDF, and the grid printer's PDF of the same cells;
//   the same list of 20,000 rows (the cost should grow with the rows);
//   6,000 payslips (frMonthWageGL1, three to a page) to PDF;
//   100,000 rows: the first page, then the whole layout, and the memory.
// With VARNEL_BENCH_KEEP set to a folder, the PDF files stay there to be
// looked at.

#include "app/report/BandedReport.h"
#include "app/report/DocumentExporter.h"
#include "app/report/GridPrintDocument.h"
#include "app/report/ReportTemplates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Builds synthetic employee and payslip rows in memory, turns them into delivered banded report
// templates through BandedReport::build, and times layout, painting and PDF export, with the grid
// printer on the same cells as the yardstick. Every timing helper builds its own report, so each
// figure includes the build. Any failed build or PDF write ends the run through qFatal. Arguments
// after the program name pick which parts run, and memory figures are read from /proc/self/status.
const QStringList employeeFields{QStringLiteral("F_Code"),  QStringLiteral("F_Name"),  QStringLiteral("F_Sex"),
                                 QStringLiteral("F_Dept"),  QStringLiteral("F_Duty"),  QStringLiteral("F_Phone"),
                                 QStringLiteral("F_bank"),  QStringLiteral("F_Mem")};

// Row i gets a code of E plus i padded to six digits (i = 42 gives "E000042"). Sex alternates with
// i, departments cycle through twelve, and the memo is filled only when i is a multiple of 7,
// otherwise it is an empty string. The values must stay in the order of employeeFields.
RowSet employees(int n)
{
    QList<QVariantList> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i),
                     i % 2 ? QStringLiteral("女") : QStringLiteral("男"), QStringLiteral("车间%1").arg(i % 12),
                     QStringLiteral("工人"), QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
                     QStringLiteral("62220202%1").arg(i, 11, 10, QLatin1Char('0')), i % 7 ? QString() : QStringLiteral("夜班")});
    return RowSet(employeeFields, rows);
}

// Fields are four text columns, then F_gz200 to F_gz207 built from k, then three more. Each amount
// column k holds 100*k + i%97 (i = 100, k = 3 gives 303). The fixed 150 and 80 follow, and the
// last amount is 2345.67 + i, so each row has fifteen values in field order.
RowSet payslips(int n)
{
    QStringList fields{QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_Dept"), QStringLiteral("F_Bank")};
    for (int k = 0; k < 8; ++k)
        fields << QStringLiteral("F_gz2%1").arg(k, 2, 10, QLatin1Char('0'));
    fields << QStringLiteral("F_gz300") << QStringLiteral("F_gz301") << QStringLiteral("F_gz115");
    QList<QVariantList> rows;
    for (int i = 0; i < n; ++i) {
        QVariantList row{QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i),
                         QStringLiteral("车间%1").arg(i % 12), QStringLiteral("62220202%1").arg(i, 11, 10, QLatin1Char('0'))};
        for (int k = 0; k < 8; ++k)
            row << 100.0 * k + i % 97;
        row << 150.0 << 80.0 << 2345.67 + i;
        rows.append(row);
    }
    return RowSet(fields, rows);
}

// The date is fixed so every run lays out the same text. The company map carries the name under
// F_Code.
ReportInput inputOf(const RowSet &rows, ReportAnswerer answerer = {}, QStringList variables = {})
{
    ReportInput input;
    input.master = rows;
    input.company = {{QStringLiteral("F_Code"), QStringLiteral("华兴制衣厂")}};
    input.today = QDate(2026, 12, 12);
    input.answerer = std::move(answerer);
    input.variables = std::move(variables);
    return input;
}

// A failed build stops the program, so callers always receive a document and never test for null.
std::unique_ptr<BandedReport> build(const QString &name, const ReportInput &input)
{
    BandedReport::BuildResult built = BandedReport::build(*ReportTemplates::deliveredTemplate(name), input);
    if (!built.document)
        qFatal("%s: %s", qPrintable(name), qPrintable(built.error));
    return std::move(built.document);
}

// The preview's first step: the first pages laid out, page 1 painted.
qint64 firstPage(const QString &name, const ReportInput &input)
{
    // The time covers the build, continueLayout(0) and painting page index 0 into an image the
    // size of the paper in dots.
    QElapsedTimer timer;
    timer.start();
    const auto report = build(name, input);
    report->continueLayout(0);
    QImage screen(report->paperDots().toSize(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    report->paintPage(painter, 0);
    // The painter is ended before reading the timer, so finishing the paint is counted.
    painter.end();
    return timer.elapsed();
}

// This returns only the export time. The page count is optional and is read after the write.
qint64 pdf(const PrintDocument &document, const QString &path, int *pages = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    if (!DocumentExporter::writePdf(document, path))
        qFatal("cannot write %s", qPrintable(path));
    if (pages)
        *pages = document.pageCount();
    return timer.elapsed();
}

// This time includes building the report; the inner export time is discarded.
qint64 reportPdf(const QString &name, const ReportInput &input, const QString &path, int *pages = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    const auto report = build(name, input);
    pdf(*report, path, pages);
    return timer.elapsed();
}

// The time includes copying every cell into strings. The job starts with a numbering column of
// width 40 counting from 1, then one column of width 90 for each field.
qint64 gridPdf(const RowSet &rows, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    GridPrintJob job;
    job.title = QStringLiteral("员工资料一览表");
    job.footerText = QStringLiteral("date");
    job.columns.append({QStringLiteral("序号"), 40, 1});
    for (const QString &field : rows.fields())
        job.columns.append({field, 90, 0});
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells{QString::number(r + 1)};
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << rows.value(r, c).toString();
        job.rows.append(cells);
    }
    const GridPrintDocument document(job, QDate(2026, 12, 12));
    pdf(document, path);
    return timer.elapsed();
}

// A line such as "VmRSS:   123456 kB" gives 123456 once the key is cut off, the rest is trimmed
// and split on spaces. The function returns -1 when the file cannot be opened or the key is
// absent.
long peakKilobytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display the offscreen platform is used, unless the caller has already chosen a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("VARNEL_BENCH_KEEP");
    // Files in the temporary folder are removed when it goes out of scope at exit; a kept folder
    // is left alone.
    const QDir dir(kept.isEmpty() ? temporary.path() : kept);
    const QString list = QStringLiteral("frEmpMan");
    // A part by name ("list", "slips", "memory") measures that part alone.
    const QStringList parts = app.arguments().mid(1);
    // With no arguments every part runs.
    const auto measured = [&parts](const char *part) { return parts.isEmpty() || parts.contains(QLatin1String(part)); };

    if (measured("list")) {
    const RowSet rows10 = employees(10000);
    const RowSet rows20 = employees(20000);
    int pages10 = 0;
    int pages20 = 0;
    // Each measure gets its own input and its own report, so no layout is shared between them.
    const qint64 first10 = firstPage(list, inputOf(rows10));
    const qint64 pdf10 = reportPdf(list, inputOf(rows10), dir.filePath(QStringLiteral("list10.pdf")), &pages10);
    const qint64 grid10 = gridPdf(rows10, dir.filePath(QStringLiteral("grid10.pdf")));
    const qint64 pdf20 = reportPdf(list, inputOf(rows20), dir.filePath(QStringLiteral("list20.pdf")), &pages20);
    std::printf("employee list, 10,000 rows: first page %lld ms (target < 300)\n", first10);
    std::printf("employee list, 10,000 rows: whole PDF %lld ms, %d pages (target < 1500)\n", pdf10, pages10);
    // The divisor is at least 1 ms, so a grid export that rounds to 0 cannot divide by zero.
    std::printf("grid printer, same 10,000 rows: PDF %lld ms; the report takes %.2f times as long (target <= 3)\n", grid10,
                double(pdf10) / double(std::max<qint64>(1, grid10)));
    std::printf("employee list, 20,000 rows: whole PDF %lld ms, %d pages; %.2f times 10,000 (target <= 2.2)\n", pdf20, pages20,
                double(pdf20) / double(std::max<qint64>(1, pdf10)));
    }

    if (measured("slips")) {
    QStringList variables{QStringLiteral("MemCaption")};
    for (int k = 0; k < 8; ++k)
        variables << QStringLiteral("sGZ2%1").arg(k, 2, 10, QLatin1Char('0'));
    variables << QStringLiteral("sGZ300") << QStringLiteral("sGZ301") << QStringLiteral("sGZ115");
    // Names not listed here return an invalid QVariant. sGZ2 names are matched by prefix
    // regardless of case and take their last two characters, so sGZ203 gives "应发03".
    const ReportAnswerer answerer = [](const QString &name) -> QVariant {
        if (name == QLatin1String("MemCaption"))
            return QStringLiteral("2026年11月份工资汇总表");
        if (name.startsWith(QLatin1String("sGZ2"), Qt::CaseInsensitive))
            return QStringLiteral("应发%1").arg(name.right(2));
        if (name.compare(QLatin1String("sGZ300"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("伙食费");
        if (name.compare(QLatin1String("sGZ301"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("住宿费");
        if (name.compare(QLatin1String("sGZ115"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("实发工资");
        return {};
    };
    int slipPages = 0;
    // std::clock counts processor time for the whole process, not only the export.
    const std::clock_t slipsStarted = std::clock();
    const qint64 slips = reportPdf(QStringLiteral("frMonthWageGL1"), inputOf(payslips(6000), answerer, variables),
                                   dir.filePath(QStringLiteral("slips.pdf")), &slipPages);
    // The processor time too: on a machine shared with others the wall
    // clock says more about them than about the printout.
    const double slipsProcessor = double(std::clock() - slipsStarted) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("6,000 payslips: PDF %lld ms (processor %.0f ms), %d pages (target < 3000)\n", slips, slipsProcessor, slipPages);
    }
    // When arguments name only other parts, the program returns here before the 100,000-row run.
    if (!measured("memory"))
        return 0;

    // The resident size is taken before the large rows exist, for the "before" figure.
    const long before = peakKilobytes("VmRSS:");
    {
        const RowSet rows100 = employees(100000);
        const qint64 first100 = firstPage(list, inputOf(rows100));
        QElapsedTimer timer;
        timer.start();
        const auto report = build(list, inputOf(rows100));
        // The whole layout is completed before painting the last page, so the timer covers every
        // page.
        report->completeLayout();
        QImage screen(report->paperDots().toSize(), QImage::Format_RGB32);
        QPainter painter(&screen);
        report->paintPage(painter, report->pageCount() - 1);
        painter.end();
        std::printf("employee list, 100,000 rows: first page %lld ms, all %d pages laid out in %lld ms, "
                    "memory %ld MB now (%ld MB before the rows)\n",
                    first100, report->pageCount(), timer.elapsed(), peakKilobytes("VmRSS:") / 1024, before / 1024);
    }
#ifdef __GLIBC__
    malloc_trim(0); // what the allocator keeps for reuse is not counted as in use
#endif
    // VmHWM is the peak resident size since start, so it also reflects the earlier parts run in
    // this process.
    std::printf("after closing: memory %ld MB; peak %ld MB (target < 300)\n", peakKilobytes("VmRSS:") / 1024,
                peakKilobytes("VmHWM:") / 1024);
    return 0;
}
