// CostingExtension against a block written at this file's own positions.

#include "costing/actbil_extension.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/run_error.h"

namespace torvane::costing::actbil {
namespace {

// Each test gets a fresh block declared at the full extension length. The tests write values at
// raw positions, read them back through the tables, and expect whatever was not written to read as
// zero.
SharedBlock CostingBlock() {
  SharedBlock b;
  b.Declare(kCostingExtensionLength);
  return b;
}

// Puts the float's bit pattern at a byte position without going through a table, so a wrong base
// or stride cannot cancel out between write and read.
void PutFloatAt(SharedBlock& b, std::size_t position, float v) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &v, 4);  // little-endian host
  b.SetBytes(position, bytes);
}

// The unsigned type keeps the shift well defined for negative values; the low byte goes first, so
// 250 is stored as FA 00.
void PutInt16At(SharedBlock& b, std::size_t position, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(u & 0xFF),
                                 static_cast<std::uint8_t>(u >> 8)};
  b.SetBytes(position, bytes);
}

// An element stands at base + 4(a + A(b + B c)), where A and B are the sizes of the first two
// dimensions, index 0 included. kCameraItemCost at 1, 2, 3 gives 1 + 7(2 + 4 x 3) = 99, so
// position 2552 + 396 = 2948.
TEST(CostingExtension, TablesReadTheirElementsFirstIndexFastest) {
  struct Case {
    const ExtensionTable* table;
    int a, b, c;
    std::size_t position;
  } cases[] = {
      {&table::kEquipmentRate, 1, 0, 0, 128},
      {&table::kEquipmentRate, 51, 0, 0, 328},
      {&table::kOverheadFactor, 46, 0, 0, 332 + 4 * 46},
      {&table::kMarkupFactor, 46, 0, 0, 540 + 4 * 46},
      {&table::kLabourRate, 51, 0, 0, 748 + 4 * 51},
      // 1096 + 4(2 + 7(3 + 4 x 8))
      {&table::kCameraItemSize, 2, 3, 8, 2084},
      {&table::kCameraItemSize, 6, 3, 12, 1096 + 4 * 363},
      {&table::kCameraItemCost, 1, 2, 3, 2552 + 4 * (1 + 7 * (2 + 4 * 3))},
      {&table::kCameraItemCost, 6, 3, 6, 3332},
      // 3416 + 4(5 + 11 x 2)
      {&table::kPlateCost, 5, 2, 0, 3524},
      {&table::kPlateCost, 10, 3, 0, 3588},
      {&table::kStrippingPressFactor, 10, 0, 0, 3632},
      {&table::kBlackInkYield, 4, 0, 0, 3704},
      {&table::kColourInkYield, 9, 0, 0, 3744},
      {&table::kStrippingMaterialTable, 3, 13, 0, 3876 + 4 * (3 + 5 * 13)},
      {&table::kStrippingMaterialTable, 4, 18, 0, 4252},
      {&table::kInkCoverage, 10, 0, 0, 4296},
      {&table::kStrippingItemPrice, 4, 0, 0, 4328},
  };
  for (const Case& c : cases) {
    SharedBlock b = CostingBlock();
    PutFloatAt(b, c.position, 12.5f);
    EXPECT_EQ(TableFloat32(b, *c.table, c.a, c.b, c.c), 12.5f) << c.table->field.name;
    // Its neighbours in the first index are other elements.
    if (c.a > 0) {
      // The element at a - 1 lies four bytes lower and must still be zero; a table that ignored
      // its first index would return 12.5 here too.
      EXPECT_EQ(TableFloat32(b, *c.table, c.a - 1, c.b, c.c), 0.0f);
    }
  }

  SharedBlock b = CostingBlock();
  PutFloatAt(b, 3748, 4.25f);
  PutFloatAt(b, 3752, 300.0f);
  PutFloatAt(b, 4300, 1.5f);
  PutFloatAt(b, 4304, 3.0f);
  PutFloatAt(b, 4308, 500.0f);
  EXPECT_EQ(b.Float32(ext::kVarnishPrice), 4.25f);
  EXPECT_EQ(b.Float32(ext::kVarnishCoverage), 300.0f);
  EXPECT_EQ(b.Float32(ext::kOvertimeFactor), 1.5f);
  EXPECT_EQ(b.Float32(ext::kPaperPriceColumn), 3.0f);
  EXPECT_EQ(b.Float32(ext::kInventoryFactor), 500.0f);
  EXPECT_TRUE(InventoryInUse(b));
}

TEST(CostingExtension, IntegerTablesAndTheSurcharge) {
  SharedBlock b = CostingBlock();
  PutInt16At(b, 3636 + 2 * 10, 250);
  PutInt16At(b, 3658 + 2 * 4, 7);
  PutInt16At(b, 3668 + 2 * 8, 9);
  PutInt16At(b, 3686, 125);
  EXPECT_EQ(TableInt16(b, table::kColourInkMakeready, 10), 250);
  EXPECT_EQ(TableInt16(b, table::kBlackInkPrice, 4), 7);
  EXPECT_EQ(TableInt16(b, table::kColourInkPrice, 8), 9);
  EXPECT_EQ(b.Int16(ext::kInkSurcharge), 125);
}

TEST(CostingExtension, NameTablesAreTextSlotsAtTheirElements) {
  SharedBlock b = CostingBlock();
  // The text is written by flattened index, 6 + 7 x 3 = 27, and must be found again from the pair
  // 6, 3.
  b.SetText(ext::kCameraSizeName, "8 X 10", 6 + 7 * 3);
  b.SetText(ext::kBinderyOperationName, "FOLDING", 24);
  EXPECT_EQ(TableText(b, table::kCameraSizeName, 6, 3), "8 X 10");
  EXPECT_EQ(TableText(b, table::kCameraSizeName, 5, 3), "");
  EXPECT_EQ(TableText(b, table::kBinderyOperationName, 24), "FOLDING");
  // The reference stands at the slot's own position.
  EXPECT_NE(b.Bytes(984 + 4 * 27, 4), std::vector<std::uint8_t>(4, 0));
  EXPECT_NE(b.Bytes(3756 + 4 * 24, 4), std::vector<std::uint8_t>(4, 0));
}

// Checking only the flattened position would miss some of these: kPlateCost at 11, 0 would land on
// element 0, 1, still inside the table. Others would read the next table: kEquipmentRate at 52
// would be position 124 + 4 x 52 = 332, where kOverheadFactor begins.
TEST(CostingExtension, AnIndexOutsideItsOwnDimensionIsError9) {
  const SharedBlock b = CostingBlock();
  EXPECT_RUN_ERROR(TableFloat32(b, table::kPlateCost, 11, 0), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(TableFloat32(b, table::kPlateCost, 0, 4), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(TableFloat32(b, table::kPlateCost, -1, 1), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(TableFloat32(b, table::kCameraItemSize, 7, 0, 0), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(TableFloat32(b, table::kCameraItemSize, 0, 0, 13), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(TableFloat32(b, table::kEquipmentRate, 52), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(TableInt16(b, table::kColourInkPrice, 9), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(TableText(b, table::kBinderyOperationName, 1, 1), err::kSubscriptOutOfRange);
}

// Each field must begin where the one before it ends, so a gap, an overlap or a field out of order
// shows up at the field concerned. Offsets count from the start of the block, hence a record
// length of 4408 for 4284 bytes of fields.
TEST(CostingExtension, TheTableCoversPositions124To4407WithoutAGap) {
  const layout::Layout& l = CostingExtensionLayout();
  EXPECT_EQ(layout::CheckLayout(l), "");
  EXPECT_EQ(l.recordLength, 4408u);
  std::size_t next = 124;
  for (const layout::Field& f : l.fields) {
    EXPECT_EQ(f.offset, next) << f.name;
    next = f.End();
  }
  EXPECT_EQ(next, 4408u);
}

}  // namespace
}  // namespace torvane::costing::actbil
