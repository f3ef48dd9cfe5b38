// The cost centres, each run on a hand-built working set with rates held
// in memory, against figures worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "centre_harness.h"
#include "estimate_test_util.h"
#include "estimating/centres.h"

namespace torvane::estimating {
namespace {

using namespace centre_harness;

// ---- bindery ----

BinderyRateRecord BinderyOperation(int method, float stepMode, double annual) {
  // 10400 a year over 2080 hours is 5.00 an hour, and labour is 20.00, so an hour on the slot adds
  // 25.00 before markups. Efficiency 100 leaves the hours as computed. The two markups compound:
  // 47.50 takes 4.75, then 52.25 takes 5.225, rounded to 5.23, for a total of 57.48.
  BinderyRateRecord r;
  r.operationName = "FOLDING             ";
  r.annualCost = annual;
  r.rateDivisorA = 8;
  r.rateDivisorB = 5;
  r.efficiencyPercent = 100;
  r.markupAPercent = 10;
  r.markupBPercent = 10;
  r.costingMethod = static_cast<std::int16_t>(method);
  // In table order: 0.001 hours a count, 250 counts a lot, 0.01 of material a piece and 2000
  // pieces an hour. A quantity of 1000 therefore takes 0.5 step hours a lot and 10.00 of material.
  r.costTable = {0.001f, 250, 0.01f, 2000, 0};  // step 1 only
  r.labourRate = 20;
  r.stepMode = stepMode;
  return r;
}

// The rows fill the members by position, so a member added in the middle shifts every value after
// it. The expected figures run hours, labour, hourly cost, materials, markup A, markup B, total.
struct BinderyCase {
  std::string what;
  int method;
  float stepMode;
  double annual;
  int overtime = 0;
  int repeat = 1;
  int slotFlag = 0;
  double unitFactor = 1;
  Figures expected;
};

// Step mode 1 takes the 0.5 step hours once instead of once a lot. Method 2 works on a quantity of
// 4: 0.5 + 2 x 4 / 2000 = 0.504 hours and 4 x 0.01 = 0.04 of material. Method 3 also multiplies by
// the third factor, giving 8, so 0.508 hours and 0.08.
TEST(CentreBindery, MethodsStepModesOvertimeAndRepeat) {
  // 500 counts at 250 a lot: 2 lots of 0.5 step hours; 500 x 0.001 count hours.
  const BinderyCase cases[] = {
      {"method 1, lots weighted", 1, 0, 10400, 0, 1, 0, 1, {1.5, 30, 7.5, 10, 4.75, 5.23, 57.48}},
      {"method 1, largest step", 1, 1, 10400, 0, 1, 0, 1, {1.0, 20, 5, 10, 3.5, 3.85, 42.35}},
      {"method 4 as method 1", 4, 0, 10400, 0, 1, 0, 1, {1.5, 30, 7.5, 10, 4.75, 5.23, 57.48}},
      {"method 7 as method 1", 7, 0, 10400, 0, 1, 0, 1, {1.5, 30, 7.5, 10, 4.75, 5.23, 57.48}},
      {"method 2, per thousand",
       2,
       0,
       10400,
       0,
       1,
       0,
       4,
       {0.504, 10.08, 2.52, 0.04, 1.26, 1.39, 15.29}},
      {"method 3, third factor 2",
       3,
       0,
       10400,
       0,
       1,
       0,
       4,
       {0.508, 10.16, 2.54, 0.08, 1.28, 1.41, 15.47}},
      // Half the hours at 1.5 times the rate.
      {"overtime 50", 1, 0, 10400, 50, 1, 0, 1, {1.5, 37.5, 7.5, 10, 5.5, 6.05, 66.55}},
      {"repeat 2", 1, 0, 10400, 0, 2, 0, 1, {3.0, 60, 15, 20, 9.5, 10.45, 114.95}},
      {"repeat 2, slot exempt", 1, 0, 10400, 0, 2, 1, 1, {1.5, 30, 7.5, 10, 4.75, 5.23, 57.48}},
      // The rate 1352 / 2080 = 0.65 is stored as the single 0.64999998:
      // 1.5 hours cost 0.97, not the 0.98 a double rate gives.
      {"single rate", 1, 0, 1352, 0, 1, 0, 1, {1.5, 30, 0.97, 10, 4.1, 4.51, 49.58}},
  };
  // A new harness for each row keeps one case's totals out of the next; the markup B total checked
  // below is that of a single slot.
  for (const BinderyCase& c : cases) {
    Harness h;
    h.rates.bindery[5] = BinderyOperation(c.method, c.stepMode, c.annual);
    h.ws.overtimePercent[3] = c.overtime;
    h.ws.partSettings[1] = c.repeat;
    h.ws.operationFlags[1][26] = c.slotFlag;
    h.ws.unitFactor = c.unitFactor;
    WorkingBinderySlot& slot = h.ws.binderySlots[0];
    // Operation 5 sits in slot 1, so the checks below also show that the line and the name are
    // filed by slot number, not by operation number.
    slot.binderyOperation = 5;
    slot.stepCounts = {500, 0, 0};
    slot.stepQuantities = {1000, 0, 0};
    slot.thirdMethodFactor = 2;
    CostBindery(h.ctx);
    ExpectLine(h.results.BinderySlot(1), c.expected, c.what);
    EXPECT_EQ(h.results.binderySlotName[1].value_or(""), "FOLDING             ") << c.what;
    EXPECT_FLOAT_EQ(h.results.totals.markupB, float(c.expected.markupB)) << c.what;
  }
}

// The quote's sum is cut to a whole number: 2.0005 + 0.999 = 2.9995 gives 2, so a sliver above a
// whole lot starts no new one. The hours are 4001 x 0.001 = 4.001 plus 0.5 a lot: 5.501 for the
// calculation, 5.001 for the quote.
TEST(CentreBindery, LotConstantOfThePolicy) {
  // 4001 counts at 2000 a lot are 2.0005 lots: 3 for the calculation, 2 for
  // the quote's 0.999.
  for (const auto& [policy, lots] : {std::pair{kCalcKavPolicy, 3}, std::pair{kQuotePolicy, 2}}) {
    Harness h;
    h.policy = policy;
    BinderyRateRecord rate = BinderyOperation(1, 0, 10400);
    rate.costTable = {0.001f, 2000, 0, 2000, 0};
    h.rates.bindery[1] = rate;
    h.ws.binderySlots[0].binderyOperation = 1;
    h.ws.binderySlots[0].stepCounts = {4001, 0, 0};
    h.ws.binderySlots[0].stepQuantities = {1000, 0, 0};
    CostBindery(h.ctx);
    EXPECT_NEAR(h.results.BinderySlot(1).hours, 4.001 + 0.5 * lots, 1e-5);
  }
}

// Slots 1, 2 and 4 give 3 + 2 + 1 = 6 percent; with slot 3 it would be 11. Spoilage thus depends
// on an operation being chosen, not on the slot being costed. The sum also feeds CostPaper, which
// adds sheets for it, so a change here moves the paper line too.
TEST(CentreBindery, EmptyAndUnusedSlotsCostNothingAndSpoilageCounts) {
  Harness h;
  h.rates.bindery[1] = BinderyOperation(1, 0, 10400);
  h.rates.bindery[2] = BinderyOperation(1, 0, 10400);
  h.rates.bindery[2].operationName = std::string(20, ' ');  // not in use
  h.rates.bindery[3] = BinderyOperation(1, 0, 10400);
  // Skipping the step avoids dividing the 1000 pieces by zero, and it drops the step's count hours
  // and its 10.00 of material as well.
  h.rates.bindery[3].costTable[3] = 0;  // step 1 has no hourly output
  const auto slot = [&](int s, double op, double spoilage) {
    WorkingBinderySlot& w = h.ws.binderySlots[static_cast<std::size_t>(s - 1)];
    w.binderyOperation = op;
    w.spoilagePercent = spoilage;
    w.stepCounts = {500, 0, 0};
    w.stepQuantities = {1000, 0, 0};
  };
  slot(1, 2, 3);  // blank name: not costed, its spoilage counts
  slot(2, 1, 2);
  slot(3, 0, 5);  // empty: its spoilage does not count
  slot(4, 3, 1);  // the only step skipped: hours 0, no materials
  CostBindery(h.ctx);
  EXPECT_EQ(h.ws.side.partSpoilage, 6);
  EXPECT_FLOAT_EQ(h.results.BinderySlot(1).total, 0);
  EXPECT_FLOAT_EQ(h.results.BinderySlot(2).total, 57.48f);
  EXPECT_FLOAT_EQ(h.results.BinderySlot(3).total, 0);
  EXPECT_FLOAT_EQ(h.results.BinderySlot(4).total, 0);
  // An operation with a blank name leaves the slot's name unset; the camera, by contrast, stores
  // the blank name.
  EXPECT_FALSE(h.results.binderySlotName[1].has_value());
}

TEST(CentreBindery, ZeroEfficiencyIsDivisionByZero) {
  Harness h;
  h.rates.bindery[1] = BinderyOperation(1, 0, 10400);
  h.rates.bindery[1].efficiencyPercent = 0;
  // The test enters no counts: choosing the operation is enough to reach the division by the
  // efficiency.
  h.ws.binderySlots[0].binderyOperation = 1;
  EXPECT_RUN_ERROR(CostBindery(h.ctx), err::kDivisionByZero);
}

// ---- outside items and typesetting ----

void Item(Harness& h, int i, char cls, char scale, float amount) {
  // Items are numbered from 1 and the array from 0, so i must be at least 1.
  WorkingOutsideItem& item = h.ws.items[static_cast<std::size_t>(i - 1)];
  item.itemClass = cls;
  item.scaleFlag = scale;
  item.amount = amount;
}

// O takes 10 percent markup B on 100 + 50. E takes 20 percent markup A on 100, then 10 percent B
// on 120. D takes 5 percent B on 40. X reaches none of the three lines, and the markup B total
// stays at 15 + 12 + 2 = 29. The amounts are kept in outsideBase and in the line total, not in
// materials.
TEST(CentreOutside, ClassesMarkupsScaleAndRepeat) {
  // OUT(1..5) = 10, 10, 5, 20, 0.
  Harness h;
  Item(h, 1, 'O', ' ', 100);
  Item(h, 2, 'O', ' ', 50);
  Item(h, 3, 'E', ' ', 100);
  Item(h, 4, 'D', ' ', 40);
  Item(h, 5, 'X', ' ', 99);
  CostOutsideItems(h.ctx);
  ExpectLine(h.results.Line(4), {0, 0, 0, 0, 0, 15, 165}, "O");
  ExpectLine(h.results.Line(5), {0, 0, 0, 0, 20, 12, 132}, "E");
  ExpectLine(h.results.Line(6), {0, 0, 0, 0, 0, 2, 42}, "D");
  EXPECT_FLOAT_EQ(h.results.outsideBase[4], 150);
  EXPECT_FLOAT_EQ(h.results.totals.markupB, 29);
  EXPECT_FLOAT_EQ(h.results.totals.markupA, 20);
  EXPECT_FLOAT_EQ(h.results.totals.materials, 0);

  // Ratio 2 and repeat 3 with item 1's digit 0, the others exempt: "N"
  // counts once, unscaled.
  Harness q;
  q.ctx.quantityRatio = 2;
  q.ws.partSettings[1] = 3;
  for (int d = 39; d <= 44; ++d) q.ws.operationFlags[1][static_cast<std::size_t>(d)] = 1;
  Item(q, 1, 'O', ' ', 10);   // 10 x 2 x 3
  Item(q, 2, 'O', 'N', 100);  // 100 once
  // The ratio is applied before rounding: rounding 0.125 to cents first would end at 0.24 or 0.26.
  // The repeat would make it 0.75, but this item is exempt.
  Item(q, 3, 'E', ' ', 0.125f);
  CostOutsideItems(q.ctx);
  EXPECT_FLOAT_EQ(q.results.outsideBase[4], 160);
  EXPECT_FLOAT_EQ(q.results.outsideBase[5], 0.25f);  // 0.125 x 2, to cents
}

TypesettingRates TypeRates() {
  // The braces zero all kinds, so only index 1, which is kind 2, can be costed. Its two hourly
  // costs add up to 10: 45 units take 1.5 hours, with 30.00 of labour and 15.00 of hourly cost.
  TypesettingRates r{};
  r[1].hourlyRate = 20;
  r[1].hourlyCost1 = 4;
  r[1].hourlyCost2 = 6;
  r[1].unitsPerHour = 30;
  r[1].markupAPercent = 10;
  r[1].markupBPercent = 10;
  return r;
}

// Overtime raises labour alone: 0.75 hours at 20 and 0.75 at 30 make 37.50, while the hourly cost
// stays 15.00. The markups follow: 5.25 on 52.50, then 5.775 on 57.75, rounded to 5.78. Kind 1 has
// units but no units per hour, and must come out at zero instead of raising a division by zero.
TEST(CentreTypesetting, KindsOvertimeAndRepeat) {
  struct Case {
    std::string what;
    int overtime;
    int repeat;
    Figures expected;
  } const cases[] = {
      {"45 units at 30 an hour", 0, 1, {1.5, 30, 15, 0, 4.5, 4.95, 54.45}},
      {"overtime 50", 50, 1, {1.5, 37.5, 15, 0, 5.25, 5.78, 63.53}},
      {"repeat 2", 0, 2, {3.0, 60, 30, 0, 9, 9.9, 108.9}},
  };
  for (const Case& c : cases) {
    Harness h;
    h.rates.typesetting = TypeRates();
    h.ws.typesettingUnits = {10, 45, 10};  // kinds 1 and 3 have no units per hour
    h.ws.overtimePercent[0] = c.overtime;
    h.ws.partSettings[1] = c.repeat;
    h.ctx.quantityRatio = 2;  // does not enter
    CostTypesetting(h.ctx);
    ExpectLine(h.results.Line(2), c.expected, c.what);
    ExpectLine(h.results.Line(1), {0, 0, 0, 0, 0, 0, 0}, c.what);
    EXPECT_TRUE(h.messages.lines.empty());
  }
}

// Units are entered but no rates are set: this must end in a message and a zero line, not in a run
// error. The text is compared whole, its three leading spaces included.
TEST(CentreTypesetting, NoRatesShowsTheMessageAndCostsNothing) {
  Harness h;
  h.ws.typesettingUnits = {10, 45, 10};
  CostTypesetting(h.ctx);
  EXPECT_EQ(h.messages.lines, std::vector<std::string>{"   TYPESETTING DATA FILE NOT FOUND"});
  EXPECT_FLOAT_EQ(h.results.Line(2).total, 0);
}

// ---- camera ----

CameraRateRecord CameraOperation() {
  CameraRateRecord r;
  r.operationName = "NEGATIVES      ";
  r.annualCost = 10400;
  r.labourRate = 10;
  r.cameraParam = {8, 5, 50, 100, 0, 0};  // 0.5 hours per further count
  // The table is flat, 30 columns to a size, both numbered from 1: at(1, 27) is index 26, the
  // entry cleared below to force a division by zero. Values are in hundredths, so 2000 is 20.00.
  const auto at = [](int size, int column) { return (size - 1) * 30 + column - 1; };
  r.timeTable[at(1, 3)] = 100;    // item 3 costed
  r.timeTable[at(1, 15)] = 50;    // 0.50 and
  r.timeTable[at(1, 21)] = 25;    // 0.25 material per count
  r.timeTable[at(1, 27)] = 2000;  // 20 counts an hour
  r.strippingSize = {1, 0, 0};
  return r;
}

// Speed changes the time only: 40 counts at 20 an hour are 2 hours at speed 10 and 4 at speed 5,
// while material stays 40 x 0.75 = 30.00. No markup enters, so the total is 20 + 10 + 30 = 60.
// Digit 5 at 1 keeps the repeat from both the counts and the stripping count.
TEST(CentreCamera, SpeedsRepeatStrippingAndFurtherCount) {
  struct Case {
    std::string what;
    double speed;
    int digit5;
    int repeat;
    double furtherCount;
    Figures expected;
    double strippingCount;
  } const cases[] = {
      {"speed 10", 10, 1, 2, 0, {2, 20, 10, 30, 0, 0, 60}, 7},
      {"speed 5", 5, 1, 2, 0, {4, 40, 20, 30, 0, 0, 90}, 7},
      {"speed 0 as 10", 0, 1, 2, 0, {2, 20, 10, 30, 0, 0, 60}, 7},
      {"speed 15 as 10", 15, 1, 2, 0, {2, 20, 10, 30, 0, 0, 60}, 7},
      {"repeat 2", 10, 0, 2, 0, {4, 40, 20, 60, 0, 0, 120}, 14},
      // 3 further counts at 0.5 hours; their digit 3n - 1 is digit 5 too, so
      // the further count is exempt from the repeat as well.
      {"further count", 10, 1, 2, 3, {3.5, 35, 17.5, 30, 0, 0, 82.5}, 7},
  };
  for (const Case& c : cases) {
    Harness h;
    h.rates.camera[2] = CameraOperation();
    // Operation 2, size 1, item 3, counted from 0; item 3 is the one the rate record marks as
    // costed.
    h.ws.cameraWork[1][0][2] = 40;
    h.ws.cameraFactors[1][0] = c.speed;
    h.ws.cameraCounts[1] = c.furtherCount;
    h.ws.partSettings[1] = c.repeat;
    h.ws.operationFlags[1][5] = c.digit5;
    h.ws.strippingCounts[3] = 7;  // operation 2, size 1
    CostCamera(h.ctx);
    ExpectLine(h.results.CameraOperation(2), c.expected, c.what);
    EXPECT_EQ(h.ws.side.strippingCount, c.strippingCount) << c.what;
    EXPECT_EQ(h.results.cameraOperationName[2].value_or(""), "NEGATIVES      ");
  }
}

TEST(CentreCamera, EmptyFileAndBlankNames) {
  Harness h;
  h.rates.cameraFile = false;
  // The old count must be cleared even when the file is missing and nothing is costed, or it would
  // carry over.
  h.ws.side.strippingCount = 9;
  h.ws.cameraWork[1][0][2] = 40;
  CostCamera(h.ctx);
  EXPECT_EQ(h.messages.lines, std::vector<std::string>{"CAMERA FILE NOT FOUND"});
  EXPECT_EQ(h.ws.side.strippingCount, 0);

  Harness b;
  b.rates.camera[2] = CameraOperation();
  b.rates.camera[2].operationName = std::string(15, ' ');
  b.ws.cameraWork[1][0][2] = 40;
  CostCamera(b.ctx);
  EXPECT_FLOAT_EQ(b.results.CameraOperation(2).total, 0);
  // The fallback "x" tells an unset name from a blank one.
  EXPECT_EQ(b.results.cameraOperationName[2].value_or("x"), std::string(15, ' '));

  Harness z;
  z.rates.camera[2] = CameraOperation();
  z.rates.camera[2].timeTable[26] = 0;  // no counts per hour
  z.ws.cameraWork[1][0][2] = 40;
  EXPECT_RUN_ERROR(CostCamera(z.ctx), err::kDivisionByZero);
}

// ---- press run: plate counts ----

void Param(PressRateRecord& p, int k, std::int16_t stored) {
  p.pressParam[static_cast<std::size_t>(k - 1)] = stored;
}

void Inks(Harness& h, int run, int colours, bool runCode) {
  // Codes and count are set together. With 7 colours all six codes are filled and inkCount alone
  // holds the 7. The run code is apart from the inks and adds a plate of its own: 4 inks and a run
  // code make 5.
  auto& codes = h.ws.inkCodes[static_cast<std::size_t>(run - 1)];
  for (int i = 0; i < 6; ++i) codes[static_cast<std::size_t>(i)] = i < colours ? "1A" : "  ";
  h.ws.inkCount[static_cast<std::size_t>(run - 1)] = colours;
  h.ws.runCode[static_cast<std::size_t>(run - 1)] = runCode ? "1A" : "  ";
}

// With divisors, plates round up: 5 inks at 2 a plate are 3, and 7 at 5 are 2. The second side's
// plates are not added on top: 4 and 3 inks give 2, not 4. Sides B adds 2 plates on a single run,
// but 1 to each of two runs: 2 + 1 and 3 + 1. Sides 2 leaves run 1 at its 2 inks.
TEST(CentrePress, CountRunPlates) {
  struct Case {
    std::string what;
    int p29, p30, p31, p17;
    int colours1, colours2;
    bool runCode1;
    int singleRun;
    char sides;
    int run;
    double plates;
  } const cases[] = {
      {"a plate per unit", 0, 0, 0, 0, 4, 0, true, 1, ' ', 1, 5},
      {"sides 1 on one run", 0, 0, 0, 0, 4, 0, true, 1, '1', 1, 6},
      {"sides B on one run", 0, 0, 0, 0, 4, 0, true, 1, 'B', 1, 7},
      {"side divisors 4 and 3", 1, 2, 2, 0, 4, 3, false, 1, ' ', 1, 2},
      {"side divisors 5 and 3", 1, 2, 2, 0, 5, 3, false, 1, ' ', 1, 3},
      {"no second side, 7 at 5", 1, 2, 2, 5, 7, 0, false, 1, ' ', 1, 2},
      {"two runs, sides B, run 1", 0, 0, 0, 0, 2, 3, false, 0, 'B', 1, 3},
      {"two runs, sides B, run 2", 0, 0, 0, 0, 2, 3, false, 0, 'B', 2, 4},
      {"two runs, sides 2, run 1", 0, 0, 0, 0, 2, 3, false, 0, '2', 1, 2},
  };
  for (const Case& c : cases) {
    Harness h;
    // Job class 0 has no plates, so without this line the rows would all count 0.
    h.ws.jobClass = 1;
    Param(h.ctx.runPress, 29, static_cast<std::int16_t>(c.p29));
    Param(h.ctx.runPress, 30, static_cast<std::int16_t>(c.p30));
    Param(h.ctx.runPress, 31, static_cast<std::int16_t>(c.p31));
    Param(h.ctx.runPress, 17, static_cast<std::int16_t>(c.p17));
    Inks(h, 1, c.colours1, c.runCode1);
    Inks(h, 2, c.colours2, false);
    h.ctx.plan.singleRun = c.singleRun;
    h.ws.sidesCode2 = c.sides;
    CostPressRun(h.ctx, c.run);
    EXPECT_EQ(h.ws.RunPlates(c.run), c.plates) << c.what;
  }
}

TEST(CentrePress, JobClassZeroHasNoPlates) {
  Harness h;
  Inks(h, 1, 4, true);
  CostPressRun(h.ctx, 1);
  EXPECT_EQ(h.ws.RunPlates(1), 0);
}

// ---- paper and press time ----

TEST(CentrePaper, ZeroRunEfficiencyIsDivisionByZero) {
  Harness h;
  h.ws.jobClass = 1;
  h.ws.runEfficiencyPercent = 0;
  h.paper.price.paperPrice = 40;
  EXPECT_RUN_ERROR(CostPaper(h.ctx, 1), err::kDivisionByZero);
}

TEST(CentrePaper, PaperOnlyFromThePartsPriceWithMarkups) {
  // Job class 0: 1000 copies, 2 per sheet, 1 sheet per stock sheet, 40.00 a
  // thousand; 5 percent bindery spoilage adds 50 sheets: 550 sheets, 22.00.
  Harness h;
  h.ws.copiesPerSheet = 2;
  // The 5 percent is taken on the 1000 copies, not on the 500 sheets, which would give 525 sheets
  // and 21.00.
  h.ws.side.partSpoilage = 5;
  h.paper.price.paperPrice = 40;
  h.press.paper.paperParam4 = 10;  // markup A
  h.press.paper.paperParam3 = 10;  // markup B
  CostPaper(h.ctx, 1);
  ExpectLine(h.results.PressLine(1, 4), {0, 0, 0, 22, 2.2, 2.42, 26.62}, "paper");
  EXPECT_FLOAT_EQ(h.ws.side.stockSheets, 550);
  ExpectLine(h.results.PressLine(1, 5), {0, 0, 0, 0, 0, 0, 0}, "no press time");

  // A stock factor of 1.14 takes markup B unrounded on materials + A.
  Harness f;
  f.ws.copiesPerSheet = 2;
  // Without spoilage 500 sheets cost 20.00. Markup B comes from the factor's part above 1: 22 x
  // 0.14 = 3.08. The check allows a small tolerance because 1.14 has no exact single.
  f.paper.price = {40, 1.14f};
  f.press.paper.paperParam4 = 10;
  CostPaper(f.ctx, 1);
  const CostLine& line = f.results.PressLine(1, 4);
  EXPECT_FLOAT_EQ(line.materials, 20);
  EXPECT_FLOAT_EQ(line.markupA, 2);
  EXPECT_NEAR(line.markupB, 22 * 0.14, 1e-5);
  EXPECT_FLOAT_EQ(line.total, 25.08f);
}

TEST(CentrePaper, ZeroQuantityCostsNoPaperAndNoStockSheets) {
  Harness h;
  // A ratio of 0 leaves no copies; the result must be plain zeros, although a paper price is set.
  h.ctx.quantityRatio = 0;
  h.paper.price.paperPrice = 40;
  CostPaper(h.ctx, 1);
  EXPECT_FLOAT_EQ(h.results.PressLine(1, 4).total, 0);
  EXPECT_FLOAT_EQ(h.ws.side.stockSheets, 0);
}

}  // namespace
}  // namespace torvane::estimating
