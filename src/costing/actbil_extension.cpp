/*
 * Describes the costing extension both as a flat field layout and as indexed tables, and reads
 * single elements of those tables from the shared block. A reader passes a table and its indexes;
 * TableElement checks them and turns them into one element number, which the block's typed
 * accessor takes together with the table's field. Nothing here writes to the block.
 */
#include "costing/actbil_extension.h"

namespace torvane::costing::actbil {

namespace {

using namespace ext;

// In position order without a gap, unused ranges included: each field starts where the one before
// ends, as 124 + 52 * 4 = 332 for the second.
constexpr layout::Field kAllFields[] = {
    kEquipmentRate,
    kOverheadFactor,
    kMarkupFactor,
    kLabourRate,
    kCameraOperationName,
    kCameraSizeName,
    kCameraItemSize,
    kCameraItemCost,
    kStrippingItemName,
    kPlateName,
    kUnused3372,
    kPlateCost,
    kStrippingPressFactor,
    kColourInkMakeready,
    kBlackInkPrice,
    kColourInkPrice,
    kInkSurcharge,
    kBlackInkYield,
    kColourInkYield,
    kVarnishPrice,
    kVarnishCoverage,
    kBinderyOperationName,
    kStrippingMaterialName,
    kStrippingMaterialTable,
    kInkCoverage,
    kOvertimeFactor,
    kPaperPriceColumn,
    kInventoryFactor,
    kStrippingItemPrice,
    kUnused4332,
};

constexpr layout::Layout kLayout{"CostingExtension", kCostingExtensionLength, kAllFields};

// Single values such as `varnishPrice` have no shape and stay out. A table left off this list
// escapes the shape check below.
constexpr ExtensionTable kAllTables[] = {
    table::kEquipmentRate,
    table::kOverheadFactor,
    table::kMarkupFactor,
    table::kLabourRate,
    table::kCameraOperationName,
    table::kCameraSizeName,
    table::kCameraItemSize,
    table::kCameraItemCost,
    table::kStrippingItemName,
    table::kPlateName,
    table::kPlateCost,
    table::kStrippingPressFactor,
    table::kColourInkMakeready,
    table::kBlackInkPrice,
    table::kColourInkPrice,
    table::kBlackInkYield,
    table::kColourInkYield,
    table::kBinderyOperationName,
    table::kStrippingMaterialName,
    table::kStrippingMaterialTable,
    table::kInkCoverage,
    table::kStrippingItemPrice,
};

// Every table's shape covers exactly its field's elements.
constexpr bool ShapeFits(const ExtensionTable& t) {
  // A missing dimension has last index 0 and multiplies by 1. `cameraItemSize`, {6, 3, 12}, gives
  // 7 * 4 * 13 = 364.
  const auto n = static_cast<std::size_t>(t.shape.lastA + 1) *
                 static_cast<std::size_t>(t.shape.lastB + 1) *
                 static_cast<std::size_t>(t.shape.lastC + 1);
  return n == t.field.count;
}
constexpr bool AllShapesFit() {
  for (const ExtensionTable& t : kAllTables) {
    if (!ShapeFits(t)) return false;
  }
  return true;
}
static_assert(AllShapesFit());

}  // namespace

const layout::Layout& CostingExtensionLayout() { return kLayout; }

std::span<const ExtensionTable> CostingExtensionTables() { return kAllTables; }

std::size_t TableElement(const TableShape& shape, int a, int b, int c, Location where) {
  // Each index is checked by itself, since a wrong one can still give a number inside the table:
  // in `plateCost`, {10, 3}, (11, 0) would be element 11, which belongs to (0, 1).
  CheckedIndex(a, 0, shape.lastA, where);
  CheckedIndex(b, 0, shape.lastB, where);
  CheckedIndex(c, 0, shape.lastC, where);
  // In `cameraItemCost`, {6, 3, 6}, (2, 1, 3) is 2 + 7 * (1 + 4 * 3) = 93.
  const auto width = static_cast<std::size_t>(shape.lastA) + 1;
  const auto height = static_cast<std::size_t>(shape.lastB) + 1;
  return static_cast<std::size_t>(a) +
         width * (static_cast<std::size_t>(b) + height * static_cast<std::size_t>(c));
}

float TableFloat32(const SharedBlock& block, const ExtensionTable& t, int a, int b, int c,
                   Location where) {
  return block.Float32(t.field, TableElement(t.shape, a, b, c, where), where);
}

std::int16_t TableInt16(const SharedBlock& block, const ExtensionTable& t, int a, int b, int c,
                        Location where) {
  return block.Int16(t.field, TableElement(t.shape, a, b, c, where), where);
}

std::string TableText(const SharedBlock& block, const ExtensionTable& t, int a, int b, int c,
                      Location where) {
  return block.Text(t.field, TableElement(t.shape, a, b, c, where), where);
}

}  // namespace torvane::costing::actbil
