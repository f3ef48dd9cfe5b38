#include "schedule/schedule_reports.h"

#include "runtime/plain_number.h"
#include "shared/program_frame.h"

namespace torvane::schedule {

bool ChooseOutputAndPeriods(ScheduleRun& run, ScheduleOutput& out, PeriodChoice& periods,
                            Location where) {
  return out.Choose(where) && ChoosePeriods(run.session(), run.labels(), periods, where);
}

void PrintTitleLine(const ScheduleRun& run, ScheduleOutput& out, Location where) {
  out.At(CentredColumn(run.halfTitleLength()), run.block().Text(slot::kScreenTitle, 0, where),
         where);
  out.Line({}, where);
}

void PrintPeriodLine(const ScheduleRun& run, ScheduleOutput& out, const ReportSpan& span,
                     Location where) {
  out.Text(span.consolidated
               ? "SCHEDULE DATES: " + run.Label(span.first) + " - " + run.Label(span.last)
               : "SCHEDULE DATE: " + run.Label(span.first),
           where);
  out.At(55, "CALCULATED: " + run.CalculatedDate(), where);
  out.Line({}, where);
}

std::string JobNumberText(float jobTimesTen, Location where) {
  return PlainSingle(ShownJobNumber(jobTimesTen, where), where);
}

}  // namespace torvane::schedule
