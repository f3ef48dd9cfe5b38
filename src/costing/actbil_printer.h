// ACTBIL's printout: the completion reports of a run and the total of the
// run, on continuous paper as one printout, each print statement under
// ACTBIL's printer-error prompt.  The printer is opened on the first
// statement; a hand-over closes the printout like every other file.
#pragma once

#include <memory>
#include <string_view>

#include "platform/printer.h"
#include "platform/run_error.h"
#include "runtime/print_channel.h"
#include "runtime/print_sink.h"
#include "shared/printer_retry.h"
#include "shared/session.h"

namespace torvane::costing::actbil {

inline constexpr int kPrintoutWidth = 80;

class ActbilPrinter {
 public:
  ActbilPrinter(Session& session, PrinterRetry& retry);
  ~ActbilPrinter();
  ActbilPrinter(const ActbilPrinter&) = delete;
  ActbilPrinter& operator=(const ActbilPrinter&) = delete;

  // Text on the current line, the line left open.
  void Print(std::string_view text, Location where = Location::Here());
  // "Column n" of the print head.
  void Column(int n, Location where = Location::Here());
  // The line end.
  void EndLine(Location where = Location::Here());
  // The text, then the line end: two statements, so a retry of the line
  // end never prints the text twice.
  void Line(std::string_view text, Location where = Location::Here());
  // A printer control string (the page eject), the line left open.
  void Control(std::string_view bytes, Location where = Location::Here());

  // Hands the printout over (nothing when nothing was printed).
  void Close(Location where = Location::Here());
  // Drops the printout after the user abandoned it at the prompt.
  void Abandon() noexcept;

  struct Printout;

 private:
  PrintChannel& Channel(Location where);

  Session& session_;
  PrinterRetry& retry_;
  // Shared with the session's closer, which runs after this is gone.
  std::shared_ptr<std::unique_ptr<Printout>> printout_;
};

}  // namespace torvane::costing::actbil
