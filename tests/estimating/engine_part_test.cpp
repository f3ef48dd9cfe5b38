// Whole parts priced through the engine from files on disk: the rate files,
// the inventory and the pass file, read the way the calculation program
// reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine_test_util.h"
#include "estimate_test_util.h"
#include "estimating/centres.h"
#include "estimating/engine.h"
#include "estimating/inventory.h"
#include "estimating/pass_file.h"
#include "estimating/rate_source.h"
#include "platform/platform_config.h"
#include "standins/demo_data.h"

namespace torvane::estimating {
namespace {

// The calculation program's wiring over a data directory.
struct FileCalculation {
  FileCalculation(const PathResolver& resolver, const std::string& dataPath)
      : rates(resolver, dataPath),
        inventory(OpenInventoryFiles(resolver, dataPath)),
        paper(inventory),
        calc(kCalcKavPolicy, StandardCostCentres(), rates, paper, messages, sink) {
    calc.ReadOutFactors();
  }
  FileRateSource rates;
  InventoryFiles inventory;
  InventoryPaperPrice paper;
  RecordedMessages messages;
  NoSink sink;
  PriceCalculation calc;
};

TEST(DemoBooklet, BothPartsPriceWithoutAnError) {
  ScratchDataDir scratch;
  const std::filesystem::path shop = scratch.dir() / "shop";
  standins::demo::WriteDemoShop(shop, Date{2026, 1, 2});
  PlatformConfig config;
  config.drives['C'] = shop;
  const PathResolver resolver(config);
  const std::string dataPath = "C:\\DATA\\";

  // Opening the pass file closes every file, so it comes first, as in the
  // calculation program.
  const RecordFile pass = OpenPassFile(resolver, dataPath, kPassFileName);
  FileCalculation fc(resolver, dataPath);
  for (int part = 1; part <= standins::demo::kSamplePartCount; ++part) {
    const PartResults& r = fc.calc.CostPart(pass, part, 1.0);
    EXPECT_GT(r.SumOfRoundedTotals(), 0) << "part " << part;
    EXPECT_GE(r.runsCosted, 1) << "part " << part;
    // A press run that is costed has its paper and its press time.
    EXPECT_GT(r.PressLine(1, 4).total, 0) << "part " << part;
    EXPECT_GT(r.PressLine(1, 5).total, 0) << "part " << part;
  }
  // The inside part's stock is in the demo inventory: no not-found notice.
  EXPECT_EQ(fc.messages.lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace torvane::estimating
