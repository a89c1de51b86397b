#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// A banded report template: the paper and a list of bands, each band a strip
// of the page holding objects placed in millimetres from the band's top left
// corner. It is a plain value: the renderer fills it with rows, the designer
// edits it, the file format reads and writes it. Nothing here knows about
// widgets or data.
//
// Texts hold expressions in square brackets: "第 [Page] 页", "[F_Name]",
// "[Format(Sum(F_gz115), \"0.00\")]". "[[" stands for a "[" of its own.

struct ReportFont
{
    QString family = QStringLiteral("宋体");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const ReportFont &, const ReportFont &) = default;
};

struct ReportObject
{
    enum class Kind { Text, Line, Rectangle, Picture };
    // Frame lines of a text or picture, combined as flags.
    enum Frame { NoFrame = 0, LeftLine = 1, TopLine = 2, RightLine = 4, BottomLine = 8, AllLines = 15 };

    Kind kind = Kind::Text;
    QString name;          // unique within the template when set; the designer names objects
    QRectF rectMm;         // position in the band and size; a line runs from top left to bottom right
    QString text;          // text: with [expressions]; picture: a file name or "[F_Field]" (file name or image bytes)
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int frame = NoFrame;
    double lineWidthMm = 0.2; // frame lines, lines and rectangles
    QColor textColor = Qt::black;
    QColor fillColor;      // invalid: not filled
    bool wordWrap = false;
    QString displayFormat; // applied to the value of each expression, as DisplayFormat patterns
    bool stretch = false;  // a text grows downwards to hold all of its lines, and its band with it

    friend bool operator==(const ReportObject &, const ReportObject &) = default;
};

struct ReportBand
{
    enum class Kind {
        ReportTitle,   // once, at the start
        PageHeader,    // top of every page
        ColumnHeader,  // the headings over the master rows; with repeatOnEveryPage on every page they continue
        GroupHeader,   // when the group condition changes (and before the first row)
        MasterData,    // once per frxDM row
        DetailHeader,  // before the detail rows of a master row (only when it has some)
        DetailData,    // once per frxDD row of the current master row
        DetailFooter,  // after the detail rows of a master row
        GroupFooter,   // after the last row of a group; Sum and Count cover the group
        ReportSummary, // once, after the last row
        PageFooter,    // bottom of every page
    };

    Kind kind = Kind::MasterData;
    QString name;
    double heightMm = 8;
    // Bands never split. A kept-together band goes to the next page with the
    // bands printed for the same row (a master row with its details) when
    // they do not all fit on this one but would on an empty page.
    bool keepTogether = false;
    bool startNewPage = false;      // the band starts a new page (not when it would be the page's first band)
    bool repeatOnEveryPage = false; // column and group headers: again at the top of each continued page
    int rowsPerPage = 0;            // master data: a new page after this many rows; 0: as many as fit
    QString condition;              // group header and footer: the expression whose value makes the group
    QList<ReportObject> objects;

    friend bool operator==(const ReportBand &, const ReportBand &) = default;

    // The file format's name of a kind ("masterData") and back.
    static QString kindName(Kind kind);
    static std::optional<Kind> kindFromName(const QString &name);
    // How the designer and messages name a kind: "主数据" ...
    static QString kindTitle(Kind kind);
    static QList<Kind> allKinds();
};

struct ReportPaper
{
    QString name = QStringLiteral("A4"); // A3, A4, A5, B5, Letter, Legal, or "Custom" with sizeMm
    QSizeF customMm{210, 297};           // upright width and height, for Custom
    bool landscape = false;
    QMarginsF marginsMm{15, 15, 15, 15}; // left, top, right, bottom

    friend bool operator==(const ReportPaper &, const ReportPaper &) = default;

    // The sheet as it is printed, turned when landscape.
    QSizeF sizeMm() const;
    QRectF contentMm() const;
    static QStringList paperNames();
};

// A piece of an object's text: literal text or an expression.
struct ReportTextPart
{
    QString text;
    bool isExpression = false;

    friend bool operator==(const ReportTextPart &, const ReportTextPart &) = default;
};

class ReportTemplate
{
public:
    QString title; // the printout's name: window title, names of exported files
    ReportPaper paper;
    QList<ReportBand> bands;

    friend bool operator==(const ReportTemplate &, const ReportTemplate &) = default;

    // Reads a template from its text. On a fault: nullopt, and *error says
    // where ("第 3 行第 14 列：…" or "第 2 个带区“主数据”的第 4 个对象：…").
    static std::optional<ReportTemplate> fromJson(const QByteArray &json, QString *error);
    QByteArray toJson() const;

    // The same through a file; the messages name the file.
    static std::optional<ReportTemplate> fromFile(const QString &path, QString *error);
    bool toFile(const QString &path, QString *error) const;

    // Faults that stop a print: expressions that cannot be parsed, group
    // bands without a condition. Each names its place; empty when sound.
    QStringList faults() const;

    // The names the template's expressions use that are neither a field of
    // the data sets, a variable, nor a built-in value; the caller passes the
    // fields and variables that exist. Compared without case.
    QStringList unknownNames(const QStringList &masterFields, const QStringList &detailFields,
                             const QStringList &variables) const;

    // The built-in values an expression can use: Page, TotalPages, RowNo,
    // Today, CompanyName, Line# ...
    static QStringList builtInNames();

    // Splits an object's text into its literal parts and expressions.
    // *error receives a message for a "[" without its "]".
    static QList<ReportTextPart> splitText(const QString &text, QString *error = nullptr);

    // The bands of one kind, in template order.
    QList<const ReportBand *> bandsOf(ReportBand::Kind kind) const;
    // Where a band or object is, as messages say it.
    QString placeOf(int band, int object = -1) const;
};
