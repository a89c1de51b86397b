// The banded renderer: bands placed once per row, under their master row, in
// groups, on pages that break where the template says or where they are full.

#include "ReportTestSupport.h"

#include "app/report/BandedReport.h"
#include "app/report/ReportVariableScope.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Rows of two workshops; the first has a long remark.
RowSet workers(int n)
{
    // The first (n+1)/2 rows go to 车间A and the rest to 车间B, so n=3 gives two and one and n=4 gives
    // two and two; F_gz115 is 100 times the row number.
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({i <= (n + 1) / 2 ? QStringLiteral("车间A") : QStringLiteral("车间B"), QStringLiteral("员工%1").arg(i),
                     100.0 * i, i == 1 ? QString(QStringLiteral("很长的备注文字")).repeated(12) : QStringLiteral("短")});
    return rowSet({QStringLiteral("F_Dept"), QStringLiteral("F_Name"), QStringLiteral("F_gz115"), QStringLiteral("F_Mem")}, rows);
}

ReportDetail steps()
{
    // 员工1 has two steps in the order 裁剪, 缝纫, 员工3 has one and 员工2 has none; both name arguments are
    // F_Name, matching the details to their master rows by name.
    return {rowSet({QStringLiteral("F_Name"), QStringLiteral("F_Step")},
                   {{QStringLiteral("员工1"), QStringLiteral("裁剪")},
                    {QStringLiteral("员工3"), QStringLiteral("钉扣")},
                    {QStringLiteral("员工1"), QStringLiteral("缝纫")}}),
            QStringLiteral("F_Name"), QStringLiteral("F_Name")};
}

// A page 60 mm high without margins: six 10 mm bands fit on it.
ReportTemplate templateOf(const QByteArray &bands)
{
    QString error;
    // The band array is spliced into a 100 by 60 mm custom page with zero margins, so band heights
    // alone decide the page breaks.
    const auto t = ReportTemplate::fromJson(R"({"title":"测试","page":{"paper":"Custom","width":100,"height":60,"margins":[0,0,0,0]},"bands":)"
                                                + bands + "}",
                                            &error);
    // qFatal stops the whole run, because a template that cannot be read makes every later check
    // meaningless.
    if (!t)
        qFatal("test template: %s", qPrintable(error));
    return *t;
}

ReportInput inputOf(const RowSet &rows, bool withDetail = false)
{
    ReportInput input;
    input.master = rows;
    if (withDetail)
        input.detail = steps();
    input.company = {{QStringLiteral("F_Code"), QStringLiteral("华兴制衣厂")}};
    // A fixed date makes Today print the same in every run, for example 2024年04月02日.
    input.today = QDate(2024, 4, 2);
    // Only memoDate has an answer; any other name gets an invalid QVariant.
    input.answerer = [](const QString &name) -> QVariant {
        if (name == QLatin1String("memoDate"))
            return QStringLiteral("2024年03月");
        return {};
    };
    return input;
}

std::unique_ptr<BandedReport> built(const ReportTemplate &t, const ReportInput &input)
{
    BandedReport::BuildResult result = BandedReport::build(t, input);
    // A failed build returns no document and an error text instead.
    if (!result.document)
        qFatal("build: %s", qPrintable(result.error));
    // Layout is otherwise incremental (see firstPagesComeBeforeTheRest), so every page is laid out
    // before page counts and texts are read.
    result.document->completeLayout();
    return std::move(result.document);
}

// Each page's texts, one " / " between them.
QStringList pagesOf(const BandedReport &report)
{
    QStringList pages;
    for (int p = 0; p < report.pageCount(); ++p)
        pages << report.pageText(p).replace(QLatin1Char('\n'), QStringLiteral(" / "));
    return pages;
}

// A 10 mm master band, so six rows fill the 60 mm page.
const QByteArray nameRow = R"({"kind":"masterData","height":10,"objects":[{"width":50,"height":10,"text":"[F_Name]"}]})";

} // namespace

class TstBandedReport : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void stretchedTextPushesTheBandDown();
    void framesFollowTheirBand();
    void textsAreFormatted_data();
    void textsAreFormatted();
    void variablesAreAskedOnceAndUnknownNamesListed();
    void brokenTemplateIsRefused_data();
    void brokenTemplateIsRefused();
    void variableScopeEndsWithTheWindow();
    void firstPagesComeBeforeTheRest();
};

void TstBandedReport::pages_data()
{
    QTest::addColumn<QByteArray>("bands");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("withDetail");
    QTest::addColumn<QStringList>("pages");

    QTest::newRow("a band per row") << "[" + nameRow + "]" << 3 << false << QStringList{QStringLiteral("员工1 / 员工2 / 员工3")};
    QTest::newRow("an empty list prints nothing") << "[" + nameRow + "]" << 0 << false << QStringList();
    // Six 10 mm rows fill 60 mm exactly, so the seventh row starts page two.
    QTest::newRow("a band that does not fit starts a page")
        << "[" + nameRow + "]" << 7 << false
        << QStringList{QStringLiteral("员工1 / 员工2 / 员工3 / 员工4 / 员工5 / 员工6"), QStringLiteral("员工7")};
    // RowNo restarts for each master row: 员工1 gets 1 and 2 and 员工3 gets 1, while 员工2 prints with
    // no details under it.
    QTest::newRow("details under their master row")
        << "[" + nameRow + R"(,{"kind":"detailData","height":5,"objects":[{"x":5,"width":40,"height":5,"text":"-[F_Step] [RowNo]"}]}])"
        << 3 << true << QStringList{QStringLiteral("员工1 / -裁剪 1 / -缝纫 2 / 员工2 / 员工3 / -钉扣 1")};
    // Only 员工1 has details, so the heading and footer print under it alone; Count(frxDD) gives 2,
    // its number of steps.
    QTest::newRow("detail headings only over details")
        << "[" + nameRow
            + R"(,{"kind":"detailHeader","height":5,"objects":[{"width":40,"height":5,"text":"工序"}]},
                  {"kind":"detailData","height":5,"objects":[{"width":40,"height":5,"text":"[F_Step]"}]},
                  {"kind":"detailFooter","height":5,"objects":[{"width":40,"height":5,"text":"[Count(frxDD)] 道"}]}])"
        << 2 << true << QStringList{QStringLiteral("员工1 / 工序 / 裁剪 / 缝纫 / 2 道 / 员工2")};
    // The first group sums 100+200=300 and the second 300+400=700; the summary adds every row,
    // giving 1000, and Count(frxDM) counts each group's rows.
    QTest::newRow("group footer with its sum")
        << QByteArray(R"([{"kind":"groupHeader","height":5,"condition":"F_Dept","objects":[{"width":50,"height":5,"text":"[F_Dept]"}]},
              {"kind":"masterData","height":5,"objects":[{"width":50,"height":5,"text":"[F_Name]"}]},
              {"kind":"groupFooter","height":5,"condition":"F_Dept","objects":[{"width":50,"height":5,"text":"小计 [Sum(F_gz115)] [Count(frxDM)] 人"}]},
              {"kind":"reportSummary","height":5,"objects":[{"width":50,"height":5,"text":"合计 [Sum(F_gz115)]"}]}])")
        << 4 << false
        << QStringList{QStringLiteral("车间A / 员工1 / 员工2 / 小计 300 2 人 / 车间B / 员工3 / 员工4 / 小计 700 2 人 / 合计 1000")};
    // All seven 5 mm rows would fit in 60 mm, but rowsPerPage breaks the pages after every third
    // row, giving 3, 3 and 1.
    QTest::newRow("three master rows per page")
        << QByteArray(R"([{"kind":"masterData","height":5,"rowsPerPage":3,"objects":[{"width":50,"height":5,"text":"[F_Name]"}]}])") << 7
        << false << QStringList{QStringLiteral("员工1 / 员工2 / 员工3"), QStringLiteral("员工4 / 员工5 / 员工6"), QStringLiteral("员工7")};
    QTest::newRow("each group on a new page")
        << R"([{"kind":"groupHeader","height":5,"condition":"F_Dept","startNewPage":true,"objects":[{"width":50,"height":5,"text":"[F_Dept]"}]},)"
            + nameRow + "]"
        << 4 << false << QStringList{QStringLiteral("车间A / 员工1 / 员工2"), QStringLiteral("车间B / 员工3 / 员工4")};
    // Page one holds title 10 mm, heading 10 mm and four rows in 60 mm; page two repeats only the
    // heading, and the remaining three rows follow it.
    QTest::newRow("headings repeated on every page")
        << R"([{"kind":"reportTitle","height":10,"objects":[{"width":50,"height":10,"text":"名单"}]},
              {"kind":"columnHeader","height":10,"repeatOnEveryPage":true,"objects":[{"width":50,"height":10,"text":"姓名"}]},)"
            + nameRow + "]"
        << 7 << false
        << QStringList{QStringLiteral("名单 / 姓名 / 员工1 / 员工2 / 员工3 / 员工4"), QStringLiteral("姓名 / 员工5 / 员工6 / 员工7")};
    // Without repeat, the heading leaves room for five rows on page one, and page two holds rows
    // only.
    QTest::newRow("headings once without repeat")
        << R"([{"kind":"columnHeader","height":10,"objects":[{"width":50,"height":10,"text":"姓名"}]},)" + nameRow + "]" << 7 << false
        << QStringList{QStringLiteral("姓名 / 员工1 / 员工2 / 员工3 / 员工4 / 员工5"), QStringLiteral("员工6 / 员工7")};
    // Page header and footer take 20 mm, so four rows fit per page and five rows make two pages;
    // CompanyName comes from the company F_Code, and memoDate comes from the answerer.
    QTest::newRow("page numbers and total pages")
        << R"([{"kind":"pageHeader","height":10,"objects":[{"width":100,"height":10,"text":"[CompanyName] [memoDate]"}]},)" + nameRow
            + R"(,{"kind":"pageFooter","height":10,"objects":[{"width":100,"height":10,"text":"第 [Page] 页 共 [TotalPages] 页"}]}])"
        << 5 << false
        << QStringList{QStringLiteral("华兴制衣厂 2024年03月 / 员工1 / 员工2 / 员工3 / 员工4 / 第 1 页 共 2 页"),
                       QStringLiteral("华兴制衣厂 2024年03月 / 员工5 / 第 2 页 共 2 页")};
    // 员工1 with its two details takes 40 mm and 员工2 the remaining 20 mm, so 员工3 and its single
    // detail go together onto page two.
    QTest::newRow("a kept-together row moves with its details")
        << QByteArray(R"([{"kind":"masterData","height":20,"keepTogether":true,"objects":[{"width":50,"height":20,"text":"[F_Name]"}]},
              {"kind":"detailData","height":10,"objects":[{"width":40,"height":10,"text":"[F_Step]"}]}])")
        << 3 << true << QStringList{QStringLiteral("员工1 / 裁剪 / 缝纫 / 员工2"), QStringLiteral("员工3 / 钉扣")};
    // After 车间A, 员工1 and 员工2 (40 mm), the 车间B header would still fit at 50 mm, but 员工3 would reach
    // 65 mm, so the header moves to page two with its first row.
    QTest::newRow("a group header never stands alone")
        << QByteArray(R"([{"kind":"groupHeader","height":10,"condition":"F_Dept","objects":[{"width":50,"height":10,"text":"[F_Dept]"}]},
              {"kind":"masterData","height":15,"objects":[{"width":50,"height":15,"text":"[F_Name]"}]}])")
        << 4 << false << QStringList{QStringLiteral("车间A / 员工1 / 员工2"), QStringLiteral("车间B / 员工3 / 员工4")};
}

void TstBandedReport::pages()
{
    QFETCH(QByteArray, bands);
    QFETCH(int, rows);
    QFETCH(bool, withDetail);
    QFETCH(QStringList, pages);
    // Each data row builds its own report from scratch, so no state carries over between rows.
    const auto report = built(templateOf(bands), inputOf(workers(rows), withDetail));
    QCOMPARE(pagesOf(*report), pages);
}

void TstBandedReport::stretchedTextPushesTheBandDown()
{
    // Five 10 mm rows fit on the 60 mm page; the first row's remark needs
    // many lines in 30 mm and pushes the rows after it onto a second page.
    QByteArray bands = R"([{"kind":"masterData","height":10,"objects":[
        {"width":30,"height":10,"text":"[F_Mem]","wordWrap":true,"stretch":STRETCH},
        {"x":30,"width":30,"height":10,"text":"[F_Name]","frame":"all"}]}])";
    // The copy keeps the STRETCH placeholder in bands for the second build, because
    // QByteArray::replace changes its object in place.
    const auto fixed = built(templateOf(QByteArray(bands).replace("STRETCH", "false")), inputOf(workers(5)));
    QCOMPARE(fixed->pageCount(), 1);
    const auto stretched = built(templateOf(bands.replace("STRETCH", "true")), inputOf(workers(5)));
    // Unstretched, five 10 mm rows need 50 mm and fit on one page; the grown first row pushes
    // later rows onto a second page.
    QCOMPARE(stretched->pageCount(), 2);
    // "短" is a later row's remark, so the second page begins with a row that was pushed down.
    QVERIFY2(stretched->pageText(1).startsWith(QStringLiteral("短")), qPrintable(stretched->pageText(1)));
}

// A row's frames are joined once for its band and placed with each row;
// a row that grew has them drawn down to its new bottom.
void TstBandedReport::framesFollowTheirBand()
{
    const auto report = built(templateOf(R"([{"kind":"masterData","height":10,"objects":[
        {"width":30,"height":10,"text":"[F_Mem]","wordWrap":true,"stretch":true,"frame":"all"},
        {"x":30,"width":30,"height":10,"text":"[F_Name]","frame":"all"}]}])"),
                              inputOf(workers(4)));
    // Rows one (grown) and two sit on page one, and rows three and four on page two.
    QCOMPARE(report->pageCount(), 2);
    const auto painted = [&](int page) {
        // The page is painted onto a white image sized to the paper in dots.
        QImage image(report->paperDots().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report->paintPage(painter, page);
        return image;
    };
    // Whether a line passes near (x, y), in millimetres.
    const auto lineAt = [](const QImage &image, double xMm, double yMm) {
        // Millimetres are converted at 96 dots per inch, so 30 mm becomes round(113.39) = 113;
        // this assumes paperDots uses the same resolution.
        const int x = qRound(xMm / 25.4 * 96);
        const int y = qRound(yMm / 25.4 * 96);
        // Three neighbouring columns are checked so that a one-pixel rounding offset does not miss
        // a vertical line.
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(image.pixel(std::clamp(x + dx, 0, image.width() - 1), y)) < 128)
                return true;
        return false;
    };
    const QImage first = painted(0); // the long remark's row, grown
    QVERIFY(lineAt(first, 30, 5));
    QVERIFY(lineAt(first, 60, 5));
    // At 30 mm, the name cell's right edge is still drawn, well below its 10 mm design height,
    // because the grown row extends its frames.
    QVERIFY(lineAt(first, 60, 30));
    const QImage second = painted(1); // two rows of 10 mm
    QVERIFY(lineAt(second, 60, 5));
    QVERIFY(lineAt(second, 60, 15));
    // Two 10 mm rows end at 20 mm, so no frame reaches 25 mm.
    QVERIFY(!lineAt(second, 60, 25));
}

void TstBandedReport::textsAreFormatted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("printed");
    QTest::newRow("money in capitals") << QStringLiteral("[MoneyMinToBig(F_gz115)]") << QString() << QStringLiteral("壹佰零拾零元整");
    // The display format applies to the field's value, turning 100.0 into 100.00.
    QTest::newRow("display format") << QStringLiteral("[F_gz115] 元") << QStringLiteral("0.00") << QStringLiteral("100.00 元");
    QTest::newRow("Format in the text") << QStringLiteral("[Format(Today, \"yyyy年mm月dd日\")]") << QString()
                                        << QStringLiteral("2024年04月02日");
    QTest::newRow("company field") << QStringLiteral("[SysInfo.F_Code]") << QString() << QStringLiteral("华兴制衣厂");
    // A field name that does not exist prints nothing, not an error.
    QTest::newRow("a misspelt name prints empty") << QStringLiteral("<[F_Nmae]>") << QString() << QStringLiteral("<>");
    QTest::newRow("If with a value") << QStringLiteral("[If(memoDate, Concat(\"（\", memoDate, \"）\"))]") << QString()
                                     << QStringLiteral("（2024年03月）");
    // With two arguments and a false condition, If prints nothing; a third argument supplies the
    // alternative.
    QTest::newRow("If without one") << QStringLiteral("<[If(F_Nmae, \"有\")]>[If(F_Nmae, \"有\", \"无\")]") << QString()
                                    << QStringLiteral("<>无");
    // A doubled opening bracket prints a single literal bracket instead of starting an expression.
    QTest::newRow("a doubled bracket") << QStringLiteral("[[注]") << QString() << QStringLiteral("[注]");
    QTest::newRow("money format with a sign") << QStringLiteral("[Format(F_gz115, \"￥,0.00;-￥,0.00\")]") << QString()
                                              << QStringLiteral("￥100.00");
    // Function names are matched without regard to case, and the literal 1234.5 is written out
    // with its jiao and fen.
    QTest::newRow("capitals of a literal in lower case") << QStringLiteral("[moneymintobig(1234.5)]") << QString()
                                                         << QStringLiteral("壹千贰佰叁拾肆元伍角零分");
    // A value that is not a number passes through MoneyMinToBig unchanged.
    QTest::newRow("capitals of a text that is no amount") << QStringLiteral("大写：[MoneyMinToBig(F_Name)]") << QString()
                                                          << QStringLiteral("大写：员工1");
    QTest::newRow("capitals of a literal that is no amount") << QStringLiteral("[MoneyMinToBig(\"待定\")]") << QString()
                                                             << QStringLiteral("待定");
    QTest::newRow("capitals of a total") << QStringLiteral("[MoneyMinToBig(Sum(F_gz115))]") << QString()
                                         << QStringLiteral("壹佰零拾零元整");
    // Field and dataset names also ignore case; with one row, Count(FRXDM) prints 1.
    QTest::newRow("field names without case") << QStringLiteral("[f_name]/[Count(FRXDM)]") << QString() << QStringLiteral("员工1/1");
}

void TstBandedReport::textsAreFormatted()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    // The template is reused with its single object's text and format replaced, and one worker row
    // puts exactly one text on the page.
    ReportTemplate t = templateOf("[" + nameRow + "]");
    t.bands[0].objects[0].text = text;
    t.bands[0].objects[0].displayFormat = format;
    const auto report = built(t, inputOf(workers(1)));
    QCOMPARE(report->pageText(0), printed);
}

void TstBandedReport::variablesAreAskedOnceAndUnknownNamesListed()
{
    ReportTemplate t = templateOf("[" + nameRow + "]");
    // memoDate appears twice, F_Nmae is misspelt, and sGZ200 is declared in input.variables below.
    t.bands[0].objects[0].text = QStringLiteral("[memoDate][memoDate][F_Nmae][sGZ200]");
    ReportInput input = inputOf(workers(3));
    QStringList asked;
    input.answerer = [&asked](const QString &name) -> QVariant {
        asked << name;
        return name == QLatin1String("memoDate") ? QVariant(QStringLiteral("三月")) : QVariant();
    };
    input.variables = {QStringLiteral("sGZ200")};
    BandedReport::BuildResult result = BandedReport::build(t, input);
    QVERIFY(result.document);
    asked.sort();
    // Every name is asked once during the build, even memoDate, which is used twice.
    QCOMPARE(asked, (QStringList{QStringLiteral("F_Nmae"), QStringLiteral("memoDate"), QStringLiteral("sGZ200")}));
    // sGZ200 is not listed as unknown even though it gets no answer, because it is declared as a
    // variable.
    QCOMPARE(result.unknownNames, QStringList{QStringLiteral("F_Nmae")});
    // Nothing is asked while the pages are laid out and painted.
    asked.clear();
    result.document->completeLayout();
    // Row one prints memoDate's answer twice, and the two names without answers print nothing.
    QCOMPARE(result.document->pageText(0).split(QLatin1Char('\n')).first(), QStringLiteral("三月三月"));
    QVERIFY(asked.isEmpty());
}

void TstBandedReport::brokenTemplateIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    // An empty fault makes the second check pass trivially, so only the location in the error is
    // tested here.
    QTest::newRow("bracket not closed") << QStringLiteral("[Format(F_gz115, \"0.00\"]") << QString();
    QTest::newRow("unknown function") << QStringLiteral("[Round(F_gz115)]") << QStringLiteral("未知的函数 Round");
    QTest::newRow("missing argument") << QStringLiteral("[Format(F_gz115)]") << QStringLiteral("函数 Format 需要 2 个参数");
    QTest::newRow("too many arguments") << QStringLiteral("[If(F_Name, 1, 2, 3)]") << QStringLiteral("函数 If 需要 2 或 3 个参数");
    // Function names ignore case when they are resolved, yet the error quotes the name as written.
    QTest::newRow("function names without case") << QStringLiteral("[sum()]") << QStringLiteral("函数 sum 需要 1 个参数");
}

void TstBandedReport::brokenTemplateIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, fault);
    ReportTemplate t = templateOf("[" + nameRow + "]");
    t.bands[0].objects[0].text = text;
    const BandedReport::BuildResult result = BandedReport::build(t, inputOf(workers(1)));
    QVERIFY(!result.document);
    // The error names the band by position and kind and the object by position.
    QVERIFY2(result.error.contains(QStringLiteral("第 1 个带区“主数据”的第 1 个对象")), qPrintable(result.error));
    QVERIFY2(result.error.contains(fault), qPrintable(result.error));
}

void TstBandedReport::variableScopeEndsWithTheWindow()
{
    int calls = 0;
    ReportAnswerer kept;
    {
        ReportVariableScope outer([&calls](const QString &) -> QVariant { ++calls; return QStringLiteral("外"); });
        {
            ReportVariableScope inner([](const QString &) -> QVariant { return QStringLiteral("内"); }, {QStringLiteral("MemCaption")});
            // The inner scope hides the outer one, both for answers and for declared variables.
            QCOMPARE(ReportVariableScope::currentAnswerer()(QStringLiteral("memoDate")).toString(), QStringLiteral("内"));
            QCOMPARE(ReportVariableScope::currentVariables(), QStringList{QStringLiteral("MemCaption")});
        }
        // When the inner scope ends, the outer answerer becomes current again.
        kept = ReportVariableScope::currentAnswerer();
        QCOMPARE(kept(QStringLiteral("memoDate")).toString(), QStringLiteral("外"));
        QCOMPARE(calls, 1);
    }
    // Something that kept the answerer past the window's life gets nothing.
    QVERIFY(!kept(QStringLiteral("memoDate")).isValid());
    QCOMPARE(calls, 1);
    // With no scope open, there is no current answerer and no list of variables.
    QVERIFY(!ReportVariableScope::currentAnswerer());
    QVERIFY(ReportVariableScope::currentVariables().isEmpty());
}

void TstBandedReport::firstPagesComeBeforeTheRest()
{
    const QByteArray bands = "[" + nameRow + R"(,{"kind":"pageFooter","height":10,"objects":[{"width":100,"height":10,"text":"[Page]/[TotalPages]"}]}])";
    // A 10 mm row band and a 10 mm footer leave 50 mm, so five rows fit per page and 20000 rows
    // make 4000 pages.
    BandedReport::BuildResult result = BandedReport::build(templateOf(bands), inputOf(workers(20000)));
    QVERIFY(result.document);
    const BandedReport &report = *result.document;
    // Building lays out no pages yet.
    QCOMPARE(report.pageCount(), 0);
    // With 0, continueLayout returns false and lays out only part of the pages.
    QVERIFY(!report.continueLayout(0));
    QVERIFY(report.pageCount() > 0);
    QVERIFY(report.pageCount() < 4000);
    QVERIFY(report.layoutProgress() < 100);
    // The page count is not known yet.
    QVERIFY2(report.pageText(0).endsWith(QStringLiteral("1/")), qPrintable(report.pageText(0)));
    report.completeLayout();
    QCOMPARE(report.pageCount(), 4000);
    QCOMPARE(report.layoutProgress(), 100);
    // Once layout is complete, the first page's footer shows the final total.
    QVERIFY2(report.pageText(0).endsWith(QStringLiteral("1/4000")), qPrintable(report.pageText(0)));
}

QTEST_MAIN(TstBandedReport)
#include "tst_bandedreport.moc"
