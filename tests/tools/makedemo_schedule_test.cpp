// The demo shop's calculated schedule and costed jobs, read at this file's
// own offsets: the sizes, the period dates by the label rule, the hours
// available and used, the keys against the job file, and the checker
// catching damage to each.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/record_layout.h"
#include "standins/demo_data.h"
#include "support/file_bytes.h"

namespace torvane::standins::demo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr Date kDate{2026, 12, 21};
constexpr std::size_t kCapacity = 80, kEntry = 50, kKey = 14, kJob = 220;

std::string Text(const Bytes& b, std::size_t at, std::size_t width) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                     b.begin() + static_cast<std::ptrdiff_t>(at + width));
}
std::size_t CapacityAt(int period, int centre) {
  return static_cast<std::size_t>((period - 1) * 45 + centre) * kCapacity;
}

void Overwrite(const fs::path& file, std::size_t at, const Bytes& bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(at));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
Bytes FloatBytes(float v) {
  Bytes b(4);
  layout::StoreFloat32(b, 0, v);
  return b;
}

class DemoSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "makedemo-sched-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    tmp_ = templ;
    WriteDemoShop(tmp_ / "shop", kDate);
    data_ = tmp_ / "shop" / "DATA";
  }
  void TearDown() override { fs::remove_all(tmp_); }
  Bytes Read(const char* name) const { return testing::ReadFileBytes(data_ / name); }
  fs::path tmp_, data_;
};

TEST_F(DemoSchedule, TheFilesTheCalculationLeavesForTheDemoDate) {
  EXPECT_EQ(VerifyDemoShop(tmp_ / "shop"), std::vector<std::string>{});
  const Bytes date = Read("SCHDATE.EST");
  EXPECT_EQ(Text(date, 0, 16), std::string(8, '\0') + "20261221");

  const Bytes av = Read("AV261221.EST");
  ASSERT_EQ(av.size(), 856u * kCapacity);
  EXPECT_EQ(layout::LoadInt16(av, 10), 1);  // in use
  // The first day of every period's label span.
  const std::map<int, std::string> starts = {
      {1, "20261221"},  {2, "20261222"},  {11, "20261231"}, {12, "20270101"}, {14, "20270103"},
      {15, "20270104"}, {16, "20270112"}, {17, "20270120"}, {18, "20270220"}, {19, "20270323"}};
  for (const auto& [p, day] : starts) {
    for (int c : {1, 12, 45}) EXPECT_EQ(Text(av, CapacityAt(p, c), 8), day) << p << " " << c;
  }
  // Press 1 has two machines: 2 x 8 and 2 x 2 hours a day, 8 days in period 15.
  const std::size_t press = CapacityAt(15, 12);
  EXPECT_EQ(layout::LoadInt16(av, press + 20), 2);
  EXPECT_EQ(layout::LoadFloat32(av, press + 22), 128.0f);
  EXPECT_EQ(layout::LoadFloat32(av, press + 26), 32.0f);
  EXPECT_EQ(layout::LoadFloat32(av, press + 30), 128.0f);
  // Folding, one machine, period 19 of 91 days.
  EXPECT_EQ(layout::LoadFloat32(av, CapacityAt(19, 22) + 22), 728.0f);
  // Pasteups are manned from layouts; every other centre from itself.
  EXPECT_EQ(layout::LoadInt16(av, CapacityAt(1, 3) + 38), 2);
  EXPECT_EQ(layout::LoadInt16(av, CapacityAt(1, 12) + 38), 12);
  // Bindery operation 24 has no name: no machines, no hours.
  EXPECT_EQ(layout::LoadInt16(av, CapacityAt(1, 45) + 20), 0);
  EXPECT_EQ(layout::LoadFloat32(av, CapacityAt(1, 45) + 22), 0.0f);

  // The used hours are the sums of JOBSCH.EST's entries, record by record.
  const Bytes all = Read("JOBSCH.EST");
  const float last = layout::LoadFloat32(all, 0);
  ASSERT_EQ(static_cast<float>(all.size() / kEntry), last);
  std::map<std::pair<std::string, int>, std::pair<double, double>> used;
  for (std::size_t at = kEntry; at < all.size(); at += kEntry) {
    auto& u = used[{Text(all, at, 8), layout::LoadInt16(all, at + 8)}];
    u.first += layout::LoadFloat32(all, at + 12);
    u.second += layout::LoadFloat32(all, at + 16);
  }
  ASSERT_GT(used.size(), 5u);
  for (int p = 1; p <= 19; ++p) {
    for (int c = 1; c <= 45; ++c) {
      const std::size_t at = CapacityAt(p, c);
      const auto u = used.find({Text(av, at, 8), c});
      const double s = u == used.end() ? 0 : u->second.first;
      const double o = u == used.end() ? 0 : u->second.second;
      EXPECT_EQ(layout::LoadFloat32(av, at + 40), static_cast<float>(s)) << p << " " << c;
      EXPECT_EQ(layout::LoadFloat32(av, at + 48), static_cast<float>(o)) << p << " " << c;
    }
  }

  // DCDKEY.EST: keys ascending, each leading to its part's first record.
  const Bytes keys = Read("DCDKEY.EST");
  const Bytes jobs = Read("JBFILE.EST");
  ASSERT_EQ(static_cast<float>(keys.size() / kKey), layout::LoadFloat32(keys, 0));
  double previous = 0;
  for (std::size_t at = kKey; at < keys.size(); at += kKey) {
    const double key = std::stod(Text(keys, at + 4, 9));
    EXPECT_GT(key, previous);
    previous = key;
    const auto record = static_cast<std::size_t>(layout::LoadFloat32(keys, at));
    const std::size_t first = (record - 1) * kJob;
    const double job = layout::LoadFloat32(jobs, first + 32);
    EXPECT_EQ(10 * job + layout::LoadInt16(jobs, first + 218) - 1, key);
    EXPECT_NE(std::string("BHS*").find(static_cast<char>(jobs[first])), std::string::npos);
  }
  // The open jobs waiting to be costed lead the keys (the booklet's cover
  // first); the three-part job's first part leads the keys of the costed
  // jobs after them.
  EXPECT_NE(Text(keys, kKey, kKey).find("239010"), std::string::npos);
  bool costedFirst = false;
  for (std::size_t at = kKey; at < keys.size() && !costedFirst; at += kKey) {
    const double key = std::stod(Text(keys, at + 4, 9));
    if (key < 239110) continue;
    EXPECT_EQ(key, 239110);
    costedFirst = true;
  }
  EXPECT_TRUE(costedFirst);

  // One gang of two jobs at one centre.
  const Bytes gang = Read("DCDGANG.EST");
  ASSERT_EQ(gang.size(), 2 * kEntry);
  EXPECT_EQ(layout::LoadFloat32(gang, 0), 2.0f);
  EXPECT_NE(layout::LoadFloat32(gang, kEntry + 4), layout::LoadFloat32(gang, kEntry + 12));
}

TEST_F(DemoSchedule, TheCostedJobsInTheJobFile) {
  const Bytes jobs = Read("JBFILE.EST");
  const auto header = static_cast<std::size_t>(layout::LoadFloat32(jobs, 0));
  ASSERT_EQ(header * kJob, jobs.size());
  std::map<float, int> partsOf;
  int closed = 0, billedZero = 0;
  for (std::size_t at = kJob; at < jobs.size(); at += 13 * kJob) {
    const float job = layout::LoadFloat32(jobs, at + 32);
    if (job < 23911) continue;
    ++partsOf[job];
    const char status = static_cast<char>(jobs[at]);
    if (status == 'C' || status == 'I') {
      ++closed;
      if (layout::LoadDouble(jobs, at + 173) == 0) ++billedZero;
    }
  }
  EXPECT_EQ(partsOf.size(), 12u);
  EXPECT_EQ(partsOf.at(23911), 3);
  int parts = 0;
  for (const auto& [job, n] : partsOf) parts += n;
  EXPECT_EQ(parts, 23);
  EXPECT_EQ(closed, 10);
  EXPECT_EQ(billedZero, 1);
}

TEST_F(DemoSchedule, VerifyFindsDamage) {
  const struct {
    const char* name;
    const char* file;
    std::size_t at;
    Bytes bytes;
    const char* expected;
  } kCases[] = {
      {"used hours", "AV261221.EST", CapacityAt(1, 1) + 40, FloatBytes(99.5f), "used hours"},
      {"a period date", "AV261221.EST", CapacityAt(16, 7),
       Bytes{'2', '0', '2', '7', '0', '1', '1', '3'}, "does not start on the day"},
      {"a key", "DCDKEY.EST", kKey + 4, Bytes{'9', '9', '9', '9', '9', '9', '9', ' ', ' '},
       "DCDKEY.EST"},
      {"a gang", "DCDGANG.EST", kEntry + 12, FloatBytes(12345), "DCDGANG.EST"},
      {"a sort entry", "SORTF.EST", 30 + 12, FloatBytes(12345), "SORTF.EST"},
      // Hours no entry of the demo holds.
      {"an entry", "JOBSCH.EST", kEntry + 12, FloatBytes(7.125f), "JOBSCH.EST"},
  };
  for (const auto& c : kCases) {
    const fs::path shop = tmp_ / c.name;
    fs::copy(tmp_ / "shop", shop, fs::copy_options::recursive);
    Overwrite(shop / "DATA" / c.file, c.at, c.bytes);
    const std::vector<std::string> problems = VerifyDemoShop(shop);
    ASSERT_FALSE(problems.empty()) << c.name;
    bool named = false;
    for (const std::string& p : problems) named = named || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(named) << c.name << ": " << problems.front();
  }
}

}  // namespace
}  // namespace torvane::standins::demo
