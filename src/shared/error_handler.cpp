/*
 * Takes a run-time error that escapes a program's body through to the start of that program's
 * menu. Run catches the error and HandleRunError does the rest in a fixed order: abandon
 * printouts, show the error, wait for the user, close everything, chain to the menu program. The
 * program's row in the variant table, looked up once at construction, picks the screen, the texts
 * and the prompt. Clean-up steps go through CleanUp, so one that fails with a run-time error
 * cannot keep the menu from starting.
 */
#include "shared/error_handler.h"

#include <array>
#include <string>

#include "platform/journal.h"
#include "runtime/plain_number.h"
#include "shared/chain.h"
#include "shared/program_frame.h"

namespace torvane {

namespace {

using N = FileNotFoundScreen;
using P = ClosingPrompt;

constexpr std::string_view kLocked = "Error attempting to open a LOCKED file";
constexpr std::string_view kLockedWithStop = "Error attempting to open a LOCKED file.";

// program, menu program, clears the screen, file not found, schedule flag,
// locked-file row and text, closing prompt.
constexpr std::array<ErrorHandlerVariant, 9> kVariants = {{
    {"SKEDRPT", "SCHEDULE", true, N::kNone, true, 13, kLocked, P::kAnyKeyToContinue},
    {"ACTBIL", "COST", true, N::kRow12, false, 13, kLocked, P::kAnyKeyToContinue},
    {"KAVSTART", "BIDMENU", true, N::kNone, false, 13, kLocked, P::kAnyKeyToContinue},
    {"ROSTER", "RECEIVE", true, N::kNone, false, 11, kLockedWithStop, P::kEnterLine},
    {"OLDJOBS", "BIDMENU", false, N::kNone, false, 13, kLocked, P::kAnyKeyToContinue},
    {"DEVRPT1", "COST", true, N::kRow1, false, 13, kLocked, P::kAnyKeyToContinue},
    {"CALCKAV", "BIDMENU", false, N::kNone, false, 0, "", P::kAnyKeyToContinue},
    {"JOB", "BIDMENU", false, N::kNone, false, 13, kLocked, P::kAnyToExit},
    {"QUOTE", "BIDMENU", false, N::kNone, false, 13, kLocked, P::kAnyToExit},
}};

constexpr int kErrorRow = 12;
constexpr int kConflictRow = 5;
constexpr int kErrorColumn = 2;
constexpr int kLockedColumn = 5;
constexpr int kPromptRow = 14;
constexpr int kPromptColumn = 2;
constexpr int kEnterLineRow = 24;
constexpr int kEnterLineColumn = 25;

// A typed line ended by ENTER, echoed on the prompt's row; its text is not
// used.
void ReadTypedLine(kit::Console& console) {
  kit::Screen& screen = console.screen();
  const int row = screen.CursorRow();
  // The column just behind the prompt is the left limit, so backspace cannot eat into the prompt
  // itself.
  const int start = screen.CursorColumn();
  int column = start;
  for (;;) {
    const kit::Key key = console.WaitKey();
    if (key == kit::kEnterKey) return;
    if (key == kit::kBackspaceKey) {
      if (column > start) {
        --column;
        screen.Write(row, column, " ", screen.Attribute());
        screen.Locate(row, column);
      }
      continue;
    }
    // Extended keys are longer than one byte and are dropped here with the control characters. The
    // cast keeps bytes from 128 up from comparing as negative where char is signed.
    if (key.size() != 1 || static_cast<std::uint8_t>(key[0]) < ' ') continue;
    if (column >= kit::kColumns) continue;  // kept on the row
    screen.Print(key);
    ++column;
  }
}

}  // namespace

const ErrorHandlerVariant& ErrorHandlerVariantOf(std::string_view program) {
  for (const ErrorHandlerVariant& v : kVariants) {
    // The reference points into a constant table that lasts as long as the process, so a handler
    // may keep it.
    if (v.program == program) return v;
  }
  throw std::out_of_range("no error handler variant for " + std::string(program));
}

std::string ErrorLine(int number, std::uint32_t location, std::string_view moduleName) {
  std::string line = "ERROR";
  // PlainDouble brings its own blank on both sides of the number. That is why "ERROR" has none
  // after it, and why two stand before "IN LINE".
  line += PlainDouble(number);
  line += " IN LINE";
  line += PlainDouble(location);
  line += " OF ";
  line += moduleName;
  return line;
}

ErrorHandler::ErrorHandler(Session& session, std::string_view program)
    : session_(session),
      variant_(ErrorHandlerVariantOf(program)),
      moduleName_(FrameVariantOf(program).moduleName) {}

void ErrorHandler::Run(const std::function<void()>& body) {
  try {
    body();
  } catch (const RunError& e) {
    // HandleRunError does not return, so Run comes back only when the body ended normally.
    // Exceptions other than RunError pass through untouched.
    HandleRunError(e);
  }
}

void ErrorHandler::CleanUp(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunError&) {
    // The handler is already showing an error: a clean-up that fails too is
    // left out rather than starting the handler over.
  }
}

void ErrorHandler::ShowError(const RunError& error) {
  kit::Screen& screen = session_.screen();
  // The cast finds the derived type because the error is passed by reference all the way from the
  // catch; a copy into a plain RunError would lose it.
  if (const auto* conflict = dynamic_cast<const JournalConflict*>(&error)) {
    ShowJournalConflict(*conflict);
    return;
  }
  if (error.number() == err::kFileNotFound && variant_.fileNotFound != N::kNone) {
    screen.Clear();
    // Without this Locate, the text goes where Clear left the cursor, which is the row 1 case.
    if (variant_.fileNotFound == N::kRow12) screen.Locate(kErrorRow, kErrorColumn);
    screen.PrintLine(kFileNotFoundText);
    return;
  }
  if (variant_.clearsScreen) screen.Clear();
  screen.Locate(kErrorRow, kErrorColumn);
  screen.PrintLine(ErrorLine(error.number(), error.location(), moduleName_));
  if (!note_.empty()) {
    screen.Locate(kErrorRow + 1, kErrorColumn);
    screen.PrintLine(note_);
  }
  if (variant_.resetsScheduleFlag) {
    // The reset has its own CleanUp, so its failure does not stop the files from being closed.
    // HandleRunError closes everything again after the prompt, so for this row CloseEverything is
    // called twice.
    if (scheduleFlagReset_) CleanUp(scheduleFlagReset_);
    CleanUp([this] { session_.CloseEverything(); });
  }
}

// A cut-off change that recovery may not finish: the user must be told which
// file and record to have looked at, on a screen of its own.
void ErrorHandler::ShowJournalConflict(const JournalConflict& conflict) {
  kit::Screen& screen = session_.screen();
  screen.Clear();
  screen.Locate(kConflictRow, kErrorColumn);
  screen.PrintLine("A SAVE CUT OFF BEFORE IT ENDED CANNOT BE FINISHED:");
  screen.Locate(kConflictRow + 1, kErrorColumn);
  screen.PrintLine("ITS RECORD WAS CHANGED SINCE. NOTHING WAS WRITTEN, THE JOURNAL IS KEPT.");
  screen.Locate(kConflictRow + 3, kErrorColumn);
  screen.PrintLine("JOURNAL: " + conflict.journal());
  screen.Locate(kConflictRow + 4, kErrorColumn);
  screen.PrintLine("FILE:    " + conflict.file());
  screen.Locate(kConflictRow + 5, kErrorColumn);
  screen.PrintLine("RECORD:  " + std::to_string(conflict.record()));
  if (!note_.empty()) {
    // The note lands on row 11, between the record on row 10 and the error line on row 12. The
    // block is full: another line would need these rows moved.
    screen.Locate(kConflictRow + 6, kErrorColumn);
    screen.PrintLine(note_);
  }
  screen.Locate(kErrorRow, kErrorColumn);
  screen.PrintLine(ErrorLine(conflict.number(), conflict.location(), moduleName_));
}

void ErrorHandler::ShowLockedLine() {
  SetScreenColours(session_);
  kit::Screen& screen = session_.screen();
  // Row 13 puts the text under the error line on row 12, row 11 puts it above. A row of 0 must not
  // get here; the caller tests for it.
  screen.Locate(variant_.lockedRow, kLockedColumn);
  screen.PrintLine(variant_.lockedText);
}

void ErrorHandler::ClosingPromptAndKey() {
  kit::Screen& screen = session_.screen();
  switch (variant_.closing) {
    case P::kAnyKeyToContinue:
    case P::kAnyToExit:
      screen.Locate(kPromptRow, kPromptColumn);
      screen.Print(variant_.closing == P::kAnyToExit ? "Press Any to Exit"
                                                     : "Press Any Key to Continue");
      session_.console().WaitKey();
      return;
    case P::kEnterLine:
      screen.Locate(kEnterLineRow, kEnterLineColumn);
      // Print rather than PrintLine leaves the cursor behind the text, and ReadTypedLine starts
      // from there: 31 characters from column 25 end at column 55, so typing begins at 56.
      screen.Print("Press <Enter> to return to Menu");
      ReadTypedLine(session_.console());
      return;
  }
}

void ErrorHandler::HandleRunError(const RunError& error) {
  const std::string shown = ErrorLine(error.number(), error.location(), moduleName_);
  // The flag is never set back, so one handler shows one error screen at most. A second call
  // throws with the line of the new error, not of the one on the screen.
  if (handling_) throw ErrorHandlerFailed(shown + " while the error screen was shown");
  handling_ = true;
  session_.AbandonPrintouts();
  ShowError(error);
  if (error.number() == err::kPermissionDenied && variant_.lockedRow != 0) ShowLockedLine();
  ClosingPromptAndKey();
  // Closed only after the user has answered the prompt, and before the chain, so that the menu
  // program starts with nothing left open by this one.
  CleanUp([this] { session_.CloseEverything(); });
  try {
    ChainToProgram(session_, variant_.menuProgram);
  } catch (const RunError& chainError) {
    // Both errors go into the message, the first one's line and then the reason the menu failed,
    // since the screen may no longer show the first.
    throw ErrorHandlerFailed(shown + "; then " + std::string(variant_.menuProgram) +
                             " could not be started: " + chainError.what());
  }
}

void IgnoringRunError(const std::function<void()>& statement) {
  try {
    // The statement stops at the point where it fails, so deletions that must not depend on each
    // other need a call each. Only a RunError is swallowed.
    statement();
  } catch (const RunError&) {
    // Deleting a work file that is not there is the usual case here.
  }
}

}  // namespace torvane
