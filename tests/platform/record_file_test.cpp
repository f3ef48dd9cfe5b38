/*
 * Exercises fixed-length record files on a real disk: tests put bytes in a scratch directory, open
 * them through RecordFile and check both what the calls return and what is left on disk. Records
 * count from 1, so record n starts at (n - 1) times the record length. The share mode and the
 * missing-file choice are given at the open and govern the later calls. RecordScanner and
 * HeldRecordReader work on an open RecordFile and fail with error 52 once it is closed. The
 * open-file count and the signal handlers belong to the whole process, so tests compare with, or
 * put back, what they found.
 */
#include "platform/record_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <limits>

#include "platform/output_file.h"
#include "platform/write_fault.h"
#include "platform_test_dir.h"
#include "support/other_workstation.h"
#include "support/run_error.h"

namespace torvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

class RecordFileTest : public testing::ScratchDir {};

TEST_F(RecordFileTest, ReadsRecordsAndZerosPastTheEnd) {
  // Two 4-byte records and half of a third.
  WriteBytes("R.DAT", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'});
  RecordFile f = RecordFile::Open(Path("R.DAT"), 4, ShareMode::kReadShared, IfMissing::kFail);
  // The count takes whole records only: 10 / 4 gives 2, although the two bytes left over can still
  // be read as part of record 3.
  EXPECT_EQ(f.RecordCount(), 2);
  EXPECT_EQ(f.ByteLength(), 10);
  std::array<std::uint8_t, 4> rec{};
  f.Read(2, rec);
  EXPECT_EQ(Bytes(rec.begin(), rec.end()), (Bytes{'E', 'F', 'G', 'H'}));
  f.Read(3, rec);
  EXPECT_EQ(Bytes(rec.begin(), rec.end()), (Bytes{'I', 'J', 0, 0}));
  // The buffer is filled with a nonzero value so that the zeros checked next can only come from
  // the read itself, not from the call before.
  rec.fill(0xEE);
  f.Read(1000, rec);
  EXPECT_EQ(Bytes(rec.begin(), rec.end()), (Bytes{0, 0, 0, 0}));
}

TEST_F(RecordFileTest, WritePastTheEndExtendsWithAZeroGap) {
  RecordFile f =
      RecordFile::Open(Path("W.DAT"), 3, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
  const std::array<std::uint8_t, 3> one{'a', 'b', 'c'};
  const std::array<std::uint8_t, 3> three{'x', 'y', 'z'};
  f.Write(1, one);
  // Record 3 goes to offset 6 while the file ends at 3, so bytes 3 to 5, the whole of record 2,
  // must come out as zeros.
  f.Write(3, three);
  f.Write(1.0, three);  // rewrite in place
  EXPECT_EQ(f.RecordCount(), 3);
  f.Sync();
  f.Close();
  EXPECT_EQ(ReadBytes("W.DAT"), (Bytes{'x', 'y', 'z', 0, 0, 0, 'x', 'y', 'z'}));
}

TEST_F(RecordFileTest, BadRecordNumbersAreError63) {
  WriteBytes("R.DAT", Bytes(8, 1));
  RecordFile f = RecordFile::Open(Path("R.DAT"), 4, ShareMode::kReadWriteShared, IfMissing::kFail);
  std::array<std::uint8_t, 4> rec{};
  // Each value breaks one rule for a record number: at least 1, whole, finite and within 32 signed
  // bits. 2147483648 is 2^31, one more than the largest such integer.
  for (const double n : {0.0, -1.0, 1.5, std::nan(""), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), 2147483648.0}) {
    SCOPED_TRACE(n);
    EXPECT_RUN_ERROR(f.Read(n, rec), 63);
    // The file is open for writing, so the refusal comes from the number and not from the access
    // mode, which would give 75.
    EXPECT_RUN_ERROR(f.Write(n, rec), 63);
  }
  f.Close();
  EXPECT_EQ(ReadBytes("R.DAT"), Bytes(8, 1));  // nothing written anywhere
}

TEST_F(RecordFileTest, ErrorsCarryTheCallersLine) {
  // The open must stay on the line directly below this one, since the expected line is counted
  // from here; anything put between them makes the test fail.
  const int line = __LINE__ + 1;
  EXPECT_RUN_ERROR(RecordFile::Open(Path("NONE.DAT"), 4, ShareMode::kReadShared, IfMissing::kFail),
                   53, line);
}

TEST_F(RecordFileTest, MissingFileAndMissingDirectoryAreDistinguished) {
  struct Case {
    const char* path;
    IfMissing ifMissing;
    int error;
  };
  // 53 means the directory is there but the file is not; 76 means the directory itself is missing.
  // The lenient choices forgive only a missing file, so with NODIR all three give 76.
  for (const Case& c :
       {Case{"NONE.DAT", IfMissing::kFail, 53}, Case{"NODIR/NONE.DAT", IfMissing::kFail, 76},
        Case{"NODIR/NONE.DAT", IfMissing::kReadAsEmpty, 76},
        Case{"NODIR/NONE.DAT", IfMissing::kCreate, 76}}) {
    SCOPED_TRACE(c.path);
    EXPECT_RUN_ERROR(RecordFile::Open(Path(c.path), 4, ShareMode::kReadWriteDenyWrite, c.ifMissing),
                     c.error);
  }
}

TEST_F(RecordFileTest, MissingFileOpenedForReadingIsEmptyAndNotCreated) {
  RecordFile f =
      RecordFile::Open(Path("CUSTOMER.REC"), 4, ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  EXPECT_TRUE(f.IsOpen());
  EXPECT_FALSE(f.Exists());
  EXPECT_EQ(f.RecordCount(), 0);
  // Nonzero contents to start with show that reading a missing file really writes zeros into the
  // caller's buffer.
  std::array<std::uint8_t, 4> rec{9, 9, 9, 9};
  f.Read(1, rec);
  EXPECT_EQ(Bytes(rec.begin(), rec.end()), Bytes(4, 0));
  EXPECT_TRUE(f.Scan().Next().empty());
  f.Close();
  EXPECT_FALSE(std::filesystem::exists(Path("CUSTOMER.REC")));
  EXPECT_TRUE(std::filesystem::is_empty(dir_));  // no temporary left either
}

TEST_F(RecordFileTest, CreateMakesAnEmptyFileAndLeavesNoTemporary) {
  RecordFile f =
      RecordFile::Open(Path("PASSB.EST"), 220, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
  EXPECT_TRUE(f.Exists());
  EXPECT_EQ(f.RecordCount(), 0);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    names.push_back(e.path().filename().string());
  }
  // The whole listing is compared, so a temporary under whatever name would show up as a second
  // entry.
  EXPECT_EQ(names, std::vector<std::string>{"PASSB.EST"});
}

TEST_F(RecordFileTest, AWriteCutShortByAFullDiskLeavesNoTornRecordPastTheOldEnd) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  // Two full records, 440 bytes: record 1 is all 'a' and record 2 all 'b', so it is plain which
  // bytes a failed write touched.
  const Bytes before = [] {
    Bytes b(220, 'a');
    b.insert(b.end(), 220, 'b');
    return b;
  }();
  const std::array<std::uint8_t, 220> record = [] {
    std::array<std::uint8_t, 220> r{};
    r.fill('n');
    return r;
  }();
  struct Case {
    double record;
    std::size_t stored;  // bytes the disk took before it was full
    Bytes left;          // the file after the failed write
  };
  Bytes torn = before;
  // The overwrite of record 1 stops after 136 bytes: 136 of 'n', then the remaining 84 of 'a',
  // then record 2 untouched. The old bytes are gone by then, so there is nothing to take back.
  std::fill(torn.begin(), torn.begin() + 136, 'n');
  const Case cases[] = {
      {3, 136, before},  // an append: taken back
      {6, 0, before},    // past the end, a gap before it: taken back, gap and all
      {1, 136, torn},    // an overwrite: stays torn, reported as a full disk
  };
  for (const Case& c : cases) {
    WriteBytes("P.DAT", before);
    RecordFile f =
        RecordFile::Open(Path("P.DAT"), 220, ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
    // Armed after the open and just before the write it is meant for. It is used up by that one
    // write, which is why the repeat below succeeds.
    FailNextRecordWrite(c.stored, ENOSPC);
    EXPECT_EQ(testing::RunErrorNumber([&] { f.Write(c.record, record); }), err::kDiskFull)
        << c.record;
    EXPECT_EQ(ReadBytes("P.DAT"), c.left) << c.record;
    // The disk has room again: the same write goes through.
    f.Write(c.record, record);
    // The file starts with 2 records, so overwriting record 1 leaves 2, while writing record 3 or
    // 6 raises the count to that number.
    EXPECT_EQ(f.RecordCount(), std::max<std::int64_t>(2, static_cast<std::int64_t>(c.record)));
  }
}

TEST_F(RecordFileTest, CreateWithoutHardLinksStillTakesTheShareAndLeavesNoTemporary) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  // The refusal is a process-wide switch, so a destructor turns it off however the test ends;
  // otherwise later tests would also run without hard links.
  struct LinksRefused {
    LinksRefused() { RefuseHardLinks(true); }
    ~LinksRefused() { RefuseHardLinks(false); }
  } refused;
  RecordFile f =
      RecordFile::Open(Path("PASSB.EST"), 220, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
  EXPECT_TRUE(f.Exists());
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"PASSB.EST"});
  // A second process tries the final name: being refused with 70 shows that the share is held on
  // the file others will find, not just on a temporary.
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, Path("PASSB.EST"),
                                  ShareMode::kReadWriteDenyWrite);
  EXPECT_EQ(other.ReadLine(), "refused 70");
}

TEST_F(RecordFileTest, ReadOnlyModesRefuseWritesWith75) {
  WriteBytes("R.DAT", Bytes(4, 1));
  for (const ShareMode mode : {ShareMode::kReadShared, ShareMode::kReadDenyWrite}) {
    RecordFile f = RecordFile::Open(Path("R.DAT"), 4, mode, IfMissing::kFail);
    EXPECT_FALSE(f.CanWrite());
    const std::array<std::uint8_t, 4> rec{};
    EXPECT_RUN_ERROR(f.Write(1, rec), 75);
  }
  EXPECT_EQ(ReadBytes("R.DAT"), Bytes(4, 1));
}

TEST_F(RecordFileTest, ADirectoryIsNotARecordFile) {
  std::filesystem::create_directory(Path("SUB"));
  // The lenient choice is used on purpose: a directory is something that exists, so it must give
  // 75 and not pass for a missing, empty file.
  EXPECT_RUN_ERROR(
      RecordFile::Open(Path("SUB"), 4, ShareMode::kReadShared, IfMissing::kReadAsEmpty), 75);
}

TEST_F(RecordFileTest, ScanReturnsEveryRecordAcrossBlocks) {
  // 700 records of 220 bytes span three 64 KiB blocks; the last one is cut
  // short in the file and comes back completed with zeros.
  constexpr std::size_t kLength = 220;
  constexpr int kRecords = 700;
  Bytes bytes;
  for (int r = 1; r <= kRecords; ++r) {
    // Byte i of record r is (r + i) mod 256, so a record that is off by one, or shifted by a byte,
    // fails the comparison.
    for (std::size_t i = 0; i < kLength; ++i) bytes.push_back(static_cast<std::uint8_t>(r + i));
  }
  bytes.resize(bytes.size() - 20);
  WriteBytes("S.DAT", bytes);
  RecordFile f = RecordFile::Open(Path("S.DAT"), kLength, ShareMode::kReadShared, IfMissing::kFail);
  auto scan = f.Scan();
  int seen = 0;
  // An empty span marks the end, and RecordNumber gives the number of the record that Next has
  // just returned.
  for (auto rec = scan.Next(); !rec.empty(); rec = scan.Next()) {
    ++seen;
    ASSERT_EQ(scan.RecordNumber(), seen);
    ASSERT_EQ(rec.size(), kLength);
    // Record 700 has only 200 bytes in the file; from index 200 on, zeros are expected, though the
    // span still has the full 220.
    const std::size_t keep = seen == kRecords ? kLength - 20 : kLength;
    for (std::size_t i = 0; i < kLength; ++i) {
      ASSERT_EQ(rec[i], i < keep ? static_cast<std::uint8_t>(seen + i) : 0) << seen << " " << i;
    }
  }
  EXPECT_EQ(seen, kRecords);

  auto fromMiddle = f.Scan(650);
  // The scan starts at the record asked for: its first byte is 650 mod 256, which is 138.
  EXPECT_EQ(fromMiddle.Next()[0], static_cast<std::uint8_t>(650));
  EXPECT_EQ(fromMiddle.RecordNumber(), 650);
}

TEST_F(RecordFileTest, CloseAllFilesClosesEveryOpenFile) {
  // Files open elsewhere in the process are counted too, so the checks are made against this
  // starting value.
  const std::size_t before = OpenFileCount();
  RecordFile a =
      RecordFile::Open(Path("A.DAT"), 4, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
  RecordFile b =
      RecordFile::Open(Path("B.DAT"), 4, ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  OutputFile out = OutputFile::Create(Path("REP.TXT"));
  out.Write("unflushed line\r\n");
  auto scan = a.Scan();
  // The missing file opened as empty counts like the other two; the scanner adds nothing to the
  // count.
  EXPECT_EQ(OpenFileCount(), before + 3);

  CloseAllFiles();
  EXPECT_EQ(OpenFileCount(), before);
  EXPECT_FALSE(a.IsOpen());
  EXPECT_FALSE(out.IsOpen());
  const std::string text = "unflushed line\r\n";
  EXPECT_EQ(ReadBytes("REP.TXT"), Bytes(text.begin(), text.end()));  // flushed on the way
  std::array<std::uint8_t, 4> rec{};
  // The plus sign turns each lambda into a plain function pointer, giving the list the single
  // element type it needs. The scanner was made before the files were closed and must refuse as
  // well.
  for (auto use : {+[](RecordFile&f, RecordScanner&, std::span<std::uint8_t> r) { f.Read(1, r); },
                   +[](RecordFile&f, RecordScanner&, std::span<std::uint8_t> r) { f.Write(1, r); },
                   +[](RecordFile&, RecordScanner&s, std::span<std::uint8_t>) { s.Next(); }}) {
    EXPECT_RUN_ERROR(use(a, scan, rec), 52);
  }
}

TEST_F(RecordFileTest, OutputFileTruncatesAndWritesInOrder) {
  WriteBytes("REP.TXT", Bytes(100000, 'x'));
  OutputFile out = OutputFile::Create(Path("REP.TXT"));
  const std::string line = "LINE\r\n";
  Bytes want;
  for (int i = 0; i < 20000; ++i) {  // more than one buffer's worth
    out.Write(line);
    want.insert(want.end(), line.begin(), line.end());
  }
  // The close comes before the comparison, because written text may still sit in the buffer; 20000
  // lines of 6 bytes make 120000 bytes.
  out.Close();
  EXPECT_EQ(ReadBytes("REP.TXT"), want);
}

TEST_F(RecordFileTest, HeldReaderGivesEveryRecordsBytesInAnyOrder) {
  // 900 records of 300 bytes and a partial last record, read one at a time
  // and in batches in a scattered order, through the mapping and, above the
  // map limit, record by record.
  constexpr std::size_t kLength = 300;
  constexpr std::int64_t kRecords = 900;
  Bytes bytes(kLength * kRecords + 7);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The record index is added so that neighbouring records differ: byte 0 of record 1 is 0, that
    // of record 2 is (2100 + 1) mod 256, or 53.
    bytes[i] = static_cast<std::uint8_t>(i * 7 + i / kLength);
  }
  WriteBytes("H.DAT", bytes);
  RecordFile f =
      RecordFile::Open(Path("H.DAT"), kLength, ShareMode::kDefaultDenyWrite, IfMissing::kFail);
  const auto recordBytes = [&](std::int64_t n) {
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>((n - 1) * kLength);
    return Bytes(from, from + kLength);
  };
  // The second limit is 269999, one byte less than the 270000 of the whole records, which forces
  // reading without the mapping.
  for (const std::size_t limit : {HeldRecordReader::kDefaultMapLimit, kLength * kRecords - 1}) {
    // More records are asked for than the file has; the reader holds the 900 whole ones and leaves
    // out the 7 bytes after them.
    HeldRecordReader reader(f, kRecords + 5, Location::Here(), limit);  // whole records only
    EXPECT_EQ(reader.Mapped(), limit == HeldRecordReader::kDefaultMapLimit);
    std::vector<std::int64_t> batch;
    for (std::int64_t k = 0; k < kRecords; ++k) {
      // 409 and 900 have no common factor, so each record comes up exactly once, in the order 1,
      // 410, 819, 328 and so on.
      const std::int64_t n = (k * 409) % kRecords + 1;
      const auto rec = reader.Read(n);
      ASSERT_EQ(Bytes(rec.begin(), rec.end()), recordBytes(n)) << n;
      batch.push_back(n);
    }
    batch.push_back(kRecords);  // a record twice, the last whole one
    batch.push_back(1);
    Bytes out(batch.size() * kLength);
    reader.ReadMany(batch, out);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      const auto at = out.begin() + static_cast<std::ptrdiff_t>(i * kLength);
      ASSERT_EQ(Bytes(at, at + kLength), recordBytes(batch[i])) << batch[i];
    }
    EXPECT_RUN_ERROR(reader.Read(0), 63);
    EXPECT_RUN_ERROR(reader.Read(kRecords + 1), 63);  // the partial record is not held
    // A batch with one number outside reads nothing.
    Bytes untouched(2 * kLength, 0xAA);
    // The good number comes first, so the untouched buffer shows that all numbers are checked
    // before the first byte is copied.
    const std::vector<std::int64_t> bad{2, kRecords + 1};
    EXPECT_RUN_ERROR(reader.ReadMany(bad, untouched), 63);
    EXPECT_EQ(untouched, Bytes(2 * kLength, 0xAA));
  }
  // The reader depends on the file staying open: after the close, single and batch reads give 52
  // even for a record it held.
  HeldRecordReader reader(f, kRecords);
  f.Close();
  EXPECT_RUN_ERROR(reader.Read(1), 52);
  Bytes out(kLength);
  const std::vector<std::int64_t> one{1};
  EXPECT_RUN_ERROR(reader.ReadMany(one, out), 52);
}

TEST_F(RecordFileTest, HeldReaderOfAFileCutShortUnderItReadsZerosPastTheNewEnd) {
  // The share modes bind the suite only: a program outside it may cut the
  // mapped file short.  The records past the new end read as zeros (as any
  // read of the file gives), the others as they stand; nothing crashes.
  constexpr std::size_t kLength = 100;
  Bytes bytes(kLength * 200);
  // Values run from 1 to 251 and are never zero, so a zero in the results can only stand for a
  // byte past the new end.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(1 + i % 251);
  WriteBytes("CUT.DAT", bytes);
  RecordFile f =
      RecordFile::Open(Path("CUT.DAT"), kLength, ShareMode::kDefaultDenyWrite, IfMissing::kFail);
  HeldRecordReader reader(f, 200);
  ASSERT_TRUE(reader.Mapped());
  // The cut comes after the mapping is made. Touching a mapped page that lies wholly past the end
  // of its file raises SIGBUS, which would end the process if the reader did not handle it.
  ASSERT_EQ(::truncate(Path("CUT.DAT").c_str(), 10 * kLength), 0);
  // The surviving record stands between two lost ones, so the batch has to carry on after a fault
  // and still put record 3 in the second slot.
  const std::vector<std::int64_t> batch{150, 3, 200};
  Bytes out(batch.size() * kLength);
  reader.ReadMany(batch, out);
  Bytes want(batch.size() * kLength, 0);
  std::copy_n(bytes.begin() + 2 * kLength, kLength, want.begin() + kLength);
  EXPECT_EQ(out, want);
  const auto rec = reader.Read(199);
  EXPECT_EQ(Bytes(rec.begin(), rec.end()), Bytes(kLength, 0));
}

TEST_F(RecordFileTest, HeldReaderLeavesTheBusErrorHandlerItFound) {
  // The terminal's handler (which restores the terminal before a crash)
  // must still be the one a fault outside the reader's copies meets.
  struct sigaction mine {};
  // This handler just returns, so a fault that reached it would be retried without end; the read
  // after the cut must be caught by the reader.
  mine.sa_handler = [](int) {};
  sigemptyset(&mine.sa_mask);
  struct sigaction before {};
  // Installed before the reader exists, because what the reader has to leave in place is the
  // handler it finds.
  ASSERT_EQ(::sigaction(SIGBUS, &mine, &before), 0);
  WriteBytes("SIG.DAT", Bytes(400, 7));
  RecordFile f =
      RecordFile::Open(Path("SIG.DAT"), 100, ShareMode::kDefaultDenyWrite, IfMissing::kFail);
  {
    HeldRecordReader reader(f, 4);
    ASSERT_TRUE(reader.Mapped());
    EXPECT_EQ(reader.Read(2)[0], 7);
    ASSERT_EQ(::truncate(Path("SIG.DAT").c_str(), 0), 0);
    EXPECT_EQ(reader.Read(3)[0], 0);  // through the reader's own handler
  }
  struct sigaction after {};
  // One call puts back the handler from before the test and fetches the one in force after the
  // reader is gone.
  ASSERT_EQ(::sigaction(SIGBUS, &before, &after), 0);
  EXPECT_EQ(after.sa_handler, mine.sa_handler);
}

TEST_F(RecordFileTest, HeldReaderOfAnEmptyOrMissingFileHoldsNoRecord) {
  WriteBytes("E.DAT", {});
  RecordFile empty =
      RecordFile::Open(Path("E.DAT"), 4, ShareMode::kDefaultDenyWrite, IfMissing::kFail);
  RecordFile missing =
      RecordFile::Open(Path("M.DAT"), 4, ShareMode::kReadDenyWrite, IfMissing::kReadAsEmpty);
  for (const RecordFile* f : {&empty, &missing}) {
    // A mapping of zero length is an error to mmap, yet constructing a reader over no bytes must
    // work; it holds nothing, so record 1 is already out of range.
    HeldRecordReader reader(*f, 10);
    EXPECT_RUN_ERROR(reader.Read(1), 63);
  }
}

}  // namespace
}  // namespace torvane
