// What the actual-material screens work out from the part and the shop's
// rates: the quantity factor of a screen, the ink codes, the ink and
// varnish estimates, and the five rules that turn the actual quantities
// into the material amounts of slots 4 to 11 and 13.
//
// An estimate the part cannot give (a division by a zero copies-per-sheet,
// ink yield or varnish coverage, an ink code outside the rate tables, a
// figure beyond a single) is no estimate: the screen shows it blank and F2
// copies 0, so nothing infinite ever reaches the working set.
#pragma once

#include <optional>
#include <string>

#include "costing/actbil_working_set.h"
#include "platform/run_error.h"
#include "runtime/single.h"
#include "shared/shared_block.h"

namespace torvane::costing::actbil {

// The slots the screens work the material amounts of.
namespace material_slot {
inline constexpr int Camera(int operation) { return 3 + operation; }  // 4 to 9
inline constexpr int kStripping = 10;
inline constexpr int kPlates = 11;
inline constexpr int kPaper = slot_number::kPressRun1;
inline constexpr int kInk = slot_number::kPressRun2;                        // ink and varnish
inline constexpr int Bindery(int binderySlot) { return binderySlot + 13; }  // 14 to 25
}  // namespace material_slot

// The operation flag that decides a screen's quantity factor.
namespace factor_flag {
inline constexpr int Camera(int operation, int size) { return 3 * operation + size - 2; }
inline constexpr int kPlatemaking = 20;
inline constexpr int kStripping = 21;
inline constexpr int StrippingMaterial(int material) { return 21 + material; }
}  // namespace factor_flag

// F: the part's repeat (quantity multiplier) while the flag is 0, else 1.
// The estimates of the camera, stripping, stripping-material and plate
// screens are shown and copied times F.
int QuantityFactor(const CostingWorkingSet& ws, int flag, Location where = Location::Here());

// A two-character ink code: an ink number (its leading digits, 0 when it
// starts with none) and a coverage letter (its last character).
struct InkCode {
  int number = 0;
  char letter = ' ';
  // The letter's element of the coverage table ("A" 1 to "J" 10), or 0
  // when the letter selects none.
  int CoverageIndex() const;
};
InkCode ReadInkCode(const std::string& code);

// Whether a code's number and letter select rates: black inks 0 to 4,
// colour inks 0 to 8 (the colour price table ends there, as the price
// calculation's does), letters "A" to "J".  Any other code is no ink: it
// prices 0 and has no estimate.
bool IsKnownBlackInk(const InkCode& code);
bool IsKnownColourInk(const InkCode& code);

// The sheet area the ink and varnish estimates are taken over, worked out
// afresh for each drawing of those screens.
std::optional<Single> InkArea(const CostingWorkingSet& ws);

std::optional<Single> BlackInkEstimate(const SharedBlock& block, const CostingWorkingSet& ws,
                                       int side, Location where = Location::Here());
std::optional<Single> ColourInkEstimate(const SharedBlock& block, const CostingWorkingSet& ws,
                                        int colour, int side, Location where = Location::Here());
// Both sides varnished for sides "B", one for "1" and "2", none otherwise.
std::optional<Single> VarnishEstimate(const SharedBlock& block, const CostingWorkingSet& ws,
                                      Location where = Location::Here());

// The side's colour count as an index bound: below 1 no colours; above
// the six ink slots error 9.
int ColourCount(const CostingWorkingSet& ws, int side, Location where = Location::Here());

// The rules, numbered as the series applies them:
//   1 camera (slots 4 to 9), 2 stripping (10), 3 plates (11),
//   4 ink (13, from 0), 5 varnish (added to 13).
// Each sets its slots afresh from the actual quantities as they stand.  A
// press number outside the rate tables is error 9.
inline constexpr int kCameraRule = 1;
inline constexpr int kStrippingRule = 2;
inline constexpr int kPlateRule = 3;
inline constexpr int kInkRule = 4;
inline constexpr int kVarnishRule = 5;
void ApplyMaterialRule(int rule, const SharedBlock& block, CostingWorkingSet& ws,
                       Location where = Location::Here());

}  // namespace torvane::costing::actbil
