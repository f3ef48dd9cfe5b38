// HUBMENU before QUOTE, headless on the demo shop: QUOTE's extension as the
// dispatcher fills it from the rate files, the pass file, the settings and
// the inventory, the parameter screen, and the quote number from
// QTCOUNT.DAT.  The rate slots are also held against what QUOTE's own
// calculation source makes of them.
#include "standins/hub_quote.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "documents/quote_parameters.h"
#include "documents/quote_rates.h"
#include "estimating/programs/calckav.h"
#include "estimating/rate_source.h"
#include "kit/keyboard.h"
#include "platform/record_codec.h"
#include "standins/demo_data.h"
#include "standins/standins.h"
#include "support/demo_files.h"
#include "support/demo_shop_session.h"
#include "support/golden.h"
#include "support/other_workstation.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane::standins {
namespace {

namespace qp = documents::quoteparams;
using documents::SlotIndex;
using testing::DemoFiles;
using testing::TestSession;

const kit::Key kEnter = kit::kEnterKey;
// With this many Enters each field keeps its value, and the next key goes to the confirmation
// prompt.
constexpr int kFieldsOfTwoParts = 13;  // 3 quantities and 3 answers a part, the style

// A number slot, its value and the value it should hold.
struct Slot {
  const char* name;
  // A double holds each single and 16-bit integer exactly, so one table can compare slots of
  // different types with EXPECT_EQ.
  double actual;
  double expected;
};
// An integer read from a file converts to double in this call; a braced Slot would refuse it as a
// narrowing conversion.
Slot Of(const char* name, double actual, double expected) { return {name, actual, expected}; }

// Runs CALCKAV and then the hub in one session on the demo shop. The shared block carries the
// quantities from one to the other, and the tests read the result from the block, the screen and
// the counter file.
class HubQuote : public ::testing::Test {
 protected:
  HubQuote()
      : demo_("hub-quote",
              [](Settings& s) {
                s.letterheadAddress = std::string(demo::kLetterheadAddress);
                s.letterheadCity = std::string(demo::kLetterheadCity);
                s.letterheadPhone = std::string(demo::kLetterheadPhone);
                // The fax is left empty on purpose, so that one letterhead slot is checked for
                // empty text.
                s.letterheadFax = "";
                s.quoteFooter = std::string(demo::kQuoteFooter);
                s.quoteTopMargin = 3;
                s.quoteWholeUnits = true;
                // The slot has the opposite sense: false here must arrive as 1 in
                // kSuppressLetterheadFooter.
                s.quoteLetterheadFooter = false;
              }),
        shop_(demo_.shop()),
        files_(demo_.files()) {}

  TestSession& t() { return demo_.session(); }
  // The arguments after the name are the record length, the record counted from 1 and the offset
  // in it, so this reads the whole four-byte counter.
  float Counter() const { return files_.Single("QTCOUNT.DAT", 4, 1, 0); }

  // CALCKAV on the sample booklet: the cover's quantity changed to 10000,
  // the inside kept, then "1. PRINT QUOTE".
  void CalckavHandsOverForQuote() {
    t().console().Type("31");
    t().console().Type("10000\r\r");
    t().console().Type("11");
    ASSERT_EQ(t().Run(estimating::RunCalckav).program, "HUBMENU");
    ASSERT_EQ(t().block().Text(slot::kNextProgram), "QUOTE");
    // The hub treats a block from CALCKAV as a new quote and draws a number for it. With "QUOTE"
    // here, as in a later test, it keeps the number already in the block.
    t().session().SetHandedOverBy("CALCKAV");
  }

  // The cover at 5,000 and 10,000 copies with an additional thousand, the
  // inside at 5,000 and 10,000, the rest kept, then "Y".
  TestSession::Outcome TypeTwoQuantitiesAndConfirm() {
    // The keys must match the order of the fields: three quantities and three answers for each
    // part, then the style. A field added to the screen shifts every key after it.
    t().console().Type("5000\r10000\r");
    t().console().AddKey(kEnter);
    t().console().Type("Y");  // a one-character field ends with its character
    // These keep the cover's other two answers and the inside's first quantity, so that the next
    // number typed is the inside's second.
    t().console().AddKeys({kEnter, kEnter, kEnter});
    t().console().Type("10000\r");
    // The inside's third quantity, its three answers and the style; the "Y" after them answers the
    // confirmation.
    t().console().AddKeys({kEnter, kEnter, kEnter, kEnter, kEnter});
    t().console().Type("Y");
    return t().Run(RunHub);
  }

  // The script runs out when the hub asks for one key more than was typed. The exception ends the
  // run there, and the screen and the block stay as they were for the checks that follow.
  void HubUntilWaiting() { EXPECT_THROW(t().Run(RunHub), kit::ScriptExhausted); }
  std::string Row(int row) {
    std::string r = t().screen().RowBytes(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased and an empty string comes back.
    return r.erase(r.find_last_not_of(' ') + 1);
  }
  static std::string Trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }
  // A copy of the whole block, not a view, so that an image taken before a run can be compared
  // with the block after it.
  std::vector<std::uint8_t> Image() {
    return {t().block().Image().begin(), t().block().Image().end()};
  }

  // demo_ must stay declared before the two references, which are bound to what it owns when the
  // fixture is built.
  testing::DemoShopSession demo_;
  const fs::path& shop_;
  const DemoFiles& files_;
};

// Waiting in the second field, the first kept: the cover at CALCKAV's
// 10,000 copies.
TEST_F(HubQuote, DemoBookletAfterCalckavShowsTheChangedQuantity) {
  CalckavHandsOverForQuote();
  t().console().AddKey(kEnter);
  HubUntilWaiting();
  testing::ExpectGolden("hub_quote_demo.screen", t().screen().Dump());
}

TEST_F(HubQuote, ConfirmingFillsTheExtensionAndDrawsTheNumber) {
  CalckavHandsOverForQuote();
  // Fixes the starting value, so that 1001 below means exactly one number drawn.
  EXPECT_EQ(Counter(), 1000.0f);
  EXPECT_EQ(TypeTwoQuantitiesAndConfirm().program, "QUOTE");
  EXPECT_EQ(Counter(), 1001.0f);

  const SharedBlock& b = t().block();
  // An assertion and not an expectation: the slots below are read only when the block is long
  // enough to hold QUOTE's extension.
  ASSERT_GE(b.declaredLength(), documents::kQuoteParametersLength);
  const DemoFiles& f = files_;
  // The quantity slots hold ratios, not copies: 10000 typed for a part of 5000 gives 2. The screen
  // offers three quantities but the block has four slots, so the fourth is checked for 0 as well.
  // Expected prices and factors are rounded to single first, as 1.3f and the cast of 69.936 show,
  // because the slot widens from a single and a plain double would differ in its last bits.
  const std::vector<Slot> numbers = {
      Of("quoteNumber", b.Float32(qp::kQuoteNumber), 1001),
      Of("quoteSaved", b.Float32(qp::kQuoteSaved), 0),
      // Copies over the part's own quantity of 5,000.
      Of("partQuantity(1)", b.Float32(qp::kPartQuantity, 1), f.Single("PASSB.EST", 220, 1, 89)),
      Of("quantitySlot(1, 1)", b.Float32(qp::kQuantitySlot, SlotIndex(1, 1)), 1),
      Of("quantitySlot(1, 2)", b.Float32(qp::kQuantitySlot, SlotIndex(1, 2)), 2),
      Of("quantitySlot(1, 3)", b.Float32(qp::kQuantitySlot, SlotIndex(1, 3)), 0),
      Of("quantitySlot(1, 4)", b.Float32(qp::kQuantitySlot, SlotIndex(1, 4)), 0),
      Of("quantitySlot(2, 1)", b.Float32(qp::kQuantitySlot, SlotIndex(2, 1)), 1),
      Of("quantitySlot(2, 2)", b.Float32(qp::kQuantitySlot, SlotIndex(2, 2)), 2),
      Of("discountPercent(2)", b.Int16(qp::kDiscountPercent, 2),
         f.Int16("PASSB.EST", 220, 14, 181)),
      Of("fixedPriceAmount(2)", b.Double(qp::kFixedPriceAmount, 2),
         f.Double("PASSB.EST", 220, 22, 81)),
      Of("fixedPriceQuantity(1)", b.Double(qp::kFixedPriceQuantity, 1),
         f.Double("PASSB.EST", 220, 9, 92)),
      // The cover has no stock number: QUOTE prices its own paper.
      Of("paperPrice(1)", b.Float32(qp::kPaperPrice, 1), 0),
      Of("stockMarkupFactor(1, 1)", b.Float32(qp::kStockMarkupFactor, SlotIndex(1, 1)), 0),
      // The inside's stock 2040 at cost per thousand (112.80 x 0.62) with
      // 30 percent on at 5,000 copies (2.5 thousand sheets, no break).
      Of("paperPrice(2)", b.Float32(qp::kPaperPrice, 2), static_cast<float>(112.80 * 0.62)),
      Of("stockMarkupFactor(2, 1)", b.Float32(qp::kStockMarkupFactor, SlotIndex(2, 1)), 1.3f),
      Of("stockMarkupFactor(2, 3)", b.Float32(qp::kStockMarkupFactor, SlotIndex(2, 3)), 0),
      Of("stockMarkupFactor(2, 4)", b.Float32(qp::kStockMarkupFactor, SlotIndex(2, 4)), 0),
      // The options from the settings.
      Of("quoteTopMargin", b.Int16(qp::kQuoteTopMargin), 3),
      Of("suppressLetterheadFooter", b.Int16(qp::kSuppressLetterheadFooter), 1),
  };
  for (const Slot& s : numbers) EXPECT_EQ(s.actual, s.expected) << s.name;
  // The factor at 10,000 copies is not pinned to a figure. It must only be set, unlike those of
  // the empty slots 3 and 4.
  EXPECT_GT(b.Float32(qp::kStockMarkupFactor, SlotIndex(2, 2)), 0.0f);

  // The pass file holds the salesperson's number, and the name lies one record further on in
  // SALES.REC: number 0 would be record 1.
  const int salesman = f.Int16("PASSB.EST", 220, 5, 214);
  std::string salesperson = f.Text("SALES.REC", 30, salesman + 1, 0, 30);
  salesperson.erase(salesperson.find_last_not_of(' ') + 1);
  struct Text {
    const char* name;
    std::string actual;
    std::string expected;
  };
  // The only answer typed was the cover's additional thousand, so its flag is "Y" and the inside's
  // stays "N". wholeUnitPrices comes from the settings, where true becomes "Y".
  const Text texts[] = {
      {"additionalThousandFlag(1)", b.Text(qp::kAdditionalThousandFlag, 1), "Y"},
      {"additionalThousandFlag(2)", b.Text(qp::kAdditionalThousandFlag, 2), "N"},
      {"perThousandPricing(1)", b.Text(qp::kPerThousandPricing, 1), "N"},
      {"eachPricing(2)", b.Text(qp::kEachPricing, 2), "N"},
      {"totalsOnly", b.Text(qp::kTotalsOnly), "N"},
      {"partDescription(1)", b.Text(qp::kPartDescription, 1),
       Trimmed(f.Text("PASSB.EST", 220, 1, 64, 25))},
      {"partDescription(2)", b.Text(qp::kPartDescription, 2),
       Trimmed(f.Text("PASSB.EST", 220, 14, 64, 25))},
      {"priceType(1)", b.Text(qp::kPriceType, 1), f.Text("PASSB.EST", 220, 9, 80, 1)},
      {"salespersonName", b.Text(qp::kSalespersonName), salesperson},
      {"letterheadName", b.Text(qp::kLetterheadName), std::string(demo::kCompanyName)},
      {"letterheadAddress", b.Text(qp::kLetterheadAddress), std::string(demo::kLetterheadAddress)},
      {"letterheadCity", b.Text(qp::kLetterheadCity), std::string(demo::kLetterheadCity)},
      {"letterheadPhone", b.Text(qp::kLetterheadPhone), std::string(demo::kLetterheadPhone)},
      {"letterheadFax", b.Text(qp::kLetterheadFax), ""},
      {"quoteFooterText", b.Text(qp::kQuoteFooterText), std::string(demo::kQuoteFooter)},
      {"wholeUnitPrices", b.Text(qp::kWholeUnitPrices), "Y"},
  };
  for (const Text& s : texts) EXPECT_EQ(s.actual, s.expected) << s.name;
  // Without this the name check above would also pass with both sides blank.
  EXPECT_FALSE(salesperson.empty());
  EXPECT_EQ(b.Text(slot::kNextProgram), "QUOTE");
  // These positions must be cleared, because CALCKAV used the same block before and could have
  // left bytes there.
  for (const layout::Field* unused : {&qp::kUnused156, &qp::kUnused288, &qp::kUnused308,
                                      &qp::kUnused654, &qp::kUnused878, &qp::kUnused1118}) {
    EXPECT_EQ(b.Bytes(unused->offset, unused->width), std::vector<std::uint8_t>(unused->width, 0))
        << unused->name;
  }
}

// The rate slots against the demo's files: each value where QUOTE reads
// it, at this test's own offsets of the files.
TEST_F(HubQuote, TheRateSlotsHoldTheRateFilesValues) {
  CalckavHandsOverForQuote();
  ASSERT_EQ(TypeTwoQuantitiesAndConfirm().program, "QUOTE");
  const SharedBlock& b = t().block();
  const DemoFiles& f = files_;
  // The files and the block often store a value differently. Many 16-bit integers become singles.
  // Mask prices are hundredths in the file and are divided in double before rounding to single.
  // Ink markups are tenths, rounded to a whole number with halves going to the even one, so 125
  // would give 12. The mask table runs five entries to a price column: mask 3, price 2 is index 3
  // + 5 * 2 = 13, and comes from record 4 of the file.
  const std::vector<Slot> slots = {
      Of("outFactors(1)", b.Float32(qp::kOutFactors, 1), f.Single("OUT.EST", 4, 2, 0)),
      Of("outFactors(6)", b.Float32(qp::kOutFactors, 6), f.Single("OUT.EST", 4, 7, 0)),
      Of("stepRepeatRates(13)", b.Float32(qp::kStepRepeatRates, 13),
         f.Single("SAR.EST", 100, 1, 58)),
      Of("typesettingRates hourlyRate(1)", b.Float32(qp::kTypesettingHourlyRate, 1),
         f.Single("TYPE.EST", 20, 2, 0)),
      Of("typesettingRates unitsPerHour(3)", b.Float32(qp::kTypesettingUnitsPerHour, 3),
         f.Int16("TYPE.EST", 20, 4, 12)),
      Of("typesettingRates markupA(2)", b.Float32(qp::kTypesettingMarkupAPercent, 2),
         f.Int16("TYPE.EST", 20, 3, 16)),
      Of("plateRates1(4)", b.Float32(qp::kPlateRates1, 4), f.Single("PLATES.EST", 128, 2, 98)),
      Of("plateRates1 hours of kind 1", b.Float32(qp::kPlateRates1Hours, 0),
         f.Single("PLATES.EST", 128, 2, 102)),
      Of("plateRates1.rateDivisorB", b.Float32(qp::kPlateRates1DivisorB),
         f.Int16("PLATES.EST", 128, 2, 10)),
      Of("plateRates1.efficiencyPercent", b.Float32(qp::kPlateRates1Efficiency),
         f.Int16("PLATES.EST", 128, 2, 20)),
      Of("plateRates1.annualCost", b.Double(qp::kPlateRates1AnnualCost),
         f.Double("PLATES.EST", 128, 2, 0)),
      Of("plateSetAnnualCost", b.Double(qp::kPlateSetAnnualCost),
         f.Double("PLATES.EST", 128, 3, 0)),
      Of("plateSetRates(3)", b.Float32(qp::kPlateSetRates, 3), f.Single("PLATES.EST", 128, 3, 94)),
      Of("plateSetRates.labourRate", b.Float32(qp::kPlateSetLabourRate),
         f.Single("PLATES.EST", 128, 3, 12)),
      Of("plateSetRates.markupBPercent", b.Float32(qp::kPlateSetMarkupB),
         f.Int16("PLATES.EST", 128, 3, 24)),
      Of("maskPrices mask 3 price 2", b.Float32(qp::kMaskPrices, 3 + 5 * 2),
         static_cast<float>(f.Int16("MASKMAT.EST", 128, 4, 39 + 2) / 100.0)),
      Of("coverageFactors(J)", b.Float32(qp::kCoverageFactors, 10),
         f.Single("COVERAGE.EST", 128, 1, 48)),
      Of("inkMarkupPercent A", b.Int16(qp::kInkMarkupPercent, 1),
         std::nearbyint(f.Int16("INK.EST", 220, 2, 194) / 10.0)),
      Of("inkSecondSide", b.Int16(qp::kInkSecondSide),
         std::nearbyint(f.Int16("INK.EST", 220, 2, 196) / 10.0)),
      Of("inkRunCodeFactor(4)", b.Int16(qp::kInkRunCodeFactor, 4), f.Int16("INK.EST", 220, 2, 126)),
      Of("inkPrice(8)", b.Int16(qp::kInkPrice, 8), f.Int16("INK.EST", 220, 2, 142)),
      Of("inkMileage(1)", b.Float32(qp::kInkMileage, 1), f.Single("INK.EST", 220, 2, 160)),
      Of("inkRunCodeDivisor(4)", b.Float32(qp::kInkRunCodeDivisor, 4),
         f.Single("INK.EST", 220, 2, 156)),
      Of("inkWashUp ink", b.Float32(qp::kInkWashUp, 0), f.Single("INK.EST", 220, 2, 198)),
      Of("paperMarkups B", b.Float32(qp::kPaperMarkups, 0), f.Int16("PAPER.EST", 400, 1, 18)),
      Of("paperMarkups A", b.Float32(qp::kPaperMarkups, 1), f.Int16("PAPER.EST", 400, 1, 20)),
  };
  // The name is printed with a failure, since the loop gives every slot the same source line.
  for (const Slot& s : slots) EXPECT_EQ(s.actual, s.expected) << s.name;
}

// What QUOTE's calculation makes of the slots is what CALCKAV's makes of
// the files, record for record (the annual amount of step and repeat
// apart: the block has no slot for it).
TEST_F(HubQuote, QuotesSourceGivesWhatTheFilesGive) {
  CalckavHandsOverForQuote();
  ASSERT_EQ(TypeTwoQuantitiesAndConfirm().program, "QUOTE");
  const PathResolver resolver(t().session().platform());
  // Two sources for the same calculation: this one takes the rates from the filled block, the next
  // one straight from the files. A slot filled at a wrong position or scale shows up as a
  // difference between them.
  documents::QuoteRateSource quote(resolver, "C:\\DATA\\", t().block());
  estimating::FileRateSource files(resolver, "C:\\DATA\\");

  EXPECT_EQ(quote.OutFactors(), files.OutFactors());
  // Compares records by their encoded bytes, so every field that is stored takes part and no
  // comparison operator is needed. decay_t strips the const and the reference, which leaves the
  // record type that knows its length.
  const auto encoded = [](const auto& record) {
    using R = std::decay_t<decltype(record)>;
    std::vector<std::uint8_t> bytes(R::kLength, 0);
    codec::Encode(record, std::span<std::uint8_t>(bytes));
    return bytes;
  };
  const auto fromBlock = quote.Typesetting();
  const auto fromFile = files.Typesetting();
  // Both results are dereferenced below, so the test must stop here if either is empty.
  ASSERT_TRUE(fromBlock && fromFile);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(encoded((*fromBlock)[k]), encoded((*fromFile)[k]));

  estimating::PressParameters q, c;
  quote.LoadPressParameters(q);
  files.LoadPressParameters(c);
  // The plate names are the job ticket's; QUOTE has no slot for them.
  for (auto* plates : {&c.plates, &c.plateSets}) plates->plateName = {};
  EXPECT_EQ(encoded(q.plates), encoded(c.plates));
  EXPECT_EQ(encoded(q.plateSets), encoded(c.plateSets));
  for (std::size_t m = 0; m < 4; ++m) {
    for (std::size_t j = 0; j < 6; ++j) {
      // The bit patterns are compared, which is stricter than comparing values: 0 and -0 would
      // count as different.
      EXPECT_EQ(q.maskPrices[m][j].bits(), c.maskPrices[m][j].bits()) << m << " " << j;
    }
  }
  EXPECT_EQ(q.stepRepeat.stepRepeatParam, c.stepRepeat.stepRepeatParam);
  // The one accepted difference is pinned from both sides: the block gives 0, and the file's
  // amount is not 0, so the two really do differ in the demo data.
  EXPECT_EQ(q.stepRepeat.annualCost, 0);
  EXPECT_NE(c.stepRepeat.annualCost, 0);
  EXPECT_EQ(encoded(q.coverage), encoded(c.coverage));
  EXPECT_EQ(encoded(q.ink), encoded(c.ink));
  // The paper line's markups; the price column and the sheets per unit are
  // the stock lookup's, which the dispatcher ran for QUOTE.
  EXPECT_EQ(q.paper.paperParam3, c.paper.paperParam3);
  EXPECT_EQ(q.paper.paperParam4, c.paper.paperParam4);
  // The press records come from the file in both.
  EXPECT_EQ(encoded(quote.Press(1)), encoded(files.Press(1)));
}

TEST_F(HubQuote, EscapeLeavesTheCounterAndTheBlock) {
  CalckavHandsOverForQuote();
  const std::vector<std::uint8_t> counter = files_.Bytes("QTCOUNT.DAT");
  const std::vector<std::uint8_t> image = Image();
  // A quantity is entered before ESC, so the block comparison shows that typed values do not reach
  // the block until the screen is confirmed.
  t().console().Type("7500\r");
  t().console().AddKey(kit::kEscKey);
  EXPECT_EQ(t().Run(RunHub).program, "BIDMENU");
  EXPECT_EQ(files_.Bytes("QTCOUNT.DAT"), counter);
  EXPECT_EQ(Image(), image);
  // ESC at the confirmation too.
  for (int i = 0; i < kFieldsOfTwoParts; ++i) t().console().AddKey(kEnter);
  t().console().AddKey(kit::kEscKey);
  EXPECT_EQ(t().Run(RunHub).program, "BIDMENU");
  EXPECT_EQ(files_.Bytes("QTCOUNT.DAT"), counter);
  EXPECT_EQ(Image(), image);
}

TEST_F(HubQuote, AnotherQuoteFromQuoteKeepsItsNumberAndSavedMark) {
  CalckavHandsOverForQuote();
  ASSERT_EQ(TypeTwoQuantitiesAndConfirm().program, "QUOTE");
  // QUOTE saved it and asked for new quantities.
  t().block().SetFloat32(qp::kQuoteSaved, 1.0f);
  // Changed from the "N" of the first run, so that a "Y" on the screen can only have come from the
  // block.
  t().block().SetText(qp::kTotalsOnly, "Y");
  t().session().SetHandedOverBy("QUOTE");
  HubUntilWaiting();
  // The screen starts from the block's quantities and options.
  EXPECT_EQ(Row(6).substr(55), "10000");  // slot 1's 5000 is under the field
  // The cover's three answers in one row: the additional thousand confirmed in the first run, and
  // the two left at "N".
  EXPECT_EQ(Row(7).substr(43), "Y           N           N");
  EXPECT_EQ(Row(13).substr(69), "Y");

  // Only the first field changes: 6000 over the part's 5000 gives the 1.2 expected below. The loop
  // starts at 1 because this entry has already used up one of the 13 fields.
  t().console().Type("6000\r");
  for (int i = 1; i < kFieldsOfTwoParts; ++i) t().console().AddKey(kEnter);
  t().console().Type("Y");
  EXPECT_EQ(t().Run(RunHub).program, "QUOTE");
  const SharedBlock& b = t().block();
  EXPECT_EQ(Counter(), 1001.0f);  // no new number
  // The number and the saved mark belong to the quote already in the block, so filling the
  // extension again must carry both over instead of starting them afresh.
  EXPECT_EQ(b.Float32(qp::kQuoteNumber), 1001.0f);
  EXPECT_EQ(b.Float32(qp::kQuoteSaved), 1.0f);
  EXPECT_EQ(b.Float32(qp::kQuantitySlot, SlotIndex(1, 1)), 1.2f);
  EXPECT_EQ(b.Float32(qp::kQuantitySlot, SlotIndex(1, 2)), 2.0f);
  EXPECT_EQ(b.Text(qp::kTotalsOnly), "Y");
  EXPECT_EQ(b.Text(qp::kLetterheadCity), std::string(demo::kLetterheadCity));
}

TEST_F(HubQuote, ACounterHeldElsewhereOrNotACountIsSaidAndNothingDrawn) {
  CalckavHandsOverForQuote();
  // Taken before both failures, since neither may leave a half-filled extension in the block.
  const std::vector<std::uint8_t> image = Image();
  {
    testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, shop_ / "DATA" / "QTCOUNT.DAT",
                                    ShareMode::kReadWriteDenyWrite);
    // Waits until the other process has the counter open; a hub run started earlier could draw its
    // number unhindered.
    ASSERT_EQ(other.ReadLine(), "held W");
    for (int i = 0; i < kFieldsOfTwoParts; ++i) t().console().AddKey(kEnter);
    t().console().Type("Y");
    HubUntilWaiting();
    EXPECT_NE(Row(22).find("ANOTHER WORKSTATION IS DRAWING A QUOTE NUMBER - TRY AGAIN"),
              std::string::npos)
        << Row(22);
  }
  EXPECT_EQ(Counter(), 1000.0f);
  // The typed confirmation alone changes nothing: the block may be filled only once a number has
  // been drawn.
  EXPECT_EQ(Image(), image);

  // The length is given because the bytes begin with zeros, which would end a C string at once.
  // The stream is a temporary, so the file is closed before the hub reads it.
  std::ofstream(shop_ / "DATA" / "QTCOUNT.DAT", std::ios::binary | std::ios::trunc)
      .write("\x00\x00\xC0\x3F", 4);  // 1.5
  for (int i = 0; i < kFieldsOfTwoParts; ++i) t().console().AddKey(kEnter);
  t().console().Type("Y");
  HubUntilWaiting();
  EXPECT_NE(Row(22).find("QTCOUNT.DAT HOLDS 1.5, NOT A QUOTE NUMBER - NONE DRAWN"),
            std::string::npos)
      << Row(22);
  // The refused value stays byte for byte; it is neither rounded to a count nor reset.
  EXPECT_EQ(files_.Bytes("QTCOUNT.DAT"), (std::vector<std::uint8_t>{0, 0, 0xC0, 0x3F}));
  EXPECT_EQ(Image(), image);
}

TEST_F(HubQuote, ANegativeQuantityIsAskedAgain) {
  CalckavHandsOverForQuote();
  t().console().Type("-5\r");
  HubUntilWaiting();
  // Row 22 is the message line, the same one that reports a counter in use.
  EXPECT_NE(Row(22).find("ENTER A NUMBER OF 0 OR MORE"), std::string::npos) << Row(22);
  // Kept after all, the slot holds CALCKAV's quantity.
  t().console().Type("-5\r");
  // The refused entry leaves the hub in the first field, so all 13 Enters are still needed, the
  // first of them for that field. It keeps 10000 copies, which is the ratio 2 checked below.
  for (int i = 0; i < kFieldsOfTwoParts; ++i) t().console().AddKey(kEnter);
  t().console().Type("Y");
  EXPECT_EQ(t().Run(RunHub).program, "QUOTE");
  EXPECT_EQ(t().block().Float32(qp::kQuantitySlot, SlotIndex(1, 1)), 2.0f);
}

TEST_F(HubQuote, APartOfQuantityZeroCannotBeQuoted) {
  // The inside's quantity 0 in the pass file.
  {
    std::fstream pass(shop_ / "DATA" / "PASSB.EST",
                      std::ios::binary | std::ios::in | std::ios::out);
    // The inside part's own record is number 14, so 13 records of 220 bytes come before it and its
    // quantity starts at byte 2949. Opening for input and output keeps the rest of the file.
    pass.seekp(13 * 220 + 89);
    // Four zero bytes are the single 0. The enclosing block closes the stream, so the change is in
    // the file before CALCKAV runs.
    pass.write("\0\0\0\0", 4);
  }
  CalckavHandsOverForQuote();
  HubUntilWaiting();
  EXPECT_EQ(Row(9), " PART 2: INSIDE 8 PP 70# OFFSET");
  // The quantity slots are ratios to the part's own quantity, and a quantity of 0 leaves nothing
  // to divide by. The part is shown with this line in place of its fields.
  EXPECT_EQ(Row(10), "   QUANTITY 0: THIS PART CANNOT BE QUOTED");
  // Part 1's six fields and the style, then "Y".
  for (int i = 0; i < 7; ++i) t().console().AddKey(kEnter);
  t().console().Type("Y");
  EXPECT_EQ(t().Run(RunHub).program, "QUOTE");
  // All four slots of the part must be 0, the mark of a quantity not quoted, while the cover keeps
  // its 10000 over 5000.
  for (int q = 1; q <= 4; ++q) {
    EXPECT_EQ(t().block().Float32(qp::kQuantitySlot, SlotIndex(2, q)), 0.0f) << q;
  }
  EXPECT_EQ(t().block().Float32(qp::kQuantitySlot, SlotIndex(1, 1)), 2.0f);
}

}  // namespace
}  // namespace torvane::standins
