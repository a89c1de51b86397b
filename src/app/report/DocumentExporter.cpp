/*
 * Writes a laid-out print document out as PDF, HTML, CSV, XLSX or PNG files. exportAs() gets a
 * file name through the prompter, picks the writer for the format and tells the user how it went.
 * The PDF and PNG writers first finish the layout in 100 ms slices, then paint each page scaled
 * from document units to their own resolution. They ask the progress callback before each page and
 * remove what they wrote when it answers false. CSV and XLSX are built from the document's table,
 * HTML from its html() text.
 */
#include "app/report/DocumentExporter.h"

#include "app/GridExport.h"
#include "app/Prompter.h"
#include "app/WorkbookWriter.h"
#include "app/report/PrintDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed write
// leaves an existing file at path as it was.
bool writeText(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

struct FormatInfo
{
    const char *suffix;
    const char *title;
    const char *filter;
};

// Each format's file suffix, dialog title and dialog filter; a value outside the enum gets empty
// strings.
FormatInfo info(DocumentExporter::Format format)
{
    switch (format) {
    case DocumentExporter::Format::Pdf: return {"pdf", "导出为PDF文件", "PDF文件|*.pdf"};
    case DocumentExporter::Format::Html: return {"html", "导出为HTML网页", "HTML网页|*.html;*.htm"};
    case DocumentExporter::Format::Csv: return {"csv", "导出为CSV文件", "CSV文件|*.csv"};
    case DocumentExporter::Format::Xlsx: return {"xlsx", "导出为Excel工作簿", "Excel工作簿|*.xlsx"};
    case DocumentExporter::Format::Png: return {"png", "导出为PNG图片", "PNG图片|*.png"};
    }
    return {"", "", ""};
}

// The columns a text needs in a spreadsheet: its longest line, a Chinese
// character taking two.
double textColumns(const QString &text)
{
    // The count is per code unit, and units from 0x2E80 up count two: "ab工" gives 1+1+2 = 4, and
    // "x\nab工" also gives 4, the larger of its two lines.
    double width = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        double columns = 0;
        for (const QChar c : line)
            columns += c.unicode() >= 0x2E80 ? 2 : 1;
        width = std::max(width, columns);
    }
    return width;
}

// Lays out what is left of the printout; false when cancelled.
bool completeLayout(const PrintDocument &document, const DocumentExporter::Progress &progress)
{
    // continueLayout() answers true once the layout is finished. layoutProgress() is passed as
    // done of 100, and a cancel is noticed only between slices.
    while (!document.continueLayout(100))
        if (progress && !progress(document.layoutProgress(), 100))
            return false;
    return true;
}

// Without a callback an export can never be cancelled.
bool goOn(const DocumentExporter::Progress &progress, int done, int total) { return !progress || progress(done, total); }

} // namespace

QString DocumentExporter::suffix(Format format) { return QString::fromLatin1(info(format).suffix); }

bool DocumentExporter::exportAs(const PrintDocument &document, Format format, QString *written, const Progress &progress)
{
    const FormatInfo about = info(format);
    // Offered in the folder where the program's other exports go.
    const QFileInfo suggested(GridExport::newExportFileName(document.title(), QString::fromLatin1(about.suffix)));
    FileRequest request;
    request.title = QString::fromUtf8(about.title);
    request.filter = QString::fromUtf8(about.filter);
    request.folder = suggested.absolutePath();
    request.fileName = suggested.fileName();
    // An empty answer means the dialog was cancelled, so written is cleared first and the export
    // ends without a message.
    QString path = Prompter::current().saveFileName(request);
    if (written)
        *written = QString();
    if (path.isEmpty())
        return true;
    // "pay" becomes "pay.pdf", while "pay.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QString::fromLatin1(about.suffix);
    QStringList files{path};
    bool ok = false;
    bool cancelled = false;
    // Records whether the caller cancelled, so that a false from a writer can be told apart from a
    // write failure. The HTML, CSV and XLSX writers never see it, so cancelled stays false for
    // them.
    const Progress watched = [&](int done, int total) {
        cancelled = progress && !progress(done, total);
        return !cancelled;
    };
    switch (format) {
    case Format::Pdf: ok = writePdf(document, path, watched); break;
    case Format::Html: ok = writeHtml(document, path); break;
    case Format::Csv: ok = writeCsv(document, path); break;
    case Format::Xlsx: ok = writeXlsx(document, path); break;
    case Format::Png:
        files = writePng(document, path, 150, watched);
        ok = !files.isEmpty();
        break;
    }
    if (cancelled)
        return true;
    if (!ok) {
        ShowMsg(QStringLiteral("导出失败，无法写入文件：") + QDir::toNativeSeparators(path), MsgError);
        return false;
    }
    // For a multi-page PNG the first file is name_1.png.
    QString done = QStringLiteral("导出成功，文件已保存到：") + QDir::toNativeSeparators(files.first());
    if (files.size() > 1)
        done += QStringLiteral("\n（每页一个文件，共 %1 个）").arg(files.size());
    ShowMsg(done, MsgInformation);
    // Multi-page PNG files are written under their page names, but written still gets the path as
    // typed.
    if (written)
        *written = path;
    return true;
}

bool DocumentExporter::writePdf(const PrintDocument &document, const QString &path, const Progress &progress)
{
    // Pages are painted in document units and scaled up to this resolution.
    constexpr int resolution = 600;
    if (!completeLayout(document, progress))
        return false;
    QPdfWriter writer(path);
    writer.setTitle(document.title());
    writer.setCreator(QStringLiteral("Varnel工资管理软件"));
    writer.setResolution(resolution);
    writer.setPageSize(QPageSize(document.paperMm(), QPageSize::Millimeter));
    // With zero margins, the document's paper coordinates start at the page edge.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double scale = resolution / PrintDocument::dotsPerInch;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The painter is ended before the file is removed so that the file is closed first.
        if (!goOn(progress, page, document.pageCount())) {
            painter.end();
            QFile::remove(path);
            return false;
        }
        // begin() already opened the first page, so newPage() is only called between pages.
        if (page > 0 && !writer.newPage())
            return false;
        // Saving and restoring the painter keeps the scale from compounding from page to page.
        painter.save();
        painter.scale(scale, scale);
        document.paintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

bool DocumentExporter::writeHtml(const PrintDocument &document, const QString &path)
{
    return writeText(path, document.html().toUtf8());
}

QString DocumentExporter::csvField(const QString &text)
{
    // Quoted fields double their quotes: a"b becomes "a""b" and a,b becomes "a,b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool DocumentExporter::writeCsv(const PrintDocument &document, const QString &path)
{
    const ExportTable table = document.table();
    QStringList lines;
    const auto line = [](const QStringList &cells) {
        QStringList fields;
        for (const QString &cell : cells)
            fields.append(csvField(cell));
        return fields.join(QLatin1Char(','));
    };
    if (!table.headers.isEmpty())
        lines.append(line(table.headers));
    for (const QStringList &row : table.rows)
        lines.append(line(row));
    // Lines end in CRLF, including the last one.
    return writeText(path, QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

bool DocumentExporter::writeXlsx(const PrintDocument &document, const QString &path)
{
    WorkbookWriter book(path);
    if (!book.isOpen() || !book.addSheet(document.title()))
        return false;
    const ExportTable table = document.table();
    // Every cell as text, as the printout shows it: a code keeps its leading
    // zeros, an amount its currency sign and separators.
    QList<double> widths;
    int row = 0;
    const auto write = [&](const QStringList &cells, bool bold) {
        for (int c = 0; c < cells.size(); ++c) {
            // Empty cells are left unwritten.
            if (!cells.at(c).isEmpty())
                book.writeText(row, c, cells.at(c), QStringLiteral("@"), bold);
            // A line of one cell (a master row's line, a total) may run on
            // over the empty cells beside it instead of widening its column.
            if (cells.size() > 1) {
                // Each column starts at 6 and grows to its widest text, capped at 40. For example,
                // 工资总额 measures 8 columns and gets width 8, while a 50-column text is held to 40.
                while (widths.size() <= c)
                    widths.append(6);
                widths[c] = std::max(widths.at(c), std::min(40.0, textColumns(cells.at(c))));
            }
        }
        ++row;
    };
    if (!table.headers.isEmpty())
        write(table.headers, true);
    for (const QStringList &cells : table.rows)
        write(cells, false);
    for (int c = 0; c < widths.size(); ++c)
        book.setColumnWidth(c, widths.at(c) + 2);
    return book.close();
}

QStringList DocumentExporter::writePng(const PrintDocument &document, const QString &path, int dotsPerInch,
                                       const Progress &progress)
{
    QStringList files;
    if (!completeLayout(document, progress))
        return files;
    const QFileInfo target(path);
    // completeBaseName() drops only the last suffix, so "a.b.png" gives the base "a.b".
    const QString base = target.path() + QLatin1Char('/') + target.completeBaseName();
    const double scale = dotsPerInch / PrintDocument::dotsPerInch;
    const QSizeF paper = document.paperDots() * scale;
    for (int page = 0; page < document.pageCount(); ++page) {
        if (!goOn(progress, page, document.pageCount())) {
            for (const QString &file : files)
                QFile::remove(file);
            return {};
        }
        // RGB32 has no alpha, so the image is filled white before painting.
        QImage image(paper.toSize(), QImage::Format_RGB32);
        // 150 dots per inch is 150 / 0.0254 ≈ 5905.5 dots per meter, stored as 5906.
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        document.paintPage(painter, page);
        painter.end();
        // Page numbers in file names start at 1.
        const QString name = document.pageCount() == 1 ? path : base + QStringLiteral("_%1.png").arg(page + 1);
        if (!image.save(name, "PNG"))
            return {};
        files.append(name);
    }
    return files;
}
