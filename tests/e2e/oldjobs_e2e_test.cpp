// The real programs in a terminal on the demo shop: BIDMENU starts OLDJOBS,
// the demo history by job number on the screen, then the saved quotes by
// customer to the printer (the spool folder), and ESC back to BIDMENU.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/file_bytes.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

class OldjobsInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!torvane::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    const fs::path makedemo = fs::path(TORVANE_BIN_DIR) / "makedemo";
    if (!fs::exists(makedemo)) GTEST_SKIP() << "makedemo is not built";
    run_ = std::make_unique<torvane::testing::TerminalRun>("old-e2e");
    shop_ = run_->dir() / "shop";
    ASSERT_EQ(
        std::system(
            (makedemo.string() + " --date 2024-03-15 " + shop_.string() + " >/dev/null").c_str()),
        0);
  }
  void Keys(const std::string& keys) { run_->Keys(keys); }
  std::string Expect(const std::string& text) { return run_->Expect(text); }

  std::unique_ptr<torvane::testing::TerminalRun> run_;
  fs::path shop_;
};

TEST_F(OldjobsInTerminal, HistoryOnTheScreenThenQuotesToTheSpoolFolder) {
  run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
  Expect("7. OLDJOBS - ESTIMATE HISTORY");
  Keys("7");
  Expect("6. LIST QUOTES FOR SPECIFIC CUSTOMER");
  Keys("1");
  std::string screen = Expect("<ENTER> = C:\\DATA\\");
  EXPECT_NE(screen.find("INSERT HISTORY JOB or QUOTE FILE DISK IN DRIVE OF CHOICE"),
            std::string::npos)
      << screen;
  Keys("Enter");
  Expect("<P>=LIST ON PRINTER, <S>=LIST ON SCREEN, <ESC>=Exit-->");
  // Caps Lock is on: the unshifted key types the capital.
  Keys("s");
  screen = Expect("<ENTER>=CONTINUE, <ESC>=Exit");
  EXPECT_NE(screen.find("HISTORY JOB LISTING"), std::string::npos) << screen;
  EXPECT_NE(screen.find("JOB #    DESCRIPTION              QTY.      CUSTOMER"), std::string::npos)
      << screen;
  // The oldest job of the demo history comes first.
  EXPECT_NE(screen.find("\n 24042   "), std::string::npos) << screen;
  Keys("Escape");
  Expect("ENTER CHOICE, <ESC>=Exit--->");

  Keys("5");
  Expect("<ENTER> = C:\\DATA\\");
  Keys("Enter");
  Expect("<P>=LIST ON PRINTER, <S>=LIST ON SCREEN, <ESC>=Exit->");
  Keys("p");
  Expect("ENTER CHOICE, <ESC>=Exit--->");
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");

  std::vector<fs::path> spooled;
  for (const auto& e : fs::directory_iterator(shop_ / "SPOOL")) spooled.push_back(e.path());
  ASSERT_EQ(spooled.size(), 1u);
  const std::string listing = torvane::testing::ReadFileText(spooled[0]);
  EXPECT_NE(listing.find("QUOTE LISTINGS"), std::string::npos) << listing;
  EXPECT_NE(listing.find("QUOTE #  DESCRIPTION\r\n"), std::string::npos) << listing;
  for (const char* quote : {"\r\n 993 ", "\r\n 999 "}) {
    EXPECT_NE(listing.find(quote), std::string::npos) << quote << "\n" << listing;
  }
  EXPECT_EQ(listing.find("24042"), std::string::npos);  // no job in it
}

}  // namespace
