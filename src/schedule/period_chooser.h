// ChoosePeriods: the screen on which the user picks the periods of a
// report, and the reports each choice gives.
#pragma once

#include <vector>

#include "platform/run_error.h"
#include "schedule/schedule_periods.h"
#include "shared/session.h"

namespace torvane::schedule {

struct PeriodChoice {
  int beginning = 0;  // 1..19; 0 = not chosen
  int ending = 0;
  // "S": one report per period from the beginning to the ending period;
  // "C": one report over the whole span.
  char reportMode = 'S';
};

// Asks for the beginning and ending periods and, when they differ, the
// report mode.  False when the user leaves with ESC.
bool ChoosePeriods(Session& session, const PeriodLabels& labels, PeriodChoice& choice,
                   Location where = Location::Here());

// One report's periods: every figure covers `first` to `last`; in a
// consolidated report the heading names both.
struct ReportSpan {
  int first = 1;
  int last = 1;
  bool consolidated = false;
};
std::vector<ReportSpan> ReportSpans(const PeriodChoice& choice);

}  // namespace torvane::schedule
