#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class PrintDocument;

// The exports of a print preview. The writers only write; exportAs() asks
// for the file name through the prompter and reports a failure to the user.
class DocumentExporter
{
public:
    enum class Format { Pdf, Html, Csv, Xlsx, Png };

    // Told how far a long export has come (done of total); answers false to
    // cancel it. A cancelled export leaves no file behind.
    using Progress = std::function<bool(int done, int total)>;

    // Asks for a file name, offering a new file in the export folder, writes
    // the file and says where. written: the name, with its suffix added when
    // it was left off; empty when the user cancelled. False only when the
    // file could not be written.
    // A cancelled export is no failure: it says nothing and writes nothing.
    static bool exportAs(const PrintDocument &document, Format format, QString *written = nullptr,
                         const Progress &progress = {});

    // A PDF file whose text can be searched and copied.
    static bool writePdf(const PrintDocument &document, const QString &path, const Progress &progress = {});
    static bool writeHtml(const PrintDocument &document, const QString &path);
    // The printout's table (its headings, then its rows as printed), comma
    // separated, in UTF-8 with a byte order mark so that spreadsheet
    // programs read the Chinese text.
    static bool writeCsv(const PrintDocument &document, const QString &path);
    // The same table as a workbook of text cells, the headings in bold.
    static bool writeXlsx(const PrintDocument &document, const QString &path);
    // One picture per page: the name itself for one page, name_1.png,
    // name_2.png ... for several. The files written, or none on failure.
    static QStringList writePng(const PrintDocument &document, const QString &path, int dotsPerInch = 150,
                                const Progress &progress = {});

    static QString suffix(Format format);
    // A cell of a CSV line, quoted when it holds a comma, a quote or a line break.
    static QString csvField(const QString &text);
};
