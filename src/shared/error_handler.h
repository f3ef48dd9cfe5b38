// The run-time error handler every program installs at start: it shows the
// error, waits for the user and starts the program's menu program.  The
// programs' handlers differ only as their row of the variant table says.
//
//   ErrorHandler handler(session, "KAVSTART");
//   handler.Run([&] { ... the program ... });
//
// A journal that recovery may not finish (platform/journal.h) gets a
// screen of its own naming the journal, the file and the record (and what
// the program's note says the change was about), above the error line,
// whatever the program's row says.
//
// Printer errors of a print statement are the printer-error prompt's
// (printer_retry.h): each program puts its print statements under its
// PrinterRetry policy, so only errors that cannot be retried reach the
// handler.  A printer error that reaches it anyway (a print outside the
// policy, or in KAVSTART and CALCKAV, which print nothing) takes the
// general path, as there is no statement left to run again.
//
// An error raised while the handler runs does not enter it again: a failed
// clean-up step is skipped; when the menu program cannot be started the
// handler throws ErrorHandlerFailed, which ends the program with the error
// reported and a non-zero status.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/run_error.h"
#include "shared/session.h"

namespace torvane {

class JournalConflict;

enum class FileNotFoundScreen {
  kNone,   // error 53 shows the error line like any other
  kRow12,  // ACTBIL: screen cleared, "FILE NOT FOUND" at row 12, column 2
  kRow1,   // DEVRPT1: screen cleared, "FILE NOT FOUND" on row 1
};

enum class ClosingPrompt {
  kAnyKeyToContinue,  // "Press Any Key to Continue" at row 14, one key
  kAnyToExit,         // "Press Any to Exit" at row 14, one key
  kEnterLine,         // ROSTER: row 24, a typed line ended by ENTER
};

struct ErrorHandlerVariant {
  std::string_view program;
  std::string_view menuProgram;  // started at the end
  bool clearsScreen;             // otherwise the error line is written over the screen
  FileNotFoundScreen fileNotFound;
  bool resetsScheduleFlag;  // SKEDRPT: its schedule flag is reset, files closed
  int lockedRow;            // error 70's line at this row, column 5; 0 none
  std::string_view lockedText;
  ClosingPrompt closing;
};

// The nine programs' rows; std::out_of_range for another name.
const ErrorHandlerVariant& ErrorHandlerVariantOf(std::string_view program);

// "ERROR", the number, " IN LINE", the location, " OF ", the module name,
// each number in the plain form ("ERROR 53  IN LINE 100  OF KAVSTART").
std::string ErrorLine(int number, std::uint32_t location, std::string_view moduleName);

inline constexpr std::string_view kFileNotFoundText = "FILE NOT FOUND";

// The menu program could not be started after the error screen.  Not a
// RunError, so that no handler takes it.
class ErrorHandlerFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ErrorHandler {
 public:
  // The module name starts as the program's own (ACTBIL: empty).
  ErrorHandler(Session& session, std::string_view program);

  // ACTBIL names itself once it opens the job file.
  void SetModuleName(std::string_view name) { moduleName_ = name; }
  const std::string& moduleName() const { return moduleName_; }

  // One more line under the error line, naming what the number alone does
  // not (JOB: the part and cost centre whose hours do not fit their field;
  // ACTBIL: the job a kept journal was closing, on the row under the
  // record).  Shown by the next error screen only.
  void SetNote(std::string note) { note_ = std::move(note); }

  // SKEDRPT's reset of its schedule flag, run before the files are closed.
  void SetScheduleFlagReset(std::function<void()> reset) { scheduleFlagReset_ = std::move(reset); }

  // Shows the error, waits, closes everything and starts the menu program
  // (throws ProgramEnd); ErrorHandlerFailed when that cannot be started.
  [[noreturn]] void HandleRunError(const RunError& error);

  // Runs the program body; a RunError out of it goes to HandleRunError.
  void Run(const std::function<void()>& body);

  const ErrorHandlerVariant& variant() const { return variant_; }

 private:
  void ShowError(const RunError& error);
  void ShowJournalConflict(const JournalConflict& conflict);
  void ShowLockedLine();
  void ClosingPromptAndKey();
  void CleanUp(const std::function<void()>& step);

  Session& session_;
  const ErrorHandlerVariant& variant_;
  std::string moduleName_;
  std::string note_;
  std::function<void()> scheduleFlagReset_;
  bool handling_ = false;
};

// OLDJOBS' handler while it deletes its sort work files: a run-time error
// of the statement is ignored and the program goes on with the next one.
void IgnoringRunError(const std::function<void()>& statement);

}  // namespace torvane
