// The block across real processes: the launcher, HUBMENU and test programs
// that write, pass on and dump it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "support/file_bytes.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

class ChainProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "blk-chain-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    fs::create_directory(dir_ / "programs");
    fs::create_directory(dir_ / "runtime");
    fs::permissions(dir_ / "runtime", fs::perms::owner_all);
    fs::create_directory(dir_ / "out");
    // Names in upper case in the block, files in lower case: resolution
    // ignores case.
    fs::create_symlink(fs::path(TORVANE_BIN_DIR) / "hubmenu", dir_ / "programs" / "hubmenu");
    // The helpers stand under names of the suite's stand-ins: a hand-over
    // starts only programs of the suite.
    const std::pair<const char*, const char*> helpers[] = {
        {"blk_writer", "kavret"}, {"blk_short", "splitvw"}, {"blk_dump", "recdump"}};
    for (const auto& [helper, name] : helpers) {
      fs::create_symlink(fs::path(TORVANE_TEST_BIN_DIR) / helper, dir_ / "programs" / name);
    }
    std::ofstream(dir_ / "t.conf")
        << "access_value = 1\nprogram_path = " << (dir_ / "programs").string()
        << "\npause_scale = 0\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the launcher with `first` as the first program (the writer, which
  // hands over to `next`); returns the exit status of the whole chain (exec
  // keeps the process).
  int RunChain(const std::string& next, const std::string& first = "KAVRET") {
    ::setenv("BLK_OUT", (dir_ / "out").c_str(), 1);
    ::setenv("BLK_NEXT", next.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "runtime").c_str(), 1);
    const std::string launcher = std::string(TORVANE_BIN_DIR) + "/torvane";
    const std::string conf = (dir_ / "t.conf").string();
    char* argv[] = {const_cast<char*>("torvane"), const_cast<char*>("--config"),
                    const_cast<char*>(conf.c_str()), const_cast<char*>(first.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, launcher.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

TEST_F(ChainProcess, BlockReachesTheNextProgramThroughHubmenuUnchanged) {
  ASSERT_EQ(RunChain("RECDUMP"), 0);
  const std::string before = torvane::testing::ReadFileText(dir_ / "out" / "before");
  ASSERT_NE(before.find("nextProgram="
                        "52454344554d50"),
            std::string::npos);  // "RECDUMP"
  EXPECT_EQ(torvane::testing::ReadFileText(dir_ / "out" / "after"), before);
  EXPECT_EQ(torvane::testing::ReadFileText(dir_ / "out" / "handed-over-by"), "HUBMENU");
  EXPECT_TRUE(fs::is_empty(dir_ / "runtime")) << "the session directory was left behind";
  // Two hand-overs later the last program holds only what the first
  // inherited: no descriptor of the session, HUBMENU or the store leaked.
  const std::string fds = torvane::testing::ReadFileText(dir_ / "out" / "fds-before");
  ASSERT_FALSE(fds.empty());
  EXPECT_EQ(torvane::testing::ReadFileText(dir_ / "out" / "fds-after"), fds);
}

// The launcher fills the prefix from the settings as the menus outside the
// nine do; what no setting names stays empty or 0.
TEST_F(ChainProcess, TheLauncherFillsThePrefixFromTheSettings) {
  // The launcher checks that the data and job paths exist.
  fs::create_directory(dir_ / "D");
  fs::create_directory(dir_ / "J");
  std::ofstream(dir_ / "t.conf")
      << "access_value = 4711\nprogram_path = " << (dir_ / "programs").string()
      << "\ndrive.C = " << dir_.string()
      << "\ndata_path = D/\njob_path = J/\njob_disk_flag = Y\ncompany_name = SHOP\n"
         "printer_code_a = \\x1bA\nprinter_code_b = B\nprinter_code_c = C\n"
         "printer_code_d = D\nprinter_init = \\x1b@\npage_eject = \\f\n"
         "foreground = 14\nbackground = 1\nscreen_title = TV\npause_scale = 0\n";
  ASSERT_EQ(RunChain("", "RECDUMP"), 0);
  const std::string programs = (dir_ / "programs").string() + "/";
  std::string hexPath;
  for (unsigned char c : programs) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", c);
    hexPath += b;
  }
  const std::string want =
      "accessValue=4711\nreserved4=00000000\nprogramPath=" + hexPath +
      "\ndataPath=442f\njobPath=4a2f\njobDiskFlag=59\ncompanyName=53484f50\n"
      "lineCount=0\nmenuChoice=0\nnextProgram=\nreserved40=00000000\n"
      "printerCodeA=1b41\nprinterCodeB=42\nprinterCodeC=43\nprinterCodeD=44\n"
      "reserved60=0000000000000000\nprinterInit=1b40\npageEject=0c\n"
      "reserved76=0000000000000000\nchainTarget=\nforegroundColour=14\n"
      "backgroundColour=1\nreserved96=0000000000000000000000000000000000000000\n"
      "passFileName=\nscreenTitle=5456\ntail=" +
      std::string(2 * (1250 - 124), '0') + "\n";
  EXPECT_EQ(torvane::testing::ReadFileText(dir_ / "out" / "after"), want);
  // Started by the launcher: no program handed over.
  EXPECT_EQ(torvane::testing::ReadFileText(dir_ / "out" / "handed-over-by"), "");
}

TEST_F(ChainProcess, AShortDeclarationLeavesTheRestOfTheBlockAsItWas) {
  ASSERT_EQ(RunChain("SPLITVW"), 0);
  std::string before = torvane::testing::ReadFileText(dir_ / "out" / "before");
  const std::string after = torvane::testing::ReadFileText(dir_ / "out" / "after");
  // The short program changed menuChoice (slot 9 held 9.25) and nothing else.
  const std::string was = "menuChoice=9.25\n";
  ASSERT_NE(before.find(was), std::string::npos);
  before.replace(before.find(was), was.size(), "menuChoice=3\n");
  EXPECT_EQ(after, before);
}

}  // namespace
