// The costing working set loaded from a part written at this file's own
// offsets, and the close's record images against a part of patterned bytes.

#include "costing/actbil_working_set.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/estimate_fixtures.h"
#include "support/run_error.h"

namespace torvane::costing::actbil {
namespace {

using testing::ByteFile;
using testing::RecordBuilder;
namespace est = estimating;

// One record of a part is 220 bytes and a part is thirteen of them. Every offset in this file
// counts from the start of its own record, not of the part.
constexpr std::size_t kRec = 220;

// Builds a part from its thirteen records in order. The list counts from 0 and the records from
// k=1, so list entry k - 1 goes to record k. Fewer than thirteen entries throw from at(), and an
// entry longer than a record would be copied past its end.
est::EstimatePartBlock BlockOf(const std::vector<ByteFile>& records) {
  est::EstimatePartBlock block;
  for (int k = 1; k <= 13; ++k) {
    const ByteFile& r = records.at(static_cast<std::size_t>(k - 1));
    std::copy(r.begin(), r.end(), block.RecordBytes(k).begin());
  }
  return block;
}

// A part with two presses, two bindery operations and outside items of
// every class, one of them with its flag 37 + i set.
est::EstimatePartBlock FixturePart() {
  // Entry r[n] is record k = n + 1, so r[10] below is k=11.
  std::vector<RecordBuilder> r(13, RecordBuilder(kRec));
  // The sheet dimensions are stored less 32768, so that a signed 16-bit field can hold values
  // above 32767: 17000 goes in as -15768 and has to load as 17000.
  r[0].Text(0, "H", 1)
      .Text(1, "ACME01", 9)
      .Text(10, "ACME PRINTING CO", 20)
      .Single(32, 4711)
      .Text(64, "BROCHURE COVER", 25)
      .Single(89, 5000)
      .Int16(101, 3)  // partSettings[2]: the quantity multiplier
      .Int16(111, 17000 - 32768)
      .Int16(113, 22000 - 32768)
      .Single(117, 42.5f)
      .Single(121, 1234)
      .Text(125, "80# GLOSS COVER", 25)
      .Int16(153, 4)
      .Int16(155, 19000 - 32768)
      .Int16(157, 25000 - 32768)
      .Int16(161, 3)
      .Int16(163, 7)
      .Double(165, 1234.56)
      .Int16(181, 5);
  // k=2: camera work of operation 2, size 3, item 4; operation 4, size 1,
  // item 1; plate sets run 2 size 3; the sides code; the ink factor.
  r[1].Int16(42 + 36 * 1 + 12 * 2 + 2 * 3, 11)
      .Int16(42 + 36 * 3, 12)
      .Int16(198 + 6 * 1 + 2 * 2, 4)
      .Int16(198, 2)
      .Text(214, "B2", 2)
      .Int16(218, 150);
  // k=3: camera operation 6 size 2 item 6, operation 5 size 1 item 1;
  // stripping counts run 2 kind 4; run codes, colour counts, ink codes.
  r[2].Int16(36 + 12 * 1 + 2 * 5, 13)
      .Int16(0, 14)
      .Int16(72 + 8 * 1 + 2 * 3, 6)
      .Int16(72, 1)
      .Text(90, "1A", 2)
      .Text(92, "2C", 2)
      .Int16(94, 2)
      .Int16(96, 1)
      .Text(98 + 2 * 1, "3B", 2)
      .Text(98 + 2 * 6, "4J", 2)
      .Text(122 + 8 * 1, "PMS 185", 8)
      .Text(122 + 8 * 6, "BLUE", 8);
  // k=4 and k=5: bindery slot 1 operation 5, slot 9 operation 12; flags.
  r[3].Int16(28, 5);
  // Bindery slots are 30 bytes with the operation at byte 28. Seven fill k=4, so slot 8 starts k=5
  // and slot 9 is the second there.
  r[4].Int16(30 * 1 + 28, 12);
  // The character at index i is flag i + 1, and a blank loads as 0, as the check of flag 2 shows.
  std::string flags(51, ' ');
  flags[0] = '1';
  flags[40] = '1';  // flag 41: outside item 4 is added once
  flags[49] = '7';
  flags[50] = '9';  // digit 51 is not a flag
  r[4].Text(150, flags, 51);
  // k=6: mask 4 item 6, mask 1 item 2.
  r[5].Int16(12 * 3 + 2 * 5, 9).Int16(2, 8);
  // k=7: "O" 100, "E" 20, "D" 7.5, "O" 50 (flagged), "X" 1000 (no class).
  const char* classes[] = {"O", "E", "D", "O", "X"};
  const float amounts[] = {100, 20, 7.5f, 50, 1000};
  // Outside items are 30 bytes apart, the class at byte 0 and the amount at byte 2. Index i is
  // item i + 1, so the second "O" at index 3 is item 4, whose flag is 37 + 4 = 41.
  for (std::size_t i = 0; i < 5; ++i)
    r[6].Text(30 * i, classes[i], 1).Single(30 * i + 2, amounts[i]);
  // k=11: slot 5 and the extra hours.
  r[10].Int16(8 * 4, 150).Int16(8 * 4 + 2, -25).Int16(8 * 4 + 4, 1234).Int16(8 * 4 + 6, 7);
  // The extra hours follow the 25 slots and load as slot 29, in hundredths like the rest: 300 is 3
  // hours and 275 is 2.75.
  r[10].Int16(212, 300).Int16(216, 275);
  // k=12 and k=13: slot 12 and slot 25.
  r[11].Single(8 * 11, 310.5f).Single(8 * 11 + 4, 298.25f).Single(8 * 24 + 4, 3);
  r[11].Single(200, 999);  // JOB's outside totals: not what the costing uses
  r[12].Single(8 * 11, 400).Single(8 * 11 + 4, 380).Single(8 * 24, 2);
  std::vector<ByteFile> bytes;
  for (const RecordBuilder& b : r) bytes.push_back(b.bytes());
  return BlockOf(bytes);
}

TEST(CostingWorkingSet, LoadJobPartFillsEveryMemberFromItsBytes) {
  CostingWorkingSet ws;
  ws.actualMaterial[27] = 5;  // loading starts slots 26 to 28 from 0
  LoadJobPart(FixturePart(), ws);

  EXPECT_EQ(ws.status, "H");
  // Text members keep their full field width, so the expected strings carry the trailing blanks.
  EXPECT_EQ(ws.customerCode, "ACME01   ");
  EXPECT_EQ(ws.customerName, "ACME PRINTING CO    ");
  EXPECT_EQ(ws.partDescription, "BROCHURE COVER           ");
  EXPECT_EQ(ws.stockDescription, "80# GLOSS COVER          ");
  EXPECT_EQ(double{ws.jobNumber}, 4711);
  EXPECT_EQ(double{ws.quantity}, 5000);
  EXPECT_EQ(ws.quantityMultiplier, 3);
  EXPECT_EQ(ws.stockWidth, 17000);
  EXPECT_EQ(ws.stockLength, 22000);
  EXPECT_EQ(double{ws.paperPrice}, 42.5);
  EXPECT_EQ(double{ws.stockItemNumber}, 1234);
  EXPECT_EQ(ws.copiesPerSheet, 4);
  EXPECT_EQ(ws.sheetWidth, 19000);
  EXPECT_EQ(ws.sheetLength, 25000);
  EXPECT_EQ(ws.pressNumber[1], 3);
  EXPECT_EQ(ws.pressNumber[2], 7);
  EXPECT_EQ(ws.estimatedPrice, 1234.56);
  EXPECT_EQ(ws.discountPercent, 5);

  // The second subscript folds size and item into one, six items to a size: size 3, item 4 is (3 -
  // 1) x 6 + 4 = 16. Operations 1 to 4 are read from k=2 starting at byte 42, operations 5 and 6
  // from the start of k=3, each 36 bytes long.
  EXPECT_EQ(double{ws.estCameraQuantity[2][(3 - 1) * 6 + 4]}, 11);
  EXPECT_EQ(double{ws.estCameraQuantity[4][1]}, 12);
  EXPECT_EQ(double{ws.estCameraQuantity[6][(2 - 1) * 6 + 6]}, 13);
  EXPECT_EQ(double{ws.estCameraQuantity[5][1]}, 14);
  EXPECT_EQ(double{ws.estCameraQuantity[1][1]}, 0);
  // The subscripts are size, then run, while the file keeps the sizes of one run together: size 3
  // of run 2 is at 198 + 6 + 4 = 208. Distinct numbers in unequal positions expose swapped
  // subscripts.
  EXPECT_EQ(ws.estPlateCount[3][2], 4);
  EXPECT_EQ(ws.estPlateCount[1][1], 2);
  EXPECT_EQ(ws.estStrippingCount[4][2], 6);
  EXPECT_EQ(ws.estStrippingCount[1][1], 1);
  // The two-character code "B2" is split, one character to each member.
  EXPECT_EQ(ws.sidesRun, "B");
  EXPECT_EQ(ws.sides, "2");
  EXPECT_EQ(ws.inkCostingValue, 150);
  EXPECT_EQ(ws.runCode[1], "1A");
  EXPECT_EQ(ws.runCode[2], "2C");
  EXPECT_EQ(ws.runCodeCount[1], 2);
  EXPECT_EQ(ws.runCodeCount[2], 1);
  // Colour comes first and run second, with six colours to a run in the file. Entry 1 is therefore
  // colour 2 of run 1, and entry 6 is colour 1 of run 2.
  EXPECT_EQ(ws.inkCode[2][1], "3B");
  EXPECT_EQ(ws.inkCode[1][2], "4J");
  EXPECT_EQ(ws.inkColourName[2][1], "PMS 185 ");
  EXPECT_EQ(ws.inkColourName[1][2], "BLUE    ");
  EXPECT_EQ(double{ws.estStrippingMaterial[4][6]}, 9);
  EXPECT_EQ(double{ws.estStrippingMaterial[1][2]}, 8);

  EXPECT_EQ(ws.binderyOperation[1], 5);
  EXPECT_EQ(ws.binderyOperation[9], 12);
  EXPECT_EQ(ws.binderyOperation[2], 0);
  EXPECT_EQ(ws.operationFlag[1], 1);
  EXPECT_EQ(ws.operationFlag[41], 1);
  EXPECT_EQ(ws.operationFlag[50], 7);
  EXPECT_EQ(ws.operationFlag[2], 0);

  // 3 x 100 + 50 (flagged: once); 3 x 20; 3 x 7.5; "X" adds nothing.
  EXPECT_EQ(double{ws.estimatedMaterial[26]}, 350);
  EXPECT_EQ(double{ws.estimatedMaterial[27]}, 60);
  EXPECT_EQ(double{ws.estimatedMaterial[28]}, 22.5);
  EXPECT_EQ(double{ws.actualMaterial[27]}, 0);

  // Hours are stored as whole hundredths, signed: -25 loads as -0.25 and 1234 as the single
  // nearest 12.34.
  EXPECT_EQ(ws.estStraightHours[5].value(), 1.5f);
  EXPECT_EQ(ws.estOvertimeHours[5].value(), -0.25f);
  EXPECT_EQ(ws.actualStraightHours[5].value(), 12.34f);
  EXPECT_EQ(ws.actualOvertimeHours[5].value(), 0.07f);
  EXPECT_EQ(ws.estStraightHours[29].value(), 3.0f);
  EXPECT_EQ(ws.actualStraightHours[29].value(), 2.75f);
  EXPECT_EQ(double{ws.estimatedMaterial[12]}, 310.5);
  EXPECT_EQ(double{ws.actualMaterial[12]}, 298.25);
  EXPECT_EQ(double{ws.actualMaterial[25]}, 3);
  EXPECT_EQ(double{ws.estPrice[12]}, 400);
  EXPECT_EQ(double{ws.billedPrice[12]}, 380);
  EXPECT_EQ(double{ws.estPrice[25]}, 2);
}

// Slot 26 starts at 7, so the test fails if loading adds to an old total or leaves the slot alone
// when there are no items.
TEST(CostingWorkingSet, AnEmptyOutsideItemsRecordLeavesTheOutsideSlotsAtZero) {
  CostingWorkingSet ws;
  ws.estimatedMaterial[26] = 7;
  LoadJobPart(est::EstimatePartBlock{}, ws);
  for (int s = 26; s <= 28; ++s)
    EXPECT_EQ(double{ws.estimatedMaterial[static_cast<std::size_t>(s)]}, 0) << s;
}

TEST(CostingWorkingSet, ClearJobWorkArraysZeroesTheActualsOnly) {
  CostingWorkingSet ws;
  LoadJobPart(FixturePart(), ws);
  // Elements with high subscripts are set in each array, so a clearing loop that stops one short
  // is caught.
  ws.actualCameraQuantity[6][18] = 1;
  ws.actualStrippingCount[4][2] = 1;
  ws.actualStrippingMaterial[4][6] = 1;
  ws.actualPlateCount[3][2] = 1;
  ws.actualBlackInk[2] = 1;
  ws.actualColourInk[6][2] = 1;
  ws.actualVarnish = 1;
  ClearJobWorkArrays(ws);
  EXPECT_EQ(double{ws.actualMaterial[12]}, 0);
  EXPECT_EQ(double{ws.actualCameraQuantity[6][18]}, 0);
  EXPECT_EQ(ws.actualStrippingCount[4][2], 0);
  EXPECT_EQ(double{ws.actualStrippingMaterial[4][6]}, 0);
  EXPECT_EQ(ws.actualPlateCount[3][2], 0);
  EXPECT_EQ(double{ws.actualBlackInk[2]}, 0);
  EXPECT_EQ(double{ws.actualColourInk[6][2]}, 0);
  EXPECT_EQ(double{ws.actualVarnish}, 0);
  EXPECT_EQ(double{ws.estimatedMaterial[12]}, 310.5);  // the estimate stays
}

// Every byte of record n holds a pattern of n and its offset.
est::EstimatePartBlock PatternPart() {
  std::vector<ByteFile> records;
  for (int n = 1; n <= 13; ++n) {
    ByteFile r(kRec);
    // The cast keeps the low eight bits. Because 11 is odd, the pattern repeats only after 256
    // bytes, so all 220 bytes of a record differ and a byte copied from the wrong offset shows.
    for (std::size_t i = 0; i < kRec; ++i) r[i] = static_cast<std::uint8_t>(n * 37 + i * 11 + 5);
    records.push_back(r);
  }
  return BlockOf(records);
}

// The argument's type selects the overload and thus the width written: 46.0f takes four bytes,
// 1999.95 eight, an int16_t two. A plain int is ambiguous and does not compile, hence the casts
// below.
void Put(ByteFile& r, std::size_t at, float v) { std::memcpy(&r[at], &v, 4); }
void Put(ByteFile& r, std::size_t at, double v) { std::memcpy(&r[at], &v, 8); }
void Put(ByteFile& r, std::size_t at, std::int16_t v) { std::memcpy(&r[at], &v, 2); }

// Returns a copy, so editing an expected image leaves the stored part as it was.
ByteFile RecordOf(const est::EstimatePartBlock& block, int k) {
  const auto bytes = block.RecordBytes(k);
  return ByteFile(bytes.begin(), bytes.end());
}

// The expected k=1 and k=12 start as copies of the stored records, because bytes the close does
// not set must survive. The expected k=11 starts at zero, since the values put into it cover all
// 220 bytes.
TEST(CostingWorkingSet, TheCloseImagesChangeOnlyTheBytesOfTheClose) {
  const est::EstimatePartBlock stored = PatternPart();
  CostingWorkingSet ws;
  // The part's first record is 41, so record k is number 41 + k - 1: the images go to 41, 51, 52
  // and 53.
  ws.currentPartRecord = 41;
  ws.adjustedPrice = 1999.95;
  ws.billingQuantity = 4800;
  for (int s = 1; s <= 29; ++s) {
    const auto u = static_cast<std::size_t>(s);
    ws.estStraightHours[u] = 0.25 * s;
    ws.estOvertimeHours[u] = -0.5 * s;
    // Neither 1.01 nor 0.1 is exact in binary, so the products may miss a whole hundredth slightly
    // and rounding has to restore it: slot 29 becomes 2929.
    ws.actualStraightHours[u] = 1.01 * s;
    ws.actualOvertimeHours[u] = 0.1 * s;
    ws.billedPrice[u] = 100.0 + s;
    if (s <= 28) {
      ws.estimatedMaterial[u] = 10.0 + s;
      ws.actualMaterial[u] = 20.0 + s;
    }
    if (s <= 25) ws.estPrice[u] = 30.0 + s;
  }
  // Hundredths rounded to the nearest, halves to the even one.
  ws.estStraightHours[1] = 0.125;
  // Eighths are exact in binary, so these are true halves: 12.5 becomes 12, 37.5 becomes 38 and
  // -12.5 becomes -12. Truncating would give 37, and rounding halves away from zero 13.
  ws.estStraightHours[2] = 0.375;
  ws.estOvertimeHours[3] = -0.125;

  const auto images = CostedJobImages(ws, stored, Date{2024, 3, 15});
  // Stops the test here on a wrong count, as the loop below indexes four images.
  ASSERT_EQ(images.size(), 4u);

  ByteFile k1 = RecordOf(stored, 1);
  k1[0] = 'C';
  std::memcpy(&k1[56], "03-15-24", 8);
  Put(k1, 173, 1999.95);

  ByteFile k11(kRec);
  for (int s = 1; s <= 25; ++s) {
    const std::size_t at = 8 * static_cast<std::size_t>(s - 1);
    Put(k11, at, static_cast<std::int16_t>(25 * s));
    Put(k11, at + 2, static_cast<std::int16_t>(-50 * s));
    Put(k11, at + 4, static_cast<std::int16_t>(101 * s));
    Put(k11, at + 6, static_cast<std::int16_t>(10 * s));
  }
  Put(k11, 0, std::int16_t{12});
  Put(k11, 8, std::int16_t{38});
  Put(k11, 16 + 2, std::int16_t{-12});
  // Billed prices of slots 26 to 28 go here as singles, after the hours, while those of slots 1 to
  // 25 go to k=13.
  Put(k11, 200, 126.0f);
  Put(k11, 204, 127.0f);
  Put(k11, 208, 128.0f);
  // The hours of slot 29 fill the last eight bytes, in the same order as any other slot.
  Put(k11, 212, std::int16_t{25 * 29});
  Put(k11, 214, std::int16_t{-50 * 29});
  Put(k11, 216, std::int16_t{101 * 29});
  Put(k11, 218, std::int16_t{10 * 29});

  ByteFile k12 = RecordOf(stored, 12);
  ByteFile k13 = RecordOf(stored, 13);
  for (int s = 1; s <= 25; ++s) {
    const std::size_t at = 8 * static_cast<std::size_t>(s - 1);
    Put(k12, at, static_cast<float>(10 + s));
    Put(k12, at + 4, static_cast<float>(20 + s));
    Put(k13, at, static_cast<float>(30 + s));
    Put(k13, at + 4, static_cast<float>(100 + s));
  }
  // Slots 26 to 28 have their actual material here (20 + 26 = 46), followed by the billing
  // quantity.
  Put(k13, 200, 46.0f);
  Put(k13, 204, 47.0f);
  Put(k13, 208, 48.0f);
  Put(k13, 212, 4800.0f);
  Put(k13, 216, 0.0f);

  const std::pair<int, ByteFile> expected[] = {{1, k1}, {11, k11}, {12, k12}, {13, k13}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(images[i].k, expected[i].first);
    EXPECT_EQ(images[i].recordNumber, 41 + expected[i].first - 1);
    EXPECT_EQ(ByteFile(images[i].bytes.begin(), images[i].bytes.end()), expected[i].second)
        << "k=" << expected[i].first;
  }

  // Not billed: "I", and the billed amount is written all the same.
  ws.notBilled = 1;
  const auto notBilled = CostedJobImages(ws, stored, Date{2024, 3, 15});
  EXPECT_EQ(notBilled[0].bytes[0], 'I');
  EXPECT_EQ(ByteFile(notBilled[0].bytes.begin() + 173, notBilled[0].bytes.begin() + 181),
            ByteFile(k1.begin() + 173, k1.begin() + 181));
}

// Hours must fit a signed 16-bit count of hundredths, from -327.68 to 327.67. The top value is
// 32767, or 7FFF, whose low byte FF comes first at byte 4 of slot 7.
TEST(CostingWorkingSet, HoursBeyondTheRecordStopTheCloseBeforeAnyImage) {
  CostingWorkingSet ws;
  ws.actualStraightHours[7] = 327.67;
  EXPECT_EQ(CostedJobImages(ws, est::EstimatePartBlock{}, Date{2024, 3, 15})[1].bytes[8 * 6 + 4],
            0xFF);
  ws.estOvertimeHours[29] = -327.68;
  EXPECT_NO_THROW(CostedJobImages(ws, est::EstimatePartBlock{}, Date{2024, 3, 15}));
  ws.actualStraightHours[7] = 327.68;
  EXPECT_RUN_ERROR(CostedJobImages(ws, est::EstimatePartBlock{}, Date{2024, 3, 15}),
                   err::kOverflow);
  // Slot 7 returns to a valid value so that the next error can only come from slot 29, which is
  // stored apart from the 25 regular slots; 400 hours would be 40000 hundredths.
  ws.actualStraightHours[7] = 0;
  ws.actualOvertimeHours[29] = 400;
  EXPECT_RUN_ERROR(CostedJobImages(ws, est::EstimatePartBlock{}, Date{2024, 3, 15}),
                   err::kOverflow);
}

}  // namespace
}  // namespace torvane::costing::actbil
