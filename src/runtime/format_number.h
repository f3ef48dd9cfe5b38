// The report module's number formatting (the quote's money and percent
// columns), which differs from the programs' own pictures: blanks stand
// before a fixed prefix, thousands are grouped, the rounding is INT-based,
// and no "0" stands before the point.
#pragma once

#include <string>
#include <string_view>

#include "platform/run_error.h"

namespace torvane {

// Formats `value` by a picture such as "$######.##" or "###%": the prefix
// (text before the first "#") and suffix (after the last) are printed as
// they stand; the value is rounded to the decimals of the picture as
// INT(value * 10^d + 0.5), and `value` is left holding that rounded value;
// blanks before the prefix fill the result to the picture's width.  A
// result wider than the picture is printed in full with "%" in front
// rather than losing its leading characters (1,000,000 in "#######" must
// not print as 000,000).  A negative value shows "-" before the prefix,
// taking one digit position.  A picture without "#" gives itself.  A value
// that is not finite, or whose rounding overflows, is error 6.
std::string FormatNumber(double& value, std::string_view picture,
                         Location where = Location::Here());

}  // namespace torvane
