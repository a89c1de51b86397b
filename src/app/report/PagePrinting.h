#pragma once

#include <QList>
#include <QString>
#include <functional>

// What one print of a printout puts out. The program keeps one printer for
// its whole run, so nothing a print chooses is left behind for the next: the
// pages are asked for each time, starting from the whole printout.
namespace PagePrinting {

// The pages, counted from 0, that from and to (counted from 1; 0 for the
// first or the last page) pick out of a printout of pageCount pages; empty
// when none of them exists.
QList<int> pagesOf(int pageCount, int from, int to);

// Asks which pages to print and hands them to paint. A choice that leaves no
// page to print, and a printer that fails, are reported as errors: a print
// never ends in silence without paper. True when the pages went out.
bool print(int pageCount, const std::function<bool(const QList<int> &pages)> &paint);

} // namespace PagePrinting
