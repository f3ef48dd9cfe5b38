#include "costing/actbil_pricing.h"

#include "costing/actbil_extension.h"
#include "estimating/part_block.h"
#include "runtime/rounding.h"

namespace torvane::costing::actbil {

namespace est = estimating;

namespace {

constexpr auto U(int i) { return static_cast<std::size_t>(i); }

double Rate(const SharedBlock& block, const ExtensionTable& t, int c, Location where) {
  return TableFloat32(block, t, c, 0, 0, where);
}

// What every price of the part is multiplied by: 1 less the discount.
double Undiscounted(const CostingWorkingSet& ws) { return 1 - ws.discountPercent / 100.0; }

// The price of a slot's hours and `material` with rate index c: labour
// (overtime by the overtime factor) and equipment on top of the material,
// times the overhead, the markup and the discount.
double SlotPrice(const SharedBlock& block, const CostingWorkingSet& ws, int slot, int c,
                 double material, Location where) {
  const double st = ws.actualStraightHours[U(slot)];
  const double ot = ws.actualOvertimeHours[U(slot)];
  const double overtime = block.Float32(ext::kOvertimeFactor, 0, where);
  const double labour = (st + ot * overtime) * Rate(block, table::kLabourRate, c, where);
  const double equipment = (st + ot) * Rate(block, table::kEquipmentRate, c, where);
  const double cost =
      (material + labour + equipment) * Rate(block, table::kOverheadFactor, c, where);
  return cost * Rate(block, table::kMarkupFactor, c, where) * Undiscounted(ws);
}

// A material priced by its overhead and markup alone (ink, outside work,
// extra charges, delivery).
double MaterialPrice(const SharedBlock& block, const CostingWorkingSet& ws, double material, int c,
                     Location where) {
  return material * Rate(block, table::kOverheadFactor, c, where) *
         Rate(block, table::kMarkupFactor, c, where) * Undiscounted(ws);
}

}  // namespace

int SlotRateIndex(const CostingWorkingSet& ws, int slot, Location where) {
  using namespace slot_number;
  CheckedIndex(slot, 1, kExtraHours, where);
  if (slot <= est::cost_centre::kPlates) return slot;
  if (slot <= kPressRun2) {
    const int press = ws.pressNumber[U(slot - kPressRun1 + 1)];
    return press > 0 ? est::PressCostCentre(press, where) : 0;
  }
  if (slot <= kLastPartSlot) {
    const int operation = ws.binderyOperation[U(slot - kFirstBindery + 1)];
    return operation > 0 ? est::BinderyCostCentre(operation, where) : 0;
  }
  if (slot == kExtraHours) return rate_index::kExtraHours;
  return rate_index::kOutsideWork + slot - kOutsideWork;
}

Single PriceCostedJob(const est::InventoryFiles& files, const SharedBlock& block,
                      CostingWorkingSet& ws, Location where) {
  using namespace slot_number;
  ws.billedPrice = {};
  auto& price = ws.billedPrice;
  // Cost centres 1-11 with their materials; the extra hours; the press runs
  // with their hours only; the bindery slots with their materials.
  for (int s = 1; s <= est::cost_centre::kPlates; ++s) {
    price[U(s)] = Single(SlotPrice(block, ws, s, s, ws.actualMaterial[U(s)], where), where);
  }
  price[U(kExtraHours)] =
      Single(SlotPrice(block, ws, kExtraHours, rate_index::kExtraHours, 0, where), where);
  for (int s = kPressRun1; s <= kPressRun2; ++s) {
    const int c = SlotRateIndex(ws, s, where);
    if (c != 0) price[U(s)] = Single(SlotPrice(block, ws, s, c, 0, where), where);
  }

  // The paper goes to press run 1 at its stock price, the ink to run 2.
  const StockItem stock = FindStockItem(files, block, ws, where);
  const Single paperPriceFactor = PriceStockPaper(files, block, stock, ws, where);
  price[U(kPressRun2)] =
      Single(price[U(kPressRun2)] + MaterialPrice(block, ws, ws.actualMaterial[U(kPressRun2)],
                                                  rate_index::kInkAndVarnish, where),
             where);

  for (int s = kFirstBindery; s <= kLastPartSlot; ++s) {
    const int c = SlotRateIndex(ws, s, where);
    if (c != 0)
      price[U(s)] = Single(SlotPrice(block, ws, s, c, ws.actualMaterial[U(s)], where), where);
  }
  for (int s = kOutsideWork; s <= kDelivery; ++s) {
    price[U(s)] = Single(
        MaterialPrice(block, ws, ws.actualMaterial[U(s)], SlotRateIndex(ws, s, where), where),
        where);
  }

  // The extra hours are billed with the plates' slot, which the job file
  // and the reports carry them in.
  price[U(est::cost_centre::kPlates)] =
      Single(price[U(est::cost_centre::kPlates)] + price[U(kExtraHours)], where);
  double sum = 0;
  for (int s = 1; s <= kDelivery; ++s) sum += RoundToCents(price[U(s)]);
  ws.adjustedPrice = sum;
  return paperPriceFactor;
}

}  // namespace torvane::costing::actbil
