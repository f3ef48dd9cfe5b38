// The real programs in a terminal: from BIDMENU to KAVSTART, a new estimate
// for a customer chosen with F2, then the KAVMENU stand-in.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/customer_fixtures.h"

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

class KavstartInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    std::string templ = (fs::temp_directory_path() / "kav-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    fs::create_directory(dir_ / "runtime");
    fs::permissions(dir_ / "runtime", fs::perms::owner_all);
    fs::create_directory(dir_ / "DATA");
    torvane::testing::WriteCustomerFamily(dir_ / "DATA", torvane::testing::SampleCustomerFamily());
    std::ofstream(dir_ / "t.conf") << "access_value = 1\nscreen_title = TORVANE E2E\n"
                                      "foreground = 7\nbackground = 1\npause_scale = 0\n"
                                      "today = 2024-03-15\n"
                                      "drive.C = "
                                   << dir_.string()
                                   << "\ndata_path = \"C:\\\\DATA\\\\\"\n"
                                      "job_path = \"C:\\\\DATA\\\\\"\n";
    session_ = "kav-e2e-" + std::to_string(::getpid());
  }
  void TearDown() override {
    if (!session_.empty()) Shell("tmux -L " + session_ + " kill-server 2>/dev/null");
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void Start() {
    const std::string cmd =
        "cd " + dir_.string() + " && XDG_RUNTIME_DIR=" + (dir_ / "runtime").string() + " " +
        TORVANE_BIN_DIR + "/torvane --config t.conf; echo LAUNCHER-ENDED $?; sleep 60";
    Shell("tmux -L " + session_ + " new-session -d -x 80 -y 25 -s s '" + cmd + "'");
  }
  std::string Screen() { return Shell("tmux -L " + session_ + " capture-pane -p -t s"); }
  void Keys(const std::string& keys) { Shell("tmux -L " + session_ + " send-keys -t s " + keys); }
  std::string WaitFor(const std::string& text) {
    std::string screen;
    for (int i = 0; i < 100; ++i) {
      screen = Screen();
      if (screen.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return screen;
  }
  // Waits for `text`, failing the test with the screen when it never comes.
  std::string Expect(const std::string& text) {
    const std::string screen = WaitFor(text);
    EXPECT_NE(screen.find(text), std::string::npos) << screen;
    return screen;
  }

  fs::path dir_;
  std::string session_;
};

TEST_F(KavstartInTerminal, NewEstimateForACustomerChosenWithF2ThenKavmenu) {
  Start();
  Expect("1. KAVSTART");
  Keys("1");
  std::string screen = Expect("1.  NEW ESTIMATE");
  EXPECT_NE(screen.find("2.  RE-ESTIMATE  PRIOR JOB OR QUOTE"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("3.  USE PRESENT JOB"), std::string::npos) << screen;

  Keys("1");
  Expect("CUSTOMER CODE, <W>=WALK-IN, <F2>=Lookup, <ESC>=Exit->");
  Keys("F2");
  Expect("Search By Customer");
  Keys("Enter");  // by name
  Expect("View by Customer Name");
  Keys("Enter");  // the first name: ACME PRINTING CO
  screen = Expect("Ship-To from Customer File");
  EXPECT_NE(screen.find(" CUSTOMER CODE: ACME"), std::string::npos) << screen;
  EXPECT_NE(screen.find("1. COMPANY NAME-------------------->ACME PRINTING CO"), std::string::npos)
      << screen;

  Keys("Enter");  // ship-to unchanged
  Expect("NUMBER = CHANGE, <ENTER>=NEXT-->");
  Keys("Enter");
  screen = Expect("LOAD THE SAMPLE JOB SPECIFICATION");
  EXPECT_NE(screen.find("KAVMENU"), std::string::npos) << screen;

  // The estimate is in the pass file: 39 records, the customer in part 1.
  std::ifstream in(dir_ / "DATA" / "PASSB.EST", std::ios::binary);
  const std::string pass((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(pass.size(), 39u * 220u);
  EXPECT_EQ(pass.substr(0, 30), "*ACME     ACME PRINTING CO    ");
}

}  // namespace
