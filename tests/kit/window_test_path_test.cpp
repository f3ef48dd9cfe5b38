/*
 * Checks what TestPath reports for DOS paths against a small real directory tree, which the
 * fixture builds in the temporary folder before a test and deletes after it. The drive map in
 * config leads from the DOS names to that tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/test_path.h"

namespace torvane::kit {
namespace {

namespace fs = std::filesystem;

class TestPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root =
        fs::temp_directory_path() /
        ("torvane-testpath-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name can recur in a later run, so anything left from an interrupted one is
    // cleared first.
    fs::remove_all(root);
    fs::create_directories(root / "DATA" / "HIST");
    std::ofstream(root / "DATA" / "HSTFILE.EST") << "x";
    config.drives['C'] = root;
    // D is mapped to a folder that is not created, while Q has no mapping, and the two give
    // different errors.
    config.drives['D'] = root / "no-such-mount";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
  PlatformConfig config;
};

TEST_F(TestPathTest, TellsFileDirectoryNothingAndBadPaths) {
  const PathResolver paths(config);
  struct Case {
    const char* path;
    int expected;
  };
  // A missing last component is kPathNothing, but a missing folder before it is kPathNotFound.
  const Case cases[] = {
      {"C:\\DATA\\HSTFILE.EST", kPathFile},
      {"c:\\data\\hstfile.est", kPathFile},  // names match without regard to case
      {"C:\\DATA\\HIST\\", kPathDirectory},
      {"C:\\DATA\\HIST", kPathDirectory},
      {"C:\\DATA\\", kPathDirectory},
      {"C:", kPathDirectory},
      {"C:\\DATA\\QTFILE.EST", kPathNothing},
      {"C:\\DATA\\NEW\\", kPathNothing},
      {"C:\\NOSUCH\\HSTFILE.EST", err::kPathNotFound},
      {"D:\\HSTFILE.EST", err::kPathNotFound},  // mapped drive whose folder is gone
      {"Q:\\HSTFILE.EST", err::kDeviceUnavailable},
      {"C:\\..\\..\\etc\\passwd", err::kPathNotFound},
      {"1:\\X", err::kBadFileName},
  };
  for (const Case& c : cases) EXPECT_EQ(TestPath(paths, c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace torvane::kit
