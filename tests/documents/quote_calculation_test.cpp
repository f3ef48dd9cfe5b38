// QUOTE's calculation at slot level: one part costed through the engine
// under the quote's policy, rates from the block and BINDERY.EST, PRESS.EST
// from a fixture directory.  Each case is small enough to work out by hand;
// the figures in the comments are that working.
#include "documents/quote_calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/quote_parameters.h"
#include "estimating/estimate_results.h"
#include "estimating/estimate_test_util.h"
#include "support/rate_fixtures.h"

namespace torvane::documents {
namespace {

using namespace quoteparams;
using estimating::EstimatePartBlock;
using testing::ByteFile;

class RecordedMessages : public estimating::CalcMessages {
 public:
  void Line(std::string_view text) override { lines.emplace_back(text); }
  void Notice(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

EstimatePartBlock BlockOf(const ByteFile& bytes) {
  EstimatePartBlock block;
  for (int k = 1; k <= 13; ++k) {
    auto rec = block.RecordBytes(k);
    std::copy_n(bytes.begin() + (k - 1) * 220, 220, rec.begin());
  }
  return block;
}

// A part of 5000 copies that costs only what a case adds: job class 1 and
// no press (no press lines), one copy to a sheet and one sheet to a stock
// sheet.
testing::PartBlockBuilder PlainPart() {
  testing::PartBlockBuilder b("03-15-24");
  b.Text(1, 64, "LEAFLET", 25)
      .Single(1, 89, 5000)
      .Int16(1, 97, 1)
      .Int16(1, 151, 1)
      .Int16(1, 153, 1)
      .Int16(1, 159, 100);
  return b;
}

class QuoteSlots : public ::testing::Test {
 protected:
  QuoteSlots() {
    block_.Declare(kQuoteParametersLength);
    block_.SetText(slot::kDataPath, "C:\\");
    block_.SetFloat32(kOutFactors, 10.0f, 1);  // "O" markup B 10 %
    block_.SetFloat32(kOutFactors, 1.0f, 6);   // overtime factor
    block_.SetFloat32(kPartQuantity, 5000.0f, 1);
    block_.SetFloat32(kQuantitySlot, 1.0f, SlotIndex(1, 1));
    block_.SetFloat32(kQuantitySlot, 2.0f, SlotIndex(1, 2));
    block_.SetText(kPriceType, "C", 1);
    // BINDERY.EST operation 1: method 1, 2000 a lot, 1000 an hour, 10.00
    // an hour of labour, no equipment, efficiency 100.
    testing::BinderyRateRow op{"TRIM", 0, 1, 1, 100, 0, 0, 1, {}, 10.0f, 0, 0};
    op.costTable[0] = {0, 2000, 0, 1000, 0};
    dir_.Write("BINDERY.EST", testing::BinderyRateFileBytes({op}));
  }

  QuoteCalculation& Calculation() {
    if (!calc_) calc_.emplace(dir_.resolver(), block_, messages_);
    return *calc_;
  }

  estimating::ScratchDataDir dir_;
  SharedBlock block_;
  RecordedMessages messages_;
  std::optional<QuoteCalculation> calc_;
};

TEST_F(QuoteSlots, TheSlotsFactorScalesTheQuantityFiguresAndNotTheWork) {
  block_.SetFloat32(kTypesettingHourlyRate, 20.0f, 1);
  block_.SetFloat32(kTypesettingUnitsPerHour, 10.0f, 1);
  testing::PartBlockBuilder b = PlainPart();
  b.Int16(2, 0, 15);                                                  // 1.5 hours of kind 1
  b.Text(7, 0, "OY", 2).Single(7, 2, 100).Text(7, 10, "PROOFS", 20);  // scaled outside item
  // Bindery slot 1: 4001 counts (2.0005 lots of 2000) of 1000 pieces.
  b.Int16(4, 0, 4001).Single(4, 8, 1000).Int16(4, 28, 1);
  const EstimatePartBlock part = BlockOf(b.bytes());

  struct Expected {
    int slot;
    float typesetting, outside, bindery;
    double price;
  };
  // Typesetting 1.5 h x 20.00 in both slots; the item 100.00 x factor plus
  // 10 %; bindery: 1 h x factor at 2 lots (0.0005 is below 1 - 0.999, so
  // not a third lot as CALCKAV makes it) x 10.00.
  for (const Expected& e : {Expected{1, 30, 110, 20, 160}, Expected{2, 30, 220, 40, 290}}) {
    ASSERT_TRUE(Calculation().CostSlot(part, 1, e.slot));
    QuoteLineTotals& t = Calculation().sink().totals();
    EXPECT_EQ(t.lines[1].value(), e.typesetting) << e.slot;
    EXPECT_EQ(t.lines[4].value(), e.outside) << e.slot;
    EXPECT_EQ(t.binderySlots[1].value(), e.bindery) << e.slot;
    EXPECT_DOUBLE_EQ(FormQuoteSlotPrice(block_, 1, e.slot, t), e.price) << e.slot;
    EXPECT_TRUE(t.AllZero()) << e.slot;
  }
  EXPECT_EQ(Calculation().sink().BinderySlotName(1), "TRIM");
  // CAMERA.EST was created empty: its message once for each slot.
  EXPECT_EQ(messages_.lines, std::vector<std::string>(2, "CAMERA FILE NOT FOUND"));
  EXPECT_TRUE(std::filesystem::exists(dir_.dir() / "CAMERA.EST"));
}

TEST_F(QuoteSlots, EqualPressesWithABlankFlagPrintInOneRun) {
  // Press 1 at speed 0: each run's press time is its extra hours alone;
  // 10.00 an hour of labour, efficiency 100 %, rate divisors 1.
  testing::PressRateRow press{"DUPLICATOR", {}, 0, 0, 0};
  press.param[1] = press.param[2] = 100;
  press.param[3] = 1000;
  press.param[4] = 10000;
  dir_.Write("PRESS.EST", testing::PressRateFileBytes({press}));

  struct Case {
    const char* flag;
    float run1, run2;
  };
  // Extra hours 1.50 (run 1) and 0.50 (run 2): one run holds both.
  for (const Case& c : {Case{" ", 20, 0}, Case{"Y", 20, 0}, Case{"N", 15, 5}}) {
    testing::PartBlockBuilder b = PlainPart();
    b.Int16(1, 161, 1).Int16(1, 163, 1).Text(4, 218, c.flag, 1);
    b.Int16(5, 216, 150).Int16(5, 218, 50);
    ASSERT_TRUE(Calculation().CostSlot(BlockOf(b.bytes()), 1, 1));
    QuoteLineTotals& t = Calculation().sink().totals();
    EXPECT_EQ(t.pressLines[1][5].value(), c.run1) << c.flag;
    EXPECT_EQ(t.pressLines[2][5].value(), c.run2) << c.flag;
    FormQuoteSlotPrice(block_, 1, 1, t);
    EXPECT_TRUE(t.AllZero()) << c.flag;
  }
}

TEST_F(QuoteSlots, TheStockPriceFromTheBlockAboveZeroElseThePartsOwn) {
  block_.SetFloat32(kPaperMarkups, 5.0f, paper_markup::kMarkupB);
  block_.SetFloat32(kPaperMarkups, 10.0f, paper_markup::kMarkupA);
  struct Case {
    float blockPrice, factor;
    float total;
  };
  // Job class 0 without presses: the paper line alone, 5 stock sheets a
  // thousand.  Own price 40.00: materials 200.00, A 20.00, B 11.00.  Price
  // 60.00: 300.00, 30.00, B 16.50.  With a factor of 1.25: B is
  // RoundToCents(330.00 x 0.25) = 82.50.
  for (const Case& c :
       {Case{0, 0, 231}, Case{60, 0, 346.5f}, Case{60, 1.25f, 412.5f}, Case{-1, 0, 231}}) {
    block_.SetFloat32(kPaperPrice, c.blockPrice, 1);
    block_.SetFloat32(kStockMarkupFactor, c.factor, SlotIndex(1, 1));
    testing::PartBlockBuilder b = PlainPart();
    b.Int16(1, 97, 0).Single(1, 117, 40);
    ASSERT_TRUE(Calculation().CostSlot(BlockOf(b.bytes()), 1, 1));
    QuoteLineTotals& t = Calculation().sink().totals();
    EXPECT_EQ(t.pressLines[1][4].value(), c.total) << c.blockPrice << " " << c.factor;
    t.TakeRoundedSum();
  }
}

TEST_F(QuoteSlots, PricesFromTheRoundedTotals) {
  struct Case {
    const char* name;
    const char* firstType;
    const char* type;
    double fixedQuantity, fixedAmount;
    std::int16_t discount;
    int slot;
    double price;
    const char* typeAfter;
    std::int16_t discountAfter;
  };
  // Totals 100.004 + 23.446 round to 100.00 + 23.45 = 123.45; at 15 % that
  // is 104.9325, 104.93.  The fixed price: INT(5000 x factor + 0.5) x
  // 250.00 / 1000 whatever the totals, and the discount goes.
  const Case cases[] = {
      {"computed", "C", "C", 0, 0, 15, 1, 104.93, "C", 15},
      {"fixed slot 1", "F", "F", 1000, 250, 10, 1, 1250, "F", 0},
      {"fixed slot 2", "F", "F", 1000, 250, 10, 2, 2500, "F", 0},
      {"fixed type, no fixed quantity", "F", "F", 0, 250, 15, 1, 104.93, "C", 15},
      {"part 1 computed decides", "C", "F", 1000, 250, 15, 1, 104.93, "C", 15},
  };
  for (const Case& c : cases) {
    const int p = std::string(c.name) == "part 1 computed decides" ? 2 : 1;
    block_.SetFloat32(kPartQuantity, 5000.0f, static_cast<std::size_t>(p));
    block_.SetFloat32(kQuantitySlot, static_cast<float>(c.slot), SlotIndex(p, c.slot));
    block_.SetText(kPriceType, c.firstType, 1);
    block_.SetText(kPriceType, c.type, static_cast<std::size_t>(p));
    block_.SetDouble(kFixedPriceQuantity, c.fixedQuantity, static_cast<std::size_t>(p));
    block_.SetDouble(kFixedPriceAmount, c.fixedAmount, static_cast<std::size_t>(p));
    block_.SetInt16(kDiscountPercent, c.discount, static_cast<std::size_t>(p));
    QuoteLineTotals t;
    t.lines[4] = 100.004f;
    t.binderySlots[12] = 23.446f;
    EXPECT_DOUBLE_EQ(FormQuoteSlotPrice(block_, p, c.slot, t), c.price) << c.name;
    EXPECT_EQ(block_.Text(kPriceType, static_cast<std::size_t>(p)), c.typeAfter) << c.name;
    EXPECT_EQ(block_.Int16(kDiscountPercent, static_cast<std::size_t>(p)), c.discountAfter)
        << c.name;
    EXPECT_TRUE(t.AllZero()) << c.name;
  }
}

TEST_F(QuoteSlots, TheAdditionalThousandTakesTheHighestSlotOfAtLeastOne) {
  struct Case {
    float f1, f2, f3;
    const char* flag;
    std::optional<float> slot4;  // the factor written, when slot 4 is priced
    float stockFactor = 0;       // the base's
  };
  // 5000 copies: (5000 x 2 + 1000) / 5000 = 2.2 from slot 2.
  const Case cases[] = {
      {1, 2, 0, "Y", 2.2f, 1.2f},   {0.5f, 0, 0, "Y", std::nullopt},
      {1, 2, 0, "N", std::nullopt}, {3, 0.5f, 1.5f, "Y", 1.7f, 1.3f},
      {1, 0, 0, "Y", 1.2f, 1.1f},
  };
  for (const Case& c : cases) {
    block_.SetFloat32(kQuantitySlot, c.f1, SlotIndex(1, 1));
    block_.SetFloat32(kQuantitySlot, c.f2, SlotIndex(1, 2));
    block_.SetFloat32(kQuantitySlot, c.f3, SlotIndex(1, 3));
    block_.SetFloat32(kQuantitySlot, 0, SlotIndex(1, 4));
    block_.SetFloat32(kStockMarkupFactor, 1.1f, SlotIndex(1, 1));
    block_.SetFloat32(kStockMarkupFactor, 1.2f, SlotIndex(1, 2));
    block_.SetFloat32(kStockMarkupFactor, 1.3f, SlotIndex(1, 3));
    block_.SetFloat32(kStockMarkupFactor, 0, SlotIndex(1, 4));
    block_.SetText(kAdditionalThousandFlag, c.flag, 1);
    const std::optional<double> factor = ChooseSlotFactor(block_, 1, 4);
    ASSERT_EQ(factor.has_value(), c.slot4.has_value()) << c.f1 << c.f2 << c.f3 << c.flag;
    if (!c.slot4) continue;
    EXPECT_EQ(*factor, double(*c.slot4));
    EXPECT_EQ(block_.Float32(kQuantitySlot, SlotIndex(1, 4)), *c.slot4);
    EXPECT_EQ(block_.Float32(kStockMarkupFactor, SlotIndex(1, 4)), c.stockFactor);
  }
  // A quantity of 0 with a base divides by 0.
  block_.SetFloat32(kPartQuantity, 0.0f, 1);
  block_.SetFloat32(kQuantitySlot, 1.0f, SlotIndex(1, 1));
  EXPECT_RUN_ERROR(ChooseSlotFactor(block_, 1, 4), err::kDivisionByZero);
  // Slots 1 to 3 of a part of quantity 0, or of factor 0, are not priced.
  EXPECT_FALSE(ChooseSlotFactor(block_, 1, 1));
  block_.SetFloat32(kPartQuantity, 5000.0f, 1);
  block_.SetFloat32(kQuantitySlot, 0.0f, SlotIndex(1, 2));
  EXPECT_FALSE(ChooseSlotFactor(block_, 1, 2));
}

}  // namespace
}  // namespace torvane::documents
