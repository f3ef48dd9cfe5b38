// JOB's after-ticket menu and its save, run headless from the program's
// start: a two-part estimate that uses paper (4120 sheets a part, at 1030
// sheets a unit a need of exactly 4 units), ITEM.INV with every byte but
// the stock quantities patterned, and a job file holding one job and an
// abandoned tail.  Files are compared byte for byte with what the save
// must leave; the expected bytes come from this file's own offsets.
#include "documents/programs/job_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "documents/programs/job.h"
#include "documents/programs/job_menu.h"
#include "platform/journal.h"
#include "platform/path_resolver.h"
#include "support/archive_fixtures.h"
#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/helper_process.h"
#include "support/job_fixtures.h"
#include "support/other_workstation.h"
#include "support/session.h"
#include "support/whole_part_fixture.h"

namespace torvane::documents {
namespace {

namespace pos = testing::jobpos;
using testing::ByteFile;
using testing::RecordBuilder;

constexpr std::size_t kRec = 220;
constexpr std::size_t kItemRec = 450;
constexpr std::size_t kPaperNeedDivisor = 516;  // JOB's block
constexpr std::size_t kStockQty = 178;          // ITEM.INV: five doubles
const kit::Key kEsc = kit::kEscKey;

void Put(ByteFile& file, std::size_t at, const ByteFile& bytes) {
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}
ByteFile Slice(const ByteFile& file, std::size_t from, std::size_t length) {
  return ByteFile(file.begin() + static_cast<std::ptrdiff_t>(from),
                  file.begin() + static_cast<std::ptrdiff_t>(from + length));
}
ByteFile F64(double v) { return RecordBuilder(8).Double(0, v).bytes(); }

// Element e (1..5) of ITEM.INV record r's stock quantities.
std::size_t QtyAt(int r, int e) {
  return static_cast<std::size_t>(r - 1) * kItemRec + kStockQty +
         8 * static_cast<std::size_t>(e - 1);
}

struct Stock {
  double inStock = 0, committed = 0, onOrder = 0;  // elements 3, 4, 5
};

// Header and items 2 to 4: every byte a pattern of the record and offset,
// then the five quantities (elements 1 and 2 patterned values too).
ByteFile ItemFile(const std::vector<Stock>& items) {
  ByteFile file((items.size() + 1) * kItemRec);
  for (std::size_t i = 0; i < file.size(); ++i) {
    file[i] = static_cast<std::uint8_t>((i / kItemRec) * 41 + i * 7 + 3);
  }
  for (std::size_t k = 0; k < items.size(); ++k) {
    const int r = static_cast<int>(k) + 2;
    Put(file, QtyAt(r, 1), F64(1000.0 + r));
    Put(file, QtyAt(r, 2), F64(-2.5));
    Put(file, QtyAt(r, 3), F64(items[k].inStock));
    Put(file, QtyAt(r, 4), F64(items[k].committed));
    Put(file, QtyAt(r, 5), F64(items[k].onOrder));
  }
  return file;
}

// The whole part of the pricing tests in part slots 1 and 2 (the second
// described as "SECOND PART"), slot 3 empty; record 1 counts `parts`.
ByteFile WholePartPass(std::int16_t parts) {
  const ByteFile whole = testing::WholePartBlock();
  ByteFile pass = whole;
  ByteFile second = whole;
  Put(second, 64, RecordBuilder(25).Text(0, "SECOND PART", 25).bytes());
  pass.insert(pass.end(), second.begin(), second.end());
  pass.resize(3 * 13 * kRec, 0);
  Put(pass, 191, RecordBuilder(2).Int16(0, parts).bytes());
  Put(pass, 5 * kRec + 152, F64(1e9));  // part 1's available credit, in hundredths
  return pass;
}

// A job file with one stored job (header 14) and three records of an
// abandoned tail after it.
ByteFile JobFileWithOneJob() {
  std::vector<ByteFile> records;
  for (int n = 2; n <= 17; ++n)
    records.push_back(testing::PatternedPartRecord(n, n == 2 ? 'B' : '*'));
  return testing::ArchiveFileBytes(testing::PatternedArchiveHeaderBytes(14), records);
}

// The job file after the job of `pass` (its first `parts` parts as they
// stand) is appended to `before`, whose header is `last`.
ByteFile JobFileAfterSave(const ByteFile& before, std::size_t last, const ByteFile& pass,
                          int parts) {
  ByteFile after = Slice(before, 0, last * kRec);
  const std::size_t n = 13 * static_cast<std::size_t>(parts);
  after.insert(after.end(), pass.begin(), pass.begin() + static_cast<std::ptrdiff_t>(n * kRec));
  after[last * kRec] = 'B';
  Put(after, 0, testing::PatternedArchiveHeaderBytes(static_cast<float>(last + n)));
  Put(after, 24, RecordBuilder(4).Single(0, 0.0f).bytes());
  return after;
}

// Every state a row of the screen goes through, in order.
class RowHistory : public kit::Screen::Listener {
 public:
  explicit RowHistory(int row) : row_(row) {}
  void ScreenChanged(const kit::Screen& screen) override {
    std::string r = screen.RowBytes(row_);
    r.erase(r.find_last_not_of(' ') + 1);
    if (states.empty() || states.back() != r) states.push_back(r);
  }
  int Count(const std::string& text) const {
    return static_cast<int>(std::count(states.begin(), states.end(), text));
  }
  std::vector<std::string> states;

 private:
  int row_;
};

// JOB's own after-ticket menu behind a recorder of the tickets asked for.
struct RecordingSteps : JobTicketSteps {
  void PrintTicket(JobRun&, int part) override { tickets.push_back(part); }
  void AfterLastPart(JobRun& run, bool saveFirst) override { menu.AfterLastPart(run, saveFirst); }
  std::vector<int> tickets;
  JobAfterTicketMenu menu;
};

const std::string kWarning1 = "PART WHOLE PART                WILL NEED TO HAVE PAPER ORDERED.";
const std::string kWarning2 = "PART SECOND PART               WILL NEED TO HAVE PAPER ORDERED.";
// "NOW SAVING JOB " from column 10 (a row's trailing blanks are cut).
const std::string kSavingRow = "         NOW SAVING JOB";

class JobSave : public ::testing::Test {
 protected:
  void SetUp() override {
    const testing::WholePartRates rows = testing::WholePartRateRows();
    testing::WriteRateFiles(t.dir(), rows);
    testing::PutJobRates(w, testing::JobRatesOf(rows));
    t.block().SetText(slot::kPassFileName, "PASSB.EST");
    // Yellow on blue, so the reversed line shows blue on yellow.
    t.block().SetFloat32(slot::kForegroundColour, 14);
    t.block().SetFloat32(slot::kBackgroundColour, 1);
    w.Single(pos::kJobNumber, 24101).Single(pos::kSaveWithoutTicket, 0);
    w.Single(kPaperNeedDivisor, 1030);
    for (int p = 1; p <= 3; ++p) {
      w.PartSingle(pos::kPartQuantity, p, 10000).PartSingle(pos::kQuantityRatio, p, 1);
      w.PartSingle(pos::kPaperPrice, p, 65);
      w.Text(pos::kPriceType + 4 * static_cast<std::size_t>(p), "C");
    }
    Write("PASSB.EST", WholePartPass(2));
    SetItems({{10, 1, 0}, {9, 0, 0}, {0, 0, 0}});
    jobs = JobFileWithOneJob();
    Write("JBFILE.EST", jobs);
  }

  void Write(std::string_view name, const ByteFile& bytes) {
    testing::WriteByteFile(t.dir() / std::string(name), bytes);
  }
  void SetItems(const std::vector<Stock>& stock) {
    items = ItemFile(stock);
    Write("ITEM.INV", items);
  }
  void StockItems(float part1, float part2) {
    w.PartSingle(pos::kStockItemRecord, 1, part1).PartSingle(pos::kStockItemRecord, 2, part2);
  }
  ByteFile Read(std::string_view name) {
    return testing::ReadFileBytes(t.dir() / std::string(name));
  }
  ByteFile Items() { return Read("ITEM.INV"); }
  ByteFile Jobs() { return Read("JBFILE.EST"); }
  // ITEM.INV as before with these committed quantities (element 4).
  ByteFile ItemsCommitting(const std::map<int, double>& committed) {
    ByteFile out = items;
    for (const auto& [r, v] : committed) Put(out, QtyAt(r, 4), F64(v));
    return out;
  }
  ByteFile JobsAfterSave() { return JobFileAfterSave(jobs, 14, Read("PASSB.EST"), 2); }

  testing::TestSession::Outcome Run(std::initializer_list<kit::Key> keys) {
    for (const kit::Key& k : keys) t.console().AddKey(k);
    return t.Run([this](Session& s) { RunJob(s, steps); });
  }
  // The screen as JOB waits for the key after `keys`.
  std::string ScreenWhenWaiting(std::initializer_list<kit::Key> keys) {
    for (const kit::Key& k : keys) t.console().AddKey(k);
    return t.ScreenWhenWaiting([this](Session& s) { RunJob(s, steps); });
  }
  std::string Row(int row) {
    std::string r = t.screen().RowBytes(row);
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
  void ExpectHandOver(const testing::TestSession::Outcome& out, const char* program,
                      const char* next) {
    EXPECT_EQ(out.program, program);
    EXPECT_EQ(t.block().Text(slot::kNextProgram), next);
  }

  testing::TestSession t;
  testing::JobBlockWriter w{t.block()};
  RecordingSteps steps;
  ByteFile items;
  ByteFile jobs;
};

// ---- the paper test and the reservation ----

// Element 4 after a save, one case a row: the need is 4 units a part.
struct ReservationCase {
  const char* name;
  float item1, item2;
  std::vector<Stock> stock;  // items 2, 3, 4
  std::vector<std::string> warnings;
  std::map<int, double> committed;
};

class JobSaveReservation : public JobSave, public ::testing::WithParamInterface<ReservationCase> {};

TEST_P(JobSaveReservation, EachItemIsReservedWithTheNeedOfEveryPartThatTakesIt) {
  const ReservationCase& c = GetParam();
  SetItems(c.stock);
  StockItems(c.item1, c.item2);
  RowHistory row5(5);
  t.screen().SetListener(&row5);
  t.console().AddKey("2");
  for (std::size_t i = 0; i < c.warnings.size(); ++i) t.console().AddKey("C");
  const auto out = Run({kEsc});
  t.screen().SetListener(nullptr);

  ExpectHandOver(out, "HUBMENU", "BIDMENU");
  EXPECT_EQ(Items(), ItemsCommitting(c.committed));
  EXPECT_EQ(Jobs(), JobsAfterSave());
  std::vector<std::string> warnings;
  for (const std::string& state : row5.states) {
    if (state.find("PAPER ORDERED") != std::string::npos) warnings.push_back(state);
  }
  EXPECT_EQ(warnings, c.warnings);
  EXPECT_EQ(steps.tickets, (std::vector<int>{1, 2}));
  EXPECT_TRUE(steps.menu.saved());
  EXPECT_EQ(t.block().Float32(slot::kLineCount), 40.0f);  // the append's last record
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobSaveReservation,
    ::testing::Values(
        // Part 1 has no stock item: it is neither tested nor reserved.
        ReservationCase{"NoStockItem", 0, 3, {{10, 1, 0}, {9, 2, 0.5}, {0, 0, 0}}, {}, {{3, 6}}},
        // Available 10 - 7.5 + 1.5 = 4, exactly the need: no warning.
        ReservationCase{
            "NeedEqualsAvailable", 2, 0, {{10, 7.5, 1.5}, {0, 0, 0}, {0, 0, 0}}, {}, {{2, 11.5}}},
        // "C" reserves the whole need over the stock (element 4 above 3 + 5).
        ReservationCase{"ContinueOverTheStock",
                        4,
                        3,
                        {{10, 1, 0}, {9, 2, 0}, {1, 0, 2}},
                        {kWarning1},
                        {{4, 4}, {3, 6}}},
        // 7 available: part 1 fits, part 2 finds only 3 left.
        ReservationCase{
            "TwoPartsOnOneItem", 2, 2, {{9, 2, 0}, {0, 0, 0}, {0, 0, 0}}, {kWarning2}, {{2, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobSave, ThePaperPromptAndTheSavingLine) {
  StockItems(2, 2);
  SetItems({{1, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  testing::ExpectGolden("job_paper_order.screen", ScreenWhenWaiting({"2"}));
  // "C" goes on to part 2, which needs paper too; then the save.
  RowHistory row10(10);
  t.screen().SetListener(&row10);
  ScreenWhenWaiting({"2", "C", "C"});
  t.screen().SetListener(nullptr);
  EXPECT_EQ(row10.Count(kSavingRow), 1);
  EXPECT_EQ(Items(), ItemsCommitting({{2, 8}}));
}

// ESC at the paper prompt: back to the menu, nothing reserved, no job; any
// other key there shows the test and the prompt again.
TEST_F(JobSave, EscapeAtThePaperPromptWritesNothing) {
  SetItems({{7, 1, 0}, {0, 0, 0}, {0, 0, 0}});
  StockItems(2, 2);
  RowHistory row5(5);
  t.screen().SetListener(&row5);
  // Small "c" comes from a shifted key (Caps Lock is on): not "C".
  const std::string menu = ScreenWhenWaiting({"2", "c", "7", kEsc});
  t.screen().SetListener(nullptr);
  EXPECT_EQ(row5.Count(kWarning2), 3);
  EXPECT_EQ(row5.Count(kWarning1), 0);
  testing::ExpectGolden("job_menu_unsaved.screen", menu);
  EXPECT_EQ(Items(), items);
  EXPECT_EQ(Jobs(), jobs);
  // Still not saved: ESC leaves for BIDMENU directly.
  ExpectHandOver(Run({kEsc}), "BIDMENU", "BIDMENU");
  EXPECT_EQ(Items(), items);
  EXPECT_EQ(Jobs(), jobs);
}

// ---- the menu ----

TEST_F(JobSave, TheSaveLineIsReversedUntilTheJobIsSaved) {
  StockItems(2, 3);
  testing::ExpectGolden("job_menu_unsaved.screen", ScreenWhenWaiting({}));
  testing::ExpectGolden("job_menu_saved.screen", ScreenWhenWaiting({"2"}));
  EXPECT_EQ(Items(), ItemsCommitting({{2, 5}, {3, 4}}));
}

// A second "2", and "2" after another copy of the tickets, redraw the
// menu and write nothing: the job-saved flag outlives the part loop.
TEST_F(JobSave, ASavedJobIsNeitherStoredNorReservedAgain) {
  StockItems(2, 3);
  RowHistory row10(10);
  t.screen().SetListener(&row10);
  const auto out = Run({"2", "2", "1", "2", kEsc});
  t.screen().SetListener(nullptr);
  ExpectHandOver(out, "HUBMENU", "BIDMENU");
  EXPECT_EQ(Items(), ItemsCommitting({{2, 5}, {3, 4}}));
  // The job once: the second loop wrote the same results back.
  EXPECT_EQ(Jobs(), JobsAfterSave());
  EXPECT_EQ(steps.tickets, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_TRUE(steps.menu.saved());
  // The menu: at first, after the save, after the second "2", after the
  // second loop, after its "2".
  EXPECT_EQ(row10.Count("1. ANOTHER COPY OF JOB TICKET"), 5);
  EXPECT_EQ(row10.Count(kSavingRow), 1);
}

TEST_F(JobSave, SavingWithoutTicketsSavesAfterTheLastPartThenShowsTheMenu) {
  w.Single(pos::kSaveWithoutTicket, 1);
  StockItems(2, 3);
  testing::ExpectGolden("job_menu_saved.screen", ScreenWhenWaiting({}));
  EXPECT_EQ(steps.tickets, std::vector<int>{});
  EXPECT_TRUE(t.printouts().empty());
  EXPECT_EQ(Items(), ItemsCommitting({{2, 5}, {3, 4}}));
  EXPECT_EQ(Jobs(), JobsAfterSave());
  EXPECT_TRUE(steps.menu.saved());
}

TEST_F(JobSave, EveryWayOutOfTheMenu) {
  struct Case {
    std::vector<kit::Key> keys;
    const char* program;
    const char* next;
    bool saved;
  } cases[] = {
      {{kEsc}, "BIDMENU", "BIDMENU", false}, {{"2", kEsc}, "HUBMENU", "BIDMENU", true},
      {{"3"}, "HUBMENU", "ACKNOWL", false},  {{"4"}, "HUBMENU", "QUOTE", false},
      {{"5"}, "HUBMENU", "CALCKAV", false},  {{"2", "5"}, "HUBMENU", "CALCKAV", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.next);
    const float header = layout::LoadFloat32(Jobs(), 0);
    testing::TestSession::Outcome out;
    {
      RecordingSteps fresh;
      for (const kit::Key& k : c.keys) t.console().AddKey(k);
      out = t.Run([&](Session& s) { RunJob(s, fresh); });
    }
    ExpectHandOver(out, c.program, c.next);
    EXPECT_EQ(layout::LoadFloat32(Jobs(), 0), header + (c.saved ? 26.0f : 0.0f));
  }
}

TEST_F(JobSave, AnyOtherKeyAsksAgainWithoutRedrawing) {
  const std::string first = ScreenWhenWaiting({});
  RowHistory row10(10);
  t.screen().SetListener(&row10);
  const std::string again = ScreenWhenWaiting({"7", "0", "A", kit::ExtendedKey(kit::scan::kF1)});
  t.screen().SetListener(nullptr);
  EXPECT_EQ(again, first);
  EXPECT_EQ(row10.Count("1. ANOTHER COPY OF JOB TICKET"), 1);  // the one drawing of this run
  EXPECT_EQ(Jobs(), jobs);
}

// ---- what stops a save before anything is written ----

struct StopCase {
  const char* name;
  float item1, item2;
  float divisor;
  int error;  // 0: saved
  bool withoutItemFile = false;
};

class JobSaveStop : public JobSave, public ::testing::WithParamInterface<StopCase> {};

TEST_P(JobSaveStop, ABadStockRecordOrDivisorStopsTheSaveWithNothingWritten) {
  const StopCase& c = GetParam();
  if (c.withoutItemFile) std::filesystem::remove(t.dir() / "ITEM.INV");
  StockItems(c.item1, c.item2);
  w.Single(kPaperNeedDivisor, c.divisor);
  const auto out = Run({"2", "X", kEsc});
  if (c.error == 0) {
    ExpectHandOver(out, "HUBMENU", "BIDMENU");
    EXPECT_EQ(Jobs(), JobsAfterSave());
  } else {
    EXPECT_EQ(out.program, "BIDMENU");
    // Written over the menu, whose line 3 keeps its first column.
    EXPECT_TRUE(Row(12).substr(1).starts_with("ERROR " + std::to_string(c.error) + "  IN LINE "))
        << Row(12);
    EXPECT_EQ(Row(12).substr(Row(12).size() - 8), " OF JOB1");
    EXPECT_EQ(Jobs(), jobs);
  }
  if (c.withoutItemFile) {
    EXPECT_FALSE(std::filesystem::exists(t.dir() / "ITEM.INV"));
  } else {
    EXPECT_EQ(Items(), items);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JobSaveStop,
                         ::testing::Values(StopCase{"RecordOneIsTheHeader", 1, 0, 1030, 63},
                                           StopCase{"NotAWholeRecord", 2.5f, 0, 1030, 63},
                                           StopCase{"BeyondTheLastItem", 3, 5, 1030, 63},
                                           StopCase{"NoItemFile", 2, 0, 1030, 63, true},
                                           StopCase{"DivisorZero", 0, 2, 0, 11},
                                           StopCase{"DivisorNotANumber", 2, 0,
                                                    std::numeric_limits<float>::quiet_NaN(), 6},
                                           StopCase{"DivisorZeroNoPartTested", -1, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another workstation holds the job file (the costing program, the
// variance report): error 70 on JOB's error screen, and neither the paper
// nor the job is written.
TEST_F(JobSave, AJobFileHeldElsewhereIsTheLockedScreenWithNothingReserved) {
  StockItems(2, 3);
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, t.dir() / "JBFILE.EST",
                                  ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(other.ReadLine(), "held W");
  EXPECT_EQ(Run({"2", "X"}).program, "BIDMENU");
  EXPECT_EQ(Row(12).substr(0, 19), " ERROR 70  IN LINE ");
  EXPECT_EQ(Row(13), "    Error attempting to open a LOCKED file");
  EXPECT_EQ(Items(), items);
  EXPECT_EQ(Jobs(), jobs);
}

// ---- cut off at every write step ----

const std::string kHelper = std::string(TORVANE_TEST_BIN_DIR) + "/job_save";

class JobSaveCut : public JobSave {
 protected:
  testing::HelperRun Save(int killAfter = 0, const std::string& mode = "") {
    std::vector<std::string> args = {t.dir().string()};
    if (!mode.empty()) args.push_back(mode);
    std::vector<std::string> env;
    if (killAfter > 0) env.push_back("TORVANE_KILL_AFTER_WRITE=" + std::to_string(killAfter));
    return testing::RunHelper(kHelper, args, env);
  }
  void Restore() {
    Write("ITEM.INV", items);
    Write("JBFILE.EST", jobs);
    for (const auto& e : std::filesystem::directory_iterator(t.dir())) {
      if (e.path().extension() == ".JNL") std::filesystem::remove(e.path());
    }
  }
  JournalRecovery Recover() {
    return RecoverJournals(PathResolver(t.session().platform()), t.dir().string() + "/");
  }
  bool JournalLeft() { return std::filesystem::exists(t.dir() / "JOBSAVE.JNL"); }

  void SetUp() override {
    JobSave::SetUp();
    // The helper's job: 4 units of item 2 (7 available), 2 of item 3
    // (1 available: it goes on as after "C").
    ASSERT_EQ(Save().output.substr(0, 6), "saved ");
    savedItems = Items();
    savedJobs = Jobs();
    ASSERT_EQ(savedItems, ItemsCommitting({{2, 5}, {3, 2}}));
    ASSERT_EQ(savedJobs, JobsAfterSave());
    Restore();
  }
  ByteFile savedItems;
  ByteFile savedJobs;
};

TEST_F(JobSaveCut, RecoveryLeavesTheStockAndTheJobFileBeforeOrAfterNeverBetween) {
  int before = 0, after = 0;
  const int cuts = testing::ForEveryWriteStep(
      kHelper, {t.dir().string()}, [&] { Restore(); },
      [&](int n, const testing::HelperRun& run) {
        if (!run.killed) return;
        Recover();
        EXPECT_FALSE(JournalLeft()) << "cut after step " << n;
        const ByteFile i = Items(), j = Jobs();
        if (i == items && j == jobs) {
          ++before;
          // Saved again, the job is stored and reserved once.
          ASSERT_EQ(Save().output.substr(0, 6), "saved ") << n;
          EXPECT_EQ(Items(), savedItems) << "saved again after step " << n;
          EXPECT_EQ(Jobs(), savedJobs) << "saved again after step " << n;
        } else {
          ++after;
          EXPECT_EQ(i, savedItems) << "cut after step " << n;
          EXPECT_EQ(j, savedJobs) << "cut after step " << n;
        }
      });
  // Two item records, their sync, 26 block records, their sync, the
  // header and its sync, and the journal's own steps.
  EXPECT_GE(cuts, 34);
  EXPECT_GE(before, 1);
  EXPECT_GE(after, 32);
}

// The first cut that leaves the journal: it is whole, nothing written yet.
class JobSaveJournalLeft : public JobSaveCut {
 protected:
  void SetUp() override {
    JobSaveCut::SetUp();
    for (int n = 1; n < 20 && !JournalLeft(); ++n) {
      Restore();
      ASSERT_TRUE(Save(n).killed);
    }
    ASSERT_TRUE(JournalLeft());
    ASSERT_EQ(Items(), items);
  }
};

TEST_F(JobSaveJournalLeft, AJournalWithItsLastByteCutIsRemovedAndNothingReplayed) {
  const auto path = t.dir() / "JOBSAVE.JNL";
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
  const JournalRecovery r = Recover();
  EXPECT_EQ(r.torn, 1);
  EXPECT_EQ(r.completed, 0);
  EXPECT_FALSE(JournalLeft());
  EXPECT_EQ(Items(), items);
  EXPECT_EQ(Jobs(), jobs);
}

TEST_F(JobSaveJournalLeft, AJournalLockedByAnotherProcessIsLeftAlone) {
  testing::RunningHelper holder(kHelper,
                                {t.dir().string(), "lock", (t.dir() / "JOBSAVE.JNL").string()});
  ASSERT_EQ(holder.ReadLine(), "locked");
  const JournalRecovery r = Recover();
  EXPECT_EQ(r.leftLocked, 1);
  EXPECT_TRUE(JournalLeft());
  EXPECT_EQ(Items(), items);
  EXPECT_EQ(Jobs(), jobs);
  holder.Finish();
  // Once its holder is gone the save is finished.
  EXPECT_EQ(Recover().completed, 1);
  EXPECT_EQ(Items(), savedItems);
  EXPECT_EQ(Jobs(), savedJobs);
}

// JOB's start finishes a save cut off half-way before it opens ITEM.INV.
TEST_F(JobSaveCut, JobsStartFinishesASaveCutOffHalfWay) {
  Restore();
  ASSERT_TRUE(Save(20).killed);
  ASSERT_TRUE(JournalLeft());
  ASSERT_NE(Jobs(), jobs);
  ASSERT_NE(Jobs(), savedJobs);
  ExpectHandOver(Run({kEsc}), "BIDMENU", "BIDMENU");
  EXPECT_FALSE(JournalLeft());
  EXPECT_EQ(Items(), savedItems);
  EXPECT_EQ(Jobs(), savedJobs);
}

// A save cut off while JOB runs (another workstation's, of a job without
// paper) is finished at the start of JOB's own save, so JOB's job goes
// after it instead of over it.
TEST_F(JobSaveCut, EverySaveFirstFinishesOneCutOffMeanwhile) {
  StockItems(2, 3);
  struct CutBeforeTheMenu : RecordingSteps {
    void AfterLastPart(JobRun& run, bool saveFirst) override {
      cut();
      RecordingSteps::AfterLastPart(run, saveFirst);
    }
    std::function<void()> cut;
  } cutting;
  cutting.cut = [&] {
    ASSERT_TRUE(Save(20, "nopaper").killed);
    ASSERT_TRUE(JournalLeft());
  };
  t.console().AddKeys({"2", kEsc});
  const auto out = t.Run([&](Session& s) { RunJob(s, cutting); });
  ExpectHandOver(out, "HUBMENU", "BIDMENU");
  EXPECT_FALSE(JournalLeft());
  // The other job at 15 to 40, JOB's at 41 to 66; only JOB's is reserved.
  const ByteFile pass = Read("PASSB.EST");
  EXPECT_EQ(Jobs(), JobFileAfterSave(JobFileAfterSave(jobs, 14, pass, 2), 40, pass, 2));
  EXPECT_EQ(Items(), ItemsCommitting({{2, 5}, {3, 4}}));
}

}  // namespace
}  // namespace torvane::documents
