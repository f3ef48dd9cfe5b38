/*
 * Pins the conversions between code page 437 bytes and Unicode, first for single characters and
 * then for whole UTF-8 strings. A character without a byte yields nothing when looked up singly
 * but a question mark inside a string.
 */
#include "runtime/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace torvane {
namespace {

TEST(Cp437, GlyphsOfKnownBytes) {
  const struct {
    std::uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0x00, 0x0000}, {0x01, 0x263A}, {0x0D, 0x266A}, {0x1B, 0x2190}, {0x1F, 0x25BC},
      {0x20, 0x0020}, {0x41, 0x0041}, {0x7E, 0x007E}, {0x7F, 0x2302}, {0x80, 0x00C7},
      {0x9E, 0x20A7}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554}, {0xDB, 0x2588},
      {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xF9, 0x2219}, {0xFA, 0x00B7}, {0xFF, 0x00A0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
  }
}

TEST(Cp437, EveryByteRoundTripsThroughItsGlyph) {
  // insert returns false in its second member for a glyph already present, so two bytes that share
  // a glyph fail here.
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph used twice, byte " << b;
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<std::uint8_t>(b)) << b;
  }
}

TEST(Cp437, ControlKeysMapToTheirOwnBytesAndUnknownsToNothing) {
  // Byte 13 is reached from two code points: its glyph U+266A and the carriage return itself.
  EXPECT_EQ(UnicodeToCp437(U'\r'), std::optional<std::uint8_t>(13));
  EXPECT_EQ(UnicodeToCp437(0x1B), std::optional<std::uint8_t>(27));
  EXPECT_EQ(UnicodeToCp437(0x7F), std::optional<std::uint8_t>(127));
  EXPECT_EQ(UnicodeToCp437(0x20AC), std::nullopt);  // euro sign
  EXPECT_EQ(UnicodeToCp437(0x1F600), std::nullopt);
}

TEST(Cp437, WholeStringsBothWays) {
  // The literal is split after \x9C because a hex escape swallows the hex digits that follow it,
  // here the 5.
  const std::string bytes =
      "\xC9\xCD\xBB Caf\x82 \x9C"
      "5 \x01";
  const std::string utf8 = "╔═╗ Café £5 ☺";
  EXPECT_EQ(Cp437ToUtf8(bytes), utf8);
  EXPECT_EQ(Utf8ToCp437(utf8), bytes);
  EXPECT_EQ(Utf8ToCp437("5 €"), "5 ?");
}

TEST(Cp437, MalformedUtf8BecomesReplacementOneByteAtATime) {
  // lone continuation, truncated 3-byte sequence, overlong '/', surrogate
  EXPECT_EQ(Utf8ToCp437("a\x80"
                        "b"),
            "a?b");
  // E2 announces three bytes but only two follow the quote, and each gets its own mark.
  EXPECT_EQ(Utf8ToCp437("\xE2\x95"), "??");
  EXPECT_EQ(Utf8ToCp437("\xC0\xAF"), "??");
  EXPECT_EQ(Utf8ToCp437("\xED\xA0\x80"), "???");
  std::string out;
  AppendUtf8(out, 0xD800);
  EXPECT_EQ(out, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace torvane
