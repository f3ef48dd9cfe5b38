// QUOTE run headless in-process: the run over parts and slots as the
// printout sees it, the after-quote menu and its hand-overs, the stamp of
// the pass file and the save into the archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "documents/programs/quote.h"
#include "documents/quote_parameters.h"
#include "kit/headless.h"
#include "quote_fixture.h"
#include "support/archive_fixtures.h"
#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/other_workstation.h"
#include "support/session.h"

namespace torvane::documents {
namespace {

using namespace quoteparams;
using namespace quote_fixture;
using testing::ByteFile;
using testing::TestSession;

const kit::Key kEsc = kit::kEscKey;
const kit::Key kF1 = kit::ExtendedKey(kit::scan::kF1);

// One TestSession serves a whole test, so the block, the files on disk and the recorded calls
// carry over from one Run to the next. A test that runs QUOTE twice has to clear or restore
// whatever the second run must not inherit.
class QuoteProgram : public ::testing::Test {
 protected:
  void SetUp() override { Shop({{"COVER"}}); }

  // Writes the estimate to both places QUOTE reads it from, the pass file and the shared block. It
  // may be called again after SetUp to replace the one-part shop, but before Run and before the
  // test's own block changes.
  void Shop(const std::vector<PartSpec>& parts) {
    parts_ = parts;
    pass_ = PassFileBytes(parts);
    testing::WriteByteFile(t_.dir() / "PASSB.EST", pass_);
    FillBlock(t_.block(), parts);
  }

  // The keys must lead QUOTE to an exit. If they run out while it still waits for one,
  // ScriptExhausted passes through to the caller.
  TestSession::Outcome Run(std::initializer_list<kit::Key> keys) {
    for (const kit::Key& k : keys) t_.console().AddKey(k);
    return t_.Run([this](Session& s) { RunQuote(s, printout_); });
  }

  // The screen as QUOTE waits for its next key.
  std::string ScreenWhenWaiting(std::initializer_list<kit::Key> keys) {
    try {
      // Running out of keys is the expected end here. A normal return means the keys led out of
      // QUOTE, so the screen would no longer be the one asked for.
      Run(keys);
      ADD_FAILURE() << "QUOTE did not wait for a key";
    } catch (const kit::ScriptExhausted&) {
    }
    return t_.screen().Dump();
  }

  ByteFile PassFile() { return testing::ReadFileBytes(t_.dir() / "PASSB.EST"); }
  ByteFile Archive() { return testing::ReadFileBytes(t_.dir() / "QTFILE.EST"); }

  // Built from the bytes kept in pass_, not from the file on disk, so a comparison with PassFile()
  // also catches changes other than the stamp.
  ByteFile Stamped(int parts) { return StampedPassBytes(pass_, parts); }

  TestSession t_;
  RecordedPrintout printout_;
  std::vector<PartSpec> parts_;
  ByteFile pass_;
};

TEST_F(QuoteProgram, EachPartIsPricedAtItsSlotsThenPrinted) {
  // A finished run records one start, one line per part and one finish. A single part therefore
  // makes three calls, the count that later tests use to tell one run from two.
  EXPECT_EQ(Run({kEsc}).program, "BIDMENU");
  // The item of 100.00 at factors 1 and 2; slots 3 and 4 are not priced.
  EXPECT_EQ(printout_.calls, (std::vector<std::string>{"start", "part 1: 100.00 200.00 0.00 0.00",
                                                       "finish: 100.00 200.00 0.00 0.00"}));
  EXPECT_EQ(t_.block().Text(kPriceType, 1), "C");
}

TEST_F(QuoteProgram, TheAdditionalThousandFromTheHighestSlotOfAtLeastOne) {
  struct Case {
    float f1, f2, f3;
    const char* part;
    float slot4;
  };
  // 5000 copies: slot 4 = (5000 x 2 + 1000) / 5000 = 2.2 (item 220.00).
  // With 0.5 in slot 1 alone there is no base and slot 4 stays unpriced.
  for (const Case& c : {Case{1, 2, 0, "part 1: 100.00 200.00 0.00 220.00", 2.2f},
                        Case{0.5f, 0, 0, "part 1: 50.00 0.00 0.00 0.00", 0}}) {
    // The recorder spans both cases; without clearing it, calls[1] would still be the first case's
    // part line.
    printout_.calls.clear();
    SharedBlock& b = t_.block();
    b.SetFloat32(kQuantitySlot, c.f1, SlotIndex(1, 1));
    b.SetFloat32(kQuantitySlot, c.f2, SlotIndex(1, 2));
    b.SetFloat32(kQuantitySlot, c.f3, SlotIndex(1, 3));
    // The first case leaves 2.2 in slot 4. Unless it is reset, the second case would start with a
    // factor although it has no base slot.
    b.SetFloat32(kQuantitySlot, 0, SlotIndex(1, 4));  // as the hub leaves it
    b.SetText(kAdditionalThousandFlag, "Y", 1);
    EXPECT_EQ(Run({kEsc}).program, "BIDMENU");
    ASSERT_EQ(printout_.calls.size(), 3u);
    EXPECT_EQ(printout_.calls[1], c.part);
    // The computed factor is written back into the block, not just used for the price.
    EXPECT_EQ(b.Float32(kQuantitySlot, SlotIndex(1, 4)), c.slot4);
  }
}

// With no copies the slot 4 factor would be (0 x 2 + 1000) / 0. The division fails before the
// printout is started, so not even "start" is recorded, and the "x" answers the error screen's
// prompt.
TEST_F(QuoteProgram, AnAdditionalThousandOfAPartOfNoQuantityEndsOnTheErrorScreen) {
  t_.block().SetFloat32(kPartQuantity, 0.0f, 1);
  t_.block().SetText(kAdditionalThousandFlag, "Y", 1);
  EXPECT_EQ(Run({"x"}).program, "BIDMENU");
  const std::string screen = t_.screen().TextDump();
  EXPECT_NE(screen.find("ERROR 11  IN LINE"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" OF QUOTE1"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Press Any to Exit"), std::string::npos) << screen;
  EXPECT_TRUE(printout_.calls.empty());
}

TEST_F(QuoteProgram, TwoPartsWhosePartTwoCountsOneArePricedStampedAndArchivedAsTwo) {
  Shop({{"COVER", 5000, 100}, {"INSIDE", 2500, 40, 1}});
  EXPECT_EQ(Run({"5", kEsc}).program, "BIDMENU");
  EXPECT_EQ(printout_.calls, (std::vector<std::string>{"start", "part 1: 100.00 200.00 0.00 0.00",
                                                       "part 2: 40.00 80.00 0.00 0.00",
                                                       "finish: 140.00 280.00 0.00 0.00"}));
  EXPECT_EQ(PassFile(), Stamped(2));
  const ByteFile archive = Archive();
  // One header record and ten for each of the two parts: 1 + 2 x 10 = 21. The header's first field
  // holds the same 21 as a single, so it counts itself.
  ASSERT_EQ(archive.size(), 21 * kRec);
  EXPECT_EQ(testing::RecordBuilder(4).Single(0, 21).bytes(),
            ByteFile(archive.begin(), archive.begin() + 4));
  // Part 2's first record, record 12, as stamped in the pass file.
  const ByteFile stamped = Stamped(2);
  EXPECT_EQ(ByteFile(archive.begin() + 11 * kRec, archive.begin() + 12 * kRec),
            ByteFile(stamped.begin() + At(2, 1, 0), stamped.begin() + At(2, 2, 0)));
  EXPECT_EQ(t_.block().Float32(kQuoteSaved), 1.0f);
  EXPECT_EQ(t_.block().Float32(slot::kLineCount), 21.0f);
}

TEST_F(QuoteProgram, TheMenuShowsTheSaveLineReversedUntilTheQuoteIsSaved) {
  testing::ExpectGolden("menu_unsaved.screen", ScreenWhenWaiting({}));
  // Only the block's flag changes between the two screens, and nothing is saved. The menu thus
  // goes by the flag, not by the archive.
  t_.block().SetFloat32(kQuoteSaved, 1.0f);
  testing::ExpectGolden("menu_saved.screen", ScreenWhenWaiting({}));
}

// Every row 23 the screen shows, in order.
class Row23 : public kit::Screen::Listener {
 public:
  // Keeps a row only when it differs from the last one kept. This catches messages that are
  // overwritten before the run ends, which a final dump would miss.
  void ScreenChanged(const kit::Screen& screen) override {
    const std::string row = screen.RowBytes(23);
    if (rows.empty() || rows.back() != row) rows.push_back(row);
  }
  std::vector<std::string> rows;
};

TEST_F(QuoteProgram, ASecondSaveIsRefused) {
  Row23 row23;
  t_.screen().SetListener(&row23);
  const std::string screen = ScreenWhenWaiting({"5", "5"});
  // The listener is a local, while the session belongs to the fixture and outlives it.
  t_.screen().SetListener(nullptr);
  // The refusal after the typed choice, then the menu again.
  const std::string refusal = "ENTER CHOICE, <ESC>=Exit--->5QUOTE ALREADY HAS BEEN SAVED";
  const auto shown = std::find_if(row23.rows.begin(), row23.rows.end(), [&](const std::string& r) {
    // Offset 19 is where the prompt begins. The refusal follows the echoed 5 directly, without a
    // blank.
    return r.substr(19, refusal.size()) == refusal;
  });
  EXPECT_NE(shown, row23.rows.end());
  // One quote in the archive: the header and ten records.
  EXPECT_EQ(Archive().size(), 11 * kRec);
  // The second answer leaves the menu as it stands, line 5 no longer reversed.
  t_.console().AddKey(kEsc);
  EXPECT_EQ(t_.Run([this](Session& s) { RunQuote(s, printout_); }).program, "BIDMENU");
  // This screen was dumped before the last run, so it shows the menu just after the refusal.
  testing::ExpectGolden("menu_saved.screen", screen);
}

TEST_F(QuoteProgram, AnyOtherAnswerAsksAgainWithoutClearing) {
  const std::string first = ScreenWhenWaiting({});
  printout_.calls.clear();
  const std::string again = ScreenWhenWaiting({"7", "0", kF1});
  EXPECT_EQ(again, first);
  // No second run and no hand-over.
  EXPECT_EQ(printout_.calls.size(), 3u);
}

TEST_F(QuoteProgram, EveryChoiceHandsOverAsTheMenuSays) {
  struct Case {
    kit::Key key;
    const char* program;
    const char* next;  // nextProgram after
    bool stamped;
  };
  const Case cases[] = {
      {"2", "HUBMENU", "QUOTE", false},  {"3", "HUBMENU", "CALCKAV", true},
      {"4", "HUBMENU", "KAVMENU", true}, {"6", "HUBMENU", "JOB", true},
      {kEsc, "BIDMENU", "", false},
  };
  for (const Case& c : cases) {
    // Choices 3, 4 and 6 stamp the file, so each case needs the unstamped bytes back. The next
    // program is cleared too, or ESC would start with the JOB left by choice 6.
    testing::WriteByteFile(t_.dir() / "PASSB.EST", pass_);
    t_.block().SetText(slot::kNextProgram, "");
    EXPECT_EQ(Run({c.key}).program, c.program) << c.next;
    EXPECT_EQ(t_.block().Text(slot::kNextProgram), c.next);
    EXPECT_EQ(PassFile(), c.stamped ? Stamped(1) : pass_) << c.next;
    EXPECT_EQ(OpenFileCount(), 0u) << c.next;
  }
}

TEST_F(QuoteProgram, ChoiceOneRunsTheWholeQuoteAgain) {
  EXPECT_EQ(Run({"1", kEsc}).program, "BIDMENU");
  // Calls 0 to 2 are the first run and 3 to 5 the second, so equal entries lie three apart.
  EXPECT_EQ(printout_.calls.size(), 6u);
  EXPECT_EQ(printout_.calls[4], printout_.calls[1]);
  // The totals start from 0 again.
  EXPECT_EQ(printout_.calls[5], printout_.calls[2]);
}

TEST_F(QuoteProgram, AStoppedPrintoutGoesToTheMenuAndItsTotalsDoNotCarryOver) {
  Shop({{"COVER", 5000, 100}, {"INSIDE", 2500, 40}});
  // Stopping at part 2 still records that part but no finish, and QUOTE goes on to the menu, where
  // "1" starts over.
  printout_.stopAtPart = 2;
  EXPECT_EQ(Run({"1", kEsc}).program, "BIDMENU");
  EXPECT_EQ(printout_.calls,
            (std::vector<std::string>{
                "start", "part 1: 100.00 200.00 0.00 0.00", "part 2: 40.00 80.00 0.00 0.00",
                "start", "part 1: 100.00 200.00 0.00 0.00", "part 2: 40.00 80.00 0.00 0.00"}));
  printout_.calls.clear();
  printout_.stopAtPart = 0;
  EXPECT_EQ(Run({kEsc}).program, "BIDMENU");
  // 100 + 40 and 200 + 80: the two stopped runs before it have added nothing.
  EXPECT_EQ(printout_.calls.back(), "finish: 140.00 280.00 0.00 0.00");
}

TEST_F(QuoteProgram, OnTheConsoleTheCalculationScreenIsNotShownAgain) {
  printout_.device = "CONS:";
  try {
    // No ESC follows, so the run breaks off at the second menu and leaves that screen to be
    // examined.
    Run({"1"});
  } catch (const kit::ScriptExhausted&) {
  }
  // The menu is drawn over by nothing: no calculation screen after the
  // console printout.
  EXPECT_EQ(t_.screen().TextDump().find("NOW CALCULATING"), std::string::npos);
  // Six calls show that the second quote did run, so the missing calculation screen is not due to
  // a missing run.
  EXPECT_EQ(printout_.calls.size(), 6u);
}

TEST_F(QuoteProgram, TheSummaryStyleIsPutBackOnEveryWayOut) {
  t_.block().SetText(kTotalsOnly, "Y");
  printout_.summaryAtPart = 1;
  for (const kit::Key& key : {kit::Key("2"), kEsc}) {
    Run({key});
    EXPECT_EQ(t_.block().Text(kTotalsOnly), "Y");
  }
  // The error screen's way out too: part 1's quantity 0 with slot 4 asked.
  printout_.summaryAtPart = 0;
  // The part without copies is the second, so part 1 can be priced before the error strikes. Shop
  // fills the block again, hence the style and the flag are set after it.
  Shop({{"COVER"}, {"INSIDE", 0}});
  t_.block().SetText(kTotalsOnly, "Y");
  t_.block().SetText(kAdditionalThousandFlag, "Y", 2);
  printout_.summaryAtPart = 1;
  EXPECT_EQ(Run({"x"}).program, "BIDMENU");
  EXPECT_NE(t_.screen().TextDump().find("ERROR 11"), std::string::npos);
  EXPECT_EQ(t_.block().Text(kTotalsOnly), "Y");
}

TEST_F(QuoteProgram, AnArchiveHeldByAnotherWorkstationEndsOnTheLockedScreen) {
  const ByteFile before = testing::ArchiveFileBytes(testing::ArchiveHeaderBytes({1}), {});
  testing::WriteByteFile(t_.dir() / "QTFILE.EST", before);
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, t_.dir() / "QTFILE.EST",
                                  ShareMode::kReadWriteDenyWrite);
  // Waits until the other workstation reports its hold; otherwise QUOTE could open the archive
  // first.
  ASSERT_EQ(other.ReadLine(), "held W");
  EXPECT_EQ(Run({"5", "x"}).program, "BIDMENU");
  const std::string screen = t_.screen().TextDump();
  EXPECT_NE(screen.find("ERROR 70  IN LINE"), std::string::npos) << screen;
  EXPECT_EQ(t_.screen().RowBytes(13).substr(4, 38), "Error attempting to open a LOCKED file");
  EXPECT_EQ(Archive(), before);
  // A failed save must leave the flag at 0, or the menu would show the quote as saved.
  EXPECT_EQ(t_.block().Float32(kQuoteSaved), 0.0f);
  // The stamp came first and stays.
  EXPECT_EQ(PassFile(), Stamped(1));
  EXPECT_EQ(OpenFileCount(), 0u);
}

}  // namespace
}  // namespace torvane::documents
