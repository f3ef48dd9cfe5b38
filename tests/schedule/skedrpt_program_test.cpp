// SKEDRPT as the user meets it: the start-up and its hand-overs, the two
// in-use values it clears on every way out, the menu, the output chooser
// and the period chooser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "schedule/skedrpt.h"
#include "schedule_fixture.h"
#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/other_workstation.h"

namespace torvane::testing::schedule {
namespace {

namespace fs = std::filesystem;

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;

TestSession::Outcome RunSkedrpt(TestSession& t) { return t.Run(torvane::schedule::RunSkedrpt); }

bool ScreenIsBlank(const kit::Screen& screen) {
  for (int row = 1; row <= 25; ++row) {
    if (screen.RowBytes(row) != std::string(80, ' ')) return false;
  }
  return true;
}

// The fixture's files as they should be after SKEDRPT has left: both
// in-use values 0, every other byte as written.
std::map<std::string, ByteFile> WithFlagsCleared(std::map<std::string, ByteFile> files,
                                                 const Shop& shop) {
  ByteFile& date = files.at("SCHDATE.EST");
  std::fill(date.begin(), date.begin() + 4, std::uint8_t{0});
  ByteFile& capacity = files.at(CapacityFileName(shop));
  capacity[10] = capacity[11] = 0;
  return files;
}

TEST(SkedrptStart, WithoutACalculatedScheduleSkedcalcStartsBeforeAnyScreen) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "empty");
    auto t = MakeSession(GoldenShop());
    if (missing) {
      fs::remove(t->dir() / "SCHDATE.EST");
    } else {
      WriteByteFile(t->dir() / "SCHDATE.EST", {});
    }
    const auto before = DirectoryBytes(t->dir());
    const auto outcome = RunSkedrpt(*t);
    EXPECT_EQ(outcome.kind, ProgramEnd::Kind::kChain);
    EXPECT_EQ(outcome.program, "SKEDCALC");
    EXPECT_TRUE(ScreenIsBlank(t->screen())) << t->screen().TextDump();
    EXPECT_EQ(DirectoryBytes(t->dir()), before);  // nothing created, nothing written
    EXPECT_EQ(OpenFileCount(), 0u);
  }
}

TEST(SkedrptStart, NoJobsInFileAndEscAtTheMenuEachClearBothFlagsAndNothingElse) {
  const Shop shop = GoldenShop();
  {
    auto t = MakeSession(shop);
    WriteByteFile(t->dir() / "JBFILE.EST", {});
    const auto before = DirectoryBytes(t->dir());
    t->console().AddKey("x");
    const auto outcome = RunSkedrpt(*t);
    EXPECT_EQ(outcome.program, "SCHEDULE");
    ExpectGolden("no_jobs.screen", t->screen().Dump());
    EXPECT_EQ(DirectoryBytes(t->dir()), WithFlagsCleared(before, shop));
    EXPECT_EQ(OpenFileCount(), 0u);
  }
  {
    auto t = MakeSession(shop);
    const auto before = DirectoryBytes(t->dir());
    t->console().AddKey(kEsc);
    EXPECT_EQ(RunSkedrpt(*t).program, "SCHEDULE");
    EXPECT_EQ(DirectoryBytes(t->dir()), WithFlagsCleared(before, shop));
    EXPECT_EQ(t->block().Float32(slot::kLineCount), 0.0f);
  }
}

TEST(SkedrptStart, ASchdateHeldByAnotherWorkstationGivesTheLockedScreenThenSchedule) {
  auto t = MakeSession(GoldenShop());
  const ByteFile date = ReadFileBytes(t->dir() / "SCHDATE.EST");
  OtherWorkstation skedcalc(TORVANE_TEST_BIN_DIR, t->dir() / "SCHDATE.EST",
                            ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(skedcalc.ReadLine(), "held W");
  t->console().AddKey("x");
  EXPECT_EQ(RunSkedrpt(*t).program, "SCHEDULE");
  const std::string screen = t->screen().TextDump();
  EXPECT_NE(t->screen().RowBytes(12).find(" ERROR 70  IN LINE "), std::string::npos) << screen;
  EXPECT_NE(t->screen().RowBytes(12).find("  OF SKEDRPT"), std::string::npos) << screen;
  EXPECT_EQ(t->screen().RowBytes(13).substr(0, 42), "    Error attempting to open a LOCKED file")
      << screen;
  EXPECT_EQ(t->screen().RowBytes(14).substr(0, 26), " Press Any Key to Continue") << screen;
  // The error path could not clear the flag of a file it cannot open.
  EXPECT_EQ(ReadFileBytes(t->dir() / "SCHDATE.EST"), date);
}

TEST(SkedrptStart, FilesThatCannotBeOpenedShowTheErrorAndClearTheDateFlag) {
  const Shop shop = GoldenShop();
  const struct {
    const char* name;
    std::function<void(const fs::path&)> damage;
    int error;
  } cases[] = {
      {"capacity file missing",
       [&shop](const fs::path& d) { fs::remove(d / CapacityFileName(shop)); }, 53},
      {"press rates missing", [](const fs::path& d) { fs::remove(d / "PRESS.EST"); }, 53},
      {"job file missing", [](const fs::path& d) { fs::remove(d / "JBFILE.EST"); }, 53},
      {"a date that names another directory",
       [](const fs::path& d) { WriteByteFile(d / "SCHDATE.EST", ScheduleDateBytes(1, "20/../x")); },
       64},
      {"a capacity file with no month in its date",
       [](const fs::path& d) {
         auto s = GoldenShop();
         s.periodDates[1] = "2024AA11";
         WriteByteFile(d / CapacityFileName(s),
                       CapacityFileBytes(s.capacityInUse, s.periodDates, s.capacity));
       },
       9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = MakeSession(shop);
    c.damage(t->dir());
    t->console().AddKey("x");
    EXPECT_EQ(RunSkedrpt(*t).program, "SCHEDULE");
    const std::string row12 = t->screen().RowBytes(12);
    EXPECT_EQ(row12.find(" ERROR " + std::to_string(c.error) + "  IN LINE "), 0u) << row12;
    EXPECT_NE(row12.find(" OF SKEDRPT"), std::string::npos) << row12;
    const ByteFile date = ReadFileBytes(t->dir() / "SCHDATE.EST");
    ASSERT_EQ(date.size(), 16u);
    EXPECT_EQ(ByteFile(date.begin(), date.begin() + 4), ByteFile(4, 0));
    EXPECT_EQ(OpenFileCount(), 0u);
  }
}

TEST(SkedrptScreens, TheMenuAndTheChoosersMatchTheirGoldenDumps) {
  struct Case {
    const char* golden;
    std::vector<kit::Key> keys;
  } cases[] = {
      {"menu.screen", {}},
      // Keys other than 1 to 3 ask again.
      {"menu.screen", {"4", "0", "x", kEnter}},
      {"output_chooser.screen", {"2"}},
      {"output_chooser.screen", {"2", "x", kEnter, "1"}},
      {"file_name.screen", {"2", "F"}},
      // A name with a character other than a letter or digit: the line is
      // cleared and asked again; an empty name asks again.
      {"file_name.screen", {"2", "F", "A", "-", "B", kEnter, kEnter}},
      {"period_chooser.screen", {"2", "S"}},
      // 0, 20 and a letter ask again; 3 marks the beginning.
      {"period_chooser_beginning_3.screen",
       {"2", "S", "0", kEnter, "2", "0", kEnter, "X", kEnter, "3", kEnter}},
      // 7 then 3: exchanged, and the question of one report or several.
      {"period_chooser_7_then_3.screen", {"2", "S", "7", kEnter, "3", kEnter}},
      // Another key than C or S: the chooser again, both periods marked.
      {"period_chooser_again.screen", {"2", "S", "7", kEnter, "3", kEnter, "X"}},
      {"centre_chooser.screen", {"1", "S", "3", kEnter, "3", kEnter}},
      // A centre not in use (4), beyond 45 and a letter ask again.
      {"centre_chooser.screen",
       {"1", "S", "3", kEnter, "3", kEnter, "4", kEnter, "4", "6", kEnter, "B", kEnter}},
      {"customer_code.screen", {"3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    auto t = MakeSession(GoldenShop());
    for (const kit::Key& k : c.keys) t->console().AddKey(k);
    ExpectGolden(c.golden, ScreenWhenWaiting(*t));
  }
}

TEST(SkedrptScreens, EscAtEveryPromptOfAReportGoesBackToTheMenu) {
  const std::vector<std::vector<kit::Key>> roads = {
      {"2", kEsc},                                 // output
      {"2", "F", kEsc, kEsc},                      // file name, then output
      {"2", "S", kEsc},                            // beginning period
      {"2", "S", "3", kEnter, kEsc},               // ending period
      {"2", "S", "3", kEnter, "5", kEnter, kEsc},  // one report or several
      {"1", "S", "3", kEnter, "3", kEnter, kEsc},  // cost centre
      {"3", kEsc},                                 // customer code
      {"3", "A", "C", "M", "E", kEnter, kEsc},     // output of the customer schedule
      {"2", "S", "3", kEnter, "3", kEnter, kEsc},  // the overview's first screen page
  };
  for (const auto& keys : roads) {
    auto t = MakeSession(GoldenShop());
    for (const kit::Key& k : keys) t->console().AddKey(k);
    ExpectGolden("menu.screen", ScreenWhenWaiting(*t));
    EXPECT_TRUE(t->printouts().empty());
  }
}

TEST(SkedrptPeriods, EqualPeriodsGiveOneReportWithoutTheQuestion) {
  auto t = MakeSession(GoldenShop());
  t->console().AddKeys({"2", "P", "5", kEnter, "5", kEnter, kEsc});
  EXPECT_EQ(RunSkedrpt(*t).program, "SCHEDULE");
  EXPECT_EQ(t->console().KeysLeft(), 0u);
  ASSERT_EQ(t->printouts().size(), 1u);
  const std::string& out = t->printouts()[0];
  EXPECT_NE(out.find("SCHEDULE DATE: FRIDAY MAR 15"), std::string::npos) << out;
  EXPECT_EQ(out.find(" TOTALS "), out.rfind(" TOTALS "));
}

TEST(SkedrptPeriods, AnEndingBeforeTheBeginningIsExchanged) {
  auto t = MakeSession(GoldenShop());
  t->console().AddKeys({"2", "P", "7", kEnter, "3", kEnter, "C", kEsc});
  EXPECT_EQ(RunSkedrpt(*t).program, "SCHEDULE");
  ASSERT_EQ(t->printouts().size(), 1u);
  EXPECT_NE(t->printouts()[0].find("SCHEDULE DATES: WEDNESDAY MAR 13 - SUNDAY MAR 17"),
            std::string::npos)
      << t->printouts()[0];
}

}  // namespace
}  // namespace torvane::testing::schedule
