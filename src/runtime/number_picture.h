// The programs' own number pictures ("$$######.##", "####.##%", "###").
#pragma once

#include <string>
#include <string_view>

#include "platform/run_error.h"

namespace torvane {

// Formats `value` by a picture: "#" is a digit position; one "." the point,
// the value rounded (halves away from zero, on the value exactly as held)
// to the "#" after it; a leading "$$" floats a dollar sign before the first
// digit and stands for the sign and one more digit position; any other
// text before or after the digit positions (a trailing "%") is printed as
// it stands.  The result has exactly the picture's width, right-aligned,
// with "0" before the point below 1 and "-" before the first digit (before
// a floating dollar sign) when the rounded value is negative; "-" takes a
// digit position.  A value too wide is printed in full with "%" in front,
// never cut.  A value that is not finite is error 6.
std::string FormatPicture(double value, std::string_view picture,
                          Location where = Location::Here());

}  // namespace torvane
