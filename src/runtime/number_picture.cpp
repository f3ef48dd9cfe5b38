/*
 * Turns a number into report text in two passes: ParsePicture cuts the picture into prefix, digit
 * field and suffix, then FormatPicture rounds the value and fits sign, dollar and digits into the
 * field. Rounding comes first, since a carry can add a digit and so decide whether the value still
 * fits. Nothing is kept between calls.
 */
#include "runtime/number_picture.h"

#include <cmath>

#include "runtime/decimal_text.h"

namespace torvane {
namespace {

// The prefix and suffix are views into the parsed text, so a Picture must not outlive it.
struct Picture {
  std::string_view prefix;  // literal text before the digit positions
  bool floatingDollar = false;
  int wholePositions = 0;  // "#" before the point
  bool hasPoint = false;
  int decimals = 0;            // "#" after the point
  std::size_t fieldWidth = 0;  // "$$", the "#" and the point
  std::string_view suffix;     // literal text after them
};

Picture ParsePicture(std::string_view text) {
  Picture p;
  std::size_t start = text.find("$$");
  // A field may begin with its point, so "." ends the prefix just as "#" does. "$$" floats only
  // when it stands before that place; later on it is literal text.
  const std::size_t firstDigit = text.find_first_of("#.");
  if (start != std::string_view::npos && start < firstDigit) {
    p.floatingDollar = true;
  } else {
    start = firstDigit == std::string_view::npos ? text.size() : firstDigit;
  }
  p.prefix = text.substr(0, start);
  std::size_t i = start + (p.floatingDollar ? 2 : 0);
  for (; i < text.size(); ++i) {
    if (text[i] == '#') {
      ++(p.hasPoint ? p.decimals : p.wholePositions);
    } else if (text[i] == '.' && !p.hasPoint) {
      p.hasPoint = true;
    } else {
      break;
    }
  }
  p.fieldWidth = i - start;
  p.suffix = text.substr(i);
  return p;
}

}  // namespace

std::string FormatPicture(double value, std::string_view pictureText, Location where) {
  if (!std::isfinite(value)) Raise(err::kOverflow, where);
  const Picture picture = ParsePicture(pictureText);
  const DecimalParts parts = RoundAsMoney(value, picture.decimals);

  const std::string lead =
      std::string(parts.negative ? "-" : "") + (picture.floatingDollar ? "$" : "");
  std::string number = parts.whole.empty() ? "0" : parts.whole;
  if (picture.hasPoint) number += "." + parts.fraction;

  std::string field = lead + number;
  // The "0" before the point is shown only where the picture has room.
  if (field.size() > picture.fieldWidth && parts.whole.empty() && picture.hasPoint) {
    // -0.5 in "#.##" first gives "-0.50", five characters for four places; without the "0" it is
    // "-.50" and fits.
    field = lead + number.substr(1);
  }
  std::string out(picture.prefix);
  if (field.size() > picture.fieldWidth) {
    out += "%" + field;
  } else {
    out.append(picture.fieldWidth - field.size(), ' ');
    out += field;
  }
  out += picture.suffix;
  return out;
}

}  // namespace torvane
