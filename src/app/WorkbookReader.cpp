/*
 * Reads workbook files into rows of cells. An .xlsx is read by unzipping its XML parts and
 * stream-parsing them. An .xls is read by a forked child that runs freexl and sends the cells back
 * over a pipe. A .csv is decoded and split as text. open() clears all earlier state and chooses a
 * path by the file's suffix: .xls and .csv sheets are parsed entirely into m_loaded at once, while
 * for .xlsx open() collects only sheet names, sheet part paths, shared strings and per-style
 * number formats, and rows() parses the sheet's XML again on every call. textRows() and
 * displayRows() flatten those rows into strings; displayRows() renders numbers through their
 * format with displayText().
 */
#include "app/WorkbookReader.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <freexl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unzip.h>

namespace {

// One member of the workbook's zip archive, through the same zip library the
// workbook writer uses (a second zip library in the program clashes with it).
QByteArray entry(const QString &zipPath, const QString &name, bool *found = nullptr)
{
    // found stays false unless the member was read to its end and closing it succeeded, so a
    // truncated or damaged member can still return partial bytes with found false.
    if (found)
        *found = false;
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!zip)
        return {};
    QByteArray data;
    // The 2 asks the zip library to match the member name without regard to case.
    if (unzLocateFile(zip, name.toUtf8().constData(), 2) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[16384];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        // n == 0 means the read loop ended at the member's end, not on a read error (negative n).
        if (unzCloseCurrentFile(zip) == UNZ_OK && n == 0 && found)
            *found = true;
    }
    unzClose(zip);
    return data;
}

// Maps the spreadsheet format's built-in number format ids to their format codes; any id not
// listed falls back to General.
QString builtInFormat(int id)
{
    static const QHash<int, QString> formats{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                             {2, QStringLiteral("0.00")},    {3, QStringLiteral("#,##0")},
                                             {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")},
                                             {10, QStringLiteral("0.00%")},  {14, QStringLiteral("m/d/yyyy")},
                                             {15, QStringLiteral("d-mmm-yy")},   {16, QStringLiteral("d-mmm")},
                                             {17, QStringLiteral("mmm-yy")},     {18, QStringLiteral("h:mm AM/PM")},
                                             {19, QStringLiteral("h:mm:ss AM/PM")}, {20, QStringLiteral("h:mm")},
                                             {21, QStringLiteral("h:mm:ss")},    {22, QStringLiteral("m/d/yyyy h:mm")},
                                             {45, QStringLiteral("mm:ss")},      {46, QStringLiteral("[h]:mm:ss")},
                                             {47, QStringLiteral("mm:ss.0")},    {49, QStringLiteral("@")}};
    return formats.value(id, QStringLiteral("General"));
}

// "AB12" -> column 27 (0-based); maxColumns for anything past the last column.
int columnOf(const QString &reference)
{
    // Letters accumulate in base 26 with A=1, so "AB12" gives 1*26+2 = 28 and returns 27; digits
    // stop the scan, and a reference with no letters returns -1, which rows() then drops.
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
        if (column > WorkbookReader::maxColumns)
            return WorkbookReader::maxColumns;
    }
    return column - 1;
}

QString plainNumber(double value) { return QString::number(value, 'g', 15); }

// Excel 97-2003 files are read by freexl, in C. A damaged file can make it
// free memory it never allocated or read out of bounds (fuzzing found such
// files; the library is not ours to mend), so it reads in a child process
// of its own, bounded in memory and time, and hands the cells over through
// a pipe. A file that kills the reader or keeps it running is refused like
// any other damaged workbook, and the program goes on.
namespace XlsTag {
// Wire format, in native byte order: S + u32 length + name bytes per sheet, then per cell C + u32
// row + u16 column + either t + u32 length + UTF-8 bytes or n + 8-byte double, and a single E at
// the very end.
constexpr char Sheet = 'S', Cell = 'C', End = 'E', Number = 'n', Text = 't';
}

// The child gets 20 seconds overall, the pipe data is capped at 512 MiB, and the child may grow
// its address space by 1536 MiB beyond its size at fork.
constexpr int xlsReadMs = 20000;
constexpr qsizetype xlsCellsBytes = qsizetype(512) << 20; // more than a full sheet of 65,536 x 256 cells
constexpr rlim_t xlsReaderMemory = rlim_t(1536) << 20; // the cell table freexl sizes by the stated dimensions fits

// The child's side: plain writes, nothing of Qt, then _exit.
struct PipeWriter
{
    int fd;
    void bytes(const void *data, size_t size)
    {
        const char *p = static_cast<const char *>(data);
        while (size > 0) {
            const ssize_t n = ::write(fd, p, size);
            // A failed or zero-length write, such as a pipe the parent closed after killing the
            // read, ends the child with status 3, which the parent treats as a refusal.
            if (n <= 0)
                _exit(3);
            p += n;
            size -= size_t(n);
        }
    }
    void tag(char t) { bytes(&t, 1); }
    void text(const char *t)
    {
        const quint32 length = t ? quint32(std::strlen(t)) : 0;
        bytes(&length, sizeof length);
        bytes(t, length);
    }
};

[[noreturn]] void readXlsInChild(const char *path, int fd)
{
    // Dies quietly: a crash handler of the parent (a test's stack printer,
    // say) has nothing to do here.
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(sig, SIG_DFL);
    // The forked child starts with a copy of the parent's whole address space, so the limit is its
    // current size (the first field of statm, in pages) plus the allowance; it is applied only
    // when it stays below the hard maximum.
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t wanted = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + xlsReaderMemory;
    if (limit.rlim_max == RLIM_INFINITY || wanted < limit.rlim_max)
        limit.rlim_cur = wanted;
    setrlimit(RLIMIT_AS, &limit);

    PipeWriter out{fd};
    const void *book = nullptr;
    // Exit status 1 means freexl would not open the file; the parent only accepts status 0.
    if (freexl_open(path, &book) != FREEXL_OK)
        _exit(1);
    unsigned int sheets = 0;
    freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short s = 0; s < sheets; ++s) {
        const char *name = nullptr;
        freexl_get_worksheet_name(book, s, &name);
        // The sheet tag goes out before its dimensions are checked, so a sheet freexl cannot
        // select still appears, with no cells.
        out.tag(XlsTag::Sheet);
        out.text(name);
        unsigned int rowCount = 0;
        unsigned short columnCount = 0;
        if (freexl_select_active_worksheet(book, s) != FREEXL_OK
            || freexl_worksheet_dimensions(book, &rowCount, &columnCount) != FREEXL_OK)
            continue;
        for (unsigned int r = 0; r < rowCount; ++r) {
            for (unsigned short c = 0; c < columnCount; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(book, r, c, &value) != FREEXL_OK)
                    continue;
                double number = 0;
                const char *text = nullptr;
                // Integers and doubles travel as numbers; every text-like or date-like type
                // travels as text, with a null text sent as empty.
                switch (value.type) {
                case FREEXL_CELL_INT: number = value.value.int_value; break;
                case FREEXL_CELL_DOUBLE: number = value.value.double_value; break;
                // Texts, and dates as freexl writes them out (yyyy-mm-dd).
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: text = value.value.text_value ? value.value.text_value : ""; break;
                // Empty cells and any other types are not sent, so the parent sees gaps it fills
                // with Empty cells.
                default: continue;
                }
                const quint32 row = r;
                const quint16 column = c;
                out.tag(XlsTag::Cell);
                out.bytes(&row, sizeof row);
                out.bytes(&column, sizeof column);
                out.tag(text ? XlsTag::Text : XlsTag::Number);
                if (text)
                    out.text(text);
                else
                    out.bytes(&number, sizeof number);
            }
        }
    }
    // E is written only after every sheet, so a child that dies or is cut off partway leaves no E
    // at the end, and openXls rejects the data.
    out.tag(XlsTag::End);
    freexl_close(book);
    _exit(0);
}

// The cells of an .xls as the child read them; false when it refused the
// file, died or ran past its time.
bool readXlsApart(const QByteArray &path, QByteArray &cells)
{
    // ends[0] is the parent's read end and ends[1] the child's write end.
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    // readXlsInChild never returns; it always leaves through _exit, so the child runs none of the
    // parent's code after the fork.
    if (child == 0) {
        close(ends[0]);
        readXlsInChild(path.constData(), ends[1]);
    }
    // The parent must close its own copy of the write end, otherwise read() would never see end of
    // file when the child exits.
    close(ends[1]);
    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    char buffer[65536];
    // poll waits only for the time left; a timeout or poll error loops back to the clock check,
    // which ends the loop once 20 seconds have passed.
    while (clock.elapsed() < xlsReadMs) {
        pollfd ready{ends[0], POLLIN, 0};
        if (poll(&ready, 1, int(xlsReadMs - clock.elapsed())) <= 0)
            continue;
        const ssize_t n = read(ends[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file (the child closed the pipe by exiting) ends the read normally; a read error
        // also stops here and is judged by the exit status below.
        if (n <= 0) {
            finished = true;
            break;
        }
        cells.append(buffer, n);
        // Past the byte cap the read stops unfinished, so the child is killed and the file
        // refused.
        if (cells.size() > xlsCellsBytes)
            break;
    }
    close(ends[0]);
    // A child still running after a timeout or the cap is killed, and waitpid then reaps every
    // child in every case, so none is left behind.
    if (!finished)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Success needs both end of file and a normal exit with status 0; a crash, a memory-limit
    // abort or the kill all fail here.
    return finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}


// A number format without its quoted texts, escapes, colours and conditions,
// in lower case: what is left tells dates, times, decimals and zeros apart.
QString formatCodes(const QString &format)
{
    // Removes quoted literals, backslash escapes, bracketed parts such as colours, conditions or
    // [h], and the _x spacing and *x fill pairs; "0.00_);[Red](0.00)" keeps its first section
    // "0.00_)" and becomes "0.00".
    static const QRegularExpression noise(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]|_.|\\*."));
    return QString(format.section(QLatin1Char(';'), 0, 0)).remove(noise).toLower();
}

// The serial day number of a spreadsheet as a date (1900 system).
QDateTime fromSerial(double serial)
{
    // Day 0 is 1899-12-30 and the fraction is the time of day, rounded to whole seconds: 1.25
    // gives 1899-12-31 06:00:00.
    const qint64 seconds = qRound64(serial * 86400.0);
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addSecs(seconds);
}

// Splits CSV text into rows of cells; a non-empty field becomes a Text cell, an empty field an
// Empty cell. A blank line yields a row holding one Empty cell.
QList<WorkbookReader::Row> csvRows(const QString &text)
{
    QList<WorkbookReader::Row> rows;
    WorkbookReader::Row row;
    QString field;
    bool quoted = false;
    bool any = false;
    auto endField = [&] {
        WorkbookReader::Cell cell;
        if (!field.isEmpty()) {
            cell.type = WorkbookReader::Cell::Text;
            cell.text = field;
        }
        row.append(cell);
        field.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote, and commas and line
            // breaks are part of the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // any records that the line held a comma or quote, so a last line such as "" or a lone
            // comma with no final newline still produces a row.
            any = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            any = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as a single line end, so Windows files do not gain blank rows.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endField();
            rows.append(row);
            row.clear();
            any = false;
        } else {
            field += c;
        }
    }
    // Text that ends without a newline still delivers its last row; text that ends with one does
    // not add an empty row.
    if (!field.isEmpty() || any) {
        endField();
        rows.append(row);
    }
    return rows;
}

} // namespace

bool WorkbookReader::open(const QString &path)
{
    m_path = path;
    m_sheetNames.clear();
    m_sheetFiles.clear();
    m_sharedStrings.clear();
    m_styleFormats.clear();
    m_loaded.clear();
    m_error.clear();
    // The suffix alone picks the reader, case-insensitively; any suffix other than xls or csv is
    // treated as an .xlsx zip.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        return openXls(path);
    if (suffix == QLatin1String("csv"))
        return openCsv(path);
    // Only xl/workbook.xml is required; missing relationships, shared strings or styles just leave
    // their lists empty.
    bool found = false;
    const QByteArray workbook = entry(path, QStringLiteral("xl/workbook.xml"), &found);
    if (!found) {
        m_error = QStringLiteral("不是有效的 Excel 工作簿：") + path;
        return false;
    }
    // Relationship ids map to sheet part paths, which the sheet elements below refer to by their
    // r:id attribute.
    QHash<QString, QString> targets;
    QXmlStreamReader rels(entry(path, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QStringLiteral("Relationship"))
            targets.insert(rels.attributes().value(QStringLiteral("Id")).toString(),
                           rels.attributes().value(QStringLiteral("Target")).toString());
    }
    QXmlStreamReader book(workbook);
    while (!book.atEnd()) {
        book.readNext();
        if (book.isStartElement() && book.name() == QStringLiteral("sheet")) {
            m_sheetNames.append(book.attributes().value(QStringLiteral("name")).toString());
            QString target;
            // The attribute is matched by its local name "id", so the r: namespace prefix does not
            // matter.
            for (const QXmlStreamAttribute &a : book.attributes())
                if (a.name() == QStringLiteral("id"))
                    target = targets.value(a.value().toString());
            // A target starting with / is relative to the archive root; otherwise it is relative
            // to xl/, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            if (target.startsWith(QLatin1Char('/')))
                target = target.mid(1);
            else
                target = QStringLiteral("xl/") + target;
            m_sheetFiles.append(target);
        }
    }
    QXmlStreamReader strings(entry(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inString = false;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QStringLiteral("si")) {
            inString = true;
            current.clear();
        } else if (strings.isStartElement() && strings.name() == QStringLiteral("t") && inString) {
            // Every t inside an si is joined, so rich text split into runs becomes one string; its
            // index in m_sharedStrings is the number an s-type cell stores.
            current += strings.readElementText();
        } else if (strings.isEndElement() && strings.name() == QStringLiteral("si")) {
            m_sharedStrings.append(current);
            inString = false;
        }
    }
    // Custom numFmt codes are collected before cellXfs is reached, so each xf can resolve its id
    // to a custom code or a built-in one.
    QHash<int, QString> custom;
    QXmlStreamReader styles(entry(path, QStringLiteral("xl/styles.xml")));
    bool inXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == QStringLiteral("numFmt")) {
            custom.insert(styles.attributes().value(QStringLiteral("numFmtId")).toInt(),
                          styles.attributes().value(QStringLiteral("formatCode")).toString());
        } else if (styles.isStartElement() && styles.name() == QStringLiteral("cellXfs")) {
            inXfs = true;
        } else if (styles.isEndElement() && styles.name() == QStringLiteral("cellXfs")) {
            inXfs = false;
        } else if (inXfs && styles.isStartElement() && styles.name() == QStringLiteral("xf")) {
            // Only xf entries inside cellXfs are counted, not those in cellStyleXfs, so the list
            // index equals the s attribute of a cell.
            const int id = styles.attributes().value(QStringLiteral("numFmtId")).toInt();
            m_styleFormats.append(custom.contains(id) ? custom.value(id) : builtInFormat(id));
        }
    }
    return true;
}

bool WorkbookReader::openXls(const QString &path)
{
    QByteArray cells;
    // Any refusal by the child (bad file, crash, timeout, oversize) gives the same error text as a
    // damaged workbook.
    if (!readXlsApart(QFile::encodeName(path), cells)) {
        m_error = QStringLiteral("不是有效的 Excel 工作簿：") + path;
        return false;
    }
    // What the reader handed over, read back with every length checked.
    qsizetype at = 0;
    // take copies a fixed-size field and advances at, failing instead of reading past the end of
    // the data.
    const auto take = [&cells, &at](void *into, qsizetype size) {
        if (size < 0 || at + size > cells.size())
            return false;
        std::memcpy(into, cells.constData() + at, size_t(size));
        at += size;
        return true;
    };
    const auto takeText = [&](QString &text) {
        quint32 length = 0;
        // The length is checked against the bytes left before any text is decoded, so a corrupted
        // length cannot read out of bounds.
        if (!take(&length, sizeof length) || qsizetype(length) > cells.size() - at)
            return false;
        text = QString::fromUtf8(cells.constData() + at, qsizetype(length));
        at += length;
        return true;
    };
    // next() yields 0 past the end, which matches no tag and ends both loops.
    const auto next = [&cells, &at] { return at < cells.size() ? cells.at(at) : char(0); };
    bool sound = true;
    while (sound && next() == XlsTag::Sheet) {
        ++at;
        QString name;
        sound = takeText(name);
        m_sheetNames.append(name);
        m_loaded.append(QList<Row>());
        QList<Row> &rows = m_loaded.last();
        while (sound && next() == XlsTag::Cell) {
            ++at;
            quint32 r = 0;
            quint16 c = 0;
            char kind = 0;
            Cell cell;
            // Row numbers at or past maxRows are refused, so a damaged stream cannot make rows
            // grow without bound.
            sound = take(&r, sizeof r) && take(&c, sizeof c) && take(&kind, 1) && r < quint32(maxRows);
            if (sound && kind == XlsTag::Text) {
                cell.type = Cell::Text;
                sound = takeText(cell.text);
            } else if (sound) {
                cell.type = Cell::Number;
                sound = take(&cell.number, sizeof cell.number);
                cell.text = plainNumber(cell.number);
            }
            // Rows up to the last one with a cell, each up to its last
            // cell: a sheet's stated dimensions may be far larger.
            if (sound && rows.size() <= qsizetype(r))
                rows.resize(qsizetype(r) + 1);
            // A cell must lie at or beyond the row's current length: within a row, columns have to
            // rise strictly, and a repeated or backward column fails the whole file.
            sound = sound && rows.at(qsizetype(r)).size() <= c;
            if (sound) {
                Row &row = rows[qsizetype(r)];
                // resize pads the row with Empty cells up to column c, and the cell lands exactly
                // at index c: a row of 3 cells receiving c = 5 gets Empty cells at 3 and 4.
                row.resize(c);
                row.append(cell);
            }
        }
    }
    // The data is accepted only if it ends with exactly one E as its last byte; otherwise the
    // partly filled names and sheets are cleared.
    if (!sound || next() != XlsTag::End || at + 1 != cells.size()) {
        m_sheetNames.clear();
        m_loaded.clear();
        m_error = QStringLiteral("不是有效的 Excel 工作簿：") + path;
        return false;
    }
    return true;
}

bool WorkbookReader::openCsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("无法读取文件：") + path;
        return false;
    }
    QByteArray bytes = file.readAll();
    // The UTF-8 byte order mark is dropped so it does not end up in the first cell.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // UTF-8 when it decodes without fault, else what Chinese Windows writes (GBK).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // GB18030 is a superset of GBK, so GBK files decode as well.
        QStringDecoder gbk("GB18030");
        text = gbk(bytes);
    }
    // The sheet is named after the file without its last suffix: "a.b.csv" becomes "a.b".
    m_sheetNames.append(QFileInfo(path).completeBaseName());
    m_loaded.append(csvRows(text));
    return true;
}

QList<WorkbookReader::Row> WorkbookReader::rows(int sheet) const
{
    QList<Row> result;
    // For .xls and .csv the sheets are already in memory, and value() returns no rows for an index
    // out of range.
    if (!m_loaded.isEmpty())
        return m_loaded.value(sheet);
    if (sheet < 0 || sheet >= m_sheetFiles.size())
        return result;
    const auto beyondTheSheet = [this, sheet](const QString &where) {
        m_error = QStringLiteral("工作表“%1”的%2超出了工作表的范围，无法读取").arg(m_sheetNames.value(sheet), where);
        return QList<Row>();
    };
    QXmlStreamReader xml(entry(m_path, m_sheetFiles.at(sheet)));
    Cell cell;
    int column = -1;
    int rowNumber = -1;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("row")) {
            const QString number = xml.attributes().value(QStringLiteral("r")).toString();
            // Rows are 1-based in the file; an r attribute that is missing or 0 makes toInt() give
            // 0 and rowNumber -1.
            rowNumber = number.toInt() - 1;
            // Only a missing, zero or negative r takes the next position; a number too large for
            // int also gives 0 from toInt(), but its toLongLong() is positive, so it stays -1 and
            // is refused below.
            if (rowNumber < 0 && number.toLongLong() <= 0)
                rowNumber = int(result.size());
            // Refusing here keeps a far-off row number from filling millions of empty rows before
            // it.
            if (rowNumber < 0 || rowNumber >= maxRows)
                return beyondTheSheet(QStringLiteral("第 %1 行").arg(number));
            while (result.size() <= rowNumber)
                result.append(Row());
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("c")) {
            cell = Cell();
            const QString reference = xml.attributes().value(QStringLiteral("r")).toString();
            // columnOf caps at maxColumns, so any reference past the last column is refused before
            // the row is widened.
            column = columnOf(reference);
            if (column >= maxColumns)
                return beyondTheSheet(QStringLiteral("单元格 %1 ").arg(reference.left(20)));
            type = xml.attributes().value(QStringLiteral("t")).toString();
            const int style = xml.attributes().value(QStringLiteral("s")).toInt();
            // A missing s attribute counts as style 0; a style index with no xf entry falls back
            // to General.
            cell.numberFormat = m_styleFormats.value(style, QStringLiteral("General"));
        } else if (xml.isStartElement() && (xml.name() == QStringLiteral("v") || xml.name() == QStringLiteral("t"))) {
            const QString value = xml.readElementText();
            // An s cell holds an index into the shared strings; an index out of range gives empty
            // text.
            if (type == QStringLiteral("s")) {
                cell.type = Cell::Text;
                cell.text = m_sharedStrings.value(value.toInt());
            } else if (type == QStringLiteral("inlineStr") || type == QStringLiteral("str")) {
                cell.type = Cell::Text;
                // Inline and formula strings append, so an inline string split across several t
                // runs is joined.
                cell.text += value;
            } else if (type == QStringLiteral("b")) {
                cell.type = Cell::Boolean;
                cell.text = value;
                cell.number = value.toDouble();
            } else {
                cell.type = Cell::Number;
                cell.number = value.toDouble();
                cell.text = plainNumber(cell.number);
            }
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("c")) {
            // A cell seen before any row element, or with no letters in its reference, is dropped.
            if (column >= 0 && rowNumber >= 0) {
                Row &row = result[rowNumber];
                while (row.size() <= column)
                    row.append(Cell());
                row[column] = cell;
            }
        }
    }
    return result;
}

QList<QStringList> WorkbookReader::textRows(int sheet) const
{
    QList<QStringList> result;
    // Text is the stored value, so a date cell gives its serial number, such as 45000, not a date.
    for (const Row &row : rows(sheet)) {
        QStringList texts;
        for (const Cell &cell : row)
            texts.append(cell.text);
        result.append(texts);
    }
    return result;
}

QString WorkbookReader::displayText(const Cell &cell)
{
    // Text, Boolean and Empty cells are shown as stored; only numbers depend on their format.
    if (cell.type != Cell::Number)
        return cell.text;
    const QString codes = formatCodes(cell.numberFormat);
    // A y or d means a date, and an h in the same format adds the time; mm alone could be months
    // or minutes, so it decides nothing.
    if (codes.contains(QLatin1Char('y')) || codes.contains(QLatin1Char('d'))) {
        const QDateTime at = fromSerial(cell.number);
        return codes.contains(QLatin1Char('h')) ? at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                                : at.date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    // A format with h or s but no y or d, such as [h]:mm:ss reduced to :mm:ss, shows only the time
    // of day.
    if (codes.contains(QLatin1Char('h')) || codes.contains(QLatin1Char('s')))
        return fromSerial(cell.number).time().toString(QStringLiteral("hh:mm:ss"));
    // 0.125 with a percent format gives "12.5%".
    if (codes.contains(QLatin1Char('%')))
        return plainNumber(cell.number * 100) + QLatin1Char('%');
    // Leading zeros and decimals as the format shows them; thousands
    // separators are left out, so the text reads back as the same number.
    static const QRegularExpression shown(QStringLiteral("^[#,]*(0*)(?:\\.(0+))?$"));
    // An empty format, as .xls and .csv cells have, and "general" do not qualify, since they have
    // neither two leading zeros nor decimals.
    const QRegularExpressionMatch m = shown.match(codes);
    // "000" with 12 gives "012"; "#,##0.00" with 1234.5 gives "1234.50"; a single 0 with no
    // decimals falls through to the plain number.
    if (m.hasMatch() && (m.capturedLength(1) > 1 || m.capturedLength(2) > 0)) {
        QString text = QString::number(cell.number, 'f', int(m.capturedLength(2)));
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (negative)
            text.remove(0, 1);
        // The sign is set aside before padding, so -5 with "000" becomes "-005", not "0-5".
        const int whole = int(text.indexOf(QLatin1Char('.')) < 0 ? text.size() : text.indexOf(QLatin1Char('.')));
        if (whole < m.capturedLength(1))
            text.prepend(QString(m.capturedLength(1) - whole, QLatin1Char('0')));
        return negative ? QLatin1Char('-') + text : text;
    }
    return plainNumber(cell.number);
}

QList<QStringList> WorkbookReader::displayRows(int sheet) const
{
    QList<QStringList> result;
    for (const Row &row : rows(sheet)) {
        QStringList texts;
        for (const Cell &cell : row)
            texts.append(displayText(cell));
        result.append(texts);
    }
    return result;
}
