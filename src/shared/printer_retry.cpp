/*
 * Turns a failed print statement into a choice between running it again and giving the printout
 * up. WithPrinterRetry passes a printer error to PrinterRetry::Answer, which shows the prompt of
 * the program's table row; a normal return repeats the statement, an exception ends it.
 * RetriedPrintout builds a channel over a retrying sink over the printer's sink, so what the
 * channel writes passes through the same policy. The policy has room for one abandon hook, which a
 * RetriedPrintout occupies for as long as it lives.
 */
#include "shared/printer_retry.h"

#include <array>
#include <stdexcept>
#include <string>

#include "platform/clock.h"
#include "shared/chain.h"
#include "shared/field_editor.h"
#include "shared/program_frame.h"

namespace torvane {

namespace {

using S = PrinterPromptScreen;
using K = AbortKey;
using R = AbortRoad;

// Keys are compared exactly, so the abort key column also decides the letter case: a lowercase "a"
// aborts under ACTBIL but means retry under SKEDRPT.
constexpr std::array<PrinterPromptVariant, 7> kVariants = {{
    {"SKEDRPT", S::kCheckPrinter, "PRINTER ERROR - CHECK PRINTER OUT",
     "PRESS ANY KEY WHEN READY TO CONTINUE, <A>bort-->", K::kCapitalA, R::kGoOn},
    {"ACTBIL", S::kCheckPrinter, "PRINTER ERROR - CHECK PRINTER OUT",
     "PRESS ANY KEY WHEN READY TO CONTINUE, <A>=Abort-->", K::kEitherA, R::kGoOn},
    {"ROSTER", S::kRoster, "PRINTER ERROR -- CHECK PRINTER OUT",
     "PRESS <RETURN> WHEN READY TO CONTINUE, <A>=ABORT-->", K::kCapitalA, R::kCloseReportChannel},
    {"OLDJOBS", S::kCorrect, "PRINTER ERROR. CORRECT, Press Any Key to Continue, <A>=Abort", "",
     K::kEitherA, R::kCloseAllFiles},
    {"DEVRPT1", S::kExchanged, " PRINTER ERROR. CORRECT THEN <ENTER>=CONTINUE, <A>=ABORT ", "",
     K::kCapitalA, R::kGoOn},
    {"JOB", S::kCorrect, "PRINTER ERROR. CORRECT, Press Any Key to Continue, <E>XIT Job", "",
     K::kCapitalE, R::kStartBidmenu},
    {"QUOTE", S::kQuote, "PRINTER ERROR. <ENTER> = CONTINUE, <ESC> = EXIT QUOTE", "", K::kEsc,
     R::kStartBidmenu},
}};

constexpr double kRosterPauseCount = 2000;

void ShowPrompt(Session& session, const PrinterPromptVariant& v, Location where) {
  kit::Screen& screen = session.screen();
  switch (v.screen) {
    case S::kCheckPrinter:
      screen.Clear();
      screen.Locate(10, 10, where);
      screen.PrintLine(v.message);
      // The first PrintLine ends row 10 and this empty one passes row 11, so the second line
      // starts at row 12, column 1.
      screen.PrintLine();
      screen.Print(v.secondLine);
      return;
    case S::kRoster:
      screen.Clear();
      screen.Locate(12, 2, where);
      screen.PrintLine(v.message);
      PauseForCount(kRosterPauseCount, session.platform());
      screen.Print(v.secondLine);
      return;
    case S::kCorrect:
      screen.Clear();
      screen.Locate(10, 10, where);
      screen.Print(v.message);
      return;
    case S::kExchanged: {
      SetScreenColours(session);
      const std::uint8_t normal = screen.Attribute();
      // Clear fills the screen with the attribute in force, so it has to run between these two
      // settings: the screen turns to exchanged colours, and the blanks printed afterwards form a
      // band in the normal ones.
      screen.SetAttribute(kit::Reversed(normal));
      screen.Clear();
      screen.SetAttribute(normal);
      for (int row = 10; row <= 12; ++row) {
        screen.Locate(row, 1, where);
        screen.Print(std::string(kit::kColumns, ' '));
      }
      screen.Locate(11, 1, where);
      screen.Print(v.message);
      return;
    }
    case S::kQuote:
      SetScreenColours(session);
      screen.Clear();
      screen.Locate(10, 10, where);
      screen.Print(v.message);
      return;
  }
}

bool IsAbortKey(AbortKey abortKey, const kit::Key& key) {
  switch (abortKey) {
    case K::kCapitalA:
      return key == "A";
    case K::kEitherA:
      return key == "A" || key == "a";
    case K::kCapitalE:
      return key == "E";
    case K::kEsc:
      return key == kit::kEscKey;
  }
  // Reached only for a value outside the enumerators; the answer then counts as retry.
  return false;
}

}  // namespace

bool IsPrinterError(int number) {
  return number == err::kDeviceTimeout || number == err::kDeviceFault ||
         number == err::kOutOfPaper || number == err::kDeviceUnavailable;
}

const PrinterPromptVariant* FindPrinterPromptVariant(std::string_view program) {
  for (const PrinterPromptVariant& v : kVariants) {
    if (v.program == program) return &v;
  }
  return nullptr;
}

const PrinterPromptVariant& PrinterPromptVariantOf(std::string_view program) {
  const PrinterPromptVariant* v = FindPrinterPromptVariant(program);
  if (v == nullptr) throw std::out_of_range("no printer prompt for " + std::string(program));
  return *v;
}

PrinterAnswer PromptPrinterRetry(Session& session, const PrinterPromptVariant& variant,
                                 Location where) {
  ShowPrompt(session, variant, where);
  kit::Key answer;
  if (variant.screen == S::kQuote) {
    session.screen().Locate(11, 1, where);
    InputField field;
    field.fieldLength = 1;
    EditInputField(session.console(), FieldEditorVariantOf("QUOTE"), field, where);
    // Only the key that ended the edit decides. Text typed into the field is ignored, so anything
    // but ESC at the end means retry.
    answer = field.lastKey;
  } else {
    answer = session.console().WaitKey();
  }
  return IsAbortKey(variant.abortKey, answer) ? PrinterAnswer::kAbort : PrinterAnswer::kRetry;
}

void PrinterRetry::Answer(const RunError& failure, Location where) {
  if (PromptPrinterRetry(session_, variant_, where) == PrinterAnswer::kRetry) return;
  // The hook comes before the road, so the half-written printout is already dropped when the road
  // closes files or starts BIDMENU.
  if (abandon_) abandon_();
  switch (variant_.road) {
    case R::kGoOn:
    case R::kCloseReportChannel:  // the abandon hook closes it
      break;
    case R::kCloseAllFiles:
      session_.CloseEverything(where);
      break;
    case R::kStartBidmenu:
      ChainToProgram(session_, "BIDMENU", where);
  }
  // For a table row the program name is a view of a string literal, so it stays valid while the
  // exception unwinds the program's objects.
  throw PrinterAbort{variant_.program, failure.number()};
}

namespace {

// Runs inside the constructor's initialiser list, because the sink must exist before the writer is
// built on it. RetriedPrintout has not set its hook yet, so an abort here calls whatever hook the
// policy already had, and PrinterAbort leaves the constructor.
std::unique_ptr<PrinterSink> OpenPrintout(Session& session, PrinterRetry& policy, Location where) {
  std::unique_ptr<PrinterSink> printout;
  WithPrinterRetry(
      policy, [&] { printout = session.printer().Open(where); }, where);
  return printout;
}

}  // namespace

// Members are initialised in the order the class declares them, and each layer is built on the one
// before it. Reordering the declarations would build a layer on something not yet constructed.
RetriedPrintout::RetriedPrintout(Session& session, PrinterRetry& policy, int width, Location where)
    : policy_(policy),
      printout_(OpenPrintout(session, policy, where)),
      writer_(*printout_),
      retrying_(writer_, policy),
      channel_(retrying_, width, LineEnd::kCrLf) {
  // Replaces any earlier hook. It captures `this`, which holds because the class cannot be copied.
  policy_.SetAbandonPrintout([this] { printout_->Discard(); });
}

// Without this the policy, which must outlive the printout, would call into a destroyed object at
// the next abort. An earlier hook is not put back.
RetriedPrintout::~RetriedPrintout() { policy_.SetAbandonPrintout({}); }

// A retry closes the same sink again; an abort discards it through the hook.
void RetriedPrintout::Close(Location where) {
  WithPrinterRetry(
      policy_, [&] { printout_->Close(where); }, where);
}

}  // namespace torvane
