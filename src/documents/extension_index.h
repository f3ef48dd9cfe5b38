// Index forms the job ticket's and the quote's block extensions share.
#pragma once

#include <cstddef>

namespace torvane::documents {

// The mask prices of MASKMAT.EST: mask j (1..4) at price i (1..6) is
// element j + 5 i of the extension's table.
inline constexpr std::size_t MaskPriceIndex(int mask, int price) {
  return static_cast<std::size_t>(mask + 5 * price);
}

}  // namespace torvane::documents
