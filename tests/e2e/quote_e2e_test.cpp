// The real programs in a terminal on the demo shop: BIDMENU, CALCKAV's
// printouts menu, HUBMENU's quote parameters with a second quantity,
// QUOTE to a file (the printed quote against its golden), the save, ESC
// back to BIDMENU; the archive holds the two-part quote afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

class QuoteInTerminal : public torvane::testing::DemoShopInTerminal {
 protected:
  QuoteInTerminal() : DemoShopInTerminal(TORVANE_BIN_DIR, "quote-e2e", "2024-03-15") {}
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
