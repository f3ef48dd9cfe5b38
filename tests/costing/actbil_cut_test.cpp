// Closes cut off: a real ACTBIL (tests/helpers/act_close.cpp) closing the
// shop's brochure, killed by the write-fault seam right after a write step
// of the close, or at the printer prompt; then ACTBIL started again, whose
// start finishes the close from its journal.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actbil_shop.h"
#include "costing/actbil.h"
#include "platform/write_fault.h"
#include "support/golden.h"
#include "support/helper_process.h"
#include "support/session.h"

namespace torvane::costing::actbil {
namespace {

namespace fs = std::filesystem;

// The write steps of the brochure's close, in the order the journal makes
// them: the journal written and put in place, the job file's k=11, 12, 13
// and their sync, ITEM.INV and CURRENT.INV each with its sync, DEPTTOT.EST
// records 2 to 51 and 1 and their sync, k=1 and its sync, the journal
// removed.
constexpr int kJournalWritten = 1, kJournalInPlace = 2, kRecord11 = 3, kRecord12 = 4, kRecord13 = 5,
              kJobFileSynced = 6, kItem = 7, kUsage = 9,
              kTotalsRecord27 = 10 + 26,  // the 26th record written
    kTotalsRecord1 = 61, kHeader = 63, kHeaderSynced = 64, kJournalRemoved = 65;

class CloseCut : public ::testing::Test {
 protected:
  testing::TestSession home;  // for its scratch folder

  CloseCut() {
    fs::create_directories(data());
    fs::create_directories(home.dir() / "tmp");
  }

  fs::path data() const { return home.dir() / "data"; }

  // The helper in `mode`, cut after write step `n` (0: not cut).
  testing::HelperRun Helper(const std::string& mode, int n = 0) const {
    std::vector<std::string> env = {"TMPDIR=" + (home.dir() / "tmp").string()};
    if (n > 0) env.push_back("TORVANE_KILL_AFTER_WRITE=" + std::to_string(n));
    return testing::RunHelper(std::string(TORVANE_TEST_BIN_DIR) + "/act_close",
                              {data().string(), mode}, env);
  }

  // ACTBIL started here over the data folder and left at once; the
  // session, for its screen.
  std::unique_ptr<testing::TestSession> StartAndLeave(std::string* handOver = nullptr) const {
    auto t = std::make_unique<testing::TestSession>([&](Settings& s) {
      s.dataPath = data().string() + "/";
      s.jobPath = s.dataPath;
    });
    shop::PutRates(t->block());
    t->console().Type("n\x1b");
    const std::string program = t->Run([](Session& s) { RunActbil(s); }).program;
    if (handOver != nullptr) *handOver = program;
    return t;
  }

  shop::Files Files() const { return shop::FilesIn(data()); }

  // Journals and hidden temporaries a close may leave behind.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Files()) {
      if (name[0] == '.' || name.ends_with(".JNL")) names.push_back(name);
    }
    return names;
  }

  // The shop as one clean close leaves it.
  shop::Files CleanClose() {
    shop::WriteShop(data());
    const testing::HelperRun run = Helper("close");
    EXPECT_EQ(run.output, "COST\n");
    return Files();
  }
};

TEST_F(CloseCut, ACloseCutAfterAnyOfItsWriteStepsIsMadeOnceByTheNextStart) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  const shop::Files clean = CleanClose();
  shop::WriteShop(data());
  const shop::Files before = Files();
  ASSERT_NE(clean, before);
  struct Cut {
    int n;
    const char* what;
  } cuts[] = {
      {kJournalWritten, "the journal written, not yet in place"},
      {kJournalInPlace, "the journal in place"},
      {kRecord11, "k=11"},
      {kRecord12, "k=12"},
      {kRecord13, "k=13"},
      {kJobFileSynced, "the job file synced"},
      {kItem, "ITEM.INV"},
      {kUsage, "CURRENT.INV"},
      {kTotalsRecord27, "DEPTTOT.EST after its 26th record"},
      {kTotalsRecord1, "DEPTTOT.EST after record 1"},
      {kHeader, "k=1"},
      {kHeaderSynced, "k=1 synced"},
      {kJournalRemoved, "the journal removed"},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.what);
    shop::WriteShop(data());
    const testing::HelperRun run = Helper("close", cut.n);
    ASSERT_TRUE(run.killed) << run.output;
    std::string program;
    StartAndLeave(&program);
    EXPECT_EQ(program, "COST");
    // Before the journal is in place nothing of the close was written.
    EXPECT_EQ(Files(), cut.n < kJournalInPlace ? before : clean);
    EXPECT_TRUE(Leftovers().empty());
  }
  // The close takes exactly these steps: one more cut is no cut.
  shop::WriteShop(data());
  EXPECT_TRUE(Helper("close", kJournalRemoved).killed);
  shop::WriteShop(data());
  const testing::HelperRun whole = Helper("close", kJournalRemoved + 1);
  EXPECT_FALSE(whole.killed);
  EXPECT_EQ(Files(), clean);
}

// The start that recovers is itself cut off at every write step of the
// recovery; the start after it finishes the close all the same.
TEST_F(CloseCut, ARecoveryCutOffIsFinishedByTheStartAfterIt) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  const shop::Files clean = CleanClose();
  int recoveryCuts = 0;
  for (int m = 1;; ++m) {
    SCOPED_TRACE("recovery cut after step " + std::to_string(m));
    shop::WriteShop(data());
    ASSERT_TRUE(Helper("close", kTotalsRecord27).killed);
    const testing::HelperRun recovery = Helper("leave", m);
    if (!recovery.killed) {
      EXPECT_EQ(recovery.output, "COST\n");
      EXPECT_EQ(Files(), clean);
      break;
    }
    ++recoveryCuts;
    StartAndLeave();
    EXPECT_EQ(Files(), clean);
    EXPECT_TRUE(Leftovers().empty());
    ASSERT_LT(m, 100);
  }
  // Of DEPTTOT.EST's records 28 to 51 and 1 only those of departments 48
  // to 50 change (the others are written back as they were, which the
  // recovery finds done); their sync, k=1 and its sync, the journal
  // removed.
  EXPECT_EQ(recoveryCuts, 3 + 1 + 2 + 1);
}

// A record the journal still has to write was changed after the cut: the
// start writes nothing, keeps the journal, names the job and the file, and
// goes to COST.
TEST_F(CloseCut, ARecordChangedSinceTheCutStopsTheStartWithTheJobNamed) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  shop::WriteShop(data());
  ASSERT_TRUE(Helper("close", kTotalsRecord27).killed);
  testing::ByteFile totals = testing::ReadFileBytes(data() / "DEPTTOT.EST");
  totals[39 * 100 + 3] ^= 0xFF;  // record 40
  testing::WriteByteFile(data() / "DEPTTOT.EST", totals);
  const shop::Files cut = Files();
  std::string program;
  const auto t = StartAndLeave(&program);
  EXPECT_EQ(program, "COST");
  std::string screen = t->screen().TextDump();
  const std::string dir = data().string();
  for (std::size_t at; (at = screen.find(dir)) != std::string::npos;) {
    screen.replace(at, dir.size(), "DATA");
  }
  // The statement the error names is a place in the program, not the file.
  const std::size_t line = screen.find("IN LINE ") + 8;
  screen.replace(line, screen.find(' ', line) - line, "n");
  testing::ExpectGolden("close_journal_conflict.screen", screen);
  EXPECT_EQ(Files(), cut);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{"ACTBIL.JNL"});
}

TEST_F(CloseCut, AKillAtThePrinterPromptLeavesEveryFileAsItWas) {
  shop::WriteShop(data());
  const shop::Files before = Files();
  {
    testing::RunningHelper actbil(std::string(TORVANE_TEST_BIN_DIR) + "/act_close",
                                  {data().string(), "prompt"},
                                  {"TMPDIR=" + (home.dir() / "tmp").string()});
    ASSERT_EQ(actbil.ReadLine(), "at the printer prompt");
    EXPECT_TRUE(actbil.Kill());
  }
  EXPECT_EQ(Files(), before);
  StartAndLeave();
  EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace torvane::costing::actbil
