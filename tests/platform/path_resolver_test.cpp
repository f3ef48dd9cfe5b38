/*
 * Checks how DOS paths and single names become real paths on a file system that tells upper from
 * lower case. ResolveName is tried on one name in one directory, and PathResolver on whole paths
 * that start from the drive table in the configuration. Two tests also open a RecordFile, to show
 * that opening follows the same rules. Drive C: is the scratch directory, which holds Shop/data in
 * mixed case, so an expected path shows which spelling was taken from the disk.
 */
#include "platform/path_resolver.h"

#include <gtest/gtest.h>

#include "platform/record_file.h"
#include "platform_test_dir.h"
#include "support/run_error.h"

namespace torvane {
namespace {

class PathResolverTest : public testing::ScratchDir {
 protected:
  void SetUp() override {
    // The base must run first: it creates the directory that drive C: and Path() depend on.
    ScratchDir::SetUp();
    config_.drives['C'] = dir_;
    std::filesystem::create_directories(Path("Shop/data"));
  }
  int ErrorOf(std::string_view dosPath) const {
    // Builds a resolver from config_ on each call; a path that resolves without an error gives 0.
    return testing::RunErrorNumber([&] { PathResolver(config_).Resolve(dosPath); });
  }
  PlatformConfig config_;
};

TEST_F(PathResolverTest, NamesMatchWithoutRegardToCase) {
  WriteBytes("CUSTOMER.REC", {1, 2, 3, 4});
  EXPECT_EQ(ResolveName(dir_, "customer.rec"), Path("CUSTOMER.REC"));
  RecordFile f = RecordFile::Open(PathResolver(config_), "C:\\customer.rec", 4,
                                  ShareMode::kReadShared, IfMissing::kFail);
  std::array<std::uint8_t, 4> rec{};
  f.Read(1, rec);
  // The record is the whole four-byte file, so a last byte of 4 shows that CUSTOMER.REC itself was
  // opened.
  EXPECT_EQ(rec[3], 4);
}

TEST_F(PathResolverTest, ExactSpellingWinsAndTwoOthersAreAmbiguous) {
  // The two names differ only in case, so this test needs a file system that keeps them as
  // separate files.
  WriteBytes("Item.inv", {});
  WriteBytes("ITEM.INV", {});
  EXPECT_EQ(ResolveName(dir_, "Item.inv"), Path("Item.inv"));
  EXPECT_EQ(ResolveName(dir_, "ITEM.INV"), Path("ITEM.INV"));
  // Neither file is spelled this way and both match, so there is no single answer and the call
  // must fail.
  EXPECT_RUN_ERROR(ResolveName(dir_, "item.inv"), 64);
}

// One resolver serves a whole run: files and missing directories that
// appear later are found as they are spelled then.
TEST_F(PathResolverTest, ALaterFileOrDirectoryIsFoundByTheSameResolver) {
  const PathResolver files(config_);
  // The directories take their spelling from the disk, while the missing file keeps upper case;
  // once passb.est exists, the same path leads to it.
  EXPECT_EQ(files.Resolve("C:\\SHOP\\DATA\\PASSB.EST"), Path("Shop/data/PASSB.EST"));
  WriteBytes("Shop/data/passb.est", {});
  EXPECT_EQ(files.Resolve("C:\\SHOP\\DATA\\PASSB.EST"), Path("Shop/data/passb.est"));
  EXPECT_EQ(files.Resolve("C:\\SHOP\\NEW\\X.TXT"), Path("Shop/NEW/X.TXT"));
  std::filesystem::create_directories(Path("Shop/new"));
  EXPECT_EQ(files.Resolve("C:\\SHOP\\NEW\\X.TXT"), Path("Shop/new/X.TXT"));
  EXPECT_EQ(files.ResolveDirectory("c:\\shop\\new"), Path("Shop/new"));
}

TEST_F(PathResolverTest, NewNamesAreUpperCase) {
  EXPECT_EQ(ResolveName(dir_, "qzkey1.tmp"), Path("QZKEY1.TMP"));
  RecordFile f = RecordFile::Open(PathResolver(config_), "c:\\shop\\DATA\\passb.est", 220,
                                  ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
  // The path was given in lower case: the existing folders keep their own spelling and the created
  // file gets an upper-case name.
  EXPECT_EQ(f.Path(), Path("Shop/data/PASSB.EST"));
  EXPECT_TRUE(std::filesystem::exists(Path("Shop/data/PASSB.EST")));
}

TEST_F(PathResolverTest, DosPathsGoThroughTheDriveTable) {
  // D: is a folder inside C:, so d:/Data/x.est and C:\SHOP\DATA\X.EST mean the same file.
  config_.drives['D'] = dir_ / "Shop";
  const PathResolver resolver(config_);
  EXPECT_EQ(resolver.Resolve("C:\\SHOP\\REP.TXT"), Path("Shop/REP.TXT"));
  EXPECT_EQ(resolver.Resolve("d:/Data/x.est"), Path("Shop/data/X.EST"));
  // The "." is dropped and ".." cancels DATA, which leaves SHOP and Y.TXT.
  EXPECT_EQ(resolver.Resolve("\\SHOP\\.\\DATA\\..\\Y.TXT"), Path("Shop/Y.TXT"));  // default C:
  EXPECT_EQ(resolver.Resolve("Z.TXT"), Path("Z.TXT"));
  EXPECT_EQ(resolver.ResolveDirectory("C:\\SHOP\\DATA\\"), Path("Shop/data"));
  EXPECT_EQ(resolver.ResolveDirectory("D:"), Path("Shop"));
}

TEST_F(PathResolverTest, BadPathsRaiseTheirErrors) {
  struct Case {
    const char* path;
    int error;
  };
  for (const Case& c :
       {Case{"E:\\REP.TXT", 68},     // drive not in the table
        Case{"C:\\..\\ETC\\X", 76},  // above the drive's root
        Case{"C:\\SHOP\\", 64},      // no file name
        Case{"", 64}, Case{"C:", 64}, Case{"C:\\SHOP\\..", 64}, Case{"1:\\X.TXT", 64},
        Case{"C:\\SHOP\\NO\\X.TXT", 0}}) {  // resolves; the open says 76
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ErrorOf(c.path), c.error);
  }
  // The length is passed because the string holds a NUL; without it the text would end after
  // "C:\A", which is a valid path.
  EXPECT_EQ(ErrorOf(std::string("C:\\A\0B", 6)), 64);
  EXPECT_EQ(ErrorOf("C:\\" + std::string(300, 'A')), 64);
  // ResolveName takes exactly one name, so an empty name, a dot name or one with either separator
  // is refused.
  for (const char* name : {"", ".", "..", "A/B", "A\\B"}) {
    SCOPED_TRACE(name);
    EXPECT_RUN_ERROR(ResolveName(dir_, name), 64);
  }
}

}  // namespace
}  // namespace torvane
