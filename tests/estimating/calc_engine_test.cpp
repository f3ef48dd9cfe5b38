// The part loader, the press-run plan, the rate-file source and the engine
// frame that runs the cost centres.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estimate_test_util.h"
#include "estimating/engine.h"
#include "estimating/part_loader.h"
#include "estimating/press_planning.h"
#include "estimating/rate_source.h"
#include "support/estimate_fixtures.h"

namespace torvane::estimating {
namespace {

// Bytes in one record; a part's block is 13 of them in a row.
constexpr std::size_t kRec = 220;

// A new part's block with hex patches laid over record k at an offset.
EstimatePartBlock Block(
    std::initializer_list<std::tuple<int, std::size_t, std::string_view>> patches) {
  testing::ByteFile bytes = testing::NewPartBlockBytes("01-02-26", 1);
  for (const auto& [k, offset, hex] : patches) {
    const testing::ByteFile b = testing::FromHex(hex);
    // Records count from 1, so record 3 at offset 98 is byte 2 * 220 + 98 = 538. The bytes are
    // copied straight to that place, so a patch has to end within the 13 records.
    std::copy(b.begin(), b.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>((k - 1) * kRec + offset));
  }
  EstimatePartBlock block;
  // The flat bytes are dealt out record by record, as the block hands out its storage one record
  // at a time, also counted from 1.
  for (int k = 1; k <= 13; ++k) {
    auto rec = block.RecordBytes(k);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>((k - 1) * kRec), kRec, rec.begin());
  }
  return block;
}

TEST(PartLoader, NewBlockAndConversions) {
  PartWorkingSet ws;
  LoadEstimatePart(Block({}), 1, LoadMode::kFull, ws);
  EXPECT_EQ(ws.sheetWidth, 0);
  EXPECT_EQ(ws.copiesPerSheet, 1);
  EXPECT_EQ(ws.sheetsPerStockSheet, 1);
  EXPECT_EQ(ws.singleRunFlag, "Y");
  EXPECT_EQ(ws.repeatFactor(), 1);
  for (int j = 1; j <= 50; ++j) EXPECT_EQ(ws.Flag(j), 0) << j;

  // The same working set is loaded again, now as part 2. Integers are stored low byte first and
  // these two in hundredths: "96 00" is 150, giving 1.50, and "19 00" is 25, giving 0.25. The ink
  // codes are two characters each, and their count wins over the stored colour count of 5.
  LoadEstimatePart(Block({{3, 94, "05 00 00 00"},              // stored colour counts 5, 0
                          {3, 98, "4B 20 00 00 20 20 31 41"},  // "K ", NULs, blanks, "1A"
                          {4, 6, "96 00"},                     // slot 1 hoursDivisor 1.50
                          {5, 150, "3120784139"},              // flags "1 xA9"
                          {5, 216, "19 00"},                   // extraRunHours[1] 0.25
                          {2, 214, "42 31"}}),                 // sidesCode "B1"
                   2, LoadMode::kFull, ws);
  EXPECT_EQ(ws.inkCount[0], 2);  // "K " and "1A"; blanks and NULs are no ink
  // Colours counts from 1 and inkCount from 0, so both lines look at the same figure.
  EXPECT_EQ(ws.Colours(1), 2);
  EXPECT_EQ(ws.Slot(1).hoursDivisor.value(), 1.5f);
  EXPECT_EQ(ws.extraRunHours[0].value(), 0.25f);
  EXPECT_EQ(ws.sidesCode1, 'B');
  EXPECT_EQ(ws.sidesCode2, '1');
  // A digit gives its value; a blank or a letter gives 0. "1 xA9" therefore loads as 1, 0, 0, 0,
  // 9.
  const int expected[] = {1, 0, 0, 0, 9};
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(ws.Flag(j), expected[j - 1]) << j;
  EXPECT_RUN_ERROR(ws.Slot(13), err::kSubscriptOutOfRange);
  // A part number of 4 is refused with the same run error as a bad slot number.
  EXPECT_RUN_ERROR(LoadEstimatePart(Block({}), 4, LoadMode::kFull, ws), err::kSubscriptOutOfRange);
}

TEST(PartLoader, HeaderOnlyLeavesTheOtherValues) {
  PartWorkingSet ws;
  LoadEstimatePart(Block({{2, 0, "2D 00"}}), 1, LoadMode::kFull, ws);  // 45 typesetting units
  // "00 40 1C 46" is the single-precision number 10000, low byte first. Header-only mode takes the
  // quantity from the new block but leaves the 45 units of the first load, so a caller that reuses
  // a working set keeps the earlier part's other values.
  LoadEstimatePart(Block({{1, 89, "00 40 1C 46"}}), 2, LoadMode::kHeaderOnly, ws);  // 10000
  EXPECT_EQ(ws.quantity.value(), 10000.0f);
  EXPECT_EQ(ws.typesettingUnits[0], 45);
}

TEST(PressPlanning, RunsFromThePressNumbers) {
  struct Case {
    double p1, p2;
    const char* flag;
    PressJoinRule join;
    int runs, singleRun;
  };
  // Two equal presses join into one run only if the rule accepts the flag: a blank fails kFlagIsY
  // but passes kFlagIsNotN. Different presses, 3 and 5, stay two runs even under "Y". With 0 and 5
  // the second press alone makes two runs, the first of them on press 0.
  const Case cases[] = {
      {3, 0, "Y", PressJoinRule::kFlagIsY, 1, 1},    {3, 3, "Y", PressJoinRule::kFlagIsY, 1, 1},
      {3, 3, " ", PressJoinRule::kFlagIsY, 2, 0},    {3, 3, " ", PressJoinRule::kFlagIsNotN, 1, 1},
      {3, 3, "N", PressJoinRule::kFlagIsNotN, 2, 0}, {3, 5, "Y", PressJoinRule::kFlagIsY, 2, 0},
      {0, 5, "Y", PressJoinRule::kFlagIsY, 2, 0},
  };
  for (const Case& c : cases) {
    PartWorkingSet ws;
    ws.pressNumber1 = c.p1;
    ws.pressNumber2 = c.p2;
    ws.singleRunFlag = c.flag;
    const RunPlan plan = PlanPressRuns(ws, c.join);
    EXPECT_EQ(plan.runs, c.runs) << c.p1 << " " << c.p2 << " '" << c.flag << "'";
    EXPECT_EQ(plan.singleRun, c.singleRun) << c.p1 << " " << c.p2 << " '" << c.flag << "'";
    // The plan's press list is indexed by run number, from 1; for the last case it holds 0.
    EXPECT_EQ(plan.press[1], c.p1);
  }
  PartWorkingSet none;
  // With neither press set the job class decides: 0 leaves a part that is paper only, 1 leaves no
  // runs and no paper.
  none.jobClass = 0;
  EXPECT_TRUE(PlanPressRuns(none, PressJoinRule::kFlagIsY).paperOnly);
  none.jobClass = 1;
  const RunPlan nothing = PlanPressRuns(none, PressJoinRule::kFlagIsY);
  EXPECT_EQ(nothing.runs, 0);
  EXPECT_FALSE(nothing.paperOnly);
  // The bad press number is caught while planning, before a press record is asked for.
  none.pressNumber2 = 11;
  EXPECT_RUN_ERROR(PlanPressRuns(none, PressJoinRule::kFlagIsY), err::kSubscriptOutOfRange);
}

TEST(PressPlanning, InkClassLoweredUnderTheFlag) {
  PartWorkingSet ws;
  ws.inkClass1 = 'B';
  ws.inkClass2 = 'C';
  ws.singleRunFlag = " ";
  // With a blank flag nothing changes; under "Y" the second class C comes down to the first class
  // B.
  LowerInkClass(ws);
  EXPECT_EQ(ws.inkClass2, 'C');
  ws.singleRunFlag = "Y";
  LowerInkClass(ws);
  EXPECT_EQ(ws.inkClass2, 'B');
  ws.inkClass1 = 'C';
  LowerInkClass(ws);
  EXPECT_EQ(ws.inkClass2, 'B');  // only ever lowered
}

class FileSource : public ::testing::Test {
 protected:
  // The folder must be declared before the source, which is built from its resolver. Each test
  // gets a new fixture, so nothing the source has read carries over to the next test.
  ScratchDataDir data;
  FileRateSource source{data.resolver(), "C:\\"};
};

TEST_F(FileSource, MissingBinderyIsNotInUseAndNotCreated) {
  source.BeginPart();
  EXPECT_FALSE(source.Bindery(1).InUse());
  PressParameters values;
  source.LoadPressParameters(values);
  // Press 0 is a valid request that gives a zero record, so its name is 20 NULs, not blanks and
  // not an empty string. Press 11 is an error.
  EXPECT_EQ(source.Press(0).pressName, std::string(20, '\0'));
  EXPECT_RUN_ERROR(source.Press(11), err::kSubscriptOutOfRange);
  // The files are closed first, so that one created on opening or on closing would show up in the
  // folder.
  source.CloseAll();
  EXPECT_TRUE(std::filesystem::is_empty(data.dir()));
}

TEST_F(FileSource, EmptyTypesettingRetriedPerPartThenReadOnce) {
  data.Write("TYPE.EST", {});
  EXPECT_FALSE(source.Typesetting().has_value());
  EXPECT_FALSE(source.Typesetting().has_value());  // the next part tries again
  // Four equal records of 20 bytes, so the check on index 2 below does not depend on the order of
  // the kinds.
  testing::RecordBuilder kind(20);
  kind.Int16(12, 30);
  data.Write("TYPE.EST", testing::Concat({kind.bytes(), kind.bytes(), kind.bytes(), kind.bytes()}));
  ASSERT_TRUE(source.Typesetting().has_value());
  // Emptying the file shows where the rates come from: another read would give no value, as at the
  // top of this test.
  data.Write("TYPE.EST", {});
  ASSERT_TRUE(source.Typesetting().has_value());  // read once per calculation
  EXPECT_EQ((*source.Typesetting())[2].unitsPerHour, 30);
}

TEST_F(FileSource, EmptyPressParameterFilesKeepEarlierValues) {
  testing::RecordBuilder plates(128), mask(128);
  plates.Int16(22, 15);     // markup A of the plates line
  mask.Int16(39 + 2, 250);  // mask 1, item 2: 2.50
  data.Write("PLATES.EST", testing::Concat({plates.bytes(), plates.bytes(), plates.bytes()}));
  data.Write("MASKMAT.EST", testing::Concat({mask.bytes(), mask.bytes()}));
  PressParameters values;
  source.LoadPressParameters(values);
  EXPECT_EQ(values.plates.markupAPercent, 15);
  EXPECT_EQ(values.MaskPrice(1, 2).value(), 2.5f);
  data.Write("PLATES.EST", {});
  data.Write("MASKMAT.EST", {});
  // An empty file leaves the caller's values untouched instead of zeroing them. This works only
  // because the same PressParameters object is passed for both parts.
  source.LoadPressParameters(values);  // the second part
  EXPECT_EQ(values.plates.markupAPercent, 15);
  EXPECT_EQ(values.MaskPrice(1, 2).value(), 2.5f);
  EXPECT_EQ(values.CoverageFactor('K'), 0);  // outside "A".."J": no ink
}

// ---- the frame, with centres that record what they see ----

class MemoryRates : public RateSource {
 public:
  std::array<float, 6> OutFactors(Location) override { return {1, 2, 3, 4, 5, 1.5f}; }
  // Counted so that a test can check that the frame announces each part once.
  void BeginPart(Location) override { ++parts; }
  BinderyRateRecord Bindery(int, Location) override { return {}; }
  std::optional<TypesettingRates> Typesetting(Location) override { return std::nullopt; }
  bool OpenCamera(Location) override { return false; }
  CameraRateRecord Camera(int, Location) override { return {}; }
  void LoadPressParameters(PressParameters&, Location) override {}
  // The name carries the number asked for, which lets the trace show the press each run was given.
  PressRateRecord Press(int press, Location) override {
    PressRateRecord r;
    r.pressName = "PRESS " + std::to_string(press);
    return r;
  }
  int parts = 0;
};

// Hands back the price already in the working set, so the paper price stays what the part had.
struct NoPaper : PaperPriceSource {
  PaperPrice Price(const PartWorkingSet& ws, const PaperRateRecord&, std::string&,
                   Location) override {
    return {ws.paperPrice, Single()};
  }
};
struct NoMessages : CalcMessages {
  void Line(std::string_view) override {}
  void Notice(std::string_view) override {}
};
// Keeps the part numbers in the order in which the frame reports them as costed.
struct Collect : ResultSink {
  void PartCosted(int part, const PartWorkingSet&, const PartResults&) override {
    parts.push_back(part);
  }
  std::vector<int> parts;
};

// The tracing centres capture nothing and are shared by all tests, so they talk to the tests
// through these two globals. Frame::SetUp resets both.
std::vector<std::string> trace;
double platesOfRun = 0;

const CostCentres& TracingCentres() {
  static const CostCentres c{
      [](CalcContext& ctx) {
        trace.push_back("bindery");
        // Only part 1 writes this figure, so a 10 seen in part 2 can only be left over from part
        // 1.
        if (ctx.part.part == 1) ctx.results.BinderySlot(3).total = Single(10.0);
      },
      [](CalcContext&) { trace.push_back("outside"); },
      [](CalcContext&) { trace.push_back("typesetting"); },
      [](CalcContext&) { trace.push_back("camera"); },
      [](CalcContext& ctx, int r) {
        trace.push_back("press" + std::to_string(r) + ":" + ctx.runPress.pressName);
        // The press centre sets the run's plates, and the frame looks at them after run 1 to
        // decide whether the part goes on. The index is the run number, from 1.
        ctx.part.side.runPlates[static_cast<std::size_t>(r)] = platesOfRun;
      },
      [](CalcContext&, int r) { trace.push_back("plates" + std::to_string(r)); },
      [](CalcContext&, int r) { trace.push_back("ink" + std::to_string(r)); },
      [](CalcContext&, int r) { trace.push_back("paper" + std::to_string(r)); },
  };
  return c;
}

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    platesOfRun = 4;
  }
  std::vector<std::string> Run(const CalcPolicy& policy, const EstimatePartBlock& block,
                               int part = 1) {
    // Every call builds a new calculation, but the rates and the sink belong to the fixture and
    // keep adding up over several calls in one test.
    PriceCalculation calc(policy, TracingCentres(), rates, paper, messages, sink);
    calc.ReadOutFactors();
    // Cleared again so that the result holds only what CostPart runs. The trace is returned as a
    // copy, which a later Run does not change.
    trace.clear();
    calc.CostPart(block, part, 1.0);
    return trace;
  }
  MemoryRates rates;
  NoPaper paper;
  NoMessages messages;
  Collect sink;
};

// pressNumber1 3, pressNumber2 5, jobClass 1
const char* kTwoRuns = "01 00";

TEST_F(Frame, CentresInOrderForTwoRuns) {
  // "03 00 05 00" is two integers, presses 3 and 5. Different presses make two runs: the four
  // centres for the whole part come once, then press, plates, ink and paper repeat for each run.
  const auto block = Block({{1, 161, "03 00 05 00"}, {1, 97, kTwoRuns}});
  EXPECT_EQ(Run(kCalcKavPolicy, block),
            (std::vector<std::string>{"bindery", "outside", "typesetting", "camera",
                                      "press1:PRESS 3", "plates1", "ink1", "paper1",
                                      "press2:PRESS 5", "plates2", "ink2", "paper2"}));
  EXPECT_EQ(sink.parts, (std::vector<int>{1}));
}

TEST_F(Frame, PartEndsAfterRunOneWithoutPlatesOrJobClass) {
  platesOfRun = 0;
  // Presses 0 and 5 plan two runs. Run 1 has no plates, so under kCalcKavPolicy the part ends
  // after paper1, while kQuotePolicy goes on to run 2.
  const auto block = Block({{1, 161, "00 00 05 00"}, {1, 97, kTwoRuns}});
  auto t = Run(kCalcKavPolicy, block);
  EXPECT_EQ(t.back(), "paper1");
  // Index 4 is the first entry after the four centres for the whole part.
  EXPECT_EQ(t[4], "press1:PRESS 0");                     // run 1 on press 0 reads a zero record
  EXPECT_EQ(Run(kQuotePolicy, block).back(), "paper2");  // the quote costs on
  // Plates are back at 4, so only the job class of 0 can end the next part early, and it does so
  // for the quote as well.
  platesOfRun = 4;
  EXPECT_EQ(Run(kQuotePolicy, Block({{1, 161, "03 00 05 00"}})).back(), "paper1");  // job class 0
}

TEST_F(Frame, PaperOnlyOrNothingWithoutPresses) {
  // Without presses, job class 0 still costs the paper, while job class 1 stops once the centres
  // for the whole part are done.
  EXPECT_EQ(Run(kCalcKavPolicy, Block({})).back(), "paper1");
  EXPECT_EQ(Run(kCalcKavPolicy, Block({{1, 97, "01 00"}})).back(), "camera");
}

TEST_F(Frame, EveryPartStartsFromZeroFigures) {
  // One calculation costs both parts here, unlike Run, because leftovers can only show within the
  // same object.
  PriceCalculation calc(kCalcKavPolicy, TracingCentres(), rates, paper, messages, sink);
  EXPECT_EQ(calc.CostPart(Block({}), 1, 1.0).BinderySlot(3).total.value(), 10.0f);
  const PartResults& second = calc.CostPart(Block({}), 2, 1.0);
  EXPECT_EQ(second.BinderySlot(3).total.value(), 0.0f);
  EXPECT_EQ(second.SumOfRoundedTotals(), 0.0);
  // BeginPart was called once for each part.
  EXPECT_EQ(rates.parts, 2);
}

}  // namespace
}  // namespace torvane::estimating
