// The two picture formatters with any picture and any value: the programs'
// pictures always fill at least the picture's width and keep every digit;
// the report module's never returns fewer characters than its picture has.
// The first eight bytes are the value, the rest the picture.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/format_number.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  std::string_view picture(reinterpret_cast<const char*>(data) + sizeof value, size - sizeof value);
  if (picture.size() > 400) picture = picture.substr(0, 400);

  try {
    const std::string text = torvane::FormatPicture(value, picture);
    if (text.size() < picture.size()) std::abort();
    if (text.size() > picture.size() && text.find('%') == std::string::npos) std::abort();
  } catch (const torvane::RunError& e) {
    if (e.number() != torvane::err::kOverflow || std::isfinite(value)) std::abort();
  }

  try {
    double held = value;
    const std::string text = torvane::FormatNumber(held, picture);
    if (text.size() < picture.size()) std::abort();
  } catch (const torvane::RunError& e) {
    if (e.number() != torvane::err::kOverflow) std::abort();
  }

  try {
    const std::string plain = torvane::PlainDouble(value);
    if (plain.size() < 3 || plain.back() != ' ') std::abort();
    if (std::fabs(value) <= 3.4e38) {
      const std::string single = torvane::PlainSingle(value);
      if (single.size() < 3 || single.size() > 16) std::abort();
    }
  } catch (const torvane::RunError& e) {
    if (e.number() != torvane::err::kOverflow || std::isfinite(value)) std::abort();
  }
  return 0;
}
