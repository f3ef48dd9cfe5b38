// The number counters: drawing from a missing, a sound and a damaged
// counter, and two workstations drawing at the same time.
#include "standins/counter_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/platform_config.h"
#include "support/other_workstation.h"

namespace fs = std::filesystem;

namespace torvane::standins {
namespace {

using namespace std::chrono_literals;

// Each test gets its own temporary directory, mapped as drive C, so the draw works on a real file
// there. No counter is written at first: a test that draws before Write meets a missing one.
class Counter : public ::testing::Test {
 protected:
  Counter() {
    std::string templ = (fs::temp_directory_path() / "counter-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = templ;
    config_.drives['C'] = dir_;
  }
  ~Counter() override { fs::remove_all(dir_); }

  fs::path Path() const { return dir_ / "JOBCOUNT.DAT"; }
  void Write(float v) const {
    // The stream is a temporary, closed at the end of the statement, so the four bytes are in the
    // file before the next draw.
    std::ofstream(Path(), std::ios::binary).write(reinterpret_cast<const char*>(&v), 4);
  }
  std::vector<char> Bytes() const {
    std::ifstream in(Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  float Value() const {
    const std::vector<char> b = Bytes();
    float v = 0;
    // A file of another length gives 0, a value no caller here expects.
    if (b.size() == 4) std::memcpy(&v, b.data(), 4);
    return v;
  }
  CounterDraw Draw(std::chrono::milliseconds patience = 0ms) const {
    return DrawNumberFromCounter(PathResolver(config_), "C:\\JOBCOUNT.DAT", patience);
  }

  fs::path dir_;
  PlatformConfig config_;
};

TEST_F(Counter, AMissingCounterIsCreatedAndCountsFromZero) {
  const CounterDraw d = Draw();
  EXPECT_EQ(d.outcome, CounterDraw::Outcome::kDrawn);
  EXPECT_EQ(d.number, 1.0f);
  // 1.0 as a little-endian single: 3F800000 from its lowest byte up.
  EXPECT_EQ(Bytes(), (std::vector<char>{0, 0, static_cast<char>(0x80), 0x3F}));
}

TEST_F(Counter, DrawsTheNextNumberUpToTheLastASingleCanCount) {
  for (float last : {0.0f, 24100.0f, 16777213.0f}) {
    Write(last);
    const CounterDraw d = Draw();
    EXPECT_EQ(d.outcome, CounterDraw::Outcome::kDrawn) << last;
    EXPECT_EQ(d.number, last + 1);
    EXPECT_EQ(Value(), last + 1);
  }
}

TEST_F(Counter, AValueThatIsNoCountIsRefusedAndLeftAsItIs) {
  // 16777215 is whole, but the number after it is 2^24, where adding 1 to a single no longer
  // changes it. The files are compared as bytes because a NaN never equals itself.
  for (float bad : {1.5f, -1.0f, 16777215.0f, 3e9f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    Write(bad);
    const std::vector<char> before = Bytes();
    const CounterDraw d = Draw();
    EXPECT_EQ(d.outcome, CounterDraw::Outcome::kNotACount) << bad;
    EXPECT_EQ(Bytes(), before) << bad;
  }
}

TEST_F(Counter, AnotherWorkstationHoldingItIsWaitedForThenReported) {
  Write(7);
  {
    testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, Path(), ShareMode::kReadShared);
    // The draw must not start before the other process reports its hold.
    ASSERT_EQ(other.ReadLine().rfind("held", 0), 0u);
    EXPECT_EQ(Draw(100ms).outcome, CounterDraw::Outcome::kHeldElsewhere);
    EXPECT_EQ(Value(), 7.0f);
  }
  EXPECT_EQ(Draw(100ms).number, 8.0f);  // the holder gone, the number is drawn
}

// Two workstations drawing at once never get the same number, and every
// number drawn is counted.
TEST_F(Counter, TwoProcessesDrawingAtOnceGetDifferentNumbers) {
  Write(100);
  constexpr int kDraws = 40;
  int pipes[2][2];
  pid_t pids[2];
  // The parent closes its write end before the next fork; with it open, the reads below would
  // never see the end of the pipe.
  for (int c = 0; c < 2; ++c) {
    ASSERT_EQ(::pipe(pipes[c]), 0);
    pids[c] = ::fork();
    ASSERT_GE(pids[c], 0);
    // The child leaves by _exit, so the fixture's destructor cannot delete the directory under the
    // other processes.
    if (pids[c] == 0) {
      ::close(pipes[c][0]);
      for (int i = 0; i < kDraws; ++i) {
        const CounterDraw d = Draw(5000ms);
        // A failed draw is sent as -1, which then sorts lowest and fails the check for 101.
        const float n = d.outcome == CounterDraw::Outcome::kDrawn ? d.number : -1.0f;
        if (::write(pipes[c][1], &n, sizeof n) != sizeof n) ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(pipes[c][1]);
  }
  std::multiset<float> drawn;
  for (int c = 0; c < 2; ++c) {
    float n;
    while (::read(pipes[c][0], &n, sizeof n) == sizeof n) drawn.insert(n);
    ::close(pipes[c][0]);
    int status = 0;
    ::waitpid(pids[c], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_EQ(drawn.size(), 2u * kDraws);
  std::set<float> distinct(drawn.begin(), drawn.end());
  EXPECT_EQ(distinct.size(), drawn.size());
  EXPECT_EQ(*distinct.begin(), 101.0f);
  // 80 distinct whole numbers from 101 to 180 leave no gap.
  EXPECT_EQ(*distinct.rbegin(), 100.0f + 2 * kDraws);
  EXPECT_EQ(Value(), 100.0f + 2 * kDraws);
}

}  // namespace
}  // namespace torvane::standins
