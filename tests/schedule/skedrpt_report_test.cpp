// SKEDRPT's printouts on the golden shop, byte for byte: the overview one
// report a period and consolidated, the cost-centre schedule of one centre
// and of all, the customer schedule; the same report into a file and on
// the screen; the printer prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/skedrpt.h"
#include "schedule_fixture.h"
#include "support/file_bytes.h"
#include "support/golden.h"

namespace torvane::testing::schedule {
namespace {

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;

// The keys of a report to the printer, then ESC at the menu.
std::vector<std::string> Printouts(const std::vector<kit::Key>& keys,
                                   const Shop& shop = GoldenShop()) {
  auto t = MakeSession(shop);
  for (const kit::Key& k : keys) t->console().AddKey(k);
  t->console().AddKey(kEsc);
  EXPECT_EQ(t->Run(torvane::schedule::RunSkedrpt).program, "SCHEDULE");
  EXPECT_EQ(t->console().KeysLeft(), 0u);
  return t->printouts();
}

TEST(SkedrptPrintouts, EachReportMatchesItsGoldenPrintout) {
  const struct {
    const char* golden;
    std::vector<kit::Key> keys;
  } cases[] = {
      // Three complete reports, each with its heading and totals.
      {"overview_separate_3_5.prn", {"2", "P", "3", kEnter, "5", kEnter, "S"}},
      // One report: every figure the sum of periods 3 to 5.
      {"overview_consolidated_3_5.prn", {"2", "P", "3", kEnter, "5", kEnter, "C"}},
      // Press 1's two machines, its gang leader, the marked entry.
      {"centre_12_consolidated_3_5.prn",
       {"1", "P", "3", kEnter, "5", kEnter, "C", "1", "2", kEnter}},
      // Every centre in use, each with both its periods before the next.
      {"centre_all_separate_4_5.prn", {"1", "P", "4", kEnter, "5", kEnter, "S", "A", kEnter}},
      // Seven jobs: three pages of three, three and one.
      {"customer_acme.prn", {"3", "A", "C", "M", "E", kEnter, "P"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    const std::vector<std::string> printouts = Printouts(c.keys);
    ASSERT_EQ(printouts.size(), 1u);
    ExpectGolden(c.golden, printouts[0]);
  }
}

TEST(SkedrptFileOutput, AReportFileHoldsThePrintoutWithoutThePrinterString) {
  auto t = MakeSession(GoldenShop());
  t->console().AddKeys(
      {"2", "F", "S", "K", "E", "D", "1", kEnter, "3", kEnter, "5", kEnter, "C", kEsc});
  EXPECT_EQ(t->Run(torvane::schedule::RunSkedrpt).program, "SCHEDULE");
  EXPECT_TRUE(t->printouts().empty());
  std::string expected = ReadFileText(GoldenPath("overview_consolidated_3_5.prn"));
  // Only the printer gets the set-up string, which counts as three
  // columns of the first line there.
  ASSERT_EQ(expected.substr(0, 3), "{I}");
  expected.replace(0, 3, "   ");
  EXPECT_EQ(ReadFileText(t->dir() / "SKED1"), expected);
}

// The screen as SKEDRPT waits at each of its page prompts, the report run
// on with ENTER at every prompt until it comes back to the menu.
std::vector<std::string> ScreenPages(const std::vector<kit::Key>& keys) {
  std::vector<std::string> pages;
  for (;;) {
    auto t = MakeSession(GoldenShop());
    for (const kit::Key& k : keys) t->console().AddKey(k);
    for (std::size_t n = 0; n < pages.size(); ++n) t->console().AddKey(kEnter);
    const std::string screen = ScreenWhenWaiting(*t);
    EXPECT_TRUE(t->printouts().empty());
    if (screen.find("<ENTER>=CONTINUE, <ESC>=Exit -->") == std::string::npos) {
      EXPECT_EQ(screen, ReadFileText(GoldenPath("menu.screen")));
      return pages;
    }
    pages.push_back(screen);
  }
}

TEST(SkedrptScreenOutput, TheOverviewPagesAtTwentyTwoLinesWithNoPrinterString) {
  const std::vector<std::string> pages = ScreenPages({"2", "S", "3", kEnter, "3", kEnter});
  ASSERT_EQ(pages.size(), 4u);  // 17 centres, five a page, then the totals' own prompt
  ExpectGolden("overview_screen_page_1.screen", pages[0]);
  ExpectGolden("overview_screen_page_4.screen", pages[3]);
  for (const std::string& page : pages) {
    EXPECT_EQ(page.find("{I}"), std::string::npos);
    EXPECT_EQ(page.find("{FF}"), std::string::npos);
    EXPECT_EQ(page.find("\f"), std::string::npos);
  }
}

TEST(SkedrptScreenOutput, AGangLeaderOnTheScreenStartsAPageOfItsOwn) {
  const std::vector<std::string> pages =
      ScreenPages({"1", "S", "3", kEnter, "3", kEnter, "1", "2", kEnter});
  ASSERT_EQ(pages.size(), 3u);
  // The heading alone, then the leader with its gang and the rest, then
  // the totals.
  ExpectGolden("centre_screen_before_gang.screen", pages[0]);
  ExpectGolden("centre_screen_gang.screen", pages[1]);
  ExpectGolden("centre_screen_totals.screen", pages[2]);
}

TEST(SkedrptScreenOutput, TheCustomerScheduleShowsEachGroupOfThreeOnItsOwnScreen) {
  const std::vector<std::string> pages = ScreenPages({"3", "A", "C", "M", "E", kEnter, "S"});
  ASSERT_EQ(pages.size(), 3u);
  ExpectGolden("customer_screen_1.screen", pages[0]);
  ExpectGolden("customer_screen_3.screen", pages[2]);
}

TEST(SkedrptPrinter, TheFailedStatementIsPrintedOnceMoreOnAnyKeyButCapitalA) {
  const std::vector<kit::Key> report = {"2", "P", "3", kEnter, "5", kEnter, "C"};
  const struct {
    int write;
    int error;
    kit::Key key;
  } cases[] = {
      {1, err::kDeviceTimeout, kEnter},  // the set-up string
      {40, err::kOutOfPaper, "a"},       // a small "a" retries
      {300, err::kDeviceFault, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.write);
    auto t = MakeSession(GoldenShop(), {.failingPrinter = true});
    t->printer().FailAtWrite(c.write, c.error);
    for (const kit::Key& k : report) t->console().AddKey(k);
    t->console().AddKeys({c.key, kEsc});
    EXPECT_EQ(t->Run(torvane::schedule::RunSkedrpt).program, "SCHEDULE");
    EXPECT_EQ(t->console().KeysLeft(), 0u);
    ASSERT_EQ(t->printouts().size(), 1u);
    ExpectGolden("overview_consolidated_3_5.prn", t->printouts()[0]);
  }
  {
    auto t = MakeSession(GoldenShop(), {.failingPrinter = true});
    t->printer().FailAtWrite(40, err::kOutOfPaper);
    for (const kit::Key& k : report) t->console().AddKey(k);
    ExpectGolden("printer_prompt.screen", ScreenWhenWaiting(*t));
  }
  // "A" drops the printout and goes on at the menu.
  auto t = MakeSession(GoldenShop(), {.failingPrinter = true});
  t->printer().FailAtWrite(40, err::kOutOfPaper);
  for (const kit::Key& k : report) t->console().AddKey(k);
  t->console().AddKey("A");
  ExpectGolden("menu.screen", ScreenWhenWaiting(*t));
  EXPECT_TRUE(t->printouts().empty());
  EXPECT_EQ(t->printer().open(), 0);
}

}  // namespace
}  // namespace torvane::testing::schedule
