/*
 * Checks that typed fields are read from and written to a raw record at fixed byte offsets, and
 * that a layout's own faults are found. The sample layout fills its 24 bytes without gaps, so a
 * stray write would land in a neighbouring field.
 */
#include "platform/record_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace torvane::layout {
namespace {

constexpr Field kCode = Text("code", 0, 4);
constexpr Field kCount = Int16("count", 4);
constexpr Field kRate = Float32("rate", 6);
constexpr Field kTotal = Double("total", 10);
// Three 16-bit values from offset 18, ending exactly at the record length of 24; index 2 lies at
// 18 + 2 * 2 = 22.
constexpr Field kHours = Int16("hours", 18, 3, "hundredths");
constexpr Field kFields[] = {kCode, kCount, kRate, kTotal, kHours};
constexpr Layout kSample{"sample", 24, kFields};

TEST(RecordLayout, ReadsAndWritesLittleEndianAtUnalignedOffsets) {
  std::array<std::uint8_t, 24> rec{};
  PutText(rec, kCode, "AB");
  PutInt16(rec, kCount, -2);
  PutFloat32(rec, kRate, 1.5f);
  PutDouble(rec, kTotal, -0.25);
  PutInt16(rec, kHours, 0x0102, 2);
  const std::array<std::uint8_t, 24> want{
      'A',  'B',  ' ',  ' ',                           // text, blank-padded
      0xFE, 0xFF,                                      // -2
      0x00, 0x00, 0xC0, 0x3F,                          // 1.5f
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xBF,  // -0.25
      0x00, 0x00, 0x00, 0x00, 0x02, 0x01,              // hours[2]
  };
  EXPECT_EQ(rec, want);
  EXPECT_EQ(GetText(rec, kCode), "AB  ");
  EXPECT_EQ(GetInt16(rec, kCount), -2);
  EXPECT_EQ(GetFloat32(rec, kRate), 1.5f);
  EXPECT_EQ(GetDouble(rec, kTotal), -0.25);
  EXPECT_EQ(GetInt16(rec, kHours, 2), 0x0102);
  EXPECT_EQ(&kSample.Find("rate"), &kFields[2]);
}

TEST(RecordLayout, TextLongerThanItsFieldIsCut) {
  std::array<std::uint8_t, 24> rec{};
  PutText(rec, kCode, "ABCDEFG");
  EXPECT_EQ(GetText(rec, kCode), "ABCD");
  // Byte 4 is the first of the count field, so the cut text must not spill into it.
  EXPECT_EQ(rec[4], 0);
}

TEST(RecordLayout, CheckFindsOverlapsAndOverruns) {
  EXPECT_EQ(CheckLayout(kSample), "");
  // Field a covers bytes 0 to 3 and b starts at 3, so they share one byte.
  constexpr Field overlap[] = {Text("a", 0, 4), Int16("b", 3)};
  EXPECT_NE(CheckLayout(Layout{"x", 8, overlap}), "");
  // 4 + 8 = 12, past the length of 8.
  constexpr Field overrun[] = {Double("a", 4)};
  EXPECT_NE(CheckLayout(Layout{"x", 8, overrun}), "");
  std::array<std::uint8_t, 24> rec{};
  EXPECT_THROW(GetInt16(rec, kHours, 3), std::out_of_range);
}

}  // namespace
}  // namespace torvane::layout
