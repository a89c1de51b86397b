// How a page's lines and texts reach the painter: frames of neighbouring
// cells joined into the lines of the table, texts shaped once per font and
// drawn where drawText would draw them.

#include "app/report/PageLines.h"
#include "app/report/PrintDocument.h"
#include "app/report/ShapedTexts.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

using Lines = QList<QLineF>;

// Three pens that differ in width or style; joined() keeps lines of different pens in separate
// groups. described() prints a pen as width/style, with the style as its enum value, so thin is
// 0.75/1 and dashed 0.75/2.
const PageLines::Pen thin{0.75, Qt::SolidLine};
const PageLines::Pen thick{2, Qt::SolidLine};
const PageLines::Pen dashed{0.75, Qt::DashLine};

// Renders joined() as "width/style: x1,y1-x2,y2 ..." with groups separated by " | ". A whole
// page's joining then compares as one string, in the order joined() returns groups and lines.
QString described(const std::vector<std::pair<PageLines::Pen, Lines>> &joined)
{
    QStringList out;
    for (const auto &[pen, lines] : joined) {
        QStringList texts;
        for (const QLineF &l : lines)
            texts << QStringLiteral("%1,%2-%3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
        out << QStringLiteral("%1/%2: %3").arg(pen.width).arg(int(pen.style)).arg(texts.join(QLatin1Char(' ')));
    }
    return out.join(QStringLiteral(" | "));
}

// A 400 by 60 white image. The reference drawing and the tested drawing both start from one of
// these, and comparing with a fresh one shows whether anything was drawn at all.
QImage blank()
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class TstPagePainting : public QObject
{
    Q_OBJECT

private slots:
    void linesAreJoined_data();
    void linesAreJoined();
    void pensAreKeptApart();
    void shapedTextDrawsLikeDrawText_data();
    void shapedTextDrawsLikeDrawText();
    void shapedTextsKeepFontsAndTextsApart();
    void shapedTextsStayBounded();
    void pageTextsDrawLikeEachTextOnItsOwn();
};

void TstPagePainting::linesAreJoined_data()
{
    QTest::addColumn<QList<QRectF>>("frames");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("joined");

    // Two cells 10 wide share the edge at x=10. Their tops and bottoms merge into single lines
    // from 0 to 20, and the shared upright is drawn once, giving three uprights rather than four.
    QTest::newRow("two cells side by side: one top, one bottom, three uprights")
        << QList<QRectF>{{0, 0, 10, 5}, {10, 0, 10, 5}} << Lines{}
        << QStringLiteral("0.75/1: 0,0-20,0 0,5-20,5 0,0-0,5 10,0-10,5 20,0-20,5");
    // Four cells give three horizontal and three vertical lines, each spanning the whole table.
    // Horizontals come first, then uprights, each in ascending position.
    QTest::newRow("a two by two table")
        << QList<QRectF>{{0, 0, 10, 5}, {10, 0, 10, 5}, {0, 5, 10, 5}, {10, 5, 10, 5}} << Lines{}
        << QStringLiteral("0.75/1: 0,0-20,0 0,5-20,5 0,10-20,10 0,0-0,10 10,0-10,10 20,0-20,10");
    // Positions rounded to hundredths of a millimetre: 0.01 mm is 0.038 here.
    QTest::newRow("edges a hundredth of a millimetre apart are one line")
        << QList<QRectF>{{0, 0, 10.038, 5}, {10, 0, 10, 5}} << Lines{}
        << QStringLiteral("0.75/1: 0,0-20,0 0,5-20,5 0,0-0,5 10,0-10,5 20,0-20,5");
    // With a gap of 2 the edges at 10 and 12 do not touch, so each cell keeps its own top and
    // bottom segment.
    QTest::newRow("cells with a gap keep the gap")
        << QList<QRectF>{{0, 0, 10, 5}, {12, 0, 10, 5}} << Lines{}
        << QStringLiteral("0.75/1: 0,0-10,0 12,0-22,0 0,5-10,5 12,5-22,5 0,0-0,5 10,0-10,5 12,0-12,5 22,0-22,5");
    // The horizontal line from x=30 to 20 comes back as 20,3-30,3, and it is listed before the
    // slanted line.
    QTest::newRow("a slanted line stays as it is, a line drawn backwards runs forwards")
        << QList<QRectF>{} << Lines{{0, 0, 10, 10}, {30, 3, 20, 3}} << QStringLiteral("0.75/1: 20,3-30,3 0,0-10,10");
}

void TstPagePainting::linesAreJoined()
{
    QFETCH(QList<QRectF>, frames);
    QFETCH(Lines, lines);
    QFETCH(QString, joined);
    // Frames go in through addRect and loose lines through add, all with the thin pen, so every
    // expected string holds a single group.
    PageLines page;
    for (const QRectF &frame : frames)
        page.addRect(thin, frame);
    for (const QLineF &line : lines)
        page.add(thin, line);
    QCOMPARE(described(page.joined()), joined);
}

void TstPagePainting::pensAreKeptApart()
{
    PageLines page;
    page.add(thin, QLineF(0, 0, 10, 0));
    page.add(thick, QLineF(10, 0, 20, 0));
    page.add(dashed, QLineF(20, 0, 30, 0));
    page.add(thin, QLineF(30, 0, 40, 0));
    // Lines of different pens do not join, even end to end. The thin lines at 0..10 and 30..40
    // stay apart because 10..30 is drawn with other pens. The groups come out as 0.75/1, 0.75/2,
    // 2/1, in order of width and then style.
    QCOMPARE(described(page.joined()), QStringLiteral("0.75/1: 0,0-10,0 30,0-40,0 | 0.75/2: 20,0-30,0 | 2/1: 10,0-20,0"));
}

void TstPagePainting::shapedTextDrawsLikeDrawText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    // The rows cover Chinese text, Latin figures with a currency sign and separators, bold, and
    // underline; ShapedTexts must reproduce each one pixel for pixel.
    QTest::newRow("Chinese") << QStringLiteral("应发项目 员工编码") << false << false;
    QTest::newRow("figures and signs") << QStringLiteral("￥2,345.67 E00012") << false << false;
    QTest::newRow("bold") << QStringLiteral("实发工资：贰千叁佰肆拾伍元") << true << false;
    QTest::newRow("underlined") << QStringLiteral("签收：王小明") << false << true;
}

void TstPagePainting::shapedTextDrawsLikeDrawText()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFont font;
    // Two Chinese font families are listed so that whichever the machine has is used; both
    // drawings use the same QFont.
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(16);
    font.setBold(bold);
    font.setUnderline(underline);
    // Shaping uses the print layout device, the same device whose metrics the width check below
    // uses.
    const ShapedTexts shaped(font, PrintDocument::layoutDevice());
    // A fractional baseline checks that placement below a pixel matches drawText as well.
    const QPointF baseline(7.25, 31.5);

    QImage expected = blank();
    QPainter byText(&expected);
    byText.setFont(font);
    byText.drawText(baseline, text);
    byText.end();
    QImage drawn = blank();
    QPainter byRuns(&drawn);
    ShapedTexts::draw(byRuns, shaped.of(text), baseline);
    byRuns.end();

    // Guards against an empty pass: if no font drew the text, both images would be blank and
    // equal.
    QVERIFY(expected != blank());
    QCOMPARE(drawn, expected);
    // The shaped width must equal horizontalAdvance measured on the layout device.
    QCOMPARE(shaped.of(text).width, QFontMetricsF(font, PrintDocument::layoutDevice()).horizontalAdvance(text));
}

void TstPagePainting::shapedTextsKeepFontsAndTextsApart()
{
    QFont small;
    small.setPixelSize(12);
    QFont large = small;
    large.setPixelSize(24);
    const ShapedTexts smallTexts(small, PrintDocument::layoutDevice());
    const ShapedTexts largeTexts(large, PrintDocument::layoutDevice());
    const QString title = QStringLiteral("工资条");
    // Each ShapedTexts is bound to one font. At twice the pixel size the width must exceed 1.5
    // times the small one, and the first run's raw font carries the pixel size.
    QVERIFY(largeTexts.of(title).width > smallTexts.of(title).width * 1.5);
    QCOMPARE(smallTexts.of(title).runs.first().rawFont().pixelSize(), 12.0);
    QCOMPARE(largeTexts.of(title).runs.first().rawFont().pixelSize(), 24.0);

    const ShapedTexts::Shaped &one = smallTexts.of(QStringLiteral("100.00"));
    const ShapedTexts::Shaped &other = smallTexts.of(QStringLiteral("200.00"));
    // Different texts get different glyphs, while the same text again gives the same glyphs. The
    // cache holds three entries: the title and the two numbers, since the repeated 100.00 adds
    // none.
    QVERIFY(one.runs.first().glyphIndexes() != other.runs.first().glyphIndexes());
    QCOMPARE(smallTexts.of(QStringLiteral("100.00")).runs.first().glyphIndexes(), one.runs.first().glyphIndexes());
    QCOMPARE(smallTexts.size(), 3);
}

void TstPagePainting::shapedTextsStayBounded()
{
    QFont font;
    font.setPixelSize(12);
    // The third argument caps the cache at 100 entries. All 1000 distinct texts must still shape
    // into runs while the size stays within the cap.
    const ShapedTexts texts(font, PrintDocument::layoutDevice(), 100);
    for (int i = 0; i < 1000; ++i)
        QVERIFY(!texts.of(QStringLiteral("员工%1").arg(i)).runs.isEmpty());
    QVERIFY(texts.size() <= 100);
    // A text shaped again after the cache started afresh is the same.
    QCOMPARE(texts.of(QStringLiteral("员工1")).width, QFontMetricsF(font, PrintDocument::layoutDevice()).horizontalAdvance(QStringLiteral("员工1")));
}

// Gathered into a few runs, the texts of a page look as they did drawn one by
// one: each at its place, in its font and colour, an underline under its
// own text only.
void TstPagePainting::pageTextsDrawLikeEachTextOnItsOwn()
{
    QFont plain;
    plain.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    plain.setPixelSize(14);
    QFont bold = plain;
    bold.setBold(true);
    QFont underlined = plain;
    underlined.setUnderline(true);
    const ShapedTexts plainTexts(plain, PrintDocument::layoutDevice());
    const ShapedTexts boldTexts(bold, PrintDocument::layoutDevice());
    const ShapedTexts underlinedTexts(underlined, PrintDocument::layoutDevice());
    // One text on the page: the shaper, and with it the font, plus the text, the baseline and the
    // pen colour.
    struct Placed
    {
        const ShapedTexts *texts;
        QString text;
        QPointF baseline;
        QColor color;
    };
    // Texts in three fonts, interleaved and not in left-to-right order, one of them grey. Drawing
    // them gathered must not let a font, colour or underline pass from one text to another.
    const QList<Placed> page{
        {&plainTexts, QStringLiteral("员工编码"), {4, 16}, Qt::black},
        {&boldTexts, QStringLiteral("实发工资：￥2,345.67"), {90, 16}, Qt::black},
        {&underlinedTexts, QStringLiteral("签收"), {4, 40}, Qt::black},
        {&plainTexts, QStringLiteral("E00012"), {300, 16}, Qt::black},
        {&underlinedTexts, QStringLiteral("王小明"), {200, 40}, Qt::black},
        {&plainTexts, QStringLiteral("沿此线剪开"), {90, 52}, QColor(0x80, 0x80, 0x80)},
    };

    QImage expected = blank();
    QPainter oneByOne(&expected);
    // Reference image: each text drawn alone with draw(), after setting the pen to its colour.
    for (const Placed &p : page) {
        oneByOne.setPen(p.color);
        ShapedTexts::draw(oneByOne, p.texts->of(p.text), p.baseline);
    }
    oneByOne.end();

    // The same texts added to one PageTexts and drawn with a single call. Pixel equality with the
    // reference is the test.
    PageTexts gathered;
    for (const Placed &p : page)
        gathered.add(p.texts->of(p.text), p.baseline, p.color);
    QImage drawn = blank();
    QPainter together(&drawn);
    gathered.draw(together);
    together.end();
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TstPagePainting)
#include "tst_pagepainting.moc"
