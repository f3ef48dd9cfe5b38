// The job ticket's rates as the program that starts JOB leaves them in the
// block (HUBMENU's filling from the demo shop's rate files) against the
// calculation program's source reading the same files: every value the
// centres take is the same, field by field.
#include "documents/job_rates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "documents/block_rates.h"
#include "platform/path_resolver.h"
#include "platform/platform_config.h"
#include "standins/demo_data.h"
#include "standins/hub_job.h"
#include "support/job_fixtures.h"
#include "support/session.h"

namespace torvane::documents {
namespace {

using estimating::PlateRateRecord;

void ExpectSamePlates(const PlateRateRecord& job, const PlateRateRecord& file, std::size_t kinds,
                      std::size_t tables) {
  EXPECT_EQ(job.annualCost, file.annualCost);
  EXPECT_EQ(job.rateDivisorA, file.rateDivisorA);
  EXPECT_EQ(job.rateDivisorB, file.rateDivisorB);
  EXPECT_EQ(job.labourRate, file.labourRate);
  EXPECT_EQ(job.hourlyAddOn, file.hourlyAddOn);
  EXPECT_EQ(job.efficiencyPercent, file.efficiencyPercent);
  EXPECT_EQ(job.markupAPercent, file.markupAPercent);
  EXPECT_EQ(job.markupBPercent, file.markupBPercent);
  for (std::size_t i = 0; i < tables; ++i) EXPECT_EQ(job.plateTable[i], file.plateTable[i]) << i;
  for (std::size_t i = 0; i < kinds; ++i) EXPECT_EQ(job.plateName[i], file.plateName[i]) << i;
}

TEST(JobRateSource, TheHubsBlockGivesWhatTheRateFilesGive) {
  testing::TestSession t;
  const std::filesystem::path shop = t.dir() / "shop";
  standins::demo::WriteDemoShop(shop, Date{2024, 3, 15});
  PlatformConfig config;
  config.drives['C'] = shop;
  const PathResolver resolver(config);
  const std::string dataPath(standins::demo::kDosDataPath);
  SharedBlock block;
  block.Declare(testing::kJobBlockLength);
  documents::StoreBlockRates(block, documents::JobRateSlots(),
                             documents::RatesFromFiles(resolver, dataPath));

  JobRateSource job(resolver, dataPath, block);
  estimating::FileRateSource files(resolver, dataPath);

  EXPECT_EQ(job.OutFactors(), files.OutFactors());
  const auto jobTypes = job.Typesetting();
  const auto fileTypes = files.Typesetting();
  ASSERT_TRUE(jobTypes && fileTypes);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    const auto& a = (*jobTypes)[k];
    const auto& b = (*fileTypes)[k];
    EXPECT_EQ(a.hourlyRate, b.hourlyRate);
    EXPECT_EQ(a.hourlyCost1, b.hourlyCost1);
    EXPECT_EQ(a.hourlyCost2, b.hourlyCost2);
    EXPECT_EQ(a.unitsPerHour, b.unitsPerHour);
    EXPECT_EQ(a.markupBPercent, b.markupBPercent);
    EXPECT_EQ(a.markupAPercent, b.markupAPercent);
  }

  estimating::PressParameters a, b;
  job.LoadPressParameters(a);
  files.LoadPressParameters(b);
  {
    SCOPED_TRACE("plates");
    ExpectSamePlates(a.plates, b.plates, 4, 8);
  }
  {
    // The block keeps the plate sets' impressions of sizes 1 to 3 and
    // their three names: all the record's table the calculation reads.
    SCOPED_TRACE("plate sets");
    ExpectSamePlates(a.plateSets, b.plateSets, 3, 3);
  }
  for (std::size_t m = 0; m < 4; ++m) {
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_EQ(a.maskPrices[m][j].bits(), b.maskPrices[m][j].bits()) << m << " " << j;
    }
  }
  EXPECT_EQ(a.stepRepeat.stepRepeatParam, b.stepRepeat.stepRepeatParam);
  EXPECT_EQ(a.stepRepeat.annualCost, 0.0);  // the block has no slot for it
  EXPECT_EQ(a.coverage.coverageFactor, b.coverage.coverageFactor);
  EXPECT_EQ(a.ink.runCodeFactor, b.ink.runCodeFactor);
  EXPECT_EQ(a.ink.inkPrice, b.ink.inkPrice);
  EXPECT_EQ(a.ink.runCodeDivisor, b.ink.runCodeDivisor);
  EXPECT_EQ(a.ink.inkMileage, b.ink.inkMileage);
  EXPECT_EQ(a.ink.MarkupBPercent(), b.ink.MarkupBPercent());
  EXPECT_EQ(a.ink.MarkupAPercent(), b.ink.MarkupAPercent());
  EXPECT_EQ(a.ink.SecondSidePerMille(), b.ink.SecondSidePerMille());
  EXPECT_EQ(a.ink.washUpInk, b.ink.washUpInk);
  EXPECT_EQ(a.ink.washUpDivisor, b.ink.washUpDivisor);
  EXPECT_EQ(a.paper.paperParam3, b.paper.paperParam3);
  EXPECT_EQ(a.paper.paperParam4, b.paper.paperParam4);

  // The comparison means something only if the demo's files hold values.
  EXPECT_NE(b.plates.labourRate, 0.0f);
  EXPECT_NE(b.ink.inkPrice[0], 0);
  EXPECT_NE(b.stepRepeat.stepRepeatParam[0], 0.0f);
  EXPECT_NE(b.maskPrices[0][0].value(), 0.0f);
}

}  // namespace
}  // namespace torvane::documents
