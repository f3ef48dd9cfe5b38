#include "documents/programs/quote.h"

#include <optional>
#include <vector>

#include "documents/quote_archive.h"
#include "documents/quote_parameters.h"
#include "estimating/estimate_results.h"
#include "estimating/part_loader.h"
#include "estimating/pass_file.h"
#include "kit/screen.h"
#include "platform/clock.h"
#include "platform/journal.h"
#include "platform/path_resolver.h"
#include "runtime/number_from_text.h"
#include "shared/chain.h"
#include "shared/error_handler.h"
#include "shared/field_editor.h"
#include "shared/program_frame.h"

namespace torvane::documents {

namespace {

using namespace quoteparams;
using estimating::PartHeaderRecord;

constexpr double kSavedPause = 2000;

constexpr std::string_view kMenuLines[] = {
    "1. ANOTHER PRINT-OUT SAME QUOTE",
    "2. ANOTHER QUOTE, NEW QUANTITIES",
    "3. RETURN TO CALCULATE",
    "4. RETURN TO ESTIMATE",
    "5. SAVE QUOTE ON DISK FOR LATER RETRIEVAL",
    "6. PRINT JOB TICKET",
};
constexpr int kSaveLine = 5;

// The calculation's messages ("CAMERA FILE NOT FOUND") on the next line of
// the screen.  The quote has no stock lookup, so no notice ever comes.
class QuoteCalcMessages : public estimating::CalcMessages {
 public:
  explicit QuoteCalcMessages(Session& session) : session_(session) {}
  void Line(std::string_view text) override { session_.screen().PrintLine(text); }
  void Notice(std::string_view text) override { Line(text); }

 private:
  Session& session_;
};

class Quote {
 public:
  Quote(Session& session, QuotePrintout& printout)
      : session_(session),
        frame_(FrameVariantOf(kQuoteProgram)),
        editor_(FieldEditorVariantOf(kQuoteProgram)),
        resolver_(session.platform()),
        printout_(printout),
        messages_(session),
        run_(session, pass_) {}

  [[noreturn]] void Run() {
    // The style a summary print set for itself must not travel on with the
    // block, whichever way QUOTE is left.
    try {
      Start();
      for (;;) {
        QuoteMain();
        AfterQuoteMenu();
      }
    } catch (...) {
      run_.RestoreSummaryStyle();
      throw;
    }
  }

 private:
  SharedBlock& block() { return session_.block(); }
  kit::Screen& screen() { return session_.screen(); }

  void Start() {
    StartProgram(session_, frame_);
    session_.CloseEverything();
    // A stamp cut off by a crash is finished before the pass file is read.
    RecoverJournals(resolver_, block().Text(slot::kDataPath));
    pass_ = estimating::OpenPassFile(resolver_, block().Text(slot::kDataPath),
                                     block().Text(slot::kPassFileName));
    halfTitle_ = HalfTitleLength(block());

    const auto header = estimating::ReadPassRecord<PartHeaderRecord>(pass_, 1);
    // Every step that runs over the parts takes this count: a part's own
    // count field may still say 1 where record 1 says 2 or 3.
    run_.partCount = estimating::CheckedPartCount(header.partCount);
    QuoteCustomer& c = run_.customer;
    c.customerCode = header.customerCode;
    c.estimatorCode =
        estimating::ReadPassRecord<estimating::BinderyRecordB>(pass_, 1).estimatorCode;
    const auto billTo = estimating::ReadPassRecord<estimating::BillToRecord>(pass_, 1);
    c.billToName = billTo.billToName;
    c.billToStreet = billTo.billToStreet;
    c.billToCityStateZip = billTo.billToCityStateZip;
    c.billToAttention = billTo.billToAttention;
    c.billToPhone = billTo.billToPhone;
    c.billToFax = estimating::ReadPassRecord<estimating::ShipToRecord>(pass_, 1).billToFax;

    calculation_.emplace(resolver_, block(), messages_);
    run_.sink = &calculation_->sink();
  }

  // ---- the run over parts and slots ----

  void QuoteMain() {
    run_.priceTable = {};
    // A printout stopped at a page prompt never reached the point where
    // the totals are cleared.
    run_.totals = {};
    for (int p = 1; p <= run_.partCount; ++p) {
      const estimating::EstimatePartBlock part = estimating::ReadEstimatePart(pass_, p);
      estimating::LoadEstimatePart(part, p, estimating::LoadMode::kFull, run_.part);
      if (printout_.Device() != "CONS:") {
        SetScreenColours(session_);
        screen().Clear();
        screen().Locate(10, 20);
        screen().PrintLine("NOW CALCULATING -- PLEASE BE PATIENT");
      }
      auto& prices = run_.priceTable[static_cast<std::size_t>(p)];
      for (int q = 1; q <= kQuoteSlots; ++q) {
        prices[static_cast<std::size_t>(q)] = calculation_->PriceSlot(part, p, q);
      }
      const bool printed = (p > 1 || printout_.Start(run_)) && printout_.Part(run_, p);
      if (!printed) break;
      for (int q = 1; q <= kQuoteSlots; ++q) {
        run_.totals[static_cast<std::size_t>(q)] += prices[static_cast<std::size_t>(q)];
      }
      if (p == run_.partCount) printout_.Finish(run_);
    }
    calculation_->CloseFiles();
  }

  // ---- the after-quote menu ----

  // Returns for choice 1.
  void AfterQuoteMenu() {
    for (;;) {
      DrawMenu();
      run_.RestoreSummaryStyle();
      if (AskAtMenu()) return;
    }
  }

  void DrawMenu() {
    ShowScreenTitle(session_, frame_, halfTitle_);
    screen().Locate(10, 1);
    for (int line = 1; line <= 6; ++line) {
      const std::string_view text = kMenuLines[line - 1];
      if (line == kSaveLine && block().Float32(kQuoteSaved) == 0) {
        const std::uint8_t normal = screen().Attribute();
        screen().SetAttribute(kit::Reversed(normal));
        screen().Print(text);
        SetScreenColours(session_);
        screen().NewLine();
      } else {
        screen().PrintLine(text);
      }
    }
  }

  // True for choice 1; false to show the menu again.
  bool AskAtMenu() {
    for (;;) {
      screen().Locate(23, 20);
      screen().Print("ENTER CHOICE, <ESC>=Exit--->");
      InputField field;
      field.fieldLength = 1;
      EditInputField(session_.console(), editor_, field);
      if (field.lastKey == kit::kEscKey) ChainToProgram(session_, "BIDMENU");
      const double choice = NumberFromText(field.fieldText);
      if (choice == 1) return true;
      if (choice == 2) ChainViaHub(session_, kQuoteProgram);
      if (choice == 3) StampAndHandOver("CALCKAV");
      if (choice == 4) StampAndHandOver("KAVMENU");
      if (choice == 6) StampAndHandOver("JOB");
      if (choice == 5) {
        Save();
        return false;
      }
    }
  }

  [[noreturn]] void StampAndHandOver(std::string_view program) {
    Stamp();
    ChainViaHub(session_, program);
  }

  void Stamp() { StampPassFile(resolver_, block(), pass_, run_.partCount, Today()); }

  std::string Today() const { return estimating::PartBlockDate(SystemDate(session_.platform())); }

  void Save() {
    if (block().Float32(kQuoteSaved) == 1) {
      screen().Print("QUOTE ALREADY HAS BEEN SAVED");
      PauseForCount(kSavedPause, session_.platform());
      return;
    }
    SetScreenColours(session_);
    screen().Clear();
    screen().Locate(10, 10);
    screen().PrintLine("NOW SAVING QUOTE ON QUOTE DISK");
    SaveQuote(resolver_, block(), pass_, run_.partCount, Today());
  }

  Session& session_;
  const FrameVariant& frame_;
  const FieldEditorVariant& editor_;
  PathResolver resolver_;
  QuotePrintout& printout_;
  QuoteCalcMessages messages_;
  RecordFile pass_;
  QuoteRun run_;
  std::optional<QuoteCalculation> calculation_;
  float halfTitle_ = 0;
};

}  // namespace

void QuoteRun::TakeSummaryStyle() {
  block.SetText(kTotalsOnly, "N");
  summaryStyleTaken_ = true;
}

void QuoteRun::RestoreSummaryStyle() {
  if (!summaryStyleTaken_) return;
  block.SetText(kTotalsOnly, "Y");
  summaryStyleTaken_ = false;
}

void RunQuote(Session& session, QuotePrintout& printout) {
  ErrorHandler handler(session, kQuoteProgram);
  handler.Run([&] { Quote(session, printout).Run(); });
}

void RunQuote(Session& session) {
  // The printout's report window needs the console's window kit, which the
  // program frame sets up; it is made once the program runs.
  ErrorHandler handler(session, kQuoteProgram);
  handler.Run([&] {
    const std::unique_ptr<QuotePrintout> printout = MakeQuotePrintout(session);
    Quote(session, *printout).Run();
  });
}

}  // namespace torvane::documents
