// Press lines 1 to 3 of a run: plate sets with step and repeat, plates with
// masks and stripping, ink.  Every figure is worked by hand from the rates
// set up here; the comments show the working.
#include <gtest/gtest.h>

#include <string>

#include "centre_harness.h"
#include "estimate_test_util.h"
#include "estimating/centres.h"

namespace torvane::estimating {
namespace {

using namespace centre_harness;

void Param(PressRateRecord& p, int k, std::int16_t stored) {
  p.pressParam[static_cast<std::size_t>(k - 1)] = stored;
}

// A plate rate record at 10400 a year over 8 x 5 x 52 hours: 5.00 an hour;
// labour 20.00, markups 10 and 8 percent.
PlateRateRecord PlateRates() {
  PlateRateRecord q;
  q.annualCost = 10400;
  q.rateDivisorA = 8;
  q.rateDivisorB = 5;
  q.labourRate = 20;
  q.efficiencyPercent = 100;
  q.markupAPercent = 10;
  q.markupBPercent = 8;
  return q;
}

// ---- line 1: plate sets and step and repeat ----

struct PlateSetCase {
  std::string what;
  int sizes[3];  // N(1, m)
  double ratio = 1;
  int repeat = 1;
  int overtime = 0;
  int speedTenths = 0;
  float s10 = 0;      // step-and-repeat plate-set size
  double r1 = 0;      // plates made by step and repeat in run 1
  int extraSets = 0;  // extraPlateSets
  int stepKind = 0;   // stepRepeatKind
  int steps = 0;      // stepRepeatSteps
  float labourRate = 20;
  Figures expected;
  double sets1;  // plateSets(1) handed on
};

TEST(CentrePlateSets, SizesStepAndRepeatSpeedRepeatAndOvertime) {
  // Quantity 10000 at 2 copies a sheet; I(1..3) = 5000, 10000, 20000
  // impressions a set; P18, P19 = 2.50, 4.00 a plate; P21, P22 = 4, 2
  // plates an hour; P36, P37 = 8, 4 for the hand-made share.
  // SAR: S12 0.5 h, S8 0.25 h, S9 0.125 h, efficiency S5 50, labour S4
  // 10.00, rate 20800 / (8 x 5 x 52) + S1 1.00 = 11.00, markups S7 10, S6 5.
  const PlateSetCase cases[] = {
      // 1 set x 4 plates: materials 10.00; hours 4 / 4 + 1 x 4 / 8 = 1.5;
      // labour 30, equipment 7.50, base 47.50, A 4.75, B 52.25 x 8% = 4.18.
      {.what = "one size",
       .sizes = {4, 0, 0},
       .expected = {1.5, 30, 7.5, 10, 4.75, 4.18, 56.43},
       .sets1 = 1},
      // Ratio 2: sets 2 and 1; materials 2x4x2.5 + 1x2x4 = 28; hours
      // 2x4/4 + 2x(4/6x6)/8 + 1x2/2 + 1x(2/6x6)/4 = 4.5; base 140.50,
      // A 14.05, B 154.55 x 8% = 12.36.
      {.what = "two sizes, ratio 2",
       .sizes = {4, 2, 0},
       .ratio = 2,
       .expected = {4.5, 90, 22.5, 28, 14.05, 12.36, 166.91},
       .sets1 = 2},
      // Plate speed 5 tenths doubles the hours of "one size": 3.0.
      {.what = "speed 5 tenths",
       .sizes = {4, 0, 0},
       .speedTenths = 5,
       .expected = {3, 60, 15, 10, 8.5, 7.48, 100.98},
       .sets1 = 1},
      // Size 1 makes 2 of its 4 plates by step and repeat, 2 extra sets:
      // hand share 1 x (2 + 2/2 x 4) / 8 = 0.75, hours 1.75, x repeat 2 =
      // 3.5; materials 20; overtime 50 at OUT(6) 1.5: labour 3.5 x 25 =
      // 87.50; equipment 17.50; A 12.50, B 137.50 x 8% = 11.00.
      // Kind 2 with 3 steps: h = 0.5 + 0.25 + 2 x 0.125 = 1, / 50% = 2,
      // x 2 = 4; labour 4 x 12.50 = 50, equipment 44, A 9.40, B 103.40 x 5%
      // = 5.17.  Joined: labour 137.50, equipment 61.50, A 21.90, B 16.17.
      {.what = "step and repeat, repeat 2, overtime 50",
       .sizes = {4, 0, 0},
       .repeat = 2,
       .overtime = 50,
       .s10 = 1,
       .r1 = 2,
       .extraSets = 2,
       .stepKind = 2,
       .steps = 3,
       .expected = {7.5, 137.5, 61.5, 20, 21.9, 16.17, 257.07},
       .sets1 = 1},
      // Both plates of size 1 by step and repeat: no hand share, hours
      // 2 / 4 = 0.5.  The labour rate 15.03 is the single 15.0299997:
      // 0.5 hours cost 7.51 (a double rate gives 7.52).  Base 7.51 + 2.50 +
      // 5.00 = 15.01, A 1.50, B 16.51 x 8% = 1.32.
      {.what = "single labour rate",
       .sizes = {2, 0, 0},
       .s10 = 1,
       .r1 = 2,
       .labourRate = 15.03f,
       .expected = {0.5, 7.51, 2.5, 5, 1.5, 1.32, 17.83},
       .sets1 = 1},
  };
  for (const PlateSetCase& c : cases) {
    Harness h;
    h.ws.quantity = 10000;
    h.ws.copiesPerSheet = 2;
    h.ctx.quantityRatio = c.ratio;
    h.ws.partSettings[1] = c.repeat;
    h.ws.overtimePercent[1] = c.overtime;
    h.ws.plateSpeedTenths = c.speedTenths;
    h.ws.plateSetCounts[0] = {c.sizes[0], c.sizes[1], c.sizes[2]};
    h.ws.stepRepeatPlates[0] = c.r1;
    h.ws.extraPlateSets = c.extraSets;
    h.ws.stepRepeatKind = c.stepKind;
    h.ws.stepRepeatSteps = c.steps;
    h.press.plateSets = PlateRates();
    h.press.plateSets.labourRate = c.labourRate;
    h.press.plateSets.plateTable = {5000, 10000, 20000, 0, 0, 0, 0, 0};
    h.press.stepRepeat.annualCost = 20800;
    h.press.stepRepeat.stepRepeatParam = {1, 8, 5, 10, 50, 5, 10, 0.25f, 0.125f, c.s10, 0, 0.5f, 0};
    Param(h.ctx.runPress, 18, 250);
    Param(h.ctx.runPress, 19, 400);
    Param(h.ctx.runPress, 21, 4);
    Param(h.ctx.runPress, 22, 2);
    Param(h.ctx.runPress, 36, 8);
    Param(h.ctx.runPress, 37, 4);
    CostPressRun(h.ctx, 1);
    ExpectLine(h.results.PressLine(1, 1), c.expected, c.what);
    EXPECT_EQ(h.ws.PlateSets(1), c.sets1) << c.what;
    EXPECT_EQ(h.ws.PlateSets(3), 0) << c.what;
    EXPECT_FLOAT_EQ(h.results.totals.labour, float(c.expected.labour)) << c.what;
  }
}

TEST(CentrePlateSets, ImpressionsDecideTheSetsAndZeroCases) {
  // 10000 copies at 2 a sheet: 5000 impressions make one set, 4999 two.
  for (const auto& [impressions, sets] : {std::pair{5000.0f, 1.0}, std::pair{4999.0f, 2.0}}) {
    Harness h;
    h.ws.quantity = 10000;
    h.ws.copiesPerSheet = 2;
    h.ws.plateSetCounts[0] = {1, 0, 0};
    h.press.plateSets = PlateRates();
    h.press.plateSets.plateTable[0] = impressions;
    CostPressRun(h.ctx, 1);
    EXPECT_EQ(h.ws.PlateSets(1), sets) << impressions;
  }
  // No divisor, or no plates in any size: line 1 stays zero.
  Harness d;
  d.ws.plateSetCounts[0] = {4, 0, 0};
  d.press.plateSets = PlateRates();
  d.press.plateSets.rateDivisorA = 0;
  d.press.plateSets.plateTable[0] = 5000;
  Param(d.ctx.runPress, 18, 250);
  CostPressRun(d.ctx, 1);
  ExpectLine(d.results.PressLine(1, 1), {0, 0, 0, 0, 0, 0, 0}, "no divisor");
  // Plates in a size whose impressions are 0: division by zero.
  Harness z;
  z.ws.plateSetCounts[0] = {0, 3, 0};
  z.press.plateSets = PlateRates();
  EXPECT_RUN_ERROR(CostPressRun(z.ctx, 1), err::kDivisionByZero);
}

// ---- line 2: plates, masks and stripping ----

struct PlatesCase {
  std::string what;
  int run = 1;
  int singleRun = 0;
  int repeat = 1;
  int plateDigit = 0;  // flag digit 21
  int maskDigit = 0;   // flag digit 22
  int overtime = 0;
  int strip16 = 2;  // strippingCounts element 16
  float labourRate = 20;
  bool plates = true;  // the plates of the fixture (else none)
  Figures expected;
};

TEST(CentrePlates, KindsMasksStrippingRunsAndRepeat) {
  // Plate area P27 x P28 / 10000 = 50 x 40 / 10000 = 0.2; kinds 1, 2 at
  // 25 and 50 an area unit (5.00, 10.00 a plate) and 0.25, 0.75 hours a
  // plate.  Run 1: 2 plates of each kind; run 2: 3 of kind 1.  Mask 1
  // item 1: 3 at 2.50.  Stripping count 6 from the camera; 0.50 further
  // stripping hours.
  const PlatesCase cases[] = {
      // 2 x 5 + 2 x 10 + 3 x 2.50 = 37.50; the stripping count 6 + 2 at the
      // average of both runs' plates, (5 x 0.25 + 2 x 0.75) / 7:
      // 8 x 2.75 / 7 = 3.142857 + 0.5 = 3.642857 hours; labour
      // 72.86, equipment 18.21, base 128.57, A 12.86, B 141.43 x 8% = 11.31.
      {.what = "run 1", .expected = {3.642857, 72.86, 18.21, 37.5, 12.86, 11.31, 152.74}},
      // Overtime 50 at 1.5: labour 3.642857 x 25 = 91.07; base 146.78,
      // A 14.68, B 161.46 x 8% = 12.92.
      {.what = "run 1, overtime 50",
       .overtime = 50,
       .expected = {3.642857, 91.07, 18.21, 37.5, 14.68, 12.92, 174.38}},
      // Run 2 of two: its own 3 plates only, no masks, no hours: 15.00,
      // A 1.50, B 16.50 x 8% = 1.32.
      {.what = "run 2", .run = 2, .expected = {0, 0, 0, 15, 1.5, 1.32, 17.82}},
      // One run counts run 2's plates too: 37.50 + 15.00 = 52.50; A 14.36,
      // B 157.93 x 8% = 12.63.
      {.what = "single run",
       .singleRun = 1,
       .expected = {3.642857, 72.86, 18.21, 52.5, 14.36, 12.63, 170.56}},
      // Repeat 2: plates 30 x 2, masks exempt by digit 22 (7.50 once),
      // further stripping 0.5 x 2: 3.142857 + 1 = 4.142857 hours; labour
      // 82.86, equipment 20.71, base 171.07, A 17.11, B 188.18 x 8% = 15.05.
      {.what = "repeat 2, masks exempt",
       .repeat = 2,
       .maskDigit = 1,
       .expected = {4.142857, 82.86, 20.71, 67.5, 17.11, 15.05, 203.23}},
      // No plates and no stripping count: only the further 0.5 hours.  The
      // labour rate 15.03 is the single 15.0299997: 7.51, not 7.52.  Mask
      // 7.50; base 17.51, A 1.75, B 19.26 x 8% = 1.54.
      {.what = "single labour rate",
       .strip16 = 0,
       .labourRate = 15.03f,
       .plates = false,
       .expected = {0.5, 7.51, 2.5, 7.5, 1.75, 1.54, 20.80}},
  };
  for (const PlatesCase& c : cases) {
    Harness h;
    h.ctx.plan.singleRun = c.singleRun;
    h.ws.partSettings[1] = c.repeat;
    h.ws.operationFlags[1][21] = c.plateDigit;
    h.ws.operationFlags[1][22] = c.maskDigit;
    h.ws.overtimePercent[1] = c.overtime;
    h.ws.strippingCounts[15] = c.strip16;
    h.ws.side.strippingCount = c.plates ? 6 : 0;
    if (c.plates) {
      h.ws.plateKindCounts[0] = {2, 2, 0, 0};
      h.ws.plateKindCounts[1] = {3, 0, 0, 0};
    }
    h.ws.stripHundredths = 50;
    h.ws.maskCounts[0][0] = 3;
    h.press.maskPrices[0][0] = 2.5f;
    h.press.plates = PlateRates();
    h.press.plates.labourRate = c.labourRate;
    h.press.plates.plateTable = {25, 50, 0, 0, 0.25f, 0.75f, 0, 0};
    Param(h.ctx.runPress, 27, 50);
    Param(h.ctx.runPress, 28, 40);
    CostPlates(h.ctx, c.run);
    ExpectLine(h.results.PressLine(c.run, 2), c.expected, c.what);
  }
}

// Each figure is a single before the next formula uses it.  The stripping
// weight: 3 plates at 0.1 hours (the single 0.100000001) weigh the single
// 0.300000012, so 7 x 0.300000012 / 3 = 0.70000005 hours (held in double
// the weight gave 0.69999999).  The plate area: 10 x 13 / 10000 is the
// single 0.00130000000; one plate at 25 costs 0.325000018 (with the area in
// double, 0.324999988: the other side of the half cent, 0.32 for 0.33).
TEST(CentrePlates, TheStrippingWeightAndThePlateAreaAreSinglesBeforeTheyAreUsed) {
  Harness weight;
  weight.ws.plateKindCounts[0] = {3, 0, 0, 0};
  weight.ws.side.strippingCount = 7;
  weight.press.plates = PlateRates();
  weight.press.plates.plateTable = {25, 0, 0, 0, 0.1f, 0, 0, 0};
  Param(weight.ctx.runPress, 27, 10);
  Param(weight.ctx.runPress, 28, 13);
  CostPlates(weight.ctx, 1);
  EXPECT_EQ(weight.results.PressLine(1, 2).hours.value(), 0.70000005f);

  Harness area;
  area.ws.plateKindCounts[0] = {1, 0, 0, 0};
  area.press.plates = PlateRates();
  area.press.plates.plateTable = {25, 0, 0, 0, 0, 0, 0, 0};
  Param(area.ctx.runPress, 27, 10);
  Param(area.ctx.runPress, 28, 13);
  CostPlates(area.ctx, 1);
  EXPECT_EQ(area.results.PressLine(1, 2).materials.value(), 0.325000018f);
}

TEST(CentrePlates, NoDivisorLeavesTheLineZeroButCountsTheStripping) {
  Harness h;
  h.ws.plateKindCounts[0] = {2, 0, 0, 0};
  h.ws.strippingCounts[15] = 4;
  h.press.plates = PlateRates();
  h.press.plates.rateDivisorB = 0;
  h.press.plates.plateTable[0] = 25;
  CostPlates(h.ctx, 1);
  ExpectLine(h.results.PressLine(1, 2), {0, 0, 0, 0, 0, 0, 0}, "no divisor");
  EXPECT_EQ(h.ws.side.strippingCount, 4);
}

// ---- line 3: ink ----

struct InkCase {
  std::string what;
  int run = 1;
  int singleRun = 0;
  std::string runCode1 = "  ";
  std::string inks1[2];
  std::string inks2[2];
  char sides1 = ' ', sides2 = ' ';
  int jobClass = 1;
  double materials, markupA, markupB, total;
};

void SetInks(PartWorkingSet& ws, int run, const std::string (&codes)[2]) {
  auto& row = ws.inkCodes[static_cast<std::size_t>(run - 1)];
  row.fill("  ");
  row[0] = codes[0];
  row[1] = codes[1];
  ws.inkCount[static_cast<std::size_t>(run - 1)] =
      (IsInkCode(codes[0]) ? 1 : 0) + (IsInkCode(codes[1]) ? 1 : 0);
}

TEST(CentreInk, CodesCoverageRunCodeBackingAndWashUp) {
  // Sheet area A = 1000 copies x 20.000 x 25.000 in = 500000.  Ink kind 1:
  // mileage 1000, price 500 (5.00), ink factor 10, make-ready ink P35 0.40.
  // Coverage A 20, C 40, J 100.  "1A": (10 / 10000 x 0.2 x 500000 + 0.4)
  // x 5 = 502.00; "1J": (500 + 0.4) x 5 = 2502.00.  Run code "2C": factor
  // 3, divisor 30: 40 x 3 x 10 / (30 x 100000) x 500000 = 200.  Wash-up
  // 500000 x 1 / 10000 = 50 a side.  Markups 100 and 60 tenths: 10 and 6.
  const InkCase cases[] = {
      // 3004.00, A 300.40, B 3304.40 x 6% = 198.26.
      {.what = "letters A and J",
       .inks1 = {"1A", "1J"},
       .inks2 = {"  ", "  "},
       .materials = 3004,
       .markupA = 300.4,
       .markupB = 198.26,
       .total = 3502.66},
      // One run: run 1's run code and "1A", run 2's "1J", one wash-up:
      // 200 + 502 + 2502 + 50 = 3254, A 325.40, B 3579.40 x 6% = 214.76.
      {.what = "one run, run code, wash-up",
       .singleRun = 1,
       .runCode1 = "2C",
       .inks1 = {"1A", "  "},
       .inks2 = {"1J", "  "},
       .sides2 = '1',
       .materials = 3254,
       .markupA = 325.4,
       .markupB = 214.76,
       .total = 3794.16},
      // Run 1 of two, backed ("1"): 502 x 1.05 = 527.10, A 52.71, B 579.81
      // x 6% = 34.79.  An unknown letter and digit 9 add nothing.
      {.what = "backed run 1 of two",
       .inks1 = {"1A", "1K"},
       .inks2 = {"1J", "  "},
       .sides1 = '1',
       .materials = 527.1,
       .markupA = 52.71,
       .markupB = 34.79,
       .total = 614.6},
      // Run 2 of two counts only its own codes, unbacked: 2502, A 250.20,
      // B 2752.20 x 6% = 165.13.
      {.what = "run 2 of two",
       .run = 2,
       .runCode1 = "2C",
       .inks1 = {"1A", "  "},
       .inks2 = {"1J", "9A"},
       .sides1 = '1',
       .materials = 2502,
       .markupA = 250.2,
       .markupB = 165.13,
       .total = 2917.33},
      {.what = "job class 0",
       .runCode1 = "2C",
       .inks1 = {"1A", "1J"},
       .inks2 = {"  ", "  "},
       .jobClass = 0,
       .materials = 0,
       .markupA = 0,
       .markupB = 0,
       .total = 0},
  };
  for (const InkCase& c : cases) {
    Harness h;
    h.ws.jobClass = c.jobClass;
    h.ctx.plan.singleRun = c.singleRun;
    h.ws.sheetWidth = 20000;
    h.ws.sheetLength = 25000;
    h.ws.inkFactor = 10;
    h.ws.runCode = {c.runCode1, "  "};
    SetInks(h.ws, 1, c.inks1);
    SetInks(h.ws, 2, c.inks2);
    h.ws.sidesCode1 = c.sides1;
    h.ws.sidesCode2 = c.sides2;
    InkRateRecord& ink = h.press.ink;
    ink.inkMileage[0] = 1000;
    ink.inkPrice[0] = 500;
    ink.runCodeFactor[1] = 3;
    ink.runCodeDivisor[1] = 30;
    ink.washUpInk = 1;
    ink.washUpDivisor = 10000;
    ink.markupATenths = 100;
    ink.markupBTenths = 60;
    ink.secondSideTenths = 500;
    h.press.coverage.coverageFactor = {20, 0, 40, 0, 0, 0, 0, 0, 0, 100};
    Param(h.ctx.runPress, 35, 40);
    CostInk(h.ctx, c.run);
    ExpectLine(h.results.PressLine(c.run, 3), {0, 0, 0, c.materials, c.markupA, c.markupB, c.total},
               c.what);
    EXPECT_FLOAT_EQ(h.results.totals.materials, float(c.materials)) << c.what;
    EXPECT_FLOAT_EQ(h.results.totals.hours, 0) << c.what;
  }
}

TEST(CentreInk, OneRunAddsBothRunsInksToOneStoredSum) {
  // A single run: run 1's "1A" and run 2's "1B" on one stored sum.  A =
  // 12500 x 25.000 x 38.000 in = 11875000; kind 1: ink factor 7, mileage
  // 13, price 1.37, coverage A 20 and B 35: 7 / 130 x 0.20 x A x 1.37 =
  // 175201.923 (stored 175201.921875) and x 0.35 = 306603.365.  Added to
  // the stored sum: 481805.287 stores as 481805.28125, 481805.28 to cents.
  // (Each run's ink stored apart first, 175201.921875 + 306603.375 stores
  // as 481805.3125: 481805.31.)  No markups.
  Harness h;
  h.ws.jobClass = 1;
  h.ctx.plan.singleRun = 1;
  h.ws.quantity = 12500;
  h.ws.sheetWidth = 25000;
  h.ws.sheetLength = 38000;
  h.ws.inkFactor = 7;
  h.ws.runCode = {"  ", "  "};
  SetInks(h.ws, 1, {"1A", "  "});
  SetInks(h.ws, 2, {"1B", "  "});
  h.press.ink.inkMileage[0] = 13;
  h.press.ink.inkPrice[0] = 137;
  h.press.coverage.coverageFactor = {20, 35, 0, 0, 0, 0, 0, 0, 0, 0};
  CostInk(h.ctx, 1);
  EXPECT_FLOAT_EQ(h.results.PressLine(1, 3).materials, 481805.28f);
  EXPECT_FLOAT_EQ(h.results.PressLine(1, 3).total, 481805.28f);
}

}  // namespace
}  // namespace torvane::estimating
