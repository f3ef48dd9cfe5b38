// The demo shop's jobs waiting to be costed (JBFILE.EST), its costing rates
// (COSTRATE.TXT) and the checker catching damage to either.  Records are
// read at this file's own offsets.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/record_layout.h"
#include "standins/demo_data.h"
#include "support/file_bytes.h"
#include "support/session.h"

namespace torvane::standins::demo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRec = 220;
constexpr std::size_t kBlock = 13 * kRec;

class DemoJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    shop_ = scratch_.dir() / "shop";
    WriteDemoShop(shop_, Date{2024, 3, 15});
    jobs_ = testing::ReadFileBytes(shop_ / "DATA/JBFILE.EST");
    ASSERT_GE(jobs_.size(), kRec);
  }

  std::size_t Blocks() const { return (jobs_.size() - kRec) / kBlock; }
  // Byte `offset` of record k (1..13) of block m (0..).
  std::size_t At(std::size_t m, int k, std::size_t offset) const {
    return kRec + m * kBlock + static_cast<std::size_t>(k - 1) * kRec + offset;
  }
  float Single(std::size_t m, int k, std::size_t offset) const {
    return layout::LoadFloat32(jobs_, At(m, k, offset));
  }
  double Double(std::size_t m, int k, std::size_t offset) const {
    double v;
    std::memcpy(&v, jobs_.data() + At(m, k, offset), 8);
    return v;
  }
  int Int(std::size_t m, int k, std::size_t offset) const {
    return layout::LoadInt16(jobs_, At(m, k, offset));
  }
  std::string Text(std::size_t m, int k, std::size_t offset, std::size_t width) const {
    const auto first = jobs_.begin() + static_cast<std::ptrdiff_t>(At(m, k, offset));
    return std::string(first, first + static_cast<std::ptrdiff_t>(width));
  }
  std::string Trim(std::string s) const {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  testing::TestSession scratch_;  // its folder, removed afterwards
  fs::path shop_;
  std::vector<std::uint8_t> jobs_;
};

TEST_F(DemoJobs, TheOpenJobsAreWholePartsOfKnownCustomersBelowTheFirstNewJob) {
  // The jobs waiting to be costed come first; the jobs costed for the
  // variance and schedule reports follow them.
  ASSERT_GE(Blocks(), 8u);
  EXPECT_EQ(jobs_.size(), kRec * (1 + 13 * Blocks()));
  EXPECT_EQ(layout::LoadFloat32(jobs_, 0), static_cast<float>(1 + 13 * Blocks()));

  struct Part {
    float job;
    char status;
    int partNumber, partCount;
    const char* description;
  };
  const Part parts[] = {
      {23901, 'B', 1, 2, "BOOKLET COVER"},  {23901, '*', 2, 2, "BOOKLET INSIDE"},
      {23902, 'S', 1, 1, "RAFFLE TICKETS"}, {23903, 'H', 1, 1, "POSTCARDS"},
      {23905, 'B', 1, 1, "LETTERHEAD"},     {23906, 'B', 1, 3, "CATALOG COVER"},
      {23906, 'C', 2, 3, "CATALOG INSIDE"}, {23906, '*', 3, 3, "CATALOG INSERT"},
  };
  const std::vector<std::uint8_t> customers = testing::ReadFileBytes(shop_ / "DATA/CUSTOMER.REC");
  for (std::size_t m = 0; m < 8; ++m) {
    const Part& p = parts[m];
    SCOPED_TRACE(p.description);
    EXPECT_EQ(static_cast<char>(jobs_[At(m, 1, 0)]), p.status);
    EXPECT_EQ(Single(m, 1, 32), p.job);
    EXPECT_EQ(Int(m, 1, 218), p.partNumber);
    EXPECT_EQ(Int(m, 1, 191), p.partCount);
    EXPECT_EQ(Trim(Text(m, 1, 64, 25)), p.description);
    // Below JOBCOUNT.DAT's first new job and none of the history's.
    EXPECT_LT(p.job, 24042.0f);
    // The customer's code is the one of its record in CUSTOMER.REC.
    const int record = Int(m, 1, 30);
    ASSERT_GE(record, 2);
    ASSERT_LE(static_cast<std::size_t>(record) * 356, customers.size());
    const std::string code(customers.begin() + (record - 1) * 356,
                           customers.begin() + (record - 1) * 356 + 9);
    EXPECT_EQ(Text(m, 1, 1, 9), code);
    // Only the part costed earlier has actual materials or billed prices.
    for (std::size_t slot = 0; slot < 25; ++slot) {
      if (p.status == 'C') continue;
      EXPECT_EQ(Single(m, 12, slot * 8 + 4), 0.0f) << slot + 1;
      EXPECT_EQ(Single(m, 13, slot * 8 + 4), 0.0f) << slot + 1;
    }
  }
  // The part costed earlier: its completion date, bill and billed quantity.
  EXPECT_EQ(Text(6, 1, 56, 8), "03-06-24");
  EXPECT_EQ(Double(6, 1, 173), 2624.61);
  EXPECT_EQ(Single(6, 13, 212), 1500.0f);
  EXPECT_EQ(Single(6, 12, 88 + 4), 282.24f);
  for (std::size_t m : {0u, 1u, 2u, 3u, 4u, 5u, 7u}) {
    EXPECT_EQ(Text(m, 1, 56, 8), std::string(8, ' '));
    EXPECT_EQ(Double(m, 1, 173), 0.0);
  }
}

TEST_F(DemoJobs, TheLetterheadIsExactlyTheOneTheRoadCosts) {
  const std::size_t m = 4;
  ASSERT_EQ(Single(m, 1, 32), 23905.0f);
  EXPECT_EQ(Trim(Text(m, 1, 125, 25)), "24# WHITE WOVE 17X22");
  EXPECT_EQ(Single(m, 1, 89), 5000.0f);
  EXPECT_EQ(Double(m, 1, 165), 412.50);
  EXPECT_EQ(Int(m, 1, 181), 0);        // discount
  EXPECT_EQ(Single(m, 1, 121), 0.0f);  // the shop's own paper
  EXPECT_EQ(Single(m, 1, 117), 40.0f);
  EXPECT_EQ(Int(m, 1, 161), 1);  // press 1 only
  EXPECT_EQ(Int(m, 1, 163), 0);
  EXPECT_EQ(Int(m, 1, 101), 1);  // repeat factor
  EXPECT_EQ(Int(m, 1, 153), 2);  // copies per sheet
  EXPECT_EQ(Int(m, 1, 155), 17000 - 32768);
  EXPECT_EQ(Int(m, 1, 157), 22000 - 32768);
  // No bindery operation in the twelve slots, no outside item.
  for (std::size_t s = 0; s < 7; ++s) EXPECT_EQ(Int(m, 4, s * 30 + 28), 0);
  for (std::size_t s = 0; s < 5; ++s) EXPECT_EQ(Int(m, 5, s * 30 + 28), 0);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(std::string("OED").find(static_cast<char>(jobs_[At(m, 7, i * 30)])),
              std::string::npos);
    EXPECT_EQ(Single(m, 7, i * 30 + 2), 0.0f);
  }
  // Hours in hundredths: slot 1 est 1.50 / actual 2.00 straight; slot 12 est
  // 3.00 / actual 3.25 straight and 0.50 overtime; nothing else.
  for (std::size_t slot = 1; slot <= 26; ++slot) {
    const std::size_t at = slot == 26 ? 212 : (slot - 1) * 8;
    const std::array<int, 4> hours = {Int(m, 11, at), Int(m, 11, at + 2), Int(m, 11, at + 4),
                                      Int(m, 11, at + 6)};
    const std::array<int, 4> expected = slot == 1    ? std::array<int, 4>{150, 0, 200, 0}
                                        : slot == 12 ? std::array<int, 4>{300, 0, 325, 50}
                                                     : std::array<int, 4>{0, 0, 0, 0};
    EXPECT_EQ(hours, expected) << "slot " << slot;
  }
  // Materials: 100.00 in slot 12, 12.00 in slot 13, no actual material.
  for (std::size_t slot = 1; slot <= 25; ++slot) {
    const float expected = slot == 12 ? 100.0f : slot == 13 ? 12.0f : 0.0f;
    EXPECT_EQ(Single(m, 12, (slot - 1) * 8), expected) << "slot " << slot;
    EXPECT_EQ(Single(m, 12, (slot - 1) * 8 + 4), 0.0f) << "slot " << slot;
  }
}

TEST_F(DemoJobs, TheCostingFilesAreLeftToActbilAndTheInsidesPaperIsCommitted) {
  EXPECT_FALSE(fs::exists(shop_ / "DATA/CURRENT.INV"));
  EXPECT_FALSE(fs::exists(shop_ / "DATA/DEPTTOT.EST"));
  // Stock 2040 is ITEM.INV record 6; 293.28 of paper at 112.80 a thousand
  // sheets is 2,600 sheets, 2.6 inventory units committed to the job.
  const std::vector<std::uint8_t> items = testing::ReadFileBytes(shop_ / "DATA/ITEM.INV");
  const std::size_t record = 6, length = 450;
  ASSERT_GE(items.size(), record * length);
  EXPECT_EQ(std::string(items.begin() + 5 * 450, items.begin() + 5 * 450 + 4), "2040");
  double committed;
  std::memcpy(&committed, items.data() + (record - 1) * length + 178 + 3 * 8, 8);
  EXPECT_NEAR(committed, 2.6, 1e-6);
}

TEST_F(DemoJobs, TheCostingRatesNameWhatTheRateFilesName) {
  const std::string rates = testing::ReadFileText(shop_ / "DATA/COSTRATE.TXT");
  for (const char* line : {"\nlabourRate 1 = 20.00\n",
                           "\nequipmentRate 11 = 8.00\n",
                           "\nlabourRate 12 = 24.00\n",
                           "\nequipmentRate 12 = 40.00\n",
                           "\nlabourRate 14 = 20.00\n",
                           "\nequipmentRate 14 = 18.00\n",
                           "\nlabourRate 22 = 15.00\n",
                           "\nequipmentRate 45 = 6.00\n",
                           "\nlabourRate 51 = 22.00\n",
                           "\nequipmentRate 51 = 0.00\n",
                           "\noverheadFactor 50 = 1.25\n",
                           "\nmarkupFactor 1 = 1.50\n",
                           "\novertimeFactor = 1.50\n",
                           "\ninventoryFactor = 1000\n",
                           "\npaperPriceColumn = 1\n",
                           "\ncameraOperationName 2 = \"HALFTONES\"\n",
                           "\ncameraSizeName 2 3 = \"20 X 24\"\n",
                           "\nplateName 1 = \"SMALL SET\"\n",
                           "\nstrippingItemName 1 = \"METAL\"\n",
                           "\nstrippingMaterialName 3 = \"RUBYLITH\"\n",
                           "\nbinderyOperationName 10 = \"NUMBERING\"\n",
                           "\nblackInkPrice 1 = 15\n",
                           "\nvarnishPrice = 9.00\n"}) {
    EXPECT_NE(rates.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(rates.find("labourRate 15 "), std::string::npos);    // no press 4
  EXPECT_EQ(rates.find("labourRate 46 "), std::string::npos);    // paper has no labour
  EXPECT_EQ(rates.find("markupFactor 51 "), std::string::npos);  // folded into slot 11
}

// Replaces the first `from` in a data file by `to`; an empty `from` stands
// for the file's first bytes.
void Damage(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = testing::ReadFileText(file);
  const std::size_t at = from.empty() ? 0 : text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.empty() ? to.size() : from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST_F(DemoJobs, VerifyCatchesADamagedJobFileOrRatesFile) {
  struct Case {
    const char* file;
    std::string from, to;
    const char* expected;
  };
  const Case cases[] = {
      // The header made 20: not 1 + 13 x the blocks.
      {"JBFILE.EST", "", std::string("\x00\x00\xA0\x41", 4),
       "JBFILE.EST: the header is not 1 + 13 x the parts the file holds"},
      // The letterhead's customer record number pointing at the header.
      {"JBFILE.EST", std::string("JOHNSON & REILLY LAW\x15\x00", 22),
       std::string("JOHNSON & REILLY LAW\x01\x00", 22),
       "JBFILE.EST record 54: the customer of job 23905 is not in CUSTOMER.REC"},
      {"COSTRATE.TXT", "\nlabourRate 12 = 24.00", "\nlabourRate 12 = 24.OO",
       "COSTRATE.TXT LINE 32: \"24.OO\" IS NOT A NUMBER"},
      {"COSTRATE.TXT", "\nlabourRate 12 = 24.00", "\nlabourRates 12 = 24.00",
       "COSTRATE.TXT LINE 32: NO FIELD NAMED \"labourRates\""},
      {"COSTRATE.TXT", "\nlabourRate 13 = 22.00", "\n#labourRate 13 = 22.00",
       "COSTRATE.TXT: department 13 has no labour rate"},
  };
  for (const Case& c : cases) {
    const fs::path dir = scratch_.dir() / (std::string(c.file) + c.expected).substr(0, 30);
    fs::remove_all(dir);
    WriteDemoShop(dir, Date{2024, 3, 15});
    EXPECT_EQ(VerifyDemoShop(dir), std::vector<std::string>{});
    Damage(dir / "DATA" / c.file, c.from, c.to);
    std::string all;
    for (const std::string& p : VerifyDemoShop(dir)) all += p + "\n";
    EXPECT_NE(all.find(c.expected), std::string::npos) << c.expected << "\n" << all;
  }
}

}  // namespace
}  // namespace torvane::standins::demo
