/*
 * Lets the user pick the periods of a report from a list on the screen and turns the choice into
 * the spans to print. ChoosePeriods stores each answer in the caller's PeriodChoice as it goes,
 * and the list is drawn from that same object, so chosen periods show reversed. ESC at any
 * question returns false and can leave the choice partly changed. ReportSpans counts upwards and
 * so needs the beginning not to lie after the ending, which a true result ensures.
 */
#include "schedule/period_chooser.h"

#include <cmath>
#include <string>

#include "kit/keyboard.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"
#include "schedule/schedule_prompts.h"
#include "shared/program_frame.h"

namespace torvane::schedule {

namespace {

// The 19 periods fill rows 3 to 21, clear of the questions on rows 23 to 25.
constexpr int kFirstListRow = 3;
constexpr int kBeginningRow = 23;
constexpr int kEndingRow = 24;
constexpr int kModeRow = 25;

void ShowPeriodLines(Session& session, const PeriodLabels& labels, const PeriodChoice& choice,
                     Location where) {
  kit::Screen& screen = session.screen();
  const std::uint8_t normal = screen.Attribute();
  for (int p = 1; p <= kPeriods; ++p) {
    std::string line = FormatPicture(p, "##", where) + "  " + labels[static_cast<std::size_t>(p)];
    // The ending period is tested first, so a period that is both carries the ending label.
    if (p == choice.ending) {
      line += "  --  Ending Period ";
    } else if (p == choice.beginning) {
      line += "  -- Beginning Period ";
    } else if (line.size() < static_cast<std::size_t>(kRuleWidth)) {
      // Padding overwrites a marker left on the row by an earlier drawing, since the list is also
      // redrawn without clearing the screen.
      line.resize(static_cast<std::size_t>(kRuleWidth), ' ');
    }
    const bool chosen = p == choice.beginning || p == choice.ending;
    screen.Locate(kFirstListRow + p - 1, 1, where);
    screen.SetAttribute(chosen ? kit::Reversed(normal) : normal);
    screen.Print(line);
    // The attribute is put back after each line, so the reversed colours do not spread to later
    // output.
    screen.SetAttribute(normal);
  }
}

void ShowChooser(Session& session, const PeriodLabels& labels, const PeriodChoice& choice,
                 Location where) {
  SetScreenColours(session);
  session.screen().Clear();
  PrintAt(session.screen(), 1, 20, "PERIODS AVAILABLE FOR SCHEDULING REPORTS", where);
  ShowPeriodLines(session, labels, choice, where);
}

// A period typed at `row`: 1..19, or 0 when the user left with ESC.
int AskPeriod(Session& session, int row, std::string_view prompt, Location where) {
  for (;;) {
    PrintAt(session.screen(), row, 1, prompt, where);
    const InputField answer = AskField(session, 2, where);
    if (answer.lastKey == kit::kEscKey) return 0;
    const double p = NumberFromText(answer.fieldText, where);
    // An entry such as 0 or 20 fails the test and the question is put again on the same row.
    if (p >= 1 && p <= kPeriods && p == std::floor(p)) return static_cast<int>(p);
  }
}

}  // namespace

bool ChoosePeriods(Session& session, const PeriodLabels& labels, PeriodChoice& choice,
                   Location where) {
  for (;;) {
    ShowChooser(session, labels, choice, where);
    choice.beginning =
        AskPeriod(session, kBeginningRow, "BEGINNING PERIOD FOR REPORT, <ESC>=Exit -->", where);
    if (choice.beginning == 0) return false;
    ShowPeriodLines(session, labels, choice, where);
    choice.ending =
        AskPeriod(session, kEndingRow, "ENDING PERIOD FOR REPORT, <ESC>=Exit ----->", where);
    if (choice.ending == 0) return false;
    // A single period needs no question about the mode.
    if (choice.ending == choice.beginning) {
      choice.reportMode = 'S';
      return true;
    }
    // Entering 9 and then 4 gives periods 4 to 9.
    if (choice.ending < choice.beginning) std::swap(choice.beginning, choice.ending);
    PrintAt(session.screen(), kModeRow, 1,
            "<C>onsolidate into ONE Report, <S>eparate Report Each Period ->", where);
    const InputField mode = AskField(session, 1, where);
    if (mode.lastKey == kit::kEscKey) return false;
    // Only these capitals are matched. Another answer goes back to the beginning period, with the
    // earlier choice still marked in the list.
    if (mode.fieldText == "C" || mode.fieldText == "S") {
      choice.reportMode = mode.fieldText[0];
      return true;
    }
  }
}

std::vector<ReportSpan> ReportSpans(const PeriodChoice& choice) {
  if (choice.reportMode == 'C') return {{choice.beginning, choice.ending, true}};
  std::vector<ReportSpan> spans;
  // Periods 4 to 6 give the spans 4-4, 5-5 and 6-6.
  for (int p = choice.beginning; p <= choice.ending; ++p) spans.push_back({p, p, false});
  return spans;
}

}  // namespace torvane::schedule
