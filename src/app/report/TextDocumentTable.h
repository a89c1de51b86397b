#pragma once

#include "app/report/PrintDocument.h"

#include <QList>

class QTextDocument;

// The table that laid-out text documents show, as the spreadsheet and
// comma-separated exports write it: the heading row of the first table that
// has one (its <thead>), then in reading order every other table row and
// every line of text between the tables, such as a master row's line above
// the table of its detail rows or a total under it. Cells hold their text as
// printed. Titles (h1 to h6) name the printout and are left out, and so are
// heading rows that only repeat the headings.
ExportTable textDocumentTable(const QList<const QTextDocument *> &documents);
