#include "payroll/PayoutSplit.h"

namespace PayoutSplit {

namespace {

constexpr int firstCoin = 7; // the notes are 100 down to 1 yuan

// Pays `hundredths` (of the group's unit) with the denominations first to
// last, largest first. A step that applies takes the remainder to the
// nearest whole unit before it counts, so parts of a unit are settled at
// the first step they reach; the comparison is made before that.
void payGroup(qint64 hundredths, int first, int last, int unitFen, Counts &counts)
{
    qint64 rest = hundredths;
    for (int i = first; i <= last; ++i) {
        const qint64 value = denominations()[i].fen / unitFen;
        if (rest < value * 100)
            continue;
        const qint64 whole = roundedDivide(rest, 100, Money::Rounding::HalfEven);
        counts[i] = whole / value;
        rest = (whole % value) * 100;
    }
}

} // namespace

const std::array<Denomination, denominationCount> &denominations()
{
    static constexpr std::array<Denomination, denominationCount> all{{
        {"F_yibai", 10000, "100元"},
        {"F_wushi", 5000, "50元"},
        {"F_ershi", 2000, "20元"},
        {"F_yishi", 1000, "10元"},
        {"F_wuyuan", 500, "5元"},
        {"F_eryuan", 200, "2元"},
        {"F_yiyuan", 100, "1元"},
        {"F_wujiao", 50, "5角"},
        {"F_erjiao", 20, "2角"},
        {"F_yijiao", 10, "1角"},
        {"F_wufen", 5, "5分"},
        {"F_erfen", 2, "2分"},
        {"F_yifen", 1, "1分"},
    }};
    return all;
}

Counts SplitIntoDenominations(Money amount)
{
    Counts counts{};
    if (amount.units() <= 0)
        return counts;
    // Ten-thousandths of a yuan are hundredths of a fen: the fen part is
    // read straight from the stored digits, never from a binary fraction.
    const qint64 yuan = amount.units() / Money::unitsPerYuan;
    const qint64 fenHundredths = amount.units() % Money::unitsPerYuan;
    payGroup(yuan * 100, 0, firstCoin - 1, 100, counts);
    payGroup(fenHundredths, firstCoin, denominationCount - 1, 1, counts);
    return counts;
}

qint64 paidFen(const Counts &counts)
{
    qint64 fen = 0;
    for (int i = 0; i < denominationCount; ++i)
        fen += counts[i] * denominations()[i].fen;
    return fen;
}

} // namespace PayoutSplit
