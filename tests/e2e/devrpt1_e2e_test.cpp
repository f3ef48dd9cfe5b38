// The real programs in a terminal on the demo shop made for 2026-12-21:
// BIDMENU, COST and DEVRPT1, a regular variance report by cost centre with
// threshold 0 to the spool folder, and ESC back to COST.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

// Drives the launcher by keys through COST to DEVRPT1 in a tmux terminal and checks the one report
// that lands in the spool folder. The fixture first has makedemo build a dated shop inside the
// run's own folder, and skips the test when tmux or makedemo is absent. The test waits for a
// prompt before answering it, and reads the spool folder only once the COST menu is back.
class Devrpt1InTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!torvane::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    const fs::path makedemo = fs::path(TORVANE_BIN_DIR) / "makedemo";
    if (!fs::exists(makedemo)) GTEST_SKIP() << "makedemo is not built";
    run_ = std::make_unique<torvane::testing::TerminalRun>("devrpt-e2e");
    shop_ = run_->dir() / "shop";
    // A non-zero status from the shell ends the set-up as a failure, so the test body never runs
    // on a half-made shop.
    ASSERT_EQ(
        std::system(
            (makedemo.string() + " --date 2026-12-21 " + shop_.string() + " >/dev/null").c_str()),
        0);
  }
  void Keys(const std::string& keys) { run_->Keys(keys); }
  std::string Expect(const std::string& text) { return run_->Expect(text); }

  std::unique_ptr<torvane::testing::TerminalRun> run_;
  fs::path shop_;
};

TEST_F(Devrpt1InTerminal, ARegularReportByCostCentreToTheSpoolFolderThenBackToCost) {
  run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
  Expect("8. COST - COSTING MENU");
  Keys("8");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");
  Keys("2");
  Expect("2. SHOW VARIANCE BY COST CENTER WITHIN JOBS");
  Keys("2");
  // The wait only shows that the menu is drawn: its text is choice 2, the key sent is 1.
  Expect("2. SELECT VARIANCE BY PERCENT OF HOURS");
  Keys("1");
  Expect("SHOW POSITIVE OR NEGATIVE VARIANCES IN EXCESS OF-->");
  Keys("0");
  Keys("Enter");
  Expect("Group Multi-Part Job to Appear as Single Display (Y/N)-->");
  Keys("n");
  Expect("Enter Job Number to be Printed, A=All Jobs -->");
  Keys("a");
  Keys("Enter");
  Expect("<W>ide Format Report (14 inch paper), or <R>egular Format -->");
  Keys("r");
  Expect("1. SHOW VARIANCE BY JOB");
  Keys("Escape");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");

  std::vector<fs::path> spooled;
  for (const auto& e : fs::directory_iterator(shop_ / "SPOOL")) spooled.push_back(e.path());
  // Must stop the test here, since spooled[0] is read next and an empty folder would leave nothing
  // to index.
  ASSERT_EQ(spooled.size(), 1u);
  const std::string report = torvane::testing::ReadFileText(spooled[0]);
  EXPECT_NE(report.find("HARBORVIEW PRESS"), std::string::npos) << report;
  for (const char* job : {"23906", "23912", "23913", "23914", "23916", "23920", "23922"})
    EXPECT_NE(report.find(job), std::string::npos) << job << "\n" << report;
  // A plain substring search over the whole report: these digits may not turn up even inside a
  // longer number.
  for (const char* open : {"23911", "23915", "23901"})
    EXPECT_EQ(report.find(open), std::string::npos) << open;
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");
}

}  // namespace
