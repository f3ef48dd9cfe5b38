// OLDJOBS' listings: printouts byte for byte (marker printer strings), the
// screen listing's pages, which parts are listed, the output prompt and
// the printer-error prompt.
#include <gtest/gtest.h>

#include "documents/programs/oldjobs.h"
#include "oldjobs_test_util.h"
#include "support/golden.h"

namespace torvane::testing {
namespace {

using documents::HistoryListing;
using documents::ListingOutput;

// Fills a JobPart row with the stock, quantity and finished size that the rows of both sample sets
// start from, so the callers change only what a test looks at. A quote is made with number 0 here
// and gets its quote number afterwards.
HistoryPartRow Job(float number, std::string code, std::string name, std::string title,
                   std::string description) {
  HistoryPartRow r = JobPart(number, std::move(code));
  r.customerName = std::move(name);
  r.jobTitle = std::move(title);
  r.partDescription = std::move(description);
  r.stockDescription = "70# OFFSET WHITE";
  r.quantity = 1000;
  r.finishedWidth = 850;
  r.finishedLength = 1100;
  return r;
}

// Twenty parts of four customers in file order out of number order: a
// title equal to its description, 2500.6 copies, a customer name of
// twenty characters, a fraction of an inch, statuses the printer lists.
std::vector<HistoryPartRow> TwentyJobs() {
  // Customers and statuses are both picked by i % 4, so a customer's parts share one status:
  // ACME's five are "C", HARBOR's are "*". Changing the length of either table breaks that
  // pairing.
  const char* customers[][2] = {{"ACME", "ACME PRINTING CO"},
                                {"BAKER", "BAKER & SONS"},
                                {"HARBOR", "HARBOR HEALTH CLINIC"},
                                {"ZENITH", "ZENITH TOOL"}};
  const char* kinds[] = {"LETTERHEAD", "BUSINESS CARDS", "TRIFOLD BROCHURE", "POSTCARDS",
                         "NEWSLETTER"};
  const char* statuses[] = {"C", "B", "*", "C"};
  std::vector<HistoryPartRow> parts;
  for (int i = 0; i < 20; ++i) {
    const auto& [code, name] = customers[i % 4];
    const std::string kind = kinds[i % 5];
    // 7 and 20 have no common factor, so (i * 7) % 20 gives each number from 24000 to 24019 once,
    // out of order: i = 0, 1, 2, 3 become 24000, 24007, 24014, 24001.
    HistoryPartRow r = Job(static_cast<float>(24000 + (i * 7) % 20), code, name,
                           std::string(i % 2 ? "SPRING " : "FALL ") + kind, kind);
    r.status = statuses[i % 4];
    // With i up to 19 the day runs from 10 to 29, so it keeps two digits without padding.
    r.dueDate = "04-" + std::to_string(10 + i) + "-24";
    r.finishedWidth = static_cast<std::int16_t>(350 + 25 * i);
    parts.push_back(r);
  }
  // Index 3 is number 24001 (21 % 20 = 1) and index 5 is 24015 (35 % 20 = 15). The tests look
  // these two up by number, so a new numbering formula must move these lines too.
  parts[3].jobTitle = parts[3].partDescription;
  parts[5].quantity = 2500.6f;
  return parts;
}

// Six quotes numbered 990, 995, 994, 993, 992, 991 in file order. ACME has two of them, 995 ahead
// of 993, so its listing has an order to put right.
std::vector<HistoryPartRow> SixQuotes() {
  std::vector<HistoryPartRow> quotes;
  const char* codes[] = {"BAKER", "ACME", "ZENITH", "ACME", "BAKER", "HARBOR"};
  for (int i = 0; i < 6; ++i) {
    HistoryPartRow r = Job(0, codes[i], std::string(codes[i]) + " CUSTOMER",
                           "QUOTE FOR " + std::to_string(i), "MENUS");
    r.quoteNumber = static_cast<float>(990 + (i * 5) % 6);
    r.entryDate = "02-0" + std::to_string(i + 1) + "-24";
    r.dueDate = "00-00-00";
    quotes.push_back(r);
  }
  return quotes;
}

// Adds a whole program run to the shared fixture: queue the script, leave through the menu,
// collect what was printed.
class OldjobsListing : public OldjobsTest {
 protected:
  // Runs OLDJOBS through `keys`, then ESC at the menu; the printouts.
  std::vector<std::string> Printouts(std::vector<kit::Key> script) {
    // The complete script is queued before the program starts. The closing ESC is meant for the
    // menu, so a script has to end where the menu comes back.
    for (const kit::Key& k : script) keys().AddKey(k);
    keys().AddKey(kEsc);
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and does not compile
    // in a function that returns one. Callers therefore check the number of printouts before they
    // index it.
    EXPECT_EQ(RunToHandOver().program, "BIDMENU");
    EXPECT_EQ(OpenFileCount(), 0u);
    return t.printouts();
  }
};

// All twenty parts go to the printer at three lines each: seventeen fill the first page and the
// last three go onto a second one.
TEST_F(OldjobsListing, JobsOnThePrinterBreakThePageAfterTheSeventeenthPart) {
  WriteHistory(TwentyJobs());
  const auto out = Printouts({"1", kEnter, "P"});
  ASSERT_EQ(out.size(), 1u);
  ExpectGolden("jobs_by_number.prn", out[0]);
  // The page ends after the part that brings the count to 51.
  const std::size_t eject = out[0].find("{FF}");
  // Seven heading lines and 17 * 3 = 51 part lines make 58 line ends before the first eject.
  EXPECT_EQ(std::count(out[0].begin(), out[0].begin() + static_cast<std::ptrdiff_t>(eject), '\n'),
            7 + 17 * 3);
  // 24001's title is its description: the description and two blanks.
  EXPECT_NE(out[0].find("\r\n 24001   POSTCARDS" + std::string(18, ' ') + "\r\n"),
            std::string::npos);
  // The ten letters of LETTERHEAD and 16 blanks put the title 26 columns after the start of the
  // description.
  EXPECT_NE(out[0].find("\r\n 24000   LETTERHEAD" + std::string(16, ' ') + "FALL LETTERHEAD"),
            std::string::npos);
  // The printer drops the fraction of 24015's 2500.6 copies; the screen listing keeps it.
  EXPECT_NE(out[0].find("\r\n          2500  "), std::string::npos);
  EXPECT_EQ(out[0].substr(out[0].size() - 6), "{FF}\r\n");
}

// One run prints three listings, which shows that the menu returns after each without a further
// key. Choices 6 and 3 ask for a customer between the disk and the output prompt, and "acme" in
// small letters selects the same customer as capitals.
TEST_F(OldjobsListing, QuotesOnThePrinterAndBothListingsForOneCustomer) {
  WriteQuotes(SixQuotes());
  WriteHistory(TwentyJobs());
  const auto quotes = Printouts({"5", kEnter, "P", "6", kEnter, "a", "c", "m", "e", kEnter, "P",
                                 "3", kEnter, "A", "C", "M", "E", kEnter, "P"});
  ASSERT_EQ(quotes.size(), 3u);
  ExpectGolden("quotes_by_customer.prn", quotes[0]);
  ExpectGolden("quotes_for_acme.prn", quotes[1]);
  ExpectGolden("jobs_for_acme.prn", quotes[2]);
}

TEST_F(OldjobsListing, ATenPartJobListingOnTheScreenPausesAfterEightParts) {
  std::vector<HistoryPartRow> parts = TwentyJobs();
  // The first ten in file order are kept. By number they are 24000 to 24003, 24007 to 24009,
  // 24014, 24015 and 24016, so the ninth, 24015, falls on the page after the pause.
  parts.resize(10);
  WriteHistory(parts);
  keys().AddKeys({"1", kEnter, "S"});
  ExpectGolden("jobs_screen_first.screen", ScreenWhenWaiting());
  // The first run has stopped at the pause, so a fresh run with one more ENTER goes on to the last
  // page.
  OldjobsRun second;
  second.WriteHistory(parts);
  second.keys().AddKeys({"1", kEnter, "S", kEnter});
  ExpectGolden("jobs_screen_last.screen", second.ScreenWhenWaiting());
  EXPECT_EQ(second.Row(23), " PRESS ANY KEY TO CONTINUE \xFE");
  // 24015's 2500.6 copies in full.
  EXPECT_NE(second.t.screen().TextDump().find(" 2500.6 "), std::string::npos);
}

// The end prompt differs from that of the jobs screen by one blank: here the 0xFE byte follows
// CONTINUE directly.
TEST_F(OldjobsListing, TheQuoteScreenAndItsEndPrompt) {
  WriteQuotes(SixQuotes());
  keys().AddKeys({"4", kEnter, "S"});
  ExpectGolden("quotes_screen.screen", ScreenWhenWaiting());
  EXPECT_EQ(Row(23), " PRESS ANY KEY TO CONTINUE\xFE");
}

// The first ESC leaves the listing at its pause for the menu, the second leaves the menu. Had the
// first one ended the program, the hand-over alone would not show it.
TEST_F(OldjobsListing, EscAtTheScreensPauseGoesBackToTheMenuWithFilesClosed) {
  WriteHistory(TwentyJobs());
  keys().AddKeys({"1", kEnter, "S", kEsc, kEsc});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(OpenFileCount(), 0u);
}

// Only the capitals "P" and "S" are answers: after "p", "s" and "X" the prompt still waits and
// nothing has been printed.
TEST_F(OldjobsListing, SmallLettersAndOtherKeysAskForTheOutputAgain) {
  WriteHistory(TwentyJobs());
  keys().AddKeys({"1", kEnter, "p", "s", "X"});
  ExpectGolden("jobs_output_prompt.screen", ScreenWhenWaiting());
  EXPECT_TRUE(t.printouts().empty());
}

TEST_F(OldjobsListing, TheTitleOrTheDescriptionAndTheQuantityOnTheScreen) {
  WriteHistory(TwentyJobs());
  keys().AddKeys({"1", kEnter, "S"});
  // Run for its effect on the screen; the text is read from the dump below, not from the returned
  // value.
  ScreenWhenWaiting();
  const std::string screen = t.screen().TextDump();
  // The screen shows titles: 24001's is its description.
  EXPECT_NE(screen.find(" 24001   POSTCARDS"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" 24000   FALL LETTERHEAD"), std::string::npos) << screen;
}

// Both printouts must be equal byte for byte, so a page number or line count carried over from the
// first listing would show in the second.
TEST_F(OldjobsListing, ASecondListingOfTheRunStartsItsPageAtZero) {
  WriteHistory(TwentyJobs());
  const auto out = Printouts({"1", kEnter, "P", "1", kEnter, "P"});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], out[0]);
}

TEST_F(OldjobsListing, APrinterErrorRetriesTheFailedLineOnceOrAbandonsTheListing) {
  WriteHistory(TwentyJobs());
  // The printout without a failure, which each retried run below has to equal.
  const std::string whole = Printouts({"1", kEnter, "P"}).at(0);

  // The failing writes lie at the very start, early and far into the listing. Each position gets
  // its own runs, as the scripted failure and the keys belong to one session.
  for (int failAt : {1, 2, 37, 400}) {
    OldjobsRun prompt;
    prompt.WriteHistory(TwentyJobs());
    prompt.t.printer().FailAtWrite(failAt, 27);
    prompt.keys().AddKeys({"1", kEnter, "P"});
    prompt.ScreenWhenWaiting();
    EXPECT_EQ(prompt.Row(10),
              "         PRINTER ERROR. CORRECT, Press Any Key to Continue, <A>=Abort")
        << failAt;

    // ENTER at the prompt repeats the failed write and ESC then leaves the menu. Equality with the
    // whole printout rules out both a lost and a doubled line.
    OldjobsRun retry;
    retry.WriteHistory(TwentyJobs());
    retry.t.printer().FailAtWrite(failAt, 27);
    retry.keys().AddKeys({"1", kEnter, "P", kEnter, kEsc});
    EXPECT_EQ(retry.RunToHandOver().program, "BIDMENU");
    ASSERT_EQ(retry.t.printouts().size(), 1u) << failAt;
    EXPECT_EQ(retry.t.printouts()[0], whole) << failAt;
  }

  // A small "a" is enough to abort, although the prompt shows a capital. The menu follows, and the
  // part already printed does not count as a printout.
  OldjobsRun abort;
  abort.WriteHistory(TwentyJobs());
  abort.t.printer().FailAtWrite(37, 25);
  abort.keys().AddKeys({"1", kEnter, "P", "a"});
  ExpectGolden("menu.screen", abort.ScreenWhenWaiting());
  EXPECT_EQ(OpenFileCount(), 0u);
  EXPECT_TRUE(abort.t.printouts().empty());
}

// Calls the rule directly for both listings on both outputs. A blank status is dropped everywhere
// but on the jobs printout; a NUL status is dropped by the jobs printout and the quotes screen.
TEST(ListedParts, TheSkipRulesOfTheFourListings) {
  struct Case {
    const char* what;
    std::string status, code, filter;
    bool jobsPrinter, jobsScreen, quotesPrinter, quotesScreen;
  };
  // Built with a length, because the literal "\0" would turn into an empty string.
  const std::string nul(1, '\0');
  // An empty filter lets every customer through; otherwise the code must equal the nine-character
  // filter. A code of nine blanks, or one that sorts below them such as NUL and eight blanks, is
  // never listed, not even when the filter is blank as well.
  const Case cases[] = {
      {"billed", "C", "ACME     ", "", true, true, true, true},
      {"blank status", " ", "ACME     ", "", true, false, false, false},
      {"NUL status", nul, "ACME     ", "", false, true, true, false},
      {"blank code", "C", "         ", "", false, false, false, false},
      {"code below blanks", "C", nul + "        ", "", false, false, false, false},
      {"filter matches", "C", "ACME     ", "ACME     ", true, true, true, true},
      {"filter differs", "C", "ACME     ", "BAKER    ", false, false, false, false},
      {"nine blanks filter", "C", "         ", "         ", false, false, false, false},
  };
  for (const Case& c : cases) {
    documents::HistoryListingRecord part;
    part.status = c.status;
    part.customerCode = c.code;
    // The order here must match that of the expected values, since the two arrays are compared by
    // index: 0 and 1 are jobs on printer and screen, 2 and 3 the quotes.
    const bool got[] = {
        documents::IsListedPart(part, HistoryListing::kJobs, ListingOutput::kPrinter, c.filter),
        documents::IsListedPart(part, HistoryListing::kJobs, ListingOutput::kScreen, c.filter),
        documents::IsListedPart(part, HistoryListing::kQuotes, ListingOutput::kPrinter, c.filter),
        documents::IsListedPart(part, HistoryListing::kQuotes, ListingOutput::kScreen, c.filter)};
    const bool expected[] = {c.jobsPrinter, c.jobsScreen, c.quotesPrinter, c.quotesScreen};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], expected[i]) << c.what << " listing " << i;
  }
}

TEST_F(OldjobsListing, NothingSortedShowsNoJobsFoundAndTheMenuFollows) {
  // The frame is started before the object is made, because the methods are called here without
  // the program's own start.
  StartProgram(t.session(), FrameVariantOf("OLDJOBS"));
  documents::Oldjobs oldjobs(t.session());
  for (HistoryListing listing : {HistoryListing::kJobs, HistoryListing::kQuotes}) {
    // A sorted count of 0 makes the choice fail with the message in row 10.
    EXPECT_FALSE(oldjobs.ChooseListingOutput(documents::ListingVariantOf(listing), 0));
    EXPECT_EQ(Row(10), listing == HistoryListing::kJobs ? "         NO JOBS FOUND"
                                                        : "         NO QUOTES FOUND");
  }
  // A header of 1 sorts to a count of 1: the prompt, then an empty listing.
  WriteByteFile(dir() / "HSTFILE.EST", HistoryArchiveBytes({}, kHistoryBlock, 1));
  const auto out = Printouts({"1", kEnter, "P"});
  ASSERT_EQ(out.size(), 1u);
  // The seven heading lines and the line of the closing eject, with no part between them.
  EXPECT_EQ(std::count(out[0].begin(), out[0].end(), '\n'), 8);
}

}  // namespace
}  // namespace torvane::testing
