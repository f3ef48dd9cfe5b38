// DOS share modes between real processes: a holder process (plat_holder)
// keeps the file open while this process tries to open it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/output_file.h"
#include "platform/record_file.h"
#include "platform_test_dir.h"
#include "support/other_workstation.h"
#include "support/run_error.h"

namespace torvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr ShareMode kModes[] = {
    ShareMode::kReadShared,      ShareMode::kReadWriteDenyWrite, ShareMode::kReadDenyWrite,
    ShareMode::kReadWriteShared, ShareMode::kDefaultDenyWrite,   ShareMode::kCompatibility,
    ShareMode::kOutput,
};
constexpr const char* kNames[] = {
    "read shared",        "read-write deny write", "read deny write", "read-write shared",
    "default deny write", "compatibility",         "output"};

// The holder process, started from this test's own build directory.
class Holder : public testing::OtherWorkstation {
 public:
  Holder(const std::filesystem::path& file, ShareMode mode)
      : OtherWorkstation(TORVANE_TEST_BIN_DIR, file, mode) {}
  void Kill() { EXPECT_TRUE(OtherWorkstation::Kill()); }
};

// Opens the file here: "W" opened with write access, "R" read only, "-"
// refused with error 70 (any other error fails the test).
std::string OpenHere(const std::filesystem::path& file, ShareMode mode) {
  try {
    if (mode == ShareMode::kOutput) {
      OutputFile f = OutputFile::Create(file);
      return "W";
    }
    RecordFile f = RecordFile::Open(file, 10, mode, IfMissing::kCreate);
    return f.CanWrite() ? "W" : "R";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 70);
    return "-";
  }
}

class ShareModeTest : public testing::ScratchDir {};

TEST_F(ShareModeTest, EveryPairOfModesBehavesAsDosSharing) {
  // Rows: the mode the other process holds; columns: the mode opened here,
  // in the order of kModes.
  const char* const kExpected[] = {
      "RWRWW--",  // read shared: everyone but compatibility and output
      "R------",  // read-write deny write: only readers
      "R-R-R--",  // read deny write: readers, and deny-writers that only read
      "R--W---",  // read-write shared: readers and shared writers
      "R------",  // default deny write, which got read-write
      "-------",  // compatibility
      "-------",  // output
  };
  for (std::size_t h = 0; h < std::size(kModes); ++h) {
    Holder holder(Path("F.DAT"), kModes[h]);
    const bool readOnly =
        kModes[h] == ShareMode::kReadShared || kModes[h] == ShareMode::kReadDenyWrite;
    ASSERT_EQ(holder.ReadLine(), readOnly ? "held R" : "held W") << kNames[h];
    std::string row;
    for (const ShareMode opener : kModes) row += OpenHere(Path("F.DAT"), opener);
    EXPECT_EQ(row, kExpected[h]) << "held " << kNames[h];
  }
}

TEST_F(ShareModeTest, HolderSeesWhatIsOpenHere) {
  // The same table the other way round, for the pairs that differ by side:
  // a reader here lets a deny-writer in there, a deny-writer here keeps a
  // shared writer out.
  RecordFile reader =
      RecordFile::Open(Path("F.DAT"), 10, ShareMode::kReadShared, IfMissing::kCreate);
  {
    Holder holder(Path("F.DAT"), ShareMode::kReadWriteDenyWrite);
    EXPECT_EQ(holder.ReadLine(), "held W");
  }
  RecordFile denier =
      RecordFile::Open(Path("F.DAT"), 10, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
  Holder holder(Path("F.DAT"), ShareMode::kReadWriteShared);
  EXPECT_EQ(holder.ReadLine(), "refused 70");
}

TEST_F(ShareModeTest, OpensInOneProcessNeverRefuseEachOther) {
  std::vector<RecordFile> files;
  for (const ShareMode mode : kModes) {
    if (mode == ShareMode::kOutput) continue;
    files.push_back(RecordFile::Open(Path("F.DAT"), 10, mode, IfMissing::kCreate));
  }
  OutputFile out = OutputFile::Create(Path("F.DAT"));
  out.Close();
  // Closing some leaves the share of the rest: with only the read-only
  // deny-writer left, another process may read but not write.
  std::vector<RecordFile> left;
  left.push_back(std::move(files[2]));
  files.clear();
  Holder writer(Path("F.DAT"), ShareMode::kReadWriteShared);
  EXPECT_EQ(writer.ReadLine(), "refused 70");
  Holder reader(Path("F.DAT"), ShareMode::kReadShared);
  EXPECT_EQ(reader.ReadLine(), "held R");
}

TEST_F(ShareModeTest, LocksGoWithCloseExecAndKill) {
  const std::filesystem::path file = Path("F.DAT");
  {
    RecordFile mine = RecordFile::Open(file, 10, ShareMode::kCompatibility, IfMissing::kCreate);
    Holder refused(file, ShareMode::kReadShared);
    EXPECT_EQ(refused.ReadLine(), "refused 70");
    mine.Close();
    Holder after(file, ShareMode::kReadShared);
    EXPECT_EQ(after.ReadLine(), "held R");
  }
  {
    Holder holder(file, ShareMode::kReadWriteDenyWrite);
    ASSERT_EQ(holder.ReadLine(), "held W");
    EXPECT_EQ(OpenHere(file, ShareMode::kReadWriteShared), "-");
    holder.Send("exec");
    ASSERT_EQ(holder.ReadLine(), "waiting");  // the same process, after exec
    EXPECT_EQ(OpenHere(file, ShareMode::kReadWriteShared), "W");
  }
  {
    Holder holder(file, ShareMode::kCompatibility);
    ASSERT_EQ(holder.ReadLine(), "held W");
    EXPECT_EQ(OpenHere(file, ShareMode::kReadShared), "-");
    holder.Kill();
    EXPECT_EQ(OpenHere(file, ShareMode::kReadShared), "R");
  }
}

// What this process keeps of a closed file's share for the next open of it
// holds no lock: another process sees every mode freed, a reopen joins the
// share again, and only a few descriptors are kept however many files came
// and went.
TEST_F(ShareModeTest, AClosedFileKeepsNoShareAndFewDescriptors) {
  const std::filesystem::path file = Path("F.DAT");
  for (int round = 0; round < 3; ++round) {
    RecordFile mine =
        RecordFile::Open(file, 10, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
    Holder refused(file, ShareMode::kReadWriteShared);
    EXPECT_EQ(refused.ReadLine(), "refused 70") << round;
    mine.Close();
    Holder after(file, ShareMode::kCompatibility);
    EXPECT_EQ(after.ReadLine(), "held W") << round;
  }
  const auto descriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  const auto before = descriptors();
  for (int i = 0; i < 60; ++i) {
    RecordFile::Open(Path("G" + std::to_string(i) + ".DAT"), 10, ShareMode::kReadShared,
                     IfMissing::kCreate)
        .Close();
  }
  EXPECT_LE(descriptors(), before + 16);
}

TEST_F(ShareModeTest, RacingDenyWritersAdmitExactlyOne) {
  // Eight processes start together, each creating and holding the file
  // denying writers: one gets it, the others are refused, and the file is
  // created once.
  std::vector<std::unique_ptr<Holder>> holders;
  for (int i = 0; i < 8; ++i) {
    holders.push_back(std::make_unique<Holder>(Path("PASSB.EST"), ShareMode::kReadWriteDenyWrite));
  }
  int held = 0, refused = 0;
  for (auto& h : holders) {
    const std::string line = h->ReadLine();
    held += line == "held W";
    refused += line == "refused 70";
  }
  EXPECT_EQ(held, 1);
  EXPECT_EQ(refused, 7);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST_F(ShareModeTest, ARefusedOpenLeavesNothingBehind) {
  WriteBytes("REP.TXT", {'k', 'e', 'e', 'p'});
  Holder holder(Path("REP.TXT"), ShareMode::kReadShared);
  ASSERT_EQ(holder.ReadLine(), "held R");
  EXPECT_EQ(OpenHere(Path("REP.TXT"), ShareMode::kOutput), "-");
  EXPECT_EQ(ReadBytes("REP.TXT"), (Bytes{'k', 'e', 'e', 'p'}));  // not truncated
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST_F(ShareModeTest, DefaultAccessFallsBackToReadingBesideAReadOnlyDenyWriter) {
  WriteBytes("CUSTOMER.REC", Bytes(10, 'c'));
  Holder holder(Path("CUSTOMER.REC"), ShareMode::kReadDenyWrite);
  ASSERT_EQ(holder.ReadLine(), "held R");
  RecordFile f =
      RecordFile::Open(Path("CUSTOMER.REC"), 10, ShareMode::kDefaultDenyWrite, IfMissing::kFail);
  EXPECT_FALSE(f.CanWrite());
  std::array<std::uint8_t, 10> rec{};
  f.Read(1, rec);
  EXPECT_EQ(rec[0], 'c');
  EXPECT_RUN_ERROR(f.Write(1, rec), 75);
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

class SharedOutputTest : public testing::ScratchDir {};

TEST_F(SharedOutputTest, AnOutputOpenSharedWithAllCoexistsWithOpensThatDenyNothing) {
  const std::filesystem::path file = Path("REP.TXT");
  Holder reader(file, ShareMode::kReadShared);
  ASSERT_EQ(reader.ReadLine(), "held R");
  EXPECT_THROW(OutputFile::Create(file), RunError);
  OutputFile shared = OutputFile::Create(file, OutputShare::kSharedWithAll);
  shared.Write("LINE\r\n");
  shared.Close();

  Holder denier(Path("OTHER.TXT"), ShareMode::kReadDenyWrite);
  ASSERT_EQ(denier.ReadLine(), "held R");
  EXPECT_RUN_ERROR(OutputFile::Create(Path("OTHER.TXT"), OutputShare::kSharedWithAll),
                   err::kPermissionDenied);
}

}  // namespace
}  // namespace torvane
