// The job ticket's calculation of one part through the whole engine: its
// rates from the block (the values of the rate files moved there by the
// test's own positions), its bindery, camera and press files, its figures
// per cost centre and its price.
#include "documents/job_costing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "estimating/pass_file.h"
#include "runtime/rounding.h"
#include "shared/shared_block.h"
#include "support/job_fixtures.h"
#include "support/other_workstation.h"
#include "support/run_error.h"
#include "support/session.h"
#include "support/whole_part_fixture.h"

namespace torvane::documents {
namespace {

namespace pos = testing::jobpos;
using estimating::CostLine;
using estimating::PartResults;

// A fixture directory with the rate files and a pass file, and JOB's block
// holding the same rates.
struct JobCalcRun {
  explicit JobCalcRun(const testing::ByteFile& pass,
                      const testing::WholePartRates& rows = testing::WholePartRateRows())
      : writer(t.block()) {
    testing::WriteRateFiles(t.dir(), rows);
    testing::WriteByteFile(t.dir() / "PASSB.EST", pass);
    testing::PutJobRates(writer, testing::JobRatesOf(rows));
    for (int p = 1; p <= 3; ++p) writer.PartSingle(pos::kQuantityRatio, p, 1);
  }

  JobPartCosting Cost(int part = 1) {
    const PathResolver resolver(t.session().platform());
    const std::string dataPath = t.block().Text(slot::kDataPath);
    const RecordFile passFile = estimating::OpenPassFile(resolver, dataPath, "PASSB.EST");
    JobCalculation calc(resolver, dataPath, t.block());
    return calc.CostPart(passFile, part);
  }

  testing::TestSession t;
  testing::JobBlockWriter writer;
};

struct ExpectedLine {
  const char* line;  // "BinderySlot(k)", "Line(k)", "CameraOperation(k)", "PressLine(r, k)"
  double hours, materials, total;
};

// The whole part of the calculation program's test, costed as the job
// ticket costs it.  Hours, labour, equipment and materials are the ones
// derived there, except where the job ticket forms them otherwise:
// - every line total is RoundToCents(RoundToCents(base x (A / 100 + 1)) x
//   (B / 100 + 1)).  Stripping (run 1): base 167.634, 184.40 x 1.05 =
//   193.62, where the percentage rule gives 193.61; the ink of run 1 at
//   ratio 2: 7621.31 against 7621.30.
// - the step and repeat has no annual amount: its equipment is 3.375 h x
//   1.25 = 4.22 (not 14.34), markup A INT(58.22 x 9 + 0.5) / 100 = 5.24,
//   markup B INT(63.46 x 7 + 0.5) / 100 = 4.44.  Line 1 of run 1 = own
//   RoundToCents(RoundToCents(50.68 x 1.12) x 1.06) = 60.17 + 4.44 + 54.00
//   + 5.24 + 4.22 = 128.07; run 2: own 76.00 gives 90.23, total 158.13;
//   at ratio 2 own 152.00 gives 180.45, total 248.35.
// - ink materials are not rounded: run 1 = 329.6475 (run code 2C) +
//   307.44 + 1221.885 + 1274.4375 (inks 1A, 3D, 5B backed at 1.05) +
//   24.15 (wash-up) = 3157.56 in reals, 3157.5598 as the running single
//   sum (twice the sheet area at ratio 2: 6300.6821).
// - paper at the block's price 65.00 and factor 1.164: RoundToCents(
//   RoundToCents(267.80 x 1.10) x 1.164) = 342.89; ratio 2: 481.4875 gives
//   529.64 and 616.50.
const std::vector<ExpectedLine> kRatio1 = {
    {"BinderySlot(1)", 32.25, 320, 1559.69},
    {"BinderySlot(2)", 15.14, 55.5, 481.50},
    {"BinderySlot(4)", 45.185185, 66, 1187.31},
    {"BinderySlot(8)", 27.5, 240, 837.83},
    {"Line(1)", 3, 0, 125.05},
    {"Line(3)", 4.8, 0, 145.61},
    {"Line(4)", 0, 0, 301.95},
    {"Line(5)", 0, 0, 96.77},
    {"Line(6)", 0, 0, 79.02},
    {"CameraOperation(1)", 14.444444, 165, 761.19},
    {"CameraOperation(5)", 4, 48, 151.20},
    {"PressLine(1, 1)", 4.3837719, 30, 128.07},
    {"PressLine(1, 2)", 6, 26.634, 193.62},
    {"PressLine(1, 3)", 0, 3157.5598, 3819.38},
    {"PressLine(1, 4)", 0, 267.8, 342.89},
    {"PressLine(1, 5)", 23.1060772, 0, 2004.22},
    {"PressLine(2, 1)", 5.76535082, 27, 158.13},
    {"PressLine(2, 2)", 0, 7.6, 8.78},
    {"PressLine(2, 3)", 0, 2360.40, 2855.14},
    {"PressLine(2, 5)", 15.7466908, 0, 941.18},
};
const std::vector<ExpectedLine> kRatio2 = {
    {"BinderySlot(1)", 61.625, 640, 3013.31},
    {"BinderySlot(2)", 30.14, 111, 959.09},
    {"BinderySlot(4)", 89.629631, 132, 2356.34},
    {"BinderySlot(8)", 51.5, 480, 1603.24},
    {"Line(1)", 3, 0, 125.05},
    {"Line(3)", 4.8, 0, 145.61},
    {"Line(4)", 0, 0, 603.90},
    {"Line(5)", 0, 0, 96.77},
    {"Line(6)", 0, 0, 158.05},
    {"CameraOperation(1)", 14.444444, 165, 761.19},
    {"CameraOperation(5)", 4, 48, 151.20},
    {"PressLine(1, 1)", 4.3837719, 30, 128.07},
    {"PressLine(1, 2)", 6, 26.634, 193.62},
    {"PressLine(1, 3)", 0, 6300.6821, 7621.31},
    {"PressLine(1, 4)", 0, 481.4875, 616.50},
    {"PressLine(1, 5)", 34.0513878, 0, 2953.63},
    {"PressLine(2, 1)", 8.15570164, 54, 248.35},
    {"PressLine(2, 2)", 0, 7.6, 8.78},
    {"PressLine(2, 3)", 0, 4713.30, 5701.20},
    {"PressLine(2, 5)", 25.9562492, 0, 1534.14},
};

struct ExpectedFigures {
  int slot;
  double regular, overtime, material, total;
};

// Overtime percentages 10 (typesetting), 0 (camera and plates), 20 (press)
// and 25 (bindery).  Slot 11 is line 1 less the 3.375 step-and-repeat hours
// of each run, which go to slot 29; slot 12 carries the paper, 13 the ink
// of both runs.
const std::vector<ExpectedFigures> kFigures1 = {
    {1, 2.7, 0.3, 0, 125.05},
    {3, 4.32, 0.48, 0, 145.61},
    {4, 14.444444, 0, 165, 761.19},
    {8, 4, 0, 48, 151.20},
    {10, 6, 0, 34.234, 193.62 + 8.78},
    {11, 1.0087719 + 2.39035082, 0, 57, 128.07 + 158.13},
    {12, 18.484862, 4.6212154, 267.8, 342.89 + 2004.22},
    {13, 12.597353, 3.1493382, 3157.5598 + 2360.40, 3819.38 + 2855.14 + 941.18},
    {14, 24.1875, 8.0625, 320, 1559.69},
    {15, 11.355, 3.785, 55.5, 481.50},
    {17, 33.888889, 11.296296, 66, 1187.31},
    {21, 20.625, 6.875, 240, 837.83},
    {29, 6.75, 0, 0, 0},
};
const std::vector<ExpectedFigures> kFigures2 = {
    {1, 2.7, 0.3, 0, 125.05},
    {3, 4.32, 0.48, 0, 145.61},
    {4, 14.444444, 0, 165, 761.19},
    {8, 4, 0, 48, 151.20},
    {10, 6, 0, 34.234, 193.62 + 8.78},
    {11, 1.0087719 + 4.78070164, 0, 84, 128.07 + 248.35},
    {12, 27.24111, 6.8102776, 481.4875, 616.50 + 2953.63},
    {13, 20.765, 5.19125, 6300.6821 + 4713.30, 7621.31 + 5701.20 + 1534.14},
    {14, 46.21875, 15.40625, 640, 3013.31},
    {15, 22.605, 7.535, 111, 959.09},
    {17, 67.222222, 22.407407, 132, 2356.34},
    {21, 38.625, 12.875, 480, 1603.24},
    {29, 6.75, 0, 0, 0},
};

class JobWholePart : public ::testing::TestWithParam<int> {};

TEST_P(JobWholePart, EveryLineFigureAndThePrice) {
  const int ratio = GetParam();
  JobCalcRun run(testing::WholePartBlock());
  run.writer.Text(pos::kPriceType + 4, "C")
      .PartSingle(pos::kQuantityRatio, 1, static_cast<float>(ratio))
      .PartSingle(pos::kPaperPrice, 1, 65)
      .PartSingle(pos::kPaperLineFactor, 1, 1.164f)
      .Int16(pos::kDiscountPercent + 2, 10);
  const JobPartCosting c = run.Cost();

  const std::vector<ExpectedLine>& lines = ratio == 1 ? kRatio1 : kRatio2;
  double sum = 0;
  std::vector<std::string> named;
  for (const ExpectedLine& e : lines) {
    SCOPED_TRACE(e.line);
    const CostLine& got = testing::LineNamed(c.lines, e.line);
    EXPECT_FLOAT_EQ(got.hours.value(), static_cast<float>(e.hours));
    if (std::string(e.line).starts_with("Line(")) {
      EXPECT_EQ(got.materials.value(), 0.0f);
    } else {
      EXPECT_FLOAT_EQ(got.materials.value(), static_cast<float>(e.materials));
    }
    // Line 1 adds the step and repeat's figures to its total unrounded;
    // the price takes every total to the cent.
    EXPECT_FLOAT_EQ(got.total.value(), static_cast<float>(e.total));
    EXPECT_DOUBLE_EQ(RoundToCents(got.total), e.total);
    sum += e.total;
    named.push_back(e.line);
  }
  // Every other line of the part is zero.
  const auto zeroUnlessNamed = [&](const std::string& name) {
    if (std::find(named.begin(), named.end(), name) != named.end()) return;
    EXPECT_EQ(testing::LineNamed(c.lines, name).total.value(), 0.0f) << name;
  };
  for (int k = 1; k <= 12; ++k) zeroUnlessNamed("BinderySlot(" + std::to_string(k) + ")");
  for (int k = 1; k <= 6; ++k) zeroUnlessNamed("Line(" + std::to_string(k) + ")");
  for (int k = 1; k <= 6; ++k) zeroUnlessNamed("CameraOperation(" + std::to_string(k) + ")");
  for (int r = 1; r <= 2; ++r) {
    for (int k = 1; k <= 5; ++k) {
      zeroUnlessNamed("PressLine(" + std::to_string(r) + ", " + std::to_string(k) + ")");
    }
  }

  const std::vector<ExpectedFigures>& figures = ratio == 1 ? kFigures1 : kFigures2;
  std::vector<bool> seen(kCentreSlots + 1, false);
  for (const ExpectedFigures& e : figures) {
    SCOPED_TRACE(e.slot);
    const auto i = static_cast<std::size_t>(e.slot);
    seen[i] = true;
    EXPECT_FLOAT_EQ(c.figures.regularHours[i].value(), static_cast<float>(e.regular));
    EXPECT_FLOAT_EQ(c.figures.overtimeHours[i].value(), static_cast<float>(e.overtime));
    EXPECT_FLOAT_EQ(c.figures.material[i].value(), static_cast<float>(e.material));
    EXPECT_FLOAT_EQ(c.figures.total[i].value(), static_cast<float>(e.total));
  }
  for (std::size_t i = 1; i <= kCentreSlots; ++i) {
    if (seen[i]) continue;
    EXPECT_EQ(c.figures.regularHours[i].value(), 0.0f) << i;
    EXPECT_EQ(c.figures.overtimeHours[i].value(), 0.0f) << i;
    EXPECT_EQ(c.figures.material[i].value(), 0.0f) << i;
    EXPECT_EQ(c.figures.total[i].value(), 0.0f) << i;
  }

  // The discount of 10 percent applied to the sum, not rounded.
  EXPECT_NEAR(c.price, sum * 0.9, 1e-6);
  EXPECT_NEAR(c.price, ratio == 1 ? 16178.53 * 0.9 : 28979.35 * 0.9, 1e-6);
  EXPECT_EQ(c.sheetsNeeded.value(), ratio == 1 ? 4120.0f : 7407.5f);
  EXPECT_EQ(c.paperPriceUsed.value(), 65.0f);
  EXPECT_EQ(run.t.block().Text(TextSlot("priceType1", pos::kPriceType + 4)), "C");
}

INSTANTIATE_TEST_SUITE_P(Ratios, JobWholePart, ::testing::Values(1, 2));

// A part that costs nothing until a case gives it work: quantity 2500,
// repeat factor 1, no presses.
testing::PartBlockBuilder QuietPart() {
  testing::PartBlockBuilder b("03-04-26", 2);
  b.Single(1, 89, 2500).Int16(1, 97, 1);
  return b;
}

// Bindery slot 1 on operation 1, one step of `count` counts in lots of 500
// at one hour a lot whatever the costing method (unit factor 1000 and a
// third-method factor of 1 for methods 2 and 3).
void BinderyLots(testing::PartBlockBuilder& b, testing::WholePartRates& r, int method,
                 std::int16_t count) {
  b.Int16(1, 115, 1000);
  b.Int16(4, 0, count).Single(4, 8, 1).Single(4, 22, 1).Int16(4, 28, 1);
  testing::BinderyRateRow op{"LOTS", 0, 8, 5, 100, 0, 0, static_cast<std::int16_t>(method),
                             {},     0, 0, 0};
  op.costTable[0] = {0, 500, 0, 1, 0};
  r.bindery = {op};
}

// Typesetting kind 1: 30 units at 10 an hour, 10.00 an hour of labour and
// 3.00 + 2.00 of equipment, markups 10 and 10 percent.
void TypesettingWork(testing::PartBlockBuilder& b, testing::WholePartRates& r) {
  b.Int16(2, 0, 30);
  r.typesetting[0] = {10, 3, 2, 10, 10, 10};
}

struct EdgeCase {
  const char* name;
  std::function<void(testing::PartBlockBuilder&, testing::WholePartRates&)> setUp;
  std::function<void(testing::JobBlockWriter&)> block;
  std::function<void(const JobPartCosting&, const SharedBlock&)> check;
  int part = 1;  // 2: the part is in both slots of a two-part pass file
};

void ExpectLots(const JobPartCosting& c, float lots) {
  EXPECT_EQ(c.lines.BinderySlot(1).hours.value(), lots);
}

const std::vector<EdgeCase> kEdgeCases = {
    // 1001 / 500 = 2.002 lots: up by 0.999 to 3 for methods 1 to 3, by 0.9
    // to 2 for method 4; 2.2 lots are 3 for every method.
    {"Lots1001Method1",
     [](auto& b, auto& r) { BinderyLots(b, r, 1, 1001); },
     {},
     [](const auto& c, const auto&) { ExpectLots(c, 3); }},
    {"Lots1001Method2",
     [](auto& b, auto& r) { BinderyLots(b, r, 2, 1001); },
     {},
     [](const auto& c, const auto&) { ExpectLots(c, 3); }},
    {"Lots1001Method3",
     [](auto& b, auto& r) { BinderyLots(b, r, 3, 1001); },
     {},
     [](const auto& c, const auto&) { ExpectLots(c, 3); }},
    {"Lots1001Method4",
     [](auto& b, auto& r) { BinderyLots(b, r, 4, 1001); },
     {},
     [](const auto& c, const auto&) { ExpectLots(c, 2); }},
    {"Lots1100Method1",
     [](auto& b, auto& r) { BinderyLots(b, r, 1, 1100); },
     {},
     [](const auto& c, const auto&) { ExpectLots(c, 3); }},
    {"Lots1100Method4",
     [](auto& b, auto& r) { BinderyLots(b, r, 4, 1100); },
     {},
     [](const auto& c, const auto&) { ExpectLots(c, 3); }},
    // An "E" item of 100.00: 120.00 after OUT(4) 20, 132.00 after OUT(2)
    // 10.  Two "O" items of 0.004 are 0.008 before OUT(1), not 0.00 + 0.00.
    {"OutsideItems",
     [](auto& b, auto&) {
       b.Text(7, 0, "EY", 2).Single(7, 2, 100);
       b.Text(7, 30, "OY", 2).Single(7, 32, 0.004f);
       b.Text(7, 60, "ON", 2).Single(7, 62, 0.004f);
     },
     [](auto& w) { w.Single(128, 10).Single(132, 10).Single(140, 20); },
     [](const auto& c, const auto&) {
       EXPECT_EQ(c.lines.Line(5).total.value(), 132.0f);
       EXPECT_EQ(c.lines.Line(4).total.value(), 0.01f);
     }},
    // 3 hours: 30.00 + 15.00 = 45.00, x 1.1 = 49.50, x 1.1 = 54.45.
    {"Typesetting",
     TypesettingWork,
     {},
     [](const auto& c, const auto&) {
       EXPECT_EQ(c.lines.Line(1).labour.value(), 30.0f);
       EXPECT_EQ(c.lines.Line(1).equipment.value(), 15.0f);
       EXPECT_EQ(c.lines.Line(1).total.value(), 54.45f);
     }},
    // Part 1's type decides: "C" computes part 2 whatever its own type
    // and fixed quantity, and its type becomes "C".
    {"FirstPartComputedComputesEveryPart", TypesettingWork,
     [](auto& w) {
       w.Text(pos::kPriceType + 4, "C").Text(pos::kPriceType + 8, "F");
       w.Double(pos::kFixedPriceQuantity + 16, 1000).Double(pos::kFixedPriceAmount + 16, 250);
     },
     [](const auto& c, const auto& block) {
       EXPECT_DOUBLE_EQ(c.price, 54.45);
       EXPECT_EQ(block.Text(TextSlot("priceType2", pos::kPriceType + 8)), "C");
     },
     2},
    // Part 1 "F": 2500 at 250.00 a thousand is 625.00, its discount not
    // applied and its type left as it is.
    {"FirstPartFixed", TypesettingWork,
     [](auto& w) {
       w.Text(pos::kPriceType + 4, "F").Int16(pos::kDiscountPercent + 2, 10);
       w.Double(pos::kFixedPriceQuantity + 8, 1000).Double(pos::kFixedPriceAmount + 8, 250);
     },
     [](const auto& c, const auto& block) {
       EXPECT_DOUBLE_EQ(c.price, 625.0);
       EXPECT_EQ(block.Text(TextSlot("priceType1", pos::kPriceType + 4)), "F");
     }},
    // Without a fixed quantity the price is computed even under "F".
    {"FixedWithoutQuantityIsComputed", TypesettingWork,
     [](auto& w) {
       w.Text(pos::kPriceType + 4, "F").Int16(pos::kDiscountPercent + 2, 10);
       w.Double(pos::kFixedPriceAmount + 8, 250);
     },
     [](const auto& c, const auto& block) {
       EXPECT_DOUBLE_EQ(c.price, 54.45 * 0.9);
       EXPECT_EQ(block.Text(TextSlot("priceType1", pos::kPriceType + 4)), "C");
     }},
};

void PrintTo(const EdgeCase& e, std::ostream* os) { *os << e.name; }

class JobEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(JobEdgeCase, ThroughTheWholeEngine) {
  const EdgeCase& e = GetParam();
  testing::PartBlockBuilder part = QuietPart();
  testing::WholePartRates rates = testing::WholePartRateRows();
  e.setUp(part, rates);
  JobCalcRun run(e.part == 1 ? part.bytes() : testing::Concat({part.bytes(), part.bytes()}), rates);
  if (e.block) e.block(run.writer);
  e.check(run.Cost(e.part), run.t.block());
}

INSTANTIATE_TEST_SUITE_P(Cases, JobEdgeCase, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pass file's record k of part 1 at byte `offset`.
std::size_t At(int k, std::size_t offset) { return 220 * static_cast<std::size_t>(k - 1) + offset; }

TEST(JobCalculation, BlankSingleRunFlagJoinsEqualPresses) {
  // Both runs on press 1 with the flag blank: one run, where the
  // calculation program would plan two.
  testing::ByteFile pass = testing::WholePartBlock();
  pass[At(1, 163)] = 1;
  pass[At(4, 218)] = ' ';
  JobCalcRun run(pass);
  const JobPartCosting c = run.Cost();
  EXPECT_TRUE(c.lines.printedInOneRun);
  EXPECT_EQ(c.lines.runsCosted, 1);
  EXPECT_EQ(c.lines.PressLine(2, 5).total.value(), 0.0f);
  EXPECT_EQ(c.figures.regularHours[centre_slot::kPressRun2].value(), 0.0f);
  EXPECT_GT(c.lines.PressLine(1, 5).total.value(), 0.0f);

  pass[At(4, 218)] = 'N';
  JobCalcRun apart(pass);
  EXPECT_EQ(apart.Cost().lines.runsCosted, 2);
}

TEST(JobCalculation, EmptyCameraFileCostsNoCameraWork) {
  JobCalcRun run(testing::WholePartBlock());
  testing::WriteByteFile(run.t.dir() / "CAMERA.EST", {});
  const JobPartCosting c = run.Cost();
  for (int op = 1; op <= 6; ++op) EXPECT_EQ(c.lines.CameraOperation(op).total.value(), 0.0f);
  for (int slot = centre_slot::Camera(1); slot <= centre_slot::Camera(6); ++slot) {
    EXPECT_EQ(c.figures.total[static_cast<std::size_t>(slot)].value(), 0.0f);
  }
  // The rest of the part is costed as before.
  EXPECT_EQ(c.lines.BinderySlot(1).total.value(), 1559.69f);
}

TEST(JobCalculation, ZeroPlateEfficiencyIsError11) {
  JobCalcRun run(testing::WholePartBlock());
  run.writer.Single(720, 0);  // plateRates1 element 8
  EXPECT_RUN_ERROR(run.Cost(), err::kDivisionByZero);
}

TEST(JobCalculation, BinderyFileHeldDenyingReadersIsError70) {
  JobCalcRun run(testing::WholePartBlock());
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, run.t.dir() / "BINDERY.EST",
                                  ShareMode::kCompatibility);
  ASSERT_EQ(other.ReadLine(), "held W");
  EXPECT_RUN_ERROR(run.Cost(), err::kPermissionDenied);
}

TEST(JobCalculation, CameraAndPressFilesAreReadBesideAnotherWriter) {
  // Another workstation maintaining the press file (read-write, denying
  // writers) does not stop the job ticket, which reads it shared.
  JobCalcRun run(testing::WholePartBlock());
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, run.t.dir() / "PRESS.EST",
                                  ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(other.ReadLine(), "held W");
  EXPECT_EQ(run.Cost().lines.PressLine(1, 5).total.value(), 2004.22f);
}

}  // namespace
}  // namespace torvane::documents
