// Where SKEDRPT's reports go and how they page: the output chooser, report
// channel 10 on the screen, the printer or a file, the page prompt of the
// screen, and the reports' print statements under SKEDRPT's printer-error
// prompt.
//
// On the screen printer strings are not shown: the set-up string is not
// sent there, and the page-eject string and the form feed clear the
// screen, so no control byte reaches the terminal.
#pragma once

#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "shared/printer_retry.h"
#include "shared/report_output.h"
#include "shared/report_printer.h"
#include "shared/session.h"

namespace torvane::schedule {

// ESC at the screen's page prompt: the report is left for the menu.
struct ReportLeft {};

class ScheduleOutput {
 public:
  explicit ScheduleOutput(Session& session);
  ScheduleOutput(const ScheduleOutput&) = delete;
  ScheduleOutput& operator=(const ScheduleOutput&) = delete;

  // ChooseScheduleOutput: false when the user leaves with ESC; otherwise
  // device() is "SCRN:", "LPT1:" or the data path and a file name.
  bool Choose(Location where = Location::Here());
  const std::string& device() const { return device_; }

  // Channel 10 closed and opened on the chosen device, as each report does
  // when it starts printing; the printer's open under the printer prompt.
  void Open(Location where = Location::Here());
  // Hands the report over (a printer error here gets the prompt too).
  void Close(Location where = Location::Here());
  bool onScreen() const;
  bool onPrinter() const;

  // ---- print statements on channel 10 ----
  void Text(std::string_view text, Location where = Location::Here());
  void At(int column, std::string_view text, Location where = Location::Here());
  void Line(std::string_view text = {}, Location where = Location::Here());
  // A line of `width` times `c`.
  void Rule(char c, int width, Location where = Location::Here());
  // The block's printer set-up string, on the printer only.
  void PrinterInit(Location where = Location::Here());
  // The block's page-eject string, or character 12, and the line end; on
  // the screen both clear it instead.
  void PageEject(Location where = Location::Here());
  void FormFeed(Location where = Location::Here());
  // On the screen only: colours 7 on 0 and a cleared screen.
  void ClearScreenPage(Location where = Location::Here());

  // ---- the page ----
  // CheckSchedulePage: on the screen, at 22 counted lines or more, the
  // prompt on row 25; ESC closes the channel and throws ReportLeft, any
  // other key sets the count to 60 so the next page test starts a page.
  void CheckPage(Location where = Location::Here());
  double lineCount(Location where = Location::Here()) const;
  void SetLineCount(double n, Location where = Location::Here());
  void AddLines(int n, Location where = Location::Here());

 private:
  void Eject(std::string_view bytes, Location where);

  Session& session_;
  ReportOutput output_;
  PrinterRetry retry_;
  ReportPrinter printer_;
  std::string device_;
};

}  // namespace torvane::schedule
