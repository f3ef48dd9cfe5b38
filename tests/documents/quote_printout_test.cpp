// The printed quote from headless runs of QUOTE: golden printouts over a
// table of small estimates, the console with its page prompts, and a
// printer that fails in the middle of the quote.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "documents/programs/quote.h"
#include "documents/quote_parameters.h"
#include "kit/headless.h"
#include "platform/record_file.h"
#include "quote_printout_fixture.h"
#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/session.h"

namespace torvane::documents {
namespace {

using namespace quoteparams;
using namespace quote_fixture;
using testing::TestSession;

const kit::Key kEsc = kit::kEscKey;
const kit::Key kEnter = kit::kEnterKey;
const kit::Key kF1 = kit::ExtendedKey(kit::scan::kF1);

// One estimate of the table: its parts, what it changes in the pass file
// and the block, and the keys after the output choice (the comments, then
// ESC at the menu).
struct PrintCase {
  std::string name;
  std::vector<PartSpec> parts{{"COVER"}};
  std::function<void(PassEdit&, SharedBlock&)> edit{};
  std::vector<kit::Key> keys{kEnter, kEsc};
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

void SetFactors(SharedBlock& block, int part, float f1, float f2, float f3) {
  block.SetFloat32(kQuantitySlot, f1, SlotIndex(part, 1));
  block.SetFloat32(kQuantitySlot, f2, SlotIndex(part, 2));
  block.SetFloat32(kQuantitySlot, f3, SlotIndex(part, 3));
}

// Three parts of seven included items each: the quote runs past 60 lines.
void LongQuote(PassEdit& pass, SharedBlock&) {
  for (int p = 1; p <= 3; ++p) {
    for (int i = 2; i <= 7; ++i) {
      pass.Item(p, i, "ON", 0, "ITEM " + std::to_string(i) + " OF PART " + std::to_string(p));
    }
  }
}

std::vector<kit::Key> Comments(int count) {
  std::vector<kit::Key> keys;
  for (int i = 1; i <= count; ++i) {
    const std::string text = "COMMENT NUMBER " + std::to_string(i);
    for (char c : text) keys.push_back(kit::CharKey(static_cast<std::uint8_t>(c)));
    keys.push_back(kEnter);
  }
  return keys;
}

class QuotePrintoutRun {
 public:
  explicit QuotePrintoutRun(const PrintCase& c, bool failingPrinter = false)
      : t_([&] {
          TestSession::Options options;
          options.markerPrinterStrings = true;
          options.failingPrinter = failingPrinter;
          return options;
        }()) {
    ByteFile pass = PassFileBytes(c.parts);
    PassEdit edit(pass);
    EditPrintoutShop(edit, c.parts.size());
    FillBlock(t_.block(), c.parts);
    FillPrintoutLetterhead(t_.block());
    if (c.edit) c.edit(edit, t_.block());
    testing::WriteByteFile(t_.dir() / "PASSB.EST", pass);
    testing::WriteByteFile(t_.dir() / "BINDERY.EST", PrintoutBinderyFile());
    // Operations not in use: no camera costs, and no message for a missing
    // camera file on the console's printout.
    testing::WriteByteFile(t_.dir() / "CAMERA.EST", testing::CameraRateFileBytes({}));
  }

  TestSession::Outcome Run(const std::vector<kit::Key>& keys) {
    for (const kit::Key& k : keys) t_.console().AddKey(k);
    return t_.Run([](Session& s) { RunQuote(s); });
  }

  // The screen when QUOTE waits for a key the script does not hold.
  std::string ScreenWhenWaiting(const std::vector<kit::Key>& keys) {
    try {
      Run(keys);
      ADD_FAILURE() << "QUOTE did not wait for a key";
    } catch (const kit::ScriptExhausted&) {
    }
    return t_.screen().Dump();
  }

  TestSession& t() { return t_; }

 private:
  TestSession t_;
};

const std::vector<PrintCase>& PrintCases() {
  static const std::vector<PrintCase> cases = [] {
    std::vector<PrintCase> v;
    // One part, computed: its description line is empty, with no blank
    // line before it.
    v.push_back({.name = "one_part"});
    v.push_back({.name = "discount_10",
                 .edit = [](PassEdit&, SharedBlock& b) { b.SetInt16(kDiscountPercent, 10, 1); }});
    // 1000 copies for 250.00: 1,250.00 and 2,500.00 for 5,000 and 10,000.
    v.push_back({.name = "fixed_price", .edit = [](PassEdit&, SharedBlock& b) {
                   b.SetText(kPriceType, "F", 1);
                   b.SetDouble(kFixedPriceQuantity, 1000, 1);
                   b.SetDouble(kFixedPriceAmount, 250, 1);
                 }});
    // Each part's price of 1000 / 3000 x 100 per thousand copies is printed
    // as 33.33 and 66.67; the totals add the prices as printed.
    v.push_back({.name = "fixed_price_cents",
                 .parts = {{"COVER", 1000}, {"INSIDE", 1000}},
                 .edit = [](PassEdit&, SharedBlock& b) {
                   for (std::size_t p = 1; p <= 2; ++p) {
                     b.SetText(kPriceType, "F", p);
                     b.SetDouble(kFixedPriceQuantity, 3000, p);
                     b.SetDouble(kFixedPriceAmount, 100, p);
                   }
                 }});
    v.push_back({.name = "copies_1_2_4",
                 .parts = {{"COVER", 2500}},
                 .edit = [](PassEdit&, SharedBlock& b) { SetFactors(b, 1, 1, 2, 4); }});
    v.push_back({.name = "slot_2_empty",
                 .edit = [](PassEdit&, SharedBlock& b) { SetFactors(b, 1, 1, 0, 3); }});
    // 150.00 for 2,500: 60.00 a thousand, .06 a copy.
    v.push_back({.name = "unit_prices",
                 .parts = {{"COVER", 2500, 150}},
                 .edit = [](PassEdit&, SharedBlock& b) {
                   SetFactors(b, 1, 1, 0, 0);
                   b.SetText(kPerThousandPricing, "Y", 1);
                   b.SetText(kEachPricing, "Y", 1);
                 }});
    // 340.00 once and 60.00 a thousand: 400.00 for 1,000, 460.00 for the
    // additional thousand's 2,000, so 60.00 and .06 from column 61.
    v.push_back({.name = "additional_thousand",
                 .parts = {{"COVER", 1000, 60}},
                 .edit = [](PassEdit& pass, SharedBlock& b) {
                   pass.Item(1, 2, "ON", 340, "PLATES AND MAKEREADY");
                   SetFactors(b, 1, 1, 0, 0);
                   b.SetText(kAdditionalThousandFlag, "Y", 1);
                   b.SetText(kPerThousandPricing, "Y", 1);
                   b.SetText(kEachPricing, "Y", 1);
                 }});
    v.push_back({.name = "five_bindery_slots", .edit = [](PassEdit& pass, SharedBlock&) {
                   for (int s = 1; s <= 5; ++s) {
                     pass.BinderySlot(1, s, static_cast<std::int16_t>(s), 1);
                   }
                 }});
    v.push_back({.name = "two_parts", .parts = {{"COVER", 5000, 100}, {"INSIDE", 2500, 40}}});
    // Every style but "N" and "Y": the unit-price lines alone, no totals.
    v.push_back({.name = "unit_lines_only",
                 .parts = {{"COVER", 5000, 100}, {"INSIDE", 2500, 40}},
                 .edit = [](PassEdit&, SharedBlock& b) {
                   b.SetText(kTotalsOnly, "X");
                   b.SetText(kPerThousandPricing, "Y", 1);
                   b.SetText(kEachPricing, "Y", 2);
                 }});
    v.push_back(
        {.name = "page_crossing", .parts = {{"COVER"}, {"INSIDE"}, {"INSERT"}}, .edit = LongQuote});
    // The first page ends three counted lines earlier.
    v.push_back({.name = "top_margin_3",
                 .parts = {{"COVER"}, {"INSIDE"}, {"INSERT"}},
                 .edit = [](PassEdit& pass, SharedBlock& b) {
                   LongQuote(pass, b);
                   b.SetInt16(kQuoteTopMargin, 3);
                 }});
    v.push_back({.name = "blank_letterhead_fax",
                 .edit = [](PassEdit&, SharedBlock& b) { b.SetText(kLetterheadFax, ""); }});
    v.push_back({.name = "footer_suppressed", .edit = [](PassEdit&, SharedBlock& b) {
                   b.SetInt16(kSuppressLetterheadFooter, 1);
                 }});
    PrintCase two{.name = "two_comments"};
    two.keys = Comments(2);
    two.keys.insert(two.keys.end(), {kEnter, kEsc});
    v.push_back(two);
    // The comments end after the last row of the screen without an empty
    // one; the page eject falls after the tenth.
    PrintCase fifteen{.name = "fifteen_comments", .parts = {{"COVER"}, {"INSIDE"}}};
    fifteen.keys = Comments(15);
    fifteen.keys.push_back(kEsc);
    v.push_back(fifteen);
    // A description reaching past column 75 gets its discount mark right
    // after it.
    v.push_back({.name = "long_description",
                 .parts = {{"COVER"}, {"INSIDE"}},
                 .edit = [](PassEdit&, SharedBlock& b) {
                   b.SetText(kPartDescription, "FOUR COLOUR COVER, VARNISHED BOTH SIDES, SCORED",
                             1);
                   b.SetInt16(kDiscountPercent, 5, 1);
                 }});
    // A contact line longer than the page starts in column 1.
    v.push_back({.name = "long_contact_line", .edit = [](PassEdit&, SharedBlock& b) {
                   b.SetText(kLetterheadPhone,
                             "207-555-0100 (ORDERS), 207-555-0101 (ACCOUNTS), 207-555-0102 (ART)");
                 }});
    // A first part of no copies under part 2's prices: the totals' unit prices
    // have no copies to divide by and stay empty.
    v.push_back({.name = "first_part_without_copies",
                 .parts = {{"COVER", 0}, {"INSIDE", 2500, 40}},
                 .edit = [](PassEdit&, SharedBlock& b) {
                   b.SetText(kEachPricing, "Y", 1);
                   b.SetText(kEachPricing, "Y", 2);
                 }});
    return v;
  }();
  return cases;
}

class QuotePrintoutTable : public ::testing::TestWithParam<PrintCase> {};

TEST_P(QuotePrintoutTable, PrintsTheGoldenQuote) {
  const PrintCase& c = GetParam();
  QuotePrintoutRun run(c);
  std::vector<kit::Key> keys{kF1};
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  EXPECT_EQ(run.Run(keys).program, "BIDMENU");
  const auto& printouts = run.t().printouts();
  ASSERT_EQ(printouts.size(), 1u);
  testing::ExpectGolden("quote_" + c.name + ".prn", printouts[0]);
  EXPECT_EQ(OpenFileCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Estimates, QuotePrintoutTable, ::testing::ValuesIn(PrintCases()),
                         [](const auto& info) { return info.param.name; });

TEST(QuoteSummary, EveryPrintoutOfTheRunIsASummary) {
  // Two parts in the "Y" style, printed twice from one start of QUOTE;
  // the bill-to phone of 7 characters keeps its dash the second time.
  QuotePrintoutRun run({.name = "summary",
                        .parts = {{"COVER", 5000, 100}, {"INSIDE", 2500, 40}},
                        .edit = [](PassEdit& pass, SharedBlock& b) {
                          b.SetText(kTotalsOnly, "Y");
                          b.SetText(kPerThousandPricing, "Y", 1);
                          pass.Text(1, 6, 178, " 5551234", 10);
                        }});
  EXPECT_EQ(run.Run({kF1, kEnter, kit::CharKey('1'), kF1, kEnter, kEsc}).program, "BIDMENU");
  const auto& printouts = run.t().printouts();
  ASSERT_EQ(printouts.size(), 2u);
  testing::ExpectGolden("quote_summary.prn", printouts[0]);
  EXPECT_EQ(printouts[1], printouts[0]);
  EXPECT_EQ(run.t().block().Text(kTotalsOnly), "Y");
}

// Every text row 10 showed, in order.
class Row10 : public kit::Screen::Listener {
 public:
  void ScreenChanged(const kit::Screen& screen) override {
    const std::string row = screen.RowBytes(10);
    if (rows.empty() || rows.back() != row) rows.push_back(row);
  }
  std::vector<std::string> rows;
};

TEST(QuoteStart, ShowsNowPrintingUnderTheTitleBeforeTheOutputChoice) {
  QuotePrintoutRun run({.name = "start"});
  Row10 row10;
  run.t().screen().SetListener(&row10);
  EXPECT_EQ(run.Run({kEsc}).program, "BIDMENU");
  run.t().screen().SetListener(nullptr);
  const std::string shown = std::string(29, ' ') + "NOW PRINTING QUOTE" + std::string(33, ' ');
  EXPECT_NE(std::find(row10.rows.begin(), row10.rows.end(), shown), row10.rows.end());
  // ESC in the output choice: nothing printed, every file closed.
  EXPECT_TRUE(run.t().printouts().empty());
  EXPECT_EQ(OpenFileCount(), 0u);
}

TEST(QuoteComments, AreTypedRowByRowUnderTheirHeading) {
  QuotePrintoutRun run({.name = "comments"});
  std::vector<kit::Key> keys{kF1};
  const std::vector<kit::Key> comments = Comments(2);
  keys.insert(keys.end(), comments.begin(), comments.end());
  testing::ExpectGolden("quote_comments.screen", run.ScreenWhenWaiting(keys));
}

// ---- the console ----

const kit::Key kConsole = kit::CharKey('C');

TEST(QuoteOnTheConsole, StopsAtThePagePromptAndPrintsItsTotalsOnceWhenPrintedAgain) {
  const PrintCase twoParts{.name = "console",
                           .parts = {{"COVER", 5000, 100}, {"INSIDE", 2500, 40}}};
  // Each screen from a run of its own with the keys up to it.
  const auto screen = [&](const std::vector<kit::Key>& keys) {
    QuotePrintoutRun run(twoParts);
    return run.ScreenWhenWaiting(keys);
  };
  // 21 counted lines: the heading and part 1's block to its price line.
  std::vector<kit::Key> keys{kConsole, kF1};
  testing::ExpectGolden("quote_console_page_prompt.screen", screen(keys));
  // ESC there: the after-quote menu, the rest of the quote unprinted.
  keys.push_back(kEsc);
  testing::ExpectGolden("quote_console_menu_after_esc.screen", screen(keys));
  // Printed again from the menu: past the page prompt, the totals of this
  // printout alone, and a page prompt under the closing lines.
  keys.insert(keys.end(), {kit::CharKey('1'), kConsole, kF1, kEnter});
  testing::ExpectGolden("quote_console_totals.screen", screen(keys));
  // A key there shows the menu.
  keys.insert(keys.end(), {kEnter, kEsc});
  QuotePrintoutRun run(twoParts);
  EXPECT_EQ(run.Run(keys).program, "BIDMENU");
  EXPECT_TRUE(run.t().printouts().empty());
}

// ---- a printer that fails ----

// How often QUOTE's printer prompt came up.
class PromptCount : public kit::Screen::Listener {
 public:
  void ScreenChanged(const kit::Screen& screen) override {
    const bool shown = screen.RowBytes(10).find("PRINTER ERROR.") != std::string::npos;
    if (shown && !showing_) ++count;
    showing_ = shown;
  }
  int count = 0;

 private:
  bool showing_ = false;
};

TEST(QuoteOnAFailingPrinter, EnterPrintsTheFailedLineOnceMoreAtEveryWrite) {
  // Every write of the quote in turn, from the chooser's printer strings
  // to the last page eject, fails once with "out of paper".  The keys:
  // F1 in the chooser, ENTER at the prompt and ENTER for no comments (in
  // either order), ESC at the menu; without a failure the second ENTER
  // asks the menu again.
  int k = 1;
  for (;; ++k) {
    QuotePrintoutRun run({.name = "failing"}, true);
    run.t().printer().FailAtWrite(k, err::kOutOfPaper);
    PromptCount prompts;
    run.t().screen().SetListener(&prompts);
    const auto outcome = run.Run({kF1, kEnter, kEnter, kEsc});
    run.t().screen().SetListener(nullptr);
    ASSERT_EQ(outcome.program, "BIDMENU") << "write " << k;
    ASSERT_EQ(run.t().printouts().size(), 1u) << "write " << k;
    testing::ExpectGolden("quote_one_part.prn", run.t().printouts()[0]);
    if (prompts.count == 0) break;
    EXPECT_EQ(prompts.count, 1) << "write " << k;
  }
  // The quote is some 40 writes long (a line and its end are one write):
  // the loop went through all of them.
  EXPECT_GT(k, 35);
}

TEST(QuoteOnAFailingPrinter, AFailedHandOverIsRetriedAsAWhole) {
  QuotePrintoutRun run({.name = "failing"}, true);
  run.t().printer().FailAtClose(err::kDeviceFault);
  EXPECT_EQ(run.Run({kF1, kEnter, kEnter, kEsc}).program, "BIDMENU");
  ASSERT_EQ(run.t().printouts().size(), 1u);
  testing::ExpectGolden("quote_one_part.prn", run.t().printouts()[0]);
}

TEST(QuoteOnAFailingPrinter, EscAtThePromptEndsAtBidmenuWithEveryFileClosed) {
  {
    QuotePrintoutRun run({.name = "failing"}, true);
    run.t().printer().FailAtWrite(20, err::kDeviceTimeout);
    testing::ExpectGolden("quote_printer_prompt.screen", run.ScreenWhenWaiting({kF1}));
  }
  QuotePrintoutRun run({.name = "failing"}, true);
  run.t().printer().FailAtWrite(20, err::kDeviceTimeout);
  EXPECT_EQ(run.Run({kF1, kEsc}).program, "BIDMENU");
  // The quote is dropped, not handed over half printed.
  EXPECT_TRUE(run.t().printouts().empty());
  EXPECT_EQ(run.t().printer().open(), 0);
  EXPECT_EQ(OpenFileCount(), 0u);
}

}  // namespace
}  // namespace torvane::documents
