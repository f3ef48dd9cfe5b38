// The demo shop's road, headless: the KAVMENU stand-in loads the sample
// booklet into the pass file, then CALCKAV prices it from the demo's rate
// files and inventory and shows the price screen; ESC returns to BIDMENU.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "estimating/programs/calckav.h"
#include "standins/demo_data.h"
#include "standins/kavmenu.h"
#include "support/screen_price.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane::estimating {
namespace {

using testing::PriceOnLine;

class DemoRoad : public ::testing::Test {
 protected:
  DemoRoad() : shop_(fs::temp_directory_path() / ("calc-demo-" + std::to_string(::getpid()))) {
    fs::remove_all(shop_);
    standins::demo::WriteDemoShop(shop_, Date{2024, 3, 15});
  }
  ~DemoRoad() override { fs::remove_all(shop_); }

  fs::path shop_;
};

TEST_F(DemoRoad, SampleBookletPricesOnTheCalculationScreen) {
  const fs::path shop = shop_;
  testing::TestSession t([&shop](Settings& s) {
    s.drives['C'] = shop.string();
    s.dataPath = "C:\\DATA\\";
    s.jobPath = "C:\\DATA\\";
  });
  t.Run([](Session& s) { ASSERT_TRUE(standins::LoadSampleJob(s)); });

  t.console().AddKey(kit::kEscKey);
  EXPECT_EQ(t.Run([](Session& s) { RunCalckav(s); }).program, "BIDMENU");
  const std::string screen = t.screen().TextDump();
  EXPECT_NE(screen.find("ESTIMATED PRICE (Less Tax) FOR:"), std::string::npos) << screen;
  const long cover = PriceOnLine(screen, "COVER");
  const long inside = PriceOnLine(screen, "INSIDE");
  EXPECT_GT(cover, 0) << screen;
  EXPECT_GT(inside, 0) << screen;
  EXPECT_EQ(PriceOnLine(screen, "TOTAL="), cover + inside) << screen;
  // No file message and no error line on the way.
  EXPECT_EQ(screen.find("NOT FOUND"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ERROR"), std::string::npos) << screen;
}

}  // namespace
}  // namespace torvane::estimating
