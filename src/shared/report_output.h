// The report output module: the chooser that opens report channel 10 on the
// printer, the console or a named file, and the page break on it.  ROSTER
// and QUOTE link it; QUOTE's copy differs only as ReportVariant says.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kit/window_kit.h"
#include "platform/printer.h"
#include "platform/run_error.h"
#include "runtime/print_channel.h"
#include "shared/report_target.h"

namespace torvane {
class Session;
class PrinterRetry;

struct ReportVariant {
  // QUOTE opens its report file shared with all, ROSTER without a share mode.
  bool fileSharedWithAll = false;
  // Column of the console page prompt on row 25.
  int pagePromptColumn = 18;
};
inline constexpr ReportVariant kRosterReport{false, 18};
inline constexpr ReportVariant kQuoteReport{true, 20};

inline constexpr int kPrinterWidth = 132;
inline constexpr int kConsoleWidth = 80;
inline constexpr int kConsolePageLength = 21;
inline constexpr int kPageLength = 60;

// Report channel 10: the print channel and the sink under it.
struct ReportChannel;

class ReportOutput {
 public:
  ReportOutput(Session& session, kit::WindowKit& kit, ReportVariant variant);
  ~ReportOutput();
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  // Lets the user choose where the report goes and opens channel 10 there.
  // status: 0 opened, 2 the user left with ESC (nothing opened).  device:
  // "LPT1:", "CONS:" or the file name.  width: the channel's line width.
  void ChooseReportOutput(int& status, std::string& device, int& width,
                          Location where = Location::Here());

  // Opens channel 10 on the printer ("LPT1:") for a program that prints
  // there without the chooser and sends its own set-up strings: nothing is
  // sent here.  `width` is the channel's line width.
  void OpenPrinterChannel(int width, Location where = Location::Here());

  // Opens channel 10 on `device` ("SCRN:", "LPT1:" or a file name, as
  // ResolveReportTarget takes it) for a program with a chooser of its own
  // that sends its own set-up strings: nothing is sent here.  A report
  // file is written anew, without a share mode.
  void OpenDeviceChannel(std::string_view device, int width, Location where = Location::Here());
  // What channel 10 is open on (the printer when it is not open).
  ReportTargetKind channelKind() const;

  // Before each line or block: at the page length the page ends (page eject
  // on the printer and in files, a key prompt on the console).  Afterwards
  // lines 0 means print the page heading, below 0 stop the report.
  void CheckPageBreak(int& lines, int& pageFlag, std::string_view device,
                      Location where = Location::Here());
  // The same with the page eject and its line end each a print statement
  // under `retry`: a retry after a failed line end does not send the eject
  // a second time.
  void CheckPageBreak(int& lines, int& pageFlag, std::string_view device, PrinterRetry& retry,
                      Location where = Location::Here());

  // Channel 10; error 54 (bad file mode) when it is not open.
  PrintChannel& channel(Location where = Location::Here());
  bool channelOpen() const;
  // Closes channel 10 (hands the report over); nothing when not open.
  void CloseChannel(Location where = Location::Here());
  // Drops channel 10 after an abandoned printer error.
  void AbandonChannel() noexcept;
  // The program's printer-error prompt: opening the channel and its first
  // printer strings are then statements under it, so a printer that fails
  // at the start of a printout gets the prompt, not the error screen.
  void SetPrinterRetry(PrinterRetry* retry) { retry_ = retry; }

 private:
  enum class Step { kChoice, kFileName, kOpen, kLeave };
  Step EditChoice(std::string& choice, std::string& device);
  Step EditFileName(std::string& device);
  void OpenChannel(std::string& device, int& width, Location where);
  void OpenOn(const ReportTarget& target, OutputShare fileShare, int width, Location where);
  void Statement(const std::function<void()>& statement, Location where);
  // Under `retry` when there is one.
  void Statement(PrinterRetry* retry, const std::function<void()>& statement, Location where);
  void PageBreak(int& lines, int& pageFlag, std::string_view device, PrinterRetry* retry,
                 Location where);
  void BlankRow(int row);
  // The kind of `device`, worked out again only when a report names
  // another device than the last: the page break asks for every line.
  ReportTargetKind KindOf(std::string_view device);

  Session& session_;
  kit::WindowKit& kit_;
  ReportVariant variant_;
  PrinterRetry* retry_ = nullptr;
  // Shared with the session's closer, which runs after this is gone.
  std::shared_ptr<std::unique_ptr<ReportChannel>> channel_;
  int status_ = 0;
  std::optional<std::pair<std::string, ReportTargetKind>> deviceKind_;
};

}  // namespace torvane
