// The banded template as a value: its file format read and written, faults
// named by their place, and the names a template uses that mean nothing.

#include "app/report/ReportTemplate.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a template that touches most fields. Its four bands, in order, are column header, group
// header, master data and page footer. faultsNameTheObject and unknownNamesAreListed reach into
// bands[1], bands[2] and bands[3] by index, so reordering this list breaks them.
ReportTemplate sample()
{
    ReportTemplate t;
    t.title = QStringLiteral("员工资料一览表");
    t.paper.name = QStringLiteral("A4");
    t.paper.landscape = true;
    // The 12.5 right margin has a fraction, so the round trip also has to carry non-integer
    // millimetres.
    t.paper.marginsMm = QMarginsF(12, 10, 12.5, 10);

    ReportBand header;
    header.kind = ReportBand::Kind::ColumnHeader;
    header.heightMm = 7.5;
    header.repeatOnEveryPage = true;
    ReportObject heading;
    heading.name = QStringLiteral("HeadName");
    heading.rectMm = QRectF(0, 0, 30.3, 7.5);
    heading.text = QStringLiteral("姓名");
    heading.font.bold = true;
    heading.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    heading.frame = ReportObject::AllLines;
    heading.fillColor = QColor(0xe6, 0xe6, 0xe6);
    header.objects << heading;

    ReportBand group;
    group.kind = ReportBand::Kind::GroupHeader;
    // faultsNameTheObject clears this condition to make band 2 produce a fault.
    group.condition = QStringLiteral("F_Dept");

    ReportBand master;
    master.kind = ReportBand::Kind::MasterData;
    master.heightMm = 6;
    master.rowsPerPage = 3;
    master.keepTogether = true;
    master.startNewPage = true;
    ReportObject amount;
    amount.rectMm = QRectF(30.3, 0, 25, 6);
    // This mixes a field and a function call inside brackets. unknownNamesAreListed passes
    // "f_gz115" in lower case and expects F_gz115 not to be reported, so field names are matched
    // without regard to case.
    amount.text = QStringLiteral("[F_gz115] 元，[MoneyMinToBig(F_gz115)]");
    amount.alignment = Qt::AlignRight | Qt::AlignBottom;
    amount.frame = ReportObject::LeftLine | ReportObject::BottomLine;
    amount.displayFormat = QStringLiteral(",0.00");
    amount.wordWrap = true;
    amount.stretch = true;
    // ReportFont is built by position here, so a change to its member order silently changes what
    // this line sets.
    amount.font = ReportFont{QStringLiteral("黑体"), 12, false, true, true};
    amount.textColor = QColor(0x80, 0, 0);
    ReportObject line;
    line.kind = ReportObject::Kind::Line;
    // A line object has a zero-height rectangle. Only its width and lineWidthMm give it extent.
    line.rectMm = QRectF(0, 5.9, 200, 0);
    line.lineWidthMm = 0.5;
    ReportObject picture;
    picture.kind = ReportObject::Kind::Picture;
    picture.rectMm = QRectF(100, 0, 20, 6);
    // F_Photo is the one field named in the sample that unknownNamesAreListed leaves out of its
    // known lists. That is why it is the first name that test expects.
    picture.text = QStringLiteral("[F_Photo]");
    master.objects << amount << line << picture;

    ReportBand footer;
    footer.kind = ReportBand::Kind::PageFooter;
    ReportObject page;
    page.rectMm = QRectF(0, 0, 273, 8);
    // Page and TotalPages are built-in names. unknownNamesAreListed must not report them, even
    // though no list passed to it contains them.
    page.text = QStringLiteral("第 [Page] 页 共 [TotalPages] 页");
    footer.objects << page;

    t.bands << header << group << master << footer;
    return t;
}

} // namespace

class TstReportTemplate : public QObject
{
    Q_OBJECT

private slots:
    void savedTemplateReadsBackEqual();
    void paperSizes_data();
    void paperSizes();
    void brokenFilesNameTheirPlace_data();
    void brokenFilesNameTheirPlace();
    void missingFileIsNamed();
    void textSplitsIntoExpressions_data();
    void textSplitsIntoExpressions();
    void faultsNameTheObject();
    void unknownNamesAreListed();
};

// The JSON texts are compared before operator== so that a mismatch shows up as a readable diff.
// The file sits in a "Qr" folder that does not yet exist inside the fresh temporary directory, so
// toFile has to create missing folders to succeed.
void TstReportTemplate::savedTemplateReadsBackEqual()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qr/frTest.fr3"));
    const ReportTemplate written = sample();
    QString error;
    QVERIFY2(written.toFile(path, &error), qPrintable(error));
    const std::optional<ReportTemplate> read = ReportTemplate::fromFile(path, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->toJson(), written.toJson());
    QVERIFY(*read == written);
    // The file is for people too: indented, Chinese as it is.
    QVERIFY(written.toJson().contains("\"title\": \"员工资料一览表\""));
}

void TstReportTemplate::paperSizes_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("content");
    // Margins are left, top, right, bottom, with 15 mm on every side when none are given. Upright
    // A4: 210 − 2·15 = 180 wide and 297 − 2·15 = 267 high.
    QTest::newRow("A4 upright") << QByteArray(R"({"paper":"A4"})") << QSizeF(210, 297) << QRectF(15, 15, 180, 267);
    // Landscape swaps the sides to 297 × 210. The content is then 297 − 10 − 10 = 277 by 210 − 5 −
    // 5 = 200, starting at (10, 5).
    QTest::newRow("A4 landscape") << QByteArray(R"({"paper":"A4","orientation":"landscape","margins":[10,5,10,5]})")
                                  << QSizeF(297, 210) << QRectF(10, 5, 277, 200);
    QTest::newRow("custom slip") << QByteArray(R"({"paper":"Custom","width":241,"height":93,"margins":[5,5,5,5]})")
                                 << QSizeF(241, 93) << QRectF(5, 5, 231, 83);
}

void TstReportTemplate::paperSizes()
{
    QFETCH(QByteArray, page);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, content);
    QString error;
    // The page fragment is wrapped in a whole document. An empty "bands" array is accepted, but a
    // missing one is a fault (see "no bands").
    const auto t = ReportTemplate::fromJson(R"({"page":)" + page + R"(,"bands":[]})", &error);
    QVERIFY2(t, qPrintable(error));
    QCOMPARE(t->paper.sizeMm(), size);
    QCOMPARE(t->paper.contentMm(), content);
}

void TstReportTemplate::brokenFilesNameTheirPlace_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("place");
    // The doubled comma sits on the third line of this text, so a syntax error is reported by line
    // number, counted from 1.
    QTest::newRow("not json") << QByteArray("{\n  \"bands\": [\n    {\"kind\": \"masterData\",, }\n  ]\n}") << QStringLiteral("第 3 行");
    QTest::newRow("no bands") << QByteArray(R"({"title":"x"})") << QStringLiteral("bands");
    // "masterdata" differs from "masterData" only in case and is still refused, so band kinds are
    // case-sensitive. Bands are counted from 1.
    QTest::newRow("unknown band") << QByteArray(R"({"bands":[{"kind":"pageHeader"},{"kind":"masterdata"}]})")
                                  << QStringLiteral("第 2 个带区");
    // Object faults name both the band's number and its display name, and then the object's number
    // within that band.
    QTest::newRow("unknown object") << QByteArray(R"({"bands":[{"kind":"masterData","objects":[{"type":"text"},{"type":"circle"}]}]})")
                                    << QStringLiteral("第 1 个带区“主数据”的第 2 个对象");
    QTest::newRow("bad alignment") << QByteArray(R"({"bands":[{"kind":"pageFooter","objects":[{"align":"middle leftish"}]}]})")
                                   << QStringLiteral("第 1 个带区“页脚”的第 1 个对象");
    QTest::newRow("negative size") << QByteArray(R"({"bands":[{"kind":"reportTitle","objects":[{"width":-3}]}]})")
                                   << QStringLiteral("第 1 个带区“报表标题”的第 1 个对象");
    QTest::newRow("unknown paper") << QByteArray(R"({"page":{"paper":"A9"},"bands":[]})") << QStringLiteral("页面设置");
    // The two 80 mm side margins total 160 mm, which is wider than an A5 sheet's 148 mm, leaving
    // no content area.
    QTest::newRow("margins fill the paper") << QByteArray(R"({"page":{"paper":"A5","margins":[80,10,80,10]},"bands":[]})")
                                            << QStringLiteral("页面设置");
}

void TstReportTemplate::brokenFilesNameTheirPlace()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, place);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frBroken.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are written directly, bypassing toFile, so malformed content reaches fromFile
    // unchanged.
    file.write(json);
    file.close();
    QString error;
    QVERIFY(!ReportTemplate::fromFile(path, &error));
    QVERIFY2(error.contains(QStringLiteral("frBroken.fr3")), qPrintable(error));
    QVERIFY2(error.contains(place), qPrintable(error));
}

void TstReportTemplate::missingFileIsNamed()
{
    QString error;
    // A path under a directory that does not exist. The error must say the file is missing ("不存在")
    // and name the file.
    QVERIFY(!ReportTemplate::fromFile(QStringLiteral("/nonexistent/Qr/frNone.fr3"), &error));
    QVERIFY2(error.contains(QStringLiteral("不存在")) && error.contains(QStringLiteral("frNone.fr3")), qPrintable(error));
}

void TstReportTemplate::textSplitsIntoExpressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts"); // expressions marked with "="
    QTest::addColumn<bool>("broken");
    QTest::newRow("plain") << QStringLiteral("工资条") << QStringList{QStringLiteral("工资条")} << false;
    // Spaces inside brackets are trimmed, so "[ TotalPages ]" yields the expression "TotalPages".
    // The text around each expression is kept exactly, blanks included.
    QTest::newRow("pages") << QStringLiteral("第 [Page] 页 共 [ TotalPages ] 页")
                           << QStringList{QStringLiteral("第 "), QStringLiteral("=Page"), QStringLiteral(" 页 共 "),
                                          QStringLiteral("=TotalPages"), QStringLiteral(" 页")}
                           << false;
    // A "]" inside a double-quoted string does not close the expression.
    QTest::newRow("bracket in a quoted pattern")
        << QStringLiteral("[Format(F_x, \"[0]\")]") << QStringList{QStringLiteral("=Format(F_x, \"[0]\")")} << false;
    // "[[" stands for a literal "[". The following "注] " then stays plain text and joins it,
    // giving one literal part "[注] ".
    QTest::newRow("doubled bracket") << QStringLiteral("[[注] [F_Mem]")
                                     << QStringList{QStringLiteral("[注] "), QStringLiteral("=F_Mem")} << false;
    // An unclosed bracket leaves the whole text as one literal part and sets an error, so the
    // caller still gets printable text.
    QTest::newRow("unclosed") << QStringLiteral("合计 [Sum(F_x)") << QStringList{QStringLiteral("合计 [Sum(F_x)")} << true;
}

void TstReportTemplate::textSplitsIntoExpressions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QFETCH(bool, broken);
    QString error;
    QStringList got;
    for (const ReportTextPart &part : ReportTemplate::splitText(text, &error))
        got << (part.isExpression ? QStringLiteral("=") + part.text : part.text);
    QCOMPARE(got, parts);
    // A non-empty error is how splitText signals a broken text. Its returned parts are compared
    // whether or not there is an error.
    QCOMPARE(!error.isEmpty(), broken);
}

void TstReportTemplate::faultsNameTheObject()
{
    ReportTemplate t = sample();
    // The untouched sample must have no faults, so each fault below comes from exactly one of the
    // two edits.
    QVERIFY2(t.faults().isEmpty(), qPrintable(t.faults().join(QLatin1Char('\n'))));
    t.bands[2].objects[0].name = QStringLiteral("Amount");
    // The bracket closes but the parenthesis of Format does not. An expression with unbalanced
    // parentheses is a fault even though splitText would find its end.
    t.bands[2].objects[0].text = QStringLiteral("[Format(F_gz115, \"0.00\"]");
    t.bands[1].condition.clear();
    const QStringList faults = t.faults();
    // Faults come out in band order, and band and object numbers count from 1. The named object's
    // name appears in quotes after its number.
    QCOMPARE(faults.size(), 2);
    QVERIFY2(faults.at(0).startsWith(QStringLiteral("第 2 个带区“分组头”")), qPrintable(faults.at(0)));
    QVERIFY2(faults.at(1).startsWith(QStringLiteral("第 3 个带区“主数据”的第 1 个对象“Amount”")), qPrintable(faults.at(1)));
}

void TstReportTemplate::unknownNamesAreListed()
{
    ReportTemplate t = sample();
    // Names to check are appended to the footer text. Only those the three lists below do not
    // cover may be reported.
    t.bands[3].objects[0].text += QStringLiteral(" [SysInfo.F_Phone] [memoDate] [F_Nmae] [Count(frxDM)] [Sum(frxDD.F_Pric)]");
    // Traced: f_gz115 matches F_gz115 regardless of case. memoDate is in the third list.
    // SysInfo.F_Phone and Count(frxDM) are not reported. F_Nmae matches nothing. frxDD.F_Pric is
    // reported with its prefix because it differs from F_Price.
    const QStringList unknown = t.unknownNames({QStringLiteral("f_gz115"), QStringLiteral("F_Dept"), QStringLiteral("F_Name")},
                                               {QStringLiteral("F_Price")}, {QStringLiteral("memoDate")});
    // The result follows the template's order. The picture in band 3 comes before the footer text
    // in band 4, and no name is listed twice.
    QCOMPARE(unknown, (QStringList{QStringLiteral("F_Photo"), QStringLiteral("F_Nmae"), QStringLiteral("frxDD.F_Pric")}));
}

QTEST_GUILESS_MAIN(TstReportTemplate)
#include "tst_reporttemplate.moc"
