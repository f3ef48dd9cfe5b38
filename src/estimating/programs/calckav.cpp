/*
 * Prices the estimate in the pass file on a screen and hands it on to other programs.
 * Calckav::Start reads the factors, opens the files and gathers part headers and price terms;
 * CalculatePartCosts then costs each part, and Run alternates between drawing the price screen and
 * acting on the answer. The shared block carries the part count, quantity ratios and discounts
 * between these steps, so a changed ratio needs a recalculation before the prices are drawn again.
 * SaveDiscounts writes the discounts to the pass file before a printout program takes over, and
 * RunCalckav puts the whole run under the error handler.
 */
#include "estimating/programs/calckav.h"

#include <array>
#include <cfloat>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "estimating/estimate_results.h"
#include "estimating/inventory.h"
#include "estimating/part_loader.h"
#include "estimating/pass_file.h"
#include "estimating/programs/price_screen.h"
#include "estimating/rate_source.h"
#include "platform/clock.h"
#include "platform/journal.h"
#include "platform/path_resolver.h"
#include "runtime/number_from_text.h"
#include "shared/chain.h"
#include "shared/error_handler.h"
#include "shared/field_editor.h"
#include "shared/program_frame.h"
#include "shared/prompt.h"

namespace torvane::estimating {

namespace {

using namespace results;

constexpr std::string_view kProgramName = "CALCKAV";
// The journal of the discount save.
constexpr std::string_view kJournalName = "CALCKAV.JNL";
constexpr double kNoticePause = 2000;

// The printouts menu's choices 1 to 4, handed over through HUBMENU.
constexpr std::array<std::string_view, 4> kPrintoutPrograms = {"QUOTE", "JOB", "ACKNOWL", "TARIFF"};

class Calckav {
 public:
  Calckav(Session& session, const CostCentres& centres)
      : session_(session),
        frame_(FrameVariantOf(kProgramName)),
        editor_(FieldEditorVariantOf(kProgramName)),
        resolver_(session.platform()),
        rates_(resolver_, session.block().Text(slot::kDataPath)),
        paperPrices_(inventory_),
        messages_(session),
        sink_(session.block()),
        calculation_(kCalcKavPolicy, centres, rates_, paperPrices_, messages_, sink_) {}

  // The loop has no exit: the program ends through a chain to another program or through an error
  // that reaches the handler in RunCalckav. A menu that returns simply gets the price screen drawn
  // again.
  [[noreturn]] void Run() {
    Start();
    CalculatePartCosts();
    for (;;) {
      DrawPriceScreen();
      AskAtPriceScreen();
    }
  }

 private:
  SharedBlock& block() { return session_.block(); }
  kit::Screen& screen() { return session_.screen(); }

  // ---- start ----

  void Start() {
    StartProgram(session_, frame_);
    block().SetText(slot::kPassFileName, kPassFileName);
    session_.CloseEverything();
    calculation_.ReadOutFactors();
    // Both calls of CloseEverything come before the pass file and the inventory files are opened,
    // so the files used by the calculation are opened after the last general close.
    session_.CloseEverything();
    // A change cut off by a crash is finished before the pass file is read.
    RecoverJournals(resolver_, block().Text(slot::kDataPath));
    pass_ =
        OpenPassFile(resolver_, block().Text(slot::kDataPath), block().Text(slot::kPassFileName));
    halfTitle_ = HalfTitleLength(block());

    // The price terms are read for every part slot of the pass file, not just for the parts in
    // use. The table is indexed from 1 like the parts, and an empty price type becomes a blank so
    // that front() is not called on an empty string.
    for (int p = 1; p <= kPassFileParts; ++p) {
      const auto k9 = ReadPassRecord<DescriptionRecord>(pass_, p);
      PartPriceTerms& t = terms_[static_cast<std::size_t>(p)];
      t.priceType = k9.priceType.empty() ? ' ' : k9.priceType.front();
      t.fixedPriceAmount = k9.fixedPriceAmount;
      t.priceCode = k9.priceCode;
      t.fixedPriceQuantity = k9.fixedPriceQuantity;
    }

    const int count = ReadPartCount();
    for (int p = 1; p <= count; ++p) {
      LoadEstimatePart(pass_, p, LoadMode::kHeaderOnly, header_);
      StorePartHeader(block(), p, header_);
    }
    // This has to come before CalculatePartCosts, which multiplies nothing by itself but passes
    // each part's ratio from the block to CostPart.
    KeepOrResetQuantityRatios();
    block().SetText(kCustomerName, ReadPassRecord<BillToRecord>(pass_, 1).billToName);
    inventory_ = OpenInventoryFiles(resolver_, block().Text(slot::kDataPath));
  }

  // A quantity change made before a hand-over still applies when CALCKAV
  // starts again with the block unchanged; ratios that add up to 0 were
  // never set.
  void KeepOrResetQuantityRatios() {
    double sum = 0;
    for (std::size_t p = 1; p <= kMaxParts; ++p) sum += block().Float32(kQuantityRatio, p);
    // One ratio other than 0 keeps the whole set: 1.5, 0 and 0 add up to 1.5 and stay as they are,
    // while three zeros all become 1.
    if (sum != 0) return;
    for (std::size_t p = 1; p <= kMaxParts; ++p) block().SetFloat32(kQuantityRatio, 1.0f, p);
  }

  // Pass record 1's part count into the block; outside 1..3 is error 9.
  int ReadPartCount(Location where = Location::Here()) {
    const auto header = ReadPassRecord<PartHeaderRecord>(pass_, 1, where);
    const int count = CheckedPartCount(header.partCount, where);
    block().SetInt16(kPartCount, static_cast<std::int16_t>(count), 0, where);
    return count;
  }

  // ---- calculation ----

  void CalculatePartCosts() {
    // All part slots are cleared, not just those up to the present count, so that totals of a part
    // the estimate does not have cannot remain in the block.
    for (int p = 1; p <= kMaxParts; ++p) ClearPartTotals(block(), p);
    screen().Clear();
    screen().Locate(10, 20);
    screen().PrintLine("NOW CALCULATING -- PLEASE BE PATIENT");
    const int count = ReadPartCount();
    for (int p = 1; p <= count; ++p) {
      const double ratio = block().Float32(kQuantityRatio, static_cast<std::size_t>(p));
      calculation_.CostPart(pass_, p, ratio);
    }
  }

  // ---- price screen ----

  void DrawPriceScreen() {
    ShowScreenTitle(session_, frame_, halfTitle_);
    // After Start, header_ holds the last part's header. The part count is taken from part 1, so
    // that record is loaded again before the count is used.
    LoadEstimatePart(pass_, 1, LoadMode::kHeaderOnly, header_);
    const int count = CheckedPartCount(header_.partCount);
    block().SetInt16(kPartCount, static_cast<std::int16_t>(count));
    DrawPriceLines(screen(), block(), terms_, count);
  }

  // Returns to redraw the price screen.
  void AskAtPriceScreen() {
    // The test lists the accepted answers. Since the first three are handled below, what reaches
    // the final return is "3"; a new choice must be added both to the test and ahead of that
    // return.
    const InputField choice = AskUntil(
        session_, editor_, {23, 1, "1=Printouts & Save, 2=Breakdown, 3=Changes, <ESC>=EXIT---->"},
        [](const InputField& a) {
          return a.lastKey == kit::kEscKey || a.fieldText == "1" || a.fieldText == "2" ||
                 a.fieldText == "3";
        });
    if (choice.lastKey == kit::kEscKey) ChainToProgram(session_, "BIDMENU");
    if (choice.fieldText == "1") return PrintoutsMenu();
    if (choice.fieldText == "2") ChainToProgram(session_, "SPLITVW");
    return ChangesMenu();
  }

  // ---- printouts ----

  // Returns to redraw the price screen (choice 5).
  void PrintoutsMenu() {
    for (;;) {
      ShowScreenTitle(session_, frame_, halfTitle_);
      screen().Locate(10, 1);
      screen().PrintLine("1. PRINT QUOTE");
      screen().PrintLine("2. PRINT JOB TICKET");
      screen().PrintLine("3. PRINT ORDER ACKNOWLEDGEMENT");
      screen().PrintLine("4. PRINT PRICE LISTS");
      screen().PrintLine("5. RETURN TO SCREEN QUOTE");
      const InputField choice = Ask(session_, editor_, {23, 2, "ENTER CHOICE, <ESC>=Exit--->"});
      if (choice.lastKey == kit::kEscKey) ChainToProgram(session_, "BIDMENU");
      const double value = NumberFromText(choice.fieldText);
      for (std::size_t i = 0; i < kPrintoutPrograms.size(); ++i) {
        if (value == static_cast<double>(i + 1)) {
          // The discounts are saved before the hand-over because ChainViaHub leaves this program.
          // The choice number is one more than the table index: "3" matches i = 2 and starts
          // ACKNOWL. A number outside 1 to 5 draws the menu again.
          SaveDiscounts(resolver_, block(), pass_);
          ChainViaHub(session_, kPrintoutPrograms[i]);
        }
      }
      if (value == 5) return;
    }
  }

  // ---- changes ----

  // Returns to redraw the price screen, after a recalculation when the
  // quantities were changed.
  void ChangesMenu() {
    ShowScreenTitle(session_, frame_, halfTitle_);
    screen().Locate(10, 10);
    screen().PrintLine("1. CHANGE QUANTITY ONLY");
    screen().Locate(11, 10);
    screen().PrintLine("2. CHANGE OTHER");
    screen().Locate(12, 10);
    screen().PrintLine("3. RETURN TO ESTIMATE SCREEN");
    const InputField choice = AskUntil(session_, editor_, {23, 10, "ENTER CHOICE, <ESC>=Exit---->"},
                                       [](const InputField& a) {
                                         return a.lastKey == kit::kEscKey || a.fieldText == "1" ||
                                                a.fieldText == "2" || a.fieldText == "3";
                                       });
    if (choice.lastKey == kit::kEscKey || choice.fieldText == "3") return;
    if (choice.fieldText == "2") {
      // Written before the chain for the same reason as the discounts: nothing after ChainViaHub
      // runs here.
      UpdatePassRecord<PartHeaderRecord>(pass_, 1, [](PartHeaderRecord& h) { h.partNumber = 0; });
      ChainViaHub(session_, "KAVMENU");
    }
    return ChangeQuantities();
  }

  void ChangeQuantities() {
    ShowScreenTitle(session_, frame_, halfTitle_);
    screen().Locate(8, 1);
    screen().PrintLine("ENTER NEW FINAL QUANTITY FOR:");
    const int count = CheckedPartCount(block().Int16(kPartCount));
    for (int p = 1; p <= count; ++p) {
      const auto pi = static_cast<std::size_t>(p);
      const double quantity = block().Float32(kPartQuantity, pi);
      // A part without a quantity above 0 is not asked about, which also keeps QuantityRatioOf
      // from dividing by 0.
      if (!(quantity > 0)) continue;
      // The row is remembered so that a refused entry is asked again on the same line instead of
      // moving down the screen.
      const int row = screen().CursorRow();
      for (;;) {
        screen().Locate(row, 10);
        screen().Print(block().Text(kPartDescription, pi) + "--->");
        InputField field;
        field.fieldLength = 10;
        EditInputField(session_.console(), editor_, field);
        if (field.fieldText.empty()) break;  // the part keeps its ratio
        const std::optional<double> ratio = QuantityRatioOf(field.fieldText, quantity);
        if (!ratio) continue;  // asked again
        // The new ratio replaces the old one and is measured against the quantity in the block:
        // 7500 typed for a part of 5000 gives 1.5.
        block().SetFloat32(kQuantityRatio, static_cast<float>(*ratio), pi);
        ClearPartTotals(block(), p);
        break;
      }
      screen().NewLine();
    }
    // Runs even when no ratio was changed, so the screen that follows shows totals that belong to
    // the ratios now in the block.
    CalculatePartCosts();
  }

  // The ratio a typed final quantity gives the part, or nothing when the
  // entry cannot be a quantity: a negative one would price the part below
  // zero, and one beyond what a single holds would stop the calculation.
  static std::optional<double> QuantityRatioOf(const std::string& text, double quantity) {
    double typed = 0;
    try {
      typed = NumberFromText(text);
    } catch (const RunError& e) {
      // Just the overflow of a typed number is turned into a new question; other errors go on to
      // the error screen.
      if (e.number() == err::kOverflow) return std::nullopt;
      throw;
    }
    if (typed < 0) return std::nullopt;
    const double ratio = typed / quantity;
    // Written as a negated comparison so that a NaN is refused too. The limit matters because the
    // caller narrows the ratio to float: 3E38 typed for a quantity of 0.5 gives 6E38, which a
    // float cannot hold.
    if (!(ratio <= double(FLT_MAX))) return std::nullopt;
    return ratio;
  }

  Session& session_;
  const FrameVariant& frame_;
  const FieldEditorVariant& editor_;
  // Members are built in the order of declaration, whatever the constructor's list says. rates_
  // needs resolver_, paperPrices_ needs inventory_, and calculation_ takes rates_, paperPrices_,
  // messages_ and sink_, so it must stay below them.
  PathResolver resolver_;
  FileRateSource rates_;
  InventoryFiles inventory_;
  InventoryPaperPrice paperPrices_;
  ScreenCalcMessages messages_;
  BlockResultSink sink_;
  PriceCalculation calculation_;
  RecordFile pass_;
  PartWorkingSet header_;  // record k=1 of the part loaded last
  PriceTermsTable terms_{};
  float halfTitle_ = 0;
};

}  // namespace

void ScreenCalcMessages::Line(std::string_view text) { session_.screen().PrintLine(text); }

void ScreenCalcMessages::Notice(std::string_view text) {
  kit::Screen& screen = session_.screen();
  // The clearing also removes "NOW CALCULATING"; lines printed afterwards follow the notice.
  screen.Clear();
  screen.Locate(10, 10);
  screen.PrintLine(text);
  PauseForCount(kNoticePause, session_.platform());
}

void SaveDiscounts(const PathResolver& resolver, const SharedBlock& block, RecordFile& pass,
                   Location where) {
  // The count comes from the block, where ReadPartCount and DrawPriceScreen put it, so one of them
  // must have run first.
  const int count = CheckedPartCount(block.Int16(kPartCount, 0, where), where);
  // The updates go through the change object rather than straight to the pass file, and an error
  // in a later part leaves the function before Commit.
  PassChange change(pass);
  for (int p = 1; p <= count; ++p) {
    const std::int16_t discount = block.Int16(kDiscountPercent, static_cast<std::size_t>(p), where);
    UpdatePassRecord<PartHeaderRecord>(
        change, p, [&](PartHeaderRecord& h) { h.discountPercent = discount; }, where);
  }
  // The journal is kept under the data path, the same path Start gives to RecoverJournals; the two
  // must agree for an interrupted save to be found.
  change.Commit(resolver, block.Text(slot::kDataPath), kJournalName, where);
}

void RunCalckav(Session& session) {
  // OUT.EST comes first in the start, ahead of the pass file; a failure
  // reading it takes the same error screen to BIDMENU rather than ending
  // the session with nothing on the screen to say why.
  ErrorHandler handler(session, kProgramName);
  // Calckav is constructed inside the lambda, so an error while its members are built also reaches
  // the handler.
  handler.Run([&] { Calckav(session, StandardCostCentres()).Run(); });
}

}  // namespace torvane::estimating
