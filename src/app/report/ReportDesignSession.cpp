/*
 * Holds one report template while it is edited. The constructor loads it from its file or falls
 * back to a delivered or starter template. Every edit copies the whole template, changes the copy
 * and hands it to apply, which pushes an undo step only when something changed. Undo and redo swap
 * whole templates into m_template, and the undo stack's clean state marks the last save, which
 * isModified and confirmClose read. Object geometry in millimetres is snapped to the grid and kept
 * inside the content width. preview builds from a trimmed copy of the input, and save checks
 * faults and unknown names before writing.
 */
#include "app/report/ReportDesignSession.h"

#include "app/DisplayFormat.h"
#include "app/Prompter.h"
#include "app/report/BandedReport.h"
#include "app/report/ReportExpression.h"
#include "app/report/ReportTemplates.h"

#include <QDir>
#include <QFile>
#include <QUndoCommand>
#include <QUndoStack>
#include <cmath>

// One step of the undo stack: the whole template before and after. A
// template is a few dozen objects, so keeping both is cheaper and surer
// than an inverse for every kind of edit.
class ReportDesignSession::Edit : public QUndoCommand
{
public:
    // A mergeKey below 0 marks an edit that never merges; consecutive edits with the same key of 0
    // or more collapse into one step.
    Edit(ReportDesignSession &session, const QString &what, ReportTemplate before, ReportTemplate after, int mergeKey)
        : QUndoCommand(what), m_session(session), m_before(std::move(before)), m_after(std::move(after)), m_key(mergeKey)
    {
    }
    void undo() override { m_session.m_template = m_before; }
    void redo() override { m_session.m_template = m_after; }
    // All mergeable edits share id 1, so QUndoStack offers each new one to the previous and
    // mergeWith decides by key; -1 keeps an edit out of merging.
    int id() const override { return m_key < 0 ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const Edit *>(other);
        if (next->m_key != m_key)
            return false;
        // The merged step keeps its own before and takes the newer after, so one undo returns to
        // the template before the first edit of the series.
        m_after = next->m_after;
        return true;
    }

private:
    ReportDesignSession &m_session;
    ReportTemplate m_before;
    ReportTemplate m_after;
    int m_key;
};

ReportDesignSession::ReportDesignSession(QString templateName, ReportInput input)
    : m_name(std::move(templateName)), m_input(std::move(input)), m_undo(std::make_unique<QUndoStack>())
{
    const QString path = ReportTemplates::templatePath(m_name);
    QString error;
    if (std::optional<ReportTemplate> loaded = ReportTemplates::loadTemplate(m_name, &error)) {
        m_template = std::move(*loaded);
        return;
    }
    // A missing template starts as delivered (or afresh); saving creates it.
    // One that cannot be read is named with its fault, and saving replaces it.
    m_template = ReportTemplates::deliveredTemplate(m_name).value_or(ReportTemplates::starterTemplate());
    // The error is shown only when the file exists but could not be loaded; otherwise the note
    // names the path that saving will create.
    m_note = QFile::exists(path) ? error : QStringLiteral("模板文件不存在，保存后新建：") + QDir::toNativeSeparators(path);
}

ReportDesignSession::~ReportDesignSession() = default;

QString ReportDesignSession::filePath() const { return ReportTemplates::templatePath(m_name); }

bool ReportDesignSession::isModified() const { return !m_undo->isClean(); }

// memoDate always comes first; each input variable is added once, with names compared ignoring
// case.
QStringList ReportDesignSession::variableNames() const
{
    QStringList names{QStringLiteral("memoDate")};
    for (const QString &name : m_input.variables)
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    return names;
}

// Lists the names an expression may use, grouped for the designer, each with a sample: fields show
// their first row's value, variables ask the answerer, and fixed entries describe system names and
// functions.
QList<ReportDesignSession::Category> ReportDesignSession::categories() const
{
    QList<Category> categories;
    const auto fieldsOf = [](const QString &title, const RowSet &rows) {
        Category category{title, {}};
        for (int c = 0; c < rows.columnCount(); ++c)
            category.names.append({rows.fields().at(c), rows.isEmpty() ? QString() : DisplayFormat::plainText(rows.value(0, c))});
        return category;
    };
    categories.append(fieldsOf(QStringLiteral("frxDM"), m_input.master));
    if (m_input.detail)
        categories.append(fieldsOf(QStringLiteral("frxDD"), m_input.detail->rows));

    Category variables{variablesCategory(), {}};
    for (const QString &name : variableNames()) {
        const QVariant value = m_input.answerer ? m_input.answerer(name) : QVariant();
        variables.names.append({name, DisplayFormat::plainText(value)});
    }
    categories.append(variables);

    QString company;
    // The company sample comes from the key F_Code matched ignoring case; the last match wins, and
    // a fixed placeholder shows when there is none.
    for (auto it = m_input.company.cbegin(); it != m_input.company.cend(); ++it)
        if (it.key().compare(QLatin1String("F_Code"), Qt::CaseInsensitive) == 0)
            company = it.value().toString();
    categories.append({QStringLiteral("系统变量"),
                       {{QStringLiteral("CompanyName"), company.isEmpty() ? QStringLiteral("公司名称") : company},
                        {QStringLiteral("SysInfo.F_Phone"), QStringLiteral("公司信息的各栏")},
                        {QStringLiteral("Today"), m_input.today.toString(QStringLiteral("yyyy-MM-dd"))},
                        {QStringLiteral("Page"), QStringLiteral("页码")},
                        {QStringLiteral("TotalPages"), QStringLiteral("总页数")},
                        {QStringLiteral("RowNo"), QStringLiteral("当前行的序号")}}});
    categories.append({QStringLiteral("函数"),
                       {{QStringLiteral("MoneyMinToBig(F_gz115)"), QStringLiteral("金额小写转大写")},
                        {QStringLiteral("Format(F_Price, \"￥,0.00\")"), QStringLiteral("数字、日期格式")},
                        {QStringLiteral("Sum(F_gz115)"), QStringLiteral("合计（区域内各行）")},
                        {QStringLiteral("Count(frxDM)"), QStringLiteral("行数")},
                        {QStringLiteral("If(memoCaption, memoCaption)"), QStringLiteral("前者不为空时取后者的值")},
                        {QStringLiteral("Concat(F_Dept, \"：\", F_Name)"), QStringLiteral("连接文字")},
                        {QStringLiteral("WageItemValue(\"2\", 1)"), QStringLiteral("工资条：第2类第1个显示的工资项目的值")}}});
    return categories;
}

// Rounds to the nearest grid multiple: with a 2 mm grid, 6.3 becomes 6 and 7 becomes 8, since
// std::round takes halves away from zero.
double ReportDesignSession::snap(double mm) { return std::round(mm / gridMm()) * gridMm(); }

// Applies a drag to the flagged edges. Both edges of an axis shift the rectangle, one edge resizes
// it, and no edge leaves that axis alone. A single moved edge is snapped and stays at least one
// grid step from the opposite edge, so a resize never flips or collapses the rectangle.
QRectF ReportDesignSession::dragged(const QRectF &rectMm, QPointF deltaMm, bool left, bool top, bool right, bool bottom)
{
    const double step = gridMm();
    double l = rectMm.left(), t = rectMm.top(), r = rectMm.right(), b = rectMm.bottom();
    if (left && right) {
        // Moved whole: the top left corner lands on the grid, the size stays.
        const double x = snap(l + deltaMm.x());
        // Shifting r by the same amount keeps the width exactly, even when the width is off the
        // grid.
        r += x - l;
        l = x;
    } else if (left) {
        l = std::min(snap(l + deltaMm.x()), r - step);
    } else if (right) {
        r = std::max(snap(r + deltaMm.x()), l + step);
    }
    if (top && bottom) {
        const double y = snap(t + deltaMm.y());
        b += y - t;
        t = y;
    } else if (top) {
        t = std::min(snap(t + deltaMm.y()), b - step);
    } else if (bottom) {
        b = std::max(snap(b + deltaMm.y()), t + step);
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// The band must be valid, but the object index is checked only against the upper end, so -1, a
// band with no object selected, counts as contained.
bool ReportDesignSession::contains(const Selection &selection) const
{
    if (selection.band < 0 || selection.band >= m_template.bands.size())
        return false;
    return selection.object < m_template.bands.at(selection.band).objects.size();
}

// A missing object falls back to its band alone, then to an empty selection.
ReportDesignSession::Selection ReportDesignSession::validSelection(const Selection &selection) const
{
    if (contains(selection))
        return selection;
    if (selection.band >= 0 && selection.band < m_template.bands.size())
        return {selection.band, -1};
    return {};
}

// Points into the caller's copy, not m_template, so the object is changed there and the copy is
// applied as a whole.
ReportObject *ReportDesignSession::objectIn(ReportTemplate &changed, const Selection &object) const
{
    if (object.object < 0 || !contains(object))
        return nullptr;
    return &changed.bands[object.band].objects[object.object];
}

// An edit that changes nothing pushes no undo step and returns false; push calls redo, which makes
// changed the current template.
bool ReportDesignSession::apply(const QString &what, const ReportTemplate &changed, int mergeKey)
{
    if (changed == m_template)
        return false;
    m_undo->push(new Edit(*this, what, m_template, changed, mergeKey));
    return true;
}

int ReportDesignSession::addText(int band, QPointF atMm, const QString &expression)
{
    return addObject(band, atMm, ReportObject::Kind::Text, expression);
}

int ReportDesignSession::addObject(int band, QPointF atMm, ReportObject::Kind kind, const QString &text)
{
    if (band < 0 || band >= m_template.bands.size())
        return -1;
    ReportTemplate changed = m_template;
    ReportBand &target = changed.bands[band];
    const double width = changed.paper.contentMm().width();
    ReportObject object;
    object.kind = kind;
    object.text = text;
    // A text wide enough for a name or an amount and one line of the default
    // font high; a line across a column, flat; a box; a photo's size.
    QSizeF size(30, 6);
    switch (kind) {
    case ReportObject::Kind::Text: break;
    case ReportObject::Kind::Line: size = QSizeF(40, 0); break;
    case ReportObject::Kind::Rectangle: size = QSizeF(30, 10); break;
    case ReportObject::Kind::Picture: size = QSizeF(25, 30); break;
    }
    // A default size wider than the content is narrowed to fit.
    size.setWidth(std::min(size.width(), width));
    QPointF at(snap(atMm.x()), snap(atMm.y()));
    // The snapped position is clamped inside the content width and, where it fits, inside the
    // band's current height; a band shorter than the object puts it at top 0 and then grows to
    // hold it.
    at.setX(std::clamp(at.x(), 0.0, width - size.width()));
    at.setY(std::clamp(at.y(), 0.0, std::max(0.0, target.heightMm - size.height())));
    object.rectMm = QRectF(at, size);
    target.heightMm = std::max(target.heightMm, object.rectMm.bottom());
    target.objects.append(object);
    apply(QStringLiteral("添加对象"), changed);
    // The new object is last in its band; -1 is returned only for a bad band.
    return int(target.objects.size()) - 1;
}

// Common path for one object's edits: narrows the object to the content width, keeps it between
// the content edges and not above the band top, stores it in a copy and grows the band to its
// bottom. False for a bad selection or no change.
bool ReportDesignSession::place(const Selection &object, ReportObject changedObject, const QString &what, int mergeKey)
{
    ReportTemplate changed = m_template;
    ReportObject *target = objectIn(changed, object);
    if (!target)
        return false;
    const double width = changed.paper.contentMm().width();
    QRectF &rect = changedObject.rectMm;
    rect.setWidth(std::min(rect.width(), width));
    rect.moveLeft(std::clamp(rect.left(), 0.0, width - rect.width()));
    rect.moveTop(std::max(0.0, rect.top()));
    *target = changedObject;
    // An object pushed below its band takes the band down with it.
    ReportBand &band = changed.bands[object.band];
    band.heightMm = std::max(band.heightMm, rect.bottom());
    return apply(what, changed, mergeKey);
}

bool ReportDesignSession::setObjectRect(const Selection &object, const QRectF &rectMm)
{
    if (object.object < 0 || !contains(object))
        return false;
    ReportObject changed = m_template.bands.at(object.band).objects.at(object.object);
    changed.rectMm = rectMm;
    return place(object, changed, QStringLiteral("移动或改变大小"));
}

bool ReportDesignSession::nudge(const Selection &object, QPointF stepMm, bool resize)
{
    if (object.object < 0 || !contains(object))
        return false;
    ReportObject changed = m_template.bands.at(object.band).objects.at(object.object);
    // Moving shifts both edges of each axis; resizing moves only the right and bottom edges, so
    // the object grows from its top left corner.
    changed.rectMm = dragged(changed.rectMm, stepMm, !resize, !resize, true, true);
    // Steps of the same object are one undo step.
    const int key = object.band * 10000 + object.object;
    return place(object, changed, resize ? QStringLiteral("改变大小") : QStringLiteral("移动"), key);
}

bool ReportDesignSession::setObject(const Selection &object, const ReportObject &changed)
{
    return place(object, changed, QStringLiteral("修改属性"));
}

bool ReportDesignSession::removeObject(const Selection &object)
{
    if (object.object < 0 || !contains(object))
        return false;
    ReportTemplate changed = m_template;
    changed.bands[object.band].objects.removeAt(object.object);
    return apply(QStringLiteral("删除对象"), changed);
}

// Takes the new settings but keeps the band's own objects, so editing properties cannot drop its
// contents; a negative height or rows-per-page becomes 0.
bool ReportDesignSession::setBand(int band, const ReportBand &changedBand)
{
    if (band < 0 || band >= m_template.bands.size())
        return false;
    ReportTemplate changed = m_template;
    ReportBand &target = changed.bands[band];
    const QList<ReportObject> objects = target.objects;
    target = changedBand;
    target.objects = objects;
    target.heightMm = std::max(0.0, target.heightMm);
    target.rowsPerPage = std::max(0, target.rowsPerPage);
    return apply(QStringLiteral("修改区域"), changed);
}

bool ReportDesignSession::setBandHeight(int band, double heightMm)
{
    if (band < 0 || band >= m_template.bands.size())
        return false;
    ReportBand changed = m_template.bands.at(band);
    // The height is snapped to the grid; setBand then floors it at 0.
    changed.heightMm = snap(heightMm);
    return setBand(band, changed);
}

int ReportDesignSession::addBand(ReportBand::Kind kind, int after)
{
    ReportTemplate changed = m_template;
    ReportBand band;
    band.kind = kind;
    band.heightMm = 10;
    // An index outside the list appends at the end, otherwise the band goes right after it; the
    // new band's index is returned.
    const int at = after < 0 || after >= changed.bands.size() ? int(changed.bands.size()) : after + 1;
    changed.bands.insert(at, band);
    apply(QStringLiteral("添加区域"), changed);
    return at;
}

bool ReportDesignSession::removeBand(int band)
{
    if (band < 0 || band >= m_template.bands.size())
        return false;
    ReportTemplate changed = m_template;
    changed.bands.removeAt(band);
    return apply(QStringLiteral("删除区域"), changed);
}

// Puts the delivered template in as one undoable step and leaves the file alone until save; a name
// without one only shows a notice.
bool ReportDesignSession::restoreDelivered()
{
    const std::optional<ReportTemplate> delivered = ReportTemplates::deliveredTemplate(m_name);
    if (!delivered) {
        ShowMsg(QStringLiteral("“%1”不是随程序提供的报表模板，没有默认模板可以恢复。").arg(m_name), MsgInformation);
        return false;
    }
    apply(QStringLiteral("恢复默认模板"), *delivered);
    return true;
}

// Expects a valid band index.
QString ReportDesignSession::bandCaption(int band) const
{
    const ReportBand &b = m_template.bands.at(band);
    QString caption = ReportBand::kindTitle(b.kind);
    if (b.kind == ReportBand::Kind::MasterData)
        caption += QStringLiteral("：frxDM");
    else if (b.kind == ReportBand::Kind::DetailData)
        caption += QStringLiteral("：frxDD");
    if (!b.condition.isEmpty())
        caption += QStringLiteral("：") + b.condition;
    if (b.rowsPerPage > 0)
        caption += QStringLiteral("（每页 %1 条）").arg(b.rowsPerPage);
    if (b.startNewPage)
        caption += QStringLiteral("（从新页开始）");
    return caption;
}

QStringList ReportDesignSession::unknownNames() const
{
    return m_template.unknownNames(m_input.master.fields(), m_input.detail ? m_input.detail->rows.fields() : QStringList(),
                                   variableNames());
}

// Works on a copy of the input: master rows beyond previewRows are cut and partial is set. A
// failed build returns only the error; otherwise the layout is completed so the preview has every
// page.
ReportDesignSession::Preview ReportDesignSession::preview() const
{
    Preview preview;
    ReportInput input = m_input;
    if (input.master.rowCount() > previewRows()) {
        input.master.rows().resize(previewRows());
        preview.partial = true;
    }
    BandedReport::BuildResult built = BandedReport::build(m_template, std::move(input));
    if (!built.document) {
        preview.error = built.error;
        return preview;
    }
    built.document->completeLayout();
    preview.unknownNames = built.unknownNames;
    preview.document = std::move(built.document);
    return preview;
}

// Template faults block saving outright; unknown names only ask, and any answer but OK cancels.
// Only a successful write marks the stack clean and clears the load note.
bool ReportDesignSession::save()
{
    const QStringList faults = m_template.faults();
    if (!faults.isEmpty()) {
        ShowMsg(QStringLiteral("报表模板有错误，无法保存：\n") + faults.join(QLatin1Char('\n')), MsgError);
        return false;
    }
    const QStringList unknown = unknownNames();
    if (!unknown.isEmpty()
        && ShowMsg(QStringLiteral("以下名称在数据中不存在，打印时为空：") + unknown.join(QStringLiteral("、"))
                       + QStringLiteral("\n仍然保存吗？"),
                   MsgQuestion)
               != MsgOk)
        return false;
    QString error;
    if (!ReportTemplates::saveTemplate(m_name, m_template, &error)) {
        ShowMsg(error, MsgError);
        return false;
    }
    m_undo->setClean();
    m_note.clear();
    return true;
}

// True means the session may close: unmodified, saved, or the user chose not to save; cancel or a
// failed save keeps it open.
bool ReportDesignSession::confirmClose()
{
    if (!isModified())
        return true;
    switch (Prompter::current().askYesNoCancel(QStringLiteral("报表模板已修改，是否保存？"))) {
    case MsgOk:
        return save();
    case MsgNo:
        return true;
    default:
        return false;
    }
}
