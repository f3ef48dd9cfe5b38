// SKEDRPT's three reports, each started from its menu and returning there:
// the overview of hours per cost centre, the jobs of each cost centre per
// period, and the remaining hours of one customer's jobs.  ESC at any of
// their prompts, at the screen's page prompt (ReportLeft) or an abandoned
// printout (PrinterAbort) also ends a report; the caller catches those.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "schedule/period_chooser.h"
#include "schedule/schedule_output.h"
#include "schedule/skedrpt_run.h"

namespace torvane::schedule {

void PrintOverviewSchedule(ScheduleRun& run, ScheduleOutput& out,
                           Location where = Location::Here());
void PrintCentreSchedule(ScheduleRun& run, ScheduleOutput& out, Location where = Location::Here());
void PrintCustomerSchedule(ScheduleRun& run, ScheduleOutput& out,
                           Location where = Location::Here());

// ---- what the reports do alike ----

// The output, then the periods; false when the user left either with ESC.
bool ChooseOutputAndPeriods(ScheduleRun& run, ScheduleOutput& out, PeriodChoice& periods,
                            Location where);

// The screen title centred as the headings centre it, the line ended.
void PrintTitleLine(const ScheduleRun& run, ScheduleOutput& out, Location where);
// "SCHEDULE DATES: " with both labels, or "SCHEDULE DATE: " with one, then
// at column 55 "CALCULATED: " and the calculated date; the line ended.
void PrintPeriodLine(const ScheduleRun& run, ScheduleOutput& out, const ReportSpan& span,
                     Location where);
// The first lines of the overview's and the cost-centre schedule's
// heading: `heading` at column 30, the title line, the period line and a
// line of 79 "=".
void PrintReportHeading(const ScheduleRun& run, ScheduleOutput& out, std::string_view heading,
                        const ReportSpan& span, Location where);
// Texts at their columns (1: where the line stands), then the line end.
struct ColumnText {
  int column;
  std::string_view text;
};
void PrintColumns(ScheduleOutput& out, std::initializer_list<ColumnText> texts, Location where);
// A job number as the reports show it: divided by ten in the plain form,
// " 1234.1 ".
std::string JobNumberText(float jobTimesTen, Location where);
// The page test after lines: the screen's prompt, then above 55 counted
// lines `eject` and the heading.
template <typename Eject, typename Heading>
void PageControl(ScheduleOutput& out, Eject&& eject, Heading&& heading, Location where) {
  out.CheckPage(where);
  if (out.lineCount(where) > 55) {
    eject();
    heading();
  }
}

}  // namespace torvane::schedule
