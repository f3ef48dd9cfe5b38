// CostingExtension: ACTBIL's extension of the shared block (positions 124
// to 4407).  The job-costing menu COST fills it with the shop's rates,
// factors and material tables before it starts ACTBIL; ACTBIL writes only
// `inventoryFactor` (0 when the inventory files cannot be used), which then
// travels on to every later program.
//
// Every table is indexed from 0.  A table of two or three indexes stores
// its first index fastest: element (a, b, c) of a table whose indexes run
// 0..A, 0..B, 0..C is element a + (A + 1)(b + (B + 1)c).  Index 0 is
// reached only through a press number 0 or an ink number 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/record_layout.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::costing::actbil {

inline constexpr std::size_t kCostingExtensionLength = 4408;

// The rate tables' indexes beyond the 45 cost centres.
namespace rate_index {
inline constexpr int kPaper = 46;
inline constexpr int kInkAndVarnish = 47;
inline constexpr int kOutsideWork = 48;
inline constexpr int kExtraCharges = 49;
inline constexpr int kDelivery = 50;
inline constexpr int kExtraHours = 51;
}  // namespace rate_index

namespace ext {
using layout::Float32;
using layout::Int16;
using layout::Raw;

inline constexpr layout::Field kEquipmentRate = Float32("equipmentRate", 124, 52);
inline constexpr layout::Field kOverheadFactor = Float32("overheadFactor", 332, 52);
inline constexpr layout::Field kMarkupFactor = Float32("markupFactor", 540, 52);
inline constexpr layout::Field kLabourRate = Float32("labourRate", 748, 52);
inline constexpr layout::Field kCameraOperationName = TextSlot("cameraOperationName", 956, 7);
inline constexpr layout::Field kCameraSizeName = TextSlot("cameraSizeName", 984, 28);
inline constexpr layout::Field kCameraItemSize = Float32("cameraItemSize", 1096, 364);
inline constexpr layout::Field kCameraItemCost = Float32("cameraItemCost", 2552, 196);
inline constexpr layout::Field kStrippingItemName = TextSlot("strippingItemName", 3336, 5);
inline constexpr layout::Field kPlateName = TextSlot("plateName", 3356, 4);
inline constexpr layout::Field kUnused3372 = Raw("notUsed3372", 3372, 44);
inline constexpr layout::Field kPlateCost = Float32("plateCost", 3416, 44);
inline constexpr layout::Field kStrippingPressFactor = Float32("strippingPressFactor", 3592, 11);
inline constexpr layout::Field kColourInkMakeready =
    Int16("colourInkMakeready", 3636, 11, "hundredths");
inline constexpr layout::Field kBlackInkPrice = Int16("blackInkPrice", 3658, 5);
inline constexpr layout::Field kColourInkPrice = Int16("colourInkPrice", 3668, 9);
inline constexpr layout::Field kInkSurcharge = Int16("inkSurcharge", 3686, 1, "thousandths");
inline constexpr layout::Field kBlackInkYield = Float32("blackInkYield", 3688, 5);
inline constexpr layout::Field kColourInkYield = Float32("colourInkYield", 3708, 10);
inline constexpr layout::Field kVarnishPrice = Float32("varnishPrice", 3748);
inline constexpr layout::Field kVarnishCoverage = Float32("varnishCoverage", 3752);
inline constexpr layout::Field kBinderyOperationName = TextSlot("binderyOperationName", 3756, 25);
inline constexpr layout::Field kStrippingMaterialName = TextSlot("strippingMaterialName", 3856, 5);
inline constexpr layout::Field kStrippingMaterialTable =
    Float32("strippingMaterialTable", 3876, 95);
inline constexpr layout::Field kInkCoverage = Float32("inkCoverage", 4256, 11);
inline constexpr layout::Field kOvertimeFactor = Float32("overtimeFactor", 4300);
inline constexpr layout::Field kPaperPriceColumn = Float32("paperPriceColumn", 4304);
inline constexpr layout::Field kInventoryFactor = Float32("inventoryFactor", 4308);
inline constexpr layout::Field kStrippingItemPrice = Float32("strippingItemPrice", 4312, 5);
inline constexpr layout::Field kUnused4332 = Raw("notUsed4332", 4332, 76);
}  // namespace ext

// The extension as a table (positions 124 to 4407), for the dump tool and
// the layout check.
const layout::Layout& CostingExtensionLayout();

// The last index of each dimension of a table (0 for a dimension it does
// not have).
struct TableShape {
  int lastA = 0;
  int lastB = 0;
  int lastC = 0;
};

// Element number of (a, b, c): a + (A + 1)(b + (B + 1)c).  An index outside
// its own dimension is error 9, so that a press or ink number from a file
// never lands on another row of the table.
std::size_t TableElement(const TableShape& shape, int a, int b = 0, int c = 0,
                         Location where = Location::Here());

// A table of the extension: its field and its shape.
struct ExtensionTable {
  layout::Field field;
  TableShape shape;
};

namespace table {
inline constexpr ExtensionTable kEquipmentRate{ext::kEquipmentRate, {51}};
inline constexpr ExtensionTable kOverheadFactor{ext::kOverheadFactor, {51}};
inline constexpr ExtensionTable kMarkupFactor{ext::kMarkupFactor, {51}};
inline constexpr ExtensionTable kLabourRate{ext::kLabourRate, {51}};
inline constexpr ExtensionTable kCameraOperationName{ext::kCameraOperationName, {6}};
inline constexpr ExtensionTable kCameraSizeName{ext::kCameraSizeName, {6, 3}};
inline constexpr ExtensionTable kCameraItemSize{ext::kCameraItemSize, {6, 3, 12}};
inline constexpr ExtensionTable kCameraItemCost{ext::kCameraItemCost, {6, 3, 6}};
inline constexpr ExtensionTable kStrippingItemName{ext::kStrippingItemName, {4}};
inline constexpr ExtensionTable kPlateName{ext::kPlateName, {3}};
inline constexpr ExtensionTable kPlateCost{ext::kPlateCost, {10, 3}};
inline constexpr ExtensionTable kStrippingPressFactor{ext::kStrippingPressFactor, {10}};
inline constexpr ExtensionTable kColourInkMakeready{ext::kColourInkMakeready, {10}};
inline constexpr ExtensionTable kBlackInkPrice{ext::kBlackInkPrice, {4}};
inline constexpr ExtensionTable kColourInkPrice{ext::kColourInkPrice, {8}};
inline constexpr ExtensionTable kBlackInkYield{ext::kBlackInkYield, {4}};
inline constexpr ExtensionTable kColourInkYield{ext::kColourInkYield, {9}};
inline constexpr ExtensionTable kBinderyOperationName{ext::kBinderyOperationName, {24}};
inline constexpr ExtensionTable kStrippingMaterialName{ext::kStrippingMaterialName, {4}};
inline constexpr ExtensionTable kStrippingMaterialTable{ext::kStrippingMaterialTable, {4, 18}};
inline constexpr ExtensionTable kInkCoverage{ext::kInkCoverage, {10}};
inline constexpr ExtensionTable kStrippingItemPrice{ext::kStrippingItemPrice, {4}};
}  // namespace table

// Every table above, in position order: what names a table and how many
// indexes it takes, for readers of the rates COST fills the extension from.
std::span<const ExtensionTable> CostingExtensionTables();

// Stock posting is on while the block's inventory factor (sheets per
// inventory unit) is above 0.
inline bool InventoryInUse(const SharedBlock& block) {
  return block.Float32(ext::kInventoryFactor) > 0;
}

// Element (a, b, c) of a table, by the field's type.
float TableFloat32(const SharedBlock& block, const ExtensionTable& t, int a, int b = 0, int c = 0,
                   Location where = Location::Here());
std::int16_t TableInt16(const SharedBlock& block, const ExtensionTable& t, int a, int b = 0,
                        int c = 0, Location where = Location::Here());
std::string TableText(const SharedBlock& block, const ExtensionTable& t, int a, int b = 0,
                      int c = 0, Location where = Location::Here());

}  // namespace torvane::costing::actbil
