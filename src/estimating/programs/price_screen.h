// The price of each part and the price screen that shows them: the part's
// quantity and description in reverse colours, its price after the
// discount, "**" on a discounted or fixed-price part, and for more than one
// part the TOTAL of the prices as shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/screen.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::estimating {

inline constexpr std::string_view kMoneyPicture = "$$#####.##";

// A part's price terms, read from its record k=9 at start.  The price type
// becomes "C" once a part's price is computed, for the rest of the run.
struct PartPriceTerms {
  char priceType = ' ';
  double fixedPriceAmount = 0;
  std::string priceCode;  // kept, not used
  double fixedPriceQuantity = 0;
};
using PriceTermsTable = std::array<PartPriceTerms, 4>;  // [1..3]

// FormPartPrice: `partPrice[p]` in the block from the part's tables, or the
// fixed price scaled to the shown quantity (the discount then cleared, so a
// fixed price is never discounted).  Returns the price before the discount.
double FormPartPrice(SharedBlock& block, int part, PartPriceTerms& terms,
                     Location where = Location::Here());

// The price the screen shows: partPrice x (1 - discountPercent / 100).
double ShownPrice(const SharedBlock& block, int part, Location where = Location::Here());

// An amount in whole cents exactly as the money picture rounds it, so that
// a sum of shown amounts equals what the lines show.
std::int64_t ShownCents(double amount, Location where = Location::Here());

// The quantity the screen shows: INT(partQuantity x quantityRatio + 0.5).
double ShownQuantity(const SharedBlock& block, int part, Location where = Location::Here());

// Rows 7 onward of the price screen for parts 1..partCount, forming each
// part's price; the screen's title is drawn first by the caller.  Leaves
// the cursor where the last line ended.
void DrawPriceLines(kit::Screen& screen, SharedBlock& block, PriceTermsTable& terms, int partCount,
                    Location where = Location::Here());

}  // namespace torvane::estimating
