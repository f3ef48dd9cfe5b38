// The one reader of typed numbers.
#pragma once

#include <string_view>

#include "platform/run_error.h"

namespace torvane {

// The leading number of a text: blanks anywhere are ignored; then an
// optional sign, digits with at most one point, and an optional exponent
// (E or D in either case, an optional sign, digits).  Reading stops at the
// first character that does not fit; a text without a leading number
// gives 0 (" 1 2" gives 12, "12ab" 12, "5-" 5, "INF" 0, "0x10" 0).  A
// number too large for a double is error 6; one too small gives 0.
double NumberFromText(std::string_view text, Location where = Location::Here());

}  // namespace torvane
