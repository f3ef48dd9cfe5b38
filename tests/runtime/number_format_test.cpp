/*
 * Checks the ways numbers become text. FormatPicture fills a picture without thousands separators,
 * while FormatNumber adds commas, drops the zero before a decimal point and writes the rounded
 * value back to its caller. The plain forms take no picture and choose between fixed and exponent
 * notation themselves. With either picture function, a result too long for its picture is shown
 * whole behind a percent sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "runtime/format_number.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "runtime/rounding.h"
#include "runtime/single.h"

namespace torvane {
namespace {

// The value is a double, so an entry written with Single is first rounded to single precision and
// then widened. That keeps 2.675 and Single(2.675) apart, which print as $2.68 and $2.67 in the
// FormatNumber table.
struct PictureCase {
  const char* picture;
  double value;
  const char* text;
};

TEST(FormatPicture, ProgramPictures) {
  // The width of a picture includes its dollar signs and point, and a minus sign needs a place
  // too. $$######.## is 11 wide: $1234567.89 just fits, while -$1234567.00 has 12 characters and
  // gets the percent sign in front. A percent sign that ends a picture is plain text and is copied
  // after the digits.
  const PictureCase cases[] = {
      {"$$###.##", 0.5, "   $0.50"},
      {"##.##", 123.456, "%123.46"},
      {"###%", 45, " 45%"},
      {"$$######.##", -12.5, "    -$12.50"},
      {"$$######.##", 1234567.891, "$1234567.89"},
      {"$$######.##", 12345678, "%$12345678.00"},
      {"$$######.##", -1234567, "%-$1234567.00"},
      {"$$######.##", -123456, "-$123456.00"},
      {"#######", 12, "     12"},
      {"#######", 0.4, "      0"},
      {"#######", 1234567, "1234567"},
      {"#######", 12345678, "%12345678"},
      {"###", -12, "-12"},
      {"###", -123, "%-123"},
      {"##.##", 0.05, " 0.05"},
      {"##.##", -0.5, "-0.50"},
      {"##.##", -0.004, " 0.00"},  // rounds to zero: no sign
      {"##.##", 99.995, "%100.00"},
      {"####.##%", 12.345, "  12.35%"},  // 12.345 is held a little above the tie
      {"####.##%", -7, "  -7.00%"},
      {"####.#", 2.25, "   2.3"},  // a tie goes up on the magnitude
      {"####.#", -2.25, "  -2.3"},
      {"####.#", 2.35, "   2.4"},  // held as 2.35000000000000008882
      {"##", 2.5, " 3"},
      {"##.##", 1.115, " 1.12"},  // 1.11499999999999999 x 100 is 111.5 in double
      {"$$######.##", 100.30 * 0.95,
       "     $95.29"},  // a discounted price, as RoundToCents stores it
      {"$$######.##", -95.285, "    -$95.29"},
      {"##.##", Single(1.115), " 1.12"},  // held as 1.11500000954
      {"##.##", 1.125, " 1.13"},          // exact tie
      {"##.##", -1.125, "-1.13"},
      {"#", 0, "0"},
      {"#", -0.0, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPicture(c.value, c.picture), c.text) << c.picture << " " << c.value;
  }
}

// What a picture shows of a money figure is what RoundToCents stores.
TEST(FormatPicture, ShowsTheCentsRoundToCentsStores) {
  for (int i = 0; i < 20000; ++i) {
    // The steps are thousandths plus up to six halves of a thousandth, so many values lie on or
    // near half a cent, where two rounding methods would part. The largest product, 19999 * 7919,
    // is about 158 million and fits an int.
    const double x = (i * 7919 % 1000003) / 1000.0 + (i % 7) * 0.0005;
    char expected[64];
    // Twelve characters with two decimals match the nine places, point and two places of the
    // picture, so the padding is compared as well.
    std::snprintf(expected, sizeof expected, "%12.2f", RoundToCents(x));
    ASSERT_EQ(FormatPicture(x, "#########.##"), expected) << x;
  }
}

TEST(FormatPicture, NotANumberIsOverflow) {
  // Neither NaN nor infinity has digits to put in a picture, so both raise an error before any
  // text is returned.
  EXPECT_THROW(FormatPicture(std::nan(""), "###"), RunError);
  EXPECT_THROW(FormatPicture(HUGE_VAL, "###"), RunError);
}

TEST(FormatNumber, ReportModulePictures) {
  // Commas take up width. In a picture of seven places 123456 becomes 123,456 and just fits, but
  // 1234567 needs nine characters and overflows even eight places. Rounding is INT(x + 0.5) on the
  // scaled value, so -1.5 gives INT(-1.0), which is -1.
  const PictureCase cases[] = {
      {"$######.##", 1234.5, " $1,234.50"},
      {"#######", 12, "     12"},
      {"###%", 45, " 45%"},
      {"##.##", 0.05, "  .05"},
      {"$###.####", 0.05, "   $.0500"},
      {"##.##", 0, "  .00"},
      {"#######", 1234567, "%1,234,567"},  // never cut to "234,567"
      {"#######", 123456, "123,456"},      // only a filling blank is dropped
      {"########", 1234567, "%1,234,567"},
      {"$######.##", 999999.999, "%$1,000,000.00"},
      {"$######.##", 2.675, "     $2.68"},  // INT(267.5 + 0.5): halves up in double
      {"$######.##", Single(2.675), "     $2.67"},
      {"$######.##", -12.5, "   -$12.50"},
      {"$######.##", -1234.5, "-$1,234.50"},
      {"###", -0.5, "  0"},  // INT(-0.5 + 0.5) is 0
      {"###", -1.5, " -1"},
      {"%", 5, "%"},
  };
  for (const auto& c : cases) {
    // FormatNumber writes its rounding back through its argument, so it gets a copy and the
    // failure message still shows the figure from the table.
    double value = c.value;
    EXPECT_EQ(FormatNumber(value, c.picture), c.text) << c.picture << " " << c.value;
  }
}

TEST(FormatNumber, LeavesTheCallersValueRounded) {
  // With two decimals the value is scaled to 123456.78, rounded to 123457 and scaled back to
  // 1234.57.
  double value = 1234.5678;
  FormatNumber(value, "$######.##");
  EXPECT_EQ(value, 1234.57);
  value = 0.4;
  FormatNumber(value, "###%");
  EXPECT_EQ(value, 0.0);
  // Scaling by ten for each decimal place takes 1e300 past the largest double, about 1.8e308, at
  // the ninth place.
  value = 1e300;
  EXPECT_THROW(FormatNumber(value, "#.####################################"), RunError);
}

TEST(PlainNumber, SinglesAndDoubles) {
  // The plain forms put a blank where a minus sign would stand and add one at the end; the Text
  // forms leave out the last blank. Singles show up to seven digits, so 1234567.8 prints as
  // 1234568, while 12345678 needs an exponent. 99999996 rounds to 1E+08 at seven digits. The table
  // holds finished strings, so the formatting runs while it is built.
  const struct {
    std::string plain;
    const char* expected;
  } cases[] = {
      {PlainSingle(8.5), " 8.5 "},
      {PlainSingle(0.5), " .5 "},
      {PlainSingle(-3), "-3 "},
      {PlainSingle(-0.25), "-.25 "},
      {PlainSingle(0), " 0 "},
      {PlainSingle(-0.0), " 0 "},
      {PlainSingle(1234567.8), " 1234568 "},
      {PlainSingle(9999999), " 9999999 "},
      {PlainSingle(12345678), " 1.234568E+07 "},
      {PlainSingle(99999996), " 1E+08 "},
      {PlainSingle(-3e20), "-3E+20 "},
      {PlainSingle(0.1), " .1 "},
      {PlainSingle(Single(0.1) + Single(0.2)), " .3 "},
      {PlainSingle(1.0 / 3.0), " .3333333 "},
      {PlainSingle(0.000125), " .000125 "},
      {PlainSingle(0.0001), " .0001 "},
      {PlainSingle(0.00001), " 1E-05 "},
      {PlainSingle(0.000001), " 1E-06 "},
      {PlainSingle(-0.00000012345), "-1.2345E-07 "},
      {PlainSingle(Single::FromBits(0x80000001)), "-1E-45 "},
      {PlainSingle(100), " 100 "},
      {PlainDouble(0.1 + 0.2), " .3 "},
      {PlainDouble(1.0 / 3.0), " .3333333333333333 "},
      {PlainDouble(1234567.8), " 1234567.8 "},
      {PlainDouble(12345678901234567.0), " 1.234567890123457E+16 "},
      {PlainDouble(-2.5), "-2.5 "},
      {SingleText(7), " 7"},
      {SingleText(-12.5), "-12.5"},
      {DoubleText(104512), " 104512"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.plain, c.expected);
  }
}

TEST(PlainNumber, AStoredPatternThatIsNotANumberIsOverflow) {
  // FromBits is needed here because storing a NaN in a Single by assignment already raises
  // overflow.
  EXPECT_THROW(PlainSingle(Single::FromBits(0x7FC00000)), RunError);
  EXPECT_THROW(DoubleText(HUGE_VAL), RunError);
}

}  // namespace
}  // namespace torvane
