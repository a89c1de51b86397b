// The workbook reader under a seeded mutator. Real workbooks written by the
// program's own writer are taken apart, one of their parts is mutated and
// the archive put together again (so the mutation reaches the XML, not
// just the zip's checksums), or the archive's bytes are mutated as they
// are. Nothing may crash, hang or grow without bound; a refusal has a message.

#include "Mutator.h"
#include "support/TestProgram.h"

#include "app/WorkbookReader.h"
#include "app/WorkbookWriter.h"

#include <QDir>
#include <QTest>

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
    qint64 tried = 0, opened = 0, cells = 0, slowestMs = 0;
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
        QElapsedTimer one;
        one.start();
        WorkbookReader reader;
        ++tried;
        if (reader.open(path)) {
            ++opened;
            for (int sheet = 0; sheet < reader.sheetNames().size(); ++sheet)
                for (const WorkbookReader::Row &row : reader.rows(sheet))
                    cells += row.size();
        } else {
            QVERIFY(!reader.errorText().isEmpty());
        }
        slowestMs = qMax(slowestMs, one.elapsed());
        if (one.elapsed() > 2000) {
            QFile::copy(path, program.path(QStringLiteral("slow.xlsx")));
            QFAIL(qPrintable(QStringLiteral("a workbook took %1 ms (seed %2, input %3)")
                                 .arg(one.elapsed()).arg(budget.seed).arg(tried)));
        }
    }
    qInfo("workbook fuzz: seed %llu, %lld inputs tried, %lld opened, %lld cells read, slowest %lld ms", budget.seed,
          tried, opened, cells, slowestMs);
}

QTEST_GUILESS_MAIN(tst_FuzzWorkbook)
#include "tst_fuzzworkbook.moc"
