// A report's print statements on its report channel, each under the
// printer-error prompt: a failed statement is printed once more when the
// user answers the prompt, or the printout is dropped (PrinterAbort).
#pragma once

#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "shared/printer_retry.h"
#include "shared/report_output.h"

namespace torvane {

class ReportPrinter {
 public:
  ReportPrinter(ReportOutput& report, PrinterRetry& retry) : report_(report), retry_(retry) {}

  // The text, then the line end: two statements, so a retry of the line
  // end never prints the text twice.
  void Line(std::string_view text, Location where = Location::Here());
  // Printer control strings, the line left open.
  void Control(std::string_view bytes, Location where = Location::Here());
  // Text on the current line, the line left open.
  void Text(std::string_view text, Location where = Location::Here());
  // "Column n": blanks up to column n of this line, or of the next line
  // when the head is already past it.
  void Column(int n, Location where = Location::Here());
  // The report module's page break, its page eject retried like a line.
  void PageBreak(int& lines, std::string_view device, Location where = Location::Here());

 private:
  ReportOutput& report_;
  PrinterRetry& retry_;
  int pageFlag_ = 0;
};

}  // namespace torvane
