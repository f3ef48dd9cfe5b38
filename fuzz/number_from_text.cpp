// Any typed text reads as a finite number or raises overflow, and never
// reads past the text.
#include "runtime/number_from_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const double value = torvane::NumberFromText(text);
    if (!std::isfinite(value)) std::abort();
  } catch (const torvane::RunError& e) {
    if (e.number() != torvane::err::kOverflow) std::abort();
  }
  return 0;
}
