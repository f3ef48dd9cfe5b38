// The printer-error prompt, and the retry of a print statement it offers.
//
// A program wraps its print statements once, so none writes its own loop:
//
//   PrinterRetry retry(session, PrinterPromptVariantOf("ROSTER"));
//   retry.SetAbandonPrintout([&] { report.AbandonChannel(); });
//   try {
//     WithPrinterRetry(retry, [&] { channel.Print(line); });   // one statement
//     ...
//   } catch (const PrinterAbort&) {
//     // the step the program goes on at (ROSTER: its main menu)
//   }
//
// or, for a channel the program builds itself, puts RetryingPrintSink under
// it: every item the channel sends is then one statement.
//
// On a printer error (24, 25, 27, 68) the prompt is shown.  Retry runs the
// statement again; as a failed write keeps none of its bytes and a channel's
// column moves only once its bytes were taken, the output is printed once.
// Abort drops the printout in progress (the abandon hook), takes the row's
// road (closing the report channel or all files, or closing everything and
// starting BIDMENU) and throws PrinterAbort, which the program catches at
// the step it goes on at.  Other errors pass through to the error handler.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/printer.h"
#include "platform/run_error.h"
#include "runtime/print_channel.h"
#include "runtime/print_sink.h"
#include "shared/session.h"

namespace torvane {

// True for the printer errors 24, 25, 27 and 68.
bool IsPrinterError(int number);

enum class PrinterPromptScreen {
  kCheckPrinter,  // SKEDRPT, ACTBIL: rows 10 and 12
  kRoster,        // row 12, a pause, then the next line
  kCorrect,       // OLDJOBS, JOB: one line at row 10, column 10
  kExchanged,     // DEVRPT1: exchanged colours, rows 10 to 12 a band
  kQuote,         // row 10, then QUOTE's one-character field on row 11
};

enum class AbortKey {
  kCapitalA,  // "A" only
  kEitherA,   // "A" or "a"
  kCapitalE,  // "E" only
  kEsc,       // the edit of QUOTE's field ended by ESC
};

enum class AbortRoad {
  kGoOn,                // the program goes on at its fixed step
  kCloseReportChannel,  // ROSTER: report channel closed, then its step
  kCloseAllFiles,       // OLDJOBS: every file closed, then its step
  kStartBidmenu,        // JOB, QUOTE: everything closed, BIDMENU started
};

struct PrinterPromptVariant {
  std::string_view program;
  PrinterPromptScreen screen;
  std::string_view message;     // the first line
  std::string_view secondLine;  // kCheckPrinter and kRoster only
  AbortKey abortKey;
  AbortRoad road;
};

// The rows of SKEDRPT, ACTBIL, ROSTER, OLDJOBS, DEVRPT1, JOB and QUOTE;
// nullptr for KAVSTART and CALCKAV, which print nothing and have none.
const PrinterPromptVariant* FindPrinterPromptVariant(std::string_view program);
// As Find, but std::out_of_range when the program has no prompt.
const PrinterPromptVariant& PrinterPromptVariantOf(std::string_view program);

// Thrown when the user abandons a printout; not a std::exception, so that
// no catch-all takes it for an error.
struct PrinterAbort {
  std::string_view program;
  int errorNumber = 0;
};

enum class PrinterAnswer { kRetry, kAbort };

// Shows the row's screen and reads the answer (a key without echo, or
// QUOTE's field).  The error itself is not shown.
PrinterAnswer PromptPrinterRetry(Session& session, const PrinterPromptVariant& variant,
                                 Location where = Location::Here());

// A program's policy for its print statements.
class PrinterRetry {
 public:
  PrinterRetry(Session& session, const PrinterPromptVariant& variant)
      : session_(session), variant_(variant) {}

  // Drops the printout in progress when the user abandons it (for ROSTER
  // this is closing the report channel).
  void SetAbandonPrintout(std::function<void()> abandon) { abandon_ = std::move(abandon); }

  // After `failure`, a printer error: the prompt; returns to retry, or
  // takes the abort road and throws PrinterAbort (or ProgramEnd).
  void Answer(const RunError& failure, Location where = Location::Here());

  const PrinterPromptVariant& variant() const { return variant_; }

 private:
  Session& session_;
  const PrinterPromptVariant& variant_;
  std::function<void()> abandon_;
};

// Runs one print statement; a printer error asks the policy, which runs it
// again or abandons.
template <typename Statement>
void WithPrinterRetry(PrinterRetry& policy, Statement&& statement,
                      Location where = Location::Here()) {
  for (;;) {
    try {
      std::forward<Statement>(statement)();
      return;
    } catch (const RunError& e) {
      if (!IsPrinterError(e.number())) throw;
      policy.Answer(e, where);
    }
  }
}

// A sink that puts every write of the sink under it through the policy: a
// channel over it retries each item it sends.
class RetryingPrintSink final : public PrintSink {
 public:
  RetryingPrintSink(PrintSink& inner, PrinterRetry& policy) : inner_(inner), policy_(policy) {}
  void Write(std::string_view bytes) override {
    WithPrinterRetry(policy_, [&] { inner_.Write(bytes); });
  }

 private:
  PrintSink& inner_;
  PrinterRetry& policy_;
};

// One printout on "LPT1:" for a program that lays out its own channel,
// every write of it under the policy: the printer is opened under the
// prompt, the printout is dropped when the user abandons it (so no half
// printout is handed over), and Close hands it over under the prompt.
// A printout destroyed unclosed (an error unwinding past it) is dropped.
class RetriedPrintout {
 public:
  // `width` is the channel's line width.
  RetriedPrintout(Session& session, PrinterRetry& policy, int width,
                  Location where = Location::Here());
  ~RetriedPrintout();
  RetriedPrintout(const RetriedPrintout&) = delete;
  RetriedPrintout& operator=(const RetriedPrintout&) = delete;

  PrintChannel& channel() { return channel_; }
  void Close(Location where = Location::Here());

 private:
  PrinterRetry& policy_;
  std::unique_ptr<PrinterSink> printout_;
  WriterSink<PrinterSink> writer_;
  RetryingPrintSink retrying_;
  PrintChannel channel_;
};

}  // namespace torvane
