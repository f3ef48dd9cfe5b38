/*
 * Checks how the fixed-size binary records of the rate files become typed values, and how records
 * are fetched by number. The RateRecords tests lay hex bytes at given offsets, decode them and
 * compare fields, often probing the first and last element of an array so that a wrong start or
 * element size shows. The RateFileReading tests open files in a scratch folder through the
 * resolver and read them with the function for each kind, covering absent files, item bounds and a
 * leading record that is skipped. Numbers are stored low byte first.
 */
#include "estimating/rate_files.h"

#include <gtest/gtest.h>

#include "estimate_test_util.h"
#include "support/estimate_fixtures.h"

namespace torvane::estimating {
namespace {

using testing::ByteFile;

// ---- hand-written records, decoded field by field ----

TEST(RateRecords, BinderyRecord) {
  // operationText fills bytes 20 to 64, and the fifteen 4-byte table entries fill 95 to 154, which
  // is why labourRate starts at 155. The last entry, row 3 column 5, sits at 95 + 14 * 4 = 151.
  // Numbers start at odd offsets, so the record has no alignment padding.
  const auto r = codec::Decode<BinderyRateRecord>(
      HexRecord(180, 0x00,
                {
                    {0, "46 4F 4C 44 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},  // FOLD
                    {20, "41"},
                    {64, "5A"},                                    // operationText A...Z
                    {65, "46 31 20 20 20 20 20 20 20 20"},         // operationCode
                    {75, "00 00 00 00 00 64 E9 40"},               // annualCost 52000
                    {83, "D0 07 0C 00 5A 00 0A 00 05 00 03 00"},   // 2000, 12, 90, 10, 5, method 3
                    {95, "00 00 48 41"},                           // costTable row 1 col 1 = 12.5
                    {151, "00 00 50 40"},                          // row 3 col 5 = 3.25
                    {155, "E1 7A 70 41 00 00 C0 3F 00 00 80 3F"},  // 15.03, 1.5, 1
                }));
  EXPECT_EQ(r.operationName, "FOLD" + std::string(16, ' '));
  EXPECT_EQ(r.operationText.front(), 'A');
  EXPECT_EQ(r.operationText.back(), 'Z');
  EXPECT_EQ(r.operationCode, "F1        ");
  EXPECT_EQ(r.annualCost, 52000.0);
  EXPECT_EQ(r.rateDivisorA, 2000);
  EXPECT_EQ(r.rateDivisorB, 12);
  EXPECT_EQ(r.efficiencyPercent, 90);
  // Markup B is stored before markup A here and in the typesetting record; the plate record has
  // them the other way round, so the order cannot be carried over from one record to another.
  EXPECT_EQ(r.markupBPercent, 10);
  EXPECT_EQ(r.markupAPercent, 5);
  EXPECT_EQ(r.costingMethod, 3);
  EXPECT_EQ(r.CostTable(1, 1), 12.5f);
  EXPECT_EQ(r.CostTable(3, 5), 3.25f);
  EXPECT_EQ(r.labourRate, 15.03f);
  EXPECT_EQ(r.hourlyAddOn, 1.5f);
  EXPECT_EQ(r.stepMode, 1.0f);
  EXPECT_TRUE(r.InUse());
  // Table subscripts count from 1; row 4 and column 6 are refused instead of running into
  // neighbouring entries or fields.
  EXPECT_RUN_ERROR(r.CostTable(4, 1), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(r.CostTable(1, 6), err::kSubscriptOutOfRange);
}

TEST(RateRecords, TypesettingCameraAndPlates) {
  const auto t = codec::Decode<TypesettingRateRecord>(
      HexRecord(20, 0x00, {{0, "00 00 A4 41 00 00 C0 3F 00 00 40 3F 64 00 0F 00 0A 00"}}));
  EXPECT_EQ(t.hourlyRate, 20.5f);
  EXPECT_EQ(t.hourlyCost1, 1.5f);
  EXPECT_EQ(t.hourlyCost2, 0.75f);
  EXPECT_EQ(t.unitsPerHour, 100);
  EXPECT_EQ(t.markupBPercent, 15);
  EXPECT_EQ(t.markupAPercent, 10);

  // The 90 times are 2-byte counts of hundredths from byte 92, thirty for each of three sizes.
  // Time 30 of size 3 is the last, at 92 + 89 * 2 = 270, and strippingSize follows at 272. A
  // stored 100 reads as 1.00.
  const auto c = codec::Decode<CameraRateRecord>(
      HexRecord(300, 0x20,
                {
                    {0, "43 41 4D 45 52 41 20 20 20 20 20 20 20 20 20"},  // CAMERA
                    {15, "00 00 00 00 00 40 BF 40"},                      // annualCost 8000
                    {23, "00 00 00 3F 00 00 A4 41 00 00 00 3E"},          // 0.5, 20.5, 0.125
                    {35, "D0 07 0C 00 19 00 50 00 0A 00 05 00"},          // params 1-6
                    {47, "53 4D 41 4C 4C"},
                    {77, "4C 41 52 47 45"},      // size names 1 and 3
                    {92, "64 00"},               // time[1][1] 1.00
                    {270, "32 00"},              // time[3][30] 0.50
                    {272, "01 00 00 00 01 00"},  // strippingSize
                }));
  EXPECT_EQ(c.operationName, "CAMERA         ");
  EXPECT_EQ(c.annualCost, 8000.0);
  EXPECT_EQ(c.hourlyAddOn, 0.5f);
  EXPECT_EQ(c.labourRate, 20.5f);
  EXPECT_EQ(c.spareRate, 0.125f);
  EXPECT_EQ(c.cameraParam, (std::array<std::int16_t, 6>{2000, 12, 25, 80, 10, 5}));
  EXPECT_EQ(c.sizeName[0], "SMALL" + std::string(10, ' '));
  // Size 2 is given no bytes above, so its bytes 62 to 76 keep the 0x20 fill and read as fifteen
  // spaces; decoding does not trim padding.
  EXPECT_EQ(c.sizeName[1], std::string(15, ' '));
  EXPECT_EQ(c.sizeName[2], "LARGE" + std::string(10, ' '));
  EXPECT_EQ(c.Time(1, 1), 1.0);
  EXPECT_EQ(c.Time(3, 30), 0.5);
  EXPECT_EQ(c.strippingSize, (std::array<std::int16_t, 3>{1, 0, 1}));
  EXPECT_RUN_ERROR(c.Time(1, 31), err::kSubscriptOutOfRange);

  // Four 15-byte names from byte 26 end where the table begins, 26 + 4 * 15 = 86, and the eighth
  // single of the table is at 86 + 7 * 4 = 114.
  const auto p = codec::Decode<PlateRateRecord>(
      HexRecord(128, 0x20,
                {
                    {0, "00 00 00 00 00 72 97 40"},   // annualCost 1500.5
                    {8, "D0 07 0C 00"},               // divisors
                    {12, "00 00 A4 41 00 00 C0 3F"},  // labour 20.5, add-on 1.5
                    {20, "5A 00 05 00 0A 00"},        // efficiency, markup A, markup B
                    {26, "50 4C 41 54 45 31"},
                    {71, "50 4C 41 54 45 34"},
                    {86, "00 00 48 41"},
                    {114, "00 00 00 3E"},  // table 1 and 8
                }));
  EXPECT_EQ(p.annualCost, 1500.5);
  EXPECT_EQ(p.rateDivisorA, 2000);
  EXPECT_EQ(p.rateDivisorB, 12);
  EXPECT_EQ(p.labourRate, 20.5f);
  EXPECT_EQ(p.hourlyAddOn, 1.5f);
  EXPECT_EQ(p.efficiencyPercent, 90);
  EXPECT_EQ(p.markupAPercent, 5);
  EXPECT_EQ(p.markupBPercent, 10);
  EXPECT_EQ(p.plateName[0], "PLATE1" + std::string(9, ' '));
  EXPECT_EQ(p.plateName[3], "PLATE4" + std::string(9, ' '));
  EXPECT_EQ(p.plateTable[0], 12.5f);
  EXPECT_EQ(p.plateTable[7], 0.125f);
}

TEST(RateRecords, MaskStepRepeatCoverageInkPaperPressOut) {
  const auto m = codec::Decode<MaskMaterialRecord>(HexRecord(128, 0x00,
                                                             {{0, "52 55 42 59"},
                                                              {15, "52 03"},
                                                              {25, "01 00"},
                                                              {27, "4C 04"},
                                                              {39, "E8 03"},
                                                              {49, "FB 04"}}));
  // The zero fill stays in the text, so a name padded with NULs is not equal to the same name
  // padded with spaces.
  EXPECT_EQ(m.maskName, "RUBY" + std::string(11, '\0'));
  // Widths, lengths and prices are three runs of six 2-byte numbers, starting at 15, 27 and 39;
  // the sixth of a run lies 10 bytes after its first.
  EXPECT_EQ(m.maskWidth[0], 850);
  EXPECT_EQ(m.maskWidth[5], 1);
  EXPECT_EQ(m.maskLength[0], 1100);
  EXPECT_EQ(m.maskPrice[0], 1000);
  EXPECT_EQ(m.maskPrice[5], 1275);

  // Thirteen singles start at byte 10, so the last is at 10 + 12 * 4 = 58. With the 0xFF fill, a
  // single read wholly from filler is a NaN and compares equal to nothing.
  const auto s = codec::Decode<StepRepeatRateRecord>(HexRecord(
      100, 0xFF, {{2, "00 00 00 00 00 64 E9 40"}, {10, "00 00 C0 3F"}, {58, "00 00 40 3F"}}));
  EXPECT_EQ(s.annualCost, 52000.0);
  EXPECT_EQ(s.stepRepeatParam[0], 1.5f);
  EXPECT_EQ(s.stepRepeatParam[12], 0.75f);

  const auto cov = codec::Decode<CoverageRecord>(
      HexRecord(128, 0x00, {{12, "00 00 80 3F"}, {48, "00 00 00 40"}}));
  EXPECT_EQ(cov.coverageFactor[0], 1.0f);  // "A"
  EXPECT_EQ(cov.coverageFactor[9], 2.0f);  // "J"

  const auto ink = codec::Decode<InkRateRecord>(
      HexRecord(220, 0x00,
                {
                    {120, "01 00 02 00 03 00 04 00"},  // runCodeFactor
                    {128, "E8 03"},
                    {142, "D0 07"},  // inkPrice 1 and 8
                    {144, "00 00 80 3F"},
                    {156, "00 00 00 40"},  // runCodeDivisor 1 and 4
                    {160, "00 00 7A 44"},
                    {188, "00 00 FA 43"},              // inkMileage 1 and 8
                    {192, "7D 00 87 00 0F 00"},        // 125, 135, 15 tenths
                    {198, "00 00 00 3F 00 00 C8 42"},  // washUpInk 0.5, divisor 100
                }));
  EXPECT_EQ(ink.runCodeFactor, (std::array<std::int16_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(ink.inkPrice[0], 1000);
  EXPECT_EQ(ink.inkPrice[7], 2000);
  EXPECT_EQ(ink.runCodeDivisor[0], 1.0f);
  EXPECT_EQ(ink.runCodeDivisor[3], 2.0f);
  EXPECT_EQ(ink.inkMileage[0], 1000.0f);
  EXPECT_EQ(ink.inkMileage[7], 500.0f);
  // The stored value is in tenths. 125 tells the rounding rule apart from rounding halves up,
  // which would give 13; 135 tells it apart from cutting off the fraction, which would give 13
  // instead of 14.
  EXPECT_EQ(ink.MarkupBPercent(), 12);  // 12.5 rounds to even
  EXPECT_EQ(ink.MarkupAPercent(), 14);  // 13.5 rounds to even
  EXPECT_EQ(ink.SecondSidePerMille(), 2);
  EXPECT_EQ(ink.washUpInk, 0.5f);
  EXPECT_EQ(ink.washUpDivisor, 100.0f);

  // The four values are packed from byte 12 with no gap: the single lies at 14, between 2-byte
  // numbers at 12 and 18.
  const auto paper =
      codec::Decode<PaperRateRecord>(HexRecord(400, 0x00, {{12, "02 00 00 00 FA 43 0F 00 0A 00"}}));
  EXPECT_EQ(paper.paperParam1, 2);
  EXPECT_EQ(paper.paperParam2, 500.0f);
  EXPECT_EQ(paper.paperParam3, 15);
  EXPECT_EQ(paper.paperParam4, 10);

  // Parameters 1 to 35 lie at 20 + 2 * (k - 1), so 7 is at 32 and 35 at 88. The 8-byte annualCost
  // then interrupts the run, and 36 to 38 go on from byte 98; Parameter covers both stretches with
  // one numbering.
  const auto press = codec::Decode<PressRateRecord>(
      HexRecord(150, 0x00,
                {
                    {0, "54 57 4F 20 43 4F 4C 4F 55 52 20 20 20 20 20 20 20 20 20 20"},
                    {20, "DF 05"},                    // param 1: 1503 -> 15.03
                    {32, "A0 0F"},                    // param 7: 4000, as stored
                    {88, "19 00"},                    // param 35: 25 -> 0.25
                    {90, "00 00 00 00 00 64 E9 40"},  // annualCost 52000
                    {98, "0A 00"},
                    {102, "1E 00"},        // params 36 and 38
                    {104, "70 17"},        // minutesValue 6000
                    {106, "CD 5C 9A 44"},  // runLimit 1234.9
                }));
  EXPECT_EQ(press.pressName.substr(0, 10), "TWO COLOUR");
  EXPECT_EQ(press.Parameter(1).value(), 15.03f);  // held as a single
  EXPECT_EQ(press.Parameter(7), 4000);
  EXPECT_EQ(press.Parameter(35).value(), 0.25f);
  EXPECT_EQ(press.annualCost, 52000.0);
  EXPECT_EQ(press.Parameter(36), 10);
  EXPECT_EQ(press.Parameter(38), 30);
  EXPECT_EQ(press.Minutes(), 1.0);
  // The fraction is cut off, not rounded: 1234.9 gives 1234.
  EXPECT_EQ(press.RunLimit(), 1234);
  EXPECT_RUN_ERROR(press.Parameter(39), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(press.Parameter(0), err::kSubscriptOutOfRange);

  EXPECT_EQ(codec::Decode<OutFactorRecord>(testing::FromHex("00 00 48 41")).factor, 12.5f);
}

// With 100 stored in every slot, a parameter held in hundredths reads as 1 and a plain one as 100.
// The loop thus pins the group of each of the 38 numbers, including those on either side of a
// range's edge, such as 4 and 5.
TEST(RateRecords, PressParametersInHundredthsAndTheRunLimit) {
  PressRateRecord r;
  for (std::size_t i = 0; i < r.pressParam.size(); ++i) r.pressParam[i] = 100;
  for (int k = 1; k <= 38; ++k) {
    const bool hundredths =
        (k <= 4) || (k >= 9 && k <= 15) || (k >= 18 && k <= 20) || k == 25 || k == 26 || k == 35;
    EXPECT_EQ(r.Parameter(k), hundredths ? 1 : 100) << "parameter " << k;
  }
  // A stored zero stands for a limit of 25000. That figure is a substitute and not a ceiling, as
  // 30000.5 still reads as 30000.
  r.runLimit = 0;
  EXPECT_EQ(r.RunLimit(), 25000);
  r.runLimit = 30000.5f;
  EXPECT_EQ(r.RunLimit(), 30000);
}

// ---- reading the files ----

class RateFileReading : public ::testing::Test {
 protected:
  // data has to be declared before resolver: members are initialised in order of declaration, and
  // resolver is made from data.
  ScratchDataDir data;
  PathResolver resolver = data.resolver();
};

// An absent rate file is no error: its items read as not in use and the OUT factors as six zeros.
TEST_F(RateFileReading, MissingFileReadsAsEmptyAndIsNotCreated) {
  RecordFile bindery = OpenRateFile(resolver, "C:\\", kBinderyRateFile);
  EXPECT_TRUE(IsEmptyRateFile(bindery));
  EXPECT_FALSE(ReadBinderyRate(bindery, 1).InUse());
  EXPECT_EQ(ReadOutFactors(OpenRateFile(resolver, "C:\\", kOutFactorFile)),
            (std::array<float, 6>{}));
  // Closing comes before the folder check, so a file created on close would be caught as well as
  // one created on open.
  bindery.Close();
  EXPECT_TRUE(std::filesystem::is_empty(data.dir()));
}

TEST_F(RateFileReading, ItemsByNumberAndBounds) {
  // The first record of the file belongs to no item: item 1 is the second record, at byte 180, and
  // item 2 the third.
  testing::RecordBuilder unused(180), fold(180), blankName(180);
  fold.Text(0, "FOLD", 20).Int16(83, 2000).Int16(85, 12);
  blankName.Text(0, "", 20).Int16(83, 2000).Int16(85, 12);
  data.Write("bindery.est", testing::Concat({unused.bytes(), fold.bytes(), blankName.bytes()}));
  RecordFile file = OpenRateFile(resolver, "C:\\", kBinderyRateFile);
  EXPECT_FALSE(IsEmptyRateFile(file));
  const BinderyRateRecord op1 = ReadBinderyRate(file, 1);
  EXPECT_TRUE(op1.InUse());
  EXPECT_EQ(op1.rateDivisorA, 2000);
  EXPECT_FALSE(ReadBinderyRate(file, 2).InUse());   // both divisors set, blank name
  EXPECT_FALSE(ReadBinderyRate(file, 24).InUse());  // beyond the file: zeros
  // The bound is the fixed count of 24 and does not follow the file's size: with three records on
  // disk, 24 still reads while 25 fails.
  EXPECT_RUN_ERROR(ReadBinderyRate(file, 25), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(ReadBinderyRate(file, 0), err::kSubscriptOutOfRange);

  // Only the bindery file is on disk here, so press item 10 reads as zeros and its run limit
  // becomes 25000. The refusals that follow show that each kind of item has its own bound, checked
  // even when the file is absent.
  RecordFile press = OpenRateFile(resolver, "C:\\", kPressRateFile);
  EXPECT_EQ(ReadPressRate(press, 10).RunLimit(), 25000);
  EXPECT_RUN_ERROR(ReadPressRate(press, 11), err::kSubscriptOutOfRange);
  RecordFile camera = OpenRateFile(resolver, "C:\\", kCameraRateFile);
  EXPECT_RUN_ERROR(ReadCameraRate(camera, 7), err::kSubscriptOutOfRange);
  RecordFile type = OpenRateFile(resolver, "C:\\", kTypesettingRateFile);
  EXPECT_RUN_ERROR(ReadTypesettingRate(type, 4), err::kSubscriptOutOfRange);
  RecordFile mask = OpenRateFile(resolver, "C:\\", kMaskMaterialFile);
  EXPECT_RUN_ERROR(ReadMaskMaterial(mask, 5), err::kSubscriptOutOfRange);
  RecordFile plates = OpenRateFile(resolver, "C:\\", kPlateRateFile);
  EXPECT_RUN_ERROR(ReadPlateRate(plates, 4), err::kSubscriptOutOfRange);
}

TEST_F(RateFileReading, SingleRecordFilesReadTheirRecord) {
  // The ink rates are read from the second record, at byte 220; reading the zeroed first one would
  // give markups of 0. The paper, SAR and coverage files below hold their values in the first
  // record.
  testing::RecordBuilder skip(220), ink(220);
  ink.Int16(192, 125).Int16(194, 135);
  data.Write("INK.EST", testing::Concat({skip.bytes(), ink.bytes()}));
  testing::RecordBuilder paper(400);
  paper.Int16(12, 3).Single(14, 1000);
  data.Write("PAPER.EST", paper.bytes());
  testing::RecordBuilder sar(100), cov(128);
  sar.Single(10 + 4 * 9, 2);  // parameter 10, the plate-set size
  cov.Single(12 + 4 * 2, 0.5f);
  data.Write("SAR.EST", sar.bytes());
  data.Write("COVERAGE.EST", cov.bytes());
  // The 99 fills the first record, which must not be returned: factors 1 to 6 come from records 2
  // to 7, and a reader starting one record early would give 99 as the first factor.
  std::vector<ByteFile> out{testing::RecordBuilder(4).Single(0, 99).bytes()};
  for (int i = 1; i <= 6; ++i) {
    out.push_back(testing::RecordBuilder(4).Single(0, static_cast<float>(i)).bytes());
  }
  data.Write("OUT.EST", testing::Concat(out));

  const InkRateRecord i = ReadInkRate(OpenRateFile(resolver, "C:\\", kInkRateFile));
  EXPECT_EQ(i.MarkupBPercent(), 12);
  EXPECT_EQ(i.MarkupAPercent(), 14);
  const PaperRateRecord p = ReadPaperRate(OpenRateFile(resolver, "C:\\", kPaperRateFile));
  EXPECT_EQ(p.paperParam1, 3);
  EXPECT_EQ(p.paperParam2, 1000.0f);
  EXPECT_EQ(
      ReadStepRepeatRate(OpenRateFile(resolver, "C:\\", kStepRepeatRateFile)).stepRepeatParam[9],
      2.0f);
  EXPECT_EQ(ReadCoverage(OpenRateFile(resolver, "C:\\", kCoverageFile)).coverageFactor[2], 0.5f);
  EXPECT_EQ(ReadOutFactors(OpenRateFile(resolver, "C:\\", kOutFactorFile)),
            (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace torvane::estimating
