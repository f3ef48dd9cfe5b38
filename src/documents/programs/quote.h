// QUOTE, the program that prices the estimate of the pass file for up to
// four quantities of each part, prints the quote and, on request, keeps it
// in the quote archive.  Everything but the estimate and the bindery,
// camera and press files arrives in QuoteParameters, which the program
// that starts QUOTE fills.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "documents/quote_calculation.h"
#include "estimating/working_set.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/session.h"

namespace torvane::documents {

inline constexpr std::string_view kQuoteProgram = "QUOTE";

// The bill-to and estimator values read from part 1 of the pass file at
// start-up; a later printout of the same start uses them as read then.
struct QuoteCustomer {
  std::string customerCode;
  std::string estimatorCode;
  std::string billToName, billToStreet, billToCityStateZip, billToAttention;
  std::string billToPhone;
  std::string billToFax;
};

// The working values of one start of QUOTE, which the printout reads.
struct QuoteRun {
  QuoteRun(Session& s, RecordFile& passFile) : session(s), block(s.block()), pass(passFile) {}

  Session& session;
  SharedBlock& block;
  RecordFile& pass;
  // The estimate's part count: pass record 1's, checked 1..3 at start-up.
  int partCount = 0;
  QuoteCustomer customer;
  // QuotePriceTable(P, q) and QuoteTotals(q), index 0 unused.
  std::array<std::array<double, 5>, 4> priceTable{};
  std::array<double, 5> totals{};
  // The part loaded last (its texts, inks and bindery steps) and the
  // calculation's bindery names.
  estimating::PartWorkingSet part;
  const QuoteSink* sink = nullptr;

  // The summary print of a "Y" quote runs as "N" for the rest of the
  // printout; every way out of the printout (the menu, a hand-over, the
  // error screen) puts "Y" back, so every printout of the quote is a
  // summary.
  void TakeSummaryStyle();
  void RestoreSummaryStyle();

 private:
  bool summaryStyleTaken_ = false;
};

// The printout, called at its three points of the run.  A page prompt
// answered with ESC stops it (false): the after-quote menu follows.
class QuotePrintout {
 public:
  virtual ~QuotePrintout() = default;
  // After part 1 is priced: the output choice and the heading.  ESC in the
  // chooser closes every file and hands over to BIDMENU.
  virtual bool Start(QuoteRun& run) = 0;
  // After part P is priced: its block.
  virtual bool Part(QuoteRun& run, int part) = 0;
  // After the last part: the totals, the closing lines, on the printer and
  // in a file the comments, the footer and the final page break; the
  // channel is closed.
  virtual void Finish(QuoteRun& run) = 0;
  // The device of the last output choice ("CONS:", "LPT1:" or the file);
  // empty before the first printout of this start.
  virtual const std::string& Device() const = 0;
};

// The printout of the executable (quote_printout.cpp).
std::unique_ptr<QuotePrintout> MakeQuotePrintout(Session& session);

// The whole program, error screen included: every run-time error shows
// QUOTE's error line over the current screen and hands over to BIDMENU.
void RunQuote(Session& session);
void RunQuote(Session& session, QuotePrintout& printout);

}  // namespace torvane::documents
