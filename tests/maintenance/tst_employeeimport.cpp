// Importing employees from .xlsx, .xls and .csv: cells as a person sees them,
// every row checked before anything is written, all rows or none.

#include "support/TestProgram.h"

#include "app/WorkbookReader.h"
#include "app/WorkbookWriter.h"
#include "maintenance/EmployeeImport.h"

#include <QStringEncoder>
#include <QTest>

namespace {

// FIXTURES must expand to a string literal, since QStringLiteral takes only literals; the
// committed employees.xls lives in that folder.
const QString kFixtures = QStringLiteral(FIXTURES);
const QStringList kHeadings{QStringLiteral("编号"),     QStringLiteral("姓名"),     QStringLiteral("性别"),
                            QStringLiteral("部门"),     QStringLiteral("职务"),     QStringLiteral("联系电话"),
                            QStringLiteral("银行帐号"), QStringLiteral("备注"),     QStringLiteral("入职日期")};

// The rows of the committed .xls fixture, as the person who typed them sees them.
const QList<QStringList> kSeen{
    kHeadings,
    {QStringLiteral("0012"), QStringLiteral("张三"), QStringLiteral("男"), QStringLiteral("裁剪车间"), QStringLiteral("组长"),
     QStringLiteral("13800138000"), QStringLiteral("6222 0200"), QStringLiteral("说 \"好\""), QStringLiteral("2024-03-05")},
    {QStringLiteral("1001"), QStringLiteral("李四"), QStringLiteral("女"), QStringLiteral("缝纫车间"), QString(),
     QStringLiteral("8765.5")},
    {},
    {QStringLiteral("a7"), QStringLiteral("王五")},
};

// Builds an .xlsx holding the rows of kSeen with real cell types: the phone and code 1001 as
// General numbers and the hire date as a date cell formatted yyyy-mm-dd. The second sheet exists
// so sheetNames lists two sheets, as for the .xls.
QString xlsxFixture(const QString &folder)
{
    const QString path = folder + QStringLiteral("/员工 名单.xlsx");
    WorkbookWriter book(path);
    book.addSheet(QStringLiteral("员工 \"甲\""));
    for (int c = 0; c < kHeadings.size(); ++c)
        book.writeText(0, c, kHeadings.at(c));
    const QStringList first = kSeen.at(1);
    // Column 5, the phone, is written as a number just below, and column 8, the date, after it.
    for (int c = 0; c < 8; ++c)
        if (c != 5)
            book.writeText(1, c, first.at(c));
    book.writeNumber(1, 5, 13800138000.0, QStringLiteral("General"));
    book.writeDateTime(1, 8, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QStringLiteral("yyyy-mm-dd"));
    book.writeNumber(2, 0, 1001, QStringLiteral("General"));
    // Only columns 1 to 3; duty at column 4 stays empty, matching the empty cell in kSeen.
    for (int c = 1; c < 4; ++c)
        book.writeText(2, c, kSeen.at(2).at(c));
    book.writeNumber(2, 5, 8765.5, QStringLiteral("General"));
    book.writeText(4, 0, QStringLiteral("a7"));
    book.writeText(4, 1, QStringLiteral("王五"));
    book.addSheet(QStringLiteral("其他"));
    book.writeText(0, 0, QStringLiteral("x"));
    // qFatal aborts the whole run, since no check here can mean anything without the workbook.
    if (!book.close())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray csvText()
{
    // The same rows as kSeen with CRLF line ends, an empty line for the blank row, and the remark
    // quoted with doubled quotes so it reads 说 "好" once parsed.
    return QStringLiteral("编号,姓名,性别,部门,职务,联系电话,银行帐号,备注,入职日期\r\n"
                          "0012,张三,男,裁剪车间,组长,13800138000,6222 0200,\"说 \"\"好\"\"\",2024-03-05\r\n"
                          "1001,李四,女,缝纫车间,,8765.5\r\n"
                          "\r\n"
                          "a7,王五\r\n")
        .toUtf8();
}

// Writes csvText in the named encoding; the kind also names the file, and the reader is expected
// to name the sheet after it, as 员工_GBK. Plain UTF-8 keeps the bytes as they are.
QString csvFixture(const QString &folder, const QString &encoding)
{
    const QString path = folder + QStringLiteral("/员工_%1.csv").arg(encoding);
    QByteArray bytes = csvText();
    if (encoding == QLatin1String("GBK")) {
        QStringEncoder gbk("GB18030");
        bytes = gbk(QString::fromUtf8(bytes));
    } else if (encoding == QLatin1String("UTF-8 BOM")) {
        // Prepends the UTF-8 byte-order mark this branch is named for.
        bytes.prepend("\xEF\xBB\xBF");
    }
    writeFile(path, bytes);
    return path;
}

// The .xls is a committed file; the other kinds are written fresh into the program's folder on
// each run.
QString fixture(const QString &kind, const TestProgram &program)
{
    if (kind == QLatin1String("xls"))
        return kFixtures + QStringLiteral("/employees.xls");
    if (kind == QLatin1String("xlsx"))
        return xlsxFixture(program.dir());
    return csvFixture(program.dir(), kind);
}

// Drops trailing empty cells, so {"a7", "王五", "", ""} becomes {"a7", "王五"} and an all-empty row
// becomes {}.
QStringList trimmed(QStringList row)
{
    while (!row.isEmpty() && row.last().isEmpty())
        row.removeLast();
    return row;
}

ImportSheet sheetFrom(const QString &path)
{
    WorkbookReader book;
    if (!book.open(path))
        qFatal("cannot read %s", qPrintable(path));
    return EmployeeImport::sheetOf(book, 0);
}

// Reads the eight imported columns in F_ID order, each as text; a NULL comes back as an empty
// string through QVariant::toString.
QList<QStringList> employees(TdmData &dm)
{
    RowSet rows;
    dm.OpenQuery(QStringLiteral("select F_Code, F_Name, F_Sex, F_Dept, F_Duty, F_Phone, F_bank, F_Mem from t_employee order by F_ID"), rows);
    QList<QStringList> result;
    for (const QVariantList &row : rows.rows()) {
        QStringList texts;
        for (const QVariant &v : row)
            texts.append(v.toString());
        result.append(texts);
    }
    return result;
}

// The stored mapping with only code and name fed by the sheet.
QList<ImportMapping> codeAndName(EmployeeImport &import)
{
    // Relies on code and name being the first two entries: of the eight, entries 2 to 7 lose their
    // column.
    QList<ImportMapping> mapping = import.loadMapping();
    for (int i = 2; i < mapping.size(); ++i)
        mapping[i].column.clear();
    return mapping;
}

const QString kSuccess = QStringLiteral("导入非常成功，请检查资料表核对！");
const QString kRefusedHead = QStringLiteral("以下各行不能导入，请修改或删除后再点“完成”：\n");

} // namespace

class TstEmployeeImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsAsAPersonSeesThem_data();
    void cellsAsAPersonSeesThem();
    void importsEachFormat_data();
    void importsEachFormat();
    void mappingClearedForOneField();
    void everyMappingCleared();
    void aHeadingTheSheetLacks();
    void rowsThatCannotBeWritten_data();
    void rowsThatCannotBeWritten();
    void allRowsOrNone();
};

void TstEmployeeImport::cellsAsAPersonSeesThem_data()
{
    // Two workbook formats and three CSV encodings; for CSV the kind string also picks the
    // encoding and the file name.
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"xlsx", "xls", "UTF-8", "UTF-8 BOM", "GBK"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TstEmployeeImport::cellsAsAPersonSeesThem()
{
    QFETCH(QString, kind);
    TestProgram program;
    WorkbookReader book;
    QVERIFY2(book.open(fixture(kind, program)), qPrintable(book.errorText()));
    // Workbooks carry both sheets; a CSV has one sheet named after its file.
    if (kind == QLatin1String("xlsx") || kind == QLatin1String("xls"))
        QCOMPARE(book.sheetNames(), (QStringList{QStringLiteral("员工 \"甲\""), QStringLiteral("其他")}));
    else
        QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("员工_") + kind});
    QList<QStringList> seen;
    for (const QStringList &row : book.displayRows(0))
        seen.append(trimmed(row));
    QCOMPARE(seen, kSeen);
}

void TstEmployeeImport::importsEachFormat_data() { cellsAsAPersonSeesThem_data(); }

void TstEmployeeImport::importsEachFormat()
{
    QFETCH(QString, kind);
    TestProgram program;
    TdmData &dm = program.connect();
    EmployeeImport import(dm);
    const QList<ImportMapping> mapping = import.loadMapping();
    // Eight stored fields, the first captioned 员工编号.
    QCOMPARE(mapping.size(), 8);
    QCOMPARE(mapping.first().caption, QStringLiteral("员工编号"));
    QList<ImportRow> rows;
    QVERIFY(EmployeeImport::buildPreview(sheetFrom(fixture(kind, program)), mapping, rows));
    // Preview rows keep sheet row numbers with the headings as row 1: 0012 is row 2, 1001 row 3,
    // the blank row 4 at index 2, and a7 row 5; the problem messages elsewhere count rows the same
    // way.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(2).sheetRow, 4);
    rows.removeAt(2); // the blank row, deleted on the preview page
    QVERIFY(import.write(mapping, rows));
    QCOMPARE(program.prompter.texts(), QStringList{kSuccess});
    // Cells the sheet lacks arrive as empty text, so 1001 has no duty, bank or remark and a7 only
    // a code and a name.
    QCOMPARE(employees(dm),
             (QList<QStringList>{
                 {QStringLiteral("0012"), QStringLiteral("张三"), QStringLiteral("男"), QStringLiteral("裁剪车间"),
                  QStringLiteral("组长"), QStringLiteral("13800138000"), QStringLiteral("6222 0200"), QStringLiteral("说 \"好\"")},
                 {QStringLiteral("1001"), QStringLiteral("李四"), QStringLiteral("女"), QStringLiteral("缝纫车间"), QString(),
                  QStringLiteral("8765.5"), QString(), QString()},
                 {QStringLiteral("a7"), QStringLiteral("王五"), QString(), QString(), QString(), QString(), QString(), QString()}}));
}

void TstEmployeeImport::mappingClearedForOneField()
{
    TestProgram program;
    TdmData &dm = program.connect();
    EmployeeImport import(dm);
    QList<ImportMapping> mapping = import.loadMapping();
    QCOMPARE(mapping.size(), 8); // a failure here, not a crash below
    mapping[3].column.clear(); // 部门
    QList<ImportRow> rows;
    QVERIFY(EmployeeImport::buildPreview(sheetFrom(kFixtures + QStringLiteral("/employees.xls")), mapping, rows));
    rows.removeAt(2);
    QVERIFY(import.write(mapping, rows));
    // F_Dept <> '' counts no NULL rows either, so the check passes whether the skipped field is
    // stored empty or NULL; only 张三 and 李四 have a sex.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee where F_Dept <> ''")), 0);
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee where F_Sex <> ''")), 2);
    // The stored mapping stays as it was.
    QCOMPARE(import.loadMapping().value(3).column, QStringLiteral("部门"));
}

// With no column mapped the preview is empty, and writing nothing still succeeds.
void TstEmployeeImport::everyMappingCleared()
{
    TestProgram program;
    TdmData &dm = program.connect();
    EmployeeImport import(dm);
    QList<ImportMapping> mapping = import.loadMapping();
    for (ImportMapping &m : mapping)
        m.column.clear();
    QList<ImportRow> rows;
    QVERIFY(EmployeeImport::buildPreview(sheetFrom(kFixtures + QStringLiteral("/employees.xls")), mapping, rows));
    QVERIFY(rows.isEmpty());
    QVERIFY(import.write(mapping, rows));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 0);
}

void TstEmployeeImport::aHeadingTheSheetLacks()
{
    TestProgram program;
    TdmData &dm = program.connect();
    EmployeeImport import(dm);
    QList<ImportMapping> mapping = import.loadMapping();
    QCOMPARE(mapping.size(), 8);
    // 名字 is not a heading of the sheet, so the preview is refused with a message naming it.
    mapping[1].column = QStringLiteral("名字");
    QList<ImportRow> rows;
    QVERIFY(!EmployeeImport::buildPreview(sheetFrom(kFixtures + QStringLiteral("/employees.xls")), mapping, rows));
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("字段“名字”出错，导入失败！")});
}

void TstEmployeeImport::rowsThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QStringList>("problems");
    const QString head = QStringLiteral("编号,姓名\n");
    // Rows count the heading as 1. Worked: ab1 at row 2 and AB1 at row 4 clash once case is
    // ignored; old7 clashes with OLD7 inserted by the test; a name of spaces counts as empty; a
    // blank row yields both problems, code first; 51 copies of one character exceed the
    // 50-character limit by one.
    QTest::newRow("a blank row") << head + QStringLiteral("N1,甲\n,\nN2,乙\n")
                                 << QStringList{QStringLiteral("第3行：员工编号为空"), QStringLiteral("第3行：员工姓名为空")};
    QTest::newRow("a code without a name") << head + QStringLiteral("N1,甲\nN2,  \n")
                                           << QStringList{QStringLiteral("第3行：员工姓名为空")};
    QTest::newRow("a code twice in the sheet, in other case")
        << head + QStringLiteral("ab1,甲\nN2,乙\nAB1,丙\n") << QStringList{QStringLiteral("第4行：员工编号“AB1”与第2行重复")};
    QTest::newRow("a code in the register") << head + QStringLiteral("N1,甲\nold7,乙\n")
                                            << QStringList{QStringLiteral("第3行：员工编号“old7”已存在")};
    QTest::newRow("a name too long") << head + QStringLiteral("N1,") + QString(51, QChar(0x5F20)) + QLatin1Char('\n')
                                     << QStringList{QStringLiteral("第2行：“员工姓名”最多只能填写50个字")};
}

void TstEmployeeImport::rowsThatCannotBeWritten()
{
    QFETCH(QString, csv);
    QFETCH(QStringList, problems);
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values('OLD7', '老员工')")));
    const QString path = program.path(QStringLiteral("list.csv"));
    writeFile(path, csv.toUtf8());
    EmployeeImport import(dm);
    const QList<ImportMapping> mapping = codeAndName(import);
    QList<ImportRow> rows;
    QVERIFY(EmployeeImport::buildPreview(sheetFrom(path), mapping, rows));
    // problems lists every refused row at once, and write shows them all in one message under
    // kRefusedHead and writes nothing, so only the register row remains.
    QCOMPARE(import.problems(mapping, rows), problems);
    QVERIFY(!import.write(mapping, rows));
    QCOMPARE(program.prompter.texts(), QStringList{kRefusedHead + problems.join(QLatin1Char('\n'))});
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 1);
}

void TstEmployeeImport::allRowsOrNone()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The third row is refused by the database itself, after two were written.
    QVERIFY(program.refuseInserts(QStringLiteral("t_employee"), QStringLiteral("new.F_Code = 'N3'")));
    // Five rows, N1 to N5, with names 员工1 to 员工5.
    QString csv = QStringLiteral("编号,姓名\n");
    for (int i = 1; i <= 5; ++i)
        csv += QStringLiteral("N%1,员工%1\n").arg(i);
    const QString path = program.path(QStringLiteral("list.csv"));
    writeFile(path, csv.toUtf8());
    EmployeeImport import(dm);
    const QList<ImportMapping> mapping = codeAndName(import);
    QList<ImportRow> rows;
    QVERIFY(EmployeeImport::buildPreview(sheetFrom(path), mapping, rows));
    QVERIFY(!import.write(mapping, rows));
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("导入失败，请联系管理人员.....")});
    // A count of zero means N1 and N2 were rolled back, and the next check shows no transaction
    // stays open.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 0);
    QVERIFY(!dm.ADOcnn().inTransaction());
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstEmployeeImport)
#include "tst_employeeimport.moc"
