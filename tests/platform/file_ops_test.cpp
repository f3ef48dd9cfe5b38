/*
 * Checks deletion, renaming and whole-file rewriting against real files, then the table that turns
 * errno values into run-time error numbers, and the system date with its text. The file tests work
 * in the scratch directory of their fixture and read the bytes back after a call, so a refused
 * operation must also leave the files as they were. The errno and date tests touch no files and
 * use plain TEST.
 */
#include "platform/file_ops.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/clock.h"
#include "platform/os_error.h"
#include "platform_test_dir.h"
#include "support/run_error.h"

namespace torvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

class FileOpsTest : public testing::ScratchDir {
 protected:
  template <typename F>
  int ErrorOf(F&& f) {
    // Turns the error raised by the call into its number, so an expected failure can be compared
    // in one line.
    return testing::RunErrorNumber(f);
  }
};

TEST_F(FileOpsTest, DeleteAndRename) {
  WriteBytes("QZTEMP", {1});
  WriteBytes("QZDEST.TMP", {2});
  // Both files exist here, so the rename must fail; had it gone through, the read below would give
  // 1 instead of 2.
  EXPECT_EQ(ErrorOf([&] { RenameFile(Path("QZTEMP"), Path("QZDEST.TMP")); }), 58);
  EXPECT_EQ(ReadBytes("QZDEST.TMP"), Bytes{2});  // the target is never replaced
  EXPECT_EQ(ErrorOf([&] { RenameFile(Path("NONE"), Path("OTHER")); }), 53);
  // A missing file in an existing directory is 53, a missing directory is 76; the deletions below
  // keep the same distinction.
  EXPECT_EQ(ErrorOf([&] { RenameFile(Path("NODIR/NONE"), Path("OTHER")); }), 76);

  DeleteFile(Path("QZDEST.TMP"));
  // The rename refused above succeeds once the target is gone, and byte 1 arrives under the new
  // name.
  RenameFile(Path("QZTEMP"), Path("QZDEST.TMP"));
  EXPECT_EQ(ReadBytes("QZDEST.TMP"), Bytes{1});
  EXPECT_FALSE(std::filesystem::exists(Path("QZTEMP")));

  EXPECT_EQ(ErrorOf([&] { DeleteFile(Path("QZTEMP")); }), 53);
  EXPECT_EQ(ErrorOf([&] { DeleteFile(Path("NODIR/QZTEMP")); }), 76);
}

TEST_F(FileOpsTest, RewriteReplacesTheWholeFileAndLeavesNoTemporary) {
  // The old content is longer than the new, so bytes left over from the 1000 would show in the
  // comparison.
  WriteBytes("SESSION", Bytes(1000, 7));
  RewriteFileAtomically(Path("SESSION"), Bytes{1, 2, 3}, 0600);
  EXPECT_EQ(ReadBytes("SESSION"), (Bytes{1, 2, 3}));
  EXPECT_EQ(std::filesystem::status(Path("SESSION")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::size_t entries = 0;
  // Counts what is left in the directory: SESSION alone gives 1, a forgotten temporary would make
  // it 2.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1u);
  EXPECT_EQ(ErrorOf([&] { RewriteFileAtomically(Path("NODIR/SESSION"), Bytes{1}); }), 76);
}

TEST(OsError, ErrnoValuesMapToRunTimeErrors) {
  struct Case {
    int e;
    OsOperation op;
    bool dirExists;
    int error;
  };
  // The first two rows differ only in dirExists: ENOENT is 53 when the directory is there and 76
  // when it is not.
  for (const Case& c :
       {Case{ENOENT, OsOperation::kOpen, true, 53}, Case{ENOENT, OsOperation::kOpen, false, 76},
        Case{ENOTDIR, OsOperation::kOpen, true, 76}, Case{EACCES, OsOperation::kOpen, true, 70},
        Case{EPERM, OsOperation::kOther, true, 70}, Case{EROFS, OsOperation::kOther, true, 70},
        Case{ENOSPC, OsOperation::kOther, true, 61}, Case{EIO, OsOperation::kOther, true, 57},
        Case{EMFILE, OsOperation::kOpen, true, 67},
        Case{ENAMETOOLONG, OsOperation::kOpen, true, 64},
        Case{EISDIR, OsOperation::kOpen, true, 75}, Case{EEXIST, OsOperation::kRename, true, 58},
        Case{EXDEV, OsOperation::kRename, true, 74}}) {
    SCOPED_TRACE(c.e);
    EXPECT_EQ(RunErrorFromErrno(c.e, c.op, c.dirExists), c.error);
  }
}

TEST(Clock, FixedDateAndItsText) {
  PlatformConfig config;
  config.fixedDate = Date{2024, 3, 7};
  EXPECT_EQ(SystemDate(config), (Date{2024, 3, 7}));
  EXPECT_EQ(SystemDateText(config), "03-07-2024");
  EXPECT_EQ(DateText(Date{1999, 12, 31}), "12-31-1999");

  // With no fixed date the result changes from day to day, so only a lower bound and the text
  // length are checked: 2 + 1 + 2 + 1 + 4 = 10 characters.
  config.fixedDate.reset();
  const Date today = SystemDate(config);
  EXPECT_GE(today.year, 2024);
  EXPECT_EQ(SystemDateText(config).size(), 10u);
}

}  // namespace
}  // namespace torvane
