/*
 * Checks the block of values that one program stores for the next. Numbers sit directly in a byte
 * image, while a text slot holds only the number of a text kept outside it. The tests write
 * through slots, serialize, deserialize and read back, and a slot past the declared length is
 * refused, so Declare comes before larger offsets are used.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shared/shared_block.h"
#include "support/run_error.h"

namespace torvane {
namespace {

TEST(SharedBlock, PrefixTableIsSoundAndCoversEveryPosition) {
  const layout::Layout& prefix = BlockPrefixLayout();
  EXPECT_EQ(layout::CheckLayout(prefix), "");
  // The sum alone would let an overlap hide a gap, so it counts as full coverage only together
  // with the layout check above.
  std::size_t covered = 0;
  for (const layout::Field& f : prefix.fields) covered += f.End() - f.offset;
  EXPECT_EQ(covered, kBlockPrefixLength);
}

// One hand-written stored block: accessValue 4711 (0x45933800), programPath
// "/opt/" as text 1, foregroundColour 7 (0x40E00000), screenTitle "AB" as
// text 2.
TEST(SharedBlock, StoredFormMatchesHandWrittenBytes) {
  SharedBlock b;
  b.SetFloat32(slot::kAccessValue, 4711.0f);
  b.SetText(slot::kProgramPath, "/opt/");
  b.SetFloat32(slot::kForegroundColour, 7.0f);
  b.SetText(slot::kScreenTitle, "AB");

  // The stored form is eight marker bytes, the image length as four bytes with the lowest first,
  // the image, then the texts. No Declare was called, so the length is 124.
  std::vector<std::uint8_t> want = {'T', 'V', 'B', 'L', 'O', 'C', 'K', '1', 124, 0, 0, 0};
  std::vector<std::uint8_t> image(124, 0);
  const std::uint8_t access[] = {0x00, 0x38, 0x93, 0x45};
  std::memcpy(&image[0], access, 4);
  // The slot at offset 8 gets the text's number, counted from 1; 0 stands for no text.
  image[8] = 1;
  const std::uint8_t seven[] = {0x00, 0x00, 0xE0, 0x40};
  std::memcpy(&image[88], seven, 4);
  image[120] = 2;
  want.insert(want.end(), image.begin(), image.end());
  // Each text is stored as the offset of its slot, its length, then its characters without a
  // terminator.
  const std::uint8_t texts[] = {2,   0, 0, 0,                                       // two texts
                                8,   0, 0, 0, 5, 0, 0, 0, '/', 'o', 'p', 't', '/',  // at 8
                                120, 0, 0, 0, 2, 0, 0, 0, 'A', 'B'};                // at 120
  want.insert(want.end(), std::begin(texts), std::end(texts));
  EXPECT_EQ(b.Serialize(), want);

  const SharedBlock back = SharedBlock::Deserialize(want);
  EXPECT_EQ(back.Float32(slot::kAccessValue), 4711.0f);
  EXPECT_EQ(back.Text(slot::kProgramPath), "/opt/");
  EXPECT_EQ(back.Text(slot::kScreenTitle), "AB");
  EXPECT_EQ(back.Text(slot::kDataPath), "");
  EXPECT_EQ(back.Float32(slot::kBackgroundColour), 0.0f);
}

TEST(SharedBlock, EveryCutOrPaddedStoredFormIsRefused) {
  SharedBlock b;
  b.Declare(1250);
  b.SetText(slot::kCompanyName, "ACME");
  const auto stored = b.Serialize();
  // Cuts at every length from 0 to one byte short, so each header, image and text boundary is
  // tried.
  for (std::size_t n = 0; n < stored.size(); ++n) {
    EXPECT_THROW(SharedBlock::Deserialize(std::span(stored).first(n)), std::runtime_error) << n;
  }
  auto longer = stored;
  longer.push_back(0);
  EXPECT_THROW(SharedBlock::Deserialize(longer), std::runtime_error);
  auto outside = stored;
  // 12 header bytes, 1250 of image and 4 of text count put the first text's offset at byte 1266;
  // adding 3 reaches its highest byte.
  outside[12 + 1250 + 4 + 3] = 0xFF;  // first text's position beyond the image
  EXPECT_THROW(SharedBlock::Deserialize(outside), std::runtime_error);
}

TEST(SharedBlock, ValuesBeyondADeclarationSurviveAndStayOutOfReach) {
  SharedBlock b;
  b.Declare(1250);
  std::vector<std::uint8_t> pattern(1250 - 124);
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 7);
  b.SetBytes(124, pattern);
  b.SetText(slot::kPassFileName, "PASSB.EST");

  SharedBlock passed = SharedBlock::Deserialize(b.Serialize());
  // The shorter declaration limits access only. The bytes and texts past it must still be carried
  // into the next stored form, which the third block proves by declaring 1250 again.
  passed.Declare(kBlockShortLength);
  EXPECT_THROW(passed.Text(slot::kPassFileName), std::logic_error);
  EXPECT_THROW(passed.Bytes(124, 1), std::logic_error);
  passed.SetFloat32(slot::kMenuChoice, 3.0f);

  SharedBlock next = SharedBlock::Deserialize(passed.Serialize());
  next.Declare(1250);
  EXPECT_EQ(next.Bytes(124, pattern.size()), pattern);
  EXPECT_EQ(next.Text(slot::kPassFileName), "PASSB.EST");
  EXPECT_EQ(next.Float32(slot::kMenuChoice), 3.0f);
}

TEST(SharedBlock, ANumberOverATextSlotReadsAsEmptyTextNotAnotherSlotsText) {
  constexpr layout::Field kTextAt124 = TextSlot("someText", 124);
  constexpr layout::Field kSingleAt124 = layout::Float32("someSingle", 124);
  SharedBlock b;
  b.Declare(200);
  b.SetText(slot::kProgramPath, "/bin/");  // text 1
  b.SetText(kTextAt124, "MINE");           // text 2
  b.SetFloat32(kSingleAt124, 0.0f);
  // The slot now holds a valid text number, but text 1 belongs to the programPath slot. A lookup
  // by number alone would return "/bin/" here.
  b.SetBytes(124, std::vector<std::uint8_t>{1, 0, 0, 0});  // names text 1
  EXPECT_EQ(b.Text(kTextAt124), "");
  b.SetText(kTextAt124, "AGAIN");
  EXPECT_EQ(b.Text(kTextAt124), "AGAIN");
  EXPECT_EQ(b.Text(slot::kProgramPath), "/bin/");
}

TEST(SharedBlock, ElementIndexOutsideAnArrayIsError9AndTypesAreChecked) {
  constexpr layout::Field kQuantity = layout::Float32("partQuantity", 180, 4);
  constexpr layout::Field kComments = TextSlot("ticketComments", 292, 44);
  SharedBlock b;
  b.Declare(1250);
  b.SetFloat32(kQuantity, 5.0f, 3);
  b.SetText(kComments, "LAST", 43);
  EXPECT_EQ(b.Float32(kQuantity, 3), 5.0f);
  EXPECT_EQ(b.Text(kComments, 43), "LAST");
  // Four elements from offset 180 allow indexes 0 to 3. Index 4 would lie at 196, well inside the
  // declared 1250 bytes, so the limit comes from the field's count, not the block's length.
  EXPECT_RUN_ERROR(b.Float32(kQuantity, 4), err::kSubscriptOutOfRange);
  EXPECT_THROW(b.Text(slot::kAccessValue), std::logic_error);
  EXPECT_THROW(b.Float32(slot::kDataPath), std::logic_error);
}

}  // namespace
}  // namespace torvane
