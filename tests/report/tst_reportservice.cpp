// The printing services: PrintReport, DesignReport, PrintGrid, PeriodCaption
// and the exports of a preview.

#include "ReportTestSupport.h"

#include "support/TestProgram.h"

#include "app/AppPaths.h"
#include "app/Clock.h"
#include "app/report/BandedReport.h"
#include "app/report/DocumentExporter.h"
#include "app/report/GridPrintDocument.h"
#include "app/report/ReportDesignSession.h"
#include "app/report/ReportService.h"
#include "app/report/ReportTemplates.h"
#include "app/report/ReportVariableScope.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <zlib.h>

using Prompt = ScriptedPrompter::Prompt;

namespace {

// The same as a printed template: A5 across, the company at the top of
// the page, the sheet's caption, a line per employee.
const QByteArray payReport = R"({"title":"","page":{"paper":"A5","orientation":"landscape","margins":[8,8,8,8]},"bands":[
    {"kind":"pageHeader","height":8,"objects":[{"width":190,"height":8,"text":"[CompanyName]"}]},
    {"kind":"reportTitle","height":10,"objects":[{"width":190,"height":10,"text":"[MemCaption]","font":{"family":"宋体","size":16,"bold":true}}]},
    {"kind":"masterData","height":8,"objects":[{"width":190,"height":8,"text":"[F_Name] [sGZ115] [Format(F_gz115, '￥,0.00')] [MoneyMinToBig(F_gz115)]"}]}]})";

// Writes the template to the path ReportTemplates gives for "frPay", so that PrintReport loads
// from file the same template that buildPayReport parses directly.
void savePayReport() { writeFile(ReportTemplates::templatePath(QStringLiteral("frPay")), payReport); }

// Parses the template in memory without going through a file, so the export tests need no template
// on disk and no prompt.
BandedReport::BuildResult buildPayReport(const ReportInput &input)
{
    QString error;
    std::optional<ReportTemplate> loaded = ReportTemplate::fromJson(payReport, &error);
    // A template that fails to parse stops the whole run, since every later check depends on the
    // document.
    if (!loaded)
        qFatal("pay report: %s", qPrintable(error));
    BandedReport::BuildResult built = BandedReport::build(*loaded, input);
    if (built.document)
        built.document->setTitle(QStringLiteral("frPay"));
    return built;
}

// Two employees with three fields. The amounts are chosen so one has fractional yuan and one is
// whole, which exercises both endings of the capital-money text.
RowSet pay()
{
    return rowSet({QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_gz115")},
                  {{QStringLiteral("001"), QStringLiteral("张三"), 1234.5}, {QStringLiteral("002"), QStringLiteral("李四"), 88.0}});
}

// Builds a grid job whose first column holds names and whose other columns hold numbers, each
// column 80 wide. For example, row 2 column 3 holds "23.00", from r*10+c.
GridPrintJob gridJob(int rows, int columns = 4)
{
    GridPrintJob job;
    job.title = QStringLiteral("月工资核算管理");
    // The lower-case word "date" is what gridFooterAndHeader shows turning into a printed date
    // line.
    job.footerText = QStringLiteral("date");
    for (int c = 0; c < columns; ++c)
        job.columns.append({QStringLiteral("栏目%1").arg(c + 1), 80, c == 0 ? 0 : 2});
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(c == 0 ? QStringLiteral("员工%1").arg(r + 1) : QStringLiteral("%1.00").arg(r * 10 + c));
        job.rows.append(cells);
    }
    // The footer row has a single cell, however many columns there are.
    job.footer = QStringList{QStringLiteral("合计")};
    return job;
}

// The text a PDF file maps its glyphs back to: the bfrange and bfchar
// entries of every ToUnicode map, as characters.
QString pdfUnicodeText(const QByteArray &pdf)
{
    // Scans the whole file; at marks where the next search for a stream keyword begins.
    QString text;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        // Stream data begins after an end of line, either CRLF or LF, that follows the keyword.
        qsizetype start = at + 6;
        if (pdf.mid(start, 2) == "\r\n")
            start += 2;
        else if (pdf.at(start) == '\n')
            start += 1;
        else {
            // A match not followed by an end of line is not taken as a stream start, so the search
            // resumes past it.
            at = start;
            continue;
        }
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // Allows a 1 MiB output buffer. uncompress returns Z_OK only if the whole inflated stream
        // fits, and sets length to the bytes produced. Any other result falls back to the raw
        // bytes.
        QByteArray out(1 << 20, '\0');
        uLongf length = uLongf(out.size());
        if (uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                       reinterpret_cast<const Bytef *>(pdf.constData() + start), uLong(end - start)) == Z_OK)
            out.truncate(qsizetype(length));
        else
            out = pdf.mid(start, end - start); // stored without compression
        {
            // Only CMap streams are read. Every four-digit hex token in them is taken as a UTF-16
            // code unit, so glyph codes land in the text beside the mapped characters. That is
            // harmless because callers only test whether characters are contained.
            if (out.contains("begincmap")) {
                static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]{4})>"));
                for (auto it = hex.globalMatch(QString::fromLatin1(out)); it.hasNext();)
                    text += QChar(it.next().captured(1).toUShort(nullptr, 16));
            }
        }
        // Continues from the end marker, so the data just read is not searched again.
        at = end;
    }
    return text;
}

} // namespace

// QtTest calls init before and cleanup after each private slot, so every test starts with a fresh
// program, viewer and fixed clock.
class TstReportService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void printReportOverAnEmptyListShowsNothing();
    void printReportNamesAMissingOrBrokenTemplate_data();
    void printReportNamesAMissingOrBrokenTemplate();
    void printReportFillsTheTemplate();
    void periodCaption_data();
    void periodCaption();
    void gridFooterAndHeader_data();
    void gridFooterAndHeader();
    void gridFillsThePageWidth();
    void gridRunsOntoMorePages();
    void exports();
    void exportCancelledOrUnwritable();

private:
    // Tests queue file-dialog answers on its prompter and read back the prompts it recorded.
    std::unique_ptr<TestProgram> m_program;
    // Tests read from its previews list what PrintReport and PrintGrid showed: title, orientation,
    // page count, page texts and HTML.
    std::unique_ptr<RecordingViewer> m_viewer;
    // Kept alive until the next init replaces it, so the pointer handed to Clock::install stays
    // valid until cleanup removes it.
    std::unique_ptr<FixedClock> m_clock;
};

void TstReportService::init()
{
    // Assigning a new unique_ptr constructs the new program before the old one is destroyed;
    // resetting first reverses that order.
    m_program.reset(); // its prompter leaves when it goes: the next one must come after
    m_program = std::make_unique<TestProgram>();
    m_program->connect();
    m_viewer = std::make_unique<RecordingViewer>();
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    // With this clock installed, print dates and the date and time in offered export file names
    // are fixed.
    Clock::install(m_clock.get());
}

void TstReportService::cleanup()
{
    Clock::install(nullptr);
    // Only the viewer goes here; the program is replaced by the next init.
    m_viewer.reset();
}

void TstReportService::printReportOverAnEmptyListShowsNothing()
{
    savePayReport();
    int asked = 0;
    // Counts every variable lookup. Zero lookups after the calls shows the template was never
    // evaluated.
    ReportVariableScope variables([&asked](const QString &) -> QVariant { ++asked; return QString(); });
    // A row set that has fields but no rows counts as empty, just like one with nothing at all.
    QVERIFY(!PrintReport(QStringLiteral("frPay"), RowSet(pay().fields(), {})));
    // Not even a missing template is mentioned for an empty list.
    QVERIFY(!PrintReport(QStringLiteral("frNothing"), RowSet()));
    QVERIFY(m_viewer->previews.isEmpty());
    QVERIFY(m_program->prompter.prompts.isEmpty());
    QCOMPARE(asked, 0);
}

void TstReportService::printReportNamesAMissingOrBrokenTemplate_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("报表模板文件不存在：%1");
    QTest::newRow("not a template") << QByteArray("{\n  \"bands\": [\n    {\"kind\": \"masterData\"\n") << QStringLiteral("报表模板文件有错误：%1\n第 4 行第 1 列：");
    // Bands are counted from 1 and include the page header, so the master-data band is the second
    // band and its expression is the first object.
    QTest::newRow("broken expression")
        << QByteArray(R"({"bands":[{"kind":"pageHeader"},{"kind":"masterData","objects":[{"text":"[Format(F_gz115, '0.00']"}]}]})")
        << QStringLiteral("报表模板文件有错误：%1\n第 2 个带区“主数据”的第 1 个对象：[Format(F_gz115, '0.00'] 函数 Format 的括号没有闭合");
}

void TstReportService::printReportNamesAMissingOrBrokenTemplate()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // The "missing" row writes nothing and relies on the fresh program having no frPay template.
    if (!content.isEmpty())
        writeFile(ReportTemplates::templatePath(QStringLiteral("frPay")), content);
    QVERIFY(!PrintReport(QStringLiteral("frPay"), pay()));
    // The message shows the path with native separators, so the expected text is built the same
    // way.
    const QString path = QDir::toNativeSeparators(ReportTemplates::templatePath(QStringLiteral("frPay")));
    QCOMPARE(m_program->prompter.prompts.size(), 1);
    QCOMPARE(m_program->prompter.prompts.first().kind, QStringLiteral("error"));
    // The expected text is only a prefix. On failure the whole prompt is printed.
    QVERIFY2(m_program->prompter.prompts.first().text.startsWith(message.arg(path)), qPrintable(m_program->prompter.prompts.first().text));
    QVERIFY(m_viewer->previews.isEmpty());
}

void TstReportService::printReportFillsTheTemplate()
{
    // The expected page text starts with this value, which shows that [CompanyName] is read from
    // SysInfo.F_Code.
    QVERIFY(m_program->dm().ExecSql(QStringLiteral("update SysInfo set F_Code = :c"), {{QStringLiteral(":c"), QStringLiteral("华兴制衣厂")}}));
    savePayReport();
    {
        // The block ends the scope before the checks, so these values are in force only while
        // PrintReport runs. The second argument lists the names the scope provides.
        ReportVariableScope variables(
            [](const QString &name) -> QVariant {
                if (name == QLatin1String("MemCaption"))
                    return QStringLiteral("2024年03月份工资汇总表");
                if (name == QLatin1String("sGZ115"))
                    return QStringLiteral("实发工资");
                return {};
            },
            {QStringLiteral("MemCaption"), QStringLiteral("sGZ115")});
        QVERIFY(PrintReport(QStringLiteral("frPay"), pay()));
    }
    QCOMPARE(m_viewer->previews.size(), 1);
    const RecordingViewer::Preview &shown = m_viewer->previews.first();
    QCOMPARE(shown.title, QStringLiteral("frPay"));
    QVERIFY(shown.landscape);
    QCOMPARE(shown.pages, 1);
    // Format with '￥,0.00' turns 1234.5 into ￥1,234.50, and MoneyMinToBig turns it into the
    // capital amount ending 伍角零分. For 88 it gives 捌拾捌元整. Bands are joined by newlines.
    QCOMPARE(shown.pageTexts.first(),
             QStringLiteral("华兴制衣厂\n2024年03月份工资汇总表\n张三 实发工资 ￥1,234.50 壹千贰佰叁拾肆元伍角零分\n"
                            "李四 实发工资 ￥88.00 捌拾捌元整"));
    QVERIFY(m_program->prompter.prompts.isEmpty());
}

void TstReportService::periodCaption_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QDate>("from"); // invalid: the picker is unticked
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("caption");
    // A missing title falls back to 统计. An unticked start prints 启用系统 and an unticked end prints
    // 记帐最后一天.
    QTest::newRow("both unticked, no title") << QString() << QDate() << QDate() << QStringLiteral("统计日期：自 启用系统 至 记帐最后一天");
    QTest::newRow("wage month") << QStringLiteral("工资") << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                << QStringLiteral("工资日期：自 2024年03月01日 至 2024年03月31日");
    // A title of spaces counts as no title. Dates print as a four-digit year with two-digit month
    // and day.
    QTest::newRow("blank title") << QStringLiteral("  ") << QDate(2024, 1, 5) << QDate() << QStringLiteral("统计日期：自 2024年01月05日 至 记帐最后一天");
    QTest::newRow("open start") << QString() << QDate() << QDate(2024, 12, 9) << QStringLiteral("统计日期：自 启用系统 至 2024年12月09日");
}

void TstReportService::periodCaption()
{
    QFETCH(QString, title);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, caption);
    // An invalid date maps to nullopt, which is how an unticked picker is passed to PeriodCaption.
    const auto ticked = [](const QDate &d) { return d.isValid() ? std::optional<QDate>(d) : std::nullopt; };
    QCOMPARE(PeriodCaption(ticked(from), ticked(to), title), caption);
}

void TstReportService::gridFooterAndHeader_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("printedHeader");
    QTest::addColumn<QString>("printedFooter");
    QTest::newRow("print date") << QStringLiteral("统计日期：自 启用系统 至 记帐最后一天") << QStringLiteral("date")
                                << QStringLiteral("统计日期：自 启用系统 至 记帐最后一天") << QStringLiteral("打印日期：2024年03月05日");
    QTest::newRow("own footer text") << QString() << QStringLiteral("制表：张三") << QString() << QStringLiteral("制表：张三");
    // The match is case-sensitive: only the lower-case word becomes the print date.
    QTest::newRow("Date is not date") << QString() << QStringLiteral("Date") << QString() << QStringLiteral("Date");
    // Text of only spaces leaves both header and footer empty.
    QTest::newRow("blank means none") << QStringLiteral("   ") << QStringLiteral(" ") << QString() << QString();
}

void TstReportService::gridFooterAndHeader()
{
    QFETCH(QString, header);
    QFETCH(QString, footer);
    QFETCH(QString, printedHeader);
    QFETCH(QString, printedFooter);
    // A print with a header and footer first: nothing of it may carry over.
    GridPrintJob earlier = gridJob(3);
    earlier.headerText = QStringLiteral("上一个窗口的期间");
    earlier.footerText = QStringLiteral("上一个窗口的页脚");
    // The earlier job's header and footer must not appear in the second preview.
    PrintGrid(earlier);

    GridPrintJob job = gridJob(3);
    job.headerText = header;
    job.footerText = footer;
    PrintGrid(job);
    QCOMPARE(m_viewer->previews.size(), 2);
    const QString html = m_viewer->previews.last().html;
    QVERIFY(!html.contains(QStringLiteral("上一个窗口")));
    // The header and footer are read from a document built from the same job and the clock's day.
    // The HTML can only be searched for them.
    const GridPrintDocument doc(job, Clock::current().today());
    QCOMPARE(doc.pageHeaderText(), printedHeader);
    QCOMPARE(doc.pageFooterText(), printedFooter);
    if (!printedFooter.isEmpty())
        QVERIFY(html.contains(printedFooter));
}

void TstReportService::gridFillsThePageWidth()
{
    // Four narrow columns stay on an upright page; thirty do not.
    PrintGrid(gridJob(5, 4));
    // Thirty columns of width 80 force landscape, yet the five rows still fit on one page.
    PrintGrid(gridJob(5, 30));
    QCOMPARE(m_viewer->previews.size(), 2);
    QVERIFY(!m_viewer->previews.at(0).landscape);
    QVERIFY(m_viewer->previews.at(1).landscape);
    QCOMPARE(m_viewer->previews.at(1).pages, 1);
}

void TstReportService::gridRunsOntoMorePages()
{
    // 120 rows are enough for at least three pages.
    const GridPrintDocument doc(gridJob(120), QDate(2024, 3, 5));
    QVERIFY(doc.pageCount() >= 3);
    int rows = 0;
    for (int page = 0; page < doc.pageCount(); ++page) {
        // Only the last page may be empty. Summing the rows per page to 120 shows that no row is
        // lost or repeated.
        QVERIFY(doc.rowsOnPage(page) > 0 || page == doc.pageCount() - 1);
        rows += doc.rowsOnPage(page);
    }
    QCOMPARE(rows, 120);
    // Page indexes start at 0, so index 1 prints as page 2.
    QCOMPARE(doc.pageNumberText(1), QStringLiteral("第 2 页 共 %1 页").arg(doc.pageCount()));
}

void TstReportService::exports()
{
    ReportInput input;
    input.master = pay();
    input.today = QDate(2024, 3, 5);
    const BandedReport::BuildResult built = buildPayReport(input);
    QVERIFY(built.document);
    const BandedReport &doc = *built.document;
    // The base name has no suffix. The five queued answers are taken in order by the five exports
    // below.
    const QString base = m_program->path(QStringLiteral("out/工资条"));
    QDir().mkpath(m_program->path(QStringLiteral("out")));

    // The suffix is added when the name comes without one.
    for (const QString &name : {base, base + QStringLiteral(".html"), base + QStringLiteral(".csv"), base + QStringLiteral(".xlsx"),
                                base + QStringLiteral(".png")})
        m_program->prompter.fileAnswers.enqueue(name);
    QString written;
    QVERIFY(DocumentExporter::exportAs(doc, DocumentExporter::Format::Pdf, &written));
    // The PDF answer had no suffix, so .pdf was appended and the written path reports it.
    QCOMPARE(written, base + QStringLiteral(".pdf"));
    // A new file in the export folder is offered, and the written one is named.
    QCOMPARE(m_program->prompter.fileRequests.first().folder, AppPaths::exportFolder());
    QCOMPARE(m_program->prompter.fileRequests.first().fileName, QStringLiteral("frPay_20240305_093000.pdf"));
    // Success is reported once, with the written path.
    QCOMPARE(m_program->prompter.texts(QStringLiteral("information")), QStringList{QStringLiteral("导出成功，文件已保存到：") + written});
    const QByteArray pdf = readFile(written);
    QVERIFY(pdf.startsWith("%PDF"));
    // Searchable: the fonts map their glyphs back to the Chinese text.
    const QString mapped = pdfUnicodeText(pdf);
    for (const QChar c : QStringLiteral("张三李四壹千贰佰叁拾肆元伍角零分捌整"))
        QVERIFY2(mapped.contains(c), qPrintable(QString(c)));

    QVERIFY(DocumentExporter::exportAs(doc, DocumentExporter::Format::Html));
    const QString html = QString::fromUtf8(readFile(base + QStringLiteral(".html")));
    QVERIFY(html.contains(QStringLiteral("壹千贰佰叁拾肆元伍角零分")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));

    QVERIFY(DocumentExporter::exportAs(doc, DocumentExporter::Format::Csv));
    // Lines of text without a table: one cell each, as printed.
    QCOMPARE(readFile(base + QStringLiteral(".csv")),
             QByteArray("\xEF\xBB\xBF")
                 + QStringLiteral("\"张三 ￥1,234.50 壹千贰佰叁拾肆元伍角零分\"\r\n李四 ￥88.00 捌拾捌元整\r\n").toUtf8());

    QVERIFY(DocumentExporter::exportAs(doc, DocumentExporter::Format::Xlsx));
    // An XLSX file is a zip archive, so it starts with "PK".
    QVERIFY(readFile(base + QStringLiteral(".xlsx")).startsWith("PK"));

    QVERIFY(DocumentExporter::exportAs(doc, DocumentExporter::Format::Png));
    QImage page(base + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height()); // A5 across
    QVERIFY(m_program->prompter.texts(QStringLiteral("error")).isEmpty());

    // Several pages give one picture each.
    const GridPrintDocument grid(gridJob(120), QDate(2024, 3, 5));
    // A multi-page document gives one PNG per page, numbered from 1 after an underscore; the last
    // one carries the page count.
    const QStringList pictures = DocumentExporter::writePng(grid, m_program->path(QStringLiteral("out/grid.png")), 50);
    QCOMPARE(pictures.size(), grid.pageCount());
    QCOMPARE(pictures.last(), m_program->path(QStringLiteral("out/grid_%1.png").arg(grid.pageCount())));
}

void TstReportService::exportCancelledOrUnwritable()
{
    // Cancelled while it is written: no file, no message.
    {
        ReportInput input;
        input.master = pay();
        const BandedReport::BuildResult built = buildPayReport(input);
        const QString path = m_program->path(QStringLiteral("cancelled.pdf"));
        m_program->prompter.fileAnswers.enqueue(path);
        QString written = QStringLiteral("x");
        int asked = 0;
        // A progress callback that returns false cancels the write. exportAs still returns true
        // but writes no file, clears the written path and shows no message.
        QVERIFY(DocumentExporter::exportAs(*built.document, DocumentExporter::Format::Pdf, &written, [&asked](int, int) {
            ++asked;
            return false;
        }));
        QVERIFY(asked > 0);
        QVERIFY(written.isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_program->prompter.texts(QStringLiteral("information")), QStringList());
        // Clears the recorded prompts so the checks below see only their own.
        m_program->prompter.clear();
    }

    const GridPrintDocument grid(gridJob(3), QDate(2024, 3, 5));
    QString written = QStringLiteral("x");
    // No file answer is queued here, so the save dialog counts as cancelled. That returns true
    // with an empty path and no error.
    QVERIFY(DocumentExporter::exportAs(grid, DocumentExporter::Format::Csv, &written)); // cancelled
    QVERIFY(written.isEmpty());
    QCOMPARE(m_program->prompter.texts(QStringLiteral("error")), QStringList());

    const QString nowhere = m_program->path(QStringLiteral("no/such/folder/x.pdf"));
    // PDF and XLSX are both checked: a folder that does not exist makes exportAs return false and
    // report the path in one error.
    for (const auto format : {DocumentExporter::Format::Pdf, DocumentExporter::Format::Xlsx}) {
        m_program->prompter.clear();
        m_program->prompter.fileAnswers.enqueue(nowhere);
        QVERIFY(!DocumentExporter::exportAs(grid, format));
        QCOMPARE(m_program->prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("导出失败，无法写入文件：") + nowhere});
    }
}

QTEST_MAIN(TstReportService)
#include "tst_reportservice.moc"
