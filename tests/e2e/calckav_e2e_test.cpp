// The real programs in a terminal on the demo shop: BIDMENU, CALCKAV's
// price screen for the sample booklet, a quantity change that prices it
// again, and ESC back to BIDMENU.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/screen_price.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

using torvane::testing::PriceOnLine;

class CalckavInTerminal : public torvane::testing::DemoShopInTerminal {
 protected:
  CalckavInTerminal() : DemoShopInTerminal(TORVANE_BIN_DIR, "calc-e2e", "2024-03-15") {}
  void Start() { run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_); }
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
  Expect("10000  COVER");
  // The prompt is drawn after the total: a screen caught with the new cover
  // line alone may not show the total yet.
  screen = Expect("1=Printouts & Save, 2=Breakdown, 3=Changes, <ESC>=EXIT---->");
  const long doubled = PriceOnLine(screen, "COVER");
  EXPECT_GT(doubled, cover) << screen;
  EXPECT_EQ(PriceOnLine(screen, "INSIDE"), inside) << screen;
  EXPECT_EQ(PriceOnLine(screen, "TOTAL="), doubled + inside) << screen;

  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");
}

}  // namespace
