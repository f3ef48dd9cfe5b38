// The real launcher in a terminal: the menus, a stub's message, back, out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "support/terminal_run.h"

namespace fs = std::filesystem;
using torvane::testing::TerminalRun;

namespace {

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!torvane::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    run_ = std::make_unique<TerminalRun>("blk-e2e");
    std::ofstream(run_->dir() / "t.conf") << "access_value = 1\nscreen_title = TORVANE E2E\n"
                                             "foreground = 7\nbackground = 1\npause_scale = 0\n";
  }
  // Starts the launcher, with `program` as its first program when not empty.
  void Start(const std::string& program = {}) {
    run_->StartLauncher(TORVANE_BIN_DIR, "--config t.conf " + program);
  }
  std::string WaitFor(const std::string& text) { return run_->WaitFor(text); }
  void Keys(const std::string& keys) { run_->Keys(keys); }
  // ESC at BIDMENU leaves the session: the terminal is back to the shell,
  // the program ended cleanly and the session directory was removed.
  void ExpectCleanExit() {
    Keys("Escape");
    const std::string screen = WaitFor("LAUNCHER-ENDED");
    EXPECT_NE(screen.find("LAUNCHER-ENDED 0"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("BIDMENU"), std::string::npos) << screen;
    EXPECT_TRUE(fs::is_empty(run_->runtime()));
    EXPECT_EQ(run_->Display("#{alternate_on}"), "0\n");
  }

  std::unique_ptr<TerminalRun> run_;
};

TEST_F(Launcher, ANamedFirstProgramIsStartedInsteadOfTheMenu) {
  Start("KAVRET");
  WaitFor("KAVRET IS NOT PART OF THIS INSTALLATION");
  Keys("Enter");
  WaitFor("1. KAVSTART");
  ExpectCleanExit();
}

TEST_F(Launcher, MenuToKavMenuBackAndOut) {
  Start();
  std::string screen = WaitFor("BIDMENU");
  EXPECT_NE(screen.find("TORVANE E2E"), std::string::npos) << screen;
  EXPECT_NE(screen.find("2. KAVMENU - ESTIMATE ENTRY"), std::string::npos) << screen;

  Keys("2");
  screen = WaitFor("2. LOAD THE SAMPLE JOB");
  EXPECT_NE(screen.find("KAVMENU"), std::string::npos) << screen;

  Keys("Escape");
  screen = WaitFor("1. KAVSTART");
  EXPECT_NE(screen.find("BIDMENU"), std::string::npos) << screen;
  ExpectCleanExit();
}

TEST_F(Launcher, StubMessageThenItsMenuAndOut) {
  Start();
  WaitFor("3. KAVRET - RE-ESTIMATE");
  Keys("3");
  std::string screen = WaitFor("KAVRET IS NOT PART OF THIS INSTALLATION");
  EXPECT_NE(screen.find("KAVRET IS NOT PART OF THIS INSTALLATION - PRESS ANY KEY TO RETURN"),
            std::string::npos)
      << screen;

  Keys("Escape");
  screen = WaitFor("1. KAVSTART");
  EXPECT_NE(screen.find("BIDMENU"), std::string::npos) << screen;
  ExpectCleanExit();
}

}  // namespace
