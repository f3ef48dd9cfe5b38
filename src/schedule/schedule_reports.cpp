/*
 * Holds the opening dialogue and the line layouts that the schedule reports share. A report first
 * gets its output and periods from ChooseOutputAndPeriods, then sends lines through the same
 * ScheduleOutput. The run supplies labels, title and calculated date, so its OpenScheduleFiles
 * must have been called before.
 */
#include "schedule/schedule_reports.h"

#include "runtime/plain_number.h"
#include "schedule/schedule_prompts.h"
#include "shared/program_frame.h"

namespace torvane::schedule {

// The && keeps the period chooser from appearing once the output choice has been left.
bool ChooseOutputAndPeriods(ScheduleRun& run, ScheduleOutput& out, PeriodChoice& periods,
                            Location where) {
  return out.Choose(where) && ChoosePeriods(run.session(), run.labels(), periods, where);
}

void PrintTitleLine(const ScheduleRun& run, ScheduleOutput& out, Location where) {
  out.At(CentredColumn(run.halfTitleLength()), run.block().Text(slot::kScreenTitle, 0, where),
         where);
  out.Line({}, where);
}

// The span's last period is looked up only when the span is consolidated; otherwise first alone
// decides the line.
void PrintPeriodLine(const ScheduleRun& run, ScheduleOutput& out, const ReportSpan& span,
                     Location where) {
  out.Text(span.consolidated
               ? "SCHEDULE DATES: " + run.Label(span.first) + " - " + run.Label(span.last)
               : "SCHEDULE DATE: " + run.Label(span.first),
           where);
  out.At(55, "CALCULATED: " + run.CalculatedDate(), where);
  out.Line({}, where);
}

void PrintReportHeading(const ScheduleRun& run, ScheduleOutput& out, std::string_view heading,
                        const ReportSpan& span, Location where) {
  out.At(30, heading, where);
  out.Line({}, where);
  PrintTitleLine(run, out, where);
  PrintPeriodLine(run, out, span, where);
  out.Rule('=', kRuleWidth, where);
}

void PrintColumns(ScheduleOutput& out, std::initializer_list<ColumnText> texts, Location where) {
  for (const ColumnText& t : texts) {
    // Column 1 means no column move, so such a text belongs first in the list; further on it would
    // simply follow the text before it.
    if (t.column == 1) {
      out.Text(t.text, where);
    } else {
      out.At(t.column, t.text, where);
    }
  }
  out.Line({}, where);
}

std::string JobNumberText(float jobTimesTen, Location where) {
  return PlainSingle(ShownJobNumber(jobTimesTen, where), where);
}

}  // namespace torvane::schedule
