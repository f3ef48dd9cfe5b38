// The real programs in a terminal: from BIDMENU to KAVSTART, a new estimate
// for a customer chosen with F2, then the KAVMENU stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "support/customer_fixtures.h"
#include "support/file_bytes.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

class KavstartInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!torvane::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    run_ = std::make_unique<torvane::testing::TerminalRun>("kav-e2e");
    dir_ = run_->dir();
    fs::create_directory(dir_ / "DATA");
    torvane::testing::WriteCustomerFamily(dir_ / "DATA", torvane::testing::SampleCustomerFamily());
    run_->WriteSettings("today = 2024-03-15\n");
  }
  void Start() { run_->StartLauncher(TORVANE_BIN_DIR, "--config t.conf"); }
  void Keys(const std::string& keys) { run_->Keys(keys); }
  std::string Expect(const std::string& text) { return run_->Expect(text); }

  std::unique_ptr<torvane::testing::TerminalRun> run_;
  fs::path dir_;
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
  screen = Expect("LOAD THE SAMPLE JOB");
  EXPECT_NE(screen.find("KAVMENU"), std::string::npos) << screen;

  // The estimate is in the pass file: 39 records, the customer in part 1.
  const std::string pass = torvane::testing::ReadFileText(dir_ / "DATA" / "PASSB.EST");
  ASSERT_EQ(pass.size(), 39u * 220u);
  EXPECT_EQ(pass.substr(0, 30), "*ACME     ACME PRINTING CO    ");
}

}  // namespace
