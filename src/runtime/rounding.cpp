#include "runtime/rounding.h"

#include <climits>

namespace torvane {

double RoundToCents(double x) {
  // Kept as two steps in double on purpose: the product is rounded to
  // double before the half is added, which is what makes 2.675 held as a
  // double come out 2.68 while the same figure held as a single is 2.67.
  const double hundredths = x * 100.0;
  return std::floor(hundredths + 0.5) / 100.0;
}

double RoundUpCount(double x, Single c) { return std::floor(x + double(c)); }

int RoundToInteger(double x, Location where) {
  if (!(x >= double(INT_MIN) - 0.5 && x <= double(INT_MAX) + 0.5)) Raise(err::kOverflow, where);
  // Independent of the floating-point rounding mode: x - floor(x) is exact.
  double whole = std::floor(x);
  const double fraction = x - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole < double(INT_MIN) || whole > double(INT_MAX)) Raise(err::kOverflow, where);
  return static_cast<int>(whole);
}

}  // namespace torvane
