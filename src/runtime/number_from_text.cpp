#include "runtime/number_from_text.h"

#include <charconv>
#include <string>
#include <system_error>

namespace torvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Far past any double's range, so a saturated exponent still overflows or
// underflows as the real one would.
constexpr long kExponentLimit = 100000;

}  // namespace

double NumberFromText(std::string_view text, Location where) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c != ' ') compact.push_back(c);
  }

  std::size_t i = 0;
  bool negative = false;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
    negative = compact[i] == '-';
    ++i;
  }
  std::string mantissa;
  bool point = false;
  bool anyDigit = false;
  long leadingWhole = 0;     // digits before the point, from the first non-zero one
  long leadingFraction = 0;  // zeros after the point before the first non-zero digit
  bool seenNonZero = false;
  for (; i < compact.size(); ++i) {
    const char c = compact[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (c != '0') seenNonZero = true;
      if (!point && seenNonZero) ++leadingWhole;
      if (point && !seenNonZero) ++leadingFraction;
      mantissa.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      mantissa.push_back(c);
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;

  long exponent = 0;
  if (i < compact.size() &&
      (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) {
      exponentNegative = compact[j] == '-';
      ++j;
    }
    for (; j < compact.size() && IsDigit(compact[j]); ++j) {
      exponent = std::min(exponent * 10 + (compact[j] - '0'), kExponentLimit);
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (!seenNonZero) return 0.0;

  const std::string canonical = (negative ? "-" : "") + mantissa + "e" + std::to_string(exponent);
  double value = 0.0;
  const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value,
                                      std::chars_format::scientific);
  if (result.ec == std::errc::result_out_of_range) {
    // The power of ten of the first significant digit tells which way.
    const long magnitude = (leadingWhole > 0 ? leadingWhole : -leadingFraction) + exponent;
    if (magnitude > 0) Raise(err::kOverflow, where);
    return 0.0;
  }
  return value;
}

}  // namespace torvane
