// DEVRPT1 as the user meets it: every menu and prompt as a golden screen,
// the answers that ask again, the ESC road back through the menus, the job
// disk prompt, and the hand-over to COST with the job file's last record
// in the block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "costing/devrpt.h"
#include "devrpt_fixture.h"
#include "platform/record_file.h"
#include "support/golden.h"

namespace torvane::testing::devrpt {
namespace {

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;

// The screen as DEVRPT1 waits on its next key: the script runs out.
std::string ScreenWhenWaiting(TestSession& t) {
  try {
    t.Run(costing::devrpt::RunDevrpt1);
    ADD_FAILURE() << "DEVRPT1 ended before its keys ran out";
  } catch (const kit::ScriptExhausted&) {
  }
  return t.screen().Dump();
}

std::unique_ptr<TestSession> ThreeJobSession(const Options& options = {}) {
  return MakeSession(ThreeJobs(), ThreeJobRates(), options);
}

TEST(DevrptScreens, EveryMenuAndPromptMatchesItsGoldenDump) {
  struct Case {
    const char* golden;
    std::vector<kit::Key> keys;
  } cases[] = {
      {"first_menu.screen", {}},
      // 3, 0 and a letter ask again without redrawing.
      {"first_menu.screen", {"3", "0", "x"}},
      {"basis_menu.screen", {"2"}},
      {"basis_menu.screen", {"2", "3", "0", kEnter}},
      {"threshold_dollars.screen", {"1", "1"}},
      {"threshold_percent.screen", {"2", "2", "1", "2"}},
      {"grouping_prompt.screen", {"2", "1", "1", "0", kEnter}},
      // Only Y or N is taken; the answer is shown at column 70.
      {"job_number_prompt.screen", {"2", "1", "1", "0", kEnter, "x", kEnter, "n"}},
      {"layout_prompt.screen",
       {"2", "1", "1", "0", kEnter, "y", "1", "2", "3", "4", ".", "5", kEnter}},
      {"layout_prompt_asked_again.screen", {"2", "1", "1", "0", kEnter, "y", "a", kEnter, "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    auto t = ThreeJobSession();
    for (const kit::Key& k : c.keys) t->console().AddKey(k);
    ExpectGolden(c.golden, ScreenWhenWaiting(*t));
  }
}

TEST(DevrptScreens, EscAtEachPromptAfterTheSecondMenuGoesBackToIt) {
  const std::vector<std::vector<kit::Key>> roads = {
      {"1", "1", kEsc},                                 // threshold
      {"1", "1", "5", kEnter, kEsc},                    // grouping
      {"1", "1", "5", kEnter, "n", kEsc},               // job number
      {"1", "1", "5", kEnter, "n", "a", kEnter, kEsc},  // layout
  };
  for (const auto& keys : roads) {
    auto t = ThreeJobSession();
    for (const kit::Key& k : keys) t->console().AddKey(k);
    ExpectGolden("basis_menu.screen", ScreenWhenWaiting(*t));
  }
  // ESC at the second menu shows the first again.
  auto t = ThreeJobSession();
  t->console().AddKeys({"2", kEsc});
  ExpectGolden("first_menu.screen", ScreenWhenWaiting(*t));
}

TEST(DevrptHandOver, EscAtTheFirstMenuStartsCostWithTheJobFilesLastRecord) {
  auto t = ThreeJobSession();
  t->console().AddKey(kEsc);
  const auto outcome = t->Run(costing::devrpt::RunDevrpt1);
  EXPECT_EQ(outcome.kind, ProgramEnd::Kind::kChain);
  EXPECT_EQ(outcome.program, "COST");
  EXPECT_EQ(JobFileLastOf(t->block()), 53);
  EXPECT_EQ(t->block().Float32(slot::kLineCount), 0.0f);
  EXPECT_TRUE(t->printouts().empty());
  EXPECT_EQ(OpenFileCount(), 0u);
}

TEST(DevrptHandOver, TheHeaderValueIsRoundedAndKeptInTheTwoByteSlot) {
  const struct {
    float header;
    std::int16_t stored;
  } cases[] = {
      {27.0f, 27},
      {27.5f, 28},  // halves to even
      {26.5f, 26},
      {-3.0f, -3},
      {32761.0f, 32761},
      {40000.0f, 32767},  // 3077 parts: more than the slot holds
      {1e9f, 32767},
      {-1e9f, -32768},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    auto t = ThreeJobSession();
    WriteJobFile(t->dir(), ThreeJobs(), c.header);
    t->console().AddKey(kEsc);
    EXPECT_EQ(t->Run(costing::devrpt::RunDevrpt1).program, "COST");
    EXPECT_EQ(JobFileLastOf(t->block()), c.stored);
  }
}

TEST(DevrptJobDisk, ThePromptOnlyWhenTheFlagIsNotYAndThereIsAJobPath) {
  // Flag "N" with a job path: the prompt, once, at start; any key goes on.
  auto asked = ThreeJobSession({.jobDiskFlag = "N"});
  ExpectGolden("job_disk_prompt.screen", ScreenWhenWaiting(*asked));
  // Flag empty: the prompt too; its ESC is not looked at, the menu's is.
  auto answered = ThreeJobSession({.jobDiskFlag = ""});
  answered->console().AddKeys({kEsc, kEsc});
  EXPECT_EQ(answered->Run(costing::devrpt::RunDevrpt1).program, "COST");
  EXPECT_EQ(answered->console().KeysLeft(), 0u);

  // Flag "Y": no prompt, the first key is the menu's.
  auto flagged = ThreeJobSession({.jobDiskFlag = "Y"});
  ExpectGolden("first_menu.screen", ScreenWhenWaiting(*flagged));
}

TEST(DevrptJobDisk, AnEmptyJobPathOpensTheJobFileInTheDefaultDirectoryWithoutAPrompt) {
  auto t = ThreeJobSession({.jobDiskFlag = "N", .emptyJobPath = true});
  t->console().AddKeys({kEsc, kEsc});
  EXPECT_EQ(t->Run(costing::devrpt::RunDevrpt1).program, "COST");
  EXPECT_EQ(t->console().KeysLeft(), 1u);  // no prompt took a key
  EXPECT_EQ(JobFileLastOf(t->block()), 53);
}

TEST(DevrptJobFile, AMissingJobFileIsCreatedEmptyAndReportsNothing) {
  auto t = ThreeJobSession();
  std::filesystem::remove(t->dir() / "JBFILE.EST");
  t->console().AddKeys({"1", "1", "0", kEnter, "n", "a", kEnter, "r", kEsc});
  EXPECT_EQ(t->Run(costing::devrpt::RunDevrpt1).program, "COST");
  EXPECT_TRUE(std::filesystem::exists(t->dir() / "JBFILE.EST"));
  EXPECT_EQ(std::filesystem::file_size(t->dir() / "JBFILE.EST"), 0u);
  EXPECT_EQ(JobFileLastOf(t->block()), 0);
  ASSERT_EQ(t->printouts().size(), 1u);
  ExpectGolden("missing_job_file.prn", t->printouts()[0]);
}

TEST(DevrptJobFile, AMissingDirectoryShowsTheErrorAndStartsCost) {
  auto t = ThreeJobSession();
  t->block().SetText(slot::kJobPath, t->dir().string() + "/NOWHERE/");
  t->console().AddKey("x");
  EXPECT_EQ(t->Run(costing::devrpt::RunDevrpt1).program, "COST");
  const std::string screen = t->screen().TextDump();
  EXPECT_NE(screen.find("ERROR 76  IN LINE"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" OF DEVRPT1"), std::string::npos) << screen;
}

}  // namespace
}  // namespace torvane::testing::devrpt
