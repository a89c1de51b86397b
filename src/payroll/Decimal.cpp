#include "payroll/Decimal.h"

#include <QDebug>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

using Int = Decimal::Int;
using UInt = unsigned __int128;
constexpr int maxDigits = Decimal::maxDigits;
// Quotients get at least this many significant digits, even when the
// divisor itself is long.
constexpr int quotientDigits = 20;

constexpr std::array<UInt, maxDigits + 1> makePowers()
{
    std::array<UInt, maxDigits + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= maxDigits; ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<UInt, maxDigits + 1> pow10 = makePowers();
constexpr UInt limit = pow10[maxDigits]; // every coefficient stays below this

int digitsOf(UInt m)
{
    int d = 0;
    while (d <= maxDigits && m >= pow10[d])
        ++d;
    return d > maxDigits ? maxDigits + 1 : d; // a UInt holds at most 39 digits
}

UInt magnitude(Int v) { return v < 0 ? UInt(0) - UInt(v) : UInt(v); }
Int signedOf(bool negative, UInt m) { return negative ? -Int(m) : Int(m); }

// Whether a magnitude with these dropped decimals goes up by one unit.
bool roundsUp(Decimal::Rounding rounding, bool negative, bool odd, int firstDropped, bool restNonZero)
{
    switch (rounding) {
    case Decimal::Rounding::HalfEven:
        return firstDropped > 5 || (firstDropped == 5 && (restNonZero || odd));
    case Decimal::Rounding::Down: return negative && (firstDropped != 0 || restNonZero);
    case Decimal::Rounding::TowardZero: return false;
    }
    return false;
}

// The magnitude without its last `drop` digits (drop >= 1), rounded.
UInt roundOff(UInt m, int drop, Decimal::Rounding rounding, bool negative)
{
    if (drop > maxDigits) // everything is dropped, and it is less than half a unit
        return roundsUp(rounding, negative, false, m == 0 ? 0 : 1, false) ? 1 : 0;
    const UInt step = pow10[drop];
    UInt q, r;
    if (m <= std::numeric_limits<std::uint64_t>::max() && drop <= 19) {
        // 64-bit division is many times quicker, and amounts are small.
        q = std::uint64_t(m) / std::uint64_t(step);
        r = std::uint64_t(m) % std::uint64_t(step);
    } else {
        q = m / step;
        r = m % step;
    }
    const UInt half = step / 2;
    const int first = r > half ? 6 : (r == half ? 5 : (r != 0 ? 1 : 0));
    // first == 5 means exactly half (a half step has no further digits)
    return q + (roundsUp(rounding, negative, q % 2 != 0, first, false) ? 1 : 0);
}

// A 256-bit magnitude for products and long dividends: four 64-bit limbs,
// least significant first.
struct Wide
{
    std::array<std::uint64_t, 4> limb{};

    static Wide of(UInt v) { return Wide{{std::uint64_t(v), std::uint64_t(v >> 64), 0, 0}}; }
    static Wide product(UInt a, UInt b)
    {
        const std::uint64_t x[2] = {std::uint64_t(a), std::uint64_t(a >> 64)};
        const std::uint64_t y[2] = {std::uint64_t(b), std::uint64_t(b >> 64)};
        Wide w;
        for (int i = 0; i < 2; ++i) {
            UInt carry = 0;
            for (int j = 0; j < 2; ++j) {
                const UInt t = UInt(x[i]) * y[j] + w.limb[i + j] + carry;
                w.limb[i + j] = std::uint64_t(t);
                carry = t >> 64;
            }
            w.limb[i + 2] = std::uint64_t(carry);
        }
        return w;
    }
    bool fitsNarrow() const { return limb[2] == 0 && limb[3] == 0; }
    void add(UInt v)
    {
        UInt carry = 0;
        const std::uint64_t parts[2] = {std::uint64_t(v), std::uint64_t(v >> 64)};
        for (int i = 0; i < 4; ++i) {
            const UInt t = UInt(limb[i]) + (i < 2 ? parts[i] : 0) + carry;
            limb[i] = std::uint64_t(t);
            carry = t >> 64;
        }
    }
    // Subtracts v, which is not larger.
    void subtract(UInt v)
    {
        const std::uint64_t parts[2] = {std::uint64_t(v), std::uint64_t(v >> 64)};
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t p = i < 2 ? parts[i] : 0;
            const std::uint64_t before = limb[i];
            limb[i] = before - p - borrow;
            borrow = (before < p || (before == p && borrow)) ? 1 : 0;
        }
    }
    UInt narrow() const { return (UInt(limb[1]) << 64) | limb[0]; }
    // Divides by 10^k (1 <= k <= 19); the remainder.
    std::uint64_t divideByPowerOfTen(int k)
    {
        const std::uint64_t divisor = std::uint64_t(pow10[k]);
        UInt rest = 0;
        for (int i = 3; i >= 0; --i) {
            const UInt cur = (rest << 64) | limb[i];
            limb[i] = std::uint64_t(cur / divisor);
            rest = cur % divisor;
        }
        return std::uint64_t(rest);
    }
    // Decimal digits, at least: the bit length times log10(2), rounded down.
    int digitsAtLeast() const
    {
        for (int i = 3; i >= 0; --i)
            if (limb[i] != 0)
                return int(((64 * i + 64 - __builtin_clzll(limb[i])) - 1) * 30103 / 100000) + 1;
        return 0;
    }
    // Binary long division by d (0 < d < 2^127) when the quotient fits 128 bits.
    UInt divide(UInt d, UInt &remainder) const
    {
        UInt q = 0, r = 0;
        for (int bit = 255; bit >= 0; --bit) {
            r = (r << 1) | ((limb[bit / 64] >> (bit % 64)) & 1);
            q <<= 1;
            if (r >= d) {
                r -= d;
                q |= 1;
            }
        }
        remainder = r;
        return q;
    }
};

// A result of `scale` decimals brought into range: at most 38 digits and 38
// decimals, rounding off decimals (halves to even) where it must.
Decimal fit(bool negative, Wide w, int scale)
{
    int first = 0;     // the first digit dropped
    bool rest = false; // any other dropped digit not zero
    bool dropped = false;
    while (!w.fitsNarrow() || w.narrow() >= limit || scale > maxDigits) {
        // As many digits at once as are surely too many, one at the least.
        const int drop = std::clamp(std::max(w.digitsAtLeast() - maxDigits, scale - maxDigits), 1, 19);
        if (drop > scale)
            return Decimal::outOfRange();
        const std::uint64_t r = w.divideByPowerOfTen(drop);
        const std::uint64_t lead = std::uint64_t(pow10[drop - 1]);
        rest = rest || first != 0 || r % lead != 0;
        first = int(r / lead);
        scale -= drop;
        dropped = true;
    }
    UInt m = w.narrow();
    if (dropped && roundsUp(Decimal::Rounding::HalfEven, negative, m % 2 != 0, first, rest) && ++m == limit) {
        if (scale == 0)
            return Decimal::outOfRange();
        m /= 10;
        --scale;
    }
    return Decimal::fromUnits(signedOf(negative, m), scale);
}

Decimal fit(bool negative, UInt m, int scale)
{
    if (m < limit && scale <= maxDigits)
        return Decimal::fromUnits(signedOf(negative, m), scale);
    return fit(negative, Wide::of(m), scale);
}

Decimal fitSigned(Int v, int scale) { return fit(v < 0, magnitude(v), scale); }

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    QString whole, fraction;
    bool point = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'.' && !point)
            point = true;
        else if (c >= u'0' && c <= u'9')
            (point ? fraction : whole).append(c);
        else
            return std::nullopt;
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString digits = whole + fraction;
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    if (digits.size() - first > maxDigits || fraction.size() > maxDigits)
        return std::nullopt;
    UInt m = 0;
    for (qsizetype i = first; i < digits.size(); ++i)
        m = m * 10 + unsigned(digits[i].unicode() - u'0');
    return Decimal(signedOf(negative, m), int(fraction.size()));
}

Decimal Decimal::rounded(int decimals, Rounding rounding) const
{
    if (!isValid() || decimals >= m_scale)
        return *this;
    const bool negative = m_coefficient < 0;
    const UInt m = roundOff(magnitude(m_coefficient), m_scale - decimals, rounding, negative);
    return fit(negative, m, decimals);
}

std::optional<Money> Decimal::toMoney() const
{
    if (!isValid())
        return std::nullopt;
    // Most results are small: round in 64 bits.
    constexpr Int small = Int(1) << 62;
    if (m_coefficient < small && m_coefficient > -small) {
        const std::int64_t c = std::int64_t(m_coefficient);
        if (m_scale <= 4) {
            const std::int64_t step = std::int64_t(pow10[4 - m_scale]);
            if (c <= std::numeric_limits<std::int64_t>::max() / step && c >= std::numeric_limits<std::int64_t>::min() / step)
                return Money::fromUnits(c * step);
        } else if (m_scale - 4 <= 18) {
            return Money::fromUnits(roundedDivide(c, std::int64_t(pow10[m_scale - 4]), Money::Rounding::HalfEven));
        }
    }
    const Decimal r = rounded(4);
    if (!r.isValid())
        return std::nullopt;
    const UInt m = magnitude(r.m_coefficient);
    const UInt step = pow10[4 - r.m_scale];
    if (m > UInt(std::numeric_limits<std::int64_t>::max()) / step)
        return std::nullopt;
    return Money::fromUnits(std::int64_t(signedOf(r.m_coefficient < 0, m * step)));
}

QString Decimal::toString() const
{
    if (!isValid())
        return QStringLiteral("NaN");
    UInt m = magnitude(m_coefficient);
    int scale = m_scale;
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    return m_coefficient < 0 ? u'-' + digits : digits;
}

Decimal Decimal::add(const Decimal &a, const Decimal &b)
{
    if (!a.isValid() || !b.isValid())
        return Decimal::outOfRange();
    if (a.m_scale == b.m_scale)
        return fitSigned(a.m_coefficient + b.m_coefficient, a.m_scale);
    const Decimal &hi = a.m_scale > b.m_scale ? a : b;
    const Decimal &lo = a.m_scale > b.m_scale ? b : a;
    const int d = hi.m_scale - lo.m_scale;
    const UInt loMagnitude = magnitude(lo.m_coefficient);
    if (loMagnitude < pow10[maxDigits - d])
        return fitSigned(lo.m_coefficient * Int(pow10[d]) + hi.m_coefficient, hi.m_scale);
    // Aligned, the smaller number's digits do not fit in 38: add exactly in
    // 256 bits and round once.
    Wide aligned = Wide::product(loMagnitude, pow10[d]);
    const UInt hiMagnitude = magnitude(hi.m_coefficient);
    const bool loNegative = lo.m_coefficient < 0;
    if (loNegative == (hi.m_coefficient < 0)) {
        aligned.add(hiMagnitude);
        return fit(loNegative, aligned, hi.m_scale);
    }
    // Opposite signs: the aligned one is the larger, since it has more digits.
    aligned.subtract(hiMagnitude);
    return fit(loNegative, aligned, hi.m_scale);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    if (!a.isValid() || !b.isValid())
        return Decimal::outOfRange();
    const bool negative = (a.m_coefficient < 0) != (b.m_coefficient < 0);
    const UInt x = magnitude(a.m_coefficient);
    const UInt y = magnitude(b.m_coefficient);
    const int scale = a.m_scale + b.m_scale;
    UInt product;
    if (!__builtin_mul_overflow(x, y, &product))
        return fit(negative, product, scale);
    return fit(negative, Wide::product(x, y), scale);
}

std::optional<Decimal> Decimal::divide(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return std::nullopt;
    if (!a.isValid() || !b.isValid())
        return outOfRange();
    const bool negative = (a.m_coefficient < 0) != (b.m_coefficient < 0);
    const UInt n = magnitude(a.m_coefficient);
    if (n == 0)
        return Decimal();
    UInt d = magnitude(b.m_coefficient);
    int divisorScale = b.m_scale;
    while (d % 10 == 0) {
        d /= 10;
        --divisorScale;
    }
    // As many digits as fit, and never fewer than quotientDigits.
    const int nDigits = digitsOf(n);
    const int k = std::max(maxDigits - nDigits, digitsOf(d) + quotientDigits - nDigits);
    UInt q, r;
    if (nDigits + k <= maxDigits) {
        const UInt dividend = n * pow10[k];
        q = dividend / d;
        r = dividend % d;
    } else {
        // n * 10^k in two steps, each factor below 10^38.
        const int first = maxDigits - nDigits;
        const Wide dividend = Wide::product(n * pow10[first], pow10[k - first]);
        q = dividend.divide(d, r);
    }
    // r < d < 2^127, so twice r still fits.
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    int scale = a.m_scale - divisorScale + k;
    while (scale > 0 && q % 10 == 0) {
        q /= 10;
        --scale;
    }
    if (scale < 0) {
        if (-scale > maxDigits || q >= limit / pow10[-scale])
            return outOfRange();
        q *= pow10[-scale];
        scale = 0;
    }
    return fit(negative, q, scale);
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    const int sa = a.sign(), sb = b.sign();
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    if (a.m_scale == b.m_scale)
        return a.m_coefficient < b.m_coefficient ? -1 : (b.m_coefficient < a.m_coefficient ? 1 : 0);
    // Same sign: compare the magnitudes, then turn the answer for negatives.
    const bool aHigher = a.m_scale > b.m_scale;
    const Decimal &hi = aHigher ? a : b;
    const Decimal &lo = aHigher ? b : a;
    const UInt mh = magnitude(hi.m_coefficient);
    const UInt ml = magnitude(lo.m_coefficient);
    const int d = hi.m_scale - lo.m_scale;
    int hiVsLo;
    if (ml < pow10[maxDigits - d]) {
        const UInt aligned = ml * pow10[d];
        hiVsLo = mh < aligned ? -1 : (aligned < mh ? 1 : 0);
    } else {
        // The smaller scale's number has more whole digits than the other
        // can hold, so the whole parts alone decide.
        const UInt wh = mh / pow10[hi.m_scale], wl = ml / pow10[lo.m_scale];
        hiVsLo = wh < wl ? -1 : (wl < wh ? 1 : 0);
    }
    const int aVsB = aHigher ? hiVsLo : -hiVsLo;
    return sa < 0 ? -aVsB : aVsB;
}

QDebug operator<<(QDebug debug, const Decimal &value)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Decimal(" << value.toString() << ')';
    return debug;
}
