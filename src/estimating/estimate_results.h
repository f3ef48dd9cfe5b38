// EstimateResults: CALCKAV's extension of the shared block (positions 124
// to 6037).  The calculation leaves each part's cost tables, its figures
// and its price here, where the breakdown program outside finds them and a
// later start of CALCKAV finds the quantity ratios again.
//
// Every table is indexed from 0 in every dimension, index 0 unused: a part
// table (p, i) holds element p + 4 i, a press table (run, p, line) element
// run + 3 p + 12 line.  The positions are fixed by the programs that read
// the block, so they are declared here once and nowhere else.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "estimating/cost_line.h"
#include "estimating/engine.h"
#include "estimating/working_set.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::estimating {

inline constexpr std::size_t kEstimateResultsLength = 6038;
inline constexpr int kMaxParts = 3;

namespace results {
using layout::Double;
using layout::Float32;
using layout::Int16;

// (p, line 0..6): typesetting kinds 1-3, outside classes "O", "E", "D".
inline constexpr layout::Field kCostLineTotal = Float32("CostLineTable.total", 124, 28);
inline constexpr layout::Field kCostLineHours = Float32("CostLineTable.hours", 236, 28);
inline constexpr layout::Field kCostLineLabour = Float32("CostLineTable.labour", 348, 28);
inline constexpr layout::Field kCostLineMarkupA = Float32("CostLineTable.markupA", 460, 28);
inline constexpr layout::Field kCostLineMarkupB = Float32("CostLineTable.markupB", 572, 28);
inline constexpr layout::Field kCostLineBase = Float32("CostLineTable.base", 684, 28);
// (p, op 0..6)
inline constexpr layout::Field kCameraHours = Float32("CameraOperationCosts.hours", 796, 28);
inline constexpr layout::Field kCameraLabour = Float32("CameraOperationCosts.labour", 908, 28);
inline constexpr layout::Field kCameraMaterial = Float32("CameraOperationCosts.material", 1020, 28);
inline constexpr layout::Field kCameraEquipment =
    Float32("CameraOperationCosts.equipment", 1132, 28);
inline constexpr layout::Field kCameraMarkupA = Float32("CameraOperationCosts.markupA", 1244, 28);
inline constexpr layout::Field kCameraMarkupB = Float32("CameraOperationCosts.markupB", 1356, 28);
inline constexpr layout::Field kCameraTotal = Float32("CameraOperationCosts.total", 1468, 28);
// (p)
inline constexpr layout::Field kPartDescription = TextSlot("partDescription", 1580, 4);
inline constexpr layout::Field kDiscountPercent = Int16("discountPercent", 1596, 4);
inline constexpr layout::Field kPartQuantity = Float32("partQuantity", 1604, 4);
inline constexpr layout::Field kQuantityRatio = Float32("quantityRatio", 1620, 4);
inline constexpr layout::Field kTotalsMarkupB = Float32("PartCostTotals.markupB", 1636, 4);
inline constexpr layout::Field kTotalsMarkupA = Float32("PartCostTotals.markupA", 1652, 4);
inline constexpr layout::Field kTotalsMaterial = Float32("PartCostTotals.material", 1668, 4);
inline constexpr layout::Field kTotalsHours = Float32("PartCostTotals.hours", 1684, 4);
inline constexpr layout::Field kTotalsLabour = Float32("PartCostTotals.labour", 1700, 4);
inline constexpr layout::Field kPartStock = TextSlot("partStock", 1716, 4);
inline constexpr layout::Field kUnused1732 = layout::Raw("unused1732", 1732, 32);
inline constexpr layout::Field kPartCopiesPerSheet = Float32("partCopiesPerSheet", 1764, 4);
inline constexpr layout::Field kPartSheetWidth = Float32("partSheetWidth", 1780, 4, "thousandths");
inline constexpr layout::Field kPartSheetLength =
    Float32("partSheetLength", 1796, 4, "thousandths");
inline constexpr layout::Field kTotalsEquipment = Float32("PartCostTotals.equipment", 1812, 4);
// (p, line 0..3): the typesetting lines only
inline constexpr layout::Field kCostLineEquipment = Float32("CostLineTable.equipment", 1828, 16);
// (run 0..2, p, line 0..6): press lines 1-5 of runs 1-2
inline constexpr layout::Field kPressMaterial = Float32("PressCostLines.material", 1892, 84);
inline constexpr layout::Field kPressLabour = Float32("PressCostLines.labour", 2228, 84);
inline constexpr layout::Field kPressTotal = Float32("PressCostLines.total", 2564, 84);
inline constexpr layout::Field kPressHours = Float32("PressCostLines.hours", 2900, 84);
// (p, slot 0..12)
inline constexpr layout::Field kBinderyMaterial = Float32("BinderySlotCosts.material", 3236, 52);
inline constexpr layout::Field kBinderyHours = Float32("BinderySlotCosts.hours", 3444, 52);
inline constexpr layout::Field kBinderyLabour = Float32("BinderySlotCosts.labour", 3652, 52);
inline constexpr layout::Field kBinderyTotal = Float32("BinderySlotCosts.total", 3860, 52);
inline constexpr layout::Field kBinderyEquipment = Float32("BinderySlotCosts.equipment", 4068, 52);
inline constexpr layout::Field kPressEquipment = Float32("PressCostLines.equipment", 4276, 84);
inline constexpr layout::Field kPressMarkupA = Float32("PressCostLines.markupA", 4612, 84);
inline constexpr layout::Field kPressMarkupB = Float32("PressCostLines.markupB", 4948, 84);
inline constexpr layout::Field kBinderyMarkupA = Float32("BinderySlotCosts.markupA", 5284, 52);
inline constexpr layout::Field kBinderyMarkupB = Float32("BinderySlotCosts.markupB", 5492, 52);
// (run 0..2, p) as run + 3 p
inline constexpr layout::Field kRunPressName = TextSlot("runPressName", 5700, 12);
// (p, slot 0..12)
inline constexpr layout::Field kBinderySlotName = TextSlot("binderySlotName", 5748, 52);
// (p): before the discount
inline constexpr layout::Field kPartPrice = Double("partPrice", 5956, 4);
inline constexpr layout::Field kCustomerName = TextSlot("customerName", 5988);
inline constexpr layout::Field kPartCount = Int16("partCount", 5992);
// (op 0..6)
inline constexpr layout::Field kCameraOperationName = TextSlot("cameraOperationName", 5994, 7);
// (p)
inline constexpr layout::Field kStockSheets = Float32("stockSheets", 6022, 4);
}  // namespace results

// The extension as a table (positions 124 to 6037), for the dump tool and
// the layout check.
const layout::Layout& EstimateResultsLayout();

// Element (p, i) of a part table and (run, p, line) of a press table.
inline constexpr std::size_t PartIndex(int part, int i) {
  return static_cast<std::size_t>(part + 4 * i);
}
inline constexpr std::size_t PressIndex(int run, int part, int line) {
  return static_cast<std::size_t>(run + 3 * part + 12 * line);
}

// A part number 1..3, else error 9: every per-part position is indexed by it.
int CheckedPart(int part, Location where = Location::Here());

// The part count kept in the block, as read from pass record 1; a count
// outside 1..3 is error 9, so no part past the third is ever indexed.
int CheckedPartCount(int count, Location where = Location::Here());

// The per-part values the start copies from the part's header record.
void StorePartHeader(SharedBlock& block, int part, const PartWorkingSet& ws,
                     Location where = Location::Here());

// Sets the part's six PartCostTotals to 0.
void ClearPartTotals(SharedBlock& block, int part, Location where = Location::Here());

// Every table of a costed part, its totals, its stock sheets and the names
// its centres set (a name left unset keeps what the block holds).
void StorePartResults(SharedBlock& block, int part, const PartWorkingSet& ws,
                      const PartResults& results, Location where = Location::Here());

// The computed price of a part from the tables as the block holds them:
// RoundToCents of each line total of lines 1-6, bindery slots 1-12, camera
// operations 1-6 and press lines 1-5 of runs 1 and 2, added.
double SumOfRoundedTotals(const SharedBlock& block, int part, Location where = Location::Here());

// The calculation's sink into the block.
class BlockResultSink : public ResultSink {
 public:
  explicit BlockResultSink(SharedBlock& block) : block_(block) {}
  void PartCosted(int part, const PartWorkingSet& ws, const PartResults& results) override {
    StorePartResults(block_, part, ws, results);
  }

 private:
  SharedBlock& block_;
};

}  // namespace torvane::estimating
