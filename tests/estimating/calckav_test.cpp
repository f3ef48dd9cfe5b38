// CALCKAV run headless over a fixture directory: a two-part estimate whose
// first part is priced from one outside item and whose second has a fixed
// price, with rate files that cost nothing else.  Screens are compared as
// golden dumps, files and the block byte by byte.
#include "estimating/programs/calckav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "estimating/estimate_results.h"
#include "kit/headless.h"
#include "pass_cut.h"
#include "platform/write_fault.h"
#include "support/estimate_fixtures.h"
#include "support/file_bytes.h"
#include "support/session.h"

namespace torvane::estimating {
namespace {

using testing::ByteFile;
using testing::RecordBuilder;
using testing::TestSession;

constexpr std::size_t kRec = 220;
constexpr const char* kToday = "03-15-24";

// Byte offset of record k of part p in PASSB.EST.
constexpr std::size_t At(int part, int k, std::size_t offset) {
  return (static_cast<std::size_t>(part - 1) * 13 + static_cast<std::size_t>(k - 1)) * kRec +
         offset;
}

void PutBytes(ByteFile& file, std::size_t at, const ByteFile& bytes) {
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}
ByteFile Int16Bytes(std::int16_t v) { return RecordBuilder(2).Int16(0, v).bytes(); }
void PutInt16(ByteFile& file, std::size_t at, std::int16_t v) { PutBytes(file, at, Int16Bytes(v)); }
ByteFile SingleBytes(float v) { return RecordBuilder(4).Single(0, v).bytes(); }
ByteFile DoubleBytes(double v) { return RecordBuilder(8).Double(0, v).bytes(); }
ByteFile TextBytes(std::string_view text, std::size_t width) {
  return RecordBuilder(width).Text(0, text, width).bytes();
}

struct PartSpec {
  std::string description;
  float quantity = 0;
  std::int16_t discount = 0;
  float outsideAmount = 0;  // one item of class "O"
  char priceType = 'C';
  double fixedAmount = 0;
  double fixedQuantity = 0;
  std::int16_t binderyOperation = 0;  // slot 1
};

// The estimate's pass file: three part slots as created, the given parts
// filled in.
ByteFile PassFileBytes(const std::vector<PartSpec>& parts, std::int16_t partCount) {
  ByteFile pass;
  for (int p = 1; p <= 3; ++p) {
    const ByteFile block = testing::NewPartBlockBytes(kToday, partCount);
    pass.insert(pass.end(), block.begin(), block.end());
  }
  PutInt16(pass, At(1, 1, 218), 2);  // part number: the entry menu's last part
  PutBytes(pass, At(1, 6, 48), TextBytes("ACME PRINT BUYERS", 25));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PartSpec& s = parts[i];
    const int p = static_cast<int>(i + 1);
    PutBytes(pass, At(p, 1, 64), TextBytes(s.description, 25));
    PutBytes(pass, At(p, 1, 89), SingleBytes(s.quantity));
    PutBytes(pass, At(p, 1, 181), Int16Bytes(s.discount));
    if (s.outsideAmount != 0) {
      PutBytes(pass, At(p, 7, 0), TextBytes("O ", 2));
      PutBytes(pass, At(p, 7, 2), SingleBytes(s.outsideAmount));
    }
    PutBytes(pass, At(p, 9, 80), TextBytes(std::string(1, s.priceType), 1));
    PutBytes(pass, At(p, 9, 81), DoubleBytes(s.fixedAmount));
    PutBytes(pass, At(p, 9, 92), DoubleBytes(s.fixedQuantity));
    if (s.binderyOperation != 0) {
      PutBytes(pass, At(p, 4, 0), Int16Bytes(500));                  // step count 1
      PutBytes(pass, At(p, 4, 8), SingleBytes(1000));                // step quantity 1
      PutBytes(pass, At(p, 4, 28), Int16Bytes(s.binderyOperation));  // operation
    }
  }
  return pass;
}
// OUT.EST: record 1 unused, records 2-7 OUT(1) to OUT(6).
ByteFile OutFileBytes() {
  ByteFile out(4, 0);
  for (float v : {10.0f, 10.0f, 5.0f, 20.0f, 0.0f, 1.5f}) {
    const ByteFile r = SingleBytes(v);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// BINDERY.EST with operation 1 (record 2) at the given efficiency.
ByteFile BinderyFileBytes(std::int16_t efficiency) {
  RecordBuilder op(180);
  op.Text(0, "FOLDING", 20)
      .Double(75, 10400)
      .Int16(83, 8)
      .Int16(85, 5)
      .Int16(87, efficiency)
      .Int16(89, 10)
      .Int16(91, 10)
      .Int16(93, 1)
      .Single(95, 0.001f)
      .Single(99, 250)
      .Single(103, 0.01f)
      .Single(107, 2000)
      .Single(155, 20);
  return testing::Concat({ByteFile(180, 0), op.bytes()});
}

class Calckav : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("OUT.EST", OutFileBytes());
    // Rates that cost nothing: typesetting kinds without units per hour,
    // camera operations without names.
    Write("TYPE.EST", ByteFile(4 * 20, 0));
    Write("CAMERA.EST", ByteFile(7 * 300, ' '));
  }

  void Write(std::string_view name, const ByteFile& bytes) {
    testing::WriteByteFile(t_.dir() / std::string(name), bytes);
  }
  void WriteEstimate(const std::vector<PartSpec>& parts) {
    Write("PASSB.EST", PassFileBytes(parts, static_cast<std::int16_t>(parts.size())));
  }
  void WriteTwoParts(std::int16_t discount1 = 0, std::int16_t discount2 = 0) {
    WriteEstimate({{"BROCHURE", 1000, discount1, 100.0f},
                   {"LETTERHEAD", 500, discount2, 0, 'F', 250.0, 500.0}});
  }
  ByteFile PassFile() { return testing::ReadFileBytes(t_.dir() / "PASSB.EST"); }

  TestSession::Outcome Run() {
    return t_.Run([](Session& s) { RunCalckav(s); });
  }
  std::string Row(int row) {
    std::string r = t_.screen().RowBytes(row);
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
  ByteFile BlockBytes(std::size_t position, std::size_t count) {
    return t_.block().Bytes(position, count);
  }

  TestSession t_;
};

const kit::Key kEsc = kit::kEscKey;

constexpr std::string_view kTwoPartPriceScreen =
    "                                 TORVANE TEST\n"
    "_______________________________________________________________________________\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "ESTIMATED PRICE (Less Tax) FOR:\n"
    "\n"
    "                    1000  BROCHURE                            $110.00\n"
    "                    500  LETTERHEAD                           $250.00**\n"
    "\n"
    "                                                           ---------------\n"
    "                                       TOTAL=                 $360.00\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "1=Printouts & Save, 2=Breakdown, 3=Changes, <ESC>=EXIT---->▓\n"
    "\n"
    "\n";

// Records every screen state a row held, to see screens that a later one
// replaced.  A screen has one listener: a second watch passes every change
// on to the first.
class RowWatch : public kit::Screen::Listener {
 public:
  RowWatch(kit::Screen& screen, std::string needle, RowWatch* also = nullptr)
      : needle_(std::move(needle)), also_(also) {
    screen.SetListener(this);
  }
  void ScreenChanged(const kit::Screen& screen) override {
    if (also_ != nullptr) also_->ScreenChanged(screen);
    const std::string dump = screen.TextDump();
    const bool shown = dump.find(needle_) != std::string::npos;
    if (shown && !shownBefore_) ++appearances;
    if (shown) lastShown = dump;
    shownBefore_ = shown;
  }
  int appearances = 0;
  std::string lastShown;

 private:
  std::string needle_;
  RowWatch* also_;
  bool shownBefore_ = false;
};

TEST_F(Calckav, PriceScreenShowsEachPartTheFixedPriceMarkAndTheTotal) {
  WriteTwoParts();
  t_.console().AddKey(kEsc);
  const auto out = Run();
  EXPECT_EQ(out.program, "BIDMENU");
  EXPECT_EQ(t_.screen().TextDump(), kTwoPartPriceScreen);
  // Quantity, description, price and mark in reverse colours; the gap
  // before column 60 is not painted.
  const std::string attributes = t_.screen().AttributeDump();
  EXPECT_NE(attributes.find("\n07x19 70x32 07x8 70x10 07x11\n07x19 70x31 07x9 70x12 07x9\n"),
            std::string::npos)
      << attributes;
}

TEST_F(Calckav, ResultsLieAtTheirBlockPositions) {
  WriteTwoParts();
  ByteFile pass = PassFile();
  PutBytes(pass, At(1, 1, 125), TextBytes("80LB GLOSS", 25));  // stockDescription
  PutInt16(pass, At(1, 1, 153), 4);                            // copiesPerSheet
  PutInt16(pass, At(1, 1, 155), 23000 - 32768);                // sheetWidth, offset-size
  PutInt16(pass, At(1, 1, 157), 35000 - 32768);                // sheetLength
  Write("PASSB.EST", pass);
  t_.console().AddKey(kEsc);
  Run();
  EXPECT_EQ(t_.block().declaredLength(), kEstimateResultsLength);
  // partPrice (p = 1, 2): doubles at 5956 + 8p.
  EXPECT_EQ(BlockBytes(5964, 16), testing::Concat({DoubleBytes(110.0), DoubleBytes(250.0)}));
  // quantityRatio (p = 1..3) at 1620 + 4p: never set before, so all 1.
  EXPECT_EQ(BlockBytes(1624, 12), testing::FromHex("00 00 80 3F 00 00 80 3F 00 00 80 3F"));
  // partQuantity (p = 1, 2) at 1604 + 4p.
  EXPECT_EQ(BlockBytes(1608, 8), testing::Concat({SingleBytes(1000), SingleBytes(500)}));
  // Line 4 ("O") of part 1: base at 684 and total at 124, element 1 + 4 x 4;
  // markup B 10 percent at 572; the part's markup B sum at 1636 + 4.
  EXPECT_EQ(BlockBytes(684 + 4 * 17, 4), SingleBytes(100));
  EXPECT_EQ(BlockBytes(572 + 4 * 17, 4), SingleBytes(10));
  EXPECT_EQ(BlockBytes(124 + 4 * 17, 4), SingleBytes(110));
  EXPECT_EQ(BlockBytes(1640, 4), SingleBytes(10));
  // discountPercent (p) at 1596 + 2p, partCount at 5992.
  EXPECT_EQ(BlockBytes(1598, 4), testing::FromHex("00 00 00 00"));
  EXPECT_EQ(BlockBytes(5992, 2), testing::FromHex("02 00"));
  // Part 1's copiesPerSheet at 1764 + 4, sheetWidth at 1780 + 4 and
  // sheetLength at 1796 + 4, in thousandths of an inch.
  EXPECT_EQ(BlockBytes(1768, 4), testing::FromHex("00 00 80 40"));
  EXPECT_EQ(BlockBytes(1784, 4), testing::FromHex("00 B0 B3 46"));
  EXPECT_EQ(BlockBytes(1800, 4), testing::FromHex("00 B8 08 47"));
  EXPECT_EQ(t_.block().Text(results::kPartStock, 1), "80LB GLOSS               ");
  EXPECT_EQ(t_.block().Text(results::kCustomerName), "ACME PRINT BUYERS        ");
  EXPECT_EQ(t_.block().Text(results::kPartDescription, 2), "LETTERHEAD               ");
  EXPECT_EQ(t_.block().Text(slot::kPassFileName), "PASSB.EST");
}

TEST_F(Calckav, QuantityChangeRecalculatesAndAsksAgainForANegativeQuantity) {
  WriteTwoParts();
  const ByteFile before = PassFile();
  // Changes, quantity only; part 1: -5 is asked again, then 2000; part 2:
  // 1000.  Then back at the price screen, ESC.
  t_.console().Type("31-5\r2000\r1000\r");
  t_.console().AddKey(kEsc);
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(Row(9), "                    2000  BROCHURE                            $220.00");
  EXPECT_EQ(Row(10), "                    1000  LETTERHEAD                          $500.00**");
  EXPECT_EQ(Row(13), "                                       TOTAL=                 $720.00");
  EXPECT_EQ(t_.block().Float32(results::kQuantityRatio, 1), 2.0f);
  EXPECT_EQ(t_.block().Float32(results::kQuantityRatio, 2), 2.0f);
  // The pass file keeps the entered quantities.
  EXPECT_EQ(PassFile(), before);
}

TEST_F(Calckav, QuantityChangeScreenOffersPartsWithAQuantityAndEmptyKeepsTheRatio) {
  WriteEstimate({{"BROCHURE", 1000, 0, 100.0f}, {"NO QUANTITY", 0, 0, 40.0f}});
  RowWatch asking(t_.screen(), "ENTER NEW FINAL QUANTITY FOR:");
  t_.console().Type("31\r");  // part 1 left empty; part 2 not asked
  t_.console().AddKey(kEsc);
  Run();
  EXPECT_NE(asking.lastShown.find("\n         BROCHURE                 --->"), std::string::npos)
      << asking.lastShown;
  EXPECT_EQ(asking.lastShown.find("NO QUANTITY"), std::string::npos) << asking.lastShown;
  EXPECT_EQ(Row(9), "                    1000  BROCHURE                            $110.00");
  EXPECT_EQ(t_.block().Float32(results::kQuantityRatio, 1), 1.0f);
}

TEST_F(Calckav, QuantityChangeScreenAndARecalculationWithBothEntriesEmpty) {
  WriteTwoParts();
  RowWatch asking(t_.screen(), "ENTER NEW FINAL QUANTITY FOR:");
  RowWatch calculating(t_.screen(), "NOW CALCULATING -- PLEASE BE PATIENT", &asking);
  t_.console().Type("31\r\r");
  t_.console().AddKey(kEsc);
  EXPECT_EQ(Run().program, "BIDMENU");
  // Title, the heading at row 8, one line per part from column 10, each
  // with its 10-character field, blanked by the ENTER that left it empty.
  EXPECT_EQ(asking.lastShown,
            "                                 TORVANE TEST\n"
            "_______________________________________________________________________________\n"
            "\n\n\n\n\n"
            "ENTER NEW FINAL QUANTITY FOR:\n"
            "         BROCHURE                 --->\n"
            "         LETTERHEAD               --->\n"
            "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
  // Nothing changed, yet every part is priced again.
  EXPECT_EQ(calculating.appearances, 2);
  EXPECT_EQ(t_.screen().TextDump(), kTwoPartPriceScreen);
}

TEST_F(Calckav, MenusReturnToThePriceScreenWithoutRecalculating) {
  WriteTwoParts();
  RowWatch calculating(t_.screen(), "NOW CALCULATING -- PLEASE BE PATIENT");
  // Printouts, an entry of no number (the menu again), then 5; changes
  // then 3; changes then ESC; an unknown entry at the price screen is
  // asked again.
  t_.console().Type("1A5");
  t_.console().Type("33");
  t_.console().Type("3");
  t_.console().AddKey(kEsc);
  t_.console().Type("9");
  t_.console().AddKey(kEsc);
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(calculating.appearances, 1);
  EXPECT_EQ(t_.screen().TextDump(), kTwoPartPriceScreen);
}

TEST_F(Calckav, PrintoutsMenuSavesTheDiscountsAndHandsOverThroughTheHub) {
  const struct {
    char key;
    std::string next;
  } cases[] = {{'1', "QUOTE"}, {'2', "JOB"}, {'3', "ACKNOWL"}, {'4', "TARIFF"}};
  for (const auto& c : cases) {
    TestSession t;
    testing::WriteByteFile(t.dir() / "OUT.EST", OutFileBytes());
    testing::WriteByteFile(t.dir() / "TYPE.EST", ByteFile(80, 0));
    testing::WriteByteFile(t.dir() / "CAMERA.EST", ByteFile(2100, ' '));
    // Part 2's file discount goes: a fixed price is never discounted.
    const ByteFile before = PassFileBytes(
        {{"BROCHURE", 1000, 10, 100.0f}, {"LETTERHEAD", 500, 15, 0, 'F', 250.0, 500.0}}, 2);
    testing::WriteByteFile(t.dir() / "PASSB.EST", before);
    t.console().Type(std::string("1") + c.key);
    const auto out = t.Run([](Session& s) { RunCalckav(s); });
    EXPECT_EQ(out.program, "HUBMENU") << c.next;
    EXPECT_EQ(t.block().Text(slot::kNextProgram), c.next);
    // Part 1 keeps its 10; nothing else of the file changes.
    ByteFile expected = before;
    PutInt16(expected, At(2, 1, 181), 0);
    EXPECT_EQ(testing::ReadFileBytes(t.dir() / "PASSB.EST"), expected) << c.next;
  }
}

// The discount save of a real CALCKAV cut off after every write step: the
// next CALCKAV's start leaves both parts' discounts as they were or both
// saved.
TEST(CalckavCut, TheDiscountSaveCutAtAnyWriteStepIsWholeAfterTheNextStart) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  testing_cut::PassCut cut;
  // Two fixed prices, which are never discounted: the save clears both.
  const ByteFile before = PassFileBytes({{"BROCHURE", 1000, 10, 0, 'F', 110.0, 1000.0},
                                         {"LETTERHEAD", 500, 15, 0, 'F', 250.0, 500.0}},
                                        2);
  ByteFile after = before;
  PutInt16(after, At(1, 1, 181), 0);
  PutInt16(after, At(2, 1, 181), 0);
  const auto prepare = [&] {
    testing::WriteByteFile(cut.data() / "OUT.EST", OutFileBytes());
    testing::WriteByteFile(cut.data() / "TYPE.EST", ByteFile(80, 0));
    testing::WriteByteFile(cut.data() / "CAMERA.EST", ByteFile(2100, ' '));
    testing::WriteByteFile(cut.data() / "PASSB.EST", before);
  };
  const int cuts = testing::ForEveryWriteStep(
      std::string(TORVANE_TEST_BIN_DIR) + "/pass_save", {cut.data().string(), "calckav-save"},
      prepare, [&](int n, const testing::HelperRun& run) {
        if (!run.killed) {
          EXPECT_EQ(run.output, "HUBMENU\n");
          EXPECT_EQ(cut.Pass(), after);
          return;
        }
        EXPECT_EQ(cut.StartAndLeave([](Session& s) { RunCalckav(s); }), "BIDMENU");
        // From the journal in place (step 2) on, the save is made.
        EXPECT_EQ(cut.Pass(), n >= 2 ? after : before) << "cut after step " << n;
        EXPECT_TRUE(cut.Leftovers().empty()) << "cut after step " << n;
      });
  // The journal written and put in place, two records, one sync, the
  // journal removed.
  EXPECT_EQ(cuts, 6);
}

TEST_F(Calckav, PrintoutsMenuScreenAndEscape) {
  WriteTwoParts(10, 15);
  const ByteFile before = PassFile();
  t_.console().Type("1");
  t_.console().AddKey(kEsc);
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(t_.screen().TextDump(),
            "                                 TORVANE TEST\n"
            "_______________________________________________________________________________\n"
            "\n\n\n\n\n\n\n"
            "1. PRINT QUOTE\n"
            "2. PRINT JOB TICKET\n"
            "3. PRINT ORDER ACKNOWLEDGEMENT\n"
            "4. PRINT PRICE LISTS\n"
            "5. RETURN TO SCREEN QUOTE\n"
            "\n\n\n\n\n\n\n\n"
            " ENTER CHOICE, <ESC>=Exit--->▓\n"
            "\n\n");
  // ESC saves nothing: part 2 keeps the discount its fixed price cleared.
  EXPECT_EQ(PassFile(), before);
}

TEST_F(Calckav, ChangeOtherClearsThePartNumberAndGoesToTheEntryMenu) {
  WriteTwoParts();
  ByteFile expected = PassFile();
  PutInt16(expected, At(1, 1, 218), 0);  // the part number only
  t_.console().Type("32");
  const auto out = Run();
  EXPECT_EQ(out.program, "HUBMENU");
  EXPECT_EQ(t_.block().Text(slot::kNextProgram), "KAVMENU");
  EXPECT_EQ(PassFile(), expected);
  EXPECT_EQ(Row(10), "         1. CHANGE QUANTITY ONLY");
  EXPECT_EQ(Row(11), "         2. CHANGE OTHER");
  EXPECT_EQ(Row(12), "         3. RETURN TO ESTIMATE SCREEN");
  EXPECT_EQ(Row(23), "         ENTER CHOICE, <ESC>=Exit---->2");
}

TEST_F(Calckav, BreakdownGoesToSplitviewWithoutSaving) {
  WriteTwoParts(10);
  const ByteFile before = PassFile();
  t_.console().Type("2");
  EXPECT_EQ(Run().program, "SPLITVW");
  EXPECT_EQ(PassFile(), before);
}

TEST_F(Calckav, DiscountedAndComputedPartsOfAOnePartEstimate) {
  // A type "F" without a fixed quantity is computed; its discount marks it.
  WriteEstimate({{"BROCHURE", 1000, 10, 100.0f, 'F', 250.0, 0}});
  t_.console().AddKey(kEsc);
  Run();
  EXPECT_EQ(Row(9), "                    1000  BROCHURE                             $99.00**");
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(Row(11), "");
  EXPECT_EQ(Row(12), "");
}

TEST_F(Calckav, QuantityRatiosLeftInTheBlockStillApply) {
  WriteTwoParts();
  t_.block().Declare(kEstimateResultsLength);
  // As an earlier run left them after a quantity change of part 1.
  t_.block().SetFloat32(results::kQuantityRatio, 2.0f, 1);
  t_.block().SetFloat32(results::kQuantityRatio, 1.0f, 2);
  t_.block().SetFloat32(results::kQuantityRatio, 1.0f, 3);
  t_.console().AddKey(kEsc);
  Run();
  EXPECT_EQ(Row(9), "                    2000  BROCHURE                            $220.00");
  EXPECT_EQ(Row(10), "                    500  LETTERHEAD                           $250.00**");
}

TEST_F(Calckav, ZeroBinderyEfficiencyShowsErrorElevenAndStartsBidmenu) {
  Write("BINDERY.EST", BinderyFileBytes(0));
  WriteEstimate({{"BROCHURE", 1000, 0, 0, 'C', 0, 0, 1}});
  t_.console().Type(" ");
  EXPECT_EQ(Run().program, "BIDMENU");
  // Written over the calculation screen, which is not cleared.
  EXPECT_EQ(Row(10), "                   NOW CALCULATING -- PLEASE BE PATIENT");
  EXPECT_EQ(Row(12).substr(0, 19), " ERROR 11  IN LINE ");
  EXPECT_EQ(Row(12).substr(Row(12).size() - 12), "  OF CALCKAV");
  EXPECT_EQ(Row(13), "");
  EXPECT_EQ(Row(14), " Press Any Key to Continue");
}

TEST_F(Calckav, ThePriceOfABinderyOperation) {
  // The same operation at 100 percent: 500 counts at 250 a lot give 2 lots
  // of 0.5 step hours and 0.5 count hours, 10.00 material: 57.48.
  Write("BINDERY.EST", BinderyFileBytes(100));
  WriteEstimate({{"BROCHURE", 1000, 0, 0, 'C', 0, 0, 1}});
  t_.console().AddKey(kEsc);
  Run();
  EXPECT_EQ(Row(9), "                    1000  BROCHURE                             $57.48");
  EXPECT_EQ(t_.block().Text(results::kBinderySlotName, PartIndex(1, 1)), "FOLDING             ");
  // Slot 1 of part 1 is element 1 + 4 x 1 of each bindery table.  The
  // figures differ, so a table filled from the wrong figure shows: 1.5
  // hours (an hour at the overtime factor 1.5) at 20 an hour, 7.50
  // equipment, 10.00 material, markup A 10 percent of 47.50, markup B 10
  // percent of 52.25 to the cent, total 57.48.
  EXPECT_EQ(BlockBytes(3236 + 20, 4), SingleBytes(10));
  EXPECT_EQ(BlockBytes(3444 + 20, 4), SingleBytes(1.5f));
  EXPECT_EQ(BlockBytes(3652 + 20, 4), SingleBytes(30));
  EXPECT_EQ(BlockBytes(3860 + 20, 4), SingleBytes(57.48f));
  EXPECT_EQ(BlockBytes(4068 + 20, 4), SingleBytes(7.5f));
  EXPECT_EQ(BlockBytes(5284 + 20, 4), SingleBytes(4.75f));
  EXPECT_EQ(BlockBytes(5492 + 20, 4), SingleBytes(5.23f));
  // The part's only costed line is also its PartCostTotals (p = 1).
  EXPECT_EQ(BlockBytes(1636 + 4, 4), SingleBytes(5.23f));  // markup B
  EXPECT_EQ(BlockBytes(1652 + 4, 4), SingleBytes(4.75f));  // markup A
  EXPECT_EQ(BlockBytes(1668 + 4, 4), SingleBytes(10));     // material
  EXPECT_EQ(BlockBytes(1684 + 4, 4), SingleBytes(1.5f));   // hours
  EXPECT_EQ(BlockBytes(1700 + 4, 4), SingleBytes(30));     // labour
  EXPECT_EQ(BlockBytes(1812 + 4, 4), SingleBytes(7.5f));   // equipment
}

TEST_F(Calckav, EmptyTypesettingAndCameraFilesShowTheirMessages) {
  Write("TYPE.EST", {});
  Write("CAMERA.EST", {});
  WriteTwoParts();
  RowWatch calculating(t_.screen(), "NOW CALCULATING -- PLEASE BE PATIENT");
  t_.console().AddKey(kEsc);
  Run();
  // Each part tries the typesetting file again.
  const std::string expected =
      "                   NOW CALCULATING -- PLEASE BE PATIENT\n"
      "   TYPESETTING DATA FILE NOT FOUND\n"
      "CAMERA FILE NOT FOUND\n"
      "   TYPESETTING DATA FILE NOT FOUND\n"
      "CAMERA FILE NOT FOUND\n";
  EXPECT_NE(calculating.lastShown.find(expected), std::string::npos) << calculating.lastShown;
  EXPECT_EQ(Row(9), "                    1000  BROCHURE                            $110.00");
}

TEST_F(Calckav, AStockItemMissingFromTheInventoryShowsItsNotice) {
  Write("PAPER.EST", RecordBuilder(400).Single(14, 1000).bytes());  // sheets per unit
  WriteTwoParts();
  ByteFile pass = PassFile();
  PutBytes(pass, At(1, 1, 121), SingleBytes(1234));  // stock item number, no ITEMKEY.INV
  PutBytes(pass, At(1, 1, 125), TextBytes("80LB GLOSS", 25));
  Write("PASSB.EST", pass);
  RowWatch notice(t_.screen(), "INVENTORY ENTRY FOR");
  t_.console().AddKey(kEsc);
  Run();
  EXPECT_EQ(notice.appearances, 1);
  // Too long for its row from column 10, it runs on into the next.
  EXPECT_NE(notice.lastShown.find("\n\n\n\n\n\n\n\n\n         INVENTORY ENTRY FOR 80LB GLOSS"
                                  "                HAVING STOCK #1234\n  NOT FOUND\n"),
            std::string::npos)
      << notice.lastShown;
  // The part keeps its own paper price (0): the price is unchanged.
  EXPECT_EQ(Row(9), "                    1000  BROCHURE                            $110.00");
}

TEST_F(Calckav, AQuantityOfZeroPricesThePartAtNoQuantity) {
  WriteTwoParts();
  // Part 1 at 0; part 2 kept.  The outside item still counts once: a
  // factor of 0 is taken as 1 for an item.
  t_.console().Type("310\r\r");
  t_.console().AddKey(kEsc);
  Run();
  EXPECT_EQ(Row(9), "                    0  BROCHURE                               $110.00");
  EXPECT_EQ(t_.block().Float32(results::kQuantityRatio, 1), 0.0f);
}

TEST_F(Calckav, AFailureReadingTheOutsideFactorsShowsTheErrorScreen) {
  std::filesystem::remove(t_.dir() / "OUT.EST");
  std::filesystem::create_directory(t_.dir() / "OUT.EST");  // cannot be read as a file
  WriteTwoParts();
  t_.console().Type(" ");
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(Row(12).substr(0, 7), " ERROR ");
  EXPECT_EQ(Row(14), " Press Any Key to Continue");
}

TEST_F(Calckav, APartCountOutsideOneToThreeIsErrorNine) {
  for (std::int16_t count : {0, 4}) {
    TestSession t;
    testing::WriteByteFile(t.dir() / "PASSB.EST",
                           PassFileBytes({{"BROCHURE", 1000, 0, 100.0f}}, count));
    t.console().Type(" ");
    EXPECT_EQ(t.Run([](Session& s) { RunCalckav(s); }).program, "BIDMENU");
    EXPECT_EQ(t.screen().RowBytes(12).substr(0, 10), " ERROR 9  ") << count;
  }
}

TEST_F(Calckav, AWrongAccessValueIsDenied) {
  WriteTwoParts();
  t_.block().SetFloat32(slot::kAccessValue, 1.0f);
  EXPECT_EQ(Run().kind, ProgramEnd::Kind::kEnd);
  EXPECT_EQ(Row(13), "              PROGRAM ACCESS DENIED --- NO AUTHORIZATION");
}

}  // namespace
}  // namespace torvane::estimating
