// ROSTER's screens, hand-overs, printer-error prompt, search by code and
// the start-up exits.
#include <gtest/gtest.h>

#include "customers/roster.h"
#include "customers/roster_text.h"
#include "platform/path_resolver.h"
#include "roster_harness.h"
#include "support/customer_fixtures.h"
#include "support/golden.h"

namespace torvane::testing {
namespace {

// Every script in these tests plays a whole run key by key. At the main menu "1" picks the lists
// and "2" the labels, each followed by ENTER; then come the order and its answers, then "P" for
// the printer or "C" for the console, and F1 before the output begins. A closing ESC leaves the
// main menu.
const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;
const kit::Key kF1 = kit::ExtendedKey(kit::scan::kF1);

// The screen as the program waits on its next key: the script runs out.
std::string ScreenWhenWaiting(RosterHarness& h) {
  // Only ScriptExhausted is swallowed, so another exception still fails the test. If the run ends
  // by itself, the dump is its last screen, so a script has to stop exactly where the wanted
  // prompt waits. The harness comes in by reference, so the caller can go on to check its printer.
  try {
    h.Run();
  } catch (const kit::ScriptExhausted&) {
  }
  return h.console().screen().Dump();
}

TEST(RosterScreens, MenusMatchTheirGoldenDumps) {
  struct Case {
    const char* golden;
    std::vector<kit::Key> keys;
  } cases[] = {
      {"main_menu.screen", {}},
      {"list_order_menu.screen", {"1", kEnter}},
      {"label_order_menu_cutoff.screen", {"2", kEnter, "1", kEnter, "I", kEnter}},
      {"labels_one_customer_count.screen",
       {"2", kEnter, "4", kEnter, "C", "1", "0", "4", "3", kEnter}},
  };
  // A new harness for each case, since each script has to start from the main menu.
  for (const Case& c : cases) {
    RosterHarness h;
    WriteCustomerFamily(h.dir(), RosterFamily());
    for (const kit::Key& k : c.keys) h.console().AddKey(k);
    ExpectGolden(c.golden, ScreenWhenWaiting(h));
  }
}

TEST(RosterHandOver, EscGoesToNextProgramAndThreeToRecdumpKeepingTheBlockTail) {
  // ESC hands over at once, while "3" is typed into the menu's field and takes an ENTER, which is
  // added further down for that case only.
  for (const auto& [key, target] : {std::pair<kit::Key, std::string>{kEsc, "RECEIVE"},
                                    std::pair<kit::Key, std::string>{"3", "RECDUMP"}}) {
    RosterHarness h;
    WriteCustomerFamily(h.dir(), RosterFamily());
    // Bytes 116 to 123 are taken before the run, because the hand-over writes its own texts into
    // the same block and must leave these eight as they were.
    const auto tailBefore = h.block().Bytes(116, 8);
    // "0", "4" and a small letter ask again; only then the real answer.
    h.console().AddKeys({"0", kEnter, "4", kEnter, "a", kEnter, key});
    if (key != kEsc) h.console().AddKey(kEnter);
    EXPECT_EQ(h.Run(), target);
    EXPECT_EQ(h.block().Text(slot::kChainTarget), target);
    EXPECT_EQ(h.block().Text(slot::kJobPath), h.dir().string() + "/");
    // The iterators below reach up to byte 124 (116 + 8), so the image must be at least that long.
    EXPECT_EQ(h.block().Image().size() >= 124, true);
    std::vector<std::uint8_t> tail(h.block().Image().begin() + 116,
                                   h.block().Image().begin() + 124);
    EXPECT_EQ(tail, tailBefore);
    // The texts behind those positions too, read as the next program would.
    SharedBlock next = h.block();
    next.Declare(124);
    EXPECT_EQ(next.Text(slot::kPassFileName), "PASSB.EST");
    EXPECT_EQ(next.Text(slot::kScreenTitle), "TITLE KEPT");
    // ROSTER has to close its files before the next program starts.
    EXPECT_EQ(OpenFileCount(), 0u);
  }
}

// ROSTER's guard is the other way round: only an access value of 0 is
// refused, before anything else, and the program ends without a hand-over.
TEST(RosterHandOver, AnAccessValueOfZeroIsDeniedAndEndsWithoutAHandOver) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  h.block().SetFloat32(slot::kAccessValue, 0.0f);
  // An empty result means that no next program was named, unlike the "RECEIVE" that a normal ESC
  // gives.
  EXPECT_EQ(h.Run(), "");
  EXPECT_EQ(h.console().screen().RowBytes(13).substr(14, 42),
            "PROGRAM ACCESS DENIED --- NO AUTHORIZATION");
  // A normal run leaves the data folder in this slot, so a blank here shows that the refusal came
  // before the path was filled in.
  EXPECT_EQ(h.block().Text(slot::kJobPath), "");
  EXPECT_EQ(OpenFileCount(), 0u);
}

TEST(RosterHandOver, NoCustomersShowsTheMessageAndReturnsToTheCaller) {
  // A named next program is returned as it stands; a blank one falls back to "RECEIVE".
  for (const std::string& next : {std::string("SCHEDULE"), std::string()}) {
    RosterHarness h;
    h.block().SetText(slot::kNextProgram, next);
    // A customer file of zero bytes, without even a header record. This test scripts no keys, so
    // the message must not wait for one.
    WriteByteFile(h.dir() / "CUSTOMER.REC", {});
    EXPECT_EQ(h.Run(), next.empty() ? "RECEIVE" : next);
    // The message has 46 characters and begins at offset 17, which centres it in 80 columns: (80 -
    // 46) / 2 = 17.
    EXPECT_EQ(h.console().screen().RowBytes(13).substr(17, 46),
              "THERE ARE CURRENTLY NO CUSTOMERS IN THE SYSTEM");
  }
}

TEST(RosterPrinterError, AbortDropsTheListAndRetryPrintsTheFailedLineOnce) {
  RosterHarness good;
  WriteCustomerFamily(good.dir(), RosterFamily());
  good.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, kEsc});
  good.Run();
  // The printout of a run without failures is the yardstick for the retry below.
  const std::string whole = good.printer().printouts().at(0);

  RosterHarness retry;
  WriteCustomerFamily(retry.dir(), RosterFamily());
  // The 20th write fails with error 27, in the middle of the list, when earlier lines have already
  // gone out.
  retry.printer().FailAtWrite(20, 27);
  // The ENTER after F1 answers the printer prompt and the ESC then leaves the main menu.
  retry.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, kEnter, kEsc});
  EXPECT_EQ(retry.Run(), "RECEIVE");
  // Comparing the whole vector catches a line lost or printed twice, and also a retry that starts
  // a second printout.
  EXPECT_EQ(retry.printer().printouts(), std::vector<std::string>{whole});

  RosterHarness abort;
  WriteCustomerFamily(abort.dir(), RosterFamily());
  abort.printer().FailAtWrite(20, 27);
  // No key answers the prompt, so the run stops there and the dump shows it.
  abort.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1});
  const std::string prompt = ScreenWhenWaiting(abort);
  EXPECT_NE(prompt.find("PRINTER ERROR -- CHECK PRINTER OUT"), std::string::npos);
  EXPECT_NE(prompt.find("PRESS <RETURN> WHEN READY TO CONTINUE, <A>=ABORT-->"), std::string::npos);

  RosterHarness aborted;
  WriteCustomerFamily(aborted.dir(), RosterFamily());
  aborted.printer().FailAtWrite(20, 27);
  // "A" answers the prompt and nothing follows, so the screen caught is the main menu the abort
  // went back to.
  aborted.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, "A"});
  const std::string menu = ScreenWhenWaiting(aborted);
  EXPECT_NE(menu.find("<1> - Print Customer Lists"), std::string::npos);
  // The lines written before the failure must not survive as a partial printout, and the channel
  // must be closed too.
  EXPECT_TRUE(aborted.printer().printouts().empty());
  EXPECT_EQ(aborted.printer().open(), 0);
}

// A printer that fails as the printout starts (a missing spool folder, a
// full device, a command that cannot start) gets the printer prompt, not the
// error screen: retry prints the whole list once, abort leaves nothing.
TEST(RosterPrinterError, AFailureAtTheStartOfAPrintoutGetsThePrompt) {
  RosterHarness good;
  WriteCustomerFamily(good.dir(), RosterFamily());
  good.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, kEsc});
  good.Run();
  const std::string whole = good.printer().printouts().at(0);

  // Each error number must lead to the same prompt and the same two ways out, so the number is
  // added to every failure message.
  for (int number : {24, 25, 27, 68}) {
    RosterHarness atOpen;
    WriteCustomerFamily(atOpen.dir(), RosterFamily());
    // Here the open itself fails, so no line has been written when the prompt appears.
    atOpen.printer().FailAtOpen(number);
    atOpen.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1});
    const std::string prompt = ScreenWhenWaiting(atOpen);
    EXPECT_NE(prompt.find("PRINTER ERROR -- CHECK PRINTER OUT"), std::string::npos) << number;

    RosterHarness retried;
    WriteCustomerFamily(retried.dir(), RosterFamily());
    retried.printer().FailAtOpen(number);
    retried.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, kEnter, kEsc});
    EXPECT_EQ(retried.Run(), "RECEIVE") << number;
    EXPECT_EQ(retried.printer().printouts(), std::vector<std::string>{whole}) << number;

    // The first printer strings are the first write.
    RosterHarness aborted;
    WriteCustomerFamily(aborted.dir(), RosterFamily());
    // The open succeeds this time and the first write fails, so the abort has a channel to close
    // although nothing was printed.
    aborted.printer().FailAtWrite(1, number);
    aborted.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, "A", kEsc});
    EXPECT_EQ(aborted.Run(), "RECEIVE") << number;
    EXPECT_TRUE(aborted.printer().printouts().empty()) << number;
    EXPECT_EQ(aborted.printer().open(), 0) << number;
  }
}

// The list on the console: each customer on two screen lines (city, state
// and zip from column 1, telephone at 41, attention at 59) and its rule, and
// the page prompt once the page's 21 counted lines are used.
TEST(RosterList, OnTheConsoleFirstPageThenThePagePrompt) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  // The page prompt gets no answer, so the golden dump holds the first page only.
  h.console().AddKeys({"1", kEnter, "1", kEnter, "C", kF1});
  ExpectGolden("list_by_name_console.screen", ScreenWhenWaiting(h));
}

TEST(RosterLabels, AlignmentEscPrintsNothingAndClosesTheChannel) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  // The first ESC answers the alignment prompt and goes back to the main menu; the second leaves
  // it.
  h.console().AddKeys({"2", kEnter, "2", kEnter, "A", kEnter, "P", kF1, kEsc, kEsc});
  EXPECT_EQ(h.Run(), "RECEIVE");
  EXPECT_TRUE(h.printer().printouts().empty());
  EXPECT_EQ(h.printer().open(), 0);

  // The prompt itself, waiting on its one-character field.
  RosterHarness shown;
  WriteCustomerFamily(shown.dir(), RosterFamily());
  shown.console().AddKeys({"2", kEnter, "2", kEnter, "A", kEnter, "P", kF1});
  // The dump is not needed here; the call brings the program to the prompt, and the rows are then
  // read one by one.
  ScreenWhenWaiting(shown);
  const kit::Screen& screen = shown.console().screen();
  EXPECT_EQ(screen.RowBytes(11),
            PadTo(" ALIGN YOUR LABELS SO THE PRINTER HEAD IS ON THE FIRST LINE "
                  "OF A LABEL",
                  80));
  EXPECT_EQ(screen.RowBytes(12), std::string(80, ' '));
  // The text takes 19 + 40 = 59 columns, so the \xB2 of the input field is at offset 59. Comparing
  // all 80 bytes also proves that nothing of an earlier screen remains in the row.
  EXPECT_EQ(screen.RowBytes(13),
            PadTo(std::string(19, ' ') + "PRESS ANY KEY TO CONTINUE, <ESC>=Exit   \xB2", 80));
}

TEST(RosterLabels, ThreeForOneCustomerOnTheConsoleThenThePagePrompt) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  // The first "C" begins the customer code C1043, the "3" is the number of labels, and the second
  // "C" picks the console.
  h.console().AddKeys(
      {"2", kEnter, "4", kEnter, "C", "1", "0", "4", "3", kEnter, "3", kEnter, "C", kF1});
  ExpectGolden("labels_three_console.screen", ScreenWhenWaiting(h));
}

TEST(RosterLabels, UnknownCodeAndAZeroCountPrintNothingAndGoBackToTheMenu) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  h.console().AddKeys({"2", kEnter, "4", kEnter, "X", "9", kEnter, kEsc});
  EXPECT_EQ(h.Run(), "RECEIVE");
  // opened() has to be 0, which asks for more than open() does: the channel was never opened, not
  // merely closed again.
  EXPECT_EQ(h.printer().opened(), 0);
  RosterHarness zero;
  WriteCustomerFamily(zero.dir(), RosterFamily());
  zero.console().AddKeys(
      {"2", kEnter, "4", kEnter, "C", "1", "0", "4", "3", kEnter, "0", kEnter, kEsc});
  EXPECT_EQ(zero.Run(), "RECEIVE");
  EXPECT_EQ(zero.printer().opened(), 0);
}

// The search by code over key files of 1 to 40 entries, every code found
// and codes between and around them not.
TEST(FindCustomerByCode, FindsEveryListedCodeAndNoOther) {
  // Size 0 is covered too: the first inner loop does nothing and the second looks for K99 and K101
  // in an empty index.
  for (int size = 0; size <= 40; ++size) {
    RosterHarness h;
    CustomerFamily f;
    for (int i = 0; i < size; ++i) {
      CustomerRow r;
      // Listed codes are even, K100, K102 and so on up to K178 for 40 entries. With three digits
      // throughout, their text order is also their numeric order.
      r.code = "K" + std::to_string(100 + 2 * i);
      r.name = "N" + r.code;
      f.customers.push_back(r);
    }
    WriteCustomerFamily(h.dir(), f);
    const PathResolver resolver(h.session().platform());
    customers::RosterFiles files(resolver, h.dir().string() + "/");
    files.OpenCustomerFiles();
    files.OpenCustomerKeyFiles();
    for (int i = 0; i < size; ++i) {
      const auto found = files.FindCustomerByCode("K" + std::to_string(100 + 2 * i));
      ASSERT_TRUE(found.found) << size << " " << i;
      // Reading the record back proves that the search returned the right record number, not just
      // that it found something. Codes are stored padded with blanks to 9 characters.
      EXPECT_EQ(files.ReadCustomer(found.recordNumber).customerCode,
                PadTo("K" + std::to_string(100 + 2 * i), 9));
    }
    for (int i = -1; i <= size; ++i) {
      // Odd numbers fall into the gaps: with K100 and K102 listed, K101 is a miss between two
      // neighbours and K105 one above the last.
      EXPECT_FALSE(files.FindCustomerByCode("K" + std::to_string(101 + 2 * i)).found)
          << size << " " << i;
    }
    // Closed in every round, so that no size leaves its files open for the next.
    CloseAllFiles();
  }
}

TEST(FindCustomerByCode, CountsTheKeyFileItselfWhenTheCustomerHeaderDisagrees) {
  RosterHarness h;
  CustomerFamily f = RosterFamily();
  WriteCustomerFamily(h.dir(), f);
  // The customer file's header says 3 customers; the key file lists all.
  ByteFile customers = CustomerFileBytes(f.customers);
  customers[0] = 0;
  customers[1] = 0;
  customers[2] = 0x80;
  customers[3] = 0x40;  // 4.0f
  WriteByteFile(h.dir() / "CUSTOMER.REC", customers);
  const PathResolver resolver(h.session().platform());
  customers::RosterFiles files(resolver, h.dir().string() + "/");
  ASSERT_TRUE(files.OpenCustomerFiles());
  files.OpenCustomerKeyFiles();
  EXPECT_TRUE(files.FindCustomerByCode("ZEPHYR").found == false);
  EXPECT_TRUE(files.FindCustomerByCode("C1078").found);
  // Small letters sort after capitals and digits, so this code lies behind those in the index; a
  // search that took its upper limit from the header's count could not reach past the third entry.
  EXPECT_TRUE(files.FindCustomerByCode("zzzzzzzzz").found);
  CloseAllFiles();
}

}  // namespace
}  // namespace torvane::testing
