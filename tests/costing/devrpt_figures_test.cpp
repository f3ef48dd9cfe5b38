// The extension's positions, the count and the last record the program
// takes from the block, and the rules of the line figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "costing/devrpt_extension.h"
#include "costing/variance_line.h"
#include "runtime/number_picture.h"
#include "shared/program_frame.h"
#include "support/customer_fixtures.h"

namespace torvane::costing::devrpt {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The fields are sorted in a copy, since the table's own order need not follow the offsets. Each
// must start exactly where the one before it ended, so one equality catches gaps and overlaps
// alike.
TEST(DeviationReportLayout, CoversThePrefixEndTo8966WithoutGapsOrOverlaps) {
  const layout::Layout& table = DeviationReportLayout();
  EXPECT_EQ(layout::CheckLayout(table), "");
  std::vector<layout::Field> byOffset(table.fields.begin(), table.fields.end());
  std::sort(byOffset.begin(), byOffset.end(),
            [](const layout::Field& a, const layout::Field& b) { return a.offset < b.offset; });
  std::size_t next = kBlockPrefixLength;
  for (const layout::Field& f : byOffset) {
    EXPECT_EQ(f.offset, next) << f.name;
    next = f.End();
  }
  EXPECT_EQ(next, kDeviationReportLength);
  EXPECT_EQ(FrameVariantOf("DEVRPT1").blockLength, kDeviationReportLength);
}

// Element e of an array lies at its base plus 4e, so equipment rate 51 is at 332 + 204 = 536.
// Bytes are written low byte first: 1.25 is 3FA00000 and appears as 00 00 A0 3F. A round trip
// through the same table would hide a wrong offset; raw bytes show it.
TEST(DeviationReportLayout, SlotsAgainstAHandWrittenImage) {
  SharedBlock block;
  block.Declare(kDeviationReportLength);
  block.SetFloat32(extension::kEquipmentRate, 2.0f, 51);   // 332 + 204
  block.SetFloat32(extension::kOverheadFactor, 1.25f, 1);  // 540 + 4
  block.SetFloat32(extension::kLabourRate, -1.0f, 11);     // 748 + 44
  block.SetFloat32(extension::kJobPartList, 15.0f, 2000);  // 956 + 8000
  block.SetFloat32(extension::kJobPartCount, 0.5f);        // 8960
  block.SetInt16(extension::kJobFileLast, 0x1234);         // 8964
  EXPECT_EQ(block.Bytes(536, 4), testing::FromHex("00 00 00 40"));
  EXPECT_EQ(block.Bytes(544, 4), testing::FromHex("00 00 A0 3F"));
  EXPECT_EQ(block.Bytes(792, 4), testing::FromHex("00 00 80 BF"));
  EXPECT_EQ(block.Bytes(8956, 4), testing::FromHex("00 00 70 41"));
  EXPECT_EQ(block.Bytes(8960, 6), testing::FromHex("00 00 00 3F 34 12"));
  // Name slots are 4 bytes apart, yet six letters come back, so a slot cannot hold the text
  // itself.
  block.SetText(extension::kCostCentreName, "PLATES", 11);
  EXPECT_EQ(block.Text(TextSlot("name11", 124 + 44)), "PLATES");
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. A finite value past the list is held
// at 2000, but +infinity gives 0, so clamping alone would not do.
TEST(DeviationReportLayout, TheListedCountIsRoundedAndHeldWithinTheList) {
  const struct {
    float stored;
    int count;
  } cases[] = {{0, 0},       {3, 3},       {2.5f, 2},    {3.5f, 4},  {-1, 0},
               {-0.4f, 0},   {kNaN, 0},    {kInf, 0},    {-kInf, 0}, {1999.5f, 2000},
               {2000, 2000}, {2001, 2000}, {1e30f, 2000}};
  for (const auto& c : cases) {
    SharedBlock block;
    block.Declare(kDeviationReportLength);
    block.SetFloat32(extension::kJobPartCount, c.stored);
    EXPECT_EQ(ListedPartCount(block), c.count) << c.stored;
  }
}

TEST(VarianceLineRules, LabourIsASingleAndPrintsAsMoneyIsRounded) {
  // 10.15 on 1.50 hours: 15.225 in decimals, 15.2249994 as the single the
  // figure is, so $15.22 and not $15.23.
  CentreFigures f;
  f.estStraightHours[10] = 1.5;
  f.actualStraightHours[10] = 1.5;
  CentreRates rates;
  rates.labour[10] = 10.15;
  const VarianceLine line = RegularVarianceLine(f, rates, 10);
  EXPECT_EQ(line.estLabour.value(), static_cast<float>(10.15f * 1.5));
  EXPECT_EQ(FormatPicture(line.estLabour, "$$#####.##"), "    $15.22");
  EXPECT_EQ(line.variance.value(), 0.0f);
}

// With estimated hours above zero the result is (actual - estimated) / estimated: (3 - 4) / 4 is
// -25. Otherwise there is nothing to divide by, and the actual hours decide: 100 if above zero,
// else 0.
TEST(VarianceLineRules, HoursPercentOfEachCase) {
  const struct {
    double est, actual;
    float percent;
  } cases[] = {{2, 3, 50}, {4, 3, -25}, {0, 5, 100}, {0, 0, 0}, {-1, 2, 100}, {-1, -2, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(HoursPercent(c.est, c.actual).value(), c.percent) << c.est << " " << c.actual;
}

// Where the place's test passes, the percent is (TA - TE) / TE, as 12.5 / 125 = 10. Otherwise it
// is 100 or 0, by whether an actual figure is above zero: the actual cost for a line or centre
// total, but TA for the grand total, so an actual cost of 50 with TA 0 gives 0 there. A line needs
// both an estimated cost and a TE to pass.
TEST(VarianceLineRules, CostPercentByPlaceNeverDividesByZero) {
  using P = CostPercentPlace;
  const struct {
    P place;
    double estCost, actualCost, estTotal, actualTotal;
    float percent;
  } cases[] = {
      {P::kLine, 100, 110, 125, 137.5, 10},
      {P::kLine, 0, 10, 5, 10, 100},  // no estimated cost: the test fails
      {P::kLine, 0, 0, 5, 10, 0},
      {P::kLine, 100, 110, 0, 0, 100},  // overhead factor 0: TE is 0
      {P::kLine, 100, 0, 0, 0, 0},
      {P::kCentreTotal, 0, 10, 5, 10, 100},  // the test is TE itself
      {P::kCentreTotal, 100, 120, 0, 0, 100},
      {P::kCentreTotal, 50, 60, 50, 60, 20},
      {P::kGrand, 100, 0, 0, 7, 100},  // otherwise by TA
      {P::kGrand, 100, 50, 0, 0, 0},
      {P::kGrand, 100, 110, 200, 150, -25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CostPercent(c.place, c.estCost, c.actualCost, c.estTotal, c.actualTotal).value(),
              c.percent)
        << static_cast<int>(c.place) << " " << c.estTotal << " " << c.actualTotal;
  }
}

// Centre 11's line also takes in centre 51, each priced at its own rates before the sums are
// added. The hours percent is the mean of the two centres' percents, 75, not the 33.3 that 4 hours
// against 3 would give.
TEST(VarianceLineRules, PlatesTakeInTheExtraHoursAtTheirOwnRates) {
  CentreFigures f;
  f.estStraightHours[11] = 2;
  f.actualStraightHours[11] = 1;
  f.estOvertimeHours[11] = 1;  // equipment counts overtime; hours paid do not
  f.estStraightHours[51] = 1;
  f.actualStraightHours[51] = 3;
  CentreRates rates;
  rates.labour[11] = 10;
  rates.labour[51] = 20;
  rates.equipment[11] = 2;
  rates.equipment[51] = 4;
  rates.overhead[11] = 1.5;
  rates.overhead[51] = 2;
  const VarianceLine r = RegularVarianceLine(f, rates, 11);
  EXPECT_EQ(r.estHours.value(), 3.0f);
  EXPECT_EQ(r.actualHours.value(), 4.0f);
  EXPECT_EQ(r.hoursPercent.value(), 75.0f);  // (-50% + 200%) / 2
  EXPECT_EQ(r.estLabour.value(), 40.0f);     // 2 x 10 + 1 x 20
  EXPECT_EQ(r.actualLabour.value(), 70.0f);  // 1 x 10 + 3 x 20
  EXPECT_EQ(r.estEquipment.value(), 10.0f);  // 3 x 2 + 1 x 4
  EXPECT_EQ(r.actualEquipment.value(), 14.0f);
  EXPECT_EQ(r.variance.value(), 34.0f);

  // The regular line's variance of 34 leaves the overhead factors out; the wide line applies them
  // centre by centre and comes to 75.
  const VarianceLine w = WideVarianceLine(f, rates, 11);
  EXPECT_EQ(w.estLabour.value(), 40.0f);
  EXPECT_EQ(w.estEquipment.value(), 10.0f);
  // (10 + 2) x 1.5 - (20 + 6) x 1.5, then (60 + 12) x 2 - (20 + 4) x 2
  EXPECT_EQ(w.variance.value(), 75.0f);
  // Overhead is the part of the factor above 1, so cost plus overhead is cost times factor: 26 x
  // 1.5 + 24 x 2 = 87.
  EXPECT_EQ(w.estOverhead.value(), 37.0f);     // 0.5 x 26 + 1 x 24
  EXPECT_EQ(w.actualOverhead.value(), 78.0f);  // 0.5 x 12 + 1 x 72
  EXPECT_EQ(w.estTotal.value(), 87.0f);
  EXPECT_EQ(w.actualTotal.value(), 162.0f);
  // Unlike the hours, this percent is taken once from the summed totals: 75 / 87 gives about 86.2,
  // where the mean of the two centres would be about 73.1.
  EXPECT_EQ(w.costPercent.value(), static_cast<float>(75.0 / 87.0 * 100));
}

}  // namespace
}  // namespace torvane::costing::devrpt
