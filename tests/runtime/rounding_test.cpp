/*
 * Pins the rounding rules and the arithmetic of stored singles. RoundToCents, Int and RoundUpCount
 * round by floor, while RoundToInteger sends halves to the even neighbour. Results depend on
 * whether a figure was stored as a Single before it entered a formula, since formulas run in
 * double. Values beyond the range of the target raise overflow.
 */
#include "runtime/rounding.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/single.h"
#include "support/run_error.h"

namespace torvane {
namespace {

TEST(RoundToCents, DependsOnWhetherTheFigureIsHeldAsASingleOrADouble) {
  // The rule is INT(x * 100 + 0.5) / 100. The double 2.675 scales to 267.5 and gives 268 cents,
  // while the single is slightly lower, about 267.499995, and gives 267. Halves go up, not away
  // from zero: -212.5 + 0.5 is -212, so -2.125 becomes -2.12.
  const struct {
    double held;
    double cents;
  } cases[] = {
      {Single(2.675), 2.67}, {2.675, 2.68},        {Single(1.045), 1.04}, {1.045, 1.05},
      {-2.125, -2.12},       {2.125, 2.13},        {-2.126, -2.13},       {0.005, 0.01},
      {-0.005, 0.0},         {1234.5649, 1234.56},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToCents(c.held), c.cents) << c.held;
  }
}

TEST(RoundToCents, StoredAsASingleKeepsTheSingleNearestTheCents) {
  const Single stored = RoundToCents(Single(2.675));
  // Comparing bits demands the exact single; the double 2.67 would differ from it.
  EXPECT_EQ(stored.bits(), Single(2.67).bits());
}

TEST(Int, IsFloorAlsoBelowZero) {
  EXPECT_EQ(Int(2.9), 2.0);
  EXPECT_EQ(Int(-2.1), -3.0);
  EXPECT_EQ(Int(-2.0), -2.0);
}

TEST(RoundUpCount, ConstantsAreTheExactSingles) {
  const struct {
    Single constant;
    std::uint32_t bits;
    double nearDecimal;
  } cases[] = {
      {kBinderyLotRoundUp, 0x3F7FFFF1, 0.9999991},
      {kQuoteBinderyLotRoundUp, 0x3F7FBE78, 0.999},
      {kPlateSetRoundUp, 0x3F7FFFEF, 0.999999},
      {kRunPlateRoundUp, 0x3F666666, 0.9},
  };
  for (const auto& c : cases) {
    float f = 0;
    // Copying the bits into a float avoids any decimal conversion, so the next check is exact. The
    // decimal check after it only shows the rough size.
    std::memcpy(&f, &c.bits, 4);
    EXPECT_EQ(double(c.constant), double(f));
    EXPECT_NEAR(double(c.constant), c.nearDecimal, 1e-6);
  }
}

TEST(RoundUpCount, RoundsUpUnlessTheFractionIsBelowOneMinusTheConstant) {
  // The count is INT(x + c) in double. The single nearest 0.9 lies slightly below it, so 2.1 plus
  // the constant stays just under 3 and gives 2, while 2.11 passes 3. Likewise 4.0000005 +
  // 0.9999991 stays below 5, but 4.000001 reaches it.
  const struct {
    double x;
    Single c;
    double count;
  } cases[] = {
      {Single(2.1), kRunPlateRoundUp, 2},  // 2.1 colours per plate: 2 plates
      {2.1, kRunPlateRoundUp, 2},           {Single(2.11), kRunPlateRoundUp, 3},
      {3.0, kRunPlateRoundUp, 3},           {4.0, kBinderyLotRoundUp, 4},
      {4.000001, kBinderyLotRoundUp, 5},    {4.0000005, kBinderyLotRoundUp, 4},
      {4.0000005, kPlateSetRoundUp, 4},     {4.000002, kPlateSetRoundUp, 5},
      {4.0005, kQuoteBinderyLotRoundUp, 4}, {4.002, kQuoteBinderyLotRoundUp, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundUpCount(c.x, c.c), c.count) << c.x << " + " << double(c.c);
  }
}

TEST(RoundToInteger, HalvesGoToEven) {
  // The range applies after rounding, so 2147483647.4 is accepted. The lowest int is written as a
  // subtraction because 2147483648 does not fit an int before the minus sign applies.
  const struct {
    double x;
    int n;
  } cases[] = {
      {28.5, 28},
      {29.5, 30},
      {0.5, 0},
      {1.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-2.6, -3},
      {7.0, 7},
      {40 - 12.5, 28},
      {40 - 13.5, 26},
      {2147483647.4, 2147483647},
      {-2147483648.4, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInteger(c.x), c.n) << c.x;
  }
}

TEST(RoundToInteger, OutOfRangeOrNotANumberIsOverflowAtTheCaller) {
  for (double x : {2147483648.0, -2147483649.0, std::nan(""), HUGE_VAL}) {
    EXPECT_RUN_ERROR(RoundToInteger(x), err::kOverflow, __LINE__);
  }
}

TEST(Single, StoringRoundsToSingleAndFormulasRunInDouble) {
  const Single a = 0.1;
  const Single b = 0.2;
  EXPECT_EQ(a.bits(), 0x3DCCCCCDu);
  // The sum is formed in double from the stored singles, then stored.
  const double sum = a + b;
  EXPECT_EQ(sum, double(0.1f) + double(0.2f));
  const Single stored = a + b;
  EXPECT_EQ(stored.value(), static_cast<float>(double(0.1f) + double(0.2f)));
  EXPECT_EQ(Single::FromBits(0x40200000).value(), 2.5f);
}

TEST(Single, AValueTheSingleCannotHoldIsOverflowBeforeStoring) {
  Single s = 5.0;
  for (double bad : {1e39, -1e39, HUGE_VAL, std::nan("")}) {
    EXPECT_RUN_ERROR(s = bad, err::kOverflow, __LINE__);
    // The check comes before the store, so a failed assignment leaves the old 5.
    EXPECT_EQ(s.value(), 5.0f);
  }
  // Just below the largest single, about 3.4028e38, so it is still stored.
  s = 3.4e38;
  EXPECT_EQ(s.value(), 3.4e38f);
}

}  // namespace
}  // namespace torvane
