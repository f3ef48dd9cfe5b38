// COSTRATE.TXT and the costing menu's step before ACTBIL: every kind of
// line, the problems a shop's hand-edited file can have (by line number),
// the extension by position, and COST on the demo shop.  Positions are
// this file's own, counted from the extension's description, not taken
// from the production table.
#include "standins/cost_rates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "costing/actbil.h"
#include "documents/programs/job.h"
#include "estimating/programs/calckav.h"
#include "kit/keyboard.h"
#include "standins/demo_data.h"
#include "standins/standins.h"
#include "support/demo_shop_session.h"
#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane::standins {
namespace {

using testing::TestSession;

// One value of the block by its position.
float SingleAt(const SharedBlock& b, std::size_t position) {
  return b.Float32(layout::Float32("at", position));
}
std::int16_t IntegerAt(const SharedBlock& b, std::size_t position) {
  return b.Int16(layout::Int16("at", position));
}
std::string TextAt(const SharedBlock& b, std::size_t position) {
  return b.Text(TextSlot("at", position));
}

TEST(CostRates, EveryKindOfLineLandsAtItsPosition) {
  const CostRates rates = ParseCostRates(
      "# the shop's rates\r\n"
      "\r\n"
      "labourRate 12 = 24.00\r\n"
      "LABOURRATE 12 = 24.5   # a later line wins; names in any case\r\n"
      "  equipmentRate 51=0.25\n"
      "cameraSizeName 1 2 = \"11 X 14 \"\n"
      "cameraItemCost 6 3 6 = 1.5E1\n"
      "binderyOperationName 24 = SADDLE STITCHING  # bare text\n"
      "plateName 1 = \"NO. # 2\"\n"
      "colourInkMakeready 10 = -5\n"
      "inkSurcharge = 50\n"
      "overtimeFactor = 1.5\n"
      "inventoryFactor = 1000");
  ASSERT_EQ(rates.problems.size(), 0u) << rates.problems.front().what;

  SharedBlock block;
  block.Declare(4408);
  // Whatever a program left in the extension is replaced: a value the file
  // does not give is 0.
  block.SetBytes(124, std::vector<std::uint8_t>(4408 - 124, 0xFF));
  block.SetText(slot::kCompanyName, "KEPT");
  FillCostingExtension(block, rates);
  EXPECT_EQ(block.declaredLength(), 4408u);
  EXPECT_EQ(block.Text(slot::kCompanyName), "KEPT");
  EXPECT_EQ(SingleAt(block, 748 + 4 * 12), 24.5f);
  EXPECT_EQ(SingleAt(block, 748 + 4 * 11), 0.0f);
  EXPECT_EQ(SingleAt(block, 124 + 4 * 51), 0.25f);
  // (operation 1, size 2) of a 7 x 4 table is element 1 + 7 x 2.
  EXPECT_EQ(TextAt(block, 984 + 4 * 15), "11 X 14 ");
  // (6, 3, 6) of 7 x 4 x 7 is element 6 + 7 x (3 + 4 x 6).
  EXPECT_EQ(SingleAt(block, 2552 + 4 * (6 + 7 * 27)), 15.0f);
  EXPECT_EQ(TextAt(block, 3756 + 4 * 24), "SADDLE STITCHING");
  EXPECT_EQ(TextAt(block, 3356 + 4 * 1), "NO. # 2");
  EXPECT_EQ(IntegerAt(block, 3636 + 2 * 10), -5);
  EXPECT_EQ(IntegerAt(block, 3686), 50);
  EXPECT_EQ(SingleAt(block, 4300), 1.5f);
  EXPECT_EQ(SingleAt(block, 4308), 1000.0f);
  EXPECT_EQ(SingleAt(block, 4304), 0.0f);
  EXPECT_EQ(TextAt(block, 956), "");
  const std::vector<std::uint8_t> unused = block.Bytes(4332, 76);
  EXPECT_EQ(unused, std::vector<std::uint8_t>(76, 0));
}

TEST(CostRates, EachBadLineIsReportedByItsNumber) {
  struct Case {
    const char* line;
    const char* problem;
  };
  const Case cases[] = {
      {"labourRat 1 = 2", "NO FIELD NAMED \"labourRat\""},
      {"notUsed3372 = 2", "NO FIELD NAMED \"notUsed3372\""},
      {"labourRate 52 = 2", "labourRate INDEX 52 IS OUTSIDE 0 TO 51"},
      {"labourRate -1 = 2", "labourRate INDEX -1 IS OUTSIDE 0 TO 51"},
      {"cameraItemSize 1 4 1 = 2", "cameraItemSize INDEX 4 IS OUTSIDE 0 TO 3"},
      {"labourRate = 2", "labourRate TAKES 1 INDEX"},
      {"cameraSizeName 1 = 8 X 10", "cameraSizeName TAKES 2 INDEXES"},
      {"overtimeFactor 1 = 1.5", "overtimeFactor TAKES NO INDEX"},
      {"labourRate 1 = 2O.00", "\"2O.00\" IS NOT A NUMBER"},
      {"labourRate 1 = 20,00", "\"20,00\" IS NOT A NUMBER"},
      {"labourRate 1 = \"20\"", "\"\"20\"\" IS NOT A NUMBER"},
      {"labourRate 1 = 1E39", "\"1E39\" IS TOO LARGE"},
      {"labourRate 1 =", "NO VALUE AFTER \"=\""},
      {"labourRate 1 20.00", "NO \"=\": WRITE fieldName index ... = value"},
      {"= 20.00", "NO FIELD NAME BEFORE \"=\""},
      {"inkSurcharge = 1.5", "inkSurcharge TAKES A WHOLE NUMBER FROM -32768 TO 32767"},
      {"blackInkPrice 1 = 40000", "blackInkPrice TAKES A WHOLE NUMBER FROM -32768 TO 32767"},
      {"plateName 1 = \"METAL", "THE TEXT HAS NO CLOSING \""},
      {"plateName 1 = \"\xE2\x82\xAC\"", "THE TEXT HOLDS A CHARACTER THAT CANNOT BE SHOWN"},
  };
  for (const Case& c : cases) {
    const CostRates rates =
        ParseCostRates(std::string("# rates\nlabourRate 1 = 20.00\n\n") + c.line + "\n");
    ASSERT_EQ(rates.problems.size(), 1u) << c.line;
    EXPECT_EQ(CostRateProblemText(rates.problems[0]),
              std::string("COSTRATE.TXT LINE 4: ") + c.problem)
        << c.line;
    EXPECT_EQ(rates.values.size(), 1u) << c.line;
  }
}

// The costing menu on the demo shop.
class CostMenu : public ::testing::Test {
 protected:
  CostMenu() : demo_("cost-menu") {}

  TestSession& t() { return demo_.session(); }
  fs::path Rates() const { return demo_.Data("COSTRATE.TXT"); }
  TestSession::Outcome Cost(std::initializer_list<kit::Key> keys) {
    t().console().AddKeys(keys);
    return t().Run([](Session& s) { RunMenu(s, MenuNamed("COST")); });
  }

  testing::DemoShopSession demo_;
};

TEST_F(CostMenu, StartsActbilWithTheDemoShopsRates) {
  EXPECT_EQ(Cost({"1"}).program, "ACTBIL");
  const SharedBlock& b = t().block();
  EXPECT_EQ(b.storedLength(), 4408u);
  EXPECT_EQ(SingleAt(b, 748 + 4 * 1), 20.0f);   // typesetting labour
  EXPECT_EQ(SingleAt(b, 124 + 4 * 11), 8.0f);   // plates equipment
  EXPECT_EQ(SingleAt(b, 748 + 4 * 12), 24.0f);  // press 1
  EXPECT_EQ(SingleAt(b, 124 + 4 * 14), 18.0f);  // press 3
  EXPECT_EQ(SingleAt(b, 748 + 4 * 15), 0.0f);   // no press 4
  EXPECT_EQ(SingleAt(b, 748 + 4 * 45), 15.0f);  // bindery operation 24
  EXPECT_EQ(SingleAt(b, 748 + 4 * 51), 22.0f);  // extra hours
  EXPECT_EQ(SingleAt(b, 124 + 4 * 51), 0.0f);
  EXPECT_EQ(SingleAt(b, 332 + 4 * 46), 1.25f);  // paper overhead
  EXPECT_EQ(SingleAt(b, 540 + 4 * 50), 1.5f);   // delivery markup
  EXPECT_EQ(SingleAt(b, 540 + 4 * 51), 0.0f);
  EXPECT_EQ(SingleAt(b, 4300), 1.5f);
  EXPECT_EQ(SingleAt(b, 4304), 1.0f);
  EXPECT_EQ(SingleAt(b, 4308), 1000.0f);
  // The names the estimate screens show, from the shop's rate files.
  EXPECT_EQ(TextAt(b, 956 + 4 * 2), "HALFTONES");
  EXPECT_EQ(TextAt(b, 984 + 4 * (1 + 7 * 2)), "11 X 14");
  EXPECT_EQ(TextAt(b, 3336 + 4 * 1), "METAL");
  EXPECT_EQ(TextAt(b, 3356 + 4 * 3), "LARGE SET");
  EXPECT_EQ(TextAt(b, 3856 + 4 * 3), "RUBYLITH");
  EXPECT_EQ(TextAt(b, 3756 + 4 * 2), "SADDLE STITCHING");
  EXPECT_EQ(TextAt(b, 3756 + 4 * 11), "");
  // Ink number 1 is black at 14.50 a pound, whole units in the block.
  EXPECT_EQ(IntegerAt(b, 3658 + 2 * 1), 15);
  EXPECT_EQ(SingleAt(b, 3688 + 4 * 1), 400000.0f);
  EXPECT_EQ(IntegerAt(b, 3636 + 2 * 3), 5);
  EXPECT_EQ(SingleAt(b, 4256 + 4 * 2), 0.2f);  // letter B
}

TEST_F(CostMenu, ABadLineIsShownAndActbilIsNotStarted) {
  std::string text = testing::ReadFileText(Rates());
  const std::size_t at = text.find("labourRate 13 = 22.00");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 21, "labourRate 13 = 22.O0");
  std::ofstream(Rates(), std::ios::binary) << text;
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));

  EXPECT_THROW(Cost({"1"}), kit::ScriptExhausted);
  EXPECT_EQ(t().block().storedLength(), 124u);
  const std::string expected =
      "COSTRATE.TXT LINE " + std::to_string(line) + ": \"22.O0\" IS NOT A NUMBER";
  EXPECT_NE(t().screen().RowBytes(22).find(expected), std::string::npos) << t().screen().TextDump();
  testing::ExpectGolden("cost_bad_rate_line.txt", t().screen().TextDump());
}

TEST_F(CostMenu, AMissingRatesFileIsShown) {
  fs::remove(Rates());
  EXPECT_THROW(Cost({"1"}), kit::ScriptExhausted);
  EXPECT_NE(t().screen().RowBytes(22).find("C:\\DATA\\COSTRATE.TXT CANNOT BE READ - ACTBIL NOT "
                                           "STARTED"),
            std::string::npos)
      << t().screen().TextDump();
}

TEST_F(CostMenu, TheInventoryFactorActbilHandsBackStaysUntilTheNextStart) {
  // ACTBIL turned the stock posting off and handed back to COST.
  SharedBlock& b = t().block();
  b.Declare(4408);
  b.SetFloat32(layout::Float32("inventoryFactor", 4308), 0.0f);
  b.SetFloat32(layout::Float32("labourRate12", 748 + 48), 24.0f);
  b.Declare(124);
  t().session().SetHandedOverBy("ACTBIL");
  EXPECT_EQ(Cost({kit::kEscKey}).program, "BIDMENU");
  b.Declare(4408);
  EXPECT_EQ(SingleAt(b, 4308), 0.0f);
  EXPECT_EQ(SingleAt(b, 748 + 48), 24.0f);
  b.Declare(124);
  EXPECT_EQ(Cost({"1"}).program, "ACTBIL");
  EXPECT_EQ(SingleAt(t().block(), 4308), 1000.0f);
}

// ACTBIL, started by COST, on the demo's job file: the job prompt finds
// each job's open parts, and the part costed earlier is not offered.
TEST_F(CostMenu, ActbilFindsTheOpenPartsOfTheDemoJobs) {
  ASSERT_EQ(Cost({"1"}).program, "ACTBIL");
  struct Case {
    const char* job;
    std::vector<std::pair<int, std::string>> rows;  // row, text it starts with
  };
  const Case cases[] = {
      {"23906", {{12, " 1   CATALOG COVER   "}, {13, " 2   CATALOG INSERT  "}, {14, ""}}},
      {"23901", {{12, " 1   BOOKLET COVER   "}, {13, " 2   BOOKLET INSIDE  "}, {14, ""}}},
      {"23902",
       {{4, "JOB NUMBER:  23902 "},
        {5, "CUSTOMER: SEACOAST ARTS COUNCI         * JOB DESCRIPTION: RAFFLE TICKETS"},
        {10, "1. ENTER ACTUAL MATERIALS"}}},
      {"23903",
       {{4, "JOB NUMBER:  23903 "},
        {5, "CUSTOMER: BLUE HERON INN               * JOB DESCRIPTION: POSTCARDS"}}},
      {"23905",
       {{4, "JOB NUMBER:  23905 "},
        {5, "CUSTOMER: JOHNSON & REILLY LAW         * JOB DESCRIPTION: LETTERHEAD"}}},
      // No open part: the prompt again.  24042 is a job of the history.
      {"23904", {{10, "ENTER JOB NUMBER FOR COSTING, <ESC>=EXIT-->"}}},
      {"24042", {{10, "ENTER JOB NUMBER FOR COSTING, <ESC>=EXIT-->"}}},
  };
  for (const Case& c : cases) {
    t().console().Type("N");
    t().console().Type(c.job);
    t().console().AddKey(kit::kEnterKey);
    EXPECT_THROW(t().Run([](Session& s) { costing::actbil::RunActbil(s); }), kit::ScriptExhausted);
    const std::string dump = t().screen().TextDump();
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(t().screen().RowBytes(row).substr(0, text.size()), text) << c.job << "\n" << dump;
    }
    EXPECT_EQ(dump.find("CATALOG INSIDE"), std::string::npos) << dump;
  }
}

// A job the job program saves in the demo shop is found by ACTBIL with the
// estimate's figures and no actual hours (no time card has been booked).
TEST_F(CostMenu, AJobSavedByTheJobProgramIsFoundByActbil) {
  const int before = static_cast<int>(demo_.files().Single("JBFILE.EST", 220, 1, 0));
  t().console().Type("31");
  t().console().Type("10000\r\r");
  t().console().Type("12");
  ASSERT_EQ(t().Run(estimating::RunCalckav).program, "HUBMENU");
  t().session().SetHandedOverBy("CALCKAV");
  for (int i = 0; i < 13; ++i) t().console().AddKey(kit::kEnterKey);
  t().console().Type("Y");
  ASSERT_EQ(t().Run(RunHub).program, "JOB");
  t().session().SetHandedOverBy("HUBMENU");
  t().console().AddKeys({"2", kit::kEscKey});
  const TestSession::Outcome job = t().Run([](Session& s) { documents::RunJob(s); });
  EXPECT_EQ(job.program, "HUBMENU");
  EXPECT_EQ(t().block().Text(slot::kNextProgram), "BIDMENU");

  // The job file holds the saved job after the demo's jobs: 24101, the
  // cover and the inside, with the estimated hours and no actual ones.
  const testing::DemoFiles& files = demo_.files();
  const float header = files.Single("JBFILE.EST", 220, 1, 0);
  EXPECT_EQ(header, static_cast<float>(before + 26));
  for (int part = 0; part < 2; ++part) {
    const int first = before + 1 + 13 * part;
    EXPECT_EQ(files.Single("JBFILE.EST", 220, first, 32), 24101.0f);
    bool estimated = false;
    for (std::size_t slot = 0; slot < 26; ++slot) {
      const std::size_t at = slot == 25 ? 212 : slot * 8;
      estimated = estimated || files.Int16("JBFILE.EST", 220, first + 10, at) != 0;
      EXPECT_EQ(files.Int16("JBFILE.EST", 220, first + 10, at + 4), 0) << part << " " << slot;
      EXPECT_EQ(files.Int16("JBFILE.EST", 220, first + 10, at + 6), 0) << part << " " << slot;
    }
    EXPECT_TRUE(estimated) << part;
  }

  ASSERT_EQ(Cost({"1"}).program, "ACTBIL");
  t().console().Type("N24101");
  t().console().AddKey(kit::kEnterKey);
  const std::string list = t().ScreenWhenWaiting([](Session& s) { costing::actbil::RunActbil(s); });
  EXPECT_NE(list.find("\n 1   COVER 4/1 80# GLOSS"), std::string::npos) << list;
  EXPECT_NE(list.find("\n 2   INSIDE 8 PP 70# OFFSET"), std::string::npos) << list;
}

}  // namespace
}  // namespace torvane::standins
