/*
 * Checks how one program hands over to another and how a program name becomes a file. A hand-over
 * does not return: it throws ProgramEnd, which the session's Run turns into an outcome, while a
 * refused name raises a run error in the caller. The Chain tests use a test session; the Resolve
 * tests call the name lookup directly on a temporary directory.
 */
#include "shared/chain.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/exec.h"
#include "support/run_error.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane {
namespace {

// Gives the run error's number, or -1 when the call got as far as ending the program, which here
// means the hand-over was accepted.
int ErrorOf(const std::function<void()>& f) {
  try {
    return testing::RunErrorNumber(f);
  } catch (const ProgramEnd&) {
    return -1;
  }
}

TEST(Chain, ABadOrMissingTargetIsError53InTheCaller) {
  testing::TestSession t;
  t.MakeMissing("NOSUCH");
  for (const char* name : {"../x", "a/b", "a\\b", "..", "", "NOSUCH"}) {
    EXPECT_EQ(ErrorOf([&] { ChainToProgram(t.session(), name); }), err::kFileNotFound) << name;
  }
  // A target read from the block must pass the same check as a name given directly.
  t.block().SetText(slot::kChainTarget, "../RECDUMP");
  EXPECT_EQ(ErrorOf([&] { ChainToTarget(t.session()); }), err::kFileNotFound);
}

// The program directory also holds the suite's tools; a name stored in the
// block starts only a program of the suite.
TEST(Chain, OnlyTheSuitesProgramsCanBeStarted) {
  testing::TestSession t;
  for (const char* name : {"MAKEDEMO", "tvdump", "TORVANE", "KITDEMO", "sh"}) {
    EXPECT_EQ(ErrorOf([&] { ChainToProgram(t.session(), name); }), err::kFileNotFound) << name;
  }
  // Case is ignored in the suite's names too, so "recdump" and "Quote" are accepted.
  for (const char* name : {"recdump", "Quote", "DEVRPT1", "HUBMENU"}) {
    EXPECT_EQ(ErrorOf([&] { ChainToProgram(t.session(), name); }), -1) << name;
  }
}

TEST(Chain, HandOversCloseEverythingAndNameTheirTarget) {
  testing::TestSession t;
  int closed = 0;
  t.session().AddCloser([&] { ++closed; });
  auto out = t.Run([](Session& s) { ChainViaHub(s, "QUOTE"); });
  EXPECT_EQ(out.kind, ProgramEnd::Kind::kChain);
  EXPECT_EQ(out.program, "HUBMENU");
  // The hub is the program started; the real destination travels in the block.
  EXPECT_EQ(t.block().Text(slot::kNextProgram), "QUOTE");
  EXPECT_EQ(closed, 1);

  t.block().SetText(slot::kChainTarget, "RECEIVE");
  out = t.Run([](Session& s) { ChainToTarget(s); });
  EXPECT_EQ(out.program, "RECEIVE");

  out = t.Run([](Session& s) { EndProgram(s); });
  EXPECT_EQ(out.kind, ProgramEnd::Kind::kEnd);
}

// Holds one executable and one plain file, and remembers the working directory because a test
// changes it.
class Resolve : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "blk-resolve-XXXXXX").string();
    // mkdtemp fills in the X's in place, so templ holds the real path only after this call.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    MakeFile("bidmenu", true);
    MakeFile("notes", false);
    ASSERT_EQ(::getcwd(cwd_, sizeof cwd_), cwd_);
  }
  void TearDown() override {
    // Goes back first, so that later tests do not run in a deleted directory.
    ASSERT_EQ(::chdir(cwd_), 0);
    fs::remove_all(dir_);
  }
  void MakeFile(const std::string& name, bool executable) {
    std::ofstream(dir_ / name) << "#!/bin/true\n";
    fs::permissions(dir_ / name, executable ? fs::perms::owner_all : fs::perms::owner_read);
  }
  fs::path dir_;
  char cwd_[4096];
};

TEST_F(Resolve, NamesMatchWithoutRegardToCaseUnderTheProgramPath) {
  const std::string path = dir_.string() + "/";
  EXPECT_EQ(ResolveProgram(path, "BIDMENU"), dir_ / "bidmenu");
  EXPECT_EQ(ResolveProgram(path, "BidMenu"), dir_ / "bidmenu");
  EXPECT_EQ(ResolveProgram(path, "NOTES"), std::nullopt);  // not executable
  EXPECT_EQ(ResolveProgram(path, "COST"), std::nullopt);
  MakeFile("BIDMENU", true);
  EXPECT_EQ(ResolveProgram(path, "BIDMENU"), dir_ / "BIDMENU");  // the exact name first
  MakeFile("bIDMENU", true);
  // None of bidmenu, BIDMENU and bIDMENU is spelled exactly like this, so no file is picked.
  EXPECT_EQ(ResolveProgram(path, "Bidmenu"), std::nullopt);  // which of three is unclear
}

TEST_F(Resolve, AnEmptyProgramPathMeansTheCurrentDirectoryNeverPath) {
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  EXPECT_EQ(ResolveProgram("", "BIDMENU"), fs::path(".") / "bidmenu");
  EXPECT_EQ(ResolveProgram("", "sh"), std::nullopt);  // on PATH, not here
  EXPECT_EQ(ResolveProgram("", "true"), std::nullopt);
}

}  // namespace
}  // namespace torvane
