// The open-job scan over job files of every kind of header, and the match
// of a typed job number.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "actbil_test_util.h"
#include "documents/archive_file.h"

namespace torvane::costing::actbil::test {
namespace {

// Scan writes the bytes to disk, reopens them as a record file, takes the last record in use from
// the file itself and only then runs the scan, so header handling is tested along with it. Records
// reduces the result to the first record of each listed part.
class JobFileScan : public ::testing::Test {
 protected:
  testing::TestSession t;

  std::vector<OpenJobPart> Scan(const ByteFile& file) {
    testing::WriteByteFile(t.dir() / "JBFILE.EST", file);
    JobFile job;
    job.file = RecordFile::Open(t.dir() / "JBFILE.EST", kRec, ShareMode::kReadWriteDenyWrite,
                                IfMissing::kFail);
    job.lastRecordInUse = documents::ArchiveLastRecord(job.file);
    return ScanOpenJobs(job);
  }
  std::vector<std::int64_t> Records(const ByteFile& file) {
    std::vector<std::int64_t> r;
    for (const OpenJobPart& p : Scan(file)) r.push_back(p.firstRecord);
    return r;
  }
};

// A part takes 13 records after the header in record 1, so these three begin at records 2, 15 and
// 28 and the last ends at 40.
std::vector<ByteFile> ThreeParts() {
  return {JobPartBytes("B", 1), JobPartBytes("*", 2), JobPartBytes("S", 3)};
}

// A header that reaches into a block is enough to list it: 20 falls within records 15 to 27 and
// gives the same two parts as 27. NaN, infinity and values below the first part list nothing.
TEST_F(JobFileScan, TheHeaderDecidesWhichBlocksAreScanned) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float header;
    std::vector<std::int64_t> expected;
  } cases[] = {
      {40, {2, 15, 28}}, {1, {}},   {0, {}},       {-5, {}},      {nan, {}},
      {inf, {}},         {14, {2}}, {20, {2, 15}}, {27, {2, 15}}, {1000, {2, 15, 28}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Records(JobFileBytes(c.header, ThreeParts())), c.expected) << c.header;
  }
  EXPECT_TRUE(Records(ByteFile{}).empty());
}

TEST_F(JobFileScan, AHeaderBeyondTheFileScansOnlyItsWholeBlocks) {
  ByteFile file = JobFileBytes(1000, ThreeParts());
  // The file now ends at record 32, inside the third block of records 28 to 40, so that part must
  // not be listed.
  file.resize(file.size() - 8 * kRec);  // the third block's last eight records are missing
  EXPECT_EQ(Records(file), (std::vector<std::int64_t>{2, 15}));
  // Within the header the blocks are scanned as the header says.
  ByteFile consistent = JobFileBytes(40, ThreeParts());
  consistent.resize(consistent.size() - 8 * kRec);
  EXPECT_EQ(Records(consistent), (std::vector<std::int64_t>{2, 15}));
}

TEST_F(JobFileScan, OnlyOpenStatusesAreListedWithTheirJobNumbersCutTowardZero) {
  std::vector<ByteFile> parts;
  const char* statuses[] = {"*", "H", "B", "S", "C", "I", "R", " ", ""};
  for (int i = 0; i < 9; ++i) {
    ByteFile part = JobPartBytes(statuses[i], 10.0f + static_cast<float>(i) + 0.9f);
    // The status is the part's first byte; the empty string stands for a zero byte there, as
    // distinct from a blank.
    if (statuses[i][0] == '\0') part[0] = 0;
    parts.push_back(part);
  }
  parts.push_back(JobPartBytes("B", -7.9f));
  const std::vector<OpenJobPart> list = Scan(JobFileBytes(parts));
  ASSERT_EQ(list.size(), 5u);
  // 10.9 is cut to 10, and -7.9 to -7 where rounding down would give -8. Parts that are not listed
  // still occupy their records, so the tenth begins at 2 + 13 x 9 = 119.
  const float numbers[] = {10, 11, 12, 13, -7};
  const std::int64_t records[] = {2, 15, 28, 41, 2 + 13 * 9};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i].jobNumber, numbers[i]) << i;
    EXPECT_EQ(list[i].firstRecord, records[i]) << i;
  }
}

// A number held by several parts returns all their first records. -0.0 equals 0, 101.5 is not cut
// to 101, and NaN equals nothing.
TEST(JobNumberMatch, TheTypedNumberMatchesWholeJobNumbersInListOrder) {
  const std::vector<OpenJobPart> list = {{101, 2}, {7, 15}, {101, 28}, {0, 41}};
  EXPECT_EQ(MatchingParts(list, 101), (std::vector<std::int64_t>{2, 28}));
  EXPECT_EQ(MatchingParts(list, 0), (std::vector<std::int64_t>{41}));
  EXPECT_EQ(MatchingParts(list, -0.0), (std::vector<std::int64_t>{41}));
  EXPECT_TRUE(MatchingParts(list, 101.5).empty());
  EXPECT_TRUE(MatchingParts(list, 1e300).empty());
  EXPECT_TRUE(MatchingParts(list, std::nan("")).empty());
}

}  // namespace
}  // namespace torvane::costing::actbil::test
