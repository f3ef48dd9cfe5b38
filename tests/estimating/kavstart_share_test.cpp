// KAVSTART against another workstation that holds the pass file: a second
// process (plat_holder) keeps PASSB.EST open denying writers.

#include <gtest/gtest.h>

#include <string>

#include "kavstart_test_util.h"
#include "support/other_workstation.h"

namespace torvane::estimating::kavtest {
namespace {

// The other workstation: plat_holder keeps `path` open in `mode` until it
// is destroyed.  `state` is its first line ("held W", ...).
struct OtherWorkstation {
  OtherWorkstation(const std::filesystem::path& path, ShareMode mode)
      : holder(TORVANE_TEST_BIN_DIR, path, mode), state(holder.ReadLine()) {}
  testing::OtherWorkstation holder;
  std::string state;
};

TEST_F(KavstartTest, PassFileHeldByAnotherWorkstationShowsTheLockedScreenThenBidmenu) {
  ByteFile pass = NewPass();
  PutSaved(pass, 1, AcmeSaved());
  WritePass(pass);
  OtherWorkstation other(PassPath(), ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(other.state, "held W");

  RunUntilWaiting();  // at the error screen's key
  EXPECT_EQ(Row(12).rfind(" ERROR 70  IN LINE ", 0), 0u) << Row(12);
  EXPECT_EQ(Row(12).substr(Row(12).size() - 12), " OF KAVSTART") << Row(12);
  EXPECT_EQ(Row(13), "    Error attempting to open a LOCKED file");
  EXPECT_EQ(Row(14), " Press Any Key to Continue");
  for (int row : {1, 2, 10, 11, 23}) EXPECT_EQ(Row(row), "") << row;

  KavstartRun again;
  again.WritePass(pass);
  OtherWorkstation stillHeld(again.PassPath(), ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(stillHeld.state, "held W");
  again.keys().Type("1");  // the error screen's key, not a menu choice
  EXPECT_EQ(again.RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(again.Pass(), pass);
}

TEST_F(KavstartTest, CustomerFileHeldByAnotherWorkstationIsStillRead) {
  // The customer file is opened for shared reading, so a workstation that
  // maintains customers, denying other writers, never blocks an estimate.
  OtherWorkstation other(t.dir() / "CUSTOMER.REC", ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(other.state, "held W");
  keys().Type("1");
  keys().Type("ZENITH");
  keys().AddKeys({kEnter, kEnter, kEnter});  // the code; ship-to unchanged; no change
  EXPECT_EQ(RunToHandOver().program, "KAVMENU");
  const ByteFile pass = Pass();
  EXPECT_EQ(std::string(pass.begin() + At(1, 1, 1), pass.begin() + At(1, 1, 30)),
            "ZENITH   ZENITH TOOL         ");
}

}  // namespace
}  // namespace torvane::estimating::kavtest
