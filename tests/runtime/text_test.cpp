#include "runtime/text.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(CompareText, BytesCompareUnsigned) {
  EXPECT_LT(CompareText("z", "\x80"), 0);  // a letter with an accent after "z"
  EXPECT_GT(CompareText("\xC4\xC4", "~"), 0);
  EXPECT_LT(CompareText("ABC", "ABD"), 0);
  EXPECT_LT(CompareText("AB", "AB "), 0);
  EXPECT_EQ(CompareText("", ""), 0);
  EXPECT_EQ(CompareText("A\0B", "A\0B"), 0);
  EXPECT_TRUE(TextLess("SMITH", "SM\x82TH"));  // 'I' (0x49) before 0x82
  EXPECT_FALSE(TextLess("SM\x82TH", "SMITH"));
  EXPECT_TRUE(TextLess("SMITH", "SMITH\xFF"));
}

}  // namespace
}  // namespace torvane
