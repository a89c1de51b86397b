/*
 * Presents a RowSet as a Qt table model under a list of GridColumns. m_fieldIndex maps each grid
 * column to its RowSet field and is rebuilt inside the reset of both setColumns and setRows, so it
 * always matches the current pair. data formats cells through DisplayFormat and the row style,
 * while setData checks and stores an edit, then emits cellEdited. sortBy orders the rows through a
 * SortKeys built for one column and moves persistent indexes along with them.
 */
#include "app/GridModel.h"

#include "app/DisplayFormat.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Unknown alignment values fall back to left, vertically centred.
Qt::Alignment cellAlignment(int alignment)
{
    switch (alignment) {
    case GridColumn::Centre: return Qt::AlignCenter;
    case GridColumn::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Whitespace-only text counts as empty, but a number 0 or false does not.
bool isEmptyValue(const QVariant &v)
{
    return v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The order of one column's values, worked out once per sort: numbers by
// value, dates by time, anything else as text the way the office reads it:
// Chinese by pinyin, without case, digits one by one as written, so codes
// run 010, 10, 2. Empty cells come first.
class SortKeys
{
public:
    // Outside tick-box columns, the kinds are tried in order: number, then date, then text. A
    // column drops to the next kind as soon as one non-empty value fails, so a single word in an
    // unformatted column of integers makes it sort as text.
    SortKeys(const QList<QVariantList> &rows, int field, const GridColumn &column)
    {
        const bool datePattern = DisplayFormat::isDatePattern(column.displayFormat);
        const bool numberPattern = !column.displayFormat.isEmpty() && !datePattern;
        m_empty.reserve(rows.size());
        for (const QVariantList &row : rows)
            m_empty.push_back(isEmptyValue(row.at(field)));
        if (column.checkBox || (!datePattern && numbersIn(rows, field, numberPattern)))
            m_kind = Kind::Number;
        else if (datesIn(rows, field, datePattern))
            m_kind = Kind::Date;
        else
            textsIn(rows, field);
    }

    // Negative when row a comes first in ascending order.
    int compare(int a, int b) const
    {
        // Empty sorts before non-empty, and two empties tie: a empty and b not gives 0 - 1 = -1.
        // Because sortBy flips the test for descending order, empties then come last.
        if (m_empty[a] || m_empty[b])
            return int(m_empty[b]) - int(m_empty[a]);
        switch (m_kind) {
        case Kind::Number: return ordered(m_numbers[a], m_numbers[b]);
        case Kind::Date: return ordered(m_times[a], m_times[b]);
        case Kind::Text: return m_texts[a].compare(m_texts[b]);
        }
        return 0;
    }

private:
    enum class Kind { Number, Date, Text };

    template<typename T>
    static int ordered(T a, T b)
    {
        return a < b ? -1 : (b < a ? 1 : 0);
    }

    // Whole numbers keep all their digits: a long double holds any 64-bit integer.
    bool numbersIn(const QList<QVariantList> &rows, int field, bool numberPattern)
    {
        m_numbers.assign(rows.size(), 0);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (m_empty[r])
                continue;
            const QVariant &v = rows.at(r).at(field);
            switch (v.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Bool: m_numbers[r] = v.toLongLong(); continue;
            case QMetaType::UInt:
            case QMetaType::ULongLong: m_numbers[r] = v.toULongLong(); continue;
            case QMetaType::Double:
            case QMetaType::Float: m_numbers[r] = v.toDouble(); continue;
            default: break;
            }
            // Text counts as a number only in a column formatted as numbers.
            const auto number = numberPattern ? DisplayFormat::toNumber(v) : std::nullopt;
            if (!number)
                return false;
            m_numbers[r] = *number;
        }
        return true;
    }

    bool datesIn(const QList<QVariantList> &rows, int field, bool datePattern)
    {
        m_times.assign(rows.size(), 0);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (m_empty[r])
                continue;
            const QVariant &v = rows.at(r).at(field);
            const int type = v.metaType().id();
            if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
                // A QDate converts to the start of its day. The division drops milliseconds, so
                // values within one second tie.
                const QDateTime time = v.toDateTime();
                m_times[r] = timeKey(time.date().year(), time.date().month(), time.date().day(),
                                     time.time().msecsSinceStartOfDay() / 1000);
                continue;
            }
            // Text is read as a date only in a column with a date pattern; anywhere else, any text
            // sends the column on to text sorting.
            const auto time = datePattern ? storedTime(v.toString()) : std::nullopt;
            if (!time)
                return false;
            m_times[r] = *time;
        }
        return true;
    }

    // Seconds in a calendar that orders like the real one, with room for any
    // month and day a stored text may hold.
    static qint64 timeKey(int year, int month, int day, int seconds)
    {
        // Months get 13 slots and days 32, so months up to 12 and days up to 31 stay inside their
        // own year and month, and the key orders like the calendar. For four-digit years the
        // result stays far inside qint64.
        return ((qint64(year) * 13 + month) * 32 + day) * 86400 + seconds;
    }

    // The stored text "yyyy-MM-dd[ hh:mm:ss]", read digit by digit: a date
    // parser per row would take longer than the whole sort.
    static std::optional<qint64> storedTime(QStringView text)
    {
        const auto digits = [text](qsizetype at, qsizetype count) -> int {
            int value = 0;
            for (qsizetype i = at; i < at + count; ++i) {
                const char16_t c = text.at(i).unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                value = value * 10 + (c - u'0');
            }
            return value;
        };
        text = text.trimmed();
        // Only two shapes pass: 10 or 19 characters after trimming, with the separators in fixed
        // places. The digits are not range-checked.
        if ((text.size() != 10 && text.size() != 19) || text.at(4) != u'-' || text.at(7) != u'-')
            return std::nullopt;
        const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
        if (year < 0 || month < 0 || day < 0)
            return std::nullopt;
        int hour = 0, minute = 0, second = 0;
        if (text.size() == 19) {
            if (text.at(10) != u' ' || text.at(13) != u':' || text.at(16) != u':')
                return std::nullopt;
            // A 19-character text ending in 08:09:10 adds 8 * 3600 + 9 * 60 + 10 = 29350 seconds
            // to its day.
            hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
            if (hour < 0 || minute < 0 || second < 0)
                return std::nullopt;
        }
        return timeKey(year, month, day, hour * 3600 + minute * 60 + second);
    }

    // One sort key per row is made up front, so each comparison during the sort is a plain key
    // comparison rather than a fresh collation. Empty rows get a key too, but compare never reads
    // it.
    void textsIn(const QList<QVariantList> &rows, int field)
    {
        QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        m_texts.reserve(rows.size());
        for (const QVariantList &row : rows)
            m_texts.push_back(collator.sortKey(row.at(field).toString()));
    }

    Kind m_kind = Kind::Text;
    std::vector<bool> m_empty;
    std::vector<long double> m_numbers;
    std::vector<qint64> m_times;
    std::vector<QCollatorSortKey> m_texts;
};

} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setColumns(const GridColumns &columns)
{
    // mapFields has to run between the begin and end of the reset, because views asking for data
    // afterwards need field indexes that match the new columns.
    beginResetModel();
    m_columns = columns;
    mapFields();
    endResetModel();
    Q_EMIT footersChanged();
}

void GridModel::setRows(RowSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_loaded = true;
    mapFields();
    endResetModel();
    Q_EMIT footersChanged();
}

void GridModel::clear()
{
    // setRows marks the model loaded, so the flag is cleared only afterwards.
    setRows(RowSet());
    m_loaded = false;
}

void GridModel::setRowStyle(RowStyle style)
{
    m_rowStyle = std::move(style);
    // Every cell is reported changed so views repaint with the new colours; an empty model has
    // nothing to report.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::mapFields()
{
    m_fieldIndex.clear();
    for (const GridColumn &c : m_columns)
        m_fieldIndex.append(m_rows.fieldIndex(c.field));
}

int GridModel::fieldIndex(int column) const
{
    // Returns -1 both for a column out of range and for one whose field the rows lack.
    return column >= 0 && column < m_fieldIndex.size() ? m_fieldIndex.at(column) : -1;
}

QVariant GridModel::value(int row, int column) const { return m_rows.value(row, fieldIndex(column)); }

void GridModel::setValue(int row, const QString &field, const QVariant &value)
{
    const int f = m_rows.fieldIndex(field);
    if (row < 0 || row >= m_rows.rowCount() || f < 0)
        return;
    m_rows.rows()[row][f] = value;
    // The same field may sit under several grid columns, and each of them is repainted. No
    // cellEdited is emitted here.
    for (int c = 0; c < m_columns.size(); ++c)
        if (fieldIndex(c) == f)
            Q_EMIT dataChanged(index(row, c), index(row, c));
    Q_EMIT footersChanged();
}

void GridModel::sortBy(int column, Qt::SortOrder order)
{
    const int f = fieldIndex(column);
    if (f < 0)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<QVariantList> &rows = m_rows.rows();
    // Keys are built from the rows in their current order. The sort moves row numbers, and the
    // rows themselves are moved once afterwards.
    const SortKeys keys(rows, f, m_columns.at(column));
    std::vector<int> sorted(rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    // Descending order tests c > 0 rather than reversing the result, so ties keep their previous
    // order in both directions.
    std::stable_sort(sorted.begin(), sorted.end(), [&keys, order](int a, int b) {
        const int c = keys.compare(a, b);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QList<QVariantList> reordered;
    reordered.reserve(rows.size());
    std::vector<int> newRow(rows.size());
    for (int i = 0; i < int(sorted.size()); ++i) {
        reordered.append(std::move(rows[sorted[i]]));
        // newRow maps each old row to its new one. sorted = [2, 0, 1] gives newRow[2] = 0,
        // newRow[0] = 1 and newRow[1] = 2, so a selection on old row 0 moves to row 1.
        newRow[sorted[i]] = i;
    }
    rows = std::move(reordered);
    // The current row and the selection stay on the rows they were on.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRow[index.row()], index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

Money GridModel::columnSum(int column) const
{
    // Each stored value is a whole number of ten-thousandths; adding them as
    // such keeps a month of rows exact where adding doubles drifts.
    const int f = fieldIndex(column);
    Money sum;
    // A column with no field in the rows gives a default-constructed Money. Values that do not
    // read as numbers are skipped.
    for (int r = 0; f >= 0 && r < m_rows.rowCount(); ++r)
        if (const auto n = DisplayFormat::toNumber(m_rows.value(r, f)))
            sum += Money::fromDouble(*n);
    return sum;
}

QString GridModel::footerText(int column) const
{
    // The column must be a valid grid column index, because it is read with at() and no check.
    const GridColumn &c = m_columns.at(column);
    switch (c.footer) {
    case GridColumn::Footer::Text: return c.footerValue;
    case GridColumn::Footer::Sum: return DisplayFormat::formatValue(columnSum(column).toDouble(), c.displayFormat);
    default: return {};
    }
}

GridModel::RowStyle GridModel::retiredRows(const QString &flagField)
{
    // The flag is looked up by field name on each call, so the style does not depend on column
    // positions.
    return [flagField](const RowSet &rows, int row) -> std::optional<RowColours> {
        if (!rows.value(row, flagField).toBool())
            return std::nullopt;
        return RowColours{QColor(Qt::red), QColor(240, 240, 240)};
    };
}

int GridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows.rowCount(); }

int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn &c = m_columns.at(index.column());
    const QVariant raw = value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A tick-box cell shows no text, only its check state.
        return c.checkBox ? QVariant() : QVariant(DisplayFormat::formatValue(raw, c.displayFormat));
    case Qt::EditRole:
        // A number is edited as text: Qt's own number editor keeps two
        // decimals and would cut a four-decimal price on every edit.
        if (raw.metaType().id() == QMetaType::Double)
            return DisplayFormat::plainText(raw);
        return raw;
    case Qt::CheckStateRole:
        if (c.checkBox)
            return raw.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cellAlignment(c.alignment));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        // The row style wins over the column. When it has no colours for a row, the background
        // falls back to the column's and the text colour to the view's default.
        if (m_rowStyle) {
            if (const auto colours = m_rowStyle(m_rows, index.row()))
                return role == Qt::ForegroundRole ? colours->text : colours->background;
        }
        if (role == Qt::BackgroundRole && c.background.isValid())
            return c.background;
        return {};
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // A tick box is changed by ticking it, any other cell by its editor.
    const Qt::ItemFlag allowed = role == Qt::CheckStateRole ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    // The flags already require an editable model, a column not marked read-only and a field
    // present in the rows.
    if (!(flags(index) & allowed))
        return false;
    const int f = fieldIndex(index.column());
    if (f < 0)
        return false;
    const QVariant old = m_rows.value(index.row(), f);
    QVariant stored = value;
    if (role == Qt::CheckStateRole) {
        // The check state is stored as a bool: Qt::Checked gives true, and anything else gives
        // false.
        stored = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    } else if (const GridColumn &c = m_columns.at(index.column());
               !c.checkBox && ((DisplayFormat::toNumber(old).has_value() && old.metaType().id() != QMetaType::QString)
                               || (!c.displayFormat.isEmpty() && !DisplayFormat::isDatePattern(c.displayFormat)))) {
        // A number column takes numbers only; an empty entry is zero.
        const QString text = value.toString().trimmed();
        // A column is numeric when its old value is a number not held as text, or when its format
        // is a non-date pattern. Over 12.5, typed "abc" is refused and " 3 " is stored as 3.
        const auto number = text.isEmpty() ? std::optional<double>(0.0) : DisplayFormat::toNumber(text);
        if (!number)
            return false;
        stored = *number;
    }
    // Nullness is compared as well, since a null and an empty value can compare equal. An
    // unchanged value returns true without emitting anything.
    if (old == stored && old.isNull() == stored.isNull())
        return true;
    m_rows.rows()[index.row()][f] = stored;
    Q_EMIT dataChanged(index, index);
    Q_EMIT footersChanged();
    Q_EMIT cellEdited(index.row(), m_columns.at(index.column()).field, old, stored);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &c = m_columns.at(index.column());
    // Editing needs all three conditions; a tick box becomes checkable rather than editable.
    if (m_editable && !c.readOnly && fieldIndex(index.column()) >= 0)
        f |= c.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}
