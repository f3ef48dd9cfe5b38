// The real programs in a terminal on the demo shop: BIDMENU, the costing
// menu COST starting ACTBIL with the demo's costing rates, the job prompt
// on the demo's job file (a job of several parts lists its open ones, a job
// of one part shows its material menu), and the way back through COST to
// BIDMENU with the run's total in the spool folder.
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

class CostingInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!torvane::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    const fs::path makedemo = fs::path(TORVANE_BIN_DIR) / "makedemo";
    if (!fs::exists(makedemo)) GTEST_SKIP() << "makedemo is not built";
    run_ = std::make_unique<torvane::testing::TerminalRun>("cost-e2e");
    shop_ = run_->dir() / "shop";
    ASSERT_EQ(
        std::system(
            (makedemo.string() + " --date 2024-03-15 " + shop_.string() + " >/dev/null").c_str()),
        0);
  }
  void Keys(const std::string& keys) { run_->Keys(keys); }
  std::string Expect(const std::string& text) { return run_->Expect(text); }
  std::vector<fs::path> Spooled() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(shop_ / "SPOOL")) out.push_back(e.path());
    return out;
  }

  std::unique_ptr<torvane::testing::TerminalRun> run_;
  fs::path shop_;
};

const std::string kJobPrompt = "ENTER JOB NUMBER FOR COSTING, <ESC>=EXIT-->";

TEST_F(CostingInTerminal, CostStartsActbilOnTheDemoJobsAndTheRoadLeadsBack) {
  run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
  Expect("8. COST - COSTING MENU");
  Keys("8");
  Expect("1. ACTBIL - JOB COSTING AND BILLING");
  Keys("1");
  Expect("PRINT-OUT RESULTS OF INPUT? (Y/N)--->");
  // Caps Lock is on: the unshifted key types the capital.
  Keys("y");
  Expect(kJobPrompt);

  // The catalogue: its cover and insert; the inside was costed earlier.
  Keys("23906 Enter");
  std::string screen = Expect("ENTER CHOICE, <ESC>=EXIT------------->");
  EXPECT_NE(screen.find("CHOOSE JOB FOR WHICH MATERIALS ARE TO BE ENTERED:"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\n 1   CATALOG COVER"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\n 2   CATALOG INSERT"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("CATALOG INSIDE"), std::string::npos) << screen;
  Keys("Escape");
  Expect(kJobPrompt);

  // The letterhead: one part, its header and the material menu.
  Keys("23905 Enter");
  screen = Expect("2. ACCEPT ESTIMATED MATERIALS AS ACTUAL");
  EXPECT_NE(screen.find("JOB NUMBER:  23905"), std::string::npos) << screen;
  EXPECT_NE(screen.find("CUSTOMER: JOHNSON & REILLY LAW"), std::string::npos) << screen;
  EXPECT_NE(screen.find("JOB DESCRIPTION: LETTERHEAD"), std::string::npos) << screen;
  Keys("Escape");
  Expect(kJobPrompt);

  // ESC: the run's total on the printer, then COST, then BIDMENU.
  Keys("Escape");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");
  const std::vector<fs::path> spooled = Spooled();
  ASSERT_EQ(spooled.size(), 1u);
  const std::string total = torvane::testing::ReadFileText(spooled[0]);
  EXPECT_NE(total.find("TOTAL RETAIL $$ FOR JOBS CLOSED THIS SESSION =       $0.00\r\n"),
            std::string::npos)
      << total;
}

}  // namespace
