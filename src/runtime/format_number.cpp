/*
 * Fits a number into a picture whose span of "#" sets the decimals and width, with the text around
 * it kept as prefix and suffix. The rounded number is also written back to the caller's variable,
 * unless the picture has no "#" or the scaled value overflows.
 */
#include "runtime/format_number.h"

#include <cmath>

#include "runtime/decimal_text.h"

namespace torvane {

std::string FormatNumber(double& value, std::string_view picture, Location where) {
  const std::size_t first = picture.find('#');
  if (first == std::string_view::npos) return std::string(picture);
  const std::size_t last = picture.rfind('#');
  const std::string_view prefix = picture.substr(0, first);
  const std::string_view suffix = picture.substr(last + 1);
  const std::string_view core = picture.substr(first, last - first + 1);

  const std::size_t point = core.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : core.size() - point - 1;
  const double scale = std::pow(10.0, static_cast<double>(decimals));

  // Halves go upward, not away from zero: with no decimals, 2.5 gives 3 and -2.5 gives -2.
  const double whole = std::floor(value * scale + 0.5);
  if (!std::isfinite(whole)) Raise(err::kOverflow, where);
  std::string digits = WholeNumberDigits(whole);
  if (decimals > 0) {
    if (digits.size() < decimals) {
      // For two decimals, 0.05 scales to "5" and becomes ".05", with no leading zero.
      digits = "." + std::string(decimals - digits.size(), '0') + digits;
    } else {
      digits.insert(digits.size() - decimals, ".");
    }
  }
  value = whole / scale;

  const std::string sign = whole < 0 ? "-" : "";
  const std::size_t digitsEnd = digits.find('.');
  const std::string wholeDigits = digits.substr(0, digitsEnd);
  const std::string fractionPart =
      digitsEnd == std::string::npos ? std::string() : digits.substr(digitsEnd);

  const std::size_t used = sign.size() + digits.size();
  const std::string fill(used < core.size() ? core.size() - used : 0, ' ');
  std::string text = fill + sign + std::string(prefix) + GroupThousands(wholeDigits) +
                     fractionPart + std::string(suffix);

  if (text.size() <= picture.size()) return text;
  // Commas and prefix may use up fill: 1234.5 in "$###,###.##" loses one of three blanks, giving "
  // $1,234.50". With too few blanks, as for 123 in "##", the result is "%123".
  const std::size_t cut = text.size() - picture.size();
  if (text.find_first_not_of(' ') >= cut) return text.substr(cut);
  return "%" + text.substr(fill.size());
}

}  // namespace torvane
