/*
 * Turns a report template and its master rows, with optional detail rows, into laid-out pages that
 * can be painted, read as text, exported as a table or written as HTML. build indexes the field
 * names, links detail rows to master rows by a key, parses every object's text into literal and
 * expression parts, asks for variables once, and works out each group level's row ranges.
 * layoutSome then lays out rows in timed slices, appending Placed bands to one flat vector and
 * recording where each closed page starts. Painting and the exports read those placements back
 * through pageRange, or walk rowInstances directly, and evaluate texts through Environment at that
 * moment. Several caches (layouts, pictures, resolved names, constants, band lines) are shared
 * mutable state, either bounded in size or filled once.
 */
#include "app/report/BandedReport.h"

#include "app/AppPaths.h"
#include "app/DisplayFormat.h"
#include "app/report/PageLines.h"
#include "app/report/ReportExpression.h"
#include "app/report/ShapedTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextLayout>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Kind = ReportBand::Kind;

// Millimetres to the page's dot units; at 96 dots per inch, 25.4 mm gives 96 dots and 10 mm about
// 37.8.
double dots(double mm) { return mm / 25.4 * PrintDocument::dotsPerInch; }

// The room between a frame line and its text: about a millimetre, so that
// a right-aligned amount or a code in a narrow cell does not touch the line.
constexpr double paddingX = 4.0;
// Added above and below a text in textHeight and taken off again in paintText, so measuring and
// painting agree.
constexpr double paddingY = 1.0;

// A part of an object's text, its expression parsed once.
struct Part
{
    // Used only when expression is null; for an expression part it stays empty.
    QString literal;
    // Shared, so copying the parts or handing them on does not parse the expression again.
    std::shared_ptr<const ReportExpression> expression;
};

// One band printed once: which band and the rows it stands for.
struct Instance
{
    // An index into tmpl.bands.
    int band = -1;
    int row = -1;      // master row, -1 for bands of the whole report
    int detail = -1;   // the detail row (in frxDD), for detail data bands
    int detailNo = -1; // its number among the master row's details
    // Left at -1, they make masterRange cover every master row.
    int first = -1;    // the master rows Sum and Count cover: the group's
    int last = -1;
    bool lastOnPage = false; // the page's last master row (known when the page is painted)
};

// An instance at its place on a page.
struct Placed
{
    Instance instance;
    // The band's top on the page, in dots.
    double y = 0;
    // The measured height, larger than the band's designed height when a stretching text needed
    // more room.
    double height = 0;
};

// Group headers and footers are the only bands that get a condition and a group level in build.
bool isGroupBand(Kind kind) { return kind == Kind::GroupHeader || kind == Kind::GroupFooter; }

QFont makeFont(const ReportFont &font)
{
    // By pixels at 96 per inch: the page is painted in 1/96-inch units and
    // scaled to the device, so the text has the same size everywhere.
    QFont made;
    // The template's family comes first; the other families are fallbacks so that Chinese text
    // still finds glyphs when that family lacks them.
    made.setFamilies({font.family, QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    // Points to pixels; a 9 pt font at 96 dots per inch gives 9 * 96 / 72 = 12 pixels, and the
    // result is never below 1.
    made.setPixelSize(std::max(1, int(std::lround(font.pointSize * PrintDocument::dotsPerInch / 72.0))));
    made.setBold(font.bold);
    made.setItalic(font.italic);
    made.setUnderline(font.underline);
    return made;
}

// Objects with the same family, size and styles get the same key, so prepareFonts builds one
// FontInfo for all of them; the key also begins every layout cache key.
QString fontKey(const ReportFont &font)
{
    return font.family + QLatin1Char('/') + QString::number(font.pointSize) + QLatin1Char('/')
        + QLatin1Char(font.bold ? 'b' : '-') + QLatin1Char(font.italic ? 'i' : '-') + QLatin1Char(font.underline ? 'u' : '-');
}

} // namespace

// Holds the template, the input, the data indexes, the layout state and the caches; the layout
// members are mutable because layout advances from const methods.
struct BandedReport::Impl
{
    ReportTemplate tmpl;
    ReportInput input;

    // Data
    QHash<QString, int> masterFields; // lower case
    // Lower case, like masterFields; on a duplicate name the later column wins.
    QHash<QString, int> detailFields;
    // Empty for a row without details, and for every row when there is no detail input or a key
    // field is missing.
    std::vector<QList<int>> detailsOf;  // per master row, its frxDD rows
    QHash<QString, QVariant> variables; // lower case; answered once
    QHash<QString, QVariant> company;   // lower case
    // The parts of each object's text, in the order of the template's bands and objects.
    std::vector<std::vector<std::vector<Part>>> parts; // [band][object]
    // Only group bands get a condition; every other entry stays null.
    std::vector<std::shared_ptr<const ReportExpression>> conditions; // per band
    // Group levels, outer first: the conditions, and per level and row the
    // first and last row of the row's group.
    QStringList groupConditions;
    std::vector<int> groupLevelOfBand; // per band, -1 when no group band
    std::vector<std::vector<int>> groupFirst;
    std::vector<std::vector<int>> groupLast;

    // Layout
    mutable std::vector<Placed> placed;
    mutable std::vector<qsizetype> pageStarts; // per closed page, its first placement
    // Set once the summary is placed and the last page is closed; after that layoutSome returns at
    // once.
    mutable bool complete = false;
    // The next master row to lay out, so that a later layoutSome call resumes there;
    // layoutProgress reads it too.
    mutable int nextRow = 0;
    // Ensures the first page, the title and the column headers are placed only once.
    mutable bool started = false;
    mutable bool pageOpen = false;
    // Where the open page's placements begin; it is pushed onto pageStarts only when the page
    // closes.
    mutable qsizetype openPageStart = 0;
    // The top of the next band on the open page, in dots.
    mutable double y = 0;
    // The content bottom less the designed height of every page footer; body bands must end above
    // it.
    mutable double bodyBottom = 0;
    // False until a body band is on the page; while false no page break is taken, so a band taller
    // than a whole page is still placed instead of opening pages without end.
    mutable bool pageHasBody = false;
    // The master data bands on the open page, compared with a band's rowsPerPage.
    mutable int masterOnPage = 0;
    mutable int openPageIndex = 0;

    // Painting caches, bounded: a long list must not keep a layout per cell.
    mutable QHash<QString, std::shared_ptr<QTextLayout>> layouts;
    // Cleared wholesale once it holds more than 64 pictures.
    mutable QHash<QString, QImage> pictures;

    // --- data ---------------------------------------------------------

    QVariant masterValue(int row, int column) const
    {
        // An invalid value becomes an empty string, so formatting prints nothing for it.
        const QVariant v = input.master.value(row, column);
        return v.isValid() ? v : QVariant(QString());
    }

    QVariant detailValue(int row, int column) const
    {
        // Only reached with a detail row index, which exists only when detail input was given.
        const QVariant v = input.detail->rows.value(row, column);
        return v.isValid() ? v : QVariant(QString());
    }

    // Each object's font, made once when the report is built.
    struct FontInfo
    {
        QFont font;
        QFontMetricsF metrics;
        QString key;
        // The shaper through which paintText draws single-line texts in this font.
        ShapedTexts shaped; // the texts of one line painted in this font
    };
    // One entry per distinct fontKey.
    std::vector<FontInfo> fontInfos;
    // Keyed by the object's address inside tmpl.bands, so the bands must not move or be rebuilt
    // after prepareFonts.
    QHash<const ReportObject *, int> objectFonts;

    // Must run after the template is stored in the Impl, so the addresses it records are those
    // painting will look up.
    void prepareFonts()
    {
        QHash<QString, int> byKey;
        for (const ReportBand &band : tmpl.bands)
            for (const ReportObject &object : band.objects) {
                const QString key = fontKey(object.font);
                auto it = byKey.find(key);
                if (it == byKey.end()) {
                    const QFont made = makeFont(object.font);
                    fontInfos.push_back({made, QFontMetricsF(made, PrintDocument::layoutDevice()), key,
                                         ShapedTexts(made, PrintDocument::layoutDevice())});
                    it = byKey.insert(key, int(fontInfos.size()) - 1);
                }
                // Every object gets an entry, including objects that share a font with an earlier
                // one.
                objectFonts.insert(&object, *it);
            }
    }

    // An object that was never prepared falls back to index 0, the first font made.
    const FontInfo &fontOf(const ReportObject &o) const { return fontInfos[std::size_t(objectFonts.value(&o))]; }

    // --- expressions ----------------------------------------------------

    class Environment : public ExpressionEnvironment
    {
    public:
        // Keeps references only, so the Impl and the instance must outlive the environment.
        Environment(const Impl &impl, const Instance &instance, int page, int pages)
            : d(impl), in(instance), m_page(page), m_pages(pages)
        {
        }

        // Lookup order: a detail column on a detail band, a master column on a band with a master
        // row, then a report constant, and only then slowValue's built-in names.
        QVariant value(const QString &name) const override
        {
            // Fields are found once per name and report, not per row.
            const Resolved &r = d.resolve(name);
            // A name that is both a detail and a master field reads the detail row on detail bands
            // and the master row elsewhere.
            if (r.detailColumn >= 0 && in.detail >= 0)
                return d.detailValue(in.detail, r.detailColumn);
            if (r.masterColumn >= 0 && in.row >= 0)
                return d.masterValue(in.row, r.masterColumn);
            if (r.constant)
                return r.value;
            return slowValue(name);
        }

        // compute runs once per key for the whole report; later calls, from any band or row,
        // return the stored value.
        QVariant reportConstant(const QString &key, const std::function<QVariant()> &compute) const override
        {
            auto it = d.constants.constFind(key);
            if (it == d.constants.cend())
                it = d.constants.insert(key, compute());
            return *it;
        }

        // Answers by comparing lower-cased names one at a time, for the names that depend on the
        // row, the page or the position.
        QVariant slowValue(const QString &name) const
        {
            const QString lower = name.toLower();
            if (in.detail >= 0) {
                const int c = d.detailFields.value(lower, -1);
                if (c >= 0)
                    return d.detailValue(in.detail, c);
            }
            if (in.row >= 0) {
                const int c = d.masterFields.value(lower, -1);
                if (c >= 0)
                    return d.masterValue(in.row, c);
            }
            // The page index is 0-based; the printed page number starts at 1.
            if (lower == QLatin1String("page"))
                return m_page + 1;
            // Blank until layout is complete, and always blank while bands are measured, since
            // measure passes no page count.
            if (lower == QLatin1String("totalpages"))
                return m_pages > 0 ? QVariant(m_pages) : QVariant(QString());
            // Numbers details within their master row, and master rows within the whole report; a
            // band without a row gives 0.
            if (lower == QLatin1String("rowno"))
                return in.detail >= 0 ? in.detailNo + 1 : in.row + 1;
            if (lower == QLatin1String("isfirst"))
                return in.detail >= 0 ? in.detailNo == 0 : in.row == 0;
            if (lower == QLatin1String("islast")) {
                if (in.detail >= 0)
                    return in.detailNo == d.detailsOf[std::size_t(in.row)].size() - 1;
                return in.row == d.input.master.rowCount() - 1;
            }
            if (lower == QLatin1String("lastonpage"))
                return in.lastOnPage;
            // The input's date as year, month and day, for example 2024-03-05 style digits.
            if (lower == QLatin1String("today"))
                return d.input.today.toString(QStringLiteral("yyyy-MM-dd"));
            // The company's name is its f_code entry.
            if (lower == QLatin1String("companyname"))
                return d.company.value(QStringLiteral("f_code"), QString());
            // "sysinfo.xyz" reads the company entry "xyz": the 8-character prefix is cut off.
            if (lower.startsWith(QLatin1String("sysinfo.")))
                return d.company.value(lower.mid(8), QString());
            // An explicit prefix reads only its own data set; "frxdm." and "frxdd." are both 6
            // characters long.
            if (lower.startsWith(QLatin1String("frxdm.")) && in.row >= 0) {
                const int c = d.masterFields.value(lower.mid(6), -1);
                if (c >= 0)
                    return d.masterValue(in.row, c);
            }
            if (lower.startsWith(QLatin1String("frxdd.")) && in.detail >= 0) {
                const int c = d.detailFields.value(lower.mid(6), -1);
                if (c >= 0)
                    return d.detailValue(in.detail, c);
            }
            const auto v = d.variables.constFind(lower);
            if (v != d.variables.cend())
                return v->isValid() ? *v : QVariant(QString());
            // An unknown name gives an invalid value, which textOf leaves out of the text.
            return {};
        }

        // Supplies the values of one field for aggregates: for frxDD the current master row's
        // details, otherwise the master rows of masterRange, such as rows 3 to 5 of a group, or
        // every row for a band with no range.
        QVariantList column(const QString &dataSet, const QString &field) const override
        {
            QVariantList values;
            const QString lower = field.toLower();
            if (dataSet.compare(QLatin1String("frxDD"), Qt::CaseInsensitive) == 0) {
                const int c = d.detailFields.value(lower, -1);
                // Without a master row there are no details to list.
                if (c < 0 || in.row < 0)
                    return values;
                for (int r : d.detailsOf[std::size_t(in.row)])
                    values.append(d.detailValue(r, c));
                return values;
            }
            const int c = d.masterFields.value(lower, -1);
            if (c < 0)
                return values;
            const auto [from, to] = masterRange();
            values.reserve(to - from + 1);
            for (int r = from; r <= to; ++r)
                values.append(d.masterValue(r, c));
            return values;
        }

        int rowCount(const QString &dataSet) const override
        {
            // Zero details without a master row or without detail input.
            if (dataSet.compare(QLatin1String("frxDD"), Qt::CaseInsensitive) == 0)
                return in.row >= 0 && d.input.detail ? int(d.detailsOf[std::size_t(in.row)].size()) : 0;
            const auto [from, to] = masterRange();
            return to - from + 1;
        }

    private:
        // A group band's range, or the whole list when first is -1, which includes master data
        // bands themselves.
        std::pair<int, int> masterRange() const
        {
            if (in.first >= 0)
                return {in.first, in.last};
            return {0, d.input.master.rowCount() - 1};
        }

        const Impl &d;
        const Instance &in;
        int m_page;
        int m_pages;
    };

    // What a name stands for: a column of the rows, or a value that is the
    // same all through the report (a variable, today, the company).
    struct Resolved
    {
        // Set together with detailColumn from the name's prefix; both stay -1 for a name that is
        // no field.
        int masterColumn = -1;
        int detailColumn = -1;
        bool constant = false;
        QVariant value;
    };
    // Keyed by the name as written, so each spelling is resolved once.
    mutable QHash<QString, Resolved> resolved;
    // The store behind reportConstant.
    mutable QHash<QString, QVariant> constants;

    // Works out once per name whether it is a master column, a detail column or a report-wide
    // constant; per-row built-ins resolve to nothing here and go on to slowValue every time.
    const Resolved &resolve(const QString &name) const
    {
        auto it = resolved.constFind(name);
        if (it != resolved.cend())
            return *it;
        Resolved r;
        QString lower = name.toLower();
        // A prefixed name is looked up only in its own data set.
        if (lower.startsWith(QLatin1String("frxdm.")))
            r.masterColumn = masterFields.value(lower.mid(6), -1);
        else if (lower.startsWith(QLatin1String("frxdd.")))
            r.detailColumn = detailFields.value(lower.mid(6), -1);
        else {
            r.masterColumn = masterFields.value(lower, -1);
            r.detailColumn = detailFields.value(lower, -1);
        }
        // Variables and company values are constants only when no column of that name exists.
        if (r.masterColumn < 0 && r.detailColumn < 0) {
            if (const auto v = variables.constFind(lower); v != variables.cend()) {
                r.constant = true;
                r.value = v->isValid() ? *v : QVariant(QString());
            } else if (lower == QLatin1String("today") || lower == QLatin1String("companyname") || lower.startsWith(QLatin1String("sysinfo."))) {
                r.constant = true;
                // Evaluated with an empty instance, so only names that do not depend on a row are
                // folded into constants.
                r.value = Environment(*this, Instance(), 0, 0).slowValue(name);
            }
        }
        return *resolved.insert(name, r);
    }

    // Builds an object's text by joining its literal parts with the formatted values of its
    // expression parts.
    QString textOf(int band, int object, const Instance &instance, int page, int pages) const
    {
        const ReportObject &o = tmpl.bands.at(band).objects.at(object);
        const Environment environment(*this, instance, page, pages);
        QString text;
        for (const Part &part : parts[std::size_t(band)][std::size_t(object)]) {
            if (!part.expression) {
                text += part.literal;
                continue;
            }
            QString error;
            const QVariant value = part.expression->evaluate(environment, &error);
            // A failing expression or an invalid value adds nothing, so the cell shows its literal
            // text around a blank.
            if (error.isEmpty() && value.isValid())
                text += DisplayFormat::formatValue(value, o.displayFormat);
        }
        return text;
    }

    // A text that is one expression gives its raw value, which may be image bytes; any other text
    // is composed and used as a file path. Pictures see no page numbers.
    QVariant pictureSource(int band, int object, const Instance &instance) const
    {
        const std::vector<Part> &p = parts[std::size_t(band)][std::size_t(object)];
        if (p.size() == 1 && p.front().expression) {
            QString error;
            return p.front().expression->evaluate(Environment(*this, instance, 0, 0), &error);
        }
        return textOf(band, object, instance, 0, 0);
    }

    QImage picture(const QVariant &source) const
    {
        QString key;
        QImage image;
        // Image bytes are keyed by their hash and length, so equal bytes in different rows are
        // decoded once.
        if (source.metaType().id() == QMetaType::QByteArray) {
            const QByteArray bytes = source.toByteArray();
            key = QString::number(qHash(bytes)) + QLatin1Char('#') + QString::number(bytes.size());
            if (!pictures.contains(key))
                image = QImage::fromData(bytes);
        } else {
            key = source.toString();
            // An empty path means no picture and is not cached.
            if (key.isEmpty())
                return {};
            if (!pictures.contains(key))
                image = QImage(QDir::isRelativePath(key) ? AppPaths::programDir() + QLatin1Char('/') + key : key);
        }
        auto it = pictures.find(key);
        if (it == pictures.end()) {
            // A failed load is stored too, as a null image, so a missing file is not read again
            // for each row.
            if (pictures.size() > 64)
                pictures.clear();
            it = pictures.insert(key, image);
        }
        return *it;
    }

    // --- measuring --------------------------------------------------------

    std::shared_ptr<QTextLayout> wrappedLayout(const QString &text, const ReportObject &o, double width) const
    {
        const QString key = fontOf(o).key + QLatin1Char('|') + QString::number(width) + QLatin1Char('|')
            + QString::number(int(o.alignment)) + QLatin1Char('|') + text;
        if (auto it = layouts.constFind(key); it != layouts.cend())
            return *it;
        auto layout = std::make_shared<QTextLayout>(text, fontOf(o).font, PrintDocument::layoutDevice());
        // Only the horizontal alignment goes into the layout; vertical placement is left to
        // paintText.
        QTextOption option(o.alignment & Qt::AlignHorizontal_Mask);
        // Breaks at word boundaries and falls back to breaking anywhere for a word longer than the
        // width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        double height = 0;
        // Each line is stacked directly under the last, so the bounding rectangle's height is the
        // sum of the line heights.
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        if (layouts.size() > 2000)
            layouts.clear();
        layouts.insert(key, layout);
        return layout;
    }

    // Single-line texts are measured from the font metrics and painted through ShapedTexts;
    // wrapping or embedded newlines need a QTextLayout.
    static bool needsLayout(const ReportObject &o, const QString &text)
    {
        return o.wordWrap || text.contains(QLatin1Char('\n'));
    }

    double textHeight(const ReportObject &o, const QString &text) const
    {
        // The inner width, never below 1 dot; a 20 mm cell at 96 dots per inch gives about 75.6 -
        // 8 = 67.6 dots.
        const double width = std::max(1.0, dots(o.rectMm.width()) - 2 * paddingX);
        if (!needsLayout(o, text))
            return fontOf(o).metrics.height() + 2 * paddingY;
        return wrappedLayout(text, o, width)->boundingRect().height() + 2 * paddingY;
    }

    // A band's height for one instance: its designed height, grown where a stretching text object
    // needs more room below its own top.
    double measure(const Instance &instance, int page) const
    {
        const ReportBand &band = tmpl.bands.at(instance.band);
        double height = dots(band.heightMm);
        for (int o = 0; o < band.objects.size(); ++o) {
            const ReportObject &object = band.objects.at(o);
            if (!object.stretch || object.kind != ReportObject::Kind::Text)
                continue;
            // Texts are evaluated with no page count here, so totalpages reads blank while
            // measuring.
            const double needed = textHeight(object, textOf(instance.band, o, instance, page, 0));
            // An object at 2 mm needing 60 dots grows the band to about 7.6 + 60 = 67.6 dots if
            // that is more than the designed height.
            height = std::max(height, dots(object.rectMm.y()) + std::max(dots(object.rectMm.height()), needed));
        }
        return height;
    }

    // --- the order of the bands -------------------------------------------

    void appendBands(Kind kind, const Instance &base, std::vector<Instance> *out) const
    {
        for (int b = 0; b < tmpl.bands.size(); ++b)
            if (tmpl.bands.at(b).kind == kind) {
                Instance i = base;
                i.band = b;
                out->push_back(i);
            }
    }

    // Group bands of one level, carrying the row's group range for that level so aggregates cover
    // the group.
    void appendGroupBands(Kind kind, int level, int row, std::vector<Instance> *out) const
    {
        for (int b = 0; b < tmpl.bands.size(); ++b)
            if (tmpl.bands.at(b).kind == kind && groupLevelOfBand[std::size_t(b)] == level) {
                Instance i;
                i.band = b;
                i.row = row;
                i.first = groupFirst[std::size_t(level)][std::size_t(row)];
                i.last = groupLast[std::size_t(level)][std::size_t(row)];
                out->push_back(i);
            }
    }

    // The bands one master row prints, in order: the headers of the groups
    // it opens, its own bands, its details, the footers of the groups it closes.
    void rowInstances(int row, std::vector<Instance> *out) const
    {
        const int levels = int(groupConditions.size());
        for (int level = 0; level < levels; ++level)
            if (groupFirst[std::size_t(level)][std::size_t(row)] == row)
                appendGroupBands(Kind::GroupHeader, level, row, out);
        Instance base;
        base.row = row;
        appendBands(Kind::MasterData, base, out);
        const QList<int> &details = detailsOf[std::size_t(row)];
        // Detail headers and footers print only for a master row that has details.
        if (!details.isEmpty()) {
            appendBands(Kind::DetailHeader, base, out);
            for (int i = 0; i < details.size(); ++i) {
                Instance detail = base;
                detail.detail = details.at(i);
                detail.detailNo = i;
                appendBands(Kind::DetailData, detail, out);
            }
            appendBands(Kind::DetailFooter, base, out);
        }
        for (int level = levels - 1; level >= 0; --level)
            if (groupLast[std::size_t(level)][std::size_t(row)] == row)
                appendGroupBands(Kind::GroupFooter, level, row, out);
    }

    // --- pagination -------------------------------------------------------

    QRectF content() const
    {
        const QRectF mm = tmpl.paper.contentMm();
        return QRectF(dots(mm.x()), dots(mm.y()), dots(mm.width()), dots(mm.height()));
    }

    // The designed heights of all page footers; footers never stretch, so this is fixed.
    double footerHeight() const
    {
        double height = 0;
        for (const ReportBand &band : tmpl.bands)
            if (band.kind == Kind::PageFooter)
                height += dots(band.heightMm);
        return height;
    }

    void place(const Instance &instance, double height) const
    {
        placed.push_back({instance, y, height});
        y += height;
    }

    // Closed pages are counted, so this is the index of the open page.
    int pageIndex() const { return int(pageStarts.size()); }

    // Starts a page with its page headers and, for a continued list, its repeating column and
    // group headers; continuingRow is -1 when there is no master row to continue, as for the first
    // page or a page-level band.
    void openPage(int continuingRow) const
    {
        pageOpen = true;
        openPageStart = qsizetype(placed.size());
        const QRectF area = content();
        y = area.top();
        bodyBottom = area.bottom() - footerHeight();
        pageHasBody = false;
        masterOnPage = 0;
        std::vector<Instance> headers;
        appendBands(Kind::PageHeader, Instance(), &headers);
        for (const Instance &i : headers)
            place(i, measure(i, pageIndex()));
        if (continuingRow < 0)
            return;
        // A list continued from the page before: its headings again.
        for (int b = 0; b < tmpl.bands.size(); ++b) {
            const ReportBand &band = tmpl.bands.at(b);
            if (!band.repeatOnEveryPage)
                continue;
            Instance i;
            i.band = b;
            // Only column headers and group headers repeat; repeatOnEveryPage on any other kind is
            // ignored here.
            if (band.kind == Kind::ColumnHeader) {
                place(i, measure(i, pageIndex()));
            } else if (band.kind == Kind::GroupHeader && groupLevelOfBand[std::size_t(b)] >= 0) {
                const int level = groupLevelOfBand[std::size_t(b)];
                i.row = continuingRow;
                i.first = groupFirst[std::size_t(level)][std::size_t(continuingRow)];
                i.last = groupLast[std::size_t(level)][std::size_t(continuingRow)];
                if (i.first != continuingRow) // a group that starts here prints its header anyway
                    place(i, measure(i, pageIndex()));
            }
        }
    }

    // Places the page footers at the bottom of the content area, wherever the body stopped, and
    // closes the slice of placements that forms the page.
    void closePage() const
    {
        if (!pageOpen)
            return;
        y = content().bottom() - footerHeight();
        std::vector<Instance> footers;
        appendBands(Kind::PageFooter, Instance(), &footers);
        for (const Instance &i : footers)
            place(i, dots(tmpl.bands.at(i.band).heightMm));
        pageStarts.push_back(openPageStart);
        pageOpen = false;
    }

    // Closes the open page, if any, and opens the next.
    void newPage(int continuingRow) const
    {
        closePage();
        openPage(continuingRow);
    }

    // Places a run of bands that belong together (a master row with its
    // details, a group header with the row under it) on the current page,
    // or on a new one when a kept-together run would fit there but not here.
    void placeRun(const std::vector<Instance> &run) const
    {
        std::vector<double> heights;
        heights.reserve(run.size());
        for (std::size_t k = 0; k < run.size(); ++k) {
            const Instance &instance = run[k];
            const ReportBand &band = tmpl.bands.at(instance.band);
            const bool master = band.kind == Kind::MasterData;
            const bool full = master && band.rowsPerPage > 0 && masterOnPage >= band.rowsPerPage;
            // A page without body bands never breaks again, so a startNewPage band at the top of a
            // page does not leave an empty page.
            if (pageHasBody && (band.startNewPage || full))
                newPage(instance.row);
            const double height = measure(instance, pageIndex());
            // A kept-together band brings the rest of its run along; a group
            // header at least the band under it, never standing alone.
            const std::size_t end = band.keepTogether ? run.size() : band.kind == Kind::GroupHeader ? std::min(run.size(), k + 2) : k + 1;
            if (pageHasBody && end > k + 1) {
                double together = height;
                for (std::size_t j = k + 1; j < end; ++j)
                    together += measure(run[j], pageIndex());
                // The room of a whole body on a fresh page, measured from the content top, without
                // page headers.
                const double room = bodyBottom - content().top();
                // The break is taken only when the run would fit on a fresh page; a run taller
                // than that starts here and runs over.
                if (y + together > bodyBottom && together <= room)
                    newPage(instance.row);
            }
            // A 0.01-dot tolerance keeps rounding from pushing an exactly fitting band to the next
            // page.
            if (pageHasBody && y + height > bodyBottom + 0.01)
                newPage(instance.row);
            // After a break pageHasBody is false, so even a band taller than the page is placed at
            // the top of the fresh page.
            place(instance, height);
            pageHasBody = true;
            if (master)
                ++masterOnPage;
        }
    }

    // Lays out for about the given time and returns true once the whole report is laid out; the
    // member state lets the next call resume at nextRow.
    bool layoutSome(int milliseconds) const
    {
        if (complete)
            return true;
        QElapsedTimer timer;
        timer.start();
        const int rows = input.master.rowCount();
        if (!started) {
            started = true;
            // No master rows means no pages at all: not even the title or the summary is placed.
            if (rows == 0) {
                complete = true;
                return true;
            }
            openPage(-1);
            std::vector<Instance> run;
            Instance whole;
            // Title and column header aggregates cover every master row.
            whole.first = 0;
            whole.last = rows - 1;
            appendBands(Kind::ReportTitle, whole, &run);
            appendBands(Kind::ColumnHeader, whole, &run);
            for (const Instance &i : run)
                placeRun({i});
        }
        std::vector<Instance> run;
        while (nextRow < rows) {
            run.clear();
            rowInstances(nextRow, &run);
            // The group headers, the row and its details go as one run; each
            // group footer after them on its own.
            std::size_t footers = run.size();
            while (footers > 0 && tmpl.bands.at(run[footers - 1].band).kind == Kind::GroupFooter)
                --footers;
            placeRun(std::vector<Instance>(run.begin(), run.begin() + qsizetype(footers)));
            for (std::size_t k = footers; k < run.size(); ++k)
                placeRun({run[k]});
            ++nextRow;
            // The clock is read only every 64 rows, so a slice ends on a multiple of 64 rows and
            // may overrun the time by the cost of those rows.
            if ((nextRow & 63) == 0 && timer.elapsed() >= milliseconds)
                return false;
        }
        run.clear();
        Instance whole;
        whole.first = 0;
        whole.last = rows - 1;
        // The summary's aggregates cover the whole list as well.
        appendBands(Kind::ReportSummary, whole, &run);
        for (const Instance &i : run)
            placeRun({i});
        closePage();
        complete = true;
        // Drop what measuring kept: painting lays out its own pages.
        layouts.clear();
        return true;
    }

    // --- painting -----------------------------------------------------------

    template<typename Visit>
    void visitPlaced(const Placed &p, int page, int pages, Visit &&visit) const
    {
        const ReportBand &band = tmpl.bands.at(p.instance.band);
        for (int o = 0; o < band.objects.size(); ++o) {
            const ReportObject &object = band.objects.at(o);
            BandedReport::Item item;
            item.object = &object;
            item.rect = objectRect(p, object);
            if (object.kind == ReportObject::Kind::Text)
                item.text = textOf(p.instance.band, o, p.instance, page, pages);
            else if (object.kind == ReportObject::Kind::Picture)
                item.picture = picture(pictureSource(p.instance.band, o, p.instance));
            visit(item);
        }
    }

    // Where an object of a placed band stands on the paper.
    QRectF objectRect(const Placed &p, const ReportObject &object) const
    {
        const double bandHeight = dots(tmpl.bands.at(p.instance.band).heightMm);
        const double grown = p.height - bandHeight;
        QRectF rect(content().left() + dots(object.rectMm.x()), p.y + dots(object.rectMm.y()), dots(object.rectMm.width()),
                    dots(object.rectMm.height()));
        // A band that grew takes the objects that reach its bottom
        // (the cells of a table row) down with it.
        if (grown > 0.01 && (object.stretch || std::abs(dots(object.rectMm.bottom()) - bandHeight) < 0.5))
            rect.setHeight(rect.height() + grown);
        return rect;
    }

    // The placements of a page, [first, end).
    std::pair<qsizetype, qsizetype> pageRange(int index) const
    {
        if (index < 0 || index >= int(pageStarts.size()))
            return {0, 0};
        // The last closed page ends at the end of placed, or where the open page begins.
        const qsizetype to = index + 1 < int(pageStarts.size()) ? pageStarts[std::size_t(index) + 1] : qsizetype(placed.size());
        return {pageStarts[std::size_t(index)], to};
    }

    // A band's frames and lines are the same wherever it prints unless it
    // grew: joined once per band, a page joins a few lines per band
    // instead of four per cell.
    mutable std::vector<std::optional<std::vector<std::pair<PageLines::Pen, QList<QLineF>>>>> bandLines;

    // Adds the frame lines of one page; bands at their designed height reuse their lines computed
    // once, while grown bands add their own.
    void addPageLines(int index, PageLines *lines) const
    {
        const auto [from, to] = pageRange(index);
        bandLines.resize(std::size_t(tmpl.bands.size()));
        for (qsizetype k = from; k < to; ++k) {
            const Placed &p = placed[std::size_t(k)];
            const ReportBand &band = tmpl.bands.at(p.instance.band);
            // A grown band has taller cells, so its lines cannot be reused and are added one
            // object at a time.
            if (p.height - dots(band.heightMm) > 0.01) {
                for (const ReportObject &object : band.objects)
                    addLines(object, objectRect(p, object), lines);
                continue;
            }
            auto &joined = bandLines[std::size_t(p.instance.band)];
            if (!joined) {
                PageLines own;
                // Computed at y 0 and relative to the content left, so one set of lines serves
                // every placement of the band after a shift.
                Placed atOrigin = p;
                atOrigin.y = 0;
                for (const ReportObject &object : band.objects)
                    addLines(object, objectRect(atOrigin, object).translated(-content().left(), 0), &own);
                joined = own.joined();
            }
            // Moves the stored lines back to the content left and down to this placement's top.
            const QPointF offset(content().left(), p.y);
            for (const auto &[pen, penLines] : *joined)
                for (const QLineF &line : penLines)
                    lines->add(pen, line.translated(offset));
        }
    }

    template<typename Visit>
    void visitPage(int index, Visit &&visit) const
    {
        const auto [from, to] = pageRange(index);
        // Pages are counted only when layout is complete; before that totalpages stays blank.
        const int pages = complete ? int(pageStarts.size()) : 0;
        // The highest master row among the page's master bands; every placement of that row, its
        // details and group bands included, gets lastOnPage.
        int lastRow = -1;
        for (qsizetype k = from; k < to; ++k)
            if (tmpl.bands.at(placed[std::size_t(k)].instance.band).kind == Kind::MasterData)
                lastRow = std::max(lastRow, placed[std::size_t(k)].instance.row);
        for (qsizetype k = from; k < to; ++k) {
            // A copy, so the flag set here never changes the stored placement.
            Placed p = placed[std::size_t(k)];
            p.instance.lastOnPage = p.instance.row == lastRow;
            visitPlaced(p, index, pages, visit);
        }
    }

    // Draws one text cell inside its padding, clipping to the cell only when the text overflows
    // it.
    void paintText(QPainter &painter, const BandedReport::Item &item, PageTexts *texts) const
    {
        const ReportObject &o = *item.object;
        // Empty texts draw nothing, not even a clip.
        if (item.text.isEmpty())
            return;
        const QRectF inner = item.rect.adjusted(paddingX, paddingY, -paddingX, -paddingY);
        const FontInfo &info = fontOf(o);
        // Single lines are positioned by hand: x from the shaped width and the horizontal
        // alignment, the baseline from the metrics and the vertical alignment.
        if (!needsLayout(o, item.text)) {
            const QFontMetricsF &metrics = info.metrics;
            const ShapedTexts::Shaped &shaped = info.shaped.of(item.text);
            const double width = shaped.width;
            double x = inner.left();
            if (o.alignment & Qt::AlignHCenter)
                x = inner.center().x() - width / 2;
            else if (o.alignment & Qt::AlignRight)
                x = inner.right() - width;
            // The default baseline centres the line's full height in the inner box.
            double base = inner.center().y() - metrics.height() / 2 + metrics.ascent();
            if (o.alignment & Qt::AlignTop)
                base = inner.top() + metrics.ascent();
            else if (o.alignment & Qt::AlignBottom)
                base = inner.bottom() - metrics.descent();
            // Half a dot of tolerance keeps a text that just fits from being clipped.
            const bool overflows = width > inner.width() + 0.5;
            if (!overflows) {
                // Fitting texts are gathered so that paintPage draws them all together in one
                // pass.
                texts->add(shaped, QPointF(x, base), o.textColor);
                return;
            }
            // Cut at the cell's edge: drawn on its own, with its clip.
            painter.setPen(o.textColor);
            painter.save();
            painter.setClipRect(item.rect);
            // An overflowing right or centred text starts at the inner left edge, so its beginning
            // stays visible.
            ShapedTexts::draw(painter, shaped, QPointF(std::max(x, inner.left()), base));
            painter.restore();
            return;
        }
        const auto layout = wrappedLayout(item.text, o, std::max(1.0, inner.width()));
        const double height = layout->boundingRect().height();
        double top = inner.center().y() - height / 2;
        // A text taller than its box starts at the top, so its first lines show instead of its
        // middle.
        if (o.alignment & Qt::AlignTop || height > inner.height())
            top = inner.top();
        else if (o.alignment & Qt::AlignBottom)
            top = inner.bottom() - height;
        const bool overflows = height > inner.height() + 0.5;
        painter.setPen(o.textColor);
        if (overflows) {
            painter.save();
            painter.setClipRect(item.rect);
        }
        layout->draw(&painter, QPointF(inner.left(), top));
        if (overflows)
            painter.restore();
    }

    // A page is painted in three passes, the fills, then the texts and
    // pictures, then the lines, so that a line is never covered by a
    // neighbour's fill and the painter changes pen and font a few times a
    // page instead of for every cell (each change is written into a PDF).
    void paintFill(QPainter &painter, const BandedReport::Item &item) const
    {
        const ReportObject &o = *item.object;
        if (o.fillColor.isValid() && (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::Rectangle))
            painter.fillRect(item.rect, o.fillColor);
    }

    // Pictures are scaled to the cell keeping their aspect ratio and centred in it; null pictures
    // draw nothing.
    void paintContents(QPainter &painter, const BandedReport::Item &item, PageTexts *texts) const
    {
        const ReportObject &o = *item.object;
        if (o.kind == ReportObject::Kind::Text)
            paintText(painter, item, texts);
        else if (o.kind == ReportObject::Kind::Picture && !item.picture.isNull()) {
            const QSizeF size = QSizeF(item.picture.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), size);
            target.moveCenter(item.rect.center());
            painter.drawImage(target, item.picture);
        }
    }

    // Collects an object's lines into PageLines with a pen at least half a dot wide.
    static void addLines(const ReportObject &o, const QRectF &r, PageLines *lines)
    {
        const PageLines::Pen pen{std::max(0.5, dots(o.lineWidthMm)), Qt::SolidLine};
        if (o.kind == ReportObject::Kind::Line) {
            // A line object runs from its rectangle's top-left to its bottom-right corner, so a
            // zero-height rectangle gives a horizontal line.
            lines->add(pen, QLineF(r.topLeft(), r.bottomRight()));
            return;
        }
        // A rectangle, or a frame with all four lines, is added as one rectangle.
        if (o.kind == ReportObject::Kind::Rectangle || o.frame == ReportObject::AllLines) {
            lines->addRect(pen, r);
            return;
        }
        if (o.frame & ReportObject::LeftLine)
            lines->add(pen, QLineF(r.topLeft(), r.bottomLeft()));
        if (o.frame & ReportObject::TopLine)
            lines->add(pen, QLineF(r.topLeft(), r.topRight()));
        if (o.frame & ReportObject::RightLine)
            lines->add(pen, QLineF(r.topRight(), r.bottomRight()));
        if (o.frame & ReportObject::BottomLine)
            lines->add(pen, QLineF(r.bottomLeft(), r.bottomRight()));
    }

    // The texts of a band printed once, each in the column of the heading
    // it stands under (columns start at the headings' left edges), the
    // blanks of a spanning cell kept so that the values stay in their
    // columns; without headings, left to right.
    QStringList rowTexts(const Instance &instance, const QList<double> &columns) const
    {
        const ReportBand &band = tmpl.bands.at(instance.band);
        QList<std::pair<double, QString>> cells;
        for (int o = 0; o < band.objects.size(); ++o)
            if (band.objects.at(o).kind == ReportObject::Kind::Text)
                cells.append({band.objects.at(o).rectMm.x(), textOf(instance.band, o, instance, 0, 0).simplified()});
        // Stable, so cells at the same x keep their template order.
        std::stable_sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList texts;
        for (const auto &[x, text] : cells) {
            qsizetype column = texts.size();
            if (!columns.isEmpty()) {
                column = 0;
                // The column is the last heading starting at or left of the cell, with half a
                // millimetre to spare.
                while (column + 1 < columns.size() && columns.at(column + 1) <= x + 0.5)
                    ++column;
                // A cell never lands before the last filled column; with three columns filled, a
                // cell under column 1 joins column 2.
                column = std::max(column, texts.size() - (texts.isEmpty() ? 0 : 1));
                if (column < texts.size()) { // two cells in one column
                    texts[column] = (texts[column] + QLatin1Char(' ') + text).trimmed();
                    continue;
                }
            }
            // Skipped columns stay blank: headings at 0, 30 and 60 mm and cells at 0 and 61 mm
            // give "a", "", "b".
            while (texts.size() < column)
                texts << QString();
            texts << text;
        }
        // Trailing blanks are dropped, so a band with no text gives an empty list and no table
        // row.
        while (!texts.isEmpty() && texts.last().isEmpty())
            texts.removeLast();
        return texts;
    }
};

BandedReport::BandedReport() : d(std::make_unique<Impl>()) {}
BandedReport::~BandedReport() = default;

// Fails with the template's faults joined by newlines, or returns a built document together with
// the names the template uses but nothing supplies.
BandedReport::BuildResult BandedReport::build(ReportTemplate reportTemplate, ReportInput input)
{
    BuildResult result;
    const QStringList faults = reportTemplate.faults();
    if (!faults.isEmpty()) {
        result.error = faults.join(QLatin1Char('\n'));
        return result;
    }
    // Only the Impl's state is set here; layout starts later through continueLayout.
    std::unique_ptr<BandedReport> report(new BandedReport);
    Impl &d = *report->d;
    d.tmpl = std::move(reportTemplate);
    d.input = std::move(input);

    const RowSet &master = d.input.master;
    // A duplicate field name keeps the later column.
    for (int c = 0; c < master.columnCount(); ++c)
        d.masterFields.insert(master.fields().at(c).toLower(), c);
    QStringList detailFieldNames;
    d.detailsOf.resize(std::size_t(master.rowCount()));
    if (d.input.detail) {
        const RowSet &details = d.input.detail->rows;
        detailFieldNames = details.fields();
        for (int c = 0; c < details.columnCount(); ++c)
            d.detailFields.insert(details.fields().at(c).toLower(), c);
        const int detailKey = details.fieldIndex(d.input.detail->detailField);
        const int masterKey = master.fieldIndex(d.input.detail->masterField);
        // Without both key fields no master row gets details.
        if (detailKey >= 0 && masterKey >= 0) {
            QHash<QString, QList<int>> byKey;
            for (int r = 0; r < details.rowCount(); ++r)
                byKey[DisplayFormat::plainText(details.value(r, detailKey)).toLower()].append(r);
            for (int r = 0; r < master.rowCount(); ++r)
                d.detailsOf[std::size_t(r)] = byKey.value(DisplayFormat::plainText(master.value(r, masterKey)).toLower());
        }
    }
    // Company keys are lower-cased so sysinfo lookups ignore case.
    for (auto it = d.input.company.cbegin(); it != d.input.company.cend(); ++it)
        d.company.insert(it.key().toLower(), it.value());

    // Parse every text once.
    d.parts.resize(std::size_t(d.tmpl.bands.size()));
    d.conditions.resize(std::size_t(d.tmpl.bands.size()));
    d.groupLevelOfBand.assign(std::size_t(d.tmpl.bands.size()), -1);
    QSet<QString> used;
    // Parses one expression and records every name it uses, so the variables can be asked for
    // below.
    auto parsed = [&used](const QString &text) {
        auto expression = std::make_shared<const ReportExpression>(ReportExpression::parse(text));
        for (const QString &name : expression->names())
            used.insert(name);
        return expression;
    };
    for (int b = 0; b < d.tmpl.bands.size(); ++b) {
        const ReportBand &band = d.tmpl.bands.at(b);
        if (isGroupBand(band.kind)) {
            // Bands with the same trimmed condition share a level; levels are numbered in the
            // order conditions first appear, and that order makes level 0 the outermost.
            const QString condition = band.condition.trimmed();
            d.conditions[std::size_t(b)] = parsed(condition);
            qsizetype level = d.groupConditions.indexOf(condition);
            if (level < 0) {
                level = d.groupConditions.size();
                d.groupConditions << condition;
            }
            d.groupLevelOfBand[std::size_t(b)] = int(level);
        }
        auto &bandParts = d.parts[std::size_t(b)];
        bandParts.resize(std::size_t(band.objects.size()));
        for (int o = 0; o < band.objects.size(); ++o)
            for (const ReportTextPart &part : ReportTemplate::splitText(band.objects.at(o).text))
                bandParts[std::size_t(o)].push_back(part.isExpression ? Part{QString(), parsed(part.text)} : Part{part.text, nullptr});
    }

    // The variables are asked of the window once each, here, and kept.
    const QStringList builtIns = ReportTemplate::builtInNames();
    // Declared variables are asked for even when no text uses them.
    for (const QString &name : d.input.variables)
        used.insert(name);
    for (const QString &name : used) {
        const QString lower = name.toLower();
        // Fields, already answered names, built-ins and dotted names are never asked of the
        // answerer.
        if (d.masterFields.contains(lower) || d.detailFields.contains(lower) || d.variables.contains(lower)
            || builtIns.contains(name, Qt::CaseInsensitive) || lower.contains(QLatin1Char('.')))
            continue;
        QVariant value;
        if (d.input.answerer)
            value = d.input.answerer(name);
        // An invalid answer is kept only for a declared variable, where it later reads as an empty
        // string.
        if (value.isValid() || d.input.variables.contains(name, Qt::CaseInsensitive))
            d.variables.insert(lower, value);
    }
    // The answerer is dropped, so it is never called after build.
    d.input.answerer = nullptr;
    QStringList variableNames = d.input.variables;
    for (auto it = d.variables.cbegin(); it != d.variables.cend(); ++it)
        variableNames << it.key();
    result.unknownNames = d.tmpl.unknownNames(master.fields(), detailFieldNames, variableNames);

    // The groups: each level's rows run while its condition, and every
    // outer level's, keeps its value.
    const int rows = master.rowCount();
    const int levels = int(d.groupConditions.size());
    d.groupFirst.assign(std::size_t(levels), std::vector<int>(std::size_t(rows)));
    d.groupLast.assign(std::size_t(levels), std::vector<int>(std::size_t(rows)));
    for (int level = 0; level < levels; ++level) {
        const auto expression = std::make_shared<const ReportExpression>(ReportExpression::parse(d.groupConditions.at(level)));
        auto &first = d.groupFirst[std::size_t(level)];
        auto &last = d.groupLast[std::size_t(level)];
        QString previous;
        for (int r = 0; r < rows; ++r) {
            Instance instance;
            instance.row = r;
            QString error;
            const QString value = DisplayFormat::plainText(expression->evaluate(Impl::Environment(d, instance, 0, 0), &error));
            // A row that starts an outer group starts every inner group too, even when the inner
            // value does not change.
            const bool outerBreak = level > 0 && d.groupFirst[std::size_t(level) - 1][std::size_t(r)] == r;
            // Values A, A, B with an outer break at row 1 give first = 0, 1, 2.
            first[std::size_t(r)] = (r == 0 || outerBreak || value != previous) ? r : first[std::size_t(r) - 1];
            previous = value;
        }
        // Walking back, a row is last when the next row starts a group; first = 0, 0, 2 gives last
        // = 1, 1, 2.
        for (int r = rows - 1; r >= 0; --r)
            last[std::size_t(r)] = (r == rows - 1 || first[std::size_t(r) + 1] == r + 1) ? r : last[std::size_t(r) + 1];
    }

    // Last, once the template is in place, so the recorded object addresses are final.
    d.prepareFonts();
    result.document = std::move(report);
    return result;
}

QString BandedReport::title() const { return d->tmpl.title; }
QSizeF BandedReport::paperMm() const { return d->tmpl.paper.sizeMm(); }
// Counts closed pages only, so it grows while layout runs.
int BandedReport::pageCount() const { return int(d->pageStarts.size()); }
bool BandedReport::isComplete() const { return d->complete; }
bool BandedReport::continueLayout(int milliseconds) const { return d->layoutSome(milliseconds); }
const ReportTemplate &BandedReport::reportTemplate() const { return d->tmpl; }
// Only the title changes, so the object addresses behind the fonts stay valid.
void BandedReport::setTitle(const QString &title) { d->tmpl.title = title; }

// Stays at most 99 until layout completes; 250 of 1000 rows gives 25.
int BandedReport::layoutProgress() const
{
    if (d->complete)
        return 100;
    const int rows = d->input.master.rowCount();
    return rows > 0 ? std::min(99, int(qint64(d->nextRow) * 100 / rows)) : 0;
}

// Collects the page's items once, then paints fills, contents and lines in that order.
void BandedReport::paintPage(QPainter &painter, int index) const
{
    std::vector<Item> items;
    d->visitPage(index, [&](const Item &item) { items.push_back(item); });
    painter.save();
    // Without antialiasing, hairline frames and fills meet on whole device pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (const Item &item : items)
        d->paintFill(painter, item);
    PageTexts texts;
    for (const Item &item : items)
        d->paintContents(painter, item, &texts);
    // The gathered single-line texts are drawn after every picture and clipped text.
    texts.draw(painter);
    PageLines lines;
    // Lines are drawn last, over every fill and text.
    d->addPageLines(index, &lines);
    lines.draw(painter);
    painter.restore();
}

// One line per non-empty text, in placement order and in each band's object order.
QString BandedReport::pageText(int index) const
{
    QStringList lines;
    d->visitPage(index, [&](const Item &item) {
        if (!item.text.isEmpty())
            lines << item.text;
    });
    return lines.join(QLatin1Char('\n'));
}

// Builds a table from the data directly, without layout: headings from the first column header or,
// failing that, the first detail header, then one row per band instance.
ExportTable BandedReport::table() const
{
    ExportTable table;
    const Impl &impl = *d;
    // The headings: the list's column headings, or the details' for a
    // printout whose rows each carry a table of their own.
    QList<double> columns;
    for (const Kind kind : {Kind::ColumnHeader, Kind::DetailHeader}) {
        const QList<const ReportBand *> headers = impl.tmpl.bandsOf(kind);
        if (headers.isEmpty())
            continue;
        // The band's index, taken from its address within tmpl.bands.
        const int band = int(headers.first() - impl.tmpl.bands.constData());
        for (const ReportObject &object : headers.first()->objects)
            if (object.kind == ReportObject::Kind::Text)
                columns << object.rectMm.x();
        std::sort(columns.begin(), columns.end());
        Instance instance;
        instance.band = band;
        // The headings themselves are read left to right, without columns.
        table.headers = impl.rowTexts(instance, QList<double>());
        break;
    }
    auto add = [&](const Instance &instance) {
        const Kind kind = impl.tmpl.bands.at(instance.band).kind;
        // Detail headers are skipped, since their texts would repeat the headings in every master
        // row.
        if (kind == Kind::DetailHeader)
            return;
        const QStringList texts = impl.rowTexts(instance, columns);
        if (!texts.isEmpty())
            table.rows.append(texts);
    };
    std::vector<Instance> run;
    const int rows = impl.input.master.rowCount();
    for (int row = 0; row < rows; ++row) {
        run.clear();
        impl.rowInstances(row, &run);
        for (const Instance &instance : run)
            add(instance);
    }
    // The summary is added only when there are rows, as in layoutSome.
    if (rows > 0) {
        run.clear();
        Instance whole;
        whole.first = 0;
        whole.last = rows - 1;
        impl.appendBands(Kind::ReportSummary, whole, &run);
        for (const Instance &instance : run)
            add(instance);
    }
    return table;
}

// Writes every page as absolutely placed boxes in millimetres, laying out the rest of the report
// first.
QString BandedReport::html() const
{
    completeLayout();
    // Dots back to millimetres, with two decimals.
    auto mm = [](double dotsValue) { return QString::number(dotsValue / PrintDocument::dotsPerInch * 25.4, 'f', 2) + QStringLiteral("mm"); };
    const QSizeF paper = paperMm();
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + title().toHtmlEscaped()
        + QStringLiteral("</title>\n<style>\n.page { position: relative; background: white; margin: 0 auto 8mm auto; "
                         "border: 1px solid #999; overflow: hidden; }\n.o { position: absolute; box-sizing: border-box; "
                         "overflow: hidden; padding: 0 0.5mm; display: flex; }\n</style>\n</head>\n<body style=\"background:#ddd\">\n");
    for (int page = 0; page < pageCount(); ++page) {
        out += QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm\">\n").arg(paper.width()).arg(paper.height());
        d->visitPage(page, [&](const Item &item) {
            const ReportObject &o = *item.object;
            QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                .arg(mm(item.rect.x()), mm(item.rect.y()), mm(item.rect.width()), mm(item.rect.height()));
            const QString border = QStringLiteral("%1 solid black;").arg(mm(dots(o.lineWidthMm)));
            if (o.kind == ReportObject::Kind::Line) {
                // A line flatter than half a dot is drawn as a top border; any other as a left
                // border.
                if (item.rect.height() < 0.5)
                    style += QStringLiteral("height:0;border-top:") + border;
                else
                    style += QStringLiteral("width:0;border-left:") + border;
                out += QStringLiteral("<div class=\"o\" style=\"%1\"></div>\n").arg(style);
                return;
            }
            if (o.kind == ReportObject::Kind::Rectangle)
                style += QStringLiteral("border:") + border;
            if (o.frame & ReportObject::LeftLine)
                style += QStringLiteral("border-left:") + border;
            if (o.frame & ReportObject::TopLine)
                style += QStringLiteral("border-top:") + border;
            if (o.frame & ReportObject::RightLine)
                style += QStringLiteral("border-right:") + border;
            if (o.frame & ReportObject::BottomLine)
                style += QStringLiteral("border-bottom:") + border;
            if (o.fillColor.isValid())
                style += QStringLiteral("background:%1;").arg(o.fillColor.name());
            if (o.kind != ReportObject::Kind::Text) {
                out += QStringLiteral("<div class=\"o\" style=\"%1\"></div>\n").arg(style);
                return;
            }
            // The font size is written in points as the template gives it.
            style += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;").arg(o.font.family).arg(o.font.pointSize).arg(o.textColor.name());
            if (o.font.bold)
                style += QStringLiteral("font-weight:bold;");
            if (o.font.italic)
                style += QStringLiteral("font-style:italic;");
            if (o.font.underline)
                style += QStringLiteral("text-decoration:underline;");
            style += QStringLiteral("white-space:%1;").arg(o.wordWrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"));
            // The flex alignment places the box's text horizontally; text-align aligns wrapped
            // lines the same way.
            style += QStringLiteral("justify-content:%1;text-align:%2;")
                         .arg(o.alignment & Qt::AlignHCenter ? QStringLiteral("center")
                                  : o.alignment & Qt::AlignRight ? QStringLiteral("flex-end")
                                                                 : QStringLiteral("flex-start"),
                              o.alignment & Qt::AlignHCenter ? QStringLiteral("center")
                                  : o.alignment & Qt::AlignRight ? QStringLiteral("right")
                                                                 : QStringLiteral("left"));
            style += QStringLiteral("align-items:%1;").arg(o.alignment & Qt::AlignTop ? QStringLiteral("flex-start")
                                                               : o.alignment & Qt::AlignBottom ? QStringLiteral("flex-end")
                                                                                               : QStringLiteral("center"));
            // The text is HTML-escaped, so its characters show as written.
            out += QStringLiteral("<div class=\"o\" style=\"%1\">%2</div>\n").arg(style, item.text.toHtmlEscaped());
        });
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}
