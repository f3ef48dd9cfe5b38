#include "documents/archive_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "estimating/estimate_test_util.h"
#include "estimating/pass_file.h"
#include "support/archive_fixtures.h"
#include "support/other_workstation.h"

namespace torvane::documents {
namespace {

using estimating::ScratchDataDir;
using testing::ArchiveFileBytes;
using testing::ByteFile;
using testing::PatternedArchiveHeaderBytes;
using testing::PatternedPartRecord;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

ByteFile ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return ByteFile(std::istreambuf_iterator<char>(in), {});
}

// Record n (from 1) of a file image; zeros past its end.
ByteFile RecordOf(const ByteFile& file, std::int64_t n) {
  ByteFile rec(220, 0);
  const auto at = static_cast<std::size_t>(n - 1) * 220;
  for (std::size_t i = 0; i < 220 && at + i < file.size(); ++i) rec[i] = file[at + i];
  return rec;
}

void PutRecord(ByteFile& file, std::int64_t n, const ByteFile& rec) {
  const auto at = static_cast<std::size_t>(n - 1) * 220;
  if (file.size() < at + 220) file.resize(at + 220, 0);
  std::copy(rec.begin(), rec.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}

// The single stored at bytes 0-3 and 24-27 of a record, written by hand.
void PutSingleAt(ByteFile& rec, std::size_t offset, float v) {
  const ByteFile b = testing::RecordBuilder(4).Single(0, v).bytes();
  std::copy(b.begin(), b.end(), rec.begin() + static_cast<std::ptrdiff_t>(offset));
}

// An archive of `records` records in all: the patterned header saying
// `header`, then patterned part records with status "B" at every 13th.
ByteFile ArchiveWith(float header, int records) {
  std::vector<ByteFile> rest;
  for (int n = 2; n <= records; ++n)
    rest.push_back(PatternedPartRecord(n, (n - 2) % 13 ? '*' : 'B'));
  return ArchiveFileBytes(PatternedArchiveHeaderBytes(header), rest);
}

// A full pass file of three parts, records told apart, the first record of
// part 2 with the status "R" to show that parts 2 and 3 keep theirs.
ByteFile PassBytes() {
  ByteFile pass;
  for (int n = 1; n <= 39; ++n) {
    const ByteFile rec = PatternedPartRecord(100 + n, n == 14 ? 'R' : '*');
    pass.insert(pass.end(), rec.begin(), rec.end());
  }
  return pass;
}

class ArchiveTest : public ::testing::Test {
 protected:
  std::filesystem::path PathOf(std::string_view name) const {
    return data.dir() / std::string(name);
  }

  // Opens the pass file the way the job and quote programs hold it.
  RecordFile OpenPass() { return estimating::OpenPassFile(resolver, "C:\\", "PASSB.EST"); }

  ScratchDataDir data;
  PathResolver resolver = data.resolver();
};

// ---- the header record ----

TEST(ArchiveHeaderLayout, TableHoldsAgainstAHandWrittenRecord) {
  EXPECT_EQ(layout::CheckLayout(kArchiveHeaderLayout), "");
  // lastRecordInUse 27, the five values 1 to 5, headerValue6 -2, rest "x".
  const ByteFile rec = estimating::HexRecord(
      220, 'x',
      {{0, "0000D841"}, {4, "0000803F 00000040 00004040 00008040 0000A040"}, {24, "000000C0"}});
  const ArchiveHeader h = codec::Decode<ArchiveHeader>(rec);
  EXPECT_EQ(h.lastRecordInUse, 27.0f);
  EXPECT_EQ(h.headerValues, (std::array<float, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(h.headerValue6, -2.0f);
  // The field table covers every byte, the unused tail as one raw field.
  std::size_t covered = 0;
  for (const layout::Field& f : kArchiveHeaderLayout.fields) covered += f.End() - f.offset;
  EXPECT_EQ(covered, 220u);
}

TEST(ArchiveHeaderLayout, NewHeadersOfTheJobFileAndTheQuoteArchive) {
  ByteFile job(220, 0);
  PutSingleAt(job, 0, 1.0f);
  const ArchiveRecord newJob = NewArchiveHeader(kJobFile);
  EXPECT_EQ(ByteFile(newJob.begin(), newJob.end()), job);

  ByteFile quote(220, 0);
  PutSingleAt(quote, 0, 1.0f);
  std::fill(quote.begin() + 204, quote.end(), ' ');  // 200 NUL bytes, then 16 blanks
  const ArchiveRecord newQuote = NewArchiveHeader(kQuoteArchive);
  EXPECT_EQ(ByteFile(newQuote.begin(), newQuote.end()), quote);
}

// ---- the append ----

struct AppendCase {
  const char* name;
  const ArchiveKind* kind;
  std::optional<ByteFile> before;  // nothing: the file is missing
  int parts;
  std::int64_t firstRecord;  // 0: error 63 and the file unchanged
};

std::vector<AppendCase> AppendCases() {
  return {
      {"JobMissingFile", &kJobFile, std::nullopt, 2, 2},
      {"JobEmptyFile", &kJobFile, ByteFile{}, 1, 2},
      {"JobHeaderZero", &kJobFile, ArchiveWith(0, 14), 1, 2},
      {"JobHeaderMinusFive", &kJobFile, ArchiveWith(-5, 27), 2, 2},
      {"JobHeader20MovesDownTo14", &kJobFile, ArchiveWith(20, 20), 1, 15},
      {"JobHeader25MovesDownTo14", &kJobFile, ArchiveWith(25, 27), 1, 15},
      {"JobHeader27ThreeParts", &kJobFile, ArchiveWith(27, 27), 3, 28},
      {"JobHeaderOnePastTheEnd", &kJobFile, ArchiveWith(28, 27), 1, 28},
      {"JobHeaderTwoPastTheEnd", &kJobFile, ArchiveWith(29, 27), 1, 0},
      {"JobHeaderNaN", &kJobFile, ArchiveWith(kNaN, 27), 1, 0},
      {"JobHeaderInfinite", &kJobFile, ArchiveWith(kInf, 27), 1, 0},
      {"JobHeader1e9", &kJobFile, ArchiveWith(1e9f, 27), 1, 0},
      {"QuoteMissingFile", &kQuoteArchive, std::nullopt, 2, 2},
      {"QuoteHeaderZero", &kQuoteArchive, ArchiveWith(0, 11), 1, 2},
      {"QuoteHeader25NotMoved", &kQuoteArchive, ArchiveWith(25, 25), 1, 26},
      {"QuoteHeaderNotAWholeRecord", &kQuoteArchive, ArchiveWith(20.5f, 25), 1, 0},
  };
}

class ArchiveAppend : public ArchiveTest, public ::testing::WithParamInterface<AppendCase> {};

// What the file must hold after the append, built from the case alone: the
// pass records (records 1 to B of each part) from the first record on, "B"
// only in the first; the header as read with its last record advanced,
// bytes 24-27 the single 0 and bytes 28-219 kept or blank as the kind says.
ByteFile ExpectedAfter(const AppendCase& c, const ByteFile& pass) {
  ByteFile file = c.before.value_or(ByteFile{});
  ByteFile header = file.empty() ? ByteFile(220, 0) : RecordOf(file, 1);
  if (file.empty()) {
    PutSingleAt(header, 0, 1.0f);
    if (c.kind == &kQuoteArchive) std::fill(header.begin() + 204, header.end(), ' ');
  }
  std::int64_t n = c.firstRecord;
  for (int part = 1; part <= c.parts; ++part) {
    for (int k = 1; k <= c.kind->blockRecords; ++k, ++n) {
      ByteFile rec = RecordOf(pass, 13 * part - 13 + k);
      if (n == c.firstRecord) rec[0] = 'B';
      PutRecord(file, n, rec);
    }
  }
  PutSingleAt(header, 0, static_cast<float>(n - 1));
  PutSingleAt(header, 24, 0.0f);
  if (c.kind->blankRestAtHeaderWrite) std::fill(header.begin() + 28, header.end(), ' ');
  PutRecord(file, 1, header);
  return file;
}

TEST_P(ArchiveAppend, WritesTheRecordsAndAdvancesTheHeader) {
  const AppendCase& c = GetParam();
  data.Write("PASSB.EST", PassBytes());
  if (c.before) data.Write(c.kind->fileName, *c.before);
  RecordFile pass = OpenPass();
  const std::vector<ArchiveRecord> records = ArchiveRecordsFromPass(pass, *c.kind, c.parts);

  if (c.firstRecord == 0) {
    EXPECT_RUN_ERROR(PlanArchiveAppend(resolver, "C:\\", *c.kind, records), err::kBadRecordNumber);
    EXPECT_EQ(ReadAll(PathOf(c.kind->fileName)), *c.before);
    return;
  }
  ArchiveAppendPlan plan = PlanArchiveAppend(resolver, "C:\\", *c.kind, records);
  // Planning writes nothing, not even a new file's header.
  EXPECT_EQ(ReadAll(PathOf(c.kind->fileName)), c.before.value_or(ByteFile{}));
  EXPECT_EQ(plan.firstRecord, c.firstRecord);
  const bool newHeader = c.before.value_or(ByteFile{}).empty();
  ASSERT_EQ(plan.records.size(), records.size() + (newHeader ? 1 : 0));
  if (newHeader) {
    EXPECT_EQ(plan.records[0].recordNumber, 1);
  }
  WriteArchiveAppend(plan);
  EXPECT_FALSE(plan.file.IsOpen());
  EXPECT_EQ(ReadAll(PathOf(c.kind->fileName)), ExpectedAfter(c, PassBytes()));
  EXPECT_EQ(ReadAll(data.dir() / "PASSB.EST"), PassBytes());  // the pass is only read
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveAppend, ::testing::ValuesIn(AppendCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveTest, JobAppendOfThreePartsMarksOnlyTheFirstRecordSaved) {
  data.Write("PASSB.EST", PassBytes());
  data.Write("JBFILE.EST", ArchiveWith(27, 27));
  RecordFile pass = OpenPass();
  AppendJobToJobFile(resolver, "C:\\", pass, 3);
  const ByteFile job = ReadAll(PathOf("JBFILE.EST"));
  ASSERT_EQ(job.size(), 66u * 220);
  EXPECT_EQ(RecordOf(job, 28)[0], 'B');
  EXPECT_EQ(RecordOf(job, 41)[0], 'R');  // part 2 keeps the status it had
  EXPECT_EQ(RecordOf(job, 54)[0], '*');
  EXPECT_EQ(RecordOf(job, 66), RecordOf(PassBytes(), 39));
  // A reader of the header now walks five blocks.
  const RecordFile read =
      RecordFile::Open(PathOf("JBFILE.EST"), 220, ShareMode::kReadShared, IfMissing::kFail);
  EXPECT_EQ(ArchiveBlockStarts(read, kJobFile), (std::vector<std::int64_t>{2, 15, 28, 41, 54}));
}

TEST_F(ArchiveTest, PartCountOutsideOneToThreeIsRefusedBeforeTheJobFileIsOpened) {
  data.Write("PASSB.EST", PassBytes());
  RecordFile pass = OpenPass();
  for (int parts : {0, 4, -1}) {
    EXPECT_RUN_ERROR(AppendJobToJobFile(resolver, "C:\\", pass, parts), err::kSubscriptOutOfRange);
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("JBFILE.EST")));
}

// Another workstation holds the job file.  Holders that deny writers refuse
// the append and the file stays byte for byte as it was; a shared reader
// (the schedule report) does not stop it.
TEST_F(ArchiveTest, AnotherWorkstationHoldingTheJobFile) {
  struct Holder {
    ShareMode mode;
    bool refused;
  };
  for (const Holder& h :
       {Holder{ShareMode::kReadWriteDenyWrite, true}, Holder{ShareMode::kReadDenyWrite, true},
        Holder{ShareMode::kReadShared, false}}) {
    SCOPED_TRACE(static_cast<int>(h.mode));
    const ByteFile before = ArchiveWith(14, 14);
    data.Write("PASSB.EST", PassBytes());
    data.Write("JBFILE.EST", before);
    testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, PathOf("JBFILE.EST"), h.mode);
    ASSERT_EQ(other.ReadLine().rfind("held", 0), 0u);
    RecordFile pass = OpenPass();
    if (h.refused) {
      EXPECT_RUN_ERROR(AppendJobToJobFile(resolver, "C:\\", pass, 1), err::kPermissionDenied);
      EXPECT_EQ(ReadAll(PathOf("JBFILE.EST")), before);
    } else {
      AppendJobToJobFile(resolver, "C:\\", pass, 1);
      EXPECT_EQ(ReadAll(PathOf("JBFILE.EST")).size(), 27u * 220);
    }
    pass.Close();
  }
}

// The disk fills while the blocks are written: the error reaches the caller,
// the header that would make them visible is never written, and the next
// append writes over the abandoned tail.
TEST_F(ArchiveTest, DiskFullWhileWritingBlocksLeavesTheHeaderAsItWas) {
  const ByteFile before = ArchiveWith(27, 27);
  data.Write("PASSB.EST", PassBytes());
  data.Write("JBFILE.EST", before);

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{35 * 220, 35 * 220};  // room for records 28 to 35 only
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      RecordFile pass = OpenPass();
      AppendJobToJobFile(resolver, "C:\\", pass, 2);
    } catch (const RunError& e) {
      _exit(e.number());
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), err::kDiskFull);

  const ByteFile after = ReadAll(PathOf("JBFILE.EST"));
  EXPECT_EQ(RecordOf(after, 1), RecordOf(before, 1));
  EXPECT_EQ(after.size(), 35u * 220);
  EXPECT_EQ(RecordOf(after, 28)[0], 'B');  // written, but beyond the header

  RecordFile pass = OpenPass();
  AppendJobToJobFile(resolver, "C:\\", pass, 1);
  const ByteFile again = ReadAll(PathOf("JBFILE.EST"));
  EXPECT_EQ(again.size(), 40u * 220);
  const ByteFile expected = ExpectedAfter({"", &kJobFile, before, 1, 28}, PassBytes());
  EXPECT_EQ(ByteFile(again.begin(), again.begin() + 40 * 220), expected);
}

// ---- the readers' walk ----

TEST_F(ArchiveTest, BlockStartsStopAtTheHeaderCappedAtTheFile) {
  struct Case {
    float header;
    int records;
    const ArchiveKind* kind;
    std::vector<std::int64_t> starts;
  };
  const std::vector<Case> cases = {
      {0, 27, &kJobFile, {}},
      {-5, 27, &kJobFile, {}},
      {kNaN, 27, &kJobFile, {}},
      {kInf, 27, &kJobFile, {}},
      {-kInf, 27, &kJobFile, {}},
      {1, 27, &kJobFile, {}},
      {14, 27, &kJobFile, {2}},
      {27, 27, &kJobFile, {2, 15}},
      {20, 27, &kJobFile, {2, 15}},  // a torn tail is still visited from its start
      {14.5f, 27, &kJobFile, {2}},   // rounded, halves to even
      {14.6f, 27, &kJobFile, {2, 15}},
      {1e9f, 27, &kJobFile, {2, 15}},  // capped at the 27 records there are
      {1e9f, 14, &kJobFile, {2}},
      {35, 35, &kQuoteArchive, {2, 12, 22, 32}},
      {25, 35, &kHistoryFile, {2, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.header) + " " + std::string(c.kind->fileName));
    data.Write("ARCHIVE.EST", ArchiveWith(c.header, c.records));
    const RecordFile f =
        RecordFile::Open(PathOf("ARCHIVE.EST"), 220, ShareMode::kReadShared, IfMissing::kFail);
    EXPECT_EQ(ArchiveBlockStarts(f, *c.kind), c.starts);
    std::vector<std::int64_t> visited;
    ForEachArchiveBlock(f, *c.kind, [&](std::int64_t first, layout::ConstBytes block) {
      visited.push_back(first);
      EXPECT_EQ(block.size(), 220u * static_cast<std::size_t>(c.kind->blockRecords));
      EXPECT_EQ(ByteFile(block.begin(), block.begin() + 220),
                PatternedPartRecord(static_cast<int>(first), (first - 2) % 13 ? '*' : 'B'));
      return true;
    });
    EXPECT_EQ(visited, c.starts);
  }
}

TEST_F(ArchiveTest, EmptyAndMissingFilesHaveNoBlocks) {
  data.Write("EMPTY.EST", {});
  const RecordFile empty =
      RecordFile::Open(PathOf("EMPTY.EST"), 220, ShareMode::kReadShared, IfMissing::kFail);
  EXPECT_EQ(ArchiveLastRecord(empty), 0);
  const RecordFile missing =
      RecordFile::Open(PathOf("NONE.EST"), 220, ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  EXPECT_EQ(ArchiveLastRecord(missing), 0);
  EXPECT_TRUE(ArchiveBlockStarts(missing, kJobFile).empty());
}

TEST_F(ArchiveTest, WalkGivesWholeBlocksWithZerosPastTheEndAndStopsWhenAsked) {
  // Header 15 on a file of 15 records: the second block holds one record.
  data.Write("JBFILE.EST", ArchiveWith(15, 15));
  const RecordFile f =
      RecordFile::Open(PathOf("JBFILE.EST"), 220, ShareMode::kReadShared, IfMissing::kFail);
  std::vector<ByteFile> blocks;
  ForEachArchiveBlock(f, kJobFile, [&](std::int64_t, layout::ConstBytes block) {
    blocks.emplace_back(block.begin(), block.end());
    return true;
  });
  ASSERT_EQ(blocks.size(), 2u);
  ByteFile whole = ArchiveWith(15, 15);
  EXPECT_EQ(blocks[0], ByteFile(whole.begin() + 220, whole.begin() + 14 * 220));
  ByteFile second = PatternedPartRecord(15, 'B');
  second.resize(13 * 220, 0);
  EXPECT_EQ(blocks[1], second);

  int visits = 0;
  ForEachArchiveBlock(f, kJobFile, [&](std::int64_t, layout::ConstBytes) {
    ++visits;
    return false;
  });
  EXPECT_EQ(visits, 1);
}

}  // namespace
}  // namespace torvane::documents
