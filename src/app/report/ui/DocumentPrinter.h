#pragma once

#include <QList>

class PrintDocument;
class QPrinter;

// Printing a finished printout on a printer (or a print preview).
namespace DocumentPrinter {

// Puts the document's paper and orientation into the printer, printing on
// the whole sheet: the document carries its own margins.
void prepare(QPrinter &printer, const PrintDocument &document);

// Paints the given pages (counted from 0), each scaled to fit the
// printer's paper and centred on it. The printer's own page range is not
// consulted: the caller decides. False when the printer could not be
// started or there was no page to paint.
bool paint(QPrinter &printer, const PrintDocument &document, const QList<int> &pages);
// Every page: what a preview shows.
bool paintAll(QPrinter &printer, const PrintDocument &document);

} // namespace DocumentPrinter
