// The price lines on a block filled by hand: prices formed from the
// tables, fixed prices, discounts and the TOTAL as the sum of the shown
// lines; and EstimateResults' positions against a hand-written listing.
#include <gtest/gtest.h>

#include <string>

#include "estimating/estimate_results.h"
#include "estimating/programs/price_screen.h"
#include "kit/screen.h"
#include "runtime/rounding.h"
#include "support/customer_fixtures.h"
#include "support/run_error.h"

namespace torvane::estimating {
namespace {

using namespace results;

// Every ratio starts at 1, so a part shows its entered quantity unless the test sets another
// ratio. With a ratio of 0 the shown quantity would be 0, and a fixed price, which scales with it,
// would vanish too.
SharedBlock ResultsBlock() {
  SharedBlock block;
  block.Declare(kEstimateResultsLength);
  for (std::size_t p = 1; p <= 3; ++p) block.SetFloat32(kQuantityRatio, 1.0f, p);
  return block;
}

// Trailing blanks are cut so that expected rows can end at their last character. On a wholly blank
// row find_last_not_of gives npos, npos + 1 wraps to 0, and the result is an empty string.
std::string Row(const kit::Screen& screen, int row) {
  std::string r = screen.RowBytes(row);
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

TEST(CalckavPrice, TotalIsTheSumOfThePricesAsShown) {
  // Two parts of 0.05 at 50 percent: each shows 0.03 (0.025 as held lies
  // above the half), so the total shows 0.06, not the 0.05 of the
  // unrounded sum.
  SharedBlock block = ResultsBlock();
  PriceTermsTable terms{};
  for (int p = 1; p <= 2; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    block.SetText(kPartDescription, "PART", pi);
    block.SetFloat32(kPartQuantity, 100.0f, pi);
    block.SetInt16(kDiscountPercent, 50, pi);
    block.SetFloat32(kCostLineTotal, 0.05f, PartIndex(p, 4));
  }
  kit::Screen screen;
  // Drawing also forms the prices: it fills kPartPrice in the block and the price type in the
  // terms, which the last two checks read back.
  DrawPriceLines(screen, block, terms, 2);
  EXPECT_EQ(Row(screen, 9).substr(59), "     $0.03**");
  EXPECT_EQ(Row(screen, 10).substr(59), "     $0.03**");
  // 39 blanks, the 6 of "TOTAL=" and 14 more make 59, so the total's amount stands in the same
  // columns as the part prices cut out by substr(59).
  EXPECT_EQ(Row(screen, 13), std::string(39, ' ') + "TOTAL=" + std::string(14, ' ') + "     $0.06");
  // The block holds the price before the discount, 0.05; the 50 percent comes off only in what is
  // shown.
  EXPECT_EQ(block.Double(kPartPrice, 1), RoundToCents(0.05f));
  EXPECT_EQ(terms[1].priceType, 'C');
}

TEST(CalckavPrice, PriceFromEveryTableRoundedLineByLine) {
  SharedBlock block = ResultsBlock();
  const int p = 2;
  // The six amounts that count, as cents: 1.00 + 2.01 + 3.00 + 4.00 + 5.00 + 6.00 = 21.01.
  block.SetFloat32(kCostLineTotal, 1.004f, PartIndex(p, 1));  // 1.00
  block.SetFloat32(kCostLineTotal, 2.006f, PartIndex(p, 6));  // 2.01
  block.SetFloat32(kBinderyTotal, 3.0f, PartIndex(p, 12));
  block.SetFloat32(kCameraTotal, 4.0f, PartIndex(p, 6));
  block.SetFloat32(kPressTotal, 5.0f, PressIndex(1, p, 1));
  block.SetFloat32(kPressTotal, 6.0f, PressIndex(2, p, 5));
  // Index 0 and other parts' elements are not the part's.
  block.SetFloat32(kCostLineTotal, 100.0f, PartIndex(p, 0));
  // PartIndex(p, k) is p + 4k, so this is element 7, right beside part 2's element 6; a part index
  // off by one would add its 100.00.
  block.SetFloat32(kCostLineTotal, 100.0f, PartIndex(3, 1));
  PartPriceTerms terms;
  EXPECT_DOUBLE_EQ(FormPartPrice(block, p, terms), 21.01);
  EXPECT_DOUBLE_EQ(block.Double(kPartPrice, 2), 21.01);
}

TEST(CalckavPrice, FixedPriceScalesWithTheShownQuantityAndClearsTheDiscount) {
  SharedBlock block = ResultsBlock();
  block.SetFloat32(kPartQuantity, 333.0f, 1);
  block.SetFloat32(kQuantityRatio, 1.5f, 1);  // shows INT(499.5 + 0.5) = 500
  block.SetInt16(kDiscountPercent, 20, 1);
  block.SetFloat32(kCostLineTotal, 99.0f, PartIndex(1, 4));  // not used
  PartPriceTerms terms{'F', 80.0, "ABC", 1000.0};
  // 80.00 for 1000 gives 80 x 500 / 1000 = 40.00. The unrounded 499.5 would give 39.96, so the
  // price follows the quantity the customer sees.
  EXPECT_DOUBLE_EQ(FormPartPrice(block, 1, terms), 40.0);
  EXPECT_EQ(block.Int16(kDiscountPercent, 1), 0);
  EXPECT_EQ(terms.priceType, 'F');
  // The discount has to be cleared in the block itself, because ShownPrice reads it from there: a
  // leftover 20 percent would show 32.00.
  EXPECT_DOUBLE_EQ(ShownPrice(block, 1), 40.0);
  EXPECT_DOUBLE_EQ(ShownQuantity(block, 1), 500.0);
}

TEST(CalckavPrice, AFixedTypeWithoutAFixedQuantityIsComputedAndUnmarked) {
  SharedBlock block = ResultsBlock();
  block.SetText(kPartDescription, "PART", 1);
  block.SetFloat32(kPartQuantity, 100.0f, 1);
  block.SetFloat32(kCostLineTotal, 12.0f, PartIndex(1, 4));
  PriceTermsTable terms{};
  // A fixed quantity of 0 cannot serve as the divisor, so the 80.00 is ignored and the price comes
  // from the 12.00 cost line.
  terms[1] = {'F', 80.0, "ABC", 0};
  kit::Screen screen;
  for (int draw = 1; draw <= 2; ++draw) {  // the redraw after a menu too
    DrawPriceLines(screen, block, terms, 1);
    EXPECT_EQ(Row(screen, 9),
              std::string(19, ' ') + " 100  PART" + std::string(30, ' ') + "    $12.00")
        << draw;
    // The type is rewritten in the caller's table, so the second draw starts from 'C' and must
    // still give the same row.
    EXPECT_EQ(terms[1].priceType, 'C');
  }
}

TEST(CalckavPrice, ShownCentsRoundAsTheMoneyPicture) {
  // The binary value held decides the cent: 0.025 is stored slightly above the half and goes up,
  // while 1.005 is stored slightly below and goes down.
  EXPECT_EQ(ShownCents(0.025), 3);
  EXPECT_EQ(ShownCents(1.005), 100);  // 1.00499999999999989... as held
  EXPECT_EQ(ShownCents(-2.5), -250);
  EXPECT_EQ(ShownCents(12345678.904), 1234567890);
}

TEST(CalckavPrice, APartOutsideOneToThreeIsErrorNine) {
  SharedBlock block = ResultsBlock();
  PartPriceTerms terms;
  kit::Screen screen;
  PriceTermsTable table{};
  // Tables are laid out with an element 0, so a part of 0 would read real storage unnoticed if it
  // were not refused; 4 lies past the last part.
  for (int bad : {0, 4}) {
    SCOPED_TRACE(bad);
    EXPECT_RUN_ERROR(FormPartPrice(block, bad, terms), err::kSubscriptOutOfRange);
    SCOPED_TRACE(bad);
    // The last argument here is the number of parts, so a count of 0 is an error too, not an empty
    // list.
    EXPECT_RUN_ERROR(DrawPriceLines(screen, block, table, bad), err::kSubscriptOutOfRange);
  }
}

TEST(EstimateResultsLayout, TableIsSoundAndCoversTheExtension) {
  EXPECT_EQ(layout::CheckLayout(EstimateResultsLayout()), "");
  std::size_t bytes = 0;
  // The field sizes must add up to all that follows the block prefix, so a field added, dropped or
  // resized without adjusting the length fails here.
  for (const layout::Field& f : EstimateResultsLayout().fields) bytes += f.count * f.width;
  EXPECT_EQ(bytes, kEstimateResultsLength - kBlockPrefixLength);
}

// Values go in through the named entries and come out as raw bytes at fixed positions, so a wrong
// base, index order or width shows. Each sum below is the position of element 0 plus index times
// width: PartIndex(2, 12) is 2 + 4 x 12 = 50, and 3860 + 200 = 4060.
TEST(EstimateResultsLayout, NamedEntriesAgainstAHandWrittenListing) {
  SharedBlock block = ResultsBlock();
  block.SetDouble(kPartPrice, 110.0, 1);                       // 5956 + 8
  block.SetFloat32(kQuantityRatio, 2.0f, 3);                   // 1620 + 12
  block.SetFloat32(kBinderyTotal, 1.5f, PartIndex(2, 12));     // 3860 + 4 x 50
  block.SetFloat32(kPressMarkupB, 0.5f, PressIndex(2, 1, 5));  // 4948 + 4 x 65
  block.SetInt16(kDiscountPercent, 10, 2);                     // 1596 + 4
  block.SetInt16(kPartCount, 3);                               // 5992
  block.SetFloat32(kStockSheets, 1000.0f, 3);                  // 6022 + 12
  block.SetFloat32(kCameraEquipment, -1.0f, PartIndex(1, 6));  // 1132 + 4 x 25
  // Numbers lie low byte first: 110.0 is 405B800000000000 as a double, so its bytes read in
  // reverse.
  EXPECT_EQ(block.Bytes(5964, 8), testing::FromHex("00 00 00 00 00 80 5B 40"));
  EXPECT_EQ(block.Bytes(1632, 4), testing::FromHex("00 00 00 40"));
  EXPECT_EQ(block.Bytes(4060, 4), testing::FromHex("00 00 C0 3F"));
  EXPECT_EQ(block.Bytes(5208, 4), testing::FromHex("00 00 00 3F"));
  EXPECT_EQ(block.Bytes(1600, 2), testing::FromHex("0A 00"));
  EXPECT_EQ(block.Bytes(5992, 2), testing::FromHex("03 00"));
  EXPECT_EQ(block.Bytes(6034, 4), testing::FromHex("00 00 7A 44"));
  EXPECT_EQ(block.Bytes(1232, 4), testing::FromHex("00 00 80 BF"));
}

}  // namespace
}  // namespace torvane::estimating
