// DEVRPT1 and the other workstations, as real processes: while DEVRPT1
// waits at its menu it holds the job file, and a program that would write it
// (the costing program, a job being saved) is refused; a workstation holding
// the job file for writing keeps DEVRPT1 out with its error-70 screen, after
// which DEVRPT1 returns to COST.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devrpt_fixture.h"
#include "platform/record_file.h"
#include "support/other_workstation.h"
#include "support/run_error.h"
#include "support/terminal_run.h"

namespace torvane::testing::devrpt {
namespace {

namespace fs = std::filesystem;

class DevrptWorkstations : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    run_ = std::make_unique<TerminalRun>("devrpt-share");
    fs::create_directory(run_->dir() / "DATA");
    jobFile_ = run_->dir() / "DATA" / "JBFILE.EST";
    WriteJobFile(run_->dir() / "DATA", ThreeJobs());
    run_->WriteSettings("job_disk_flag = Y\n");
  }

  std::unique_ptr<TerminalRun> run_;
  fs::path jobFile_;
};

TEST_F(DevrptWorkstations, AtItsMenuDevrptKeepsWritersOfTheJobFileOut) {
  run_->StartLauncher(TORVANE_BIN_DIR, "--config t.conf DEVRPT1");
  run_->Expect("ENTER CHOICE, <ESC>=Exit----->");
  // The costing program and a job being saved open it to write, denying
  // other writers; a schedule report only reads it.
  EXPECT_RUN_ERROR(
      RecordFile::Open(jobFile_, 220, ShareMode::kReadWriteDenyWrite, IfMissing::kFail),
      err::kPermissionDenied);
  EXPECT_RUN_ERROR(RecordFile::Open(jobFile_, 220, ShareMode::kReadWriteShared, IfMissing::kFail),
                   err::kPermissionDenied);
  RecordFile reader = RecordFile::Open(jobFile_, 220, ShareMode::kReadShared, IfMissing::kFail);
  EXPECT_TRUE(reader.IsOpen());
  reader.Close();

  // ESC hands over to COST, which lets the job file go.
  run_->Keys("Escape");
  run_->Expect("ACTBIL - JOB COSTING AND BILLING");
  RecordFile writer =
      RecordFile::Open(jobFile_, 220, ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
  EXPECT_TRUE(writer.CanWrite());
}

TEST_F(DevrptWorkstations, AWorkstationWritingTheJobFileGivesTheLockedScreenThenCost) {
  OtherWorkstation actbil(TORVANE_TEST_BIN_DIR, jobFile_, ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(actbil.ReadLine(), "held W");
  run_->StartLauncher(TORVANE_BIN_DIR, "--config t.conf DEVRPT1");
  const std::string screen = run_->Expect("Error attempting to open a LOCKED file");
  EXPECT_NE(screen.find("ERROR 70  IN LINE"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" OF DEVRPT1"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Press Any Key to Continue"), std::string::npos) << screen;
  run_->Keys("x");
  run_->Expect("DEVRPT1 - VARIANCE REPORTS");
}

}  // namespace
}  // namespace torvane::testing::devrpt
