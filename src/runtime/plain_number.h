// Numbers printed without a picture, and numbers turned into text.
#pragma once

#include <string>

#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane {

// The plain form of a single: a sign position (a blank, or "-"), the
// shortest decimal digits that give back the same single, at most seven
// significant, no "0" before the point, and one trailing blank: 8.5 gives
// " 8.5 ", 0.5 gives " .5 ", -3 gives "-3 ".  A value needing more than
// seven digits before the point is shown in exponent form, " 1.234568E+07 ";
// so is a small one where that form is the shorter (" 1E-08 ").
std::string PlainSingle(Single value, Location where = Location::Here());
// The same for a double, with up to sixteen significant digits.  A value
// that is not finite (a stored bit pattern) is error 6 in either form.
std::string PlainDouble(double value, Location where = Location::Here());

// The text form (page numbers, the quote number): the plain form without
// the trailing blank, " 7".
std::string SingleText(Single value, Location where = Location::Here());
std::string DoubleText(double value, Location where = Location::Here());

}  // namespace torvane
