// The demo shop's past: HSTFILE.EST and QTFILE.EST hold the cases the
// history listings are shown with.  Records are read at this file's own
// offsets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/record_layout.h"
#include "standins/demo_data.h"
#include "support/file_bytes.h"
#include "support/session.h"

namespace torvane::standins::demo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecord = 220;

struct StoredPart {
  char status;
  std::string code, description, title;
  float jobNumber, quoteNumber, quantity;
};

// The header's count and the first record of every block of `block`
// records.
std::pair<float, std::vector<StoredPart>> ReadArchive(const fs::path& file, std::size_t block) {
  const std::vector<std::uint8_t> bytes = testing::ReadFileBytes(file);
  const auto text = [&](std::size_t at, std::size_t width) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
  };
  std::vector<StoredPart> parts;
  for (std::size_t at = kRecord; at + kRecord <= bytes.size(); at += block * kRecord) {
    parts.push_back({static_cast<char>(bytes[at]), text(at + 1, 9), text(at + 64, 25),
                     text(at + 193, 25), layout::LoadFloat32(bytes, at + 32),
                     layout::LoadFloat32(bytes, at + 36), layout::LoadFloat32(bytes, at + 89)});
  }
  return {layout::LoadFloat32(bytes, 0), parts};
}

TEST(DemoHistory, TheHistoryAndTheSavedQuotesHoldTheCasesTheListingsShow) {
  const testing::TestSession scratch;  // its folder, removed afterwards
  const fs::path tmp = scratch.dir();
  WriteDemoShop(tmp / "shop", Date{2024, 3, 15});
  const auto [jobHeader, jobs] = ReadArchive(tmp / "shop/DATA/HSTFILE.EST", 13);
  EXPECT_EQ(jobHeader, static_cast<float>(1 + 13 * jobs.size()));
  EXPECT_GE(jobs.size(), 55u);
  EXPECT_LE(jobs.size(), 65u);
  std::map<char, int> statuses;
  std::map<float, int> partsOfJob;
  int blankCodes = 0, titledAsPart = 0;
  bool fraction = false;
  for (const StoredPart& p : jobs) {
    ++statuses[p.status];
    ++partsOfJob[p.jobNumber];
    EXPECT_LT(p.jobNumber, 24101.0f);  // below the job counter's first number
    if (p.code == std::string(9, ' ')) ++blankCodes;
    if (p.title == p.description) ++titledAsPart;
    if (p.quantity == 2500.6f) fraction = true;
  }
  EXPECT_EQ(statuses.count('B') + statuses.count('*') + statuses.count('C') + statuses.count(' '),
            4u);
  EXPECT_EQ(statuses['\0'], 1);
  EXPECT_EQ(statuses.size(), 5u);
  EXPECT_EQ(blankCodes, 1);
  EXPECT_EQ(titledAsPart, 1);
  EXPECT_TRUE(fraction);
  int threePartJobs = 0;
  for (const auto& [number, count] : partsOfJob) threePartJobs += count == 3;
  EXPECT_EQ(threePartJobs, 1);

  const auto [quoteHeader, quotes] = ReadArchive(tmp / "shop/DATA/QTFILE.EST", 10);
  EXPECT_EQ(quoteHeader, static_cast<float>(1 + 10 * quotes.size()));
  EXPECT_GE(quotes.size(), 3u);
  for (const StoredPart& q : quotes) {
    EXPECT_LT(q.quoteNumber, 1001.0f);  // below the quote counter's first number
    EXPECT_GT(q.quoteNumber, 0.0f);
  }
  EXPECT_EQ(quotes.front().status, 'B');
  // As a save leaves it: bytes 28 on blank.
  const auto header = testing::ReadFileBytes(tmp / "shop/DATA/QTFILE.EST");
  EXPECT_EQ(std::string(header.begin() + 28, header.begin() + 220), std::string(192, ' '));
}

}  // namespace
}  // namespace torvane::standins::demo
