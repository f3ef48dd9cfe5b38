// Decimal digits of binary values, for the number formatters.  Everything
// here is independent of the C locale (the terminal layer may set one), so
// a point is always ".".
#pragma once

#include <string>

namespace torvane {

// A non-negative decimal number split at the point: `whole` without leading
// zeros (empty for a value below 1), `fraction` with exactly the digits
// asked for.
struct DecimalParts {
  bool negative = false;  // true only when the rounded value is not zero
  std::string whole;
  std::string fraction;
};

// `value` rounded to `decimals` places, halves away from zero, decided on
// the exact binary value (a single widened to double rounds as the single
// it is).  `value` must be finite.
DecimalParts RoundHalfAwayFromZero(double value, int decimals);

// `value` rounded to `decimals` places as the suite rounds money: the
// magnitude times 10^decimals plus one half, floored, evaluated in double,
// with the sign kept apart.  So a figure shows the digits RoundToCents
// stores (95.285 shows 95.29, although the double is just below the tie).
// `value` must be finite.
DecimalParts RoundAsMoney(double value, int decimals);

// The decimal text of a finite whole number held in a double, without sign
// ("1234567"); the magnitude is used.
std::string WholeNumberDigits(double wholeValue);

// Inserts "," before every group of three digits that has a digit to its
// left ("1234567" becomes "1,234,567").
std::string GroupThousands(const std::string& digits);

}  // namespace torvane
