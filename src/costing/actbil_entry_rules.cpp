/*
 * Prices the actual quantities and works out the ink and varnish estimates. ApplyMaterialRule
 * picks one of five rules, which read quantities from the working set and rates from the shared
 * block and write the sum to actualMaterial. The first four start from 0 and can be repeated,
 * while the varnish rule adds to the ink amount and so must follow the ink rule once. The estimate
 * functions change nothing and give no value when a divisor is zero or a code selects no rates.
 * Sums are held as singles after each addition, so the order of the loops is part of the result.
 */
#include "costing/actbil_entry_rules.h"

#include <cfloat>
#include <cmath>

#include "costing/actbil_extension.h"
#include "runtime/number_from_text.h"

namespace torvane::costing::actbil {

namespace {

// Only converts and checks no range: a negative number would become a huge index, so callers must
// bound it first.
constexpr auto U(int i) { return static_cast<std::size_t>(i); }

constexpr int kLastBlackInk = 4;   // the black price and yield tables
constexpr int kLastColourInk = 8;  // the colour price table

// A worked-out estimate, or none when it is not a number a single holds.
std::optional<Single> EstimateOf(double value) {
  // Written as a negated test because a NaN fails every comparison: this turns it away together
  // with the infinities, where a plain "greater than" would let it through.
  if (!(std::fabs(value) <= double(FLT_MAX))) return std::nullopt;
  return Single(value);
}

// The code must have been found known first, as an unknown letter would read element 0.
double Coverage(const SharedBlock& block, const InkCode& code, Location where) {
  return TableFloat32(block, table::kInkCoverage, code.CoverageIndex(), 0, 0, where);
}

// The ink surcharge applies to the press run the sides code names, or to
// both for "B".
double SurchargeMultiplier(const SharedBlock& block, const CostingWorkingSet& ws, int side,
                           Location where) {
  // The surcharge is held in thousandths: 150 gives a multiplier of 1.15.
  const bool named = ws.sidesRun == "B" || NumberFromText(ws.sidesRun, where) == side;
  return named ? 1 + block.Int16(ext::kInkSurcharge, 0, where) / 1000.0 : 1;
}

// No repeat factor is applied in these rules: F2 copies the estimate already multiplied, so the
// actual quantities are totals.
void CameraRule(const SharedBlock& block, CostingWorkingSet& ws, Location where) {
  for (int i = 1; i <= kCameraOperations; ++i) {
    Single sum;
    for (int j = 1; j <= 3; ++j) {
      for (int t = 1; t <= kMaterialItems; ++t) {
        sum = Single(sum + ws.actualCameraQuantity[U(i)][U((j - 1) * 6 + t)] *
                               double(TableFloat32(block, table::kCameraItemCost, i, j, t, where)),
                     where);
      }
    }
    ws.actualMaterial[U(material_slot::Camera(i))] = sum;
  }
}

void StrippingRule(const SharedBlock& block, CostingWorkingSet& ws, Location where) {
  // Both factors are read before the slot is written, so a press number outside the table stops
  // the rule with slot 10 unchanged.
  const double factor1 =
      TableFloat32(block, table::kStrippingPressFactor, ws.pressNumber[1], 0, 0, where);
  const double factor2 =
      TableFloat32(block, table::kStrippingPressFactor, ws.pressNumber[2], 0, 0, where);
  Single sum;
  for (int k = 1; k <= kStrippingItems; ++k) {
    const double price = TableFloat32(block, table::kStrippingItemPrice, k, 0, 0, where);
    // Three pieces on side one with a factor of 2 and a price of 4 add 24; each side uses the
    // factor of its own press.
    sum = Single(sum + double(ws.actualStrippingCount[U(k)][1]) * factor1 * price +
                     double(ws.actualStrippingCount[U(k)][2]) * factor2 * price,
                 where);
  }
  for (int m = 1; m <= kStrippingMaterials; ++m) {
    for (int t = 1; t <= kMaterialItems; ++t) {
      // Elements t and t + 6 of the table are the item's two dimensions and t + 12 its price: item
      // 2 uses 2, 8 and 14.
      sum = Single(sum + ws.actualStrippingMaterial[U(m)][U(t)] *
                             double(TableFloat32(block, table::kStrippingMaterialTable, m, t + 12,
                                                 0, where)),
                   where);
    }
  }
  ws.actualMaterial[U(material_slot::kStripping)] = sum;
}

void PlateRule(const SharedBlock& block, CostingWorkingSet& ws, Location where) {
  Single sum;
  for (int k = 1; k <= kPlateKinds; ++k) {
    // The same kind of plate can cost differently on each side, since the price goes by that
    // side's press.
    const double cost1 = TableFloat32(block, table::kPlateCost, ws.pressNumber[1], k, 0, where);
    const double cost2 = TableFloat32(block, table::kPlateCost, ws.pressNumber[2], k, 0, where);
    sum = Single(sum + double(ws.actualPlateCount[U(k)][1]) * cost1 +
                     double(ws.actualPlateCount[U(k)][2]) * cost2,
                 where);
  }
  ws.actualMaterial[U(material_slot::kPlates)] = sum;
}

void InkRule(const SharedBlock& block, CostingWorkingSet& ws, Location where) {
  Single sum;
  for (int side = 1; side <= kRuns; ++side) {
    const double multiplier = SurchargeMultiplier(block, ws, side, where);
    const InkCode black = ReadInkCode(ws.runCode[U(side)]);
    // A black number of 0 means no charge, while a colour numbered 0 is priced below like the
    // others.
    if (black.number != 0 && IsKnownBlackInk(black)) {
      const double price = TableInt16(block, table::kBlackInkPrice, black.number, 0, 0, where);
      sum = Single(sum + ws.actualBlackInk[U(side)] * price * multiplier, where);
    }
    const int colours = ColourCount(ws, side, where);
    for (int c = 1; c <= colours; ++c) {
      const InkCode code = ReadInkCode(ws.inkCode[U(c)][U(side)]);
      if (!IsKnownColourInk(code)) continue;
      const double price = TableInt16(block, table::kColourInkPrice, code.number, 0, 0, where);
      sum = Single(sum + ws.actualColourInk[U(c)][U(side)] * price * multiplier, where);
    }
  }
  // Plain assignment drops any varnish added earlier, so the varnish rule has to run after this
  // one.
  ws.actualMaterial[U(material_slot::kInk)] = sum;
}

void VarnishRule(const SharedBlock& block, CostingWorkingSet& ws, Location where) {
  Single& ink = ws.actualMaterial[U(material_slot::kInk)];
  // With 10 in the slot, 2 pounds at a price of 3 make it 16.
  ink = Single(ink + ws.actualVarnish * double(block.Float32(ext::kVarnishPrice, 0, where)), where);
}

}  // namespace

int QuantityFactor(const CostingWorkingSet& ws, int flag, Location where) {
  return ws.operationFlag[U(CheckedIndex(flag, 1, kOperationFlags, where))] == 0
             ? ws.quantityMultiplier
             : 1;
}

// "A" is character 65, so 64 is taken off to count from 1; small letters give 0.
int InkCode::CoverageIndex() const { return letter >= 'A' && letter <= 'J' ? letter - 64 : 0; }

// "3B" reads as number 3, letter B. "12" reads as number 12 with the letter "2", which selects no
// coverage, and an empty code keeps number 0 and a blank.
InkCode ReadInkCode(const std::string& code) {
  InkCode ink;
  for (char ch : code) {
    if (ch < '0' || ch > '9') break;
    ink.number = ink.number * 10 + (ch - '0');
  }
  if (!code.empty()) ink.letter = code.back();
  return ink;
}

bool IsKnownBlackInk(const InkCode& code) {
  return code.number <= kLastBlackInk && code.CoverageIndex() != 0;
}

bool IsKnownColourInk(const InkCode& code) {
  return code.number <= kLastColourInk && code.CoverageIndex() != 0;
}

std::optional<Single> InkArea(const CostingWorkingSet& ws) {
  if (ws.copiesPerSheet == 0) return std::nullopt;
  // With a repeat of 2, 4 copies per sheet, a quantity of 10000 and a sheet of 20 by 25, the area
  // is 2.5. The 1000000.0 keeps the division out of whole numbers.
  return EstimateOf(ws.quantityMultiplier / (ws.copiesPerSheet * 1000000.0) * ws.quantity *
                    ws.sheetWidth * ws.sheetLength);
}

std::optional<Single> BlackInkEstimate(const SharedBlock& block, const CostingWorkingSet& ws,
                                       int side, Location where) {
  const InkCode code = ReadInkCode(ws.runCode[U(side)]);
  const std::optional<Single> area = InkArea(ws);
  if (!area || !IsKnownBlackInk(code)) return std::nullopt;
  const double yield = TableFloat32(block, table::kBlackInkYield, code.number, 0, 0, where);
  if (yield == 0) return std::nullopt;
  // A coverage of 50, a costing value of 2, a yield of 4 and an area of 2.5 give 0.0625.
  return EstimateOf(Coverage(block, code, where) * ws.inkCostingValue / (yield * 1000) * *area);
}

std::optional<Single> ColourInkEstimate(const SharedBlock& block, const CostingWorkingSet& ws,
                                        int colour, int side, Location where) {
  const InkCode code = ReadInkCode(ws.inkCode[U(colour)][U(side)]);
  const std::optional<Single> area = InkArea(ws);
  if (!area || !IsKnownColourInk(code)) return std::nullopt;
  const double yield = TableFloat32(block, table::kColourInkYield, code.number, 0, 0, where);
  if (yield == 0) return std::nullopt;
  const double makeready =
      TableInt16(block, table::kColourInkMakeready, ws.pressNumber[U(side)], 0, 0, where);
  // The divisors 10 and 100 together match the 1000 of the black formula. The makeready is added
  // on top and does not depend on the quantity: 30 with a repeat of 1 adds 0.3.
  return EstimateOf(ws.inkCostingValue / (yield * 10) * (Coverage(block, code, where) / 100) *
                        *area +
                    makeready * ws.quantityMultiplier / 100);
}

std::optional<Single> VarnishEstimate(const SharedBlock& block, const CostingWorkingSet& ws,
                                      Location where) {
  // Any other sides code counts 0 sides, which gives an estimate of 0 rather than none.
  const int varnished = ws.sides == "B" ? 2 : ws.sides == "1" || ws.sides == "2" ? 1 : 0;
  const double coverage = block.Float32(ext::kVarnishCoverage, 0, where);
  const std::optional<Single> area = InkArea(ws);
  if (!area || coverage == 0) return std::nullopt;
  return EstimateOf(varnished * *area / coverage);
}

int ColourCount(const CostingWorkingSet& ws, int side, Location where) {
  const int count = ws.runCodeCount[U(side)];
  if (count <= 0) return 0;
  return CheckedIndex(count, 1, kInkSlots, where);
}

void ApplyMaterialRule(int rule, const SharedBlock& block, CostingWorkingSet& ws, Location where) {
  switch (rule) {
    case kCameraRule:
      return CameraRule(block, ws, where);
    case kStrippingRule:
      return StrippingRule(block, ws, where);
    case kPlateRule:
      return PlateRule(block, ws, where);
    case kInkRule:
      return InkRule(block, ws, where);
    case kVarnishRule:
      return VarnishRule(block, ws, where);
    default:
      Raise(err::kIllegalFunctionCall, where);
  }
}

}  // namespace torvane::costing::actbil
