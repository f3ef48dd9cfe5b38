// The pricing of a costed part: the rate index of every slot, the slot
// prices of the shop's brochure (their derivation is in actbil_shop.h),
// the paper with and without the stock, and the sum of the cents.

#include "costing/actbil_pricing.h"

#include <gtest/gtest.h>

#include "actbil_shop.h"
#include "estimating/estimate_test_util.h"
#include "support/run_error.h"

namespace torvane::costing::actbil {
namespace {

namespace est = estimating;

est::EstimatePartBlock BlockOf(const testing::ByteFile& bytes) {
  est::EstimatePartBlock block;
  for (int k = 1; k <= 13; ++k) {
    const auto from = bytes.begin() + static_cast<long>((k - 1) * shop::kRec);
    std::copy(from, from + static_cast<long>(shop::kRec), block.RecordBytes(k).begin());
  }
  return block;
}

class Pricing : public ::testing::Test {
 protected:
  est::ScratchDataDir data;
  SharedBlock block;
  CostingWorkingSet ws;

  Pricing() {
    shop::PutRates(block);
    shop::WriteShop(data.dir());
    LoadJobPart(BlockOf(shop::PartBytes(shop::Brochure())), ws);
    // The estimate accepted as actual.
    for (std::size_t s = 1; s <= 28; ++s) ws.actualMaterial[s] = ws.estimatedMaterial[s];
  }
  est::InventoryFiles Inventory() {
    return est::OpenInventoryFiles(data.resolver(), "C:\\", est::kPostingInventory);
  }
  // billedPrice[1..29] as floats.
  std::vector<float> Prices() const {
    std::vector<float> p;
    for (std::size_t s = 1; s <= 29; ++s) p.push_back(ws.billedPrice[s].value());
    return p;
  }
};

// Slot prices as singles: (x) rounded to float, as the pricing stores them.
float F(double x) { return static_cast<float>(x); }

TEST_F(Pricing, EachSlotHasItsRateIndex) {
  ws.pressNumber = {0, 10, 0};
  ws.binderyOperation = {};
  ws.binderyOperation[1] = 24;
  ws.binderyOperation[2] = -1;
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 0,  45, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  48, 49, 50, 51};
  for (int s = 1; s <= 29; ++s) {
    EXPECT_EQ(SlotRateIndex(ws, s), expected[static_cast<std::size_t>(s - 1)]) << "slot " << s;
  }
  // A press or an operation the tables have no row for never indexes them.
  ws.pressNumber[2] = 11;
  EXPECT_RUN_ERROR(SlotRateIndex(ws, 13), err::kSubscriptOutOfRange);
  ws.binderyOperation[12] = 25;
  EXPECT_RUN_ERROR(SlotRateIndex(ws, 25), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(SlotRateIndex(ws, 30), err::kSubscriptOutOfRange);
}

TEST_F(Pricing, TheBrochureIsPricedSlotBySlotWithItsPaperFromTheStock) {
  const Single factor = PriceCostedJob(Inventory(), block, ws);
  std::vector<float> expected(29, 0.0f);
  expected[0] = F(((3 + 1 * 1.5) * 20 + 4 * 10 + 50) * double{1.1f} * 1.5 * 0.9);
  expected[10] = F(2 * 25 * 0.9);  // slot 11: only the extra hours
  expected[11] = F(F(((4.5 + 0.5 * 1.5) * 40 + 5 * 60) * 1.25 * 0.9) + 0.9 * 100 * 1.25 * 1.5);
  expected[12] = F(20 * 1.5 * 0.9);
  expected[13] = F((1.25 * 15 + 1.25 * 5 + 8) * 2 * 0.9);
  expected[25] = F(120 * double{1.1f} * 0.9);
  expected[26] = F(30 * double{1.2f} * 0.9);
  expected[27] = F(15 * 0.9);
  expected[28] = F(2 * 25 * 0.9);  // slot 29 keeps its own price
  EXPECT_EQ(Prices(), expected);
  EXPECT_EQ(expected[11], 742.5f);
  EXPECT_EQ(double{factor}, 1.5);
  // 267.30 + 45 + 742.50 + 27 + 59.40 + 118.80 + 32.40 + 13.50: slot 29
  // once, inside slot 11.
  EXPECT_NEAR(ws.adjustedPrice, 1305.90, 1e-9);
  EXPECT_EQ(ws.adjustedPrice, 267.3 + 45 + 742.5 + 27 + 59.4 + 118.8 + 32.4 + 13.5);
}

TEST_F(Pricing, PaperWithoutTheStockTakesThePaperMarkup) {
  struct Case {
    const char* what;
    float inventoryFactor;
    float stockItem;
    double paper;  // 100 x 1.25 x ... x 0.9
  } cases[] = {
      {"from the stock", 500, 1234, 100 * 1.25 * 1.5 * 0.9},
      {"inventory off", 0, 1234, 100 * 1.25 * 2 * 0.9},
      {"no stock item", 500, 0, 100 * 1.25 * 2 * 0.9},
      {"item not in the keys", 500, 4321, 100 * 1.25 * 2 * 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    block.SetFloat32(ext::kInventoryFactor, c.inventoryFactor);
    ws.stockItemNumber = c.stockItem;
    PriceCostedJob(Inventory(), block, ws);
    EXPECT_EQ(ws.billedPrice[12].value(), F(573.75 + c.paper));
  }
}

TEST_F(Pricing, PressZeroPricesOnlyThePaperAndNoBinderyOperationNothing) {
  ws.pressNumber[1] = 0;
  ws.binderyOperation[1] = 0;
  PriceCostedJob(Inventory(), block, ws);
  EXPECT_EQ(ws.billedPrice[12].value(), 168.75f);
  EXPECT_EQ(ws.billedPrice[14].value(), 0.0f);
  EXPECT_NEAR(ws.adjustedPrice, 1305.90 - 573.75 - 59.40, 1e-9);
}

TEST_F(Pricing, TheExtraHoursAreFoldedIntoSlotElevenAndCountedOnce) {
  ws.actualStraightHours[11] = 1;  // 1 x 30 x 1.2 x 0.9 = 32.40
  PriceCostedJob(Inventory(), block, ws);
  EXPECT_EQ(ws.billedPrice[11].value(), F(F(1 * 30 * 1.2 * 0.9) + 45));
  EXPECT_EQ(ws.billedPrice[29].value(), 45.0f);
  EXPECT_NEAR(ws.adjustedPrice, 1305.90 + 32.40, 1e-9);
}

TEST_F(Pricing, DiscountHundredMakesEveryPriceZero) {
  ws.discountPercent = 100;
  PriceCostedJob(Inventory(), block, ws);
  EXPECT_EQ(Prices(), std::vector<float>(29, 0.0f));
  EXPECT_EQ(ws.adjustedPrice, 0.0);
}

TEST_F(Pricing, EachSlotIsRoundedToCentsBeforeTheSum) {
  ws.discountPercent = 0;
  ws.actualMaterial = {};
  ws.actualStraightHours = {};
  ws.actualOvertimeHours = {};
  ws.stockItemNumber = 0;
  block.SetFloat32(ext::kMarkupFactor, 1, 48);
  block.SetFloat32(ext::kMarkupFactor, 1, 49);
  ws.actualMaterial[26] = 10.004f;
  ws.actualMaterial[27] = 10.004f;
  PriceCostedJob(Inventory(), block, ws);
  // 10.00 twice, where the sum of the prices would give 20.01.
  EXPECT_EQ(ws.adjustedPrice, 20.0);
  // The cents of each price as the single holds it: 2.675f lies below
  // 2.675, while 0.125 is exact and rounds up.
  ws.actualMaterial[26] = 2.675f;
  ws.actualMaterial[27] = 0.125f;
  PriceCostedJob(Inventory(), block, ws);
  EXPECT_EQ(ws.adjustedPrice, 2.67 + 0.13);
}

}  // namespace
}  // namespace torvane::costing::actbil
