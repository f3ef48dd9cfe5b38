/*
 * Checks how typed text is read as a number: blanks are skipped, the longest leading number
 * counts, the rest is ignored and text without one gives 0. Only a value too large for a double is
 * an error.
 */
#include "runtime/number_from_text.h"

#include <gtest/gtest.h>

#include "support/run_error.h"

namespace torvane {
namespace {

TEST(NumberFromText, LeadingNumberOfTypedText) {
  // D marks an exponent just as E does. An exponent without digits is dropped, so 1E+ is 1.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" 1 2", 12},
      {"12ab", 12},
      {"2.5", 2.5},
      {"-5", -5},
      {"5-", 5},
      {"1E3", 1000},
      {"1e3", 1000},
      {"2D2", 200},
      {"2d-2", 0.02},
      {"1E+3", 1000},
      {"1.5E", 1.5},
      {"1E+", 1},
      {"1E-", 1},
      {"INF", 0},
      {"inf", 0},
      {"nan", 0},
      {"NAN(1)", 0},
      {"0x10", 0},
      {"&H10", 0},
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {".", 0},
      {"-.", 0},
      {".5", 0.5},
      {"5.", 5},
      {"+7", 7},
      {"- 3 . 2 5", -3.25},
      {"1.2.3", 1.2},
      {"--5", 0},
      {"007", 7},
      {"1 E 2", 100},
      {"12,345", 12},
      {"\x82"
       "5",
       0},
      {"0E99999", 0},
      {"1E-400", 0},
      {"-0", 0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFromText(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(NumberFromText, ANumberBeyondADoubleIsOverflowAtTheCaller) {
  for (const char* text : {"1E400", "-1D999999999999", "99999999999999999999E300"}) {
    EXPECT_RUN_ERROR(NumberFromText(text), err::kOverflow, __LINE__);
  }
  // A value too small becomes zero without an error.
  EXPECT_EQ(NumberFromText("0.0000001E-400"), 0.0);
  // The digits and exponent count together: 1000 times 1E-310 is 1e-307, which a double holds in
  // full precision.
  EXPECT_EQ(NumberFromText("1000E-310"), 1e-307);
}

}  // namespace
}  // namespace torvane
