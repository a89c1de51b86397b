/*
 * Maps wage column codes to fixed slots and back, and turns stored values into the exact decimals
 * FormulaRow holds. find parses a code in any case into a Kind and slot, and numberCode and
 * textCode reverse it. categoryOf derives an item's category from its slot. FormulaRow::fromRows
 * resolves a select's field names once and fills each row through storedNumber. storedNumber reads
 * the server's numeric text straight into ten-thousandths before falling back to exact parsing or
 * doubles.
 */
#include "payroll/WageColumns.h"

#include "app/DisplayFormat.h"
#include "app/RowSet.h"

namespace WageColumns {

namespace {

// Text slots 0 to 3, in this order. The f_gzt codes follow at slots 4 to 13.
const std::array<QString, 4> fixedTexts{QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_Dept"),
                                        QStringLiteral("F_Bank")};

// The number after a prefix, when the rest is exactly `digits` digits.
int numberAfter(QStringView code, QStringView prefix, int digits)
{
    // The length check rejects codes such as "f_gz2055" (8 characters where 7 are needed) before
    // any digit is read. Only the ASCII digits 0 to 9 count.
    if (code.size() != prefix.size() + digits || !code.startsWith(prefix, Qt::CaseInsensitive))
        return -1;
    int n = 0;
    for (QChar c : code.mid(prefix.size())) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

std::optional<Column> find(QStringView code)
{
    const int gz = numberAfter(code, u"f_gz", 3);
    if (gz >= 0) {
        // Example: "f_gz205" gives 205, so group 2 and index 5, which is slot 25. f_gz120 (index
        // 20) and f_gz005 (group 0) have no slot.
        const int group = gz / 100, index = gz % 100;
        if (group >= 1 && group <= 3 && index < 20)
            return Column{Kind::Number, (group - 1) * 20 + index};
        return std::nullopt;
    }
    const int gzt = numberAfter(code, u"f_gzt", 2);
    if (gzt >= 0)
        return gzt < 10 ? std::optional<Column>(Column{Kind::Text, 4 + gzt}) : std::nullopt;
    for (int i = 0; i < int(fixedTexts.size()); ++i)
        if (code.compare(fixedTexts[std::size_t(i)], Qt::CaseInsensitive) == 0)
            return Column{Kind::Text, i};
    return std::nullopt;
}

// Reverses find. Slot 25 gives (25/20+1)*100 + 25%20 = 205, so "f_gz205".
QString numberCode(int slot) { return QStringLiteral("f_gz%1").arg((slot / 20 + 1) * 100 + slot % 20); }

QString textCode(int slot)
{
    // Padded to two digits, so slot 11 gives "f_gzt07".
    return slot < 4 ? fixedTexts[std::size_t(slot)] : QStringLiteral("f_gzt%1").arg(slot - 4, 2, 10, QLatin1Char('0'));
}

const QStringList &itemCodes()
{
    // Built once on first use: the 60 money codes, then text slots 4 to 13. The four fixed texts
    // are left out, which makes 70 codes.
    static const QStringList codes = [] {
        QStringList list;
        for (int slot = 0; slot < numberCount; ++slot)
            list.append(numberCode(slot));
        for (int slot = 4; slot < textCount; ++slot)
            list.append(textCode(slot));
        return list;
    }();
    return codes;
}

int categoryOf(QStringView code)
{
    const auto column = find(code);
    if (!column)
        return 0;
    if (column->kind == Kind::Text)
        return column->slot >= 4 ? 4 : 0;
    return column->slot / 20 + 1;
}

} // namespace WageColumns

namespace {

// A money column's text as the server gives it ("-1234.5600"): whole
// ten-thousandths, read without detour. Nothing for any other text.
std::optional<qint64> moneyUnits(QStringView text)
{
    qsizetype at = 0;
    // The accepted form is an optional leading minus, digits, at most one dot and at most four
    // decimals.
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++at;
    qint64 units = 0;
    int digits = 0, decimals = -1;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // A second dot, any other character, a fifth decimal or a nineteenth digit rejects the
        // text.
        if (c < u'0' || c > u'9' || ++digits > 18 || decimals == 4)
            return std::nullopt;
        units = units * 10 + (c.unicode() - u'0');
        if (decimals >= 0)
            ++decimals;
    }
    // Eighteen digits in all, the four decimals included, fit in 64 bits.
    if (digits == 0 || digits + 4 - std::max(decimals, 0) > 18)
        return std::nullopt;
    for (int d = std::max(decimals, 0); d < 4; ++d)
        units *= 10;
    return negative ? -units : units;
}

} // namespace

Decimal FormulaRow::storedNumber(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    // Doubles are rounded to ten-thousandths through Money::fromDouble.
    if (stored.metaType().id() == QMetaType::Double)
        return Decimal::fromMoney(Money::fromDouble(stored.toDouble()));
    // The server's numeric comes as its exact text.
    if (stored.metaType().id() == QMetaType::QString) {
        const QString text = stored.toString();
        if (const auto units = moneyUnits(text))
            return Decimal::fromMoney(Money::fromUnits(*units));
        // Other numeric text, such as text with blanks or more than four decimals, is parsed
        // exactly. It is used when it converts to Money; otherwise DisplayFormat gets a try.
        if (const auto exact = Decimal::parse(QStringView(text).trimmed()))
            if (const auto money = exact->toMoney())
                return Decimal::fromMoney(*money);
    }
    if (const auto n = DisplayFormat::toNumber(stored))
        return Decimal::fromMoney(Money::fromDouble(*n));
    // Anything still unreadable gives a default Decimal, as for null.
    return {};
}

bool FormulaRow::set(QStringView code, const QVariant &stored)
{
    const auto column = WageColumns::find(code);
    if (!column)
        return false;
    if (column->kind == WageColumns::Kind::Number)
        setNumber(column->slot, storedNumber(stored));
    else
        setText(column->slot, stored.toString());
    return true;
}

std::vector<FormulaRow> FormulaRow::fromRows(const RowSet &rows)
{
    // Field names are looked up once, not once per row.
    std::vector<std::pair<int, WageColumns::Column>> fields;
    // Fields that are no wage column are skipped here once, so the row loop only copies.
    for (int f = 0; f < rows.columnCount(); ++f)
        if (const auto column = WageColumns::find(rows.fields().at(f)))
            fields.emplace_back(f, *column);
    std::vector<FormulaRow> values(std::size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVariantList &stored = rows.row(r);
        FormulaRow &row = values[std::size_t(r)];
        for (const auto &[f, column] : fields) {
            if (column.kind == WageColumns::Kind::Number)
                row.setNumber(column.slot, storedNumber(stored.at(f)));
            else
                row.setText(column.slot, stored.at(f).toString());
        }
    }
    return values;
}
