/*
 * Reads, writes and checks report templates stored as JSON. fromFile and fromJson parse the text
 * with QJsonDocument; then the Reader walks the page, the bands and their objects in file order,
 * stopping at the first fault and recording where and what, which fromJson joins into one message.
 * toJson and toFile do the reverse, leaving out most values equal to a default-constructed object
 * and rounding millimetres so a round trip reads back equal. splitText cuts object text into
 * literal and bracketed expression parts, which faults and unknownNames then parse with
 * ReportExpression.
 */
#include "app/report/ReportTemplate.h"

#include "app/report/ReportExpression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <cmath>

namespace {

// One row per band kind: the name used as "kind" in the JSON file and the title used in fault
// messages.
struct KindInfo
{
    ReportBand::Kind kind;
    const char *name;
    const char *title;
};

// Lookups by kind or by name return the first matching row, and allKinds returns kinds in this
// table's order.
const KindInfo kindInfos[] = {
    {ReportBand::Kind::ReportTitle, "reportTitle", "报表标题"},
    {ReportBand::Kind::PageHeader, "pageHeader", "页眉"},
    {ReportBand::Kind::ColumnHeader, "columnHeader", "栏目标题"},
    {ReportBand::Kind::GroupHeader, "groupHeader", "分组头"},
    {ReportBand::Kind::MasterData, "masterData", "主数据"},
    {ReportBand::Kind::DetailHeader, "detailHeader", "明细标题"},
    {ReportBand::Kind::DetailData, "detailData", "明细数据"},
    {ReportBand::Kind::DetailFooter, "detailFooter", "明细合计"},
    {ReportBand::Kind::GroupFooter, "groupFooter", "分组尾"},
    {ReportBand::Kind::ReportSummary, "reportSummary", "报表合计"},
    {ReportBand::Kind::PageFooter, "pageFooter", "页脚"},
};

// Positions must match ReportObject::Kind: readObject turns the matching position k into Kind(k),
// and objectJson indexes this array with int(kind).
const char *const objectKindNames[] = {"text", "line", "rectangle", "picture"};

struct PaperSize
{
    const char *name;
    double width;
    double height;
};
// Upright sizes in millimetres; sizeMm swaps width and height for landscape. A name not in this
// table uses customMm instead.
const PaperSize paperSizes[] = {{"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210},
                                {"B5", 176, 250}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};

// A fault found while reading the parsed file: where, and what.
struct ReadFault
{
    QString where;
    QString what;
};

// Used once per parse. read returns nullopt on the first fault it meets, and fault then holds that
// fault's place and message; fault is only meaningful after such a failure.
class Reader
{
public:
    std::optional<ReportTemplate> read(const QJsonObject &root)
    {
        ReportTemplate t;
        // A missing or non-string title reads as an empty string.
        t.title = root.value(QLatin1String("title")).toString();
        // A missing or non-object "page" reads as an empty object, so ReportPaper's own defaults
        // apply to every missing key.
        if (!readPaper(root.value(QLatin1String("page")).toObject(), &t.paper))
            return std::nullopt;
        const QJsonValue bands = root.value(QLatin1String("bands"));
        if (!bands.isArray())
            return fail(QStringLiteral("文件中"), QStringLiteral("缺少带区列表“bands”"));
        const QJsonArray list = bands.toArray();
        // The first bad band aborts the whole read; nothing is returned partially.
        for (qsizetype b = 0; b < list.size(); ++b) {
            ReportBand band;
            if (!readBand(list.at(b), int(b), &band))
                return std::nullopt;
            t.bands.append(band);
        }
        return t;
    }

    ReadFault fault;

private:
    // Returns std::nullopt_t so read can write "return fail(...)" for its optional result; failed
    // is the bool counterpart used by the helpers.
    std::nullopt_t fail(const QString &where, const QString &what)
    {
        fault = {where, what};
        return std::nullopt;
    }

    bool failed(const QString &where, const QString &what)
    {
        fault = {where, what};
        return false;
    }

    bool readPaper(const QJsonObject &page, ReportPaper *paper)
    {
        const QString where = QStringLiteral("页面设置“page”");
        // Without a "paper" key the default name is kept; a given name must be in paperNames,
        // which also lists Custom.
        if (page.contains(QLatin1String("paper"))) {
            paper->name = page.value(QLatin1String("paper")).toString();
            if (!ReportPaper::paperNames().contains(paper->name))
                return failed(where, QStringLiteral("不认识的纸张“%1”").arg(paper->name));
        }
        // Only Custom reads width and height, and both must be positive; for named sizes these
        // keys are ignored even when present.
        if (paper->name == QLatin1String("Custom")) {
            const double w = page.value(QLatin1String("width")).toDouble();
            const double h = page.value(QLatin1String("height")).toDouble();
            if (w <= 0 || h <= 0)
                return failed(where, QStringLiteral("自定义纸张须有宽度“width”和高度“height”"));
            paper->customMm = QSizeF(w, h);
        }
        // Orientation reads as portrait when missing or not a string; any other string fails.
        const QString orientation = page.value(QLatin1String("orientation")).toString(QStringLiteral("portrait"));
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            return failed(where, QStringLiteral("方向须为 portrait 或 landscape"));
        paper->landscape = orientation == QLatin1String("landscape");
        // Margins are left, top, right, bottom. A missing key keeps the default margins; a value
        // that is not an array reads as empty and fails the count check.
        if (page.contains(QLatin1String("margins"))) {
            const QJsonArray m = page.value(QLatin1String("margins")).toArray();
            if (m.size() != 4)
                return failed(where, QStringLiteral("页边距“margins”须为四个数：左、上、右、下"));
            paper->marginsMm = QMarginsF(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(), m.at(3).toDouble());
        }
        // Checked last, once paper, orientation and margins are all known. Example: A4 portrait is
        // 210 wide, so left and right margins adding up to 210 or more leave no width and fail.
        const QRectF content = paper->contentMm();
        if (content.width() <= 0 || content.height() <= 0)
            return failed(where, QStringLiteral("页边距太大，纸上没有可打印的地方"));
        return true;
    }

    bool readBand(const QJsonValue &value, int index, ReportBand *band)
    {
        // Until the kind is known, the place gives only the band's position; afterwards it also
        // carries the kind's title for every later message, including those of its objects.
        QString where = QStringLiteral("第 %1 个带区").arg(index + 1);
        if (!value.isObject())
            return failed(where, QStringLiteral("不是一个对象"));
        const QJsonObject o = value.toObject();
        const auto kind = ReportBand::kindFromName(o.value(QLatin1String("kind")).toString());
        if (!kind)
            return failed(where, QStringLiteral("不认识的带区类型“%1”").arg(o.value(QLatin1String("kind")).toString()));
        band->kind = *kind;
        where = QStringLiteral("第 %1 个带区“%2”").arg(index + 1).arg(ReportBand::kindTitle(*kind));
        band->name = o.value(QLatin1String("name")).toString();
        band->heightMm = o.value(QLatin1String("height")).toDouble(band->heightMm);
        if (band->heightMm < 0)
            return failed(where, QStringLiteral("高度不能为负数"));
        band->keepTogether = o.value(QLatin1String("keepTogether")).toBool();
        band->startNewPage = o.value(QLatin1String("startNewPage")).toBool();
        band->repeatOnEveryPage = o.value(QLatin1String("repeatOnEveryPage")).toBool();
        // Reads as 0 when missing; bandJson writes it only when positive, so 0 round-trips as an
        // absent key.
        band->rowsPerPage = o.value(QLatin1String("rowsPerPage")).toInt();
        if (band->rowsPerPage < 0)
            return failed(where, QStringLiteral("每页行数不能为负数"));
        band->condition = o.value(QLatin1String("condition")).toString();
        // A missing "objects" reads as an empty list. Each object's place is the band's place
        // followed by its position, counted from 1.
        const QJsonArray objects = o.value(QLatin1String("objects")).toArray();
        for (qsizetype i = 0; i < objects.size(); ++i) {
            ReportObject object;
            if (!readObject(objects.at(i), where + QStringLiteral("的第 %1 个对象").arg(i + 1), &object))
                return false;
            band->objects.append(object);
        }
        return true;
    }

    bool readObject(const QJsonValue &value, const QString &where, ReportObject *object)
    {
        if (!value.isObject())
            return failed(where, QStringLiteral("不是一个对象"));
        const QJsonObject o = value.toObject();
        // "type" defaults to text when missing or not a string.
        const QString type = o.value(QLatin1String("type")).toString(QStringLiteral("text"));
        bool known = false;
        // Compares against all four kind names; the matching position becomes the object's Kind.
        for (int k = 0; k < 4; ++k)
            if (type == QLatin1String(objectKindNames[k])) {
                object->kind = ReportObject::Kind(k);
                known = true;
            }
        if (!known)
            return failed(where, QStringLiteral("不认识的对象类型“%1”").arg(type));
        object->name = o.value(QLatin1String("name")).toString();
        // Missing coordinates read as 0. Negative x and y are accepted; only a negative width or
        // height fails.
        object->rectMm = QRectF(o.value(QLatin1String("x")).toDouble(), o.value(QLatin1String("y")).toDouble(),
                                o.value(QLatin1String("width")).toDouble(), o.value(QLatin1String("height")).toDouble());
        if (object->rectMm.width() < 0 || object->rectMm.height() < 0)
            return failed(where, QStringLiteral("宽度和高度不能为负数"));
        object->text = o.value(QLatin1String("text")).toString();
        const QJsonObject font = o.value(QLatin1String("font")).toObject();
        // Missing font keys fall back to a default ReportObject's family and size, so an absent
        // "font" gives the default font. A size of 0 or less fails even when it comes from the
        // file.
        object->font.family = font.value(QLatin1String("family")).toString(object->font.family);
        object->font.pointSize = font.value(QLatin1String("size")).toDouble(object->font.pointSize);
        if (object->font.pointSize <= 0)
            return failed(where, QStringLiteral("字号须大于 0"));
        object->font.bold = font.value(QLatin1String("bold")).toBool();
        object->font.italic = font.value(QLatin1String("italic")).toBool();
        object->font.underline = font.value(QLatin1String("underline")).toBool();
        // "align" defaults to left middle; inside readAlignment any axis whose word is missing
        // also takes its default.
        if (!readAlignment(o.value(QLatin1String("align")).toString(QStringLiteral("left middle")), &object->alignment))
            return failed(where, QStringLiteral("对齐“align”须为 left/center/right 与 top/middle/bottom"));
        if (!readFrame(o.value(QLatin1String("frame")).toString(), &object->frame))
            return failed(where, QStringLiteral("边框“frame”须为 all 或 left、top、right、bottom 的组合"));
        object->lineWidthMm = o.value(QLatin1String("lineWidth")).toDouble(object->lineWidthMm);
        // Each colour is replaced only when its key is present; otherwise the constructed colour
        // stays, and objectJson writes fill only when that colour is valid.
        if (!readColor(o, QStringLiteral("color"), &object->textColor) || !readColor(o, QStringLiteral("fill"), &object->fillColor))
            return failed(where, QStringLiteral("颜色须写成 #RRGGBB"));
        object->wordWrap = o.value(QLatin1String("wordWrap")).toBool();
        object->displayFormat = o.value(QLatin1String("format")).toString();
        object->stretch = o.value(QLatin1String("stretch")).toBool();
        return true;
    }

    // An absent key succeeds and leaves *color untouched; a present value must parse with
    // QColor::fromString, or the read fails without writing.
    static bool readColor(const QJsonObject &o, const QString &key, QColor *color)
    {
        if (!o.contains(key))
            return true;
        const QColor read = QColor::fromString(o.value(key).toString());
        if (!read.isValid())
            return false;
        *color = read;
        return true;
    }

    // Words are split on single spaces with empty ones skipped, and a later word for the same axis
    // wins. Example: "right top center" gives AlignHCenter | AlignTop. An empty text gives left
    // middle; any other word fails and leaves *alignment unchanged.
    static bool readAlignment(const QString &text, Qt::Alignment *alignment)
    {
        Qt::Alignment horizontal = Qt::AlignLeft;
        Qt::Alignment vertical = Qt::AlignVCenter;
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word == QLatin1String("left"))
                horizontal = Qt::AlignLeft;
            else if (word == QLatin1String("center"))
                horizontal = Qt::AlignHCenter;
            else if (word == QLatin1String("right"))
                horizontal = Qt::AlignRight;
            else if (word == QLatin1String("top"))
                vertical = Qt::AlignTop;
            else if (word == QLatin1String("middle"))
                vertical = Qt::AlignVCenter;
            else if (word == QLatin1String("bottom"))
                vertical = Qt::AlignBottom;
            else
                return false;
        }
        *alignment = horizontal | vertical;
        return true;
    }

    // Words are ORed together, so repeats are harmless. An empty text gives NoFrame, and an
    // unknown word fails without writing *frame.
    static bool readFrame(const QString &text, int *frame)
    {
        int lines = ReportObject::NoFrame;
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word == QLatin1String("all"))
                lines |= ReportObject::AllLines;
            else if (word == QLatin1String("left"))
                lines |= ReportObject::LeftLine;
            else if (word == QLatin1String("top"))
                lines |= ReportObject::TopLine;
            else if (word == QLatin1String("right"))
                lines |= ReportObject::RightLine;
            else if (word == QLatin1String("bottom"))
                lines |= ReportObject::BottomLine;
            else
                return false;
        }
        *frame = lines;
        return true;
    }
};

// Writes the words readAlignment reads back. Horizontal centre is tested before right, and top
// before bottom; an alignment with neither tested flag on an axis is written as left or middle.
QString alignmentText(Qt::Alignment alignment)
{
    const QString h = alignment & Qt::AlignHCenter ? QStringLiteral("center")
        : alignment & Qt::AlignRight               ? QStringLiteral("right")
                                                   : QStringLiteral("left");
    const QString v = alignment & Qt::AlignTop ? QStringLiteral("top")
        : alignment & Qt::AlignBottom          ? QStringLiteral("bottom")
                                               : QStringLiteral("middle");
    return h + QLatin1Char(' ') + v;
}

// When every bit of AllLines is set the frame is written as the single word all. Otherwise the set
// lines are written in left, top, right, bottom order, and NoFrame gives an empty string.
QString frameText(int frame)
{
    if ((frame & ReportObject::AllLines) == ReportObject::AllLines)
        return QStringLiteral("all");
    QStringList words;
    if (frame & ReportObject::LeftLine)
        words << QStringLiteral("left");
    if (frame & ReportObject::TopLine)
        words << QStringLiteral("top");
    if (frame & ReportObject::RightLine)
        words << QStringLiteral("right");
    if (frame & ReportObject::BottomLine)
        words << QStringLiteral("bottom");
    return words.join(QLatin1Char(' '));
}

// Millimetres to a tenth of a micrometre, so a saved file reads back equal
// and shows no binary noise such as 12.300000000000001.
double rounded(double mm) { return std::round(mm * 10000.0) / 10000.0; }

// Compares with a default-constructed ReportObject so that most values equal to the default are
// left out. Type, position and size are always written. Reading back fills the omitted keys from
// the same defaults.
QJsonObject objectJson(const ReportObject &object)
{
    const ReportObject plain;
    QJsonObject o;
    o.insert(QLatin1String("type"), QLatin1String(objectKindNames[int(object.kind)]));
    if (!object.name.isEmpty())
        o.insert(QLatin1String("name"), object.name);
    o.insert(QLatin1String("x"), rounded(object.rectMm.x()));
    o.insert(QLatin1String("y"), rounded(object.rectMm.y()));
    o.insert(QLatin1String("width"), rounded(object.rectMm.width()));
    o.insert(QLatin1String("height"), rounded(object.rectMm.height()));
    if (!object.text.isEmpty())
        o.insert(QLatin1String("text"), object.text);
    // The font is written only for text objects, and only when it differs from the default in any
    // field.
    if (object.kind == ReportObject::Kind::Text && !(object.font == plain.font)) {
        QJsonObject font;
        font.insert(QLatin1String("family"), object.font.family);
        font.insert(QLatin1String("size"), object.font.pointSize);
        if (object.font.bold)
            font.insert(QLatin1String("bold"), true);
        if (object.font.italic)
            font.insert(QLatin1String("italic"), true);
        if (object.font.underline)
            font.insert(QLatin1String("underline"), true);
        o.insert(QLatin1String("font"), font);
    }
    if (object.alignment != plain.alignment)
        o.insert(QLatin1String("align"), alignmentText(object.alignment));
    // The frame is compared with NoFrame rather than with the default object's frame.
    if (object.frame != ReportObject::NoFrame)
        o.insert(QLatin1String("frame"), frameText(object.frame));
    if (object.lineWidthMm != plain.lineWidthMm)
        o.insert(QLatin1String("lineWidth"), rounded(object.lineWidthMm));
    if (object.textColor != plain.textColor)
        o.insert(QLatin1String("color"), object.textColor.name());
    if (object.fillColor.isValid())
        o.insert(QLatin1String("fill"), object.fillColor.name());
    if (object.wordWrap)
        o.insert(QLatin1String("wordWrap"), true);
    if (!object.displayFormat.isEmpty())
        o.insert(QLatin1String("format"), object.displayFormat);
    if (object.stretch)
        o.insert(QLatin1String("stretch"), true);
    return o;
}

// Flags, name and condition are written only when set. Kind, height and the objects array are
// always written, even when the array is empty.
QJsonObject bandJson(const ReportBand &band)
{
    QJsonObject o;
    o.insert(QLatin1String("kind"), ReportBand::kindName(band.kind));
    if (!band.name.isEmpty())
        o.insert(QLatin1String("name"), band.name);
    o.insert(QLatin1String("height"), rounded(band.heightMm));
    if (band.keepTogether)
        o.insert(QLatin1String("keepTogether"), true);
    if (band.startNewPage)
        o.insert(QLatin1String("startNewPage"), true);
    if (band.repeatOnEveryPage)
        o.insert(QLatin1String("repeatOnEveryPage"), true);
    if (band.rowsPerPage > 0)
        o.insert(QLatin1String("rowsPerPage"), band.rowsPerPage);
    if (!band.condition.isEmpty())
        o.insert(QLatin1String("condition"), band.condition);
    QJsonArray objects;
    for (const ReportObject &object : band.objects)
        objects.append(objectJson(object));
    o.insert(QLatin1String("objects"), objects);
    return o;
}

// Line and column of a character offset, counted from 1.
QString lineAndColumn(const QByteArray &bytes, int offset)
{
    int line = 1;
    int column = 1;
    // Columns count characters, not bytes: UTF-8 continuation bytes (10xxxxxx) do not advance the
    // column, so a multi-byte character counts once.
    for (int i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n') {
            ++line;
            column = 1;
        } else if ((bytes.at(i) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return QStringLiteral("第 %1 行第 %2 列").arg(line).arg(column);
}

// faults and unknownNames check the band condition only for these two kinds.
bool isGroupBand(ReportBand::Kind kind)
{
    return kind == ReportBand::Kind::GroupHeader || kind == ReportBand::Kind::GroupFooter;
}

} // namespace

// Gives an empty string for a kind that is not in kindInfos.
QString ReportBand::kindName(Kind kind)
{
    for (const KindInfo &info : kindInfos)
        if (info.kind == kind)
            return QLatin1String(info.name);
    return {};
}

// The match is case-sensitive against the file names; nullopt makes readBand fail.
std::optional<ReportBand::Kind> ReportBand::kindFromName(const QString &name)
{
    for (const KindInfo &info : kindInfos)
        if (name == QLatin1String(info.name))
            return info.kind;
    return std::nullopt;
}

QString ReportBand::kindTitle(Kind kind)
{
    for (const KindInfo &info : kindInfos)
        if (info.kind == kind)
            return QString::fromUtf8(info.title);
    return {};
}

QList<ReportBand::Kind> ReportBand::allKinds()
{
    QList<Kind> kinds;
    for (const KindInfo &info : kindInfos)
        kinds.append(info.kind);
    return kinds;
}

// Starts from customMm and replaces it when the name matches a fixed size, so Custom or any
// unlisted name gives customMm. Landscape transposes: A4 becomes 297 by 210.
QSizeF ReportPaper::sizeMm() const
{
    QSizeF upright = customMm;
    for (const PaperSize &size : paperSizes)
        if (name == QLatin1String(size.name))
            upright = QSizeF(size.width, size.height);
    return landscape ? upright.transposed() : upright;
}

// The printable area in page coordinates. Example: A4 portrait with all margins 10 gives the
// rectangle from 10,10 with size 190 by 277.
QRectF ReportPaper::contentMm() const
{
    return QRectF(QPointF(0, 0), sizeMm()).marginsRemoved(marginsMm);
}

// Custom is appended after the fixed sizes, which is why readPaper accepts it as a name.
QStringList ReportPaper::paperNames()
{
    QStringList names;
    for (const PaperSize &size : paperSizes)
        names << QLatin1String(size.name);
    names << QStringLiteral("Custom");
    return names;
}

// A syntax error is reported with the line and column of the parse offset. A valid document that
// is not an object, or that the Reader rejects, gets a place and a message joined by a full-width
// colon. error must not be null.
std::optional<ReportTemplate> ReportTemplate::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = lineAndColumn(json, parseError.offset) + QStringLiteral("：") + parseError.errorString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("第 1 行第 1 列：文件不是一个报表模板");
        return std::nullopt;
    }
    Reader reader;
    std::optional<ReportTemplate> read = reader.read(document.object());
    if (!read)
        *error = reader.fault.where + QStringLiteral("：") + reader.fault.what;
    return read;
}

QByteArray ReportTemplate::toJson() const
{
    QJsonObject root;
    // The Reader does not read "format" or "version"; they are written for whoever opens the file.
    root.insert(QLatin1String("format"), QStringLiteral("varnel-report"));
    root.insert(QLatin1String("version"), 1);
    root.insert(QLatin1String("title"), title);
    QJsonObject page;
    // The paper name is always written; width and height only for Custom, matching what readPaper
    // reads.
    page.insert(QLatin1String("paper"), paper.name);
    if (paper.name == QLatin1String("Custom")) {
        page.insert(QLatin1String("width"), rounded(paper.customMm.width()));
        page.insert(QLatin1String("height"), rounded(paper.customMm.height()));
    }
    page.insert(QLatin1String("orientation"), paper.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    page.insert(QLatin1String("margins"), QJsonArray{rounded(paper.marginsMm.left()), rounded(paper.marginsMm.top()),
                                                     rounded(paper.marginsMm.right()), rounded(paper.marginsMm.bottom())});
    root.insert(QLatin1String("page"), page);
    QJsonArray list;
    for (const ReportBand &band : bands)
        list.append(bandJson(band));
    root.insert(QLatin1String("bands"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Existence is checked before opening so the two failures get different messages. A content fault
// follows the path on a new line.
std::optional<ReportTemplate> ReportTemplate::fromFile(const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.exists()) {
        *error = QStringLiteral("报表模板文件不存在：") + shown;
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("报表模板文件无法读取：") + shown;
        return std::nullopt;
    }
    QString fault;
    std::optional<ReportTemplate> read = fromJson(file.readAll(), &fault);
    if (!read)
        *error = QStringLiteral("报表模板文件有错误：") + shown + QLatin1Char('\n') + fault;
    return read;
}

bool ReportTemplate::toFile(const QString &path, QString *error) const
{
    const QString shown = QDir::toNativeSeparators(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing template file as it was. The folder is created first if needed.
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("报表模板文件无法写入：") + shown;
        return false;
    }
    file.write(toJson());
    if (!file.commit()) {
        *error = QStringLiteral("报表模板文件无法写入：") + shown;
        return false;
    }
    return true;
}

// Cuts text into literal and expression parts. "[[" stands for one "[" in the literal; "]" outside
// a tag is plain text. Inside a tag, a quote hides "]" until the same quote closes it. Example:
// "Total: [Sum(F_A)] [[x]" gives literal "Total: ", expression "Sum(F_A)", then literal " [x]".
QList<ReportTextPart> ReportTemplate::splitText(const QString &text, QString *error)
{
    QList<ReportTextPart> parts;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('[')) {
            literal += c;
            i += 2;
            continue;
        }
        // The expression runs to the first "]" outside a quoted text.
        qsizetype end = i + 1;
        QChar quote;
        while (end < text.size()) {
            const QChar e = text.at(end);
            if (!quote.isNull()) {
                if (e == quote)
                    quote = QChar();
            } else if (e == QLatin1Char('"') || e == QLatin1Char('\'')) {
                quote = e;
            } else if (e == QLatin1Char(']')) {
                break;
            }
            ++end;
        }
        // An unclosed "[" sets *error when an error pointer is given, and the rest of the text,
        // bracket included, stays literal.
        if (end >= text.size()) {
            if (error)
                *error = QStringLiteral("“[”没有对应的“]”：%1").arg(text.mid(i));
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            parts.append({literal, false});
        literal.clear();
        // The expression text is trimmed, so "[ F_Code ]" and "[F_Code]" give the same part; an
        // empty tag gives an empty expression part.
        parts.append({text.mid(i + 1, end - i - 1).trimmed(), true});
        i = end + 1;
    }
    if (!literal.isEmpty())
        parts.append({literal, false});
    return parts;
}

// The pointers point into bands and stay valid only while bands is not changed.
QList<const ReportBand *> ReportTemplate::bandsOf(ReportBand::Kind kind) const
{
    QList<const ReportBand *> found;
    for (const ReportBand &band : bands)
        if (band.kind == kind)
            found.append(&band);
    return found;
}

// A negative object index names only the band. Both indices are read with at(), so they must be in
// range.
QString ReportTemplate::placeOf(int band, int object) const
{
    QString place = QStringLiteral("第 %1 个带区“%2”").arg(band + 1).arg(ReportBand::kindTitle(bands.at(band).kind));
    if (object >= 0) {
        const ReportObject &o = bands.at(band).objects.at(object);
        place += QStringLiteral("的第 %1 个对象").arg(object + 1);
        if (!o.name.isEmpty())
            place += QStringLiteral("“%1”").arg(o.name);
    }
    return place;
}

// Collects every problem instead of stopping at the first, unlike the Reader. Group bands need a
// non-blank condition that parses, and text and picture objects need closed tags whose expressions
// parse; lines and rectangles are not checked.
QStringList ReportTemplate::faults() const
{
    QStringList faults;
    auto checkExpression = [&faults](const QString &place, const QString &expression) {
        const ReportExpression parsed = ReportExpression::parse(expression);
        if (!parsed.isValid())
            faults << QStringLiteral("%1：[%2] %3").arg(place, expression, parsed.error());
    };
    for (int b = 0; b < bands.size(); ++b) {
        const ReportBand &band = bands.at(b);
        if (isGroupBand(band.kind)) {
            if (band.condition.trimmed().isEmpty())
                faults << placeOf(b) + QStringLiteral("：分组带区须有分组条件");
            else
                checkExpression(placeOf(b), band.condition);
        }
        for (int o = 0; o < band.objects.size(); ++o) {
            const ReportObject &object = band.objects.at(o);
            if (object.kind != ReportObject::Kind::Text && object.kind != ReportObject::Kind::Picture)
                continue;
            QString error;
            const QList<ReportTextPart> parts = splitText(object.text, &error);
            // An unclosed bracket is reported, and the expression parts found before it are still
            // checked.
            if (!error.isEmpty())
                faults << placeOf(b, o) + QStringLiteral("：") + error;
            for (const ReportTextPart &part : parts)
                if (part.isExpression)
                    checkExpression(placeOf(b, o), part.text);
        }
    }
    return faults;
}

// Names a template may use without any data field or variable; unknownNames treats them as known.
QStringList ReportTemplate::builtInNames()
{
    return {QStringLiteral("Page"),        QStringLiteral("TotalPages"), QStringLiteral("RowNo"),
            QStringLiteral("IsFirst"),     QStringLiteral("IsLast"),     QStringLiteral("Today"),
            QStringLiteral("CompanyName"), QStringLiteral("LastOnPage")};
}

// Matching ignores case: every known name is stored lower-cased, and master and detail fields also
// count with "frxdm." and "frxdd." in front. Each unknown name is listed once, spelt as first met.
QStringList ReportTemplate::unknownNames(const QStringList &masterFields, const QStringList &detailFields,
                                         const QStringList &variables) const
{
    QSet<QString> known;
    const QStringList builtIns = builtInNames();
    for (const QStringList *list : {&masterFields, &detailFields, &variables, &builtIns})
        for (const QString &name : *list)
            known.insert(name.toLower());
    for (const QString &field : masterFields)
        known.insert(QStringLiteral("frxdm.") + field.toLower());
    for (const QString &field : detailFields)
        known.insert(QStringLiteral("frxdd.") + field.toLower());

    QStringList unknown;
    auto check = [&](const QString &expression) {
        const ReportExpression parsed = ReportExpression::parse(expression);
        for (const QString &name : parsed.names()) {
            const QString lower = name.toLower();
            // Company fields are whatever SysInfo has; they are not checked.
            if (known.contains(lower) || lower.startsWith(QLatin1String("sysinfo.")))
                continue;
            if (!unknown.contains(name, Qt::CaseInsensitive))
                unknown << name;
        }
    };
    // Unlike faults, every object kind is scanned and splitText gets no error pointer, so unclosed
    // tags are ignored here.
    for (const ReportBand &band : bands) {
        if (isGroupBand(band.kind))
            check(band.condition);
        for (const ReportObject &object : band.objects)
            for (const ReportTextPart &part : splitText(object.text))
                if (part.isExpression)
                    check(part.text);
    }
    return unknown;
}
