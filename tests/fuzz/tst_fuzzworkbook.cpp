// The workbook reader under a seeded mutator. Real workbooks written by the
// program's own writer are taken apart, one of their parts is mutated and
// the archive put together again (so the mutation reaches the XML, not
// just the zip's checksums), or the archive's bytes are mutated as they
// are. Excel 97-2003 files (real ones, as offices keep them) and lists in
// CSV (UTF-8, with a byte order mark, GBK) have their bytes mutated.
// Nothing may crash, hang or grow without bound; a refusal has a message.

#include "Mutator.h"
#include "support/TestProgram.h"

#include "app/WorkbookReader.h"
#include "app/WorkbookWriter.h"

#include <QDir>
#include <QStringEncoder>
#include <QTest>

#include <malloc.h>
#include <sys/resource.h>
#include <unzip.h>
#include <zip.h>

namespace {

using Parts = QList<std::pair<QByteArray, QByteArray>>; // name, content

Parts readParts(const QString &path)
{
    Parts parts;
    unzFile archive = unzOpen64(QFile::encodeName(path).constData());
    if (!archive)
        return parts;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzOpenCurrentFile(archive) != UNZ_OK)
            break;
        QByteArray content;
        char buffer[16384];
        int n;
        while ((n = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0)
            content.append(buffer, n);
        unzCloseCurrentFile(archive);
        parts.append({QByteArray(name), content});
    }
    unzClose(archive);
    return parts;
}

bool writeParts(const QString &path, const Parts &parts)
{
    QFile::remove(path);
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;
    for (const auto &[name, content] : parts) {
        zipOpenNewFileInZip64(archive, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 0);
        zipWriteInFileInZip(archive, content.constData(), unsigned(content.size()));
        zipCloseFileInZip(archive);
    }
    return zipClose(archive, nullptr) == ZIP_OK;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Workbooks as the program writes them: texts, numbers in formats, dates,
// blanks, Chinese sheet names, two sheets.
QStringList writeCorpus(const QString &folder)
{
    QStringList files;
    for (int book = 0; book < 3; ++book) {
        const QString path = QDir(folder).filePath(QStringLiteral("seed%1.xlsx").arg(book));
        WorkbookWriter writer(path);
        writer.addSheet(QStringLiteral("员工资料"));
        for (int r = 0; r < 4 + book * 3; ++r) {
            writer.writeText(r, 0, QStringLiteral("E%1'\"<&>").arg(r));
            writer.writeText(r, 1, QStringLiteral("张三%1").arg(r), QStringLiteral("@"), r == 0);
            writer.writeNumber(r, 2, r * 1234.5678, QStringLiteral("#,##0.00"));
            writer.writeDateTime(r, 3, QDateTime(QDate(2024, 5, 1 + r), QTime(8, 30)), QStringLiteral("yyyy-mm-dd"));
            writer.writeBlank(r, 4 + book, QStringLiteral("0.00"));
        }
        if (book == 2) {
            writer.addSheet(QStringLiteral("第二页"));
            writer.writeNumber(30, 27, -0.0001, QStringLiteral("0.0000"));
        }
        if (!writer.close())
            qFatal("cannot write the seed workbook: %s", qPrintable(writer.errorText()));
        files.append(path);
    }
    return files;
}

const QList<QByteArray> dictionary{"<row r=\"1048577\">", "<row r=\"2000000000\">", "<c r=\"XFD1\">",
                                   "<c r=\"ZZZZZZZZZ9\">", "<c r=\"A1\" t=\"s\"><v>999999</v></c>",
                                   "<c t=\"inlineStr\"><is><t>x</t></is></c>", "<v>1e309</v>", "<si><t>", "</t></si>",
                                   "<xf numFmtId=\"164\"/>", "<numFmt numFmtId=\"164\" formatCode=\"@\"/>",
                                   "<sheet name=\"x\" r:id=\"rId9\"/>", "Target=\"/../../etc/passwd\"", "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\">]>",
                                   "&a;", "<![CDATA[", "]]>", "\xef\xbb\xbf", "\0"};

// Little-endian numbers that sector chains, record lengths and counts of
// an Excel 97-2003 file go wrong with.
const QList<QByteArray> binaryDictionary{QByteArray("\xff\xff\xff\xff", 4), QByteArray("\xfe\xff\xff\xff", 4),
                                         QByteArray("\xfd\xff\xff\xff", 4), QByteArray("\x00\x00\x00\x00", 4),
                                         QByteArray("\xff\xff\xff\x7f", 4), QByteArray("\xff\xff", 2),
                                         QByteArray("\x00\x00", 2), QByteArray("\x00\x01", 2),
                                         QByteArray("\x09\x08\x10\x00", 4), QByteArray("\xfc\x00", 2),
                                         QByteArray("\x0a\x00\x00\x00", 4)};

const QList<QByteArray> csvDictionary{"\"", "\"\"", ",", ",,,,,,,,", "\r\n", "\r", "\n", "\xef\xbb\xbf",
                                      "\x81", "\xfe\xfe", "\xc3\x28", "\xe4\xb8", QByteArray("\0", 1), "\"\n\"",
                                      "\xd5\xc5\xc8\xfd"};

// Lists as offices save them: quoted fields with commas, line breaks and
// doubled quotes, Chinese, CRLF and LF, in UTF-8, with a BOM, and in GBK.
QList<QByteArray> csvCorpus()
{
    const QString text = QStringLiteral("编号,姓名,性别,部门,职务,联系电话,银行帐号,备注\r\n"
                                        "0012,张三,男,缝纫,组长,13800000001,6222-0001,\"夜班, 周末\"\r\n"
                                        "E02,\"O\"\"Neil\",女,包装,,,,\"两行\n的备注\"\r\n"
                                        ",,,,,,,\r\n"
                                        "03,赵六,男,包装,,,'6222,\n");
    QStringEncoder gbk("GB18030");
    const QByteArray utf8 = text.toUtf8();
    return {utf8, QByteArray("\xef\xbb\xbf") + utf8, gbk(text), utf8.left(60)};
}

// Reads one mutated file as the import does, and keeps the figures.
struct Tally
{
    qint64 tried = 0, opened = 0, cells = 0, slowestMs = 0;

    // Empty when the reader behaved: it opened the file and gave its cells,
    // or refused it with a message, within two seconds.
    QString read(const QString &path)
    {
        QElapsedTimer one;
        one.start();
        WorkbookReader reader;
        ++tried;
        if (reader.open(path)) {
            ++opened;
            for (int sheet = 0; sheet < reader.sheetNames().size(); ++sheet)
                for (const QStringList &row : reader.displayRows(sheet))
                    cells += row.size();
        } else if (reader.errorText().isEmpty()) {
            return QStringLiteral("refused without a message");
        }
        slowestMs = qMax(slowestMs, one.elapsed());
        if (one.elapsed() > 2000)
            return QStringLiteral("took %1 ms").arg(one.elapsed());
        return {};
    }
};

// The bytes of seed files mutated, each written as `name` and read.
QString fuzzBytes(const QString &path, const QList<QByteArray> &seeds, const QList<QByteArray> &dictionary,
                  int defaultSeconds, const char *what)
{
    FuzzBudget budget(defaultSeconds);
    Mutator random(budget.seed);
    Tally tally;
    while (budget.more()) {
        writeBytes(path, random.mutate(seeds.at(random.below(int(seeds.size()))), dictionary, seeds));
        const QString fault = tally.read(path);
        if (!fault.isEmpty()) {
            QFile::copy(path, path + QStringLiteral(".failed"));
            return QStringLiteral("%1 (seed %2, input %3, kept as %4.failed)").arg(fault).arg(budget.seed).arg(tally.tried).arg(path);
        }
    }
    qInfo("%s fuzz: seed %llu, %lld inputs tried, %lld opened, %lld cells read, slowest %lld ms", what, budget.seed,
          tally.tried, tally.opened, tally.cells, tally.slowestMs);
    return {};
}

} // namespace

class tst_FuzzWorkbook : public QObject
{
    Q_OBJECT

private slots:
    // A reader that grows without bound fails here at once, instead of
    // taking the machine's memory with it.
    void initTestCase()
    {
        const rlimit limit{3ULL << 30, 3ULL << 30};
        setrlimit(RLIMIT_AS, &limit);
    }
    void cellsBeyondTheSheetAreRefused_data();
    void cellsBeyondTheSheetAreRefused();
    void mutatedWorkbooks();
    void xlsDimensionsBeyondItsCells();
    void foundFiles_data();
    void foundFiles();
    void mutatedXlsFiles();
    void mutatedCsvFiles();
};

// A cell or row number past the sheet's end (1,048,576 rows, 16,384
// columns, XFD) would make the reader fill the rows before it: billions.
void tst_FuzzWorkbook::cellsBeyondTheSheetAreRefused_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("row number") << QByteArray("<row r=\"1\"") << QByteArray("<row r=\"2000000000\"");
    QTest::newRow("cell row") << QByteArray("<row r=\"1\"") << QByteArray("<row r=\"1048577\"");
    QTest::newRow("column") << QByteArray("r=\"A1\"") << QByteArray("r=\"ZZZZZZZZ1\"");
    QTest::newRow("column past XFD") << QByteArray("r=\"A1\"") << QByteArray("r=\"XFE1\"");
}

void tst_FuzzWorkbook::cellsBeyondTheSheetAreRefused()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    TestProgram program(TestProgram::WithoutDatabase);
    const QStringList seeds = writeCorpus(program.dir());
    Parts parts = readParts(seeds.first());
    bool replaced = false;
    for (auto &[name, content] : parts)
        if (name == "xl/worksheets/sheet1.xml" && content.contains(from)) {
            content.replace(from, to);
            replaced = true;
        }
    QVERIFY(replaced);
    const QString path = program.path(QStringLiteral("far.xlsx"));
    QVERIFY(writeParts(path, parts));
    WorkbookReader reader;
    QVERIFY(reader.open(path));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(reader.rows(0).isEmpty());
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY2(reader.errorText().contains(QStringLiteral("超出")), qPrintable(reader.errorText()));
}

void tst_FuzzWorkbook::mutatedWorkbooks()
{
    TestProgram program(TestProgram::WithoutDatabase);
    const QStringList seeds = writeCorpus(program.dir());
    QList<Parts> seedParts;
    QList<QByteArray> seedBytes, xmlPieces;
    for (const QString &seed : seeds) {
        seedParts.append(readParts(seed));
        seedBytes.append(readFile(seed));
        for (const auto &part : seedParts.last())
            xmlPieces.append(part.second);
    }
    FuzzBudget budget(15);
    Mutator random(budget.seed);
    const QString path = program.path(QStringLiteral("fuzzed.xlsx"));
    Tally tally;
    while (budget.more()) {
        const int which = random.below(int(seeds.size()));
        if (random.below(8) == 0) {
            writeBytes(path, random.mutate(seedBytes.at(which), {}, seedBytes));
        } else {
            Parts parts = seedParts.at(which);
            auto &part = parts[random.below(int(parts.size()))];
            part.second = random.mutate(part.second, dictionary, xmlPieces);
            QVERIFY(writeParts(path, parts));
        }
        const QString fault = tally.read(path);
        if (!fault.isEmpty()) {
            QFile::copy(path, program.path(QStringLiteral("failed.xlsx")));
            QFAIL(qPrintable(QStringLiteral("a workbook %1 (seed %2, input %3)").arg(fault).arg(budget.seed).arg(tally.tried)));
        }
    }
    qInfo("workbook fuzz: seed %llu, %lld inputs tried, %lld opened, %lld cells read, slowest %lld ms", budget.seed,
          tally.tried, tally.opened, tally.cells, tally.slowestMs);
}

// An Excel 97-2003 sheet states its dimensions, up to 65,536 rows by 256
// columns, whatever it holds: a file of a few kilobytes that claims the
// whole sheet must be read in memory for the cells it has.
void tst_FuzzWorkbook::xlsDimensionsBeyondItsCells()
{
    TestProgram program(TestProgram::WithoutDatabase);
    const QString seed = QStringLiteral(XLS_CORPUS).section(QLatin1Char('|'), 0, 0);
    QByteArray bytes = readFile(seed);
    // The DIMENSIONS record (0x0200, 14 bytes): first row, row after the last, first column, column after the last.
    const qsizetype at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
    QVERIFY(at > 0);
    const char wholeSheet[] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bytes.replace(at + 4, sizeof wholeSheet, wholeSheet, sizeof wholeSheet);
    const QString path = program.path(QStringLiteral("whole sheet.xls"));
    writeBytes(path, bytes);

    WorkbookReader stated;
    QVERIFY(stated.open(seed));
    const size_t heldBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    WorkbookReader claimed;
    QVERIFY2(claimed.open(path), qPrintable(claimed.errorText()));
    const size_t held = mallinfo2().uordblks + mallinfo2().hblkhd - heldBefore;
    qInfo("a sheet claiming 65,536 x 256 cells holds %zu KB once read", held / 1024);
    QVERIFY2(held < 16 * 1024 * 1024, qPrintable(QStringLiteral("%1 KB held").arg(held / 1024)));
    QCOMPARE(claimed.displayRows(0), stated.displayRows(0));
}

// Files the fuzzing found that once crashed or hung a reader, kept beside
// this test: each is now read or refused with a message, and this process
// goes on.
void tst_FuzzWorkbook::foundFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    const QDir found(QStringLiteral(FOUND_DIR));
    for (const QString &name : found.entryList(QDir::Files))
        QTest::newRow(qPrintable(name)) << found.filePath(name) << name.contains(QStringLiteral("-bad-"));
}

void tst_FuzzWorkbook::foundFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, refused);
    WorkbookReader reader;
    QCOMPARE(!reader.open(path), refused);
    if (refused)
        QCOMPARE(reader.errorText(), QStringLiteral("不是有效的 Excel 工作簿：") + path);
}

void tst_FuzzWorkbook::mutatedXlsFiles()
{
    TestProgram program(TestProgram::WithoutDatabase);
    QList<QByteArray> seeds;
    for (const QString &file : QStringLiteral(XLS_CORPUS).split(QLatin1Char('|'))) {
        seeds.append(readFile(file));
        QVERIFY2(!seeds.last().isEmpty(), qPrintable(file));
        WorkbookReader reader;
        QVERIFY2(reader.open(file), qPrintable(reader.errorText()));
    }
    const QString fault = fuzzBytes(program.path(QStringLiteral("fuzzed.xls")), seeds, binaryDictionary, 10, "xls");
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("an .xls file ") + fault));
}

void tst_FuzzWorkbook::mutatedCsvFiles()
{
    TestProgram program(TestProgram::WithoutDatabase);
    const QString fault = fuzzBytes(program.path(QStringLiteral("fuzzed.csv")), csvCorpus(), csvDictionary, 10, "csv");
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("a .csv file ") + fault));
}

QTEST_GUILESS_MAIN(tst_FuzzWorkbook)
#include "tst_fuzzworkbook.moc"
