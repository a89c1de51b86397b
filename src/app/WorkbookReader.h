#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Reads the cells of a workbook: sheet names, and per sheet the rows of cells
// with their value, whether it is a number, and its number format. Reads
// .xlsx, .xls (Excel 97-2003, through freexl) and .csv (one sheet named after
// the file, in UTF-8 or GBK), told apart by the file's name.
class WorkbookReader
{
public:
    struct Cell
    {
        enum Type { Empty, Number, Text, Boolean };
        Type type = Empty;
        QString text;        // the value as stored (numbers in plain digits)
        double number = 0;
        QString numberFormat; // "@", "0.00", "General", ...
    };
    using Row = QList<Cell>;

    bool open(const QString &path);
    const QString &errorText() const { return m_error; }

    QStringList sheetNames() const { return m_sheetNames; }
    // Rows of a sheet, each as long as its last cell; missing cells are Empty.
    // None, with errorText(), when the sheet names a row or cell beyond a
    // sheet's end (row 1,048,576, column XFD): the rows before it would be
    // filled in for nothing, without bound.
    QList<Row> rows(int sheet) const;
    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;
    // The same as text: a number without trailing zeros, dates as their serial.
    QList<QStringList> textRows(int sheet) const;
    // The cells as a person sees them in the spreadsheet: a text cell as
    // typed (0012 stays 0012), a whole number without decimals (1001, never
    // 1001.0), a number shown with decimals or leading zeros as its format
    // shows it, a date as yyyy-MM-dd.
    QList<QStringList> displayRows(int sheet) const;
    static QString displayText(const Cell &cell);

private:
    bool openXls(const QString &path);
    bool openCsv(const QString &path);

    QString m_path;
    QList<QList<Row>> m_loaded; // the sheets of an .xls or .csv, read when opened
    mutable QString m_error;
    QStringList m_sheetNames;
    QStringList m_sheetFiles;
    QStringList m_sharedStrings;
    QStringList m_styleFormats; // number format of each cell style
};
