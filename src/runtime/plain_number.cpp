#include "runtime/plain_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace torvane {
namespace {

// Significant digits (no trailing zeros) and the power of ten of the first
// one: 1234.5 gives "12345" and 3.
struct Significand {
  std::string digits;
  int exponent = 0;
};

Significand SplitScientific(const char* begin, const char* end) {
  Significand s;
  const char* e = begin;
  while (e != end && *e != 'e') ++e;
  for (const char* p = begin; p != e; ++p) {
    if (*p >= '0' && *p <= '9') s.digits.push_back(*p);
  }
  s.exponent = std::atoi(std::string(e + 1, end).c_str());
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  return s;
}

// The shortest digits that give back the same value, rounded to
// `maxDigits` significant digits when the shortest need more.
template <typename Real>
Significand ShortestDigits(Real magnitude, int maxDigits) {
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  Significand s = SplitScientific(buffer, result.ptr);
  if (static_cast<int>(s.digits.size()) > maxDigits) {
    result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                           maxDigits - 1);
    s = SplitScientific(buffer, result.ptr);
  }
  return s;
}

std::string ExponentForm(const Significand& s) {
  std::string out = s.digits.substr(0, 1);
  if (s.digits.size() > 1) out += "." + s.digits.substr(1);
  out += s.exponent < 0 ? "E-" : "E+";
  const std::string power = std::to_string(std::abs(s.exponent));
  return out + (power.size() < 2 ? "0" : "") + power;
}

std::string FixedForm(const Significand& s) {
  if (s.exponent < 0) {
    return "." + std::string(static_cast<std::size_t>(-s.exponent - 1), '0') + s.digits;
  }
  const auto wholeLength = static_cast<std::size_t>(s.exponent + 1);
  if (s.digits.size() <= wholeLength)
    return s.digits + std::string(wholeLength - s.digits.size(), '0');
  return s.digits.substr(0, wholeLength) + "." + s.digits.substr(wholeLength);
}

// Digits before the point beyond the precision would be invented, so such
// values take the exponent form; a small value takes it only where it is
// the shorter of the two (.000125 stays, .00000001 becomes 1E-08).
std::string Layout(const Significand& s, bool negative, int maxDigits) {
  const std::string sign = negative ? "-" : " ";
  if (s.digits == "0") return " 0";
  if (s.exponent + 1 > maxDigits) return sign + ExponentForm(s);
  std::string fixed = FixedForm(s);
  if (s.exponent < 0) {
    std::string exponent = ExponentForm(s);
    if (exponent.size() < fixed.size()) return sign + exponent;
  }
  return sign + fixed;
}

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 16;

std::string SingleForm(float v, Location where) {
  if (!std::isfinite(v)) Raise(err::kOverflow, where);
  return Layout(ShortestDigits(std::fabs(v), kSingleDigits), v < 0, kSingleDigits);
}

std::string DoubleForm(double v, Location where) {
  if (!std::isfinite(v)) Raise(err::kOverflow, where);
  return Layout(ShortestDigits(std::fabs(v), kDoubleDigits), v < 0, kDoubleDigits);
}

}  // namespace

std::string PlainSingle(Single value, Location where) {
  return SingleForm(value.value(), where) + " ";
}
std::string PlainDouble(double value, Location where) { return DoubleForm(value, where) + " "; }
std::string SingleText(Single value, Location where) { return SingleForm(value.value(), where); }
std::string DoubleText(double value, Location where) { return DoubleForm(value, where); }

}  // namespace torvane
