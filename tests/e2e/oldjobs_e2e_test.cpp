// The real programs in a terminal on the demo shop: BIDMENU starts OLDJOBS,
// the demo history by job number on the screen, then the saved quotes by
// customer to the printer (the spool folder), and ESC back to BIDMENU.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

class OldjobsInTerminal : public torvane::testing::DemoShopInTerminal {
 protected:
  OldjobsInTerminal() : DemoShopInTerminal(TORVANE_BIN_DIR, "old-e2e", "2024-03-15") {}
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
