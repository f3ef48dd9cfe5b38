// The places where the three programs that run the price calculation
// (CALCKAV, JOB, QUOTE) differ, held as data.  The engine and the cost
// centres have one code path; each reads the policy where the programs
// part ways.
#pragma once

#include "estimating/calc_rules.h"
#include "runtime/single.h"

namespace torvane::estimating {

// When two equal press numbers are printed in one run.
enum class PressJoinRule {
  kFlagIsY,     // only when the part's single-run flag is "Y"
  kFlagIsNotN,  // whenever the flag is anything but "N" (a blank joins)
};

// How the paper stock line (line 4) is formed.
enum class PaperLineRule {
  // Stock price lookup; with a factor, markup B = (materials + A) x
  // (factor - 1) unrounded; otherwise materials rounded to cents first.
  kCalcKav,
  // Price and factor from the block; with a factor, markup B is rounded to
  // cents; otherwise the materials are not rounded before markup B.
  kQuote,
  // Price from the block; total = RoundToCents(RoundToCents(materials x
  // (m20 / 100 + 1)) x factor or x (m18 / 100 + 1)).
  kJob,
};

// How the part's price is formed from its line totals.
enum class PriceRule {
  // Computed unless the part's own type is "F" with a fixed quantity; the
  // discount is applied when shown, not stored in the price.
  kCalcKav,
  // Computed when part 1's type is "C" or there is no fixed quantity; the
  // discount applied, not rounded.
  kJob,
  // As the job ticket, with the discounted price rounded to cents and the
  // fixed price taking the slot's factor.
  kQuote,
};

struct CalcPolicy {
  // Bindery lots: RoundUpCount(count / per lot, c); method 4 has its own c.
  Single binderyLotRoundUp = kBinderyLotRoundUp;
  Single binderyLotRoundUpMethod4 = kBinderyLotRoundUp;
  MarkupRule markupRule = MarkupRule::kPercentOfBase;
  // Each outside item's amount x factor rounded to cents before it joins
  // its line's base.
  bool roundOutsideItems = true;
  PressJoinRule pressJoin = PressJoinRule::kFlagIsY;
  // Press line 1's materials rounded to cents before the markups.
  bool roundPlateSetMaterials = true;
  // The ink line's materials rounded to cents before the markups.
  bool roundInkMaterials = true;
  PaperLineRule paperLine = PaperLineRule::kCalcKav;
  // The press-time line (line 5) of a run with no plates: skipped and the
  // part ends (true), or costed and the next run follows (false).
  bool endPartAfterRunWithoutPlates = true;
  // A zero speed divisor on line 5: error 11 (false), or the line's hours
  // are only the extra-run-hours terms (true).
  bool zeroSpeedGivesExtraHoursOnly = false;
  // "CAMERA FILE NOT FOUND" for an empty CAMERA.EST.
  bool cameraFileMessage = true;
  PriceRule priceRule = PriceRule::kCalcKav;
};

inline constexpr CalcPolicy kCalcKavPolicy{};

inline constexpr CalcPolicy kJobPolicy{
    .binderyLotRoundUp = kQuoteBinderyLotRoundUp,
    .binderyLotRoundUpMethod4 = kJobMethod4LotRoundUp,
    .markupRule = MarkupRule::kMultiplied,
    .roundOutsideItems = false,
    .pressJoin = PressJoinRule::kFlagIsNotN,
    .roundPlateSetMaterials = true,
    .roundInkMaterials = false,
    .paperLine = PaperLineRule::kJob,
    .endPartAfterRunWithoutPlates = true,
    .zeroSpeedGivesExtraHoursOnly = false,
    .cameraFileMessage = false,
    .priceRule = PriceRule::kJob,
};

inline constexpr CalcPolicy kQuotePolicy{
    .binderyLotRoundUp = kQuoteBinderyLotRoundUp,
    .binderyLotRoundUpMethod4 = kQuoteBinderyLotRoundUp,
    .markupRule = MarkupRule::kPercentOfBase,
    .roundOutsideItems = true,
    .pressJoin = PressJoinRule::kFlagIsNotN,
    .roundPlateSetMaterials = false,
    .roundInkMaterials = true,
    .paperLine = PaperLineRule::kQuote,
    .endPartAfterRunWithoutPlates = false,
    .zeroSpeedGivesExtraHoursOnly = true,
    .cameraFileMessage = true,
    .priceRule = PriceRule::kQuote,
};

// The lot constant of a bindery costing method.
inline Single BinderyLotRoundUp(const CalcPolicy& policy, int costingMethod) {
  return costingMethod == 4 ? policy.binderyLotRoundUpMethod4 : policy.binderyLotRoundUp;
}

}  // namespace torvane::estimating
