// The schedule files' tables against hand-written records, the count rule
// every counted file follows, the capacity file's name, the two values
// SKEDRPT writes, and its block extension.
#include "schedule/schedule_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/record_codec.h"
#include "schedule/schedule_extension.h"
#include "schedule_fixture.h"
#include "shared/program_frame.h"
#include "support/file_bytes.h"
#include "support/run_error.h"
#include "support/session.h"

namespace torvane::schedule {
namespace {

using testing::ByteFile;
using testing::FromHex;

// Decodes a sample for the field checks that follow and proves on the way that writing it back is
// lossless. Samples fill the bytes no check reads with patterns such as EE or 11, so an Encode
// that cleared or shifted them would show up in the comparison.
template <typename R>
R DecodeAndKeep(const ByteFile& bytes) {
  const R r = codec::Decode<R>(bytes);
  // Encoding over the same bytes changes nothing: the demo shop writes
  // through these types.
  ByteFile again = bytes;
  codec::Encode(r, again);
  EXPECT_EQ(again, bytes);
  return r;
}

TEST(ScheduleLayouts, EveryTableHoldsAndDescribesEveryByteOfItsRecord) {
  // The number of tables is fixed here, so adding or removing a layout means changing this line
  // too. ASSERT stops the test before the loop.
  ASSERT_EQ(ScheduleLayouts().size(), 14u);
  for (const layout::Layout& l : ScheduleLayouts()) {
    SCOPED_TRACE(std::string(l.name));
    EXPECT_EQ(layout::CheckLayout(l), "");
    std::size_t covered = 0;
    // End() less offset is the whole extent of a field in bytes. The extents have to add up to the
    // record length, so unused stretches need a field of their own.
    for (const layout::Field& f : l.fields) covered += f.End() - f.offset;
    EXPECT_EQ(covered, l.recordLength);
  }
}

TEST(ScheduleLayouts, TheScheduleDateRecords) {
  // Singles are stored low byte first: 00 00 80 3F is 0x3F800000, which is 1.0. The four 5A bytes
  // are filler that the flag must not take in. The date record has the same eight bytes of room
  // but uses them as text.
  const ByteFile flag = FromHex("00 00 80 3F 5A 5A 5A 5A");
  EXPECT_EQ(layout::GetFloat32(flag, schedule_fields::date::kInUse), 1.0f);
  const ByteFile date = FromHex("32 30 32 34 30 33 31 31");  // "20240311"
  EXPECT_EQ(DecodeAndKeep<ScheduleDateRecord>(date).calculationDate, "20240311");
}

TEST(ScheduleLayouts, TheCapacityRecordAndItsHeader) {
  // FromHex has to skip the notes from each bar to the end of its line. The parts add up to 8 + 12
  // + 2 + 16 + 2 + 16 + 24 = 80 bytes.
  const ByteFile rec = FromHex(
      "32 30 32 34 30 33 31 33 | periodDate 20240313\n"
      "11 11 11 11 22 22 22 22 33 33 33 33 | three singles not used\n"
      "02 00 | machineCount 2\n"
      "00 00 30 41 00 00 00 40 | machine available 11, 2\n"
      "00 00 80 41 00 00 80 40 | man available 16, 4\n"
      "0C 00 | manHoursCentre 12\n"
      "00 00 08 41 00 00 50 40 | machine S.T. used 8.5, man S.T. used 3.25\n"
      "00 00 00 3F 00 00 80 3F | machine O.T. used 0.5, man O.T. used 1\n"
      "EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE");
  ASSERT_EQ(rec.size(), 80u);
  const CapacityRecord r = DecodeAndKeep<CapacityRecord>(rec);
  EXPECT_EQ(r.periodDate, "20240313");
  EXPECT_EQ(r.machineCount, 2);
  EXPECT_EQ(r.machineStraightAvailable, 11.0f);
  EXPECT_EQ(r.machineOvertimeAvailable, 2.0f);
  EXPECT_EQ(r.manStraightAvailable, 16.0f);
  EXPECT_EQ(r.manOvertimeAvailable, 4.0f);
  EXPECT_EQ(r.manHoursCentre, 12);
  EXPECT_EQ(r.machineStraightUsed, 8.5f);
  EXPECT_EQ(r.manStraightUsed, 3.25f);
  EXPECT_EQ(r.machineOvertimeUsed, 0.5f);
  EXPECT_EQ(r.manOvertimeUsed, 1.0f);

  // The filler A5 makes a flag read from a wrong offset visible. The flag is a two-byte integer at
  // offset 10, low byte first, so 01 00 is 1.
  ByteFile header(80, 0xA5);
  header[10] = 0x01;
  header[11] = 0x00;
  EXPECT_EQ(layout::GetInt16(header, schedule_fields::capacity::kInUse), 1);
}

TEST(ScheduleLayouts, TheCentreScheduleRecord) {
  // The hours are singles, and so is the job number: 00 94 1C 46 is 0x461C9400, which is exactly
  // 10021. The parts add up to 8 + 4 + 8 + 4 + 2 + 24 = 50 bytes.
  const ByteFile rec = FromHex(
      "32 30 32 34 30 33 31 34 | runDate 20240314\n"
      "0C 00 02 00 | centre 12, machine 2\n"
      "33 33 B3 3E 00 00 C0 3F | 0.35 S.T., 1.5 O.T.\n"
      "00 94 1C 46 | job 10021\n"
      "59 4E | gang Y, mark N\n"
      "EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE");
  ASSERT_EQ(rec.size(), 50u);
  const CentreScheduleRecord r = DecodeAndKeep<CentreScheduleRecord>(rec);
  EXPECT_EQ(r.runDate, "20240314");
  EXPECT_EQ(r.costCentre, 12);
  EXPECT_EQ(r.machineNumber, 2);
  EXPECT_EQ(r.straightHours, 0.35f);
  EXPECT_EQ(r.overtimeHours, 1.5f);
  EXPECT_EQ(r.jobNumber, 10021.0f);
  EXPECT_EQ(r.gangFlag, "Y");
  EXPECT_EQ(r.markFlag, "N");
}

TEST(ScheduleLayouts, TheKeyGangAndSortEntries) {
  // The key is nine bytes wide and keeps its trailing blanks when decoded, so a comparison with
  // the bare job number text would not match.
  const JobKeyEntry key = DecodeAndKeep<JobKeyEntry>(
      FromHex("00 00 70 41 | record 15\n31 30 30 32 30 20 20 20 20 | \"10020    \"\nEE"));
  EXPECT_EQ(key.jobRecord, 15.0f);
  EXPECT_EQ(key.jobKey, "10020    ");

  ByteFile gangBytes = FromHex(
      "00 00 40 41 | centre 12\n00 68 1C 46 | lead 10010\n11 11 11 11 | not read\n"
      "00 94 1C 46 | ganged 10021");
  // Only the first 16 bytes are written out; the rest of the 50-byte record is filler that has to
  // survive the encoding in DecodeAndKeep.
  gangBytes.resize(50, 0xEE);
  const GangRecord gang = DecodeAndKeep<GangRecord>(gangBytes);
  EXPECT_EQ(gang.costCentre, 12.0f);
  EXPECT_EQ(gang.leadJob, 10010.0f);
  EXPECT_EQ(gang.gangedJob, 10021.0f);

  ByteFile sortBytes = FromHex(
      "00 00 70 41 | record 15\n11 11 11 11 11 11 11 11 | not read\n00 94 1C 46 | job 10021");
  sortBytes.resize(30, 0xEE);
  const JobSortEntry sort = DecodeAndKeep<JobSortEntry>(sortBytes);
  EXPECT_EQ(sort.jobRecord, 15.0f);
  EXPECT_EQ(sort.jobNumber, 10021.0f);
}

TEST(ScheduleExtensionLayout, FortySixSinglesFrom124To308) {
  EXPECT_EQ(layout::CheckLayout(ScheduleExtensionLayout()), "");
  // From 124 to 308 there is room for (308 - 124) / 4 = 46 singles, indexes 0 to 45, so a centre
  // number from 1 to 45 serves directly as the index.
  EXPECT_EQ(extension::kCostCentreGroup.End(), kScheduleExtensionLength);
  EXPECT_EQ(FrameVariantOf("SKEDRPT").blockLength, kScheduleExtensionLength);
  SharedBlock block;
  // The block is declared at the extended length before the group fields are set, because they
  // reach up to byte 308.
  block.Declare(kScheduleExtensionLength);
  block.SetFloat32(extension::kCostCentreGroup, 12.0f, 13);  // 124 + 52
  block.SetFloat32(extension::kCostCentreGroup, 1.5f, 45);   // 124 + 180
  EXPECT_EQ(block.Bytes(176, 4), FromHex("00 00 40 41"));
  EXPECT_EQ(block.Bytes(304, 4), FromHex("00 00 C0 3F"));
  // The centre comes first and the group second: entry 13 holds 12, so centre 13 belongs under 12.
  // The relation does not run the other way, as the third check shows.
  EXPECT_TRUE(GroupedUnder(block, 13, 12));
  EXPECT_TRUE(GroupedUnder(block, 12, 12));  // a centre is always its own
  EXPECT_FALSE(GroupedUnder(block, 12, 13));
  EXPECT_FALSE(GroupedUnder(block, 45, 1));  // 1.5 groups under nothing
  // 99 is no centre number, so centre 20 is left with only itself among the 45.
  block.SetFloat32(extension::kCostCentreGroup, 99.0f, 20);
  for (int c = 1; c <= 45; ++c) EXPECT_EQ(GroupedUnder(block, 20, c), c == 20) << c;
}

class ScheduleFileTest : public ::testing::Test {
 protected:
  std::filesystem::path At(const std::string& name) const { return t.dir() / name; }
  // The functions under test take the directory as a text prefix, so it has to end in a slash
  // before a file name is joined to it.
  std::string dataPath() const { return t.dir().string() + "/"; }

  // The session is declared before the resolver, which is built from the session's platform;
  // members are initialised in this order.
  testing::TestSession t;
  PathResolver resolver{t.session().platform()};
};

TEST_F(ScheduleFileTest, TheCountIsRoundedHeldToTheFileAndEmptyWhenItIsNoNumber) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  // The count in the file is the number of the last record, not of entries. Record 1 is the
  // header, so five entries end at record 6. A count of 20 is held to 6, and halves go to even:
  // 4.5 gives 4 and 5.5 gives 6. Negative, NaN and infinite counts read as 0, but 1e30 is a number
  // and is only cut to 6.
  const struct {
    std::optional<float> count;  // none: an empty file
    std::size_t entries;
    std::int64_t last;
  } cases[] = {
      {std::nullopt, 0, 0}, {0.0f, 0, 0}, {1.0f, 0, 1},  {4.0f, 5, 4}, {6.0f, 5, 6}, {20.0f, 5, 6},
      {4.5f, 5, 4},         {5.5f, 5, 6}, {-3.0f, 5, 0}, {kNaN, 5, 0}, {kInf, 5, 0}, {1e30f, 5, 6},
  };
  for (const auto& c : cases) {
    // The -999 merely labels the empty-file case in failure messages.
    SCOPED_TRACE(c.count.value_or(-999));
    if (c.count) {
      testing::WriteByteFile(
          At("JOBSCH.EST"),
          testing::schedule::EntryFileBytes(
              std::vector<testing::schedule::EntryRow>(c.entries, {"20240311"}), *c.count));
    } else {
      testing::WriteByteFile(At("JOBSCH.EST"), {});
    }
    RecordFile f = OpenScheduleFile(resolver, dataPath(), "JOBSCH.EST", 50);
    EXPECT_EQ(ScheduleLastRecord(f), c.last);
    // Entries start at record 2, so there is one fewer than the last record number: 6 gives 5. The
    // max keeps a last record of 0 from turning into -1 and then a huge unsigned size.
    EXPECT_EQ(ReadScheduleEntries<CentreScheduleRecord>(f, ScheduleLastRecord(f)).size(),
              static_cast<std::size_t>(std::max<std::int64_t>(c.last - 1, 0)));
  }
}

TEST_F(ScheduleFileTest, AMissingFileReadsAsEmptyAndIsNotCreated) {
  RecordFile f = OpenScheduleFile(resolver, dataPath(), "CC7.EST", 50);
  EXPECT_EQ(ScheduleLastRecord(f), 0);
  // Closing first means that a file created at any point up to the close would be found by the
  // check below.
  f.Close();
  EXPECT_FALSE(std::filesystem::exists(At("CC7.EST")));
}

TEST(ScheduleFileNames, TheCapacityFileTakesOnlyLettersAndDigitsFromTheDate) {
  EXPECT_EQ(CapacityFileName("240311"), "AV240311.EST");
  EXPECT_EQ(CapacityFileName("Ab12Cd"), "AVAb12Cd.EST");
  // Each entry holds a character that is neither letter nor digit. The one with a zero byte needs
  // its length given, since a plain literal would end there, and it is split because \0311 would
  // be read as the octal escape \031 followed by 1.
  const std::vector<std::string> bad = {"../../",
                                        "24/311",
                                        "24\\311",
                                        "24 311",
                                        std::string("24\0"
                                                    "311",
                                                    6),
                                        "2403.1",
                                        "C:0311"};
  for (const std::string& b : bad) {
    EXPECT_RUN_ERROR(CapacityFileName(b), err::kBadFileName);
  }
  EXPECT_EQ(CentreScheduleFileName(12), "CC12.EST");
  // 0 and 46 lie just outside the centre numbers 1 to 45.
  EXPECT_RUN_ERROR(CentreScheduleFileName(0), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(CentreScheduleFileName(46), err::kSubscriptOutOfRange);
}

TEST_F(ScheduleFileTest, ClearingTheFlagsWritesOnlyTheirBytes) {
  const ByteFile date = testing::schedule::ScheduleDateBytes(1, "20240311");
  testing::WriteByteFile(At("SCHDATE.EST"), date);
  ClearScheduleDate(resolver, dataPath());
  ByteFile expected = date;
  // The flag is a single in the first four bytes, and 0.0 is four zero bytes. The date after it
  // has to stay, so the whole file is compared.
  std::fill(expected.begin(), expected.begin() + 4, std::uint8_t{0});
  EXPECT_EQ(testing::ReadFileBytes(At("SCHDATE.EST")), expected);

  const ByteFile capacity =
      testing::schedule::CapacityFileBytes(1, testing::schedule::MarchPeriodDates(), {});
  testing::WriteByteFile(At("AV240311.EST"), capacity);
  {
    // The inner block closes the file before its bytes are read back below.
    RecordFile f =
        RecordFile::Open(At("AV240311.EST"), 80, ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
    ClearCapacityInUse(f);
  }
  expected = capacity;
  // Offsets 10 and 11 hold the two-byte flag in the capacity header.
  expected[10] = expected[11] = 0;
  EXPECT_EQ(testing::ReadFileBytes(At("AV240311.EST")), expected);

  // An empty or missing SCHDATE.EST stays so: a written record would read
  // as a calculated schedule.
  testing::WriteByteFile(At("SCHDATE.EST"), {});
  ClearScheduleDate(resolver, dataPath());
  EXPECT_EQ(std::filesystem::file_size(At("SCHDATE.EST")), 0u);
  std::filesystem::remove(At("SCHDATE.EST"));
  ClearScheduleDate(resolver, dataPath());
  EXPECT_FALSE(std::filesystem::exists(At("SCHDATE.EST")));
}

TEST_F(ScheduleFileTest, CapacityRecordsByPeriodAndCentre) {
  // Each period takes 45 records after the header, so the number is (period - 1) * 45 + centre +
  // 1. Period 2, centre 1 gives 45 + 1 + 1 = 47, and period 19, centre 45 gives 810 + 45 + 1 =
  // 856.
  EXPECT_EQ(CapacityRecordNumber(1, 1), 2);
  EXPECT_EQ(CapacityRecordNumber(1, 45), 46);
  EXPECT_EQ(CapacityRecordNumber(2, 1), 47);
  EXPECT_EQ(CapacityRecordNumber(19, 45), 856);
  // Periods outside 1 to 19 and centres above 45 raise an error; computed blindly, centre 46 of
  // period 1 would land on record 47, which belongs to period 2.
  EXPECT_RUN_ERROR(CapacityRecordNumber(0, 1), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(CapacityRecordNumber(20, 1), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(CapacityRecordNumber(1, 46), err::kSubscriptOutOfRange);
}

}  // namespace
}  // namespace torvane::schedule
