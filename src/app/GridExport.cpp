/*
 * Writes a grid's columns and rows into a workbook through WorkbookWriter and picks file names for
 * exports. writeWorkbook puts the titles in row 0 and each record one row below its RowSet
 * position, choosing blank, text, date-time or number for each cell. uniqueFileName and
 * newExportFileName build a name that no file in the folder holds yet.
 */
#include "app/GridExport.h"

#include "app/AppPaths.h"
#include "app/Clock.h"
#include "app/DisplayFormat.h"
#include "app/WorkbookWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString placeholderDate = QStringLiteral("1900-08-14");

} // namespace

namespace GridExport {

bool writeWorkbook(const QString &path, const QString &sheetName, const GridColumns &columns, const RowSet &rows,
                   QString *error)
{
    WorkbookWriter book(path);
    // A failure to open the file or add the sheet returns at once. The writer's error text is
    // passed out only when a pointer was given.
    if (!book.isOpen() || !book.addSheet(sheetName)) {
        if (error)
            *error = book.errorText();
        return false;
    }
    QList<int> fields;
    QStringList formats;
    QList<bool> dates;
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn &column = columns.at(c);
        book.writeText(0, c, column.title, QStringLiteral("@"), true);
        // The width divided by seven, with a floor of 6: a width of 70 gives 10, and one of 28
        // gives 6.
        book.setColumnWidth(c, std::max(6.0, column.width / 7.0));
        fields.append(rows.fieldIndex(column.field));
        formats.append(DisplayFormat::spreadsheetFormat(column.displayFormat));
        dates.append(DisplayFormat::isDatePattern(column.displayFormat));
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = rows.value(r, fields.at(c));
            const QString &format = formats.at(c);
            const QString text = DisplayFormat::plainText(value).trimmed();
            // The placeholder is looked for both in the trimmed plain text and in the value as the
            // column's format shows it. Either form becomes a blank cell that still carries the
            // column's format.
            if (value.isNull() || text == placeholderDate
                || DisplayFormat::formatValue(value, columns.at(c).displayFormat).trimmed() == placeholderDate) {
                book.writeBlank(r + 1, c, format);
            } else if (format == QStringLiteral("@")) {
                book.writeText(r + 1, c, DisplayFormat::plainText(value), format);
            } else if (dates.at(c)) {
                // A date column whose value cannot be read as a date-time keeps it as text rather
                // than dropping it.
                if (const auto dt = DisplayFormat::toDateTime(value))
                    book.writeDateTime(r + 1, c, *dt, format);
                else
                    book.writeText(r + 1, c, DisplayFormat::plainText(value), format);
            } else if (const auto number = DisplayFormat::toNumber(value)) {
                book.writeNumber(r + 1, c, *number, format);
            } else {
                book.writeText(r + 1, c, DisplayFormat::plainText(value), format);
            }
        }
    }
    if (!book.close()) {
        if (error)
            *error = book.errorText();
        return false;
    }
    return true;
}

QString uniqueFileName(const QString &folder, const QString &sheetName, const QDateTime &now, const QString &suffix)
{
    QString base;
    for (const QChar c : sheetName)
        base += QStringLiteral("\\/:*?\"<>|").contains(c) ? QLatin1Char('_') : c;
    if (base.trimmed().isEmpty())
        base = QStringLiteral("导出");
    base += QLatin1Char('_') + now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir dir(folder);
    QString name = dir.filePath(base + QLatin1Char('.') + suffix);
    // The first free name wins: base.xlsx, then base(2).xlsx, base(3).xlsx and so on.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(QStringLiteral("%1(%2).%3").arg(base).arg(n).arg(suffix));
    return name;
}

QString newExportFileName(const QString &sheetName, const QString &suffix)
{
    const QString folder = AppPaths::exportFolder();
    QDir().mkpath(folder);
    return uniqueFileName(folder, sheetName, Clock::current().now(), suffix);
}

} // namespace GridExport
