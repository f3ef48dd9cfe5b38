// The part ACTBIL is costing: every figure the entry screens, the pricing,
// the department totals and the stock posting work with, loaded from the
// part's block in the job file, and the records a close writes back.
//
// Arrays are indexed as the shop's figures are numbered (slot 1..29, camera
// operation 1..6, run 1..2, ...); element 0 is never used.  Slots 1-25 are
// the part block's cost-centre slots, 26 outside work, 27 extra charges,
// 28 delivery, 29 the extra hours.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "estimating/part_block.h"
#include "platform/platform_config.h"
#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane::costing::actbil {

namespace slot_number {
inline constexpr int kLastPartSlot = 25;  // the part block's cost-centre slots
inline constexpr int kPressRun1 = 12;     // its material is the paper
inline constexpr int kPressRun2 = 13;     // its material is the ink and varnish
inline constexpr int kFirstBindery = 14;
inline constexpr int kOutsideWork = 26;
inline constexpr int kExtraCharges = 27;
inline constexpr int kDelivery = 28;
inline constexpr int kExtraHours = 29;
}  // namespace slot_number

inline constexpr int kBinderySlots = 12;
inline constexpr int kOperationFlags = 50;
inline constexpr int kCameraOperations = 6;
inline constexpr int kCameraRows = 18;  // (size - 1) x 6 + item
inline constexpr int kPlateKinds = 3;
inline constexpr int kStrippingItems = 4;
inline constexpr int kStrippingMaterials = 4;
inline constexpr int kMaterialItems = 6;
inline constexpr int kInkSlots = 6;
inline constexpr int kRuns = 2;

template <typename T, int Last>
using Numbered = std::array<T, static_cast<std::size_t>(Last) + 1>;
template <typename T, int LastA, int LastB>
using Numbered2 = Numbered<Numbered<T, LastB>, LastA>;

struct CostingWorkingSet {
  // First record of the part in the job file; its status as loaded.
  std::int64_t currentPartRecord = 0;
  std::string status;

  // ---- hours (slots 1-25 and 29) and amounts ----
  Numbered<Single, slot_number::kExtraHours> estStraightHours{};
  Numbered<Single, slot_number::kExtraHours> estOvertimeHours{};
  Numbered<Single, slot_number::kExtraHours> actualStraightHours{};
  Numbered<Single, slot_number::kExtraHours> actualOvertimeHours{};
  Numbered<Single, slot_number::kDelivery> estimatedMaterial{};
  Numbered<Single, slot_number::kDelivery> actualMaterial{};
  Numbered<Single, slot_number::kLastPartSlot> estPrice{};
  Numbered<Single, slot_number::kExtraHours> billedPrice{};

  // ---- what the estimate planned ----
  Numbered<int, kBinderySlots> binderyOperation{};
  Numbered<int, kOperationFlags> operationFlag{};
  Numbered2<Single, kCameraOperations, kCameraRows> estCameraQuantity{};
  Numbered2<std::int16_t, kPlateKinds, kRuns> estPlateCount{};          // [size][run]
  Numbered2<std::int16_t, kStrippingItems, kRuns> estStrippingCount{};  // [kind][run]
  Numbered<std::string, kRuns> runCode;
  Numbered<std::int16_t, kRuns> runCodeCount{};
  Numbered2<std::string, kInkSlots, kRuns> inkCode;                               // [slot][run]
  Numbered2<std::string, kInkSlots, kRuns> inkColourName;                         // [slot][run]
  Numbered2<Single, kStrippingMaterials, kMaterialItems> estStrippingMaterial{};  // [mask][item]
  std::int16_t inkCostingValue = 0;
  std::string sidesRun;  // first character of the sides code
  std::string sides;     // second character
  std::int16_t quantityMultiplier = 0;

  // ---- the part's header ----
  std::string customerCode;
  std::string customerName;
  std::string partDescription;
  std::string stockDescription;
  Single jobNumber;
  Single quantity;
  Single paperPrice;  // per 1000 stock sheets
  Single stockItemNumber;
  int copiesPerSheet = 0;
  Numbered<int, kRuns> pressNumber{};
  double stockWidth = 0;  // thousandths of an inch
  double stockLength = 0;
  double sheetWidth = 0;
  double sheetLength = 0;
  int discountPercent = 0;
  double estimatedPrice = 0;

  // ---- set by the pricing and billing ----
  double adjustedPrice = 0;
  Single billingQuantity;
  int notBilled = 0;

  // ---- the entry screens' actual quantities ----
  // The counts are wider than the estimate's: a count copied from the
  // estimate is multiplied by the part's repeat and may pass 32767.  They
  // are never stored in a file.
  Numbered2<Single, kCameraOperations, kCameraRows> actualCameraQuantity{};
  Numbered2<int, kStrippingItems, kRuns> actualStrippingCount{};
  Numbered2<Single, kStrippingMaterials, kMaterialItems> actualStrippingMaterial{};
  Numbered2<int, kPlateKinds, kRuns> actualPlateCount{};
  Numbered<Single, kRuns> actualBlackInk{};
  Numbered2<Single, kInkSlots, kRuns> actualColourInk{};  // [colour][side]
  Single actualVarnish;
};

// Before every job prompt: the actual material amounts and every actual
// quantity of the entry screens are 0 again.
void ClearJobWorkArrays(CostingWorkingSet& ws);

// Fills the working set from a part's block, member by member from its
// stored bytes (records 8 to 10 are not read).  Nothing is checked here:
// press numbers and bindery operations are checked where they index.
void LoadJobPart(const estimating::EstimatePartBlock& block, CostingWorkingSet& ws);

// A record of the close, and where it goes.
struct CostedRecordImage {
  int k = 0;                  // record kind of the block
  std::int64_t recordNumber;  // currentPartRecord + k - 1
  estimating::EstimatePartBlock::Record bytes{};
};

// The records k=1, 11, 12 and 13 of a closed part, each made from the
// record as it stands now with only the close's bytes changed: the status
// ("C", or "I" when not billed), the billed amount and today's date in
// k=1; the hours, outside prices and extra hours in k=11; the materials in
// k=12 (its outside totals kept); the prices, actual outside work, billed
// quantity and a zero in k=13.  An hour figure whose hundredths do not fit
// the record is error 6 before any image is made.
std::array<CostedRecordImage, 4> CostedJobImages(const CostingWorkingSet& ws,
                                                 const estimating::EstimatePartBlock& stored,
                                                 const Date& today,
                                                 Location where = Location::Here());

}  // namespace torvane::costing::actbil
