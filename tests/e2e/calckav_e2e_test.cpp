// The real programs in a terminal on the demo shop: BIDMENU, CALCKAV's
// price screen for the sample booklet, a quantity change that prices it
// again, and ESC back to BIDMENU.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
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

// The price shown on the screen line holding `text`, in cents; -1 when
// there is none.
long PriceOnLine(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return -1;
  const std::size_t end = screen.find('\n', at);
  const std::string line = screen.substr(at, end - at);
  std::smatch m;
  if (!std::regex_search(line, m, std::regex(R"(\$(\d+)\.(\d\d))"))) return -1;
  return std::stol(m[1]) * 100 + std::stol(m[2]);
}

class CalckavInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    const fs::path makedemo = fs::path(TORVANE_BIN_DIR) / "makedemo";
    if (!fs::exists(makedemo)) GTEST_SKIP() << "makedemo is not built";
    std::string templ = (fs::temp_directory_path() / "calc-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    fs::create_directory(dir_ / "runtime");
    fs::permissions(dir_ / "runtime", fs::perms::owner_all);
    ASSERT_EQ(std::system((makedemo.string() + " --date 2024-03-15 " + (dir_ / "shop").string() +
                           " >/dev/null")
                              .c_str()),
              0);
    session_ = "calc-e2e-" + std::to_string(::getpid());
  }
  void TearDown() override {
    if (!session_.empty()) Shell("tmux -L " + session_ + " kill-server 2>/dev/null");
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void Start() {
    const std::string cmd = "cd " + (dir_ / "shop").string() +
                            " && XDG_RUNTIME_DIR=" + (dir_ / "runtime").string() + " " +
                            TORVANE_BIN_DIR + "/torvane --config torvane.conf; sleep 60";
    Shell("tmux -L " + session_ + " new-session -d -x 80 -y 25 -s s '" + cmd + "'");
  }
  std::string Screen() { return Shell("tmux -L " + session_ + " capture-pane -p -t s"); }
  // The cursor's row, from 1.
  int CursorRow() {
    return std::atoi(Shell("tmux -L " + session_ + " display -p -t s '#{cursor_y}'").c_str()) + 1;
  }
  void Keys(const std::string& keys) { Shell("tmux -L " + session_ + " send-keys -t s " + keys); }
  // Waits for `text`, failing the test with the screen when it never comes.
  std::string Expect(const std::string& text) {
    std::string screen;
    for (int i = 0; i < 100; ++i) {
      screen = Screen();
      if (screen.find(text) != std::string::npos) return screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << screen;
    return screen;
  }

  fs::path dir_;
  std::string session_;
};

TEST_F(CalckavInTerminal, PriceScreenQuantityChangeAndBackToBidmenu) {
  Start();
  Expect("4. CALCKAV - CALCULATE THE ESTIMATE");
  Keys("4");
  std::string screen = Expect("1=Printouts & Save, 2=Breakdown, 3=Changes, <ESC>=EXIT---->");
  ASSERT_NE(screen.find("ESTIMATED PRICE (Less Tax) FOR:"), std::string::npos) << screen;
  const long cover = PriceOnLine(screen, "COVER");
  const long inside = PriceOnLine(screen, "INSIDE");
  EXPECT_GT(cover, 0) << screen;
  EXPECT_GT(inside, 0) << screen;
  EXPECT_EQ(PriceOnLine(screen, "TOTAL="), cover + inside) << screen;

  Keys("3");
  Expect("1. CHANGE QUANTITY ONLY");
  Keys("1");
  Expect("ENTER NEW FINAL QUANTITY FOR:");
  // The cover doubled, the inside kept.  Each field drops a key typed
  // before it is drawn, so the second ENTER waits for its field.
  Keys("10000 Enter");
  Expect("INSIDE 8 PP 70# OFFSET   --->\u2593");
  for (int i = 0; i < 50 && CursorRow() != 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Keys("Enter");
  screen = Expect("10000  COVER");
  const long doubled = PriceOnLine(screen, "COVER");
  EXPECT_GT(doubled, cover) << screen;
  EXPECT_EQ(PriceOnLine(screen, "INSIDE"), inside) << screen;
  EXPECT_EQ(PriceOnLine(screen, "TOTAL="), doubled + inside) << screen;

  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");
}

}  // namespace
