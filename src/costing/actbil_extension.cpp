#include "costing/actbil_extension.h"

namespace torvane::costing::actbil {

namespace {

using namespace ext;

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

// Every table's shape covers exactly its field's elements.
constexpr bool ShapeFits(const ExtensionTable& t) {
  const auto n = static_cast<std::size_t>(t.shape.lastA + 1) *
                 static_cast<std::size_t>(t.shape.lastB + 1) *
                 static_cast<std::size_t>(t.shape.lastC + 1);
  return n == t.field.count;
}
static_assert(ShapeFits(table::kEquipmentRate) && ShapeFits(table::kOverheadFactor) &&
              ShapeFits(table::kMarkupFactor) && ShapeFits(table::kLabourRate) &&
              ShapeFits(table::kCameraOperationName) && ShapeFits(table::kCameraSizeName) &&
              ShapeFits(table::kCameraItemSize) && ShapeFits(table::kCameraItemCost) &&
              ShapeFits(table::kStrippingItemName) && ShapeFits(table::kPlateName) &&
              ShapeFits(table::kPlateCost) && ShapeFits(table::kStrippingPressFactor) &&
              ShapeFits(table::kColourInkMakeready) && ShapeFits(table::kBlackInkPrice) &&
              ShapeFits(table::kColourInkPrice) && ShapeFits(table::kBlackInkYield) &&
              ShapeFits(table::kColourInkYield) && ShapeFits(table::kBinderyOperationName) &&
              ShapeFits(table::kStrippingMaterialName) &&
              ShapeFits(table::kStrippingMaterialTable) && ShapeFits(table::kInkCoverage) &&
              ShapeFits(table::kStrippingItemPrice));

}  // namespace

const layout::Layout& CostingExtensionLayout() { return kLayout; }

std::size_t TableElement(const TableShape& shape, int a, int b, int c, Location where) {
  CheckedIndex(a, 0, shape.lastA, where);
  CheckedIndex(b, 0, shape.lastB, where);
  CheckedIndex(c, 0, shape.lastC, where);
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
