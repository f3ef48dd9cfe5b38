// The real launcher in a terminal: the menus, a stub's message, back, out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    std::string templ = (fs::temp_directory_path() / "blk-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    fs::create_directory(dir_ / "runtime");
    fs::permissions(dir_ / "runtime", fs::perms::owner_all);
    std::ofstream(dir_ / "t.conf") << "access_value = 1\nscreen_title = TORVANE E2E\n"
                                      "foreground = 7\nbackground = 1\npause_scale = 0\n";
    session_ = "blk-e2e-" + std::to_string(::getpid());
  }
  // Starts the launcher in an 80x25 terminal, with `program` as its first
  // program when not empty.
  void Start(const std::string& program = {}) {
    const std::string cmd = "cd " + dir_.string() + " && XDG_RUNTIME_DIR=" +
                            (dir_ / "runtime").string() + " " + TORVANE_BIN_DIR +
                            "/torvane --config t.conf " + program +
                            "; echo LAUNCHER-ENDED $?; sleep 60";
    Shell("tmux -L " + session_ + " new-session -d -x 80 -y 25 -s s '" + cmd + "'");
  }
  // ESC at BIDMENU leaves the session: the terminal is back to the shell,
  // the program ended cleanly and the session directory was removed.
  void ExpectCleanExit() {
    Keys("Escape");
    const std::string screen = WaitFor("LAUNCHER-ENDED");
    EXPECT_NE(screen.find("LAUNCHER-ENDED 0"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("BIDMENU"), std::string::npos) << screen;
    EXPECT_TRUE(fs::is_empty(dir_ / "runtime"));
    const std::string mode = Shell("tmux -L " + session_ + " display -p -t s '#{alternate_on}'");
    EXPECT_EQ(mode, "0\n");
  }
  void TearDown() override {
    if (!session_.empty()) Shell("tmux -L " + session_ + " kill-server 2>/dev/null");
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  std::string Screen() { return Shell("tmux -L " + session_ + " capture-pane -p -t s"); }
  void Keys(const std::string& keys) { Shell("tmux -L " + session_ + " send-keys -t s " + keys); }
  // Waits until the screen shows `text`; returns the screen.
  std::string WaitFor(const std::string& text) {
    std::string screen;
    for (int i = 0; i < 100; ++i) {
      screen = Screen();
      if (screen.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return screen;
  }

  fs::path dir_;
  std::string session_;
};

TEST_F(Launcher, MenuToKavMenuBackAndOut) {
  Start();
  std::string screen = WaitFor("BIDMENU");
  EXPECT_NE(screen.find("TORVANE E2E"), std::string::npos) << screen;
  EXPECT_NE(screen.find("2. KAVMENU - ESTIMATE ENTRY"), std::string::npos) << screen;

  Keys("2");
  screen = WaitFor("2. LOAD THE SAMPLE JOB SPECIFICATION");
  EXPECT_NE(screen.find("KAVMENU"), std::string::npos) << screen;

  Keys("Escape");
  screen = WaitFor("1. KAVSTART");
  EXPECT_NE(screen.find("BIDMENU"), std::string::npos) << screen;
  ExpectCleanExit();
}

TEST_F(Launcher, StubMessageThenItsMenuAndOut) {
  Start("KAVRET");
  std::string screen = WaitFor("KAVRET IS NOT PART OF THIS INSTALLATION");
  EXPECT_NE(screen.find("KAVRET IS NOT PART OF THIS INSTALLATION - PRESS ANY KEY TO RETURN"),
            std::string::npos)
      << screen;

  Keys("Enter");
  screen = WaitFor("1. KAVSTART");
  EXPECT_NE(screen.find("BIDMENU"), std::string::npos) << screen;
  ExpectCleanExit();
}

}  // namespace
