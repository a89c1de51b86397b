// The print preview and the template designer bound to their core classes.

#include "ReportTestSupport.h"

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "app/report/BandedReport.h"
#include "app/report/GridPrintDocument.h"
#include "app/report/ReportDesignSession.h"
#include "app/report/ReportService.h"
#include "app/report/ReportTemplates.h"
#include "app/report/ReportVariableScope.h"
#include "app/report/ui/TfrmReportDesigner.h"
#include "app/report/ui/ReportPageView.h"
#include "app/report/ui/TfrmReportPreview.h"
#include "app/report/ui/WidgetReportViewer.h"
#include "app/ui/WidgetPrompter.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <QToolButton>
#include <QTreeWidget>

using Prompt = ScriptedPrompter::Prompt;

namespace {

// Builds a grid of 160 rows by default, which previewNavigatesAndExports needs to span at least
// three pages. Codes are zero-padded to three digits (E000…E159). Three rows fit on one page,
// which printPutsOutTheChosenPages relies on.
GridPrintJob longGrid(int rows = 160)
{
    GridPrintJob job;
    job.title = QStringLiteral("生产计件汇总统计列表(按员工编码)");
    job.footerText = QStringLiteral("date");
    job.columns = {{QStringLiteral("员工编号"), 80, 0}, {QStringLiteral("员工姓名"), 80, 0}, {QStringLiteral("计件金额"), 90, 2}};
    for (int r = 0; r < rows; ++r)
        job.rows.append({QStringLiteral("E%1").arg(r, 3, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(r), QStringLiteral("￥%1.00").arg(r)});
    return job;
}

int pdfPages(const QByteArray &pdf)
{
    // Counts page objects in the PDF. The negative lookahead skips "/Type /Pages", the node of the
    // page tree, so only real pages are counted. Latin-1 maps each byte to one character, so
    // binary content cannot upset the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The modal dialog that opens next, handed to check once it is up.
void whenDialogOpens(std::function<void(QDialog *)> check)
{
    // The zero-delay timer fires only once an event loop runs, which is the modal dialog's own
    // loop. This must therefore be called before the call that opens the dialog. If no modal
    // dialog is up by then, check is never called.
    QTimer::singleShot(0, [check] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            check(dialog);
    });
}

// The delivered employee list over n employees.
std::unique_ptr<BandedReport> employeeList(int n)
{
    // Employee codes have five digits, and departments cycle through nine values (i % 9). Only the
    // built document is kept from the build result.
    QList<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i), QStringLiteral("车间%1").arg(i % 9)});
    ReportInput input;
    input.master = rowSet({QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_Dept")}, rows);
    BandedReport::BuildResult built = BandedReport::build(*ReportTemplates::deliveredTemplate(QStringLiteral("frEmpMan")), input);
    return std::move(built.document);
}

const QString smallTemplate = QStringLiteral("<h1>{{memoDate}}</h1>{{#frxDM}}<p>{{F_Name}}</p>{{/frxDM}}");

} // namespace

class TstReportWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewNavigatesAndExports();
    void previewShowsTheFirstPageWhileLayingOutTheRest();
    void stoppedLayoutIsFinishedByAnExport();
    void printPutsOutTheChosenPages_data();
    void printPutsOutTheChosenPages();
    void printDialogStartsFromTheWholePrintout();
    void printerSetupOffersNoPrinting();
    void programViewerShowsThePreviewModally();
};

// Uses the small grid, which is laid out completely before the window exists.
void TstReportWindows::previewNavigatesAndExports()
{
    TestProgram program;
    const GridPrintDocument doc(longGrid(), QDate(2024, 3, 5));
    QVERIFY(doc.pageCount() >= 3);
    TfrmReportPreview window(doc);
    window.show();
    auto *page = window.findChild<QLabel *>(QStringLiteral("lblPage"));
    auto *first = window.findChild<QToolButton *>(QStringLiteral("tbFirstPage"));
    auto *next = window.findChild<QToolButton *>(QStringLiteral("tbNextPage"));
    auto *last = window.findChild<QToolButton *>(QStringLiteral("tbLastPage"));
    QVERIFY(page && first && next && last);
    const int pages = doc.pageCount();
    QCOMPARE(window.previewWidget()->pageCount(), pages);
    // The page label reads "第 current / total 页". The first-page button is off on page 1, and the
    // next button is off on the last page.
    QCOMPARE(page->text(), QStringLiteral("第 1 / %1 页").arg(pages));
    QVERIFY(!first->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(page->text(), QStringLiteral("第 2 / %1 页").arg(pages));
    QVERIFY(first->isEnabled());
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(page->text(), QStringLiteral("第 %1 / %1 页").arg(pages));
    QVERIFY(!next->isEnabled());

    // Each tool button is looked up by its object name, and a missing one is reported by that
    // name.
    for (const char *name : {"tbPrint", "tbPrinterSetup", "tbZoomIn", "tbZoomOut", "tbFitWidth", "tbFitPage", "tbPriorPage", "tbExport", "tbClose"})
        QVERIFY2(window.findChild<QToolButton *>(QString::fromLatin1(name)), name);
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("tbPrinterSetup")), Qt::LeftButton);
    // Printer setup goes through the prompter as a "printer-setup" prompt with empty text, so no
    // real dialog opens in the test.
    QCOMPARE(program.prompter.prompts, QList<Prompt>({{QStringLiteral("printer-setup"), QString()}}));

    const QString pdf = program.path(QStringLiteral("汇总.pdf"));
    // Exports take their target path from the prompter's queued file answers, one answer per
    // export.
    program.prompter.fileAnswers.enqueue(pdf);
    window.findChild<QAction *>(QStringLiteral("actExportPdf"))->trigger();
    QVERIFY(readFile(pdf).startsWith("%PDF"));
    const QString xlsx = program.path(QStringLiteral("汇总.xlsx"));
    program.prompter.fileAnswers.enqueue(xlsx);
    window.findChild<QAction *>(QStringLiteral("actExportXlsx"))->trigger();
    // An xlsx file is a zip archive, so it begins with "PK".
    QVERIFY(readFile(xlsx).startsWith("PK"));
    QVERIFY(program.prompter.texts(QStringLiteral("error")).isEmpty());
}

void TstReportWindows::previewShowsTheFirstPageWhileLayingOutTheRest()
{
    TestProgram program;
    // With 10000 rows the layout is still running when the window first shows, which is the state
    // this test needs.
    const auto report = employeeList(10000);
    QVERIFY(report);
    TfrmReportPreview window(*report);
    window.resize(1400, 800); // room on the tool bar for all of it
    window.show();
    auto *page = window.findChild<QLabel *>(QStringLiteral("lblPage"));
    auto *progress = window.findChild<QWidget *>(QStringLiteral("pbLayout"));
    // Shown with its first pages; the count is not final yet.
    QVERIFY(window.previewWidget()->pageCount() > 0);
    QVERIFY(!report->isComplete());
    // While the page count is not final, the label ends in "+ 页" instead of a total.
    QVERIFY2(page->text().endsWith(QStringLiteral("+ 页")), qPrintable(page->text()));
    QVERIFY(progress->isVisible());
    // Waits up to 30 seconds for the layout to finish in the background.
    QTRY_VERIFY_WITH_TIMEOUT(report->isComplete(), 30000);
    QCOMPARE(window.previewWidget()->pageCount(), report->pageCount());
    QCOMPARE(page->text(), QStringLiteral("第 1 / %1 页").arg(report->pageCount()));
    QTRY_VERIFY(!progress->isVisible()); // the tool bar lays itself out again a moment later
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("tbLastPage")), Qt::LeftButton);
    QCOMPARE(window.previewWidget()->currentPage(), report->pageCount());
    // The last page carries the employee total, "共 10000 人".
    QVERIFY(report->pageText(report->pageCount() - 1).contains(QStringLiteral("共 10000 人")));
}

void TstReportWindows::stoppedLayoutIsFinishedByAnExport()
{
    TestProgram program;
    const auto report = employeeList(10000);
    TfrmReportPreview window(*report);
    window.show();
    // Stopping freezes the layout at the pages it has so far. After 50 ms the report still has
    // exactly the pages the preview shows.
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("tbStopLayout")), Qt::LeftButton);
    QTest::qWait(50);
    const int shown = window.previewWidget()->pageCount();
    QVERIFY(!report->isComplete());
    QCOMPARE(report->pageCount(), shown);
    const QString pdf = program.path(QStringLiteral("名单.pdf"));
    program.prompter.fileAnswers.enqueue(pdf);
    window.findChild<QAction *>(QStringLiteral("actExportPdf"))->trigger();
    // An export needs every page, so it finishes the stopped layout itself. The preview then picks
    // up the new count too.
    QVERIFY(report->isComplete());
    QCOMPARE(pdfPages(readFile(pdf)), report->pageCount());
    QVERIFY(report->pageCount() > shown);
    QCOMPARE(window.previewWidget()->pageCount(), report->pageCount());
}

void TstReportWindows::printPutsOutTheChosenPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("from"); // the print dialog's answer; 0: open
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("printed"); // -1: every page
    QTest::newRow("a one-page printout after a range chosen earlier") << 3 << 0 << 0 << 1;
    QTest::newRow("the pages chosen") << 160 << 2 << 3 << 2;
    // A "to" past the end is clamped to the last page. The expected count is computed below.
    QTest::newRow("to the last page") << 160 << 2 << 99 << -1;
    // Three rows give a single page, so pages 2–3 match nothing. Nothing is printed and an error
    // names the valid range 1 to 1.
    QTest::newRow("a range past the end prints nothing") << 3 << 2 << 3 << 0;
}

void TstReportWindows::printPutsOutTheChosenPages()
{
    QFETCH(int, rows);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, printed);
    TestProgram program;
    const GridPrintDocument doc(longGrid(rows), QDate(2024, 3, 5));
    // For "to the last page": printed = pageCount − 2 + 1, which covers pages 2 through the last.
    if (printed < 0)
        printed = doc.pageCount() - from + 1;
    // The printer is the program's for the whole run; an earlier print left
    // a range of pages in it.
    QPrinter &printer = programPrinter();
    const QString pdf = program.path(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);

    TfrmReportPreview window(doc);
    program.prompter.printAnswers.enqueue({from, to});
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("tbPrint")), Qt::LeftButton);
    // Clears the output file so that later tests using the shared printer do not write into this
    // PDF.
    printer.setOutputFileName(QString());

    QCOMPARE(pdfPages(readFile(pdf)), printed);
    // The print prompt's text is the total page count, whichever pages were chosen.
    QCOMPARE(program.prompter.texts(QStringLiteral("print")), QStringList{QString::number(doc.pageCount())});
    QCOMPARE(program.prompter.texts(QStringLiteral("error")),
             printed ? QStringList() : QStringList{QStringLiteral("没有可打印的页：所选的页码不在第 1 至 1 页之内，什么也没有打印。")});
}

void TstReportWindows::printDialogStartsFromTheWholePrintout()
{
    WidgetPrompter prompter;
    QPrinter &printer = programPrinter();
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    whenDialogOpens([](QDialog *dialog) {
        QVERIFY(qobject_cast<QPrintDialog *>(dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("打印"));
        dialog->accept();
    });
    int from = -1;
    int to = -1;
    // The dialog is accepted unchanged, and the answer 0, 0 means the whole printout. The
    // printer's earlier range 2–3 is reset to all pages.
    QVERIFY(prompter.choosePrintPages(5, from, to));
    QCOMPARE(from, 0);
    QCOMPARE(to, 0);
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
}

void TstReportWindows::printerSetupOffersNoPrinting()
{
    WidgetPrompter prompter;
    QString accept;
    bool pageRange = true;
    whenDialogOpens([&](QDialog *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        QVERIFY(print);
        const QWidget *range = dialog->findChild<QWidget *>(QStringLiteral("gbPrintRange"));
        // The page range counts as offered if the option is set or if the dialog's range group
        // exists and is enabled.
        pageRange = print->testOption(QAbstractPrintDialog::PrintPageRange) || (range && range->isEnabled());
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        accept = ok->text();
        dialog->reject();
    });
    // printerSetup returns false when its dialog is rejected.
    QVERIFY(!prompter.printerSetup());
    QCOMPARE(accept, QStringLiteral("确定"));
    QVERIFY(!pageRange);
}

void TstReportWindows::programViewerShowsThePreviewModally()
{
    TestProgram program;
    ReportTemplate list = ReportTemplates::starterTemplate();
    // With the title cleared, the preview's window title falls back to the template name "frList".
    list.title.clear(); // the printout goes by the template's name
    QString error;
    QVERIFY2(ReportTemplates::saveTemplate(QStringLiteral("frList"), list, &error), qPrintable(error));
    WidgetReportViewer viewer;
    // PrintReport shows its preview through the installed viewer. It is uninstalled afterwards so
    // other tests are unaffected.
    ReportViewer::install(&viewer);
    QString seen;
    whenShown<TfrmReportPreview>([&seen](TfrmReportPreview *preview) {
        seen = preview->objectName() + QLatin1Char('|') + preview->windowTitle();
        preview->close();
    });
    {
        // Every variable reads as the same text while this scope lives. The scope ends at the
        // closing brace, after the print.
        ReportVariableScope variables([](const QString &) -> QVariant { return QStringLiteral("统计日期"); });
        QVERIFY(PrintReport(QStringLiteral("frList"), rowSet({QStringLiteral("F_Name")}, {{QStringLiteral("张三")}})));
    }
    ReportViewer::install(nullptr);
    QCOMPARE(seen, QStringLiteral("frmReportPreview|打印预览 - frList"));
}

QTEST_MAIN(TstReportWindows)
#include "tst_reportwindows.moc"
