/*
 * Runs the variance report's questions as a small state machine. Each question method stores its
 * answers in the caller's settings and returns the step to take next, and the loop in Ask follows
 * those steps until one of them ends the dialogue. ESC leads back to an earlier question or out of
 * the program, so the settings can already hold answers from a pass that was then given up.
 * Prompts go to fixed rows and columns, and the answers are read through one shared editor call.
 */
#include "costing/devrpt_menus.h"

#include <string>

#include "kit/keyboard.h"
#include "runtime/number_from_text.h"
#include "shared/program_frame.h"

namespace torvane::costing::devrpt {

namespace {

constexpr std::string_view kProgram = "DEVRPT1";
constexpr int kRuleWidth = 79;

}  // namespace

void VarianceMenus::DrawScreen(Location where) {
  SetScreenColours(session_);
  kit::Screen& screen = session_.screen();
  screen.Clear();
  screen.Locate(1, 30, where);
  screen.Print("VARIANCE REPORTS");
  PrintCentred(screen, 2, session_.block().Text(slot::kScreenTitle), halfTitleLength_, where);
  screen.Locate(3, 1, where);
  screen.Print(std::string(kRuleWidth, '-'));
}

// The editor works at the cursor, so the caller has to place it first, either by printing the
// prompt or by a Locate of its own. The returned field carries both the text and the last key, and
// callers test the key for ESC before they use the text.
InputField VarianceMenus::Field(int length, Location where) {
  InputField field;
  field.fieldLength = static_cast<float>(length);
  EditInputField(session_.console(), FieldEditorVariantOf(kProgram), field, where);
  return field;
}

void VarianceMenus::PrintAt(int row, int column, std::string_view text, Location where) {
  session_.screen().Locate(row, column, where);
  session_.screen().Print(text);
}

bool VarianceMenus::Ask(VarianceSettings& s, Location where) {
  Step step = Step::kReportKind;
  for (;;) {
    switch (step) {
      case Step::kReportKind:
        step = AskReportKind(s, where);
        break;
      case Step::kBasis:
        step = AskBasis(s, where);
        break;
      case Step::kThreshold:
        step = AskThreshold(s, where);
        break;
      case Step::kGrouping:
        step = AskGroupingJobAndLayout(s, where);
        break;
      case Step::kExit:
        return false;
      case Step::kReport:
        return true;
    }
  }
}

VarianceMenus::Step VarianceMenus::AskReportKind(VarianceSettings& s, Location where) {
  // The report's page test reads this same slot of the shared block, so the count left by an
  // earlier printout is cleared before a new pass.
  session_.block().SetFloat32(slot::kLineCount, 0, 0, where);
  DrawScreen(where);
  for (;;) {
    PrintAt(10, 1, "1. SHOW VARIANCE BY JOB", where);
    PrintAt(11, 1, "2. SHOW VARIANCE BY COST CENTER WITHIN JOBS", where);
    PrintAt(20, 2, "ENTER CHOICE, <ESC>=Exit----->", where);
    const InputField answer = Field(1, where);
    if (answer.lastKey == kit::kEscKey) return Step::kExit;
    const double kind = NumberFromText(answer.fieldText, where);
    // Testing for exactly 1 or 2 makes the cast below lossless; with another answer the settings
    // stay as they were and the question is asked again.
    if (kind == 1 || kind == 2) {
      s.reportKind = static_cast<int>(kind);
      return Step::kBasis;
    }
  }
}

VarianceMenus::Step VarianceMenus::AskBasis(VarianceSettings& s, Location where) {
  DrawScreen(where);
  for (;;) {
    PrintAt(10, 15, "1. SELECT VARIANCE BY DOLLAR AMOUNT", where);
    PrintAt(11, 15, "2. SELECT VARIANCE BY PERCENT OF HOURS", where);
    PrintAt(23, 10, "ENTER CHOICE, <ESC>=Exit----->", where);
    const InputField answer = Field(1, where);
    if (answer.lastKey == kit::kEscKey) return Step::kReportKind;
    const double basis = NumberFromText(answer.fieldText, where);
    if (basis == 1 || basis == 2) {
      s.selectionBasis = static_cast<int>(basis);
      return Step::kThreshold;
    }
  }
}

VarianceMenus::Step VarianceMenus::AskThreshold(VarianceSettings& s, Location where) {
  const std::string blank(kRuleWidth, ' ');
  // The screen is not redrawn here, so the old choices must be wiped by hand. Row 10 needs no
  // blanking: the new prompt fills columns 1 to 51 and the old choice took 15 to 49.
  PrintAt(23, 1, blank, where);
  PrintAt(11, 1, blank, where);
  PrintAt(10, 1, "SHOW POSITIVE OR NEGATIVE VARIANCES IN EXCESS OF-->", where);
  // The width depends on the basis, which AskBasis must have stored by now: six characters for
  // dollars, three for a percentage.
  const InputField answer = Field(s.byDollars() ? 6 : 3, where);
  if (answer.lastKey == kit::kEscKey) return Step::kBasis;
  s.threshold = Single(NumberFromText(answer.fieldText, where), where);
  return Step::kGrouping;
}

VarianceMenus::Step VarianceMenus::AskGroupingJobAndLayout(VarianceSettings& s, Location where) {
  DrawScreen(where);
  for (;;) {
    PrintAt(10, 1, "Group Multi-Part Job to Appear as Single Display (Y/N)-->", where);
    session_.screen().Locate(10, 70, where);
    const InputField answer = Field(1, where);
    // ESC goes back past the threshold to the basis, so the threshold is typed again before this
    // screen returns.
    if (answer.lastKey == kit::kEscKey) return Step::kBasis;
    s.groupParts = answer.fieldText == "Y" ? 1 : 0;
    if (answer.fieldText == "Y" || answer.fieldText == "N") break;
  }
  PrintAt(10, 70, s.groupParts == 1 ? "Y" : "N", where);

  PrintAt(12, 1, "Enter Job Number to be Printed, A=All Jobs -->", where);
  session_.screen().Locate(12, 60, where);
  const InputField job = Field(6, where);
  if (job.lastKey == kit::kEscKey) return Step::kBasis;
  if (job.fieldText == "A") {
    // The job number keeps its former value, which does no harm because the report compares it
    // only when allJobs is not 1.
    s.allJobs = 1;
  } else {
    s.allJobs = 0;
    s.jobNumber = Single(NumberFromText(job.fieldText, where), where);
  }
  PrintAt(12, 60, job.fieldText, where);

  for (;;) {
    PrintAt(14, 1, "<W>ide Format Report (14 inch paper), or <R>egular Format -->", where);
    const InputField layout = Field(1, where);
    if (layout.lastKey == kit::kEscKey) return Step::kBasis;
    if (layout.fieldText == "W" || layout.fieldText == "R") {
      s.wideFormat = layout.fieldText == "W" ? 1 : 0;
      return Step::kReport;
    }
  }
}

}  // namespace torvane::costing::devrpt
