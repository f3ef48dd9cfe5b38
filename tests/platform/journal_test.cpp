// The journal: a three-file change made by a real process (jnl_change) cut
// off by SIGKILL after every write step, then recovered, and recovery cut
// off at every one of its own steps.  Files are compared byte for byte
// with the scene's before and after states (tests/support/journal_scene.h).
#include "platform/journal.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/write_fault.h"
#include "platform_test_dir.h"
#include "support/helper_process.h"
#include "support/journal_scene.h"
#include "support/run_error.h"

namespace torvane {
namespace {

namespace scene = testing::journal_scene;
using scene::Files;

const std::string kHelper = std::string(TORVANE_TEST_BIN_DIR) + "/jnl_change";
// The scene's change: the journal written, put in place, seven records and
// four syncs (one per run of a file), the journal removed.
constexpr int kChangeSteps = 14;
// The step that puts the whole journal in place: from it on the change is
// done, whatever else the cut leaves to recovery.
constexpr int kJournalInPlace = 2;

Files With(Files files, const std::string& name, const scene::Bytes& bytes) {
  files[name] = bytes;
  return files;
}

class JournalTest : public testing::ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    config_.drives['C'] = dir_;
  }

  testing::HelperRun Helper(const std::string& mode, int cutAfter = 0) {
    std::vector<std::string> env;
    if (cutAfter > 0) env.push_back("TORVANE_KILL_AFTER_WRITE=" + std::to_string(cutAfter));
    return testing::RunHelper(kHelper, {dir_.string(), mode}, env);
  }
  // The data folder as a change cut off after step `n` left it.
  Files CutAfter(int n) {
    scene::Put(dir_, scene::Before());
    const testing::HelperRun run = Helper("change", n);
    EXPECT_TRUE(run.killed) << "step " << n;
    return scene::Get(dir_);
  }
  JournalRecovery Recover() { return RecoverJournals(resolver_, scene::kDataPath); }

  PlatformConfig config_;
  PathResolver resolver_{config_};
};

TEST_F(JournalTest, EveryCutLeavesTheChangeUndoneOrWholeAfterRecovery) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  int recoveryCuts = 0;
  const int cuts = testing::ForEveryWriteStep(
      kHelper, {dir_.string(), "change"}, [&] { scene::Put(dir_, scene::Before()); },
      [&](int n, const testing::HelperRun& run) {
        if (!run.killed) {
          EXPECT_EQ(run.output, "committed " + std::to_string(kChangeSteps) + "\n");
          EXPECT_EQ(scene::Get(dir_), scene::After());
          return;
        }
        const Files crashed = scene::Get(dir_);
        const bool begun = n >= kJournalInPlace;
        EXPECT_EQ(crashed.count(scene::kJournal), begun && n < kChangeSteps ? 1u : 0u);
        if (!begun) {
          // Cut before the journal was whole: no data file was touched, and
          // recovery removes the hidden temporary it was written in.
          for (const auto& [name, bytes] : scene::Before()) EXPECT_EQ(crashed.at(name), bytes);
        }
        Recover();
        EXPECT_EQ(scene::Get(dir_), begun ? scene::After() : scene::Before())
            << "cut after step " << n;
        if (crashed.count(scene::kJournal) == 0) return;

        // The same crash, recovered by a process cut off at each of its own
        // steps, then recovered again.
        recoveryCuts += testing::ForEveryWriteStep(
            kHelper, {dir_.string(), "recover"}, [&] { scene::Put(dir_, crashed); },
            [&](int m, const testing::HelperRun& rerun) {
              if (!rerun.killed) {
                EXPECT_EQ(rerun.output.rfind("recovered 1 torn 0 locked 0 ", 0), 0u)
                    << rerun.output;
              } else {
                Recover();
              }
              EXPECT_EQ(scene::Get(dir_), scene::After())
                  << "change cut after step " << n << ", recovery after step " << m;
            });
      });
  EXPECT_EQ(cuts, kChangeSteps);
  // Each recovery writes what the change had left, syncs it, removes the
  // journal: at least the removal for every crash with the journal in place.
  EXPECT_GE(recoveryCuts, kChangeSteps - 1);
}

TEST_F(JournalTest, TornJournalIsRemovedAndNothingWritten) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  // Cut right after the journal was put in place: every record still holds
  // its before image.
  const Files crashed = CutAfter(2);
  ASSERT_EQ(crashed, With(scene::Before(), scene::kJournal, crashed.at(scene::kJournal)));
  scene::Bytes shortened = crashed.at(scene::kJournal);
  shortened.pop_back();
  scene::Bytes damaged = crashed.at(scene::kJournal);
  damaged[damaged.size() / 2] ^= 0x01;
  for (const scene::Bytes& journal : {shortened, damaged}) {
    scene::Put(dir_, With(crashed, scene::kJournal, journal));
    const JournalRecovery r = Recover();
    EXPECT_EQ(r.torn, 1);
    EXPECT_EQ(r.completed, 0);
    EXPECT_EQ(scene::Get(dir_), scene::Before());
  }
}

TEST_F(JournalTest, JournalOfALiveProcessIsLeftAlone) {
  scene::Put(dir_, scene::Before());
  testing::RunningHelper holder(kHelper, {dir_.string(), "hold"});
  ASSERT_EQ(holder.ReadLine(), "begun");
  const Files begun = scene::Get(dir_);
  ASSERT_EQ(begun.count(scene::kJournal), 1u);

  const JournalRecovery r = Recover();
  EXPECT_EQ(r.leftLocked, 1);
  EXPECT_EQ(r.completed + r.torn, 0);
  EXPECT_EQ(scene::Get(dir_), begun);

  // The holder then finishes its change as if nobody had looked.
  EXPECT_EQ(holder.Finish().output, "committed " + std::to_string(kChangeSteps) + "\n");
  EXPECT_EQ(scene::Get(dir_), scene::After());
}

TEST_F(JournalTest, TargetChangedAfterTheCutStopsRecoveryWithNothingWritten) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  // Cut after A.DAT record 3 and b.dat record 2: A's record 1 and b's
  // appended record 3 are still to come.
  const Files crashed = CutAfter(5);
  ASSERT_EQ(crashed.count(scene::kJournal), 1u);
  struct Case {
    const char* file;
    std::int64_t record;
    const char* name;
    scene::Bytes bytes;
  };
  const Case cases[] = {
      {"C:\\DATA\\A.DAT", 1, "A.DAT",
       scene::Join({scene::Record("a1 other", 10), scene::Record("a2 old", 10),
                    scene::Record("a3 new", 10)})},
      {"C:\\DATA\\B.DAT", 3, "b.dat",
       scene::Join({scene::Record("b1 old", 16), scene::Record("b2 new", 16),
                    scene::Record("b3 other", 16)})},
  };
  for (const Case& c : cases) {
    const Files changed = With(crashed, c.name, c.bytes);
    scene::Put(dir_, changed);
    try {
      Recover();
      ADD_FAILURE() << "no conflict for " << c.file;
    } catch (const JournalConflict& conflict) {
      EXPECT_EQ(conflict.journal(), scene::kJournal);
      EXPECT_EQ(conflict.file(), c.file);
      EXPECT_EQ(conflict.record(), c.record);
      EXPECT_EQ(conflict.number(), err::kPathFileAccessError);
    }
    EXPECT_EQ(scene::Get(dir_), changed) << c.file;
  }
}

TEST_F(JournalTest, JournalLeftByACutIsFinishedBeforeOneOfTheSameNameBegins) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  CutAfter(7);
  RecordFile a = RecordFile::Open(resolver_, std::string(scene::kDataPath) + "a.dat", 10,
                                  ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
  Journal journal = Journal::Begin(resolver_, scene::kDataPath, scene::kJournal,
                                   {{&a, 2, scene::Record("a2 later", 10)}});
  journal.Commit();
  EXPECT_EQ(scene::Get(dir_),
            With(scene::After(), "A.DAT",
                 scene::Join({scene::Record("a1 new", 10), scene::Record("a2 later", 10),
                              scene::Record("a3 new", 10)})));
}

TEST_F(JournalTest, BeginRefusesABadChangeBeforeAnythingIsWritten) {
  scene::Put(dir_, scene::Before());
  const std::string data = scene::kDataPath;
  RecordFile a = RecordFile::Open(resolver_, data + "A.DAT", 10, ShareMode::kReadWriteDenyWrite,
                                  IfMissing::kFail);
  RecordFile readOnly =
      RecordFile::Open(resolver_, data + "B.DAT", 16, ShareMode::kReadShared, IfMissing::kFail);
  const scene::Bytes ten = scene::Record("x", 10);
  EXPECT_RUN_ERROR(Journal::Begin(resolver_, data, "X.JNL", {{&a, 0, ten}}), 63, __LINE__);
  const auto begin = [&](std::vector<JournalChange> changes) {
    return testing::RunErrorNumber(
        [&] { Journal::Begin(resolver_, data, "X.JNL", std::move(changes)); });
  };
  EXPECT_EQ(begin({{&a, 2.5, ten}}), 63);
  EXPECT_EQ(begin({{&a, 1, scene::Record("x", 9)}}), 5);              // wrong length
  EXPECT_EQ(begin({{&a, 1, ten}, {data + "a.dat", 10, 1, ten}}), 5);  // named twice
  EXPECT_EQ(begin({{&readOnly, 1, scene::Record("x", 16)}}), 75);     // no write access
  EXPECT_EQ(begin({{data + "NODIR\\X.DAT", 10, 1, ten}}), 76);        // no such directory
  EXPECT_EQ(scene::Get(dir_), scene::Before());
}

TEST_F(JournalTest, WithoutHardLinksTheJournalIsCreatedUnderItsNameLockedAndWhole) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  struct LinksRefused {
    LinksRefused() { RefuseHardLinks(true); }
    ~LinksRefused() { RefuseHardLinks(false); }
  } refused;
  scene::Put(dir_, scene::Before());
  const std::string data = scene::kDataPath;
  Journal journal = Journal::Begin(resolver_, data, "ACTBIL.JNL",
                                   {{data + "C.DAT", 7, 1, scene::Record("c1 new", 7)}});
  // In place and held: recovery leaves it alone; no temporary beside it.
  EXPECT_EQ(Recover().leftLocked, 1);
  Files begun = scene::Get(dir_);
  ASSERT_EQ(begun.count("ACTBIL.JNL"), 1u);
  begun.erase("ACTBIL.JNL");
  EXPECT_EQ(begun, scene::Before());
  journal.Commit();
  EXPECT_EQ(scene::Get(dir_), With(scene::Before(), "C.DAT", scene::Record("c1 new", 7)));
}

TEST_F(JournalTest, ChangeNeverCommittedLeavesNoJournal) {
  scene::Put(dir_, scene::Before());
  {
    Journal journal =
        Journal::Begin(resolver_, scene::kDataPath, "ACTBIL.JNL",
                       {{std::string(scene::kDataPath) + "C.DAT", 7, 1, scene::Record("c", 7)}});
    EXPECT_TRUE(std::filesystem::exists(journal.Path()));
  }
  EXPECT_EQ(scene::Get(dir_), scene::Before());
}

}  // namespace
}  // namespace torvane
