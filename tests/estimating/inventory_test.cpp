/*
 * Checks how inventory records are decoded and how a part's paper price is looked up from them.
 * The lookup tests write small key, item and product code files to a scratch directory, open them,
 * and search the index for the stock number's key. The entry found leads to an item record, which
 * yields either its selling price or a cost price with a markup factor. The fixture's paper record
 * sets the price column and the sheets per unit for these lookups. Files must be written before a
 * lookup, which opens them anew.
 */
#include "estimating/inventory.h"

#include <gtest/gtest.h>

#include "estimate_test_util.h"
#include "support/estimate_fixtures.h"

namespace torvane::estimating {
namespace {

using testing::ByteFile;

TEST(InventoryRecords, HandWrittenRecordsFieldByField) {
  // The 0xEE filler exposes a wrong offset, because a misplaced read picks up filler bytes.
  // Numbers are little-endian: 00 00 20 41 is the single 10. Selling prices lie 8 bytes apart (86
  // + 4 x 8 = 118 for the fifth), but cost prices lie 16 apart.
  const auto item = codec::Decode<InventoryItemRecord>(
      HexRecord(450, 0xEE,
                {
                    {0, "31 32 33 34 20 20 20 20 20 20 20 20"},  // stockNumber 1234
                    {12, "37 30 23 20 4F 46 46 53 45 54"},       // description (then 0xEE)
                    {66, "07 00"},                               // productCode 7
                    {68, "00 00 20 41 05 00"},                   // break 1: 10, 5 %
                    {74, "00 00 C8 42 0A 00"},                   // break 2: 100, 10 %
                    {80, "00 00 7A 44 0F 00"},                   // break 3: 1000, 15 %
                    {86, "00 00 00 00 00 00 44 40"},             // sellingPrice 1: 40
                    {118, "00 00 00 00 00 00 39 40"},            // sellingPrice 5: 25
                    {194, "00 00 00 00 00 00 3E 40"},            // stockQty 3: 30
                    {202, "00 00 00 00 00 00 28 40"},            // stockQty 4: 12
                    {245, "00 00 00 00 00 00 39 40"},            // costPrice F: 25
                    {261, "00 00 00 00 00 00 3E 40"},            // costPrice M: 30
                    {277, "00 00 00 00 00 00 44 40"},            // costPrice L: 40
                }));
  EXPECT_EQ(item.stockNumber, "1234        ");
  EXPECT_EQ(item.description.substr(0, 10), "70# OFFSET");
  EXPECT_EQ(item.productCode, 7);
  EXPECT_EQ(item.breakQuantity, (std::array<float, 3>{10, 100, 1000}));
  EXPECT_EQ(item.breakPercent, (std::array<std::int16_t, 3>{5, 10, 15}));
  EXPECT_EQ(item.sellingPrice[0], 40.0);
  EXPECT_EQ(item.sellingPrice[4], 25.0);
  EXPECT_EQ(item.stockQty[2], 30.0);
  EXPECT_EQ(item.stockQty[3], 12.0);
  EXPECT_EQ(item.costPrice, (std::array<double, 3>{25, 30, 40}));

  // The record number is stored as a single, 00 00 40 40 being 3, ahead of the 12-character key.
  const auto key = codec::Decode<InventoryKeyEntry>(
      testing::FromHex("00 00 40 40 | itemRecord 3\n"
                       "31 32 33 34 35 36 37 20 20 20 20 20 | 1234567"));
  EXPECT_EQ(key.itemRecord, 3.0f);
  EXPECT_EQ(key.stockKey, "1234567     ");

  // The name takes 30 bytes from offset 2, the unit code one byte at 32, and five signed integers
  // follow from 33: 14 00 is 20 and FE FF is -2.
  const auto code = codec::Decode<ProductCodeRecord>(
      HexRecord(45, 0x20, {{0, "07 00 42 4F 4E 44"}, {32, "4D 14 00 00 00 00 00 00 00 FE FF"}}));
  EXPECT_EQ(code.productCode, 7);
  EXPECT_EQ(code.productName, "BOND" + std::string(26, ' '));
  EXPECT_EQ(code.unitCode, "M");
  EXPECT_EQ(code.markupPercent, (std::array<std::int16_t, 5>{20, 0, 0, 0, -2}));

  // The headers: ITEMKEY.INV's count is a single, PCODE.INV's an integer.
  const ByteFile keyHead = testing::FromHex("00 00 A0 40 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(layout::GetFloat32(keyHead, inventory_fields::key::kCount), 5.0f);
  const ByteFile codeHead = HexRecord(45, 0x00, {{0, "03 00"}});
  EXPECT_EQ(layout::GetInt16(codeHead, inventory_fields::product::kCount), 3);
}

// Keys are 12 characters wide. A single shows about seven digits, so 12345678 turns to exponent
// form, which fills the width exactly.
TEST(StockKeys, PlainNumberFormWithoutTheSignPosition) {
  EXPECT_EQ(StockKey(Single(1234.0)), "1234        ");
  EXPECT_EQ(StockKey(Single(1234567.0)), "1234567     ");
  EXPECT_EQ(StockKey(Single(12345678.0)), "1.234568E+07");
}

class StockLookup : public ::testing::Test {
 protected:
  // Must stay declared ahead of resolver, whose initializer calls it; members are built in order
  // of declaration.
  ScratchDataDir data;
  PathResolver resolver = data.resolver();
  PaperRateRecord paper;  // column 1, 1000 sheets per unit, unless a test says otherwise

  StockLookup() {
    paper.paperParam1 = 1;
    paper.paperParam2 = 1000;
  }

  // Entries with the given keys, entry i pointing at ITEM.INV record i + 1,
  // whose column-1 selling price is 10 x i.
  void WriteItems(const std::vector<std::string>& keys) {
    std::vector<testing::InventoryKeyRow> rows;
    // The blank first record takes the place of record 1, so the first item is record 2; this is
    // why the key rows below use i + 2.
    std::vector<ByteFile> items{ByteFile(450, 0)};
    for (std::size_t i = 0; i < keys.size(); ++i) {
      rows.push_back({keys[i], static_cast<float>(i + 2)});
      testing::InventoryItemRow item;
      item.stockNumber = keys[i];
      item.sellingPrice[0] = 10.0 * static_cast<double>(i + 1);
      items.push_back(testing::InventoryItemBytes(item));
    }
    data.Write("ITEMKEY.INV", testing::InventoryKeyFileBytes(rows));
    data.Write("ITEM.INV", testing::Concat(items));
  }

  // The part's own price is 7.5, which no item in these tests carries, so getting 7.5 back means
  // that no inventory price was taken. The name is padded to 25 characters.
  StockPriceResult Lookup(double stockNumber, double quantity = 1000) {
    const InventoryFiles files = OpenInventoryFiles(resolver, "C:\\");
    StockLookupPart part{Single(stockNumber), "BOND 20#" + std::string(17, ' '), 1, 1, 1, quantity};
    return LookupStockPrice(files, paper, part, Single(7.5));
  }
};

TEST_F(StockLookup, BisectionFindsEveryEntryAndNothingElse) {
  for (int size : {0, 1, 2, 3, 5, 8}) {
    std::vector<std::string> keys;
    for (int i = 1; i <= size; ++i) keys.push_back(std::to_string(1000 * i));
    WriteItems(keys);
    // First, last and middle entry. For small sizes they coincide, and for size 0 the range check
    // skips them all.
    std::vector<int> present{1, size, (size + 1) / 2};
    for (int i : present) {
      if (i < 1 || i > size) continue;
      const auto r = Lookup(1000.0 * i);
      EXPECT_EQ(r.notFoundMessage, "") << "size " << size << " entry " << i;
      EXPECT_EQ(double{r.paperPrice}, 10.0 * i) << "size " << size << " entry " << i;
      EXPECT_EQ(double{r.stockPriceFactor}, 0);
    }
    // These fall between entries and past the end. As text, 500 sorts after 4000 and before 5000,
    // so it is not simply a key below the first.
    for (double absent : {500.0, 1500.0, 1000.0 * size + 500, 9000.0}) {
      const auto r = Lookup(absent);
      EXPECT_NE(r.notFoundMessage, "") << "size " << size << " key " << absent;
      EXPECT_EQ(double{r.paperPrice}, 7.5) << "size " << size << " key " << absent;
    }
  }
}

TEST_F(StockLookup, EveryEntryOfALargerIndexIsFound) {
  std::vector<std::string> keys;
  // Keys run from 1007 to 1147 in steps of 7, so adding 1 to a key always misses. All have four
  // digits, which keeps text order the same as number order.
  for (int i = 1; i <= 21; ++i) keys.push_back(std::to_string(1000 + 7 * i));
  WriteItems(keys);
  for (int i = 1; i <= 21; ++i) {
    EXPECT_EQ(double{Lookup(1000 + 7 * i).paperPrice}, 10.0 * i) << i;
    EXPECT_NE(Lookup(1000 + 7 * i + 1).notFoundMessage, "") << i;
  }
}

TEST_F(StockLookup, SevenAndEightDigitStockNumbersAndTheMessage) {
  // The keys are in text order, not number order: the point sorts before the digit 2, so the
  // larger number comes first.
  WriteItems({"1.234568E+07", "1234567"});
  EXPECT_EQ(double{Lookup(12345678).paperPrice}, 10);
  EXPECT_EQ(double{Lookup(1234567).paperPrice}, 20);
  EXPECT_EQ(Lookup(7654321).notFoundMessage,
            "INVENTORY ENTRY FOR BOND 20#                  HAVING STOCK #7654321      NOT FOUND");
}

// The only entry points at record 3. Taking the first item record instead would give 10.
TEST_F(StockLookup, ASingleEntryUsesItsOwnItemRecord) {
  testing::InventoryItemRow second, third;
  second.sellingPrice[0] = 10;
  third.sellingPrice[0] = 30;
  data.Write("ITEM.INV", testing::Concat({ByteFile(450, 0), testing::InventoryItemBytes(second),
                                          testing::InventoryItemBytes(third)}));
  data.Write("ITEMKEY.INV", testing::InventoryKeyFileBytes({{"1000", 3}}));
  EXPECT_EQ(double{Lookup(1000).paperPrice}, 30);
}

TEST_F(StockLookup, NoLookupWithoutAStockNumberOrUnitsPerSheet) {
  WriteItems({"1000"});
  EXPECT_EQ(double{Lookup(0).paperPrice}, 7.5);
  EXPECT_EQ(Lookup(0).notFoundMessage, "");
  // Zero sheets per unit would be a divisor. The part keeps its price without a message, even
  // though key 1000 is in the index.
  paper.paperParam2 = 0;
  EXPECT_EQ(double{Lookup(1000).paperPrice}, 7.5);
  EXPECT_EQ(Lookup(1000).notFoundMessage, "");
}

TEST_F(StockLookup, ProductCodeMarkupsAndPriceBreaks) {
  testing::InventoryItemRow marked;  // product code 7, unit "M"
  marked.productCode = 7;
  // The product's unit code picks the cost price, F, M or L in that order, so "M" reads index 1.
  // With a markup to apply, the selling price of 99 is ignored.
  marked.costPrice[1] = 30;
  marked.sellingPrice[0] = 99;
  marked.breakQuantity[0] = 10;
  marked.breakPercent[0] = 5;
  marked.breakQuantity[1] = 50;
  marked.breakPercent[1] = 3;                // smaller than break 1's: not taken
  testing::InventoryItemRow other = marked;  // code 8: a unit that is no kind
  other.productCode = 8;
  testing::InventoryItemRow plain;  // no code, selling price 40
  plain.sellingPrice[0] = 40;
  testing::InventoryItemRow noMarkup = marked;  // code 9: unit "F", no markup
  noMarkup.productCode = 9;
  noMarkup.costPrice[0] = 12;
  data.Write("ITEM.INV", testing::Concat({ByteFile(450, 0), testing::InventoryItemBytes(marked),
                                          testing::InventoryItemBytes(other),
                                          testing::InventoryItemBytes(plain),
                                          testing::InventoryItemBytes(noMarkup)}));
  data.Write("ITEMKEY.INV",
             testing::InventoryKeyFileBytes({{"1000", 2}, {"2000", 3}, {"3000", 4}, {"4000", 5}}));
  testing::ProductCodeRow m{7, "BOND", "M", {20, 0, 0, 0, 0}};
  testing::ProductCodeRow x{8, "ODD", "X", {20, 0, 0, 0, 0}};
  testing::ProductCodeRow f{9, "CARD", "F", {0, 0, 0, 0, 0}};
  data.Write("PCODE.INV", testing::ProductCodeFileBytes({m, x, f}));
  paper.paperParam2 = 500;

  // 1000 pieces at 500 sheets a unit: 2 units, below the first break.
  auto r = Lookup(1000, 1000);
  // The price is the cost alone, 30 x 1000 / 500 = 60. The 20 percent markup travels separately as
  // the factor 1.2.
  EXPECT_EQ(double{r.paperPrice}, 60.0);
  EXPECT_EQ(r.stockPriceFactor.value(), 1.2f);
  // 10000 pieces: 20 units, beyond break 1 (5 %); break 2 offers less.
  r = Lookup(1000, 10000);
  EXPECT_EQ(double{r.paperPrice}, 60.0);
  // The discount multiplies the markup factor: 0.95 x 1.2 = 1.14. The expected value starts from
  // 1.2 as a single and is narrowed again, because the check is for exact equality.
  EXPECT_EQ(r.stockPriceFactor.value(), static_cast<float>(0.95 * double{Single(1.2)}));
  // A unit code outside "FML": the selling price, no factor.
  r = Lookup(2000);
  EXPECT_EQ(double{r.paperPrice}, 99.0 * 1000 / 500);
  EXPECT_EQ(double{r.stockPriceFactor}, 0);
  // No product code: selling price 40 at 500 a unit.
  EXPECT_EQ(double{Lookup(3000).paperPrice}, 80.0);
  // A unit kind without a markup keeps the part's own price.
  r = Lookup(4000);
  EXPECT_EQ(double{r.paperPrice}, 7.5);
  EXPECT_EQ(double{r.stockPriceFactor}, 0);
}

// The units are a single before they meet the break quantities, which are
// singles: 700 pieces at 1000 a unit are 0.7 units, exactly the break of 0.7
// (stored as 0.69999998808), so the break is not above and not taken.  Held
// in double, 0.7 lay above it and the paper line lost the break's 10 %.
TEST_F(StockLookup, UnitsOnABreakQuantityAreCountedAsTheSingleTheyAre) {
  testing::InventoryItemRow item;
  item.productCode = 7;
  item.costPrice[1] = 30;
  item.breakQuantity[0] = 0.7f;
  item.breakPercent[0] = 10;
  data.Write("ITEM.INV", testing::Concat({ByteFile(450, 0), testing::InventoryItemBytes(item)}));
  data.Write("ITEMKEY.INV", testing::InventoryKeyFileBytes({{"1000", 2}}));
  data.Write("PCODE.INV", testing::ProductCodeFileBytes({{7, "BOND", "M", {20, 0, 0, 0, 0}}}));
  EXPECT_EQ(Lookup(1000, 700).stockPriceFactor.value(), 1.2f);
  // One piece more is above the break.
  EXPECT_EQ(Lookup(1000, 701).stockPriceFactor.value(),
            static_cast<float>(0.9 * double{Single(1.2)}));
}

TEST_F(StockLookup, PriceColumnAndDivisorsFromFilesAreChecked) {
  testing::InventoryItemRow marked;
  marked.productCode = 7;
  marked.costPrice[1] = 30;
  data.Write("ITEM.INV", testing::Concat({ByteFile(450, 0), testing::InventoryItemBytes(marked)}));
  data.Write("ITEMKEY.INV", testing::InventoryKeyFileBytes({{"1000", 2}}));
  data.Write("PCODE.INV", testing::ProductCodeFileBytes({{7, "BOND", "M", {20, 0, 0, 0, 0}}}));
  const InventoryFiles files = OpenInventoryFiles(resolver, "C:\\");
  // The 0 is sheetsPerStockSheet, a divisor. The part is built here because the fixture's Lookup
  // fixes that value at 1.
  StockLookupPart part{Single(1000.0), std::string(25, ' '), 1, 0, 1, 1000};
  EXPECT_RUN_ERROR(LookupStockPrice(files, paper, part, Single(1.0)), err::kDivisionByZero);
  part.sheetsPerStockSheet = 1;
  // There are five price columns; 6 must raise an error instead of reading beyond them.
  paper.paperParam1 = 6;
  EXPECT_RUN_ERROR(LookupStockPrice(files, paper, part, Single(1.0)), err::kSubscriptOutOfRange);
  paper.paperParam1 = -3;  // below 1 is column 1
  EXPECT_EQ(double{LookupStockPrice(files, paper, part, Single(1.0)).paperPrice}, 30.0);
}

TEST_F(StockLookup, OpeningLoadsAtMostOneHundredAndOneProductCodes) {
  std::vector<testing::ProductCodeRow> codes;
  for (int i = 1; i <= 120; ++i) codes.push_back({static_cast<std::int16_t>(i), "", "F", {}});
  data.Write("PCODE.INV", testing::ProductCodeFileBytes(codes));
  // One entry is needed, since product codes are not loaded for an empty index. It points into an
  // item file that does not exist, which opening must tolerate.
  data.Write("ITEMKEY.INV", testing::InventoryKeyFileBytes({{"1000", 2}}));
  const InventoryFiles files = OpenInventoryFiles(resolver, "C:\\");
  ASSERT_EQ(files.productCodes.size(), 101u);
  EXPECT_EQ(files.productCodes.front(), 1);
  EXPECT_EQ(files.productCodes.back(), 101);
  EXPECT_FALSE(std::filesystem::exists(data.dir() / "ITEM.INV"));  // not created
}

// The product file exists on disk but must stay closed when the index is empty.
TEST_F(StockLookup, AKeyFileWithoutEntriesOpensNothingElse) {
  data.Write("ITEMKEY.INV", testing::InventoryKeyFileBytes({}));
  data.Write("PCODE.INV", testing::ProductCodeFileBytes({{7, "BOND", "M", {}}}));
  const InventoryFiles files = OpenInventoryFiles(resolver, "C:\\");
  EXPECT_FALSE(files.HasInventory());
  EXPECT_FALSE(files.productFile.IsOpen());
  EXPECT_TRUE(files.productCodes.empty());

  // Four 0xFF bytes form a NaN, which is neither zero nor a usable count: opening must raise an
  // error, not treat the index as empty.
  data.Write("ITEMKEY.INV", testing::RecordBuilder(16).Fill(0, 4, 0xFF).bytes());  // NaN count
  EXPECT_RUN_ERROR(OpenInventoryFiles(resolver, "C:\\"), err::kBadRecordNumber);
}

}  // namespace
}  // namespace torvane::estimating
