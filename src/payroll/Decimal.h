#pragma once

#include "app/Money.h"

#include <QString>
#include <QStringView>
#include <optional>

// An exact decimal number for wage formulas: a coefficient of up to 38 digits
// and a number of decimals (value = coefficient / 10^scale). Sums, differences
// and products are exact as long as they fit in 38 digits; beyond that the
// last decimals are rounded off, halves to even. Quotients carry at least 18
// significant digits. A result whose whole part does not fit in 38 digits is
// out of range (isValid() false), and stays so through further arithmetic.
class Decimal
{
public:
    using Int = __int128;
    static constexpr int maxDigits = 38;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(Int coefficient, int scale) { return Decimal(coefficient, scale); }
    static constexpr Decimal fromInteger(long long value) { return Decimal(value, 0); }
    // The amount as stored: ten-thousandths.
    static constexpr Decimal fromMoney(Money money) { return Decimal(money.units(), 4); }
    // Plain decimal text: an optional sign, digits, an optional point with
    // digits ("12.3456", ".03", "-7"). Nothing else; no exponent.
    static std::optional<Decimal> parse(QStringView text);
    static Decimal outOfRange() { return Decimal(0, -1); }

    bool isValid() const { return m_scale >= 0; }
    Int coefficient() const { return m_coefficient; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_coefficient == 0; }
    int sign() const { return m_coefficient > 0 ? 1 : (m_coefficient < 0 ? -1 : 0); }

    enum class Rounding { HalfEven, Down, TowardZero };
    // Rounded to the given number of decimals (0 or more).
    Decimal rounded(int decimals, Rounding rounding = Rounding::HalfEven) const;
    // The amount a money column stores: four decimals, halves to even;
    // nothing when it is out of the column's range.
    std::optional<Money> toMoney() const;

    // "12.5", "-0.0003", "3": every digit, no trailing zeros after the point.
    QString toString() const;

    Decimal operator-() const { return isValid() ? Decimal(-m_coefficient, m_scale) : *this; }
    Decimal abs() const { return m_coefficient < 0 ? -*this : *this; }
    friend Decimal operator+(const Decimal &a, const Decimal &b)
    {
        // Most sums are of amounts with the same decimals and far from the limit.
        if (a.m_scale == b.m_scale && a.m_scale >= 0 && a.m_coefficient < smallLimit && a.m_coefficient > -smallLimit
            && b.m_coefficient < smallLimit && b.m_coefficient > -smallLimit)
            return Decimal(a.m_coefficient + b.m_coefficient, a.m_scale);
        return add(a, b);
    }
    friend Decimal operator-(const Decimal &a, const Decimal &b) { return a + -b; }
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    // Nothing for a zero divisor.
    static std::optional<Decimal> divide(const Decimal &a, const Decimal &b);

    // Exact comparison of the values (2.50 equals 2.5); both must be valid.
    static int compare(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return compare(a, b) < 0; }

private:
    constexpr Decimal(Int coefficient, int scale) : m_coefficient(coefficient), m_scale(scale) {}
    static Decimal add(const Decimal &a, const Decimal &b);
    // Two coefficients below this add up to less than 10^38.
    static constexpr Int smallLimit = Int(5000000000000000000LL) * Int(10000000000000000000ULL);

    Int m_coefficient = 0;
    int m_scale = 0;
};

QDebug operator<<(QDebug debug, const Decimal &value);
