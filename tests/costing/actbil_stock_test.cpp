// The part's paper in the stock: finding the item, pricing the paper, and
// the posting's record images, from inventory files written by the test
// builders.

#include "costing/actbil_stock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "actbil_shop.h"
#include "costing/actbil_extension.h"
#include "estimating/estimate_test_util.h"
#include "support/estimate_fixtures.h"
#include "support/run_error.h"

namespace torvane::costing::actbil {
namespace {

using testing::ByteFile;
namespace est = estimating;

constexpr std::size_t kItem = 450;
constexpr std::size_t kUsage = 672;

// The record of every fixture item: the shop's paper (its column-2 selling
// price 30, the cost price of unit kind "M" 20, 1000 in stock and 300
// committed), with a cost price of unit kind "F" costing does not read.
testing::InventoryItemRow Paper() {
  testing::InventoryItemRow row = shop::Paper();
  row.costPrice[0] = 999;
  return row;
}

class Stock : public ::testing::Test {
 protected:
  est::ScratchDataDir data;
  SharedBlock block;
  CostingWorkingSet ws;

  Stock() {
    block.Declare(kCostingExtensionLength);
    block.SetFloat32(ext::kInventoryFactor, 500);  // sheets per unit
    block.SetFloat32(ext::kPaperPriceColumn, 2);
    block.SetFloat32(ext::kOverheadFactor, 1.25f, rate_index::kPaper);
    block.SetFloat32(ext::kMarkupFactor, 2, rate_index::kPaper);
    // 100 of paper at 40 per 1000 sheets: 2500 sheets, 5 units; 80
    // estimated: 4 units.
    ws.stockItemNumber = 1234;
    ws.paperPrice = 40;
    ws.actualMaterial[12] = 100;
    ws.estimatedMaterial[12] = 80;
    ws.discountPercent = 10;
    ws.billedPrice[12] = 10;
  }

  // ITEM.INV with an empty record 1 and `items` from record 2.
  void WriteItems(const std::vector<testing::InventoryItemRow>& items,
                  const std::vector<testing::InventoryKeyRow>& keys = {{"1234", 2}}) {
    std::vector<ByteFile> records{ByteFile(kItem, 0)};
    for (const auto& row : items) records.push_back(testing::InventoryItemBytes(row));
    data.Write("ITEM.INV", testing::Concat(records));
    data.Write("ITEMKEY.INV", testing::InventoryKeyFileBytes(keys));
  }
  void WriteCodes(const std::vector<testing::ProductCodeRow>& codes) {
    data.Write("PCODE.INV", testing::ProductCodeFileBytes(codes));
  }
  est::InventoryFiles Open() {
    return est::OpenInventoryFiles(data.resolver(), "C:\\", est::kPostingInventory);
  }
  // Pricing as the billing does it: the item, then the paper.
  double Priced(const est::InventoryFiles& files, Single* factor = nullptr) {
    const StockItem stock = FindStockItem(files, block, ws);
    const Single f = PriceStockPaper(files, block, stock, ws);
    if (factor != nullptr) *factor = f;
    return ws.billedPrice[12];
  }
};

TEST_F(Stock, TheKeyIsTheNumberAsTextAndTheEntryNamesTheRecord) {
  testing::InventoryItemRow second = Paper(), third = Paper();
  third.stockQty[2] = 7;
  WriteItems({second, third}, {{"1234", 2}});
  StockItem found = FindStockItem(Open(), block, ws);
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.record, 2);
  EXPECT_EQ(ByteFile(found.bytes.begin(), found.bytes.end()), testing::InventoryItemBytes(second));

  // A single entry pointing at record 3 takes record 3.
  WriteItems({second, third}, {{"1234", 3}});
  found = FindStockItem(Open(), block, ws);
  EXPECT_EQ(found.record, 3);
  EXPECT_EQ(found.item.stockQty[2], 7);

  // "1234" and eight blanks, never "1234.0" or " 1234".
  WriteItems({second, third}, {{"1000", 2}, {"1234", 3}, {"2000", 2}});
  EXPECT_EQ(FindStockItem(Open(), block, ws).record, 3);
  ws.stockItemNumber = 1235;
  EXPECT_FALSE(FindStockItem(Open(), block, ws).found);
}

TEST_F(Stock, AKeyCountBeyondTheKeyFileSearchesTheEntriesItHolds) {
  WriteItems({Paper()}, {{"1000", 2}, {"1234", 2}});
  ByteFile keys = testing::InventoryKeyFileBytes({{"1000", 2}, {"1234", 2}});
  const float count = 10;  // the file holds entries 2 and 3 only
  std::memcpy(keys.data(), &count, 4);
  data.Write("ITEMKEY.INV", keys);
  const auto files = Open();
  EXPECT_EQ(files.keyCount, 3);
  EXPECT_TRUE(FindStockItem(files, block, ws).found);
}

TEST_F(Stock, NothingIsFoundWithoutANumberInventoryOrARecordOfTheFile) {
  WriteItems({Paper()});
  {
    CostingWorkingSet none = ws;
    none.stockItemNumber = 0;
    EXPECT_FALSE(FindStockItem(Open(), block, none).found);
    none.stockItemNumber = -3;
    EXPECT_FALSE(FindStockItem(Open(), block, none).found);
  }
  {
    SharedBlock off = block;
    off.SetFloat32(ext::kInventoryFactor, 0);
    EXPECT_FALSE(FindStockItem(Open(), off, ws).found);
  }
  // Entries whose record is the header, past the end, or no whole number.
  for (float record : {1.0f, 3.0f, 2.5f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    WriteItems({Paper()}, {{"1234", record}});
    EXPECT_FALSE(FindStockItem(Open(), block, ws).found) << record;
  }
}

TEST_F(Stock, ThePaperIsPricedByTheItemOrWithoutInventory) {
  testing::InventoryItemRow coded = Paper();
  coded.productCode = 7;
  testing::InventoryItemRow uncoded = Paper();
  uncoded.productCode = 99;
  testing::InventoryItemRow noCost = Paper();
  noCost.costPrice[1] = 0;
  struct Case {
    const char* what;
    testing::InventoryItemRow item;
    float inventoryFactor;
    double billed;  // 10 before
    double factor;
    bool stockNumberKept;
  } cases[] = {
      // (1 - 0.1) x 100 x 1.25 x markupFactor[46] 2
      {"inventory off", Paper(), 0, 10 + 225, 0, true},
      // selling price 30 over cost price 20
      {"product code 0", Paper(), 500, 10 + 168.75, 1.5, true},
      {"product code 0 without cost", noCost, 500, 10 + 225, 0, false},
      // 1 + markupPercent[2] 50 / 100
      {"product code found", coded, 500, 10 + 168.75, 1.5, true},
      {"product code not found", uncoded, 500, 10 + 225, 0, false},
  };
  WriteCodes({{3, "BOND", "M", {10, 20, 30, 40, 50}}, {7, "COVER", "M", {0, 50, 0, 0, 0}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteItems({c.item});
    block.SetFloat32(ext::kInventoryFactor, c.inventoryFactor);
    const auto files = Open();
    ws.stockItemNumber = 1234;
    ws.billedPrice[12] = 10;
    Single factor;
    EXPECT_EQ(Priced(files, &factor), c.billed);
    EXPECT_EQ(double{factor}, c.factor);
    EXPECT_EQ(double{ws.stockItemNumber}, c.stockNumberKept ? 1234 : 0);
    // The close finds nothing for a part priced without inventory.
    if (!c.stockNumberKept) {
      EXPECT_FALSE(FindStockItem(files, block, ws).found);
    }
  }
}

TEST_F(Stock, QuantityBreaksTheDiscountAndThePriceColumn) {
  struct Case {
    const char* what;
    float actual;  // 5 units per 100
    std::vector<std::pair<float, std::int16_t>> breaks;
    double discountPercent;
    double factor;
  } cases[] = {
      {"exactly at the break", 100, {{5, 50}}, 10, 1.5},
      {"one unit past it", 120, {{5, 50}}, 10, 0.75},
      {"higher percentage first", 100, {{3, 50}, {4, 20}}, 10, 0.75},
      {"higher percentage last", 100, {{4, 20}, {3, 50}}, 10, 0.75},
      {"only the lower applies", 100, {{4, 20}, {5, 50}}, 10, 1.2},
      {"no discount", 100, {}, 0, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::InventoryItemRow item = Paper();
    for (std::size_t b = 0; b < c.breaks.size(); ++b) {
      item.breakQuantity[b] = c.breaks[b].first;
      item.breakPercent[b] = c.breaks[b].second;
    }
    WriteItems({item});
    ws.actualMaterial[12] = c.actual;
    ws.discountPercent = static_cast<int>(c.discountPercent);
    ws.billedPrice[12] = 0;
    Single factor;
    const double billed = Priced(Open(), &factor);
    EXPECT_FLOAT_EQ(double{factor}, c.factor);
    EXPECT_FLOAT_EQ(billed, (1 - c.discountPercent / 100) * c.actual * 1.25 * c.factor);
  }

  // A break in units of a single: 0.7 units stored is 0.69999998808, and
  // 0.7 of a single is not above it.
  testing::InventoryItemRow fine = Paper();
  fine.breakQuantity[0] = 0.7f;
  fine.breakPercent[0] = 50;
  WriteItems({fine});
  ws.actualMaterial[12] = 14;  // 14 / 20 x 1000 / 1000: 0.7 units
  Single factor;
  Priced(Open(), &factor);
  EXPECT_EQ(double{factor}, 1.5);

  // Without a paper price no units can be formed: no break applies.
  testing::InventoryItemRow any = Paper();
  any.breakQuantity[0] = -1;
  any.breakPercent[0] = 50;
  WriteItems({any});
  ws.paperPrice = 0;
  Priced(Open(), &factor);
  EXPECT_EQ(double{factor}, 1.5);
}

TEST_F(Stock, ThePriceColumnIsRoundedAndChecked) {
  testing::InventoryItemRow item = Paper();
  item.sellingPrice[2] = 40;
  WriteItems({item});
  const auto files = Open();
  block.SetFloat32(ext::kPaperPriceColumn, 2.5f);  // halves to even: 2
  Single factor;
  Priced(files, &factor);
  EXPECT_EQ(double{factor}, 1.5);
  block.SetFloat32(ext::kPaperPriceColumn, 2.6f);
  Priced(files, &factor);
  EXPECT_EQ(double{factor}, 2);
  for (float column : {0.0f, 0.5f, 5.5f, 6.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    block.SetFloat32(ext::kPaperPriceColumn, column);
    EXPECT_RUN_ERROR(Priced(files, &factor), err::kSubscriptOutOfRange);
  }
}

ByteFile Bytes(layout::ConstBytes b) { return ByteFile(b.begin(), b.end()); }

void PutDouble(ByteFile& r, std::size_t at, double v) { std::memcpy(&r[at], &v, 8); }

// A CURRENT.INV record: every byte a pattern of record and offset.
ByteFile PatternedUsage(int record) {
  ByteFile r(kUsage);
  for (std::size_t i = 0; i < kUsage; ++i) r[i] = static_cast<std::uint8_t>(record * 13 + i * 5);
  return r;
}

TEST_F(Stock, APostingChangesTheTwoQuantitiesAndTheMonthOnly) {
  WriteItems({Paper()});
  const ByteFile usage2 = PatternedUsage(2);
  data.Write("CURRENT.INV", testing::Concat({PatternedUsage(1), usage2}));
  const auto files = Open();
  const StockItem stock = FindStockItem(files, block, ws);
  const auto posting = PostStockUse(files, block, stock, ws, Single(1.5), 3);
  ASSERT_TRUE(posting.has_value());
  EXPECT_EQ(posting->record, 2);

  // 1000 in stock less 5 units, 300 committed less 4: bytes 194-209.
  ByteFile item = testing::InventoryItemBytes(Paper());
  PutDouble(item, 178 + 16, 995);
  PutDouble(item, 178 + 24, 296);
  EXPECT_EQ(Bytes(posting->item), item);

  // March: the slot at 112-167; totals 1 to 3 at 112, 120, 128 grow by 5
  // units, 100 of paper and 0.9 x 100 x 1.25 x 1.5 of billed value.
  ByteFile usage = usage2;
  double totals[3];
  std::memcpy(totals, &usage2[112], 24);
  PutDouble(usage, 112, totals[0] + 5);
  PutDouble(usage, 120, totals[1] + 100);
  PutDouble(usage, 128, totals[2] + 168.75);
  EXPECT_EQ(Bytes(posting->usage), usage);
}

TEST_F(Stock, AUsageRecordPastTheEndHoldsThisPostingAlone) {
  WriteItems({Paper(), Paper()}, {{"1234", 3}});
  data.Write("CURRENT.INV", PatternedUsage(1));  // record 3 is past the end
  const auto files = Open();
  const auto posting =
      PostStockUse(files, block, FindStockItem(files, block, ws), ws, Single(1.5), 12);
  ASSERT_TRUE(posting.has_value());
  ByteFile usage(kUsage, 0);
  PutDouble(usage, 56 * 11, 5);
  PutDouble(usage, 56 * 11 + 8, 100);
  PutDouble(usage, 56 * 11 + 16, 168.75);
  EXPECT_EQ(Bytes(posting->usage), usage);
}

TEST_F(Stock, WithoutAPaperPriceTheQuantitiesAndUnitsStayWhileTheCostsGrow) {
  WriteItems({Paper()});
  const auto files = Open();
  ws.paperPrice = 0;
  const auto posting =
      PostStockUse(files, block, FindStockItem(files, block, ws), ws, Single(1.5), 3);
  ASSERT_TRUE(posting.has_value());
  EXPECT_EQ(Bytes(posting->item), testing::InventoryItemBytes(Paper()));
  ByteFile usage(kUsage, 0);
  PutDouble(usage, 120, 100);
  PutDouble(usage, 128, 168.75);
  EXPECT_EQ(Bytes(posting->usage), usage);
}

TEST_F(Stock, NothingIsPostedForAnItemNotFoundAndNothingNotFiniteIsEverBuilt) {
  WriteItems({Paper()});
  const auto files = Open();
  EXPECT_FALSE(PostStockUse(files, block, StockItem{}, ws, Single(1.5), 3).has_value());

  const StockItem stock = FindStockItem(files, block, ws);
  EXPECT_RUN_ERROR(PostStockUse(files, block, stock, ws, Single(1.5), 13),
                   err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(PostStockUse(files, block, stock, ws, Single(1.5), 0),
                   err::kSubscriptOutOfRange);

  testing::InventoryItemRow endless = Paper();
  endless.stockQty[3] = std::numeric_limits<double>::infinity();
  WriteItems({endless});
  const auto again = Open();
  EXPECT_RUN_ERROR(PostStockUse(again, block, FindStockItem(again, block, ws), ws, Single(1.5), 3),
                   err::kOverflow);
}

}  // namespace
}  // namespace torvane::costing::actbil
