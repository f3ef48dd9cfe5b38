// The real programs in a terminal on the demo shop: BIDMENU, CALCKAV's
// "2. PRINT JOB TICKET", the hub's ticket parameters, JOB's two tickets to
// the spool folder and its after-ticket menu, the save, ESC back to
// BIDMENU.  The job file holds the job afterwards and ITEM.INV the
// inside's paper; a second run cut off in the middle of its save finds,
// once started again, its job stored once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "support/file_bytes.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRec = 220;
constexpr const char* kMenuPrompt = "ENTER CHOICE, <ESC>=Exit------>";

float SingleAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  float v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
  return v;
}
double DoubleAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  double v = 0;
  if (at + 8 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 8);
  return v;
}

class JobInTerminal : public torvane::testing::DemoShopInTerminal {
 protected:
  JobInTerminal() : DemoShopInTerminal(TORVANE_BIN_DIR, "job-e2e", "2024-03-15") {}
  std::vector<std::uint8_t> Read(const char* name) const {
    return torvane::testing::ReadFileBytes(Data(name));
  }

  // From BIDMENU through CALCKAV's printouts menu and the hub's ticket
  // parameters, every value kept, to JOB's after-ticket menu.
  void ToJobsMenu(const std::string& environment = {}) {
    run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_, environment);
    Expect("4. CALCKAV - CALCULATE THE ESTIMATE");
    Keys("4");
    Expect("1=Printouts & Save, 2=Breakdown, 3=Changes, <ESC>=EXIT---->");
    Keys("1");
    Expect("2. PRINT JOB TICKET");
    Keys("2");
    Expect("JOB TICKET PARAMETERS");
    for (int row = 5; row <= 17; ++row) {
      AtField(row, 58);
      Keys("Enter");
    }
    Expect("START JOB WITH THESE VALUES (Y/N)?--->");
    AtField(23, 49);
    Keys("Y");
  }
  // The first line of every printout in the spool folder, sorted.
  std::vector<std::string> Spooled() const {
    std::vector<std::string> firstLines;
    for (const auto& e : fs::directory_iterator(shop_ / "SPOOL")) {
      const std::string text = torvane::testing::ReadFileText(e.path());
      firstLines.push_back(text.substr(0, text.find("\r\n")));
    }
    std::sort(firstLines.begin(), firstLines.end());
    return firstLines;
  }
  // Row `row` (from 1) of the screen with its colours.
  std::string ColouredRow(int row) {
    std::istringstream lines(run_->ScreenWithColours());
    std::string line;
    for (int r = 1; r <= row && std::getline(lines, line); ++r) {
    }
    return line;
  }

  std::unique_ptr<torvane::testing::TerminalRun> first_;  // holds the shop's folder
};

TEST_F(JobInTerminal, TheJobSavedWithItsPaperThenBackToBidmenu) {
  // The demo's jobs come first; the booklet's two parts follow them.
  const std::size_t before = Read("JBFILE.EST").size() / kRec;
  const std::size_t after = before + 26;
  ASSERT_EQ(SingleAt(Read("JBFILE.EST"), 0), static_cast<float>(before));
  const std::vector<std::uint8_t> itemsBefore = Read("ITEM.INV");
  ToJobsMenu();
  std::string screen = Expect(kMenuPrompt);
  EXPECT_NE(screen.find("2. SAVE JOB IN FILE (Needed for Scheduling or Invoicing)"),
            std::string::npos)
      << screen;
  // Line 2 reversed until the job is saved: the shop's blue background as
  // its text colour on the bright white of the text.  Lines in the normal
  // colours bring no change of colours with them.
  EXPECT_EQ(ColouredRow(11).rfind("\x1b[34m\x1b[107m2. SAVE JOB IN FILE", 0), 0u)
      << ColouredRow(11);
  EXPECT_EQ(ColouredRow(12).rfind("3. ORDER ACKNOWLEDGEMENT", 0), 0u) << ColouredRow(12);

  // The two parts' tickets came before the menu.
  const std::vector<std::string> tickets = Spooled();
  EXPECT_EQ(tickets.size(), 2u);
  AtField(23, 43);
  Keys("2");
  // The save's screen may come and go between two looks at the pane:
  // wait for the job file instead.
  for (int i = 0; i < 200 && Read("JBFILE.EST").size() < after * kRec; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Expect(kMenuPrompt);
  AtField(23, 43);
  EXPECT_EQ(ColouredRow(11).rfind("2. SAVE JOB IN FILE", 0), 0u) << ColouredRow(11);
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");

  // The header and the booklet's two parts; the cover's first record
  // marked saved, both carrying the number the hub drew.
  const std::vector<std::uint8_t> jobs = Read("JBFILE.EST");
  ASSERT_EQ(jobs.size(), after * kRec);
  EXPECT_EQ(SingleAt(jobs, 0), static_cast<float>(after));
  EXPECT_EQ(jobs[before * kRec], 'B');
  const float counter = SingleAt(Read("JOBCOUNT.DAT"), 0);
  EXPECT_EQ(counter, 24101.0f);
  EXPECT_EQ(SingleAt(jobs, before * kRec + 32), counter);
  EXPECT_EQ(SingleAt(jobs, (before + 13) * kRec + 32), counter);
  // The same number heads both tickets, the second part's with .1 added;
  // the save printed nothing more.
  ASSERT_EQ(Spooled(), tickets);
  ASSERT_EQ(tickets.size(), 2u);
  EXPECT_EQ(tickets[0].rfind("JOB #:  24101 ", 0), 0u) << tickets[0];
  EXPECT_EQ(tickets[1].rfind("JOB #:  24101.1 ", 0), 0u) << tickets[1];
  // The inside's paper (item record 6) is committed; no other byte moved.
  const std::vector<std::uint8_t> items = Read("ITEM.INV");
  ASSERT_EQ(items.size(), itemsBefore.size());
  const std::size_t committed = 5 * 450 + 178 + 24;
  EXPECT_GT(DoubleAt(items, committed), DoubleAt(itemsBefore, committed));
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i >= committed && i < committed + 8) continue;
    ASSERT_EQ(items[i], itemsBefore[i]) << "byte " << i;
  }

  Keys("Escape");
  Expect("LAUNCHER-ENDED");
}

TEST_F(JobInTerminal, ASaveCutOffIsFinishedWhenJobIsStartedAgain) {
  const std::size_t before = Read("JBFILE.EST").size() / kRec;  // the demo's jobs
  const std::size_t after = before + 26;
  const std::vector<std::uint8_t> itemsBefore = Read("ITEM.INV");
  // Every program of the run ends itself after its 45th write step: JOB's
  // write-back of the two parts takes fewer, its save more.
  ToJobsMenu("TORVANE_KILL_AFTER_WRITE=45");
  Expect(kMenuPrompt);
  AtField(23, 43);
  Keys("2");
  Expect("LAUNCHER-ENDED");
  ASSERT_TRUE(fs::exists(Data("JOBSAVE.JNL"))) << "the cut did not fall inside the save";
  const std::vector<std::uint8_t> cut = Read("JBFILE.EST");
  EXPECT_TRUE(cut.size() < after * kRec || SingleAt(cut, 0) != static_cast<float>(after));

  // The pane of the cut run stays; JOB is started again in a terminal of
  // its own on the same shop.
  first_ = std::move(run_);
  run_ = std::make_unique<torvane::testing::TerminalRun>("job-e2e-again");
  ToJobsMenu();
  Expect(kMenuPrompt);
  EXPECT_FALSE(fs::exists(Data("JOBSAVE.JNL")));
  const std::vector<std::uint8_t> jobs = Read("JBFILE.EST");
  ASSERT_EQ(jobs.size(), after * kRec);
  EXPECT_EQ(SingleAt(jobs, 0), static_cast<float>(after));
  EXPECT_EQ(jobs[before * kRec], 'B');
  EXPECT_EQ(SingleAt(jobs, before * kRec + 32), 24101.0f);  // the cut run's number
  const std::size_t committed = 5 * 450 + 178 + 24;
  const double reserved = DoubleAt(Read("ITEM.INV"), committed) - DoubleAt(itemsBefore, committed);
  EXPECT_GT(reserved, 0);

  // Leaving without a save keeps it so: the job once, its paper once.
  AtField(23, 43);
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");
  EXPECT_EQ(Read("JBFILE.EST"), jobs);
  EXPECT_EQ(DoubleAt(Read("ITEM.INV"), committed) - DoubleAt(itemsBefore, committed), reserved);
  Keys("Escape");
  Expect("LAUNCHER-ENDED");
}

}  // namespace
