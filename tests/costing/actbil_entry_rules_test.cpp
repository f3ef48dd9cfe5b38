// The material rules and the entry values on a small set of rates written
// at this file's own positions, with the working set filled directly.

#include "costing/actbil_entry_rules.h"

#include <gtest/gtest.h>

#include "actbil_entry_fixture.h"
#include "costing/actbil_entry_screens.h"
#include "costing/actbil_extension.h"
#include "support/run_error.h"

namespace torvane::costing::actbil {
namespace {

using test::ExtensionWriter;

constexpr auto U(int i) { return static_cast<std::size_t>(i); }

class EntryRules : public ::testing::Test {
 protected:
  EntryRules() {
    block.Declare(kCostingExtensionLength);
    ExtensionWriter w(block);
    // Camera item costs (op + 7(size + 4 item)).
    w.Single(2552 + 4 * (1 + 7 * (1 + 4 * 1)), 1.25f)
        .Single(2552 + 4 * (1 + 7 * (2 + 4 * 2)), 0.5f)
        .Single(2552 + 4 * (6 + 7 * (3 + 4 * 6)), 4);
    // Stripping: press factors of presses 3 and 7, item prices, material
    // unit costs (m + 5(t + 12)).
    w.Single(3592 + 4 * 3, 1).Single(3592 + 4 * 7, 1.5f);
    w.Single(4312 + 4 * 1, 12.5f).Single(4312 + 4 * 4, 7);
    w.Single(3876 + 4 * (1 + 5 * 13), 0.75f).Single(3876 + 4 * (3 + 5 * 13), 2.5f);
    // Plates (press + 11 kind).
    w.Single(3416 + 4 * (3 + 11 * 1), 6)
        .Single(3416 + 4 * (3 + 11 * 2), 14)
        .Single(3416 + 4 * (7 + 11 * 1), 8);
    // Ink: black prices 1 and 2, colour prices n = 10 + 3n, surcharge 25 %,
    // and the varnish price.
    w.Int16(3658 + 2 * 1, 6).Int16(3658 + 2 * 2, 8);
    for (std::size_t n = 0; n <= 8; ++n)
      w.Int16(3668 + 2 * n, static_cast<std::int16_t>(10 + 3 * n));
    w.Int16(3686, 250);
    w.Single(3748, 5.5f);

    ws.pressNumber[1] = 3;
    ws.pressNumber[2] = 7;
    ws.quantityMultiplier = 3;
  }

  float Slot(int s) const { return ws.actualMaterial[U(s)].value(); }

  SharedBlock block;
  CostingWorkingSet ws;
};

TEST_F(EntryRules, CameraStrippingAndPlates) {
  ws.actualCameraQuantity[1][1] = 3;      // op 1 size 1 item 1
  ws.actualCameraQuantity[1][6 + 2] = 2;  // op 1 size 2 item 2
  ws.actualCameraQuantity[6][18] = 1;     // op 6 size 3 item 6
  ws.actualMaterial[5] = 99;              // set afresh, like every slot of the rule
  ApplyMaterialRule(kCameraRule, block, ws);
  EXPECT_EQ(Slot(4), 3 * 1.25f + 2 * 0.5f);
  EXPECT_EQ(Slot(9), 4.0f);
  for (int s = 5; s <= 8; ++s) EXPECT_EQ(Slot(s), 0.0f) << s;

  // Side one at press 3's factor 1, side two at press 7's 1.5.
  ws.actualStrippingCount[1][1] = 2;
  ws.actualStrippingCount[1][2] = 1;
  ws.actualStrippingCount[4][2] = 3;
  ws.actualStrippingMaterial[1][1] = 12;
  ws.actualStrippingMaterial[3][1] = 1;
  ApplyMaterialRule(kStrippingRule, block, ws);
  EXPECT_EQ(Slot(10), 2 * 12.5f + 1 * 1.5f * 12.5f + 3 * 1.5f * 7 + 12 * 0.75f + 2.5f);

  ws.actualPlateCount[1][1] = 4;
  ws.actualPlateCount[1][2] = 2;
  ws.actualPlateCount[2][1] = 1;
  ApplyMaterialRule(kPlateRule, block, ws);
  EXPECT_EQ(Slot(11), 4 * 6 + 2 * 8 + 1 * 14.0f);
}

TEST_F(EntryRules, InkWithTheSurchargeOfTheSidesCodeThenVarnish) {
  ws.runCode[1] = "1C";
  ws.runCode[2] = "2B";
  ws.actualBlackInk[1] = 2;  // 2 x 6
  ws.actualBlackInk[2] = 1;  // 1 x 8
  ws.runCodeCount[1] = 2;
  ws.inkCode[1][1] = "1B";
  ws.actualColourInk[1][1] = 1.5f;  // 1.5 x 13
  ws.inkCode[2][1] = "3D";
  ws.actualColourInk[2][1] = 0.5f;  // 0.5 x 19
  ws.actualVarnish = 4;             // 4 x 5.50
  const float side1 = 12 + 19.5f + 9.5f, side2 = 8;
  struct Case {
    const char* sidesRun;
    float ink;
  } cases[] = {
      {"B", (side1 + side2) * 1.25f},
      {"1", side1 * 1.25f + side2},
      {"2", side1 + side2 * 1.25f},
      {"X", side1 + side2},
  };
  for (const Case& c : cases) {
    ws.sidesRun = c.sidesRun;
    ws.actualMaterial[13] = 1000;  // an earlier pass: rule 4 starts from 0
    ApplyMaterialRule(kInkRule, block, ws);
    EXPECT_EQ(Slot(13), c.ink) << c.sidesRun;
    ApplyMaterialRule(kVarnishRule, block, ws);
    EXPECT_EQ(Slot(13), c.ink + 22) << c.sidesRun;
  }
}

// A code outside the rate tables is no ink: it prices 0 and has no
// estimate, and nothing reads past a table.
TEST_F(EntryRules, InkCodesOutsideTheTablesPriceNothing) {
  ExtensionWriter(block)
      .Single(3688 + 4 * 1, 1.5e6f)  // black yield 1
      .Single(3708 + 4 * 1, 2e6f)
      .Single(3708 + 4 * 9, 2e6f)  // colour yield 9: no price 9
      .Single(4256 + 4 * 1, 10);   // coverage "A"
  ws.sidesRun = "X";
  ws.copiesPerSheet = 4;
  ws.quantity = 5000;
  ws.sheetWidth = 25000;
  ws.sheetLength = 38000;
  ws.inkCostingValue = 100;
  ws.runCodeCount[1] = 3;
  ws.inkCode[1][1] = "9A";  // ink number 9
  ws.inkCode[2][1] = "1K";  // coverage letter "K"
  ws.inkCode[3][1] = "1A";  // a known one beside them
  for (int c = 1; c <= 3; ++c) ws.actualColourInk[U(c)][1] = 2;
  ws.runCode[2] = "5A";  // black ink number 5
  ws.actualBlackInk[2] = 7;
  ApplyMaterialRule(kInkRule, block, ws);
  EXPECT_EQ(Slot(13), 2 * 13.0f);
  EXPECT_FALSE(ColourInkEstimate(block, ws, 1, 1));
  EXPECT_FALSE(ColourInkEstimate(block, ws, 2, 1));
  EXPECT_TRUE(ColourInkEstimate(block, ws, 3, 1));
  EXPECT_FALSE(BlackInkEstimate(block, ws, 2));

  ws.runCode[2] = "12";  // number 12, letter "2"
  ApplyMaterialRule(kInkRule, block, ws);
  EXPECT_EQ(Slot(13), 2 * 13.0f);
  EXPECT_EQ(ReadInkCode("12").number, 12);
  EXPECT_EQ(ReadInkCode(" 1").number, 0);
}

TEST_F(EntryRules, EstimatesThatWouldDivideByZeroAreBlank) {
  ExtensionWriter(block)
      .Single(3688 + 4 * 1, 1.5e6f)
      .Single(3708 + 4 * 1, 2.5e6f)
      .Single(3752, 1e6f)
      .Single(4256 + 4 * 3, 30)
      .Single(4256 + 4 * 2, 20)
      .Int16(3636 + 2 * 3, 50);
  ws.quantityMultiplier = 2;
  ws.copiesPerSheet = 4;
  ws.quantity = 5000;
  ws.sheetWidth = 25000;
  ws.sheetLength = 38000;
  ws.inkCostingValue = 100;
  ws.runCode[1] = "1C";
  ws.inkCode[1][1] = "1B";
  ws.sides = "B";
  ASSERT_TRUE(InkArea(ws));
  EXPECT_EQ(InkArea(ws)->value(), 2375000.0f);
  EXPECT_EQ(BlackInkEstimate(block, ws, 1)->value(), 4.75f);
  EXPECT_EQ(ColourInkEstimate(block, ws, 1, 1)->value(), 2.9f);
  EXPECT_EQ(VarnishEstimate(block, ws)->value(), 4.75f);

  CostingWorkingSet noCopies = ws;
  noCopies.copiesPerSheet = 0;
  EXPECT_FALSE(InkArea(noCopies));
  EXPECT_FALSE(BlackInkEstimate(block, noCopies, 1));
  EXPECT_FALSE(ColourInkEstimate(block, noCopies, 1, 1));
  EXPECT_FALSE(VarnishEstimate(block, noCopies));

  SharedBlock noYields = block;
  ExtensionWriter(noYields).Single(3688 + 4 * 1, 0).Single(3708 + 4 * 1, 0).Single(3752, 0);
  EXPECT_FALSE(BlackInkEstimate(noYields, ws, 1));
  EXPECT_FALSE(ColourInkEstimate(noYields, ws, 1, 1));
  EXPECT_FALSE(VarnishEstimate(noYields, ws));
}

// Press numbers and colour counts from the part index the rate tables and
// the ink slots only within them.
TEST_F(EntryRules, APressOrColourCountBeyondItsTableIsError9) {
  CostingWorkingSet badPress = ws;
  badPress.pressNumber[2] = 11;
  EXPECT_RUN_ERROR(ApplyMaterialRule(kStrippingRule, block, badPress), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(ApplyMaterialRule(kPlateRule, block, badPress), err::kSubscriptOutOfRange);
  badPress.pressNumber[2] = -1;
  EXPECT_RUN_ERROR(ApplyMaterialRule(kPlateRule, block, badPress), err::kSubscriptOutOfRange);

  CostingWorkingSet manyColours = ws;
  manyColours.runCodeCount[2] = 7;
  EXPECT_RUN_ERROR(ApplyMaterialRule(kInkRule, block, manyColours), err::kSubscriptOutOfRange);
  manyColours.runCodeCount[2] = -3;  // no colours
  ApplyMaterialRule(kInkRule, block, manyColours);
  EXPECT_EQ(manyColours.actualMaterial[13].value(), 0.0f);
}

// The value field: F2 takes the estimate as shown (times the screen's
// factor), counts rounded half to even, typed text its leading number,
// nothing typed no change, a figure too large for its actual no change.
TEST_F(EntryRules, TheValueFieldTakesF2TypedTextOrNothing) {
  auto field = [](const std::string& text, bool f2 = false) {
    InputField f;
    f.fieldText = text;
    f.f2Pressed = f2 ? 1.0f : 0.0f;
    return f;
  };
  ws.estCameraQuantity[1][1] = 2.5f;
  ws.estPlateCount[1][1] = 300;
  ws.quantityMultiplier = 200;
  ws.operationFlag[factor_flag::kPlatemaking] = 0;
  const EntryScreen& camera = EntryScreenOf(EntryScreenId::kCamera);
  const EntryScreen& plates = EntryScreenOf(EntryScreenId::kPlatemaking);
  const EntryContext atCamera{block, ws, {EntryScreenId::kCamera, 1, 1}};
  const EntryContext atPlates{block, ws, {EntryScreenId::kPlatemaking}};

  EnterValue(atCamera, camera, 1, 1, field("", true));
  EXPECT_EQ(ws.actualCameraQuantity[1][1].value(), 500.0f);  // 2.5 x 200, unrounded
  ws.operationFlag[factor_flag::Camera(1, 1)] = 1;           // flagged: once
  EnterValue(atCamera, camera, 1, 1, field("", true));
  EXPECT_EQ(ws.actualCameraQuantity[1][1].value(), 2.5f);
  EnterValue(atCamera, camera, 1, 1, field(""));
  EXPECT_EQ(ws.actualCameraQuantity[1][1].value(), 2.5f);
  EnterValue(atCamera, camera, 1, 1, field("1E39"));  // beyond a single
  EXPECT_EQ(ws.actualCameraQuantity[1][1].value(), 2.5f);
  EnterValue(atCamera, camera, 1, 1, field("X1"));  // no number: 0
  EXPECT_EQ(ws.actualCameraQuantity[1][1].value(), 0.0f);

  // 300 x 200 passes the estimate's two bytes; the actual holds it.
  EnterValue(atPlates, plates, 1, 1, field("", true));
  EXPECT_EQ(ws.actualPlateCount[1][1], 60000);
  struct Typed {
    const char* text;
    int count;
  } typed[] = {{"2.5", 2}, {"3.5", 4}, {"-.5", 0}, {"7", 7}, {"9E9", 7}};
  for (const Typed& t : typed) {
    EnterValue(atPlates, plates, 1, 2, field(t.text));
    EXPECT_EQ(ws.actualPlateCount[1][2], t.count) << t.text;
  }
}

TEST_F(EntryRules, F2OnAColourWithoutAnEstimateCopiesZero) {
  ws.runCodeCount[1] = 2;
  ws.inkCode[2][1] = "  ";  // blank: not shown, takes a value
  ws.actualColourInk[2][1] = 5;
  const EntryContext atInk{block, ws, {EntryScreenId::kInk, 1}};
  InputField f2;
  f2.f2Pressed = 1;
  EnterValue(atInk, EntryScreenOf(EntryScreenId::kInk), 3, 1, f2);
  EXPECT_EQ(ws.actualColourInk[2][1].value(), 0.0f);
}

}  // namespace
}  // namespace torvane::costing::actbil
