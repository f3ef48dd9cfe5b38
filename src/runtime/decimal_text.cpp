#include "runtime/decimal_text.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace torvane {
namespace {

// The exact decimal expansion of |value| with at least `decimals` places.
// A double with binary exponent e has at most 53 - e fraction bits, and as
// many decimal places show it exactly, so nothing is rounded here.
std::string ExactFixed(double magnitude, int decimals) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int precision = std::max(decimals + 1, 53 - exponent);
  std::vector<char> buffer(static_cast<std::size_t>(precision) + 400);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::fixed, precision);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

DecimalParts RoundHalfAwayFromZero(double value, int decimals) {
  DecimalParts parts;
  const double magnitude = std::fabs(value);
  // Below a tenth of the last place the value rounds to zero; skipping the
  // expansion there also keeps tiny values from asking for a thousand
  // digits.
  if (magnitude < std::pow(10.0, -(decimals + 1))) {
    parts.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return parts;
  }
  const std::string exact = ExactFixed(magnitude, decimals);
  const std::size_t point = exact.find('.');
  std::string whole = exact.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : exact.substr(point + 1);
  fraction.resize(static_cast<std::size_t>(decimals) + 1, '0');
  const bool roundUp = fraction.back() >= '5';
  fraction.pop_back();

  std::string digits = whole + fraction;
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(decimals);
  parts.whole = digits.substr(0, wholeLength);
  parts.fraction = digits.substr(wholeLength);
  const std::size_t firstNonZero = parts.whole.find_first_not_of('0');
  parts.whole.erase(0, firstNonZero == std::string::npos ? parts.whole.size() : firstNonZero);
  parts.negative = value < 0 && (!parts.whole.empty() ||
                                 parts.fraction.find_first_not_of('0') != std::string::npos);
  return parts;
}

DecimalParts RoundAsMoney(double value, int decimals) {
  const double magnitude = std::fabs(value);
  const double scaled = std::floor(magnitude * std::pow(10.0, decimals) + 0.5);
  // Beyond 2^53 a double holds no fraction digits at all, so the exact
  // expansion gives the same digits without the scaling's overflow.
  if (!std::isfinite(scaled) || scaled >= 9007199254740992.0) {
    return RoundHalfAwayFromZero(value, decimals);
  }
  std::string digits = WholeNumberDigits(scaled);
  const auto places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  DecimalParts parts;
  const std::size_t wholeLength = digits.size() - places;
  parts.whole = digits.substr(0, wholeLength);
  parts.fraction = digits.substr(wholeLength);
  const std::size_t firstNonZero = parts.whole.find_first_not_of('0');
  parts.whole.erase(0, firstNonZero == std::string::npos ? parts.whole.size() : firstNonZero);
  parts.negative = value < 0 && scaled != 0;
  return parts;
}

std::string WholeNumberDigits(double wholeValue) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(wholeValue),
                                    std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace torvane
