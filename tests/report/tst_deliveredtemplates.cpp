// The templates delivered with the program, each printed over the rows and
// variables its window provides.

#include "DeliveredSamples.h"
#include "ReportTestSupport.h"

#include "support/TestProgram.h"

#include "app/AppPaths.h"
#include "app/Clock.h"
#include "app/WorkbookReader.h"
#include "app/report/BandedReport.h"
#include "app/report/DocumentExporter.h"
#include "app/report/ReportDesignSession.h"
#include "app/report/ReportService.h"
#include "app/report/ReportTemplates.h"
#include "app/report/ReportVariableScope.h"

#include <QDir>
#include <QTest>

// Runs each delivered template against the sample rows of the window that prints it. initTestCase
// builds one program for the whole run. init clears the prompter's record before each test
// function and data row, so each comparison of prompts sees only that test's questions.
class TstDeliveredTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void everyTemplateIsDelivered();
    void printsOverItsWindowsRows_data();
    void printsOverItsWindowsRows();
    void payslipsThreeToAPage();
    void designerOpensEveryTemplateOverAnEmptyList_data();
    void designerOpensEveryTemplateOverAnEmptyList();
    void exportWritesTheTableTheReportShows_data();
    void exportWritesTheTableTheReportShows();

private:
    // One program folder for all: the templates only read what it holds.
    std::unique_ptr<TestProgram> m_program;
    // A fixed clock is installed as the program's clock for the run, so the dates the templates
    // print do not depend on when the tests run. Clock::install is handed a raw pointer, so this
    // object must outlive its installation.
    std::unique_ptr<FixedClock> m_clock;
};

void TstDeliveredTemplates::initTestCase()
{
    // The sample rows and the templates are put in place once, before any test prints. Every test
    // below reads them through the same program.
    m_program = std::make_unique<TestProgram>();
    DeliveredSamples::insertRows(m_program->connect());
    installDeliveredTemplates(*m_program);
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 4, 2), QTime(10, 0)));
    // The clock is installed only after it is built. cleanupTestCase removes it before the program
    // is torn down.
    Clock::install(m_clock.get());
}

void TstDeliveredTemplates::cleanupTestCase()
{
    // The installed pointer is cleared first, so nothing is left pointing at the clock once the
    // tests end.
    Clock::install(nullptr);
    m_program.reset();
}

// Tests compare the prompter's full record of prompts, so prompts from an earlier test or data row
// would make those comparisons fail.
void TstDeliveredTemplates::init() { m_program->prompter.clear(); }

void TstDeliveredTemplates::everyTemplateIsDelivered()
{
    // Lists the .fr3 files in the delivered folder and chops the 4-character suffix, so
    // "frEmpMan.fr3" becomes "frEmpMan" and can be compared with deliveredNames().
    QStringList files = QDir(QStringLiteral(VARNEL_DELIVERED_REPORTS)).entryList({QStringLiteral("*.fr3")}, QDir::Files);
    for (QString &file : files)
        file.chop(4);
    QStringList names = ReportTemplates::deliveredNames();
    // Both lists are sorted, so the order of neither is relied on. The comparison then fails on a
    // file with no name or a name with no file.
    files.sort();
    names.sort();
    QCOMPARE(files, names);
    // The copy compiled into the program, to restore a changed template, is the same.
    for (const QString &name : names) {
        QString error;
        // loadTemplate reads the installed file and deliveredTemplate returns the compiled-in
        // copy; for each name the two must be present and equal.
        const std::optional<ReportTemplate> file = ReportTemplates::loadTemplate(name, &error);
        QVERIFY2(file, qPrintable(error));
        const std::optional<ReportTemplate> delivered = ReportTemplates::deliveredTemplate(name);
        QVERIFY2(delivered && *delivered == *file, qPrintable(name));
    }
    // An undelivered name gives an empty optional, not some default template.
    QVERIFY(!ReportTemplates::deliveredTemplate(QStringLiteral("frNone")));
}

void TstDeliveredTemplates::printsOverItsWindowsRows_data()
{
    // One data row per delivered name, so a newly delivered template is covered without changing
    // the test; the designer test reuses these rows.
    QTest::addColumn<QString>("name");
    for (const QString &name : ReportTemplates::deliveredNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TstDeliveredTemplates::printsOverItsWindowsRows()
{
    QFETCH(QString, name);
    TdmData &dm = m_program->dm();
    RecordingViewer viewer;

    // printFor gives the master rows, optional detail, variables, answerer and expected texts of
    // the window that prints this template. Empty master rows would leave nothing to check.
    const DeliveredSamples::WindowPrint print = DeliveredSamples::printFor(dm, name);
    QVERIFY(!print.master.isEmpty());
    // Never named again, the scope only has to exist while the build and print below run.
    ReportVariableScope variables(print.answerer, print.variables);

    // Every name in the template is a column of the window's rows, a variable
    // of the window or a built-in one: a misspelt field would print nothing.
    QString error;
    std::optional<ReportTemplate> loaded = ReportTemplates::loadTemplate(name, &error);
    QVERIFY2(loaded, qPrintable(error));
    // Building the template directly, before printing, is what exposes unknownNames. Any name that
    // matches no column or variable appears there and fails the comparison with an empty list.
    const BandedReport::BuildResult built = BandedReport::build(*loaded, currentReportInput(print.master, print.detail));
    QVERIFY2(built.document, qPrintable(built.error));
    QCOMPARE(built.unknownNames, QStringList());

    // Prints with the detail rows when the window has them. A true result and an empty prompt
    // record mean the report showed without asking anything.
    const bool shown = print.detail ? PrintReport(name, print.master, *print.detail) : PrintReport(name, print.master);
    QVERIFY(shown);
    QCOMPARE(m_program->prompter.prompts, QList<ScriptedPrompter::Prompt>());
    // Exactly one preview must be recorded. Its page texts are joined with newlines, so each
    // expected text is searched across all pages.
    QCOMPARE(viewer.previews.size(), 1);
    const QString printed = viewer.previews.first().pageTexts.join(QLatin1Char('\n'));
    for (const QString &expected : print.expectedTexts)
        QVERIFY2(printed.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + printed));
    // Every printout carries the company's name and every list its page number.
    QVERIFY2(printed.contains(QStringLiteral("华兴制衣厂")), qPrintable(printed));
    // frMonthWageGL1 is the payslip template printed in payslipsThreeToAPage, and it is the one
    // template not required to show a page number.
    if (name != QLatin1String("frMonthWageGL1"))
        QVERIFY2(printed.contains(QStringLiteral("第 1 页")), qPrintable(printed));
}

void TstDeliveredTemplates::payslipsThreeToAPage()
{
    TdmData &dm = m_program->dm();
    RecordingViewer viewer;
    // The payslips are printed from the master rows only, with no detail argument.
    const DeliveredSamples::WindowPrint print = DeliveredSamples::printFor(dm, QStringLiteral("frMonthWageGL1"));
    ReportVariableScope variables(print.answerer, print.variables);
    QVERIFY(PrintReport(QStringLiteral("frMonthWageGL1"), print.master));
    const RecordingViewer::Preview &shown = viewer.previews.first();
    // Three slips to a page and four employees give ceil(4/3) = 2 pages: three slips on the first
    // page and one on the second.
    QCOMPARE(shown.pages, 2); // four employees
    QCOMPARE(shown.pageTexts.at(0).count(QStringLiteral("工 资 条")), 3);
    // Three slips on a page are separated by two cut lines, one fewer than the slips.
    QCOMPARE(shown.pageTexts.at(0).count(QStringLiteral("沿此线剪开")), 2);
    QCOMPARE(shown.pageTexts.at(1).count(QStringLiteral("工 资 条")), 1);
    // The fourth sample employee's slip is the one alone on page two.
    QVERIFY(shown.pageTexts.at(1).contains(QStringLiteral("赵六")));
    // Only the items the month shows: 出勤日 is disabled in the delivered item
    // set; 实发工资 is too, yet the net pay line is always there.
    QVERIFY(!shown.pageTexts.at(0).contains(QStringLiteral("出勤日")));
    QVERIFY(shown.pageTexts.at(0).contains(QStringLiteral("加班工资")));
    // The net pay line appears once per slip, so three times on page one.
    QCOMPARE(shown.pageTexts.at(0).count(QStringLiteral("实发工资：")), 3);
    // The amount spelt in capital figures is checked exactly as the template prints it.
    QVERIFY(shown.pageTexts.at(0).contains(QStringLiteral("壹千叁佰玖拾零元整")));
}

// The same rows as printsOverItsWindowsRows_data: one per delivered name.
void TstDeliveredTemplates::designerOpensEveryTemplateOverAnEmptyList_data() { printsOverItsWindowsRows_data(); }

void TstDeliveredTemplates::designerOpensEveryTemplateOverAnEmptyList()
{
    QFETCH(QString, name);
    RecordingViewer viewer;
    DeliveredSamples::WindowPrint print = DeliveredSamples::printFor(m_program->dm(), name);
    // The window's columns, without rows.
    print.master = RowSet(print.master.fields(), {});
    if (print.detail)
        print.detail->rows = RowSet(print.detail->rows.fields(), {});
    ReportVariableScope variables(print.answerer, print.variables);
    int pages = 0;
    // The viewer calls this when the designer opens. The preview is built inside the session and
    // its page count kept for the check after DesignReport returns. A failed QVERIFY here returns
    // only from the lambda, but the failure is still recorded.
    viewer.onDesign = [&](ReportDesignSession &session) {
        const ReportDesignSession::Preview built = session.preview();
        QVERIFY2(built.document, qPrintable(built.error));
        pages = built.document->pageCount();
    };
    if (print.detail)
        DesignReport(name, print.master, *print.detail);
    else
        DesignReport(name, print.master);
    // designs counts how many times the designer opened. Exactly one proves onDesign ran, so the
    // zero pages come from the preview and not from the initial value.
    QCOMPARE(viewer.designs, 1);
    QCOMPARE(pages, 0); // an empty list prints nothing, in the designer's preview too
}

void TstDeliveredTemplates::exportWritesTheTableTheReportShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QStringList>>("rows"); // the headings first
    // Expected sheet rows as text. A row is shorter when its trailing cells are empty: the first
    // employee has no remark, so eight cells under nine headings. In frGongXuLeiBiao the totals
    // are the sums of the step prices: 1.20 + 2.50 + 0.35 = 4.05 and 1.50 + 0.80 = 2.30.
    QTest::newRow("frEmpMan") << QStringLiteral("frEmpMan")
                              << QList<QStringList>{
                                     {"序号", "编码", "姓名", "性别", "部门", "职务", "联系电话", "工资卡号", "备注信息"},
                                     {"1", "E001", "张三", "男", "裁剪组", "组长", "13800000001", "6222020200011112222"},
                                     {"2", "E002", "李四", "女", "缝纫组", "工人", "13800000002", "6222020200033334444", "夜班"},
                                     {"3", "E003", "王五", "男", "后整组", "工人", "13800000003", "6222020200055556666"},
                                     {"4", "E004", "赵六", "女", "后整组", "质检", "13800000004", "6222020200077778888", "三月入职"},
                                     {"共 4 人"}};
    // Each product's line, then its steps, then its total.
    QTest::newRow("frGongXuLeiBiao") << QStringLiteral("frGongXuLeiBiao")
                                     << QList<QStringList>{
                                            {"序号", "工序编号", "工序名称", "规格", "类型", "单位", "工价", "备注"},
                                            {"产品名称：衬衫 工序数：3"},
                                            {"1", "01", "裁剪", "标准", "梭织", "件", "￥1.20"},
                                            {"2", "02", "缝合", "标准", "梭织", "件", "￥2.50", "含压线"},
                                            {"3", "03", "钉扣", "标准", "梭织", "件", "￥0.35"},
                                            {"工价合计", "", "", "", "", "", "￥4.05"},
                                            {"产品名称：西裤 工序数：2"},
                                            {"1", "01", "裁剪", "修身", "梭织", "条", "￥1.50"},
                                            {"2", "02", "锁边", "修身", "梭织", "条", "￥0.80"},
                                            {"工价合计", "", "", "", "", "", "￥2.30"}};
}

void TstDeliveredTemplates::exportWritesTheTableTheReportShows()
{
    QFETCH(QString, name);
    QFETCH(QList<QStringList>, rows);
    // The same build as in printsOverItsWindowsRows, with no printing. The exporter works from the
    // built document.
    const DeliveredSamples::WindowPrint print = DeliveredSamples::printFor(m_program->dm(), name);
    QString error;
    std::optional<ReportTemplate> loaded = ReportTemplates::loadTemplate(name, &error);
    QVERIFY2(loaded, qPrintable(error));
    const BandedReport::BuildResult built = BandedReport::build(*loaded, currentReportInput(print.master, print.detail));
    QVERIFY2(built.document, qPrintable(built.error));

    // The path is queued as the answer to the save-file question exportAs asks, so no dialog waits
    // for a person.
    const QString path = QDir(AppPaths::exportFolder()).filePath(name + QStringLiteral(".xlsx"));
    m_program->prompter.fileAnswers.enqueue(path);
    // After a successful export the prompter holds the file request and the information message
    // checked next.
    QVERIFY(DocumentExporter::exportAs(*built.document, DocumentExporter::Format::Xlsx));
    // Offered where 员工资料导出(Excel) writes, and confirmed with the path.
    QCOMPARE(m_program->prompter.fileRequests.first().folder, AppPaths::exportFolder());
    // Exactly one information prompt: the success text followed by the full path.
    QCOMPARE(m_program->prompter.texts(QStringLiteral("information")), QStringList{QStringLiteral("导出成功，文件已保存到：") + path});

    WorkbookReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorText()));
    // The workbook has a single sheet, named after the document's title.
    QCOMPARE(reader.sheetNames(), QStringList{built.document->title()});
    // textRows gives each row's cells as text. It must match the data table, including rows cut
    // short after their last non-empty cell.
    QCOMPARE(reader.textRows(0), rows);
    // Codes (E001, 01) and amounts alike as printed: text, never numbers.
    for (const WorkbookReader::Row &row : reader.rows(0))
        for (const WorkbookReader::Cell &cell : row)
            QVERIFY(cell.type == WorkbookReader::Cell::Text || cell.type == WorkbookReader::Cell::Empty);

    // The comma-separated file is the same table.
    const QString csv = QDir(AppPaths::exportFolder()).filePath(name + QStringLiteral(".csv"));
    // writeCsv writes the same document. The expected bytes are rebuilt from the data rows rather
    // than from the workbook.
    QVERIFY(DocumentExporter::writeCsv(*built.document, csv));
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(QLatin1Char(',')));
    // Expected bytes: the UTF-8 byte order mark, then each row joined by commas and ended by CRLF,
    // the last row included. A one-cell row such as the headcount line therefore has no commas.
    QCOMPARE(readFile(csv), QByteArray("\xEF\xBB\xBF") + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QTEST_MAIN(TstDeliveredTemplates)
#include "tst_deliveredtemplates.moc"
