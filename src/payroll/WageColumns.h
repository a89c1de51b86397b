#pragma once

#include "payroll/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

class RowSet;

// The fixed columns of a wage row that formulas can read: sixty money
// columns (f_gz100 … f_gz119, f_gz200 … f_gz219, f_gz300 … f_gz319) and the
// texts of the row (F_Code, F_Name, F_Dept, F_Bank, f_gzt00 … f_gzt09). Each
// has a slot, so a parsed formula reads a row by index, not by name.
namespace WageColumns {

enum class Kind { Number, Text };

struct Column
{
    Kind kind;
    int slot;
};

constexpr int numberCount = 60;
constexpr int textCount = 14;

// Any case: "F_GZ200", "f_gz200" and "F_Gz200" are the same column.
std::optional<Column> find(QStringView code);
// "f_gz100" … "f_gz319"; "F_Code", "F_Name", "F_Dept", "F_Bank", "f_gzt00" … "f_gzt09".
QString numberCode(int slot);
QString textCode(int slot);

// The seventy columns that have a wage item, in lower case: f_gz100 … f_gzt09.
const QStringList &itemCodes();
// The category (F_i) of an item's column: 1 f_gz1xx, 2 f_gz2xx, 3 f_gz3xx, 4 f_gztxx; 0 for none.
int categoryOf(QStringView code);

} // namespace WageColumns

// One wage row as formulas see it: every money column as an exact decimal,
// every text. A missing or empty value counts as 0 or as an empty text.
class FormulaRow
{
public:
    Decimal number(int slot) const { return m_numbers[std::size_t(slot)]; }
    const QString &text(int slot) const { return m_texts[std::size_t(slot)]; }
    void setNumber(int slot, Decimal value) { m_numbers[std::size_t(slot)] = value; }
    void setText(int slot, QString value) { m_texts[std::size_t(slot)] = std::move(value); }

    // By column code; false for a code that is no wage column.
    bool set(QStringView code, const QVariant &stored);
    // The wage columns among the fields of a select, row by row; other
    // fields are ignored.
    static std::vector<FormulaRow> fromRows(const RowSet &rows);

    // A stored money value: the nearest ten-thousandth, as the store keeps it.
    static Decimal storedNumber(const QVariant &stored);

private:
    std::array<Decimal, WageColumns::numberCount> m_numbers{};
    std::array<QString, WageColumns::textCount> m_texts{};
};
