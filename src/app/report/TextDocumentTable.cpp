/*
 * Builds one export table from laid-out text documents. It walks each document's frames in reading
 * order, recursing into nested frames. Every table row becomes an export row, and every body text
 * block becomes a single-cell row. One collector serves all the documents, so the heading row is
 * taken once, from the first table that has one, and later copies of it are dropped.
 */
#include "app/report/TextDocumentTable.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Text as printed: blank lines and the blanks around lines dropped.
QString printedText(const QString &text)
{
    // For example, "  a \n\n b " becomes "a\nb": each line is trimmed and empty ones are removed.
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QString clean = line;
        // The object replacement character marks an inline object such as an image; it prints no
        // text.
        clean.remove(QChar::ObjectReplacementCharacter);
        clean = clean.trimmed();
        if (!clean.isEmpty())
            lines.append(clean);
    }
    return lines.join(QLatin1Char('\n'));
}

QString cellText(const QTextTableCell &cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    // Selecting from the cell's first to its last cursor position takes exactly the cell's
    // contents.
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return printedText(cursor.selection().toPlainText());
}

class TableCollector
{
public:
    void collect(QTextFrame *frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(child))
                    addTable(table);
                else
                    collect(child);
            } else if (it.currentBlock().blockFormat().headingLevel() == 0) {
                addRow({printedText(it.currentBlock().text().replace(QChar::LineSeparator, QLatin1Char('\n')))});
            }
        }
    }

    ExportTable result;

private:
    void addTable(QTextTable *table)
    {
        // The minimum keeps a header count larger than the table from reaching past its rows.
        const int headingRows = std::min(table->format().headerRowCount(), table->rows());
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                // A cell spanning several columns or rows is written once, at its top left.
                const QTextTableCell cell = table->cellAt(r, c);
                cells.append(cell.row() == r && cell.column() == c ? cellText(cell) : QString());
            }
            // The first heading row seen becomes the headers. A second heading row of the same
            // table, or a later table's heading row that differs, is kept as an ordinary row. A
            // later heading row that equals the headers is dropped.
            if (r < headingRows && result.headers.isEmpty())
                result.headers = cells;
            else if (r >= headingRows || cells != result.headers)
                addRow(cells);
        }
    }

    // Rows that show nothing are left out, and so are empty cells at the end.
    void addRow(QStringList cells)
    {
        // Trailing empty cells are trimmed, so a row whose cells are all empty disappears
        // entirely.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        if (!cells.isEmpty())
            result.rows.append(cells);
    }
};

} // namespace

ExportTable textDocumentTable(const QList<const QTextDocument *> &documents)
{
    TableCollector collector;
    // The documents are walked in list order into the same result.
    for (const QTextDocument *document : documents)
        collector.collect(document->rootFrame());
    return collector.result;
}
