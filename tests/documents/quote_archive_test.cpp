// SaveQuote on disk: the archive's bytes after a save into a missing file
// and over headers the file may hold, and a real process cut off after
// each of the save's write steps.
#include "documents/quote_archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "documents/quote_parameters.h"
#include "estimating/estimate_test_util.h"
#include "platform/journal.h"
#include "quote_fixture.h"
#include "support/archive_fixtures.h"
#include "support/file_bytes.h"
#include "support/helper_process.h"

namespace torvane::documents {
namespace {

using namespace quoteparams;
using namespace quote_fixture;
using testing::ByteFile;

ByteFile Slice(const ByteFile& file, std::size_t firstRecord, std::size_t records) {
  const auto from = file.begin() + static_cast<std::ptrdiff_t>((firstRecord - 1) * kRec);
  return ByteFile(from, from + static_cast<std::ptrdiff_t>(records * kRec));
}

// The ten records of part P that an archive holds, from the stamped pass
// file; the quote's first record gets "B".
ByteFile ArchivedPart(const ByteFile& stamped, int part) {
  ByteFile records = Slice(stamped, At(part, 1, 0) / kRec + 1, 10);
  if (part == 1) records[0] = 'B';
  return records;
}

class QuoteArchive : public ::testing::Test {
 protected:
  void Save(const std::vector<PartSpec>& parts) {
    pass_ = PassFileBytes(parts);
    dir_.Write("PASSB.EST", pass_);
    FillBlock(block_, parts);
    block_.SetText(slot::kJobPath, "C:\\");
    RecordFile pass = RecordFile::Open(dir_.resolver(), "C:\\PASSB.EST", 220,
                                       ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
    SaveQuote(dir_.resolver(), block_, pass, static_cast<int>(parts.size()), kToday);
  }
  ByteFile Archive() const { return testing::ReadFileBytes(dir_.dir() / "QTFILE.EST"); }

  estimating::ScratchDataDir dir_;
  SharedBlock block_;
  ByteFile pass_;
};

TEST_F(QuoteArchive, TheFirstSaveIntoAMissingFile) {
  Save({{"COVER"}, {"INSIDE", 2500}});
  const ByteFile archive = Archive();
  ASSERT_EQ(archive.size(), 21 * kRec);
  const ByteFile header =
      testing::RecordBuilder(220, 0).Single(0, 21).Single(24, 0).Fill(28, 192, ' ').bytes();
  EXPECT_EQ(Slice(archive, 1, 1), header);
  const ByteFile stamped = StampedPassBytes(pass_, 2);
  EXPECT_EQ(Slice(archive, 2, 10), ArchivedPart(stamped, 1));
  EXPECT_EQ(Slice(archive, 12, 10), ArchivedPart(stamped, 2));
  EXPECT_EQ(archive[11 * kRec], '*');  // part 2 keeps its status
  EXPECT_EQ(testing::ReadFileBytes(dir_.dir() / "PASSB.EST"), stamped);
  EXPECT_EQ(block_.Float32(kQuoteSaved), 1.0f);
  EXPECT_EQ(block_.Float32(slot::kLineCount), 21.0f);
}

TEST_F(QuoteArchive, AHeaderBelowOneStartsAtRecordTwoAndOneNotOnABoundaryIsKept) {
  struct Case {
    float header;
    std::size_t records;  // in the file before
    std::size_t first;    // where the quote goes
  };
  for (const Case& c : {Case{0, 1, 2}, Case{-5, 12, 2}, Case{25, 25, 26}}) {
    std::vector<ByteFile> stored;
    for (std::size_t n = 2; n <= c.records; ++n)
      stored.push_back(testing::PatternedPartRecord(int(n)));
    const ByteFile before =
        testing::ArchiveFileBytes(testing::PatternedArchiveHeaderBytes(c.header), stored);
    dir_.Write("QTFILE.EST", before);
    Save({{"COVER"}});
    const ByteFile archive = Archive();
    const std::size_t last = c.first + 9;
    ASSERT_EQ(archive.size(), std::max(last, c.records) * kRec) << c.header;
    // Bytes 4-23 as they were, 24-27 the single 0, the rest blanks.
    ByteFile header = Slice(before, 1, 1);
    const ByteFile numbers = testing::RecordBuilder(28).Single(0, float(last)).bytes();
    std::copy_n(numbers.begin(), 4, header.begin());
    std::fill_n(header.begin() + 24, 4, 0);
    std::fill(header.begin() + 28, header.end(), ' ');
    EXPECT_EQ(Slice(archive, 1, 1), header) << c.header;
    EXPECT_EQ(Slice(archive, c.first, 10), ArchivedPart(StampedPassBytes(pass_, 1), 1)) << c.header;
    // Records before the quote's are untouched.
    EXPECT_EQ(Slice(archive, 2, c.first - 2), Slice(before, 2, c.first - 2)) << c.header;
  }
}

TEST_F(QuoteArchive, AHeaderThatIsNotANumberWritesNothing) {
  const ByteFile before = testing::ArchiveFileBytes(
      testing::PatternedArchiveHeaderBytes(std::numeric_limits<float>::quiet_NaN()),
      {testing::PatternedPartRecord(2)});
  dir_.Write("QTFILE.EST", before);
  EXPECT_RUN_ERROR(Save({{"COVER"}}), err::kBadRecordNumber);
  EXPECT_EQ(Archive(), before);
  EXPECT_EQ(block_.Float32(kQuoteSaved), 0.0f);
}

// qt_save (tests/helpers) saves the two-part quote of the fixture over an
// archive that holds one quote already.
class QuoteSaveCut : public ::testing::Test {
 protected:
  QuoteSaveCut() {
    std::vector<ByteFile> stored;
    for (int n = 2; n <= 11; ++n)
      stored.push_back(testing::PatternedPartRecord(n, n == 2 ? 'B' : '*'));
    before_ = testing::ArchiveFileBytes(testing::PatternedArchiveHeaderBytes(11), stored);
  }
  void Prepare() {
    dir_.Write("QTFILE.EST", before_);
    dir_.Write("PASSB.EST", PassFileBytes({{"COVER"}, {"INSIDE", 2500}}));
  }
  testing::HelperRun Save() const {
    return testing::RunHelper(std::string(TORVANE_TEST_BIN_DIR) + "/qt_save",
                              {dir_.dir().string()});
  }
  ByteFile Archive() const { return testing::ReadFileBytes(dir_.dir() / "QTFILE.EST"); }

  estimating::ScratchDataDir dir_;
  ByteFile before_;
};

TEST_F(QuoteSaveCut, TheHeaderNamesOnlyWholeQuotesAndTheNextSaveOverwritesATail) {
  Prepare();
  ASSERT_FALSE(Save().killed);
  const ByteFile clean = Archive();
  ASSERT_EQ(clean.size(), 31 * kRec);

  const int cuts = testing::ForEveryWriteStep(
      std::string(TORVANE_TEST_BIN_DIR) + "/qt_save", {dir_.dir().string()}, [&] { Prepare(); },
      [&](int n, const testing::HelperRun& run) {
        if (!run.killed) return;
        const ByteFile cut = Archive();
        const float header = layout::LoadFloat32(cut, 0);
        // Either the old quote alone, untouched, or both quotes whole.
        if (header == 11) {
          EXPECT_EQ(Slice(cut, 1, 11), before_) << "cut after step " << n;
        } else {
          EXPECT_EQ(header, 31) << "cut after step " << n;
          EXPECT_EQ(cut, clean) << "cut after step " << n;
        }
        // The stamp is whole once the next start has recovered its journal:
        // both parts stamped, or neither.
        RecoverJournals(dir_.resolver(), "C:\\");
        const ByteFile pass = testing::ReadFileBytes(dir_.dir() / "PASSB.EST");
        const ByteFile unstamped = PassFileBytes({{"COVER"}, {"INSIDE", 2500}});
        EXPECT_TRUE(pass == unstamped || pass == StampedPassBytes(unstamped, 2))
            << "cut after step " << n;
        // The next save finishes over whatever tail was left.
        dir_.Write("PASSB.EST", unstamped);
        if (header == 11) {
          ASSERT_FALSE(Save().killed);
          EXPECT_EQ(Archive(), clean) << "saved again after step " << n;
        }
      });
  // The stamp's journal and its two records, twenty part records, their
  // sync, the header and its sync.
  EXPECT_GE(cuts, 25);
}

}  // namespace
}  // namespace torvane::documents
