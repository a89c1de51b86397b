#pragma once

#include "app/Money.h"

#include <QString>
#include <array>

// One kind of note or coin the cashier hands out.
struct Denomination
{
    const char *field; // its count in the payout list
    int fen;           // its value
    const char *title; // how a list names it
};

// How an amount is paid in cash: the number of notes and coins of each
// denomination, from 100 yuan down to 1 fen.
namespace PayoutSplit {

inline constexpr int denominationCount = 13;
using Counts = std::array<qint64, denominationCount>;

// The denominations, largest first.
const std::array<Denomination, denominationCount> &denominations();

// The counts for an amount. Whole yuan go into notes; the amount's own
// hundredths, worked out exactly from its four decimals, go into coins,
// rounded (halves to even) at the first coin step they reach; a remainder
// below one fen that reaches the last step pays nothing. Zero, negative
// and missing amounts pay nothing.
Counts SplitIntoDenominations(Money amount);

// What the counts pay, in fen.
qint64 paidFen(const Counts &counts);

} // namespace PayoutSplit
