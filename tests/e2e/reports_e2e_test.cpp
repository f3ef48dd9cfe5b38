// The real programs in a terminal on the demo shop made for 2026-12-21:
// COST starts DEVRPT1 on the demo's closed jobs, a regular report to the
// spool folder and ESC back to COST; SCHEDULE starts SKEDRPT on the schedule makedemo calculated,
// the period chooser and the overview of the first day on the screen, the customer schedule of the
// customer with seven jobs to a file, ESC back to SCHEDULE with the in-use values cleared; and with
// no schedule, the calculation's stand-in at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/record_layout.h"
#include "support/file_bytes.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

// The search resumes one character after the start of each match, so overlapping matches count
// too: "aa" in "aaa" gives 2.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ReportsInTerminal : public torvane::testing::DemoShopInTerminal {
 protected:
  // The date passed here is a Monday. The period labels and the file name AV261221.EST in the
  // tests below depend on it, so all of them change together.
  ReportsInTerminal() : DemoShopInTerminal(TORVANE_BIN_DIR, "reports-e2e", "2026-12-21") {}
  // Starts the launcher and stops at SCHEDULE's menu. Changes to the shop's files have to be made
  // before this call. Each wait comes before the next key, so that no key reaches a screen that is
  // not up yet.
  void ToSchedule() {
    run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
    Expect("9. SCHEDULE - SCHEDULING MENU");
    Keys("9");
    Expect("1. SKEDRPT - SCHEDULE REPORTS");
  }
};

TEST_F(ReportsInTerminal, OverviewOnTheScreenCustomerScheduleToAFileThenBack) {
  // The value is 1 before the programs start, so the 0 read after the ESC at the end of the test
  // is known to be their doing.
  ASSERT_EQ(torvane::layout::LoadInt16(torvane::testing::ReadFileBytes(Data("AV261221.EST")), 10),
            1);
  ToSchedule();
  Keys("1");
  Expect("ENTER CHOICE, <ESC>=Exit--->");
  Keys("2");
  Expect("LIST ON <P>rinter, <S>creen, <F>ile, <ESC>=Exit -->");
  Keys("s");
  std::string screen = Expect("BEGINNING PERIOD FOR REPORT, <ESC>=Exit -->");
  // Periods 1 to 14 are single days: period 12 is DEC 21 plus 11 days, JAN 1, and period 14 is JAN
  // 3. From 15 on a period is a range that starts the day after the one before it ends.
  for (const char* label :
       {" 1  MONDAY DEC 21", " 7  SUNDAY DEC 27", "12  FRIDAY JAN 1", "14  SUNDAY JAN 3",
        "15  JAN 4 THRU JAN 11", "16  JAN 12 THRU JAN 19", "17  JAN 20 THRU FEB 19",
        "18  FEB 20 THRU MAR 22", "19  MAR 23 THRU JUN 21"}) {
    EXPECT_NE(screen.find(label), std::string::npos) << label << "\n" << screen;
  }
  // The beginning and the ending period are both 1, which limits the overview to MONDAY DEC 21.
  Keys("1");
  Keys("Enter");
  Expect("ENDING PERIOD FOR REPORT, <ESC>=Exit ----->");
  Keys("1");
  Keys("Enter");
  screen = Expect("<ENTER>=CONTINUE, <ESC>=Exit -->");
  EXPECT_NE(screen.find("SCHEDULE DATE: MONDAY DEC 21"), std::string::npos) << screen;
  EXPECT_NE(screen.find(">>>> TYPESETTING"), std::string::npos) << screen;
  Keys("Escape");
  Expect("ENTER CHOICE, <ESC>=Exit--->");

  Keys("3");
  Expect("ENTER CUSTOMER CODE");
  Keys("ACAD10");
  Keys("Enter");
  Expect("LIST ON <P>rinter, <S>creen, <F>ile, <ESC>=Exit -->");
  Keys("f");
  Expect("NAME OF FILE");
  Keys("CUST7");
  Keys("Enter");
  Expect("ENTER CHOICE, <ESC>=Exit--->");
  // The name was typed without a folder, and the file is expected among the shop's data files,
  // next to SCHDATE.EST.
  ASSERT_TRUE(fs::exists(Data("CUST7")));
  const std::string listing = torvane::testing::ReadFileText(Data("CUST7"));
  // Its seven scheduled parts, three to a page.
  EXPECT_EQ(Count(listing, "SCHEDULE FOR: ACADIA OUTFITTERS"), 3u) << listing;
  // Seven parts at three to a page fill pages of 3, 3 and 1. The last page ends in a form feed as
  // well, hence three and not two.
  EXPECT_EQ(Count(listing, "\f"), 3u) << listing;
  // The blank after the first 23911 matters: without it the text would also match "23911.2", and a
  // missing main part would go unnoticed.
  for (const char* job : {"JOB:  23911 ", "JOB:  23911.2", "JOB:  23915.1", "JOB:  23917.1"})
    EXPECT_NE(listing.find(job), std::string::npos) << job << "\n" << listing;
  EXPECT_EQ(listing.find("23918"), std::string::npos);  // another customer's

  Keys("Escape");
  Expect("1. SKEDRPT - SCHEDULE REPORTS");
  // Both files are read only after SCHEDULE's menu is back, since the values are cleared on the
  // way out of SKEDRPT.
  EXPECT_EQ(torvane::layout::LoadInt16(torvane::testing::ReadFileBytes(Data("AV261221.EST")), 10),
            0);
  EXPECT_EQ(torvane::layout::LoadFloat32(torvane::testing::ReadFileBytes(Data("SCHDATE.EST")), 0),
            0.0f);
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");
}

TEST_F(ReportsInTerminal, WithNoScheduleTheCalculationsStandInAndBack) {
  // The file is emptied and not deleted, so "no schedule" here means a SCHDATE.EST of zero bytes.
  // It must happen before the launcher starts.
  fs::resize_file(Data("SCHDATE.EST"), 0);
  ToSchedule();
  Keys("1");
  const std::string screen = Expect("SKEDCALC");
  EXPECT_EQ(screen.find("SCHEDULING OPTIONS"), std::string::npos) << screen;
  Keys("Enter");
  Expect("1. SKEDRPT - SCHEDULE REPORTS");
  EXPECT_EQ(fs::file_size(Data("SCHDATE.EST")), 0u);
}

TEST_F(ReportsInTerminal, ARegularReportByCostCentreToTheSpoolFolderThenBackToCost) {
  run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
  Expect("8. COST - COSTING MENU");
  Keys("8");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");
  Keys("2");
  Expect("2. SHOW VARIANCE BY COST CENTER WITHIN JOBS");
  Keys("2");
  Expect("2. SELECT VARIANCE BY PERCENT OF HOURS");
  Keys("1");
  Expect("SHOW POSITIVE OR NEGATIVE VARIANCES IN EXCESS OF-->");
  Keys("0");
  Keys("Enter");
  Expect("Group Multi-Part Job to Appear as Single Display (Y/N)-->");
  Keys("n");
  Expect("Enter Job Number to be Printed, A=All Jobs -->");
  Keys("a");
  Keys("Enter");
  Expect("<W>ide Format Report (14 inch paper), or <R>egular Format -->");
  Keys("r");
  Expect("1. SHOW VARIANCE BY JOB");
  Keys("Escape");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");

  std::vector<fs::path> spooled;
  for (const auto& e : fs::directory_iterator(shop_ / "SPOOL")) spooled.push_back(e.path());
  // Exactly one report is expected. The assertion also stops the test before spooled[0] is read
  // from an empty list.
  ASSERT_EQ(spooled.size(), 1u);
  const std::string report = torvane::testing::ReadFileText(spooled[0]);
  EXPECT_NE(report.find("HARBORVIEW PRESS"), std::string::npos) << report;
  for (const char* job : {"23906", "23912", "23913", "23914", "23916", "23920", "23922"})
    EXPECT_NE(report.find(job), std::string::npos) << job << "\n" << report;
  // The prompt was answered with A for all jobs, yet jobs that are still open stay out of the
  // report.
  for (const char* open : {"23911", "23915", "23901"})
    EXPECT_EQ(report.find(open), std::string::npos) << open;
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");
}

}  // namespace
