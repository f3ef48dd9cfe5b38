// The demo shop's road, headless: the KAVMENU stand-in loads the sample
// booklet into the pass file, then CALCKAV prices it from the demo's rate
// files and inventory and shows the price screen; ESC returns to BIDMENU.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "estimating/calckav.h"
#include "standins/demo_data.h"
#include "standins/kavmenu.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane::estimating {
namespace {

// The price on the screen row holding `text`, in cents; -1 when none.
long PriceOnRow(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return -1;
  const std::string row = screen.substr(at, screen.find('\n', at) - at);
  std::smatch m;
  if (!std::regex_search(row, m, std::regex(R"(\$(\d+)\.(\d\d))"))) return -1;
  return std::stol(m[1]) * 100 + std::stol(m[2]);
}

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
  const long cover = PriceOnRow(screen, "COVER");
  const long inside = PriceOnRow(screen, "INSIDE");
  EXPECT_GT(cover, 0) << screen;
  EXPECT_GT(inside, 0) << screen;
  EXPECT_EQ(PriceOnRow(screen, "TOTAL="), cover + inside) << screen;
  // No file message and no error line on the way.
  EXPECT_EQ(screen.find("NOT FOUND"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ERROR"), std::string::npos) << screen;
}

}  // namespace
}  // namespace torvane::estimating
