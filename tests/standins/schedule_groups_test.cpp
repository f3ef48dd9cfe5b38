// The scheduling menu's step before SKEDRPT on the demo shop: the groups
// the recorded hand-over's block holds, with the demo's schedule and with
// none.  Positions are this file's own, counted from the extension's
// description.
#include "standins/schedule_groups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "kit/keyboard.h"
#include "platform/record_layout.h"
#include "standins/demo_data.h"
#include "standins/standins.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane::standins {
namespace {

using testing::TestSession;

float GroupOf(const SharedBlock& b, int centre) {
  return b.Float32(layout::Float32("at", 124 + 4 * static_cast<std::size_t>(centre)));
}

class ScheduleMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    shop_ = fs::temp_directory_path() / ("schedule-menu-" + std::to_string(::getpid()));
    fs::remove_all(shop_);
    demo::WriteDemoShop(shop_, Date{2026, 12, 21});
    const fs::path shop = shop_;
    t_ = std::make_unique<TestSession>([shop](Settings& s) {
      s.drives['C'] = shop.string();
      s.dataPath = "C:\\DATA\\";
      s.jobPath = "C:\\DATA\\";
    });
  }
  void TearDown() override {
    t_.reset();
    fs::remove_all(shop_);
  }
  TestSession::Outcome Schedule() {
    t_->console().AddKeys({"1"});
    return t_->Run([](Session& s) { RunMenu(s, MenuNamed("SCHEDULE")); });
  }

  fs::path shop_;
  std::unique_ptr<TestSession> t_;
};

TEST_F(ScheduleMenu, FillsTheCentreGroupsFromTheCapacityFileBeforeSkedrpt) {
  ASSERT_EQ(Schedule().program, "SKEDRPT");
  const SharedBlock& b = t_->block();
  EXPECT_GE(b.storedLength(), 308u);
  // Pasteups are manned from layouts; every other centre is its own group,
  // also those not in use.
  EXPECT_EQ(GroupOf(b, 3), 2.0f);
  for (int c : {0, 1, 2, 4, 11, 12, 22, 45}) EXPECT_EQ(GroupOf(b, c), static_cast<float>(c)) << c;
}

TEST_F(ScheduleMenu, WithNoScheduleOrAnotherCentreOutOfRangeEachCentreIsItsOwn) {
  // A man-hours centre beyond 45 groups nothing.
  {
    std::fstream av(shop_ / "DATA" / "AV261221.EST",
                    std::ios::in | std::ios::out | std::ios::binary);
    std::vector<std::uint8_t> centre(2);
    layout::StoreInt16(centre, 0, 46);
    av.seekp(80 * 4 + 38);  // period 1, centre 4
    av.write(reinterpret_cast<const char*>(centre.data()), 2);
  }
  ASSERT_EQ(Schedule().program, "SKEDRPT");
  EXPECT_EQ(GroupOf(t_->block(), 4), 4.0f);
  EXPECT_EQ(GroupOf(t_->block(), 3), 2.0f);

  fs::resize_file(shop_ / "DATA" / "SCHDATE.EST", 0);
  t_->block().SetFloat32(layout::Float32("at", 124 + 4 * 3), 9);
  ASSERT_EQ(Schedule().program, "SKEDRPT");
  for (int c = 0; c <= 45; ++c) EXPECT_EQ(GroupOf(t_->block(), c), static_cast<float>(c)) << c;
}

}  // namespace
}  // namespace torvane::standins
