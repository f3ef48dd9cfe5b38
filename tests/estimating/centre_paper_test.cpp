// The paper lines of a run: the paper stock (line 4) priced through the
// stock lookup over inventory files on disk, and the press time (line 5)
// with make-ready, spoilage, slow ink classes and the efficiency.  The
// figures are worked by hand; the comments show the working.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "centre_harness.h"
#include "estimate_test_util.h"
#include "estimating/centres.h"
#include "estimating/inventory.h"
#include "support/estimate_fixtures.h"

namespace torvane::estimating {
namespace {

using namespace centre_harness;

// Two stock items: 2040 sells at 40.00 a unit in column 1 and has no
// product code; 3050 has product code 7 ("M" units, markup 20 percent in
// column 1), cost price 30.00 a unit of kind "M" and a 5 percent break
// above 10 units.
void WriteInventory(const ScratchDataDir& data) {
  testing::InventoryItemRow plain;
  plain.stockNumber = "2040";
  plain.description = "OFFSET WHITE 70";
  plain.sellingPrice[0] = 40;
  testing::InventoryItemRow coded;
  coded.stockNumber = "3050";
  coded.description = "GLOSS COATED 100";
  coded.productCode = 7;
  coded.sellingPrice[0] = 99;  // not used: the product code prices it
  coded.costPrice[1] = 30;
  coded.breakQuantity[0] = 10;
  coded.breakPercent[0] = 5;
  data.Write("ITEM.INV",
             testing::Concat({testing::ByteFile(450, 0), testing::InventoryItemBytes(plain),
                              testing::InventoryItemBytes(coded)}));
  data.Write("ITEMKEY.INV", testing::InventoryKeyFileBytes({{"2040", 2}, {"3050", 3}}));
  testing::ProductCodeRow code;
  code.code = 7;
  code.name = "COATED";
  code.unitCode = "M";
  code.markupPercent[0] = 20;
  data.Write("PCODE.INV", testing::ProductCodeFileBytes({code}));
}

struct StockCase {
  std::string what;
  float stockItem;
  float perUnit;  // paperParam2
  double quantity;
  Figures expected;  // line 4
  double factor;
  bool notFound;
};

TEST(CentrePaperStock, InventoryPriceStockFactorOrThePartsPrice) {
  // 2 copies a sheet, 1 sheet a stock sheet, job class 0 (no spoilage or
  // make-ready); the part's own price is 30.00 a thousand; paper markups
  // A 10 and B 8 percent when there is no stock factor.
  const StockCase cases[] = {
      // 40.00 x 1000 / 1000 a thousand: 10000 / 2 / 1000 x 40 = 200.00;
      // A 20.00, B 220 x 8% = 17.60.
      {"selling price", 2040, 1000, 10000, {0, 0, 0, 200, 20, 17.6, 237.6}, 0, false},
      // Cost 30.00 x 1000 / 500 = 60.00 a thousand; 12000 copies are 12
      // units, above the break: factor 1.2 x 0.95 = 1.14.  Materials 360,
      // A 36, B (360 + 36) x 0.14 = 55.44 unrounded.
      {"product code with a break",
       3050,
       500,
       12000,
       {0, 0, 0, 360, 36, 55.44, 451.44},
       1.14,
       false},
      // 10000 copies are exactly 10 units: not above the break, factor
      // 1.2; materials 300, A 30, B 330 x 0.2 = 66.
      {"break not exceeded", 3050, 500, 10000, {0, 0, 0, 300, 30, 66, 396}, 1.2, false},
      // Not in the inventory: the part's 30.00; 150.00, A 15, B 13.20.
      {"not found", 9999, 1000, 10000, {0, 0, 0, 150, 15, 13.2, 178.2}, 0, true},
      // No sheets per unit: the lookup is off, the part's price is used.
      {"lookup off", 2040, 0, 10000, {0, 0, 0, 150, 15, 13.2, 178.2}, 0, false},
  };
  ScratchDataDir data;
  WriteInventory(data);
  const PathResolver resolver = data.resolver();
  const InventoryFiles files = OpenInventoryFiles(resolver, "C:\\");
  for (const StockCase& c : cases) {
    Harness h;
    InventoryPaperPrice inventory(files);
    CalcContext ctx{h.policy,  h.rates, inventory, h.messages,       h.ws, h.press, h.results,
                    h.ctx.out, 1.0,     RunPlan{}, PressRateRecord{}};
    h.ws.stockItemNumber = c.stockItem;
    h.ws.stockDescription = "TEXT STOCK";
    h.ws.paperPrice = 30;
    h.ws.quantity = c.quantity;
    h.ws.copiesPerSheet = 2;
    h.press.paper.paperParam1 = 1;
    h.press.paper.paperParam2 = c.perUnit;
    h.press.paper.paperParam3 = 8;
    h.press.paper.paperParam4 = 10;
    CostPaper(ctx, 1);
    ExpectLine(h.results.PressLine(1, 4), c.expected, c.what);
    EXPECT_FLOAT_EQ(h.ws.side.stockPriceFactor, float(c.factor)) << c.what;
    EXPECT_FLOAT_EQ(h.ws.side.stockSheets, float(c.quantity / 2)) << c.what;
    const std::vector<std::string> message{
        "INVENTORY ENTRY FOR TEXT STOCK HAVING STOCK #9999         NOT FOUND"};
    EXPECT_EQ(h.messages.lines, c.notFound ? message : std::vector<std::string>{}) << c.what;
  }
}

// ---- press time ----

void Param(PressRateRecord& p, int k, std::int16_t stored) {
  p.pressParam[static_cast<std::size_t>(k - 1)] = stored;
}

// A press at 10400 a year over 8 x 5 x 52 hours (5.00 an hour), labour
// 20.00, efficiency 100, markups A 10 and B 8; speeds 5000 (P7) and 4000
// for slow inks (P8); spoilage 2 percent below the run limit (25000);
// make-ready 0.25 hours a plate (P11), 0.50 for slow inks (P25); 0.1 hours
// a colour; 50 make-ready sheets a plate; handling 1.00 an hour per 1000
// sheets; slow inks spoil 10 percent more.
PressRateRecord TestPress() {
  PressRateRecord p;
  p.pressName = "SHEETFED TWO";
  p.annualCost = 10400;
  const std::pair<int, std::int16_t> stored[] = {
      {1, 800}, {2, 500},  {3, 2000}, {4, 10000}, {5, 8},     {6, 10},   {7, 5000}, {8, 4000},
      {9, 200}, {10, 100}, {11, 25},  {12, 10},   {13, 5000}, {14, 100}, {25, 50},  {26, 1000},
  };
  for (const auto& [k, v] : stored) Param(p, k, v);
  return p;
}

struct PressTimeCase {
  std::string what;
  char inkClass;
  int repeat;
  int overtime;
  Figures paper;  // line 4
  double stockSheets;
  Figures press;  // line 5
};

TEST(CentrePressTime, SlowInkClassesMakeReadySpoilageRepeatAndOvertime) {
  // One run of 10000 sheets (1 copy a sheet) with 4 colours of class
  // `inkClass` on side 1, 4 plates, one plate set of size 1 with 4 plates;
  // paper at 40.00 a thousand, markups A 10 and B 8.
  // Make-ready sheets M = m x 4 changes / 100 x 50 x 100; spoilage
  // S = 10000 x 2 / 100 x (1 + k x 10 / 100).
  const PressTimeCase cases[] = {
      // Class C, k 1: S 220, M 200.  Paper: X = 200 + 4 x 220 = 1080;
      // 400 + 1080 / 1000 x 40 = 443.20, A 44.32, B 487.52 x 8% = 39.00.
      // Speed 4000: (220 + 200 + 40000) / 4000 = 10.105; make-ready at
      // 0.50: 4 x 0.5 = 2; colours 4 x 0.1: 12.505 hours.  Handling
      // 40420 / 12000 = 3.368333.  15.873333 hours: labour 317.47,
      // equipment 79.37, A 39.68, B 436.52 x 8% = 34.92.
      {"class C",
       'C',
       1,
       0,
       {0, 0, 0, 443.2, 44.32, 39, 526.52},
       11080,
       {15.873333, 317.47, 79.37, 0, 39.68, 34.92, 471.44}},
      // Class B, k 0.5: S 210; paper X 1040: 441.60, A 44.16, B 38.86.
      // Speed (4000 - 5000) x 0.5 + 5000 = 4500: 40410 / 4500 = 8.98;
      // make-ready 0.375 a plate: 1.5; + 0.4 = 10.88; handling 3.3675;
      // 14.2475 hours: labour 284.95, equipment 71.24, A 35.62, B 31.34.
      {"class B",
       'B',
       1,
       0,
       {0, 0, 0, 441.6, 44.16, 38.86, 524.62},
       11040,
       {14.2475, 284.95, 71.24, 0, 35.62, 31.34, 423.15}},
      // Class C, repeat 2 (digit 20 is 0, m = 2): 8 changes, M 400, S 220;
      // paper (400 + (400 / 2 + 880) / 1000 x 40) x 2 = 886.40, A 88.64,
      // B 975.04 x 8% = 78.00.  Press: (220 + 200 + 40000) / 4000 + 4 / 2
      // x 0.5 x 2 = 12.105, x 2 + 0.4 = 24.61; handling (220 + 400 + 80000)
      // / 12000 = 6.718333; 31.328333 hours, overtime 50 at 1.5: labour
      // x 25 = 783.21, equipment 156.64, A 93.99, B 1033.84 x 8% = 82.71.
      {"class C, repeat 2, overtime 50",
       'C',
       2,
       50,
       {0, 0, 0, 886.4, 88.64, 78, 1053.04},
       22160,
       {31.328333, 783.21, 156.64, 0, 93.99, 82.71, 1116.55}},
  };
  for (const PressTimeCase& c : cases) {
    Harness h;
    h.ctx.runPress = TestPress();
    h.ctx.plan.singleRun = 1;
    h.ws.jobClass = 1;
    h.ws.runEfficiencyPercent = 100;
    h.ws.quantity = 10000;
    h.ws.unitFactor = 1;
    h.ws.partSettings[1] = c.repeat;
    h.ws.overtimePercent[2] = c.overtime;
    h.ws.plateSetCounts[0] = {4, 0, 0};
    h.ws.inkCodes[0] = {"1A", "1A", "1A", "1A", "  ", "  "};
    h.ws.inkCount[0] = 4;
    h.ws.runCode = {"  ", "  "};
    h.ws.inkClass1 = c.inkClass;
    h.ws.side.runPlates[1] = 4;
    h.ws.side.plateSets[1] = 1;
    h.paper.price.paperPrice = 40;
    h.press.paper.paperParam4 = 10;
    h.press.paper.paperParam3 = 8;
    CostPaper(h.ctx, 1);
    ExpectLine(h.results.PressLine(1, 4), c.paper, c.what + ", paper");
    EXPECT_FLOAT_EQ(h.ws.side.stockSheets, float(c.stockSheets)) << c.what;
    ExpectLine(h.results.PressLine(1, 5), c.press, c.what + ", press time");
  }
}

TEST(CentrePressTime, ZeroEfficiencyOrSpeedIsDivisionByZero) {
  const auto run = [](int k, std::int16_t stored, char inkClass) {
    Harness h;
    h.ctx.runPress = TestPress();
    Param(h.ctx.runPress, k, stored);
    h.ctx.plan.singleRun = 1;
    h.ws.jobClass = 1;
    h.ws.runEfficiencyPercent = 100;
    h.ws.inkCodes[0] = {"1A", "  ", "  ", "  ", "  ", "  "};
    h.ws.inkCount[0] = 1;
    h.ws.runCode = {"  ", "  "};
    h.ws.inkClass1 = inkClass;
    h.ws.side.runPlates[1] = 1;
    h.paper.price.paperPrice = 40;
    CostPaper(h.ctx, 1);
  };
  EXPECT_RUN_ERROR(run(4, 0, ' '), err::kDivisionByZero);  // press efficiency P4
  EXPECT_RUN_ERROR(run(8, 0, 'C'), err::kDivisionByZero);  // slow-ink speed 0
}

}  // namespace
}  // namespace torvane::estimating
