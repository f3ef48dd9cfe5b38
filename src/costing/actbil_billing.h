// Pricing and billing of a costed part: the billing screen with the
// estimated and the adjusted price, and the operator's choice of what is
// billed - the estimate, the adjusted price, another amount, the estimate
// for another quantity, back to the input, not billed, or out to COST.
#pragma once

#include "costing/actbil_run.h"
#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane::costing::actbil {

// The billing menu's choices.
namespace billing_choice {
inline constexpr int kEstimatedPrice = 1;
inline constexpr int kAdjustedPrice = 2;
inline constexpr int kDifferentAmount = 3;
inline constexpr int kDifferentQuantity = 4;
inline constexpr int kReturnToInput = 5;
inline constexpr int kNotBilled = 6;
inline constexpr int kExitWithoutSaving = 7;
}  // namespace billing_choice

// A part closed without billing: it was paid in advance, or it is a part
// set outside ("S").  Only the working set is marked: the status "I" is
// written with the rest of the close, never before it.
void MarkJobNotBilled(CostingWorkingSet& ws);

// The billing screen and its loop for the priced part in the working set.
// Returns to the job prompt after a close (choices 1, 2 and 6) or choice
// 5; choice 7 hands over to COST with nothing written.  A part whose status
// in the file is "S" closes as not billed on every choice but 7.
// `paperPriceFactor` is the pricing's, which the close posts with.
void ShowBillingMenu(ActbilRun& run, Single paperPriceFactor, Location where = Location::Here());

// ACTBIL's pricing and billing step: PriceCostedJob, then the billing menu.
void PriceAndBillPart(ActbilRun& run);

}  // namespace torvane::costing::actbil
