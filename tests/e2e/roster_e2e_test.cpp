// The real programs in a terminal: the RECEIVE stand-in starts ROSTER, the
// customer list in name order goes to the console over two screens, and
// ESC at ROSTER's menu hands back to RECEIVE, whose ESC leaves the suite
// through BIDMENU.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/customer_fixtures.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

// The sample family and four more customers, so the list needs a second
// console screen.
torvane::testing::CustomerFamily ListFamily() {
  torvane::testing::CustomerFamily f = torvane::testing::SampleCustomerFamily();
  const char* more[][2] = {{"OAK", "OAK STREET BAKERY"},
                           {"PINE", "PINE RIDGE DENTAL"},
                           {"CEDAR", "CEDAR HILL SCHOOL"},
                           {"WILLOW", "WILLOW CREEK FARM"}};
  for (const auto& [code, name] : more) {
    torvane::testing::CustomerRow r;
    r.code = code;
    r.name = name;
    r.street = "20 ELM AVE";
    r.cityState = "SPRINGFIELD, IL";
    r.zip = "62701";
    r.phone = "5550199";
    r.attention = "ACCOUNTS";
    r.salesman = 2;
    f.customers.push_back(r);
  }
  return f;
}

class RosterInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!torvane::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    run_ = std::make_unique<torvane::testing::TerminalRun>("ros-e2e");
    dir_ = run_->dir();
    fs::create_directory(dir_ / "DATA");
    torvane::testing::WriteCustomerFamily(dir_ / "DATA", ListFamily());
    run_->WriteSettings("company_name = LAKESIDE PRINTING\ntoday = 2024-03-15\n");
  }
  void Keys(const std::string& keys) { run_->Keys(keys); }
  std::string Expect(const std::string& text) { return run_->Expect(text); }

  std::unique_ptr<torvane::testing::TerminalRun> run_;
  fs::path dir_;
};

TEST_F(RosterInTerminal, NameOrderListOnTheConsoleThenBackToReceiveAndOut) {
  run_->StartLauncher(TORVANE_BIN_DIR, "--config t.conf RECEIVE");
  Expect("1. ROSTER - CUSTOMER LISTS AND LABELS");
  Keys("1");
  std::string screen = Expect("Enter Selection Number <ESC>=Exit-->");
  EXPECT_NE(screen.find("CUSTOMER LISTING"), std::string::npos) << screen;
  EXPECT_NE(screen.find("LAKESIDE PRINTING"), std::string::npos) << screen;
  EXPECT_NE(screen.find("<1> - Print Customer Lists"), std::string::npos) << screen;

  Keys("1 Enter");
  Expect("<1> - Print in Alphabetical Order");
  Keys("1 Enter");
  Expect("Print Report to <P>rinter, <C>onsole or <F>ile");
  // Caps Lock is on: the unshifted key types the capital.
  Keys("c");
  Expect("Print to P/F/C ------------->    C");
  Keys("F1");

  // The first screen: the heading and the first names in order.
  screen = Expect("Press Any Key to Continue, <ESC>=Exit");
  EXPECT_NE(screen.find("DATE: 03-15-2024"), std::string::npos) << screen;
  EXPECT_NE(screen.find("PAGE #: 1"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ACME      ACME PRINTING CO          1 MAIN ST\n"
                        "SPRINGFIELD, IL  62701                  217-555-0100\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("PINE      PINE RIDGE DENTAL         20 ELM AVE\n"
                        "SPRINGFIELD, IL  62701                  555-0199          ACCOUNTS\n"),
            std::string::npos)
      << screen;
  EXPECT_LT(screen.find("ACME PRINTING CO"), screen.find("BAKER & SONS")) << screen;
  EXPECT_EQ(screen.find("ZENITH TOOL"), std::string::npos) << screen;

  // The second screen ends the list with the total, then the key that ends
  // the last page brings back the main menu.
  Keys("Enter");
  screen = Expect("TOTAL NUMBER OF CUSTOMERS ON LIST = 8");
  EXPECT_NE(screen.find("PAGE #: 2"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ZENITH TOOL"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ACME PRINTING CO"), std::string::npos) << screen;
  Keys("Enter");
  Expect("<2> - Print Customer Mailing Labels");

  Keys("Escape");
  Expect("1. ROSTER - CUSTOMER LISTS AND LABELS");
  Keys("Escape");
  Expect("1. KAVSTART");
  Keys("Escape");
  screen = Expect("LAUNCHER-ENDED");
  EXPECT_NE(screen.find("LAUNCHER-ENDED 0"), std::string::npos) << screen;
  EXPECT_TRUE(fs::is_empty(run_->runtime()));
}

}  // namespace
