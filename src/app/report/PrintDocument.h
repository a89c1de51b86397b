#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;

// A printout as the spreadsheet and comma-separated exports write it: the
// column headings (none when it has no table with headings) and the rows,
// each cell as the printout shows it.
struct ExportTable
{
    QStringList headers;
    QList<QStringList> rows;
};

// A finished printout: pages of a fixed paper size that paint themselves,
// and what the exports need. Pages are painted in document units of 1/96
// inch with the origin at the top left corner of the paper; printers, PDF
// files and pictures scale the painter to their own resolution.
class PrintDocument
{
public:
    static constexpr double dotsPerInch = 96.0;

    virtual ~PrintDocument() = default;

    // What the printout is called: the default name of exported files.
    virtual QString title() const = 0;
    virtual QSizeF paperMm() const = 0;
    // The pages laid out so far; all of them once isComplete().
    virtual int pageCount() const = 0;

    // A long printout is laid out a few pages at a time so that its first
    // page shows at once: continueLayout lays out pages for about the given
    // time and says whether it is done. The pages are settled by the
    // template and the rows, so laying them out changes nothing a caller
    // sees except how many are ready.
    virtual bool isComplete() const { return true; }
    virtual bool continueLayout(int milliseconds) const
    {
        Q_UNUSED(milliseconds);
        return true;
    }
    // How far the layout has come, 0 to 100.
    virtual int layoutProgress() const { return 100; }
    // Lays out the rest: what prints or exports the whole printout calls this first.
    void completeLayout() const
    {
        while (!continueLayout(1000)) {
        }
    }

    virtual void paintPage(QPainter &painter, int index) const = 0;
    // The whole printout as one HTML page.
    virtual QString html() const = 0;
    virtual ExportTable table() const = 0;

    QSizeF paperDots() const
    {
        const QSizeF mm = paperMm();
        return QSizeF(mm.width() / 25.4 * dotsPerInch, mm.height() / 25.4 * dotsPerInch);
    }
    bool isLandscape() const { return paperMm().width() > paperMm().height(); }

    // Text is measured and laid out for 96 dots per inch whatever the screen
    // says, so a page breaks at the same place on screen, on paper and in a
    // PDF file.
    static QPaintDevice *layoutDevice();
};
