// The real programs in a terminal on the demo shop: BIDMENU, CALCKAV's
// printouts menu, HUBMENU's quote parameters with a second quantity,
// QUOTE to a file (the printed quote against its golden), the save, ESC
// back to BIDMENU; the archive holds the two-part quote afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

class QuoteInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!torvane::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    const fs::path makedemo = fs::path(TORVANE_BIN_DIR) / "makedemo";
    if (!fs::exists(makedemo)) GTEST_SKIP() << "makedemo is not built";
    run_ = std::make_unique<torvane::testing::TerminalRun>("quote-e2e");
    shop_ = run_->dir() / "shop";
    ASSERT_EQ(
        std::system(
            (makedemo.string() + " --date 2024-03-15 " + shop_.string() + " >/dev/null").c_str()),
        0);
  }
  void Keys(const std::string& keys) { run_->Keys(keys); }
  std::string Expect(const std::string& text) { return run_->Expect(text); }
  // Each field drops a key typed before it is drawn: wait for the cursor
  // to stand in it (row and column from 1).
  void AtField(int row, int column) {
    const std::string want = std::to_string(row - 1) + " " + std::to_string(column - 1);
    for (int i = 0; i < 100; ++i) {
      std::istringstream at(run_->Display("#{cursor_y} #{cursor_x}"));
      std::string y, x;
      at >> y >> x;
      if (y + " " + x == want) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  std::unique_ptr<torvane::testing::TerminalRun> run_;
  fs::path shop_;
};

TEST_F(QuoteInTerminal, TwoQuantitiesToAFileSavedThenBackToBidmenu) {
  const auto archiveBefore = fs::file_size(shop_ / "DATA" / "QTFILE.EST");
  run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
  Expect("4. CALCKAV - CALCULATE THE ESTIMATE");
  Keys("4");
  Expect("1=Printouts & Save, 2=Breakdown, 3=Changes, <ESC>=EXIT---->");
  Keys("1");
  Expect("1. PRINT QUOTE");
  Keys("1");

  Expect("QUOTE PARAMETERS");
  // The cover: 5,000 kept, 10,000 as the second quantity; everything else
  // as shown.
  const int fields[][2] = {{6, 44},  {6, 56},  {6, 68},  {7, 44},  {7, 56},  {7, 68}, {10, 44},
                           {10, 56}, {10, 68}, {11, 44}, {11, 56}, {11, 68}, {13, 70}};
  for (const auto& f : fields) {
    AtField(f[0], f[1]);
    Keys(f[0] == 6 && f[1] == 56 ? "10000 Enter" : "Enter");
  }
  Expect("START QUOTE WITH THESE VALUES (Y/N)?--->");
  AtField(23, 49);
  Keys("Y");

  Expect("Print Report to <P>rinter, <C>onsole or <F>ile");
  Keys("f Enter");
  Expect("Enter Name of File to Print Report to.");
  Keys("C:\\\\QUOTE.TXT F1");
  // No comments on this quote.
  Expect("ENTER ANY ADDITIONAL COMMENTS TO APPEAR ON QUOTE:");
  AtField(11, 1);
  Keys("Enter");
  Expect("6. PRINT JOB TICKET");
  AtField(23, 48);
  Keys("5");
  // The save's own screen may come and go between two looks at the pane:
  // wait for the archive to grow instead.
  const fs::path archive = shop_ / "DATA" / "QTFILE.EST";
  for (int i = 0; i < 200 && fs::file_size(archive) == archiveBefore; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Expect("6. PRINT JOB TICKET");
  AtField(23, 48);
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");

  // The two parts, ten records each, after what the archive held.
  EXPECT_EQ(fs::file_size(shop_ / "DATA" / "QTFILE.EST"), archiveBefore + 20 * 220);
  // The booklet's quote as the customer reads it.
  torvane::testing::ExpectGolden("demo_booklet_quote.txt",
                                 torvane::testing::ReadFileText(shop_ / "QUOTE.TXT"));
  const std::string counter = torvane::testing::ReadFileText(shop_ / "DATA" / "QTCOUNT.DAT");
  EXPECT_EQ(counter, std::string("\x00\x40\x7A\x44", 4));  // 1001

  Keys("Escape");
  Expect("LAUNCHER-ENDED");
}

}  // namespace
