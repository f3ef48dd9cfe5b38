// The calculation rules: cents, markups, labour, hourly rates, round-up
// counts with their exact constants, the repeat factor, the part's price.
#include "estimating/calc_rules.h"

#include <gtest/gtest.h>

#include "estimate_test_util.h"
#include "estimating/calc_policy.h"
#include "estimating/engine.h"
#include "estimating/rate_files.h"

namespace torvane::estimating {
namespace {

TEST(CalcRules, MarkupsAsPercentagesAndMultiplied) {
  const Markups m = ApplyMarkups(100.00, 15, 10);
  EXPECT_DOUBLE_EQ(m.markupA, 15.00);
  EXPECT_DOUBLE_EQ(m.markupB, 11.50);
  EXPECT_DOUBLE_EQ(m.total, 126.50);
  // The job ticket's rule: 45 x 1.1 = 49.50, x 1.1 = 54.45.
  EXPECT_DOUBLE_EQ(ApplyMarkups(45.00, 10, 10, MarkupRule::kMultiplied).total, 54.45);
  EXPECT_DOUBLE_EQ(ApplyMarkups(45.00, 10, 10, kJobPolicy.markupRule).total, 54.45);
  // Markup A of 0.125 at 10 percent is 1.25 -> cents by INT(x + 0.5).
  EXPECT_DOUBLE_EQ(ApplyMarkups(0.125, 10, 0).markupA, 0.01);
}

TEST(CalcRules, LabourSplitsStraightTimeAndOvertime) {
  EXPECT_DOUBLE_EQ(LabourCost(2, 20, 0, 1.5), 40.00);
  EXPECT_DOUBLE_EQ(LabourCost(2, 20, 100, 1.5), 60.00);
  EXPECT_DOUBLE_EQ(LabourCost(2, 20, 100, 0), 0.00);
  EXPECT_DOUBLE_EQ(LabourCost(2, 20, 50, 1.5), 50.00);
}

TEST(CalcRules, PressLabourRateHeldAsASingleDecidesTheCent) {
  const auto press = codec::Decode<PressRateRecord>(HexRecord(150, 0x00, {{24, "DF 05"}}));
  const Single rate = press.Parameter(3);  // stored 1503
  EXPECT_EQ(rate.value(), 15.03f);
  EXPECT_DOUBLE_EQ(LabourCost(0.5, rate, 0, 1.5), 7.51);
  EXPECT_DOUBLE_EQ(LabourCost(0.5, 15.03, 0, 1.5), 7.52);  // what a double would give
}

TEST(CalcRules, HourlyRateAndEfficiencyGuardTheirDivisors) {
  EXPECT_DOUBLE_EQ(HourlyRate(52000, 8, 5, 2), 27.0);
  EXPECT_RUN_ERROR(HourlyRate(52000, 0, 5, 2), err::kDivisionByZero);
  EXPECT_DOUBLE_EQ(ApplyEfficiency(1.5, 75), 2.0);
  EXPECT_RUN_ERROR(ApplyEfficiency(1.5, 0), err::kDivisionByZero);
}

TEST(CalcRules, RoundUpCountWithEachConstant) {
  EXPECT_EQ(kBinderyLotRoundUp.bits(), 0x3F7FFFF1u);
  EXPECT_EQ(kQuoteBinderyLotRoundUp.bits(), 0x3F7FBE78u);
  EXPECT_EQ(kPlateSetRoundUp.bits(), 0x3F7FFFEFu);
  EXPECT_EQ(kRunPlateRoundUp.bits(), 0x3F666666u);
  struct Case {
    double x;
    Single c;
    double expected;
  };
  const Case cases[] = {
      {16.0, kBinderyLotRoundUp, 16},                 // exactly 16 lots stay 16
      {501.0 / 250, kBinderyLotRoundUp, 3},           // any fraction is one more lot
      {2.0005, kBinderyLotRoundUp, 3},                // CALCKAV makes 3 lots
      {2.0005, kQuoteBinderyLotRoundUp, 2},           // the quote 2
      {20021.0 / 20001, kQuoteBinderyLotRoundUp, 2},  // 3F7FBE78, not 0.999's nearest single
      {0.1, kRunPlateRoundUp, 0},                     // a 0.1 plate stays 0
      {2.1, kRunPlateRoundUp, 2},
      {2.11, kRunPlateRoundUp, 3},
      {10000.0 / 2 / 5000, kPlateSetRoundUp, 1},
      {10000.0 / 2 / 4999, kPlateSetRoundUp, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundUpCount(c.x, c.c), c.expected) << c.x;
  EXPECT_EQ(BinderyLotRoundUp(kJobPolicy, 4).bits(), 0x3F666666u);
  EXPECT_EQ(BinderyLotRoundUp(kJobPolicy, 3).bits(), 0x3F7FBE78u);
  EXPECT_EQ(BinderyLotRoundUp(kCalcKavPolicy, 4).bits(), 0x3F7FFFF1u);
}

TEST(CalcRules, RepeatFactorUnlessTheFlagDigitExempts) {
  PartWorkingSet ws;
  ws.part = 2;
  ws.partSettings[1] = 3;
  ws.operationFlags[2][flag_digit::CameraWork(2, 3)] = 2;  // digit 7
  ws.operationFlags[2][flag_digit::BinderySlot(1)] = 1;    // digit 26
  EXPECT_EQ(flag_digit::CameraWork(2, 3), 7);
  EXPECT_EQ(flag_digit::OutsideItem(7), 44);
  EXPECT_EQ(RepeatWhenZero(ws, 26), 1);
  EXPECT_EQ(RepeatWhenZero(ws, 27), 3);
  EXPECT_EQ(RepeatUnlessOne(ws, 7), 3);  // any digit but 1 multiplies camera work
  EXPECT_EQ(RepeatUnlessOne(ws, 26), 1);
  EXPECT_RUN_ERROR(ws.Flag(51), err::kSubscriptOutOfRange);
}

TEST(PartPrice, EachProgramsRule) {
  PriceInputs in;
  in.priceType = 'F';
  in.fixedPriceQuantity = 0;  // no fixed quantity: computed, type becomes "C"
  in.sumOfRoundedTotals = 123.45;
  in.discountPercent = 15;
  PartPrice p = FormPartPrice(PriceRule::kCalcKav, in);
  EXPECT_DOUBLE_EQ(p.price, 123.45);  // the screen applies the discount
  EXPECT_EQ(p.priceType, 'C');
  EXPECT_DOUBLE_EQ(p.discountPercent, 15);

  in.firstPartPriceType = 'C';
  EXPECT_DOUBLE_EQ(FormPartPrice(PriceRule::kQuote, in).price, 104.93);
  EXPECT_DOUBLE_EQ(FormPartPrice(PriceRule::kJob, in).price, 123.45 * 0.85);

  in.fixedPriceQuantity = 1000;
  in.fixedPriceAmount = 250.00;
  in.quantity = 2500;
  in.firstPartPriceType = 'F';
  p = FormPartPrice(PriceRule::kCalcKav, in);
  EXPECT_DOUBLE_EQ(p.price, 625.00);
  EXPECT_EQ(p.priceType, 'F');
  EXPECT_DOUBLE_EQ(p.discountPercent, 0);  // a fixed price is never discounted
  p = FormPartPrice(PriceRule::kJob, in);
  EXPECT_DOUBLE_EQ(p.price, 625.00);
  EXPECT_DOUBLE_EQ(p.discountPercent, 15);  // the ticket leaves it
  in.quantity = 5000;
  in.quantityRatio = 2;  // the quote's slot factor
  p = FormPartPrice(PriceRule::kQuote, in);
  EXPECT_DOUBLE_EQ(p.price, 2500.00);
  EXPECT_EQ(p.priceType, 'F');
  EXPECT_DOUBLE_EQ(p.discountPercent, 0);
}

}  // namespace
}  // namespace torvane::estimating
