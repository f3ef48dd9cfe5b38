// One whole part priced through the engine from files on disk, the way the
// calculation program prices it: every cost centre in use, two press runs,
// paper from the inventory with a stock factor, at quantity ratios 1 and 2.
//
// The expected figures were worked out independently from the costing
// rules with exact rational arithmetic, each stored figure rounded to a
// single where the rules store one, and checked to land on no half cent.
// Outline of the derivation (repeat factor 2, OUT(6) 1.5):
// - bindery: slot 1 method 1 with two steps (lots 2 and 2, extra hours per
//   item), slot 2 method 2 with step mode 1 (flag 27 exempts it from the
//   repeat factor), slot 3 empty but with a spoilage percentage that must
//   not count, slot 4 method 3 with an hours divisor of 1.50, slot 8
//   (second bindery record) method 4; partSpoilage 3 + 2 + 0 + 1 = 6.
// - outside: "O" 120.00 and 17.25 scaled by ratio x 2, "E" 80.00 marked
//   "N" and exempt by flag 39 (counts once), "D" 35.50, "X" adds nothing.
// - typesetting kinds 1 and 3 (units / units per hour x 2); kind 2 has no
//   units per hour and stays zero.  The ratio does not enter.
// - camera operation 1 (two items of size 1 at speed 8, three further
//   counts of 0.50 h, efficiency 90) and operation 5 (speed 0 taken as 10);
//   strippingCount = 5 x 2 (size 1 flag) + 3 (element 16, run 1) = 13.
// - run 1 on press 1 (one plate per colour: 3 inks + run code + side "B" =
//   5 plates), run 2 on press 2 (RoundUpCount(1 / 2, 0.9) + 1 = 2 plates).
//   Line 1: plate sets per size, step and repeat kind 2 with 3 steps.
//   Line 2: plate kinds, masks (mask 1 exempt by flag 22), stripping hours
//   13 x 1.30 / 6 + 0.75 x 2 on run 1 only; run 2 has plates only.
//   Line 3: run code "2C" and inks "1A", "3D", "5B" backed (sides "1B")
//   on run 1; ink "2J" unbacked on run 2; wash-up on both.
//   Line 4 (run 1 only): paper price 32.50 x 1000 / 500 = 65.00, factor
//   (1 - 3 / 100) x 1.2; make-ready M = 14 / 80 x 50 x 100 + 20 x 2 = 915;
//   spoilage S = 2500 x 3 / 80 x 1.2 = 112.5 at ratio 1 (below the run
//   limit 4000), 5000 x 2 / 80 x 1.2 = 150 at ratio 2 (above it).
//   Line 5: both runs from run 1's S, M and ink weights (class "C" 1,
//   class "B" 0.5): run 2 runs at press 2's half-way speed 4000 x 80 %.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_util.h"
#include "estimate_test_util.h"
#include "estimating/centres.h"
#include "estimating/engine.h"
#include "estimating/inventory.h"
#include "estimating/pass_file.h"
#include "estimating/rate_source.h"
#include "support/whole_part_fixture.h"

namespace torvane::estimating {
namespace {

using testing::ByteFile;

struct ExpectedLine {
  const char* line;  // "BinderySlot(k)", "Line(k)", "CameraOperation(k)", "PressLine(r, k)"
  double hours, labour, equipment, materials, markupA, markupB, total;
};

// Money is compared to the cent as stored; hours and the materials the
// rules leave unrounded to single precision.
void ExpectLines(const PartResults& r, const std::vector<ExpectedLine>& lines) {
  for (const ExpectedLine& e : lines) {
    SCOPED_TRACE(e.line);
    const CostLine& got = testing::LineNamed(r, e.line);
    const std::string name = e.line;
    EXPECT_FLOAT_EQ(got.hours.value(), static_cast<float>(e.hours));
    EXPECT_EQ(got.labour.value(), static_cast<float>(e.labour));
    EXPECT_EQ(got.equipment.value(), static_cast<float>(e.equipment));
    if (name.starts_with("Line(")) {
      const int k = std::stoi(name.substr(5));  // outside lines: the base
      EXPECT_EQ(r.outsideBase[static_cast<std::size_t>(k)].value(),
                static_cast<float>(e.materials));
      EXPECT_EQ(got.materials.value(), 0.0f);
    } else {
      EXPECT_FLOAT_EQ(got.materials.value(), static_cast<float>(e.materials));
    }
    EXPECT_EQ(got.markupA.value(), static_cast<float>(e.markupA));
    EXPECT_FLOAT_EQ(got.markupB.value(), static_cast<float>(e.markupB));
    EXPECT_EQ(got.total.value(), static_cast<float>(e.total));
  }
}

// The lines no centre costs here hold zeros.
void ExpectUncostedZero(const PartResults& r) {
  for (const char* name : {"BinderySlot(3)", "BinderySlot(5)", "BinderySlot(12)", "Line(2)",
                           "CameraOperation(2)", "CameraOperation(6)", "PressLine(2, 4)"}) {
    SCOPED_TRACE(name);
    const CostLine& l = testing::LineNamed(r, name);
    EXPECT_EQ(l.total.value(), 0.0f);
    EXPECT_EQ(l.hours.value(), 0.0f);
    EXPECT_EQ(l.materials.value(), 0.0f);
  }
}

double SumOfTotals(const std::vector<ExpectedLine>& lines) {
  double sum = 0;
  for (const ExpectedLine& e : lines) sum += e.total;
  return sum;
}

const std::vector<ExpectedLine> kRatio1 = {
    {"BinderySlot(1)", 32.25, 667.570007, 362.809998, 320, 67.5199966, 141.789993, 1559.68994},
    {"BinderySlot(2)", 15.1400003, 276.779999, 113.550003, 55.5, 0, 35.6699982, 481.5},
    {"BinderySlot(4)", 45.1851845, 762.5, 248.520004, 66, 43.0800018, 67.2099991, 1187.31006},
    {"BinderySlot(8)", 27.5, 439.309998, 68.75, 240, 89.7699966, 0, 837.830017},
    {"Line(1)", 3, 75.5999985, 23.25, 0, 14.8299999, 11.3699999, 125.050003},
    {"Line(3)", 4.80000019, 98.7799988, 21.6000004, 0, 9.63000011, 15.6000004, 145.610001},
    {"Line(4)", 0, 0, 0, 274.5, 0, 27.4500008, 301.950012},
    {"Line(5)", 0, 0, 0, 80, 9.60000038, 7.17000008, 96.7699966},
    {"Line(6)", 0, 0, 0, 71, 4.26000023, 3.75999999, 79.0199966},
    {"CameraOperation(1)", 14.4444447, 303.329987, 108.330002, 165, 115.330002, 69.1999969,
     761.190002},
    {"CameraOperation(5)", 4, 74, 22, 48, 0, 7.19999981, 151.199997},
    {"PressLine(1, 1)", 4.3837719, 71.6500015, 17.3700008, 30, 12.2299995, 8.61999989, 139.869995},
    {"PressLine(1, 2)", 6, 114, 27, 26.6339989, 16.7600002, 9.22000027, 193.610001},
    {"PressLine(1, 3)", 0, 0, 0, 3157.56006, 252.600006, 409.220001, 3819.37988},
    {"PressLine(1, 4)", 0, 0, 0, 267.799988, 26.7800007, 48.3111267, 342.890015},
    {"PressLine(1, 5)", 23.1060772, 660.830017, 1074.43005, 0, 86.7600021, 182.199997, 2004.21997},
    {"PressLine(2, 1)", 5.76535082, 95.8300018, 21.5100002, 27, 15.2700005, 10.3199997, 169.929993},
    {"PressLine(2, 2)", 0, 0, 0, 7.5999999, 0.75999999, 0.419999987, 8.77999973},
    {"PressLine(2, 3)", 0, 0, 0, 2360.3999, 188.830002, 305.910004, 2855.13989},
    {"PressLine(2, 5)", 15.7466908, 389.730011, 432.399994, 0, 49.3300018, 69.7200012, 941.179993},
};
const std::vector<ExpectedLine> kRatio2 = {
    {"BinderySlot(1)", 61.625, 1275.64001, 693.280029, 640, 130.449997, 273.940002, 3013.31006},
    {"BinderySlot(2)", 30.1399994, 551, 226.050003, 111, 0, 71.0400009, 959.090027},
    {"BinderySlot(4)", 89.629631, 1512.5, 492.959991, 132, 85.5, 133.380005, 2356.34009},
    {"BinderySlot(8)", 51.5, 822.710022, 128.75, 480, 171.779999, 0, 1603.23999},
    {"Line(1)", 3, 75.5999985, 23.25, 0, 14.8299999, 11.3699999, 125.050003},
    {"Line(3)", 4.80000019, 98.7799988, 21.6000004, 0, 9.63000011, 15.6000004, 145.610001},
    {"Line(4)", 0, 0, 0, 549, 0, 54.9000015, 603.900024},
    {"Line(5)", 0, 0, 0, 80, 9.60000038, 7.17000008, 96.7699966},
    {"Line(6)", 0, 0, 0, 142, 8.52000046, 7.53000021, 158.050003},
    {"CameraOperation(1)", 14.4444447, 303.329987, 108.330002, 165, 115.330002, 69.1999969,
     761.190002},
    {"CameraOperation(5)", 4, 74, 22, 48, 0, 7.19999981, 151.199997},
    {"PressLine(1, 1)", 4.3837719, 71.6500015, 17.3700008, 30, 12.2299995, 8.61999989, 139.869995},
    {"PressLine(1, 2)", 6, 114, 27, 26.6339989, 16.7600002, 9.22000027, 193.610001},
    {"PressLine(1, 3)", 0, 0, 0, 6300.68018, 504.049988, 816.570007, 7621.2998},
    {"PressLine(1, 4)", 0, 0, 0, 481.487488, 48.1500015, 86.8605652, 616.5},
    {"PressLine(1, 5)", 34.0513878, 973.869995, 1583.39001, 0, 127.860001, 268.51001, 2953.62988},
    {"PressLine(2, 1)", 8.15570164, 137.660004, 28.6800003, 54, 24.3899994, 15.4200001, 260.149994},
    {"PressLine(2, 2)", 0, 0, 0, 7.5999999, 0.75999999, 0.419999987, 8.77999973},
    {"PressLine(2, 3)", 0, 0, 0, 4713.2998, 377.059998, 610.840027, 5701.2002},
    {"PressLine(2, 5)", 25.9562492, 642.419983, 697.669983, 0, 80.4100037, 113.639999, 1534.14001},
};

class WholePart : public ::testing::TestWithParam<int> {};

TEST_P(WholePart, EveryLinePricedFromTheFiles) {
  const int ratio = GetParam();
  ScratchDataDir dir;
  testing::WriteRateFiles(dir.dir(), testing::WholePartRateRows());
  testing::WriteWholePartInventory(dir.dir());
  dir.Write("PASSB.EST", testing::WholePartBlock());
  const PathResolver resolver = dir.resolver();
  const std::string dataPath = "C:\\";

  // Opening the pass file closes every file, so it comes first, as in the
  // calculation program.
  const RecordFile pass = OpenPassFile(resolver, dataPath, kPassFileName);
  FileRateSource rates(resolver, dataPath);
  const InventoryFiles inventory = OpenInventoryFiles(resolver, dataPath);
  InventoryPaperPrice paper(inventory);
  RecordedMessages messages;
  NoSink sink;
  PriceCalculation calc(kCalcKavPolicy, StandardCostCentres(), rates, paper, messages, sink);
  calc.ReadOutFactors();

  const PartResults& r = calc.CostPart(pass, 1, ratio);
  const std::vector<ExpectedLine>& expected = ratio == 1 ? kRatio1 : kRatio2;
  ExpectLines(r, expected);
  ExpectUncostedZero(r);
  EXPECT_EQ(r.runsCosted, 2);
  EXPECT_NEAR(r.SumOfRoundedTotals(), SumOfTotals(expected), 0.001);

  // Run 2's press time reused run 1's paper block; the stock sheets count
  // the extra sheets of line 4.
  const PartSideValues& side = calc.workingSet().side;
  EXPECT_EQ(side.spoilageSheets.value(), ratio == 1 ? 112.5f : 150.0f);
  EXPECT_EQ(side.makeReadySheets.value(), 915.0f);
  EXPECT_EQ(side.inkWeight1.value(), 1.0f);
  EXPECT_EQ(side.inkWeight2.value(), 0.5f);
  EXPECT_EQ(side.partSpoilage, 6);
  EXPECT_EQ(side.strippingCount, 13);
  EXPECT_EQ(side.runPlates[1], 5);
  EXPECT_EQ(side.runPlates[2], 2);
  EXPECT_EQ(side.stockSheets.value(), ratio == 1 ? 4120.0f : 7407.5f);
  EXPECT_EQ(side.paperPriceUsed.value(), 65.0f);
  EXPECT_EQ(messages.lines, std::vector<std::string>{});
}

// The press builder against a record written out by hand: name, parameter 1
// at 20, parameter 35 at 88, the annual amount at 90, parameter 36 at 98,
// the minutes at 104 and the run limit at 106.
TEST(RateFixtures, PressRecordMatchesHandWrittenBytes) {
  testing::PressRateRow p{"P", {}, 1.0, 1500, 4000};
  p.param[1] = 800;
  p.param[35] = 25;
  p.param[36] = 12;
  const ByteFile file = testing::PressRateFileBytes({p});
  const ByteFile record(file.begin() + 150, file.end());
  EXPECT_EQ(record, HexRecord(150, 0,
                              {{0, "50202020202020202020202020202020 20202020"},
                               {20, "2003"},
                               {88, "1900"},
                               {90, "000000000000F03F"},
                               {98, "0C00"},
                               {104, "DC05"},
                               {106, "00007A45"}}));
}

INSTANTIATE_TEST_SUITE_P(Ratios, WholePart, ::testing::Values(1, 2));

}  // namespace
}  // namespace torvane::estimating
