// The rounding rules every program shares: money to cents, INT, counts
// rounded up, and reals used as integers.
#pragma once

#include <cmath>

#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane {

// INT: the whole number at or below x.
inline double Int(double x) { return std::floor(x); }

// Money to cents, in double: INT(x * 100 + 0.5) / 100, so halves go up
// also for negative amounts (-2.125 gives -2.12).
double RoundToCents(double x);

// A count rounded up unless its fraction is below 1 - c: INT(x + c), the
// sum formed in double from the constant's exact single value.
double RoundUpCount(double x, Single c);

// The round-up constants, as the exact single bit patterns they were
// tuned with.  Their decimal spellings round to other singles, so they are
// only ever written as bits.
inline constexpr Single kBinderyLotRoundUp = Single::FromBits(0x3F7FFFF1);       // 0.9999991
inline constexpr Single kQuoteBinderyLotRoundUp = Single::FromBits(0x3F7FBE78);  // 0.999
inline constexpr Single kPlateSetRoundUp = Single::FromBits(0x3F7FFFEF);         // 0.999999
inline constexpr Single kRunPlateRoundUp = Single::FromBits(0x3F666666);         // 0.9

// A real used as an integer (a screen or print column, a count, a record
// number, a colour, a centring offset): nearest whole number, halves to
// even (28.5 gives 28, 29.5 gives 30).  Not a number, or outside the range
// of int, is error 6.
int RoundToInteger(double x, Location where = Location::Here());

}  // namespace torvane
