/*
 * Checks the conversion between the raw 220-byte records of a part block and their typed
 * structures, and the small calculations built on them. Hand-written hex records first go through
 * codec::Decode, which ties the tested fields to byte offsets. The same structures then go back
 * through codec::Encode, or through Get and Set of EstimatePartBlock, to show which bytes a write
 * touches. Later tests compare a new block with a golden image and check unit conversion, cost
 * centre numbers and status letters. The tests share only the constant kHeaderHex and build their
 * own blocks, so they can run in any order.
 */
#include "estimating/part_block.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "estimate_test_util.h"
#include "estimating/layouts.h"
#include "support/estimate_fixtures.h"

namespace torvane::estimating {
namespace {

using testing::ByteFile;

// ---- layouts ----

TEST(EstimatingLayouts, EveryTableIsSoundAndEveryPartRecordIsFullyDeclared) {
  // With an empty list the loop below would pass without checking anything, so the test stops here
  // in that case.
  ASSERT_FALSE(EstimatingLayouts().empty());
  for (const layout::Layout& l : EstimatingLayouts()) {
    EXPECT_EQ(layout::CheckLayout(l), "") << l.name;
  }
  // The part block travels whole between files, so every byte of it is
  // declared: a field, or a named unused span.
  for (const layout::Layout& l : kPartBlockLayouts) {
    // A repeated field counts once per element: the six two-byte partSettings add 12. If they were
    // left out of the table, the header would come to 208 instead of 220.
    std::size_t declared = 0;
    for (const layout::Field& f : l.fields) declared += f.count * f.width;
    EXPECT_EQ(declared, kPartRecordLength) << l.name;
  }
}

// ---- hand-written records, decoded field by field ----

// k=1 as a job ticket leaves it.
const ByteFile kHeaderHex = HexRecord(
    220, 0x00,
    {
        {0, "42"},                          // status B
        {1, "41 43 4D 45 30 31 20 20 20"},  // customerCode
        {10, "41 43 4D 45 20 50 52 49 4E 54 49 4E 47 20 20 20 20 20 20 20"},
        {30, "07 00"},                    // customerRecordNumber 7
        {32, "00 40 9A 44"},              // jobNumber 1234
        {36, "00 00 C8 42"},              // quoteNumber 100
        {40, "30 33 2D 30 34 2D 39 36"},  // entryDate 03-04-96
        {48, "30 33 2D 31 31 2D 39 36"},  // dueDate
        {56, "20 20 20 20 20 20 20 20"},  // completionDate
        {64, "43 4F 56 45 52 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
        {89, "00 40 1C 46"},                          // quantity 10000
        {93, "52 03"},                                // finishedWidth 8.50
        {95, "4C 04"},                                // finishedLength 11.00
        {97, "02 00"},                                // jobClass 2
        {99, "01 00 03 00 01 00 01 00 00 00 FF FF"},  // partSettings
        {111, "D8 D9"},                               // stockWidth 23000
        {113, "00 80"},                               // stockLength 0
        {115, "05 00"},                               // unitFactor 5
        {117, "00 00 20 42"},                         // paperPrice 40
        {121, "00 E4 40 46"},                         // stockItemNumber 12345
        {125, "37 30 23 20 4F 46 46 53 45 54 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
        {150, "41"},                       // headerFlag A
        {151, "02 00 04 00"},              // sheets, copies
        {155, "E8 03 28 A3"},              // sheet 33.768, 9.000
        {159, "55 00 03 00 05 00"},        // efficiency 85, presses 3, 5
        {165, "00 00 00 00 00 4A 93 40"},  // estimatedPrice 1234.5
        {173, "00 00 00 00 00 00 59 40"},  // billedAmount 100
        {181, "0A 00"},                    // discountPercent 10
        {183, "00 00 00 00 00 00 49 40"},  // depositPaid 50
        {191, "02 00"},                    // partCount 2
        {193, "42 4F 4F 4B 4C 45 54 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
        {218, "01 00"},  // partNumber 1
    });

// Numbers are stored low byte first, so 52 03 is 0x0352, or 850. Texts keep the blanks that fill
// their fixed width, which is why the expected strings are padded.
TEST(PartBlockRecords, HeaderFieldByField) {
  const auto h = codec::Decode<PartHeaderRecord>(kHeaderHex);
  EXPECT_EQ(h.status, "B");
  EXPECT_EQ(h.customerCode, "ACME01   ");
  EXPECT_EQ(h.customerName, "ACME PRINTING       ");
  EXPECT_EQ(h.customerRecordNumber, 7);
  EXPECT_EQ(h.jobNumber, 1234.0f);
  EXPECT_EQ(h.quoteNumber, 100.0f);
  EXPECT_EQ(h.entryDate, "03-04-96");
  EXPECT_EQ(h.dueDate, "03-11-96");
  EXPECT_EQ(h.completionDate, "        ");
  EXPECT_EQ(h.partDescription, "COVER" + std::string(20, ' '));
  EXPECT_EQ(h.quantity, 10000.0f);
  // Finished sizes are whole hundredths in 16 bits: 850 reads as 8.5 and 1100 as 11.0. Both
  // results are exact in binary, so plain equality works.
  EXPECT_EQ(FromHundredths(h.finishedWidth), 8.5);
  EXPECT_EQ(FromHundredths(h.finishedLength), 11.0);
  EXPECT_EQ(h.jobClass, 2);
  // The last entry, FF FF, is -1 only when the settings are read as signed integers.
  EXPECT_EQ(h.partSettings, (std::array<std::int16_t, 6>{1, 3, 1, 1, 0, -1}));
  // This value has no bytes of its own: it is the second entry of partSettings, the 3 at byte 101.
  EXPECT_EQ(h.repeatFactor(), 3);
  // Stock and sheet sizes are thousandths stored with 32768 subtracted, so that 0 to 65535 fits a
  // signed 16-bit field. D8 D9 is -9768, and -9768 + 32768 = 23000.
  EXPECT_EQ(OffsetSizeThousandths(h.stockWidth), 23000);
  EXPECT_EQ(OffsetSizeThousandths(h.stockLength), 0);
  EXPECT_EQ(h.unitFactor, 5);
  EXPECT_EQ(h.paperPrice, 40.0f);
  EXPECT_EQ(h.stockItemNumber, 12345.0f);
  EXPECT_EQ(h.stockDescription, "70# OFFSET" + std::string(15, ' '));
  EXPECT_EQ(h.headerFlag, "A");
  EXPECT_EQ(h.sheetsPerStockSheet, 2);
  EXPECT_EQ(h.copiesPerSheet, 4);
  // A size above 32767 is stored as a positive number: E8 03 is 1000, giving 33768. The length, 28
  // A3, is -23768, giving 9000.
  EXPECT_EQ(OffsetSizeThousandths(h.sheetWidth), 33768);
  EXPECT_EQ(OffsetSizeThousandths(h.sheetLength), 9000);
  EXPECT_EQ(h.runEfficiencyPercent, 85);
  EXPECT_EQ(h.pressNumber1, 3);
  EXPECT_EQ(h.pressNumber2, 5);
  EXPECT_EQ(h.estimatedPrice, 1234.5);
  EXPECT_EQ(h.billedAmount, 100.0);
  EXPECT_EQ(h.discountPercent, 10);
  EXPECT_EQ(h.depositPaid, 50.0);
  EXPECT_EQ(h.partCount, 2);
  EXPECT_EQ(h.jobTitle, "BOOKLET" + std::string(18, ' '));
  EXPECT_EQ(h.partNumber, 1);
}

// Several arrays have only their first and last entries set, which is enough to fix where each
// starts and how long it is. The layout has the indexes counted from 1, while the C++ arrays are
// flat and start at 0.
TEST(PartBlockRecords, PrepressAndPressInkArraysLieWhereTheirIndexesSay) {
  const auto pre = codec::Decode<PrepressRecord>(
      HexRecord(220, 0x00,
                {
                    {0, "01 00 02 00 03 00"},  // typesettingUnits
                    {6, "0A 00"},              // cameraFactors[op 1][size 1] = 10
                    {40, "05 00"},             // cameraFactors[op 6][size 3] = 5
                    {42, "11 00"},             // cameraWork op 1, size 1, item 1
                    {184, "22 00"},            // cameraWork op 4, size 3, item 6
                    {186, "C8 00"},            // cameraCounts[1] 2.00 hours
                    {208, "09 00"},            // plateSetCounts[run 2][size 3]
                    {210, "04 00 07 00"},      // extraPlateSets, plateSpeedTenths
                    {214, "31 42 43 42"},      // sidesCode "1B", inkClass "C", "B"
                    {218, "F6 FF"},            // inkFactor -10
                }));
  EXPECT_EQ(pre.typesettingUnits, (std::array<std::int16_t, 3>{1, 2, 3}));
  EXPECT_EQ(pre.cameraFactors[0], 10);
  // Six operations by three sizes make 18 entries, so the last has index 17 and lies at 6 + 17 x 2
  // = 40.
  EXPECT_EQ(pre.cameraFactors[17], 5);
  EXPECT_EQ(pre.cameraWork[0], 0x11);
  // This record holds 4 x 3 x 6 = 72 work entries. Index 71 lies at 42 + 142 = 184, directly
  // before cameraCounts at 186; operations 5 and 6 continue in PressInkRecord.
  EXPECT_EQ(pre.cameraWork[71], 0x22);
  EXPECT_EQ(FromHundredths(pre.cameraCounts[0]), 2.0);
  EXPECT_EQ(pre.plateSetCounts[5], 9);
  EXPECT_EQ(pre.extraPlateSets, 4);
  EXPECT_EQ(pre.plateSpeedTenths, 7);
  EXPECT_EQ(pre.sidesCode, "1B");
  EXPECT_EQ(pre.inkClass1, "C");
  EXPECT_EQ(pre.inkClass2, "B");
  EXPECT_EQ(pre.inkFactor, -10);

  // The fill is blank here, so texts not listed read as spaces. An integer not listed would read
  // as 0x2020, or 8224, so only the numbers written below are checked.
  const auto ink = codec::Decode<PressInkRecord>(
      HexRecord(220, 0x20,
                {
                    {0, "01 00"},                      // cameraWork op 5 first entry
                    {70, "02 00"},                     // cameraWork op 6 last entry
                    {72, "03 00"},                     // plateKindCounts[1][1]
                    {86, "04 00"},                     // plateKindCounts[2][4]
                    {88, "32 00"},                     // stripHundredths 0.50
                    {90, "31 41 32 4A"},               // runCode "1A", "2J"
                    {94, "04 00 02 00"},               // colourCounts
                    {98, "31 41"},                     // inkCodes[1][1]
                    {120, "38 4A"},                    // inkCodes[2][6]
                    {122, "42 4C 41 43 4B 20 20 20"},  // inkColourNames[1][1]
                    {210, "50 4D 53 20 32 38 36 20"},  // inkColourNames[2][6]
                }));
  EXPECT_EQ(ink.cameraWork[0], 1);
  EXPECT_EQ(ink.cameraWork[35], 2);
  EXPECT_EQ(ink.plateKindCounts[0], 3);
  EXPECT_EQ(ink.plateKindCounts[7], 4);
  EXPECT_EQ(FromHundredths(ink.stripHundredths), 0.5);
  EXPECT_EQ(ink.runCode[0], "1A");
  EXPECT_EQ(ink.runCode[1], "2J");
  EXPECT_EQ(ink.colourCounts, (std::array<std::int16_t, 2>{4, 2}));
  EXPECT_EQ(ink.inkCodes[0], "1A");
  EXPECT_EQ(ink.inkCodes[1], "  ");
  // Twelve two-byte codes start at 98, which puts the last at 98 + 22 = 120. The eight-character
  // names start at 122, so the twelfth is at 122 + 88 = 210.
  EXPECT_EQ(ink.inkCodes[11], "8J");
  EXPECT_EQ(ink.inkColourNames[0], "BLACK   ");
  EXPECT_EQ(ink.inkColourNames[11], "PMS 286 ");
}

// A bindery slot is 30 bytes long. Seven of them fill bytes 0 to 209 of k=4 and five fill 0 to 149
// of k=5, with the numbering running on from one record to the next. Both copies of the same slot
// bytes must decode alike.
TEST(PartBlockRecords, BinderySlotsOfBothRecords) {
  // Slot 2 of k=4 at 30 and slot 12 (the fifth of k=5) at 120.
  const char* slotHex =
      "03 00 00 00 02 00 | stepCounts\n"
      "96 00             | hoursDivisor 1.50\n"
      "00 00 7A 44 00 00 00 00 00 00 80 3F | stepQuantities 1000, 0, 1\n"
      "0C 00             | itemDivisor 12\n"
      "00 00 00 3F       | thirdMethodFactor 0.5\n"
      "05 00             | spoilagePercent\n"
      "09 00             | binderyOperation 9\n";
  const auto a = codec::Decode<BinderyRecordA>(
      HexRecord(220, 0x00, {{30, slotHex}, {210, "0A 00 14 00 1E 00 28 00"}, {218, "59"}}));
  const auto b = codec::Decode<BinderyRecordB>(
      HexRecord(220, 0x00,
                {
                    {120, slotHex},
                    {150, "31 20 39 41"},  // flags 1 = 1, 2 blank, 3 = 9, 4 a letter
                    {200, "37"},           // flag 51 = 7
                    {201, "00 00 80 3F"},  // reserved201 1
                    {211, "4A 4B 20"},     // estimatorCode
                    {214, "0C 00"},        // salesmanNumber 12
                    {216, "19 00 E8 03"},  // extraRunHours 0.25, 10.00
                }));
  for (const BinderySlot& s : {a.slots[1], b.slots[4]}) {
    EXPECT_EQ(s.stepCounts, (std::array<std::int16_t, 3>{3, 0, 2}));
    EXPECT_EQ(FromHundredths(s.hoursDivisor), 1.5);
    EXPECT_EQ(s.stepQuantities, (std::array<float, 3>{1000, 0, 1}));
    EXPECT_EQ(s.itemDivisor, 12);
    EXPECT_EQ(s.thirdMethodFactor, 0.5f);
    EXPECT_EQ(s.spoilagePercent, 5);
    EXPECT_EQ(s.binderyOperation, 9);
  }
  // Slot 1 keeps the zero fill. If the slots were read 30 bytes too far on, the 9 of slot 2 would
  // show up here.
  EXPECT_EQ(a.slots[0].binderyOperation, 0);
  EXPECT_EQ(a.overtimePercent, (std::array<std::int16_t, 4>{10, 20, 30, 40}));
  EXPECT_EQ(a.singleRunFlag, "Y");
  // Flags are single characters counted from 1, starting at byte 150. A digit gives its value,
  // while a blank or a letter gives 0 without an error.
  EXPECT_EQ(b.OperationFlag(1), 1);
  EXPECT_EQ(b.OperationFlag(2), 0);
  EXPECT_EQ(b.OperationFlag(3), 9);
  EXPECT_EQ(b.OperationFlag(4), 0);
  EXPECT_EQ(b.OperationFlag(51), 7);
  // There are 51 flags, the last at byte 200. Number 52 would fall on reserved201 and number 0 on
  // the end of the fifth slot, so both must raise an error instead of returning a neighbour's
  // byte.
  EXPECT_RUN_ERROR(b.OperationFlag(52), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(b.OperationFlag(0), err::kSubscriptOutOfRange);
  EXPECT_EQ(b.reserved201, 1.0f);
  EXPECT_EQ(b.estimatorCode, "JK ");
  EXPECT_EQ(b.salesmanNumber, 12);
  EXPECT_EQ(FromHundredths(b.extraRunHours[0]), 0.25);
  EXPECT_EQ(FromHundredths(b.extraRunHours[1]), 10.0);
}

TEST(PartBlockRecords, BillToOutsideShipToAndDescription) {
  const auto bill = codec::Decode<BillToRecord>(
      HexRecord(220, 0x20,
                {
                    {0, "01 00"},                      // maskCounts[1][1]
                    {46, "06 00"},                     // maskCounts[4][6]
                    {152, "00 00 00 00 00 88 C3 40"},  // creditAvailable 10000
                    {170, "01 00 02 00 03 00 FE FF"},  // taxDistricts, customerFlagB -2
                    {188, "0D 00"},
                    {218, "10 00"},  // strippingCounts 1 and 16
                }));
  EXPECT_EQ(bill.maskCounts[0], 1);
  EXPECT_EQ(bill.maskCounts[23], 6);
  // No bytes were given for the name or the city line, so they show the blank fill at the full
  // field width, untrimmed.
  EXPECT_EQ(bill.billToName, std::string(25, ' '));
  EXPECT_EQ(bill.billToCityStateZip, std::string(34, ' '));
  EXPECT_EQ(bill.creditAvailable, 10000.0);
  EXPECT_EQ(bill.taxDistricts, (std::array<std::int16_t, 3>{1, 2, 3}));
  EXPECT_EQ(bill.customerFlagB, -2);
  EXPECT_EQ(bill.strippingCounts[0], 13);
  // The sixteenth count lies at 188 + 15 x 2 = 218, the last two bytes of the record.
  EXPECT_EQ(bill.strippingCounts[15], 16);

  const auto out = codec::Decode<OutsideItemsRecord>(
      HexRecord(220, 0x00,
                {
                    {180, "44 4E 00 00 48 42 00 00 80 3F 44 45 4C 49 56 45 52 59"},  // item 7
                    {210, "02 00 04 00 01 00 02 00"},
                }));
  EXPECT_EQ(out.items[6].itemClass, "D");
  EXPECT_EQ(out.items[6].scaleFlag, "N");
  EXPECT_EQ(out.items[6].amount, 50.0f);
  EXPECT_EQ(out.items[6].secondAmount, 1.0f);
  // Only eight characters are compared because the rest of the text field holds the zero fill, not
  // blanks.
  EXPECT_EQ(out.items[6].itemText.substr(0, 8), "DELIVERY");
  // Decoding keeps a zero byte as a one-character string; it is neither dropped nor turned into a
  // blank. Code that tests for an unused item has to allow for that.
  EXPECT_EQ(out.items[0].itemClass, std::string(1, '\0'));
  EXPECT_EQ(out.stepRepeatKind, 2);
  EXPECT_EQ(out.stepRepeatSteps, 4);
  EXPECT_EQ(out.stepRepeatPlates, (std::array<std::int16_t, 2>{1, 2}));

  const auto ship = codec::Decode<ShipToRecord>(
      HexRecord(220, 0x20, {{0, "30"}, {59, "41"}, {92, "5A"}, {173, "50 4F 31"}, {182, "39"}}));
  EXPECT_EQ(ship.shipToCode, "0        ");
  // The A at 59 and the Z at 92 mark both ends of the field, which proves its width of 34. The
  // order number is pinned the same way, from 173 to 182.
  EXPECT_EQ(ship.shipToCityStateZip, "A" + std::string(32, ' ') + "Z");
  EXPECT_EQ(ship.orderNumber, "PO1      9");

  // The fields are packed without alignment: the letter is at 80, the first double at 81, the
  // three-character code at 89 and the second double at 92.
  const auto d = codec::Decode<DescriptionRecord>(
      HexRecord(220, 0x20, {{80, "46 00 00 00 00 00 00 59 40 41 42 43 00 00 00 00 00 40 8F 40"}}));
  EXPECT_EQ(d.priceType, "F");
  EXPECT_EQ(d.fixedPriceAmount, 100.0);
  EXPECT_EQ(d.priceCode, "ABC");
  EXPECT_EQ(d.fixedPriceQuantity, 1000.0);
}

// All three record kinds begin with 25 slots of eight bytes, filling bytes 0 to 199. Slot 25
// therefore starts at 24 x 8 = 192 in each of them.
TEST(PartBlockRecords, HoursMaterialsAndPricesSlots) {
  const auto hours = codec::Decode<HoursRecord>(
      HexRecord(220, 0x00,
                {
                    {0, "64 00 32 00 C8 00 00 00"},    // slot 1: 1.00, 0.50, 2.00, 0
                    {192, "01 00 02 00 03 00 04 00"},  // slot 25
                    {200, "00 00 80 3F 00 00 00 40 00 00 40 40"},
                    {212, "0A 00 14 00 1E 00 28 00"},  // extraHours
                }));
  // Hours stay in their stored hundredths after decoding: 64 00 is 100, meaning 1.00 hour.
  EXPECT_EQ(hours.slots[0].estStraightHours, 100);
  EXPECT_EQ(hours.slots[0].estOvertimeHours, 50);
  EXPECT_EQ(hours.slots[0].actualStraightHours, 200);
  EXPECT_EQ(hours.slots[24].actualOvertimeHours, 4);
  EXPECT_EQ(hours.billedOutsidePrices, (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(hours.extraHours.estStraightHours, 10);
  EXPECT_EQ(hours.extraHours.actualOvertimeHours, 40);

  const ByteFile pairs =
      HexRecord(220, 0x00,
                {
                    {0, "00 00 80 3F 00 00 00 40"},    // slot 1: 1, 2
                    {192, "00 00 40 40 00 00 80 40"},  // slot 25: 3, 4
                    {200, "00 00 A0 40 00 00 C0 40 00 00 E0 40 00 00 00 41 00 00 10 41"},
                });
  // One set of bytes serves both record kinds, since each has pairs of singles followed by three
  // totals at 200. The prices record is also checked on the singles at 212 and 216, here 8 and 9.
  const auto materials = codec::Decode<MaterialsRecord>(pairs);
  EXPECT_EQ(materials.slots[0].estimated, 1.0f);
  EXPECT_EQ(materials.slots[0].actual, 2.0f);
  EXPECT_EQ(materials.slots[24].actual, 4.0f);
  EXPECT_EQ(materials.outsideClassTotals, (std::array<float, 3>{5, 6, 7}));
  const auto prices = codec::Decode<PricesRecord>(pairs);
  EXPECT_EQ(prices.slots[24].estimated, 3.0f);
  EXPECT_EQ(prices.actualOutsideMaterials, (std::array<float, 3>{5, 6, 7}));
  EXPECT_EQ(prices.billedQuantity, 8.0f);
  EXPECT_EQ(prices.reserved216, 9.0f);
}

// ---- read-modify-write ----

ByteFile RandomRecord(unsigned seed) {
  // The C++ standard fixes the sequence of this generator for a given seed, so a failing seed
  // produces the same record on every platform. The cast keeps the low eight bits of each draw.
  std::mt19937 gen(seed);
  ByteFile rec(220);
  for (auto& b : rec) b = static_cast<std::uint8_t>(gen());
  return rec;
}

// Encode writes over a copy of the original, so any difference afterwards comes from the codec.
// The kind in the message tells which record type failed, as they all share this one check.
template <typename R>
void ExpectRoundTripKeepsEveryByte(unsigned seed) {
  const ByteFile original = RandomRecord(seed);
  ByteFile rec = original;
  codec::Encode(codec::Decode<R>(original), rec);
  EXPECT_EQ(rec, original) << "record kind " << R::kKind;
}

// The record types are listed by hand, so a new type is covered only once it has its own line in
// the loop.
TEST(PartBlockReadModifyWrite, DecodeThenEncodeKeepsEveryByteOfAnyRecord) {
  // Random bytes include NaN patterns in singles and doubles and bytes
  // below blank in texts: none of them may change on the way through.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    ExpectRoundTripKeepsEveryByte<PartHeaderRecord>(seed);
    ExpectRoundTripKeepsEveryByte<PrepressRecord>(seed);
    ExpectRoundTripKeepsEveryByte<PressInkRecord>(seed);
    ExpectRoundTripKeepsEveryByte<BinderyRecordA>(seed);
    ExpectRoundTripKeepsEveryByte<BinderyRecordB>(seed);
    ExpectRoundTripKeepsEveryByte<BillToRecord>(seed);
    ExpectRoundTripKeepsEveryByte<OutsideItemsRecord>(seed);
    ExpectRoundTripKeepsEveryByte<ShipToRecord>(seed);
    ExpectRoundTripKeepsEveryByte<DescriptionRecord>(seed);
    ExpectRoundTripKeepsEveryByte<HoursRecord>(seed);
    ExpectRoundTripKeepsEveryByte<MaterialsRecord>(seed);
    ExpectRoundTripKeepsEveryByte<PricesRecord>(seed);
  }
}

// Positions where `a` and `b` differ.
std::vector<std::size_t> Changed(const ByteFile& a, layout::ConstBytes b) {
  // Only the length of `a` bounds the loop, so `b` must be at least as long. Positions come out in
  // ascending order and can be compared with a literal list.
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) out.push_back(i);
  return out;
}

TEST(PartBlockReadModifyWrite, OneFieldChangedRewritesOnlyItsBytes) {
  EstimatePartBlock block;
  std::copy(kHeaderHex.begin(), kHeaderHex.end(), block.RecordBytes(1).begin());
  // Get returns a separate structure; changing it does nothing to the block until Set writes it
  // back.
  auto h = block.Get<PartHeaderRecord>();
  h.partNumber = 0;
  block.Set(h);
  // The part number goes from 01 00 to 00 00. Byte 219 was zero before, so only 218 is reported.
  EXPECT_EQ(Changed(kHeaderHex, block.RecordBytes(1)), (std::vector<std::size_t>{218}));

  const ByteFile random = RandomRecord(99);
  std::copy(random.begin(), random.end(), block.RecordBytes(4).begin());
  auto a = block.Get<BinderyRecordA>();
  a.slots[6].binderyOperation = 0x1234;  // slot 7 operation at 6 x 30 + 28
  block.Set(a);
  // A random byte may happen to hold its new value already, so the check accepts either or both of
  // the two positions instead of demanding an exact list.
  const auto changed = Changed(random, block.RecordBytes(4));
  for (std::size_t at : changed) EXPECT_TRUE(at == 208 || at == 209) << at;

  // A text longer than its field is cut, a shorter one padded; the next
  // field keeps its bytes.
  auto ship = block.Get<ShipToRecord>();
  // This text fills its field exactly and must come back whole, while the 30-character name below
  // loses its last five.
  ship.shipToCityStateZip = std::string(34, 'C');
  ship.shipToName = std::string(30, 'N');
  block.Set(ship);
  const auto back = block.Get<ShipToRecord>();
  EXPECT_EQ(back.shipToCityStateZip, std::string(34, 'C'));
  EXPECT_EQ(back.shipToName, std::string(25, 'N'));
  // The name occupies bytes 9 to 33, so an uncut 26th N would land here in place of the new
  // block's zero.
  EXPECT_EQ(block.RecordBytes(8)[34], 0);  // shipToStreet untouched
}

// ---- creation values ----

TEST(PartBlockCreation, NewBlockIsTheGoldenBlockAndReadsAsZero) {
  const EstimatePartBlock block = CreateEstimatePartBlock("05-17-96", 3);
  // The records are joined in order, so the comparison covers the whole block image as it would
  // lie in a file.
  ByteFile all;
  for (const auto& rec : block.records()) all.insert(all.end(), rec.begin(), rec.end());
  EXPECT_EQ(all, testing::NewPartBlockBytes("05-17-96", 3));

  const auto h = block.Get<PartHeaderRecord>();
  // A size of zero is stored as -32768, the bytes 00 80. Creation has to write them, because a
  // field merely cleared to zero bytes would read as 32768 thousandths.
  EXPECT_EQ(block.RecordBytes(1)[111], 0x00);
  EXPECT_EQ(block.RecordBytes(1)[112], 0x80);
  for (std::int16_t size : {h.stockWidth, h.stockLength, h.sheetWidth, h.sheetLength}) {
    EXPECT_EQ(OffsetSizeThousandths(size), 0);
  }
  EXPECT_EQ(h.estimatedPrice, 0);
  EXPECT_EQ(h.billedAmount, 0);
  EXPECT_EQ(h.depositPaid, 0);
  const auto b = block.Get<BinderyRecordB>();
  EXPECT_EQ(b.operationFlags, std::string(51, ' '));
  for (int j = 1; j <= 51; ++j) EXPECT_EQ(b.OperationFlag(j), 0);
}

// Both stored forms must fit a signed 16-bit integer. The largest offset size is 65535 - 32768 =
// 32767, so 65536 overflows; 328 overflows as hundredths because 32800 is above 32767.
TEST(PartBlockUnits, StoredFormsAndOverflow) {
  EXPECT_EQ(ToHundredths(15.03), 1503);
  EXPECT_EQ(ToHundredths(-0.5), -50);
  EXPECT_EQ(ToOffsetSize(0), -32768);
  EXPECT_EQ(ToOffsetSize(65535), 32767);
  EXPECT_RUN_ERROR(ToHundredths(328), err::kOverflow);
  EXPECT_RUN_ERROR(ToOffsetSize(65536), err::kOverflow);
}

// ---- cost centres ----

TEST(CostCentres, NumberingAndSlotMapping) {
  // Each group of centres is its own number plus a fixed base: 3 for camera operations, 11 for
  // presses and 21 for bindery operations. Press 10 gives 21 and bindery operation 1 gives 22, so
  // the two ranges meet without overlapping.
  EXPECT_EQ(CameraCostCentre(1), 4);
  EXPECT_EQ(CameraCostCentre(6), 9);
  EXPECT_EQ(PressCostCentre(1), 12);
  EXPECT_EQ(PressCostCentre(10), 21);
  EXPECT_EQ(BinderyCostCentre(1), 22);
  EXPECT_EQ(BinderyCostCentre(24), 45);

  EstimatePartBlock block;
  auto h = block.Get<PartHeaderRecord>();
  h.pressNumber1 = 3;
  h.pressNumber2 = 0;
  block.Set(h);
  auto a = block.Get<BinderyRecordA>();
  a.slots[0].binderyOperation = 5;
  block.Set(a);
  auto b = block.Get<BinderyRecordB>();
  b.slots[4].binderyOperation = 24;  // bindery slot 12
  block.Set(b);

  // Slots 1 and 11 map to the centre of the same number. Slots 12 and 13 go through the press
  // numbers of the header, and 14 to 25 through the twelve bindery slots.
  EXPECT_EQ(SlotCostCentre(block, 1), 1);
  EXPECT_EQ(SlotCostCentre(block, 11), 11);
  // Run 1 uses press 3, and 3 + 11 = 14.
  EXPECT_EQ(SlotCostCentre(block, 12), 14);
  EXPECT_EQ(SlotCostCentre(block, 13), 0);  // no press on run 2
  // Slot 14 is the first bindery slot; its operation 5 gives 5 + 21 = 26. Slot 25 is the twelfth,
  // where operation 24 gives 45.
  EXPECT_EQ(SlotCostCentre(block, 14), 26);
  EXPECT_EQ(SlotCostCentre(block, 15), 0);  // empty bindery slot
  EXPECT_EQ(SlotCostCentre(block, 25), 45);
}

// The bases leave no gap between presses and bindery operations, so a number past its range would
// silently charge hours to a different centre. An error is required instead.
TEST(CostCentres, NumbersOutsideTheirRangeNeverReachAnotherCentre) {
  EXPECT_RUN_ERROR(CameraCostCentre(7), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(PressCostCentre(11), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(PressCostCentre(-1), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(BinderyCostCentre(25), err::kSubscriptOutOfRange);
  // Operation 0 is an error when converted directly, yet an empty slot gives centre 0 in the test
  // above. SlotCostCentre therefore has to deal with 0 before it converts.
  EXPECT_RUN_ERROR(BinderyCostCentre(0), err::kSubscriptOutOfRange);

  EstimatePartBlock block;
  auto h = block.Get<PartHeaderRecord>();
  h.pressNumber2 = 11;  // would be centre 22, the first bindery operation
  block.Set(h);
  auto b = block.Get<BinderyRecordB>();
  b.slots[0].binderyOperation = 25;  // would be centre 46, beyond the centres
  block.Set(b);
  EXPECT_RUN_ERROR(SlotCostCentre(block, 13), err::kSubscriptOutOfRange);
  // Slot 21 is the eighth bindery slot, the first one held in k=5, so it reaches the operation 25
  // set above.
  EXPECT_RUN_ERROR(SlotCostCentre(block, 21), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(SlotCostCentre(block, 0), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(SlotCostCentre(block, 26), err::kSubscriptOutOfRange);
  // Bindery slots run from 1 to 12 and records from 1 to 13; these calls use the first number past
  // each end.
  EXPECT_RUN_ERROR(block.Slot(13), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(block.RecordBytes(14), err::kSubscriptOutOfRange);
}

// The two status checks overlap but differ: "R" counts as a present estimate and not as an open
// job, while "*" and "B" count as both.
TEST(PartStatusValues, WhoCountsWhat) {
  EXPECT_TRUE(IsEstimatePresent("*"));
  EXPECT_TRUE(IsEstimatePresent("R"));
  EXPECT_TRUE(IsEstimatePresent("B"));
  EXPECT_FALSE(IsEstimatePresent("C"));
  for (const char* s : {"*", "H", "B", "S"}) EXPECT_TRUE(IsOpenJob(s)) << s;
  for (const char* s : {"C", "I", "R", " "}) EXPECT_FALSE(IsOpenJob(s)) << s;
  // A blank and a zero byte both mean empty, so a record filled with zeros is treated like one
  // written with blanks.
  EXPECT_TRUE(IsEmptyStatus(" "));
  EXPECT_TRUE(IsEmptyStatus(std::string(1, '\0')));
  EXPECT_FALSE(IsEmptyStatus("*"));
  // Part 2 adds one tenth to the job number. The comparison allows for rounding because 1234.1 has
  // no exact binary form.
  EXPECT_DOUBLE_EQ(PartQualifiedJobNumber(1234, 2), 1234.1);
}

}  // namespace
}  // namespace torvane::estimating
