// The cost-centre schedule: for one cost centre, or every centre in use in
// turn, the jobs the schedule puts on it in the chosen periods, machine by
// machine, with the jobs ganged with them, then the centre's hours
// available, used and open.
#include <optional>
#include <string>
#include <vector>

#include "kit/keyboard.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"
#include "schedule/schedule_prompts.h"
#include "schedule/schedule_reports.h"

namespace torvane::schedule {

namespace {

// The line count just after a heading. Totals compares against it to see whether anything was
// printed below the heading, so Heading must go on setting this same value.
constexpr double kCentreHeadingLines = 5;
constexpr int kTotalsColumn = 60;

// The centre choice: the centres to report in order, nothing on ESC.
std::optional<std::vector<int>> ChooseCentres(ScheduleRun& run, Location where) {
  Session& session = run.session();
  kit::Screen& screen = session.screen();
  DrawScheduleScreen(session, run.halfTitleLength(), "COST CENTER SCHEDULING", '_', where);
  for (int n = 1; n <= 15; ++n) {
    for (const int column : {1, 25, 50}) {
      // The list runs down each column before the next: the first row shows centres 1, 16 and 31,
      // the last 15, 30 and 45.
      const int c = n + (column == 1 ? 0 : column == 25 ? 15 : 30);
      PrintAt(screen, 4 + n, column, FormatPicture(c, "##", where) + ". " + run.Name(c), where);
    }
  }
  for (;;) {
    PrintAt(screen, 22, 2, "CHOOSE COST CENTER, <A>LL, <ESC>=Exit-->", where);
    const InputField answer = AskField(session, 2, where);
    if (answer.lastKey == kit::kEscKey) return std::nullopt;
    // If no centre is in use this gives an empty list, not nullopt; the caller then opens and
    // closes the output without printing a centre.
    if (answer.fieldText == "A") {
      std::vector<int> all;
      for (int c = 1; c <= kCentres; ++c) {
        if (run.InUse(c)) all.push_back(c);
      }
      return all;
    }
    const double c = NumberFromText(answer.fieldText, where);
    // The range is tested before the casts, so that they only see values an int can hold. Text
    // without a number reads as 0 and fails here, as does 3.5; the loop then asks again.
    if (c >= 1 && c <= kCentres && c == static_cast<int>(c) && run.InUse(static_cast<int>(c)))
      return std::vector<int>{static_cast<int>(c)};
  }
}

// "MM/DD/YY" of a YYYYMMDD text.
std::string RunDateText(const std::string& d) {
  // A part that would start past the end of a short text comes out empty, where substr alone would
  // throw; an empty date prints as "//".
  auto part = [&d](std::size_t from) { return from < d.size() ? d.substr(from, 2) : ""; };
  return part(4) + "/" + part(6) + "/" + part(2);
}

// Prints one centre's report, one span at a time. The entries are held by reference and must
// outlive the object. Each Print sets span_, which the heading and InSpan read, and the hour sums
// grow in EntryLines until Totals prints and clears them.
class CentreReport {
 public:
  CentreReport(ScheduleRun& run, ScheduleOutput& out, int centre,
               const std::vector<CentreScheduleRecord>& entries, Location where)
      : run_(run), out_(out), centre_(centre), entries_(entries), where_(where) {}

  // Steps 3 to 7 for the periods of `span`.
  void Print(const ReportSpan& span) {
    span_ = span;
    Heading();
    const CapacitySums cap = run_.SumCapacity(centre_, span.first, span.last, where_);
    // The entries are walked once for each machine, which groups the lines by machine and keeps
    // file order within one. A centre with a count below 2 gets a single pass in which the entry's
    // machine number is not looked at.
    const int machines = cap.machineCount < 2 ? 1 : cap.machineCount;
    for (int m = 1; m <= machines; ++m) {
      for (const CentreScheduleRecord& entry : entries_) {
        if (!InSpan(entry.runDate)) continue;
        if (machines > 1 && entry.machineNumber != m) continue;
        const std::optional<std::int64_t> r = run_.FindJob(entry.jobNumber);
        // An entry whose job is not found prints nothing and adds nothing to the hours used.
        if (!r) continue;
        EntryLines(entry, run_.ReadJob(*r, where_));
      }
    }
    // Printed even when no entry fell in the span; the hours used are then 0.
    Totals(cap);
  }

 private:
  bool InSpan(const std::string& runDate) const {
    // A span that is not consolidated stands for its first period's date alone. Otherwise both
    // ends are included, and comparing the texts gives date order because the year comes first,
    // then month and day.
    if (!span_.consolidated) return runDate == run_.PeriodDate(span_.first);
    return runDate >= run_.PeriodDate(span_.first) && runDate <= run_.PeriodDate(span_.last);
  }

  void Heading() {
    PrintReportHeading(run_, out_, "SCHEDULE FOR: " + run_.Name(centre_), span_, where_);
    PrintColumns(out_,
                 {{1, "Mach."},
                  {8, "Run Date"},
                  {18, "Due Date"},
                  {30, "S.T.Hrs/Min"},
                  {45, "O.T.Hrs/Min"},
                  {68, "Job Class"}},
                 where_);
    out_.Rule('=', kRuleWidth, where_);
    out_.SetLineCount(kCentreHeadingLines, where_);
  }

  // A page of its own on the screen: the prompt, a cleared screen, the
  // heading.
  void NewScreenPage() {
    // CheckPage is given a count of 30 however few lines have been printed; Heading sets the count
    // anew afterwards.
    out_.SetLineCount(30, where_);
    out_.CheckPage(where_);
    out_.ClearScreenPage(where_);
    Heading();
  }

  // Both parts are padded with blanks, not zeros: 7 hours 5 minutes prints as "   7/ 5".
  std::string Hours(float hours) {
    const HoursMinutes hm = ShownHours(ToHundredths(hours, where_));
    return FormatPicture(static_cast<double>(hm.hours), "####", where_) + "/" +
           FormatPicture(static_cast<double>(hm.minutes), "##", where_);
  }

  // Prints one entry: the job line, the ganged jobs if it leads a gang, then the machine, dates
  // and hours. Lines are counted by hand through AddLines, so a line added here needs its count
  // changed too.
  void EntryLines(const CentreScheduleRecord& entry, const ScheduleJob& job) {
    const bool leader = entry.gangFlag == "Y";
    if (leader && out_.onScreen()) NewScreenPage();
    out_.Text("JOB:" + JobNumberText(entry.jobNumber, where_) + "-" + job.jobTitle, where_);
    out_.At(38, "CUSTOMER:" + job.customerCode + "/" + job.customerName, where_);
    out_.Line({}, where_);
    out_.AddLines(1, where_);
    if (leader) GangedJobs(entry.jobNumber);

    out_.Text(FormatPicture(entry.machineNumber, "##", where_), where_);
    out_.At(8, RunDateText(entry.runDate), where_);
    out_.At(18, job.dueDate + (entry.markFlag == "Y" ? "**" : ""), where_);
    out_.At(30, Hours(entry.straightHours), where_);
    out_.At(45, Hours(entry.overtimeHours), where_);
    out_.At(72, FormatPicture(job.jobClass, "##", where_), where_);
    out_.Line({}, where_);
    out_.Rule('-', kRuleWidth, where_);
    out_.AddLines(2, where_);
    // The sums take the hours and minutes as shown, not the stored fractions, so the total agrees
    // with the lines above it. Minutes are summed apart and turned into hours only in Totals: 1/40
    // and 2/30 give 3 hours and 70 minutes, 70 / 60 + 3, printed as 4.2.
    const HoursMinutes st = ShownHours(ToHundredths(entry.straightHours, where_));
    const HoursMinutes ot = ShownHours(ToHundredths(entry.overtimeHours, where_));
    straightHours_ += static_cast<double>(st.hours);
    straightMinutes_ += static_cast<double>(st.minutes);
    overtimeHours_ += static_cast<double>(ot.hours);
    overtimeMinutes_ += static_cast<double>(ot.minutes);
    // The two callbacks leave the page and print the heading of the next one. The check comes
    // after the whole entry is out and counted.
    PageControl(
        out_, [this] { out_.PageEject(where_); }, [this] { Heading(); }, where_);
  }

  // Lists the jobs ganged with leadJob on this centre. They print without hours and add nothing to
  // the totals.
  void GangedJobs(float leadJob) {
    for (const GangRecord& g : run_.gangs()) {
      // The leader's own gang record is passed over, since EntryLines has already printed its job
      // line.
      if (static_cast<double>(g.costCentre) != centre_ || g.leadJob != leadJob ||
          g.gangedJob == leadJob)
        continue;
      const std::optional<std::int64_t> r = run_.FindJob(g.gangedJob);
      if (!r) continue;
      const ScheduleJob ganged = run_.ReadJob(*r, where_);
      out_.At(5, JobNumberText(g.gangedJob, where_) + "-" + ganged.jobTitle, where_);
      out_.At(47, ganged.customerCode + "/" + ganged.customerName, where_);
      out_.Line({}, where_);
      out_.AddLines(1, where_);
      PageControl(
          out_, [this] { out_.FormFeed(where_); }, [this] { Heading(); }, where_);
    }
  }

  // Does not count its line; Totals does that for the three lines together.
  void Total(std::string_view label, double value) {
    out_.Text(label, where_);
    out_.At(kTotalsColumn, FormatPicture(value, "####.#", where_), where_);
    out_.Line({}, where_);
  }

  void Totals(const CapacitySums& cap) {
    // On the screen the totals get a page of their own, unless only the heading stands there, when
    // they follow it directly.
    if (out_.onScreen() && out_.lineCount(where_) > kCentreHeadingLines) NewScreenPage();
    Total("TOTAL S.T. MACHINE HOURS AVAILABLE = ", cap.machineStraightAvailable);
    // Hours used come from the entries printed, but open hours come from the capacity sums, so the
    // third line need not equal the first less the second.
    Total("TOTAL S.T. JOB HOURS USED = ", straightMinutes_ / 60 + straightHours_);
    Total("OPEN S.T. HOURS THIS MACHINE = ",
          cap.machineStraightAvailable - cap.machineStraightUsed);
    out_.AddLines(3, where_);
    out_.CheckPage(where_);
    // A count of 55 still leaves room for the overtime block after a blank line; from 56 on it
    // moves to a new page under a fresh heading.
    if (out_.lineCount(where_) > 55) {
      out_.FormFeed(where_);
      Heading();
    } else {
      out_.Line({}, where_);
    }
    Total("TOTAL O.T. MACHINE HOURS AVAILABLE = ", cap.machineOvertimeAvailable);
    Total("TOTAL O.T. JOB HOURS USED = ", overtimeMinutes_ / 60 + overtimeHours_);
    Total("OPEN O.T. HOURS THIS MACHINE = ",
          cap.machineOvertimeAvailable - cap.machineOvertimeUsed);
    // The count is set to 60 whatever was printed, so CheckPage and the eject close this period's
    // page before the next span begins.
    out_.SetLineCount(60, where_);
    // The same object prints the centre's next span, which must start from zero.
    straightHours_ = straightMinutes_ = overtimeHours_ = overtimeMinutes_ = 0;
    out_.CheckPage(where_);
    out_.PageEject(where_);
  }

  ScheduleRun& run_;
  ScheduleOutput& out_;
  int centre_;
  const std::vector<CentreScheduleRecord>& entries_;
  Location where_;
  ReportSpan span_;
  double straightHours_ = 0, straightMinutes_ = 0;
  double overtimeHours_ = 0, overtimeMinutes_ = 0;
};

// Reads all of a centre's entries into memory and closes the file before any printing starts, so a
// wait at the printer or a page prompt does not hold it open.
std::vector<CentreScheduleRecord> ReadCentreEntries(const ScheduleRun& run, int centre,
                                                    Location where) {
  RecordFile file =
      OpenScheduleFile(run.resolver(), run.dataPath(), CentreScheduleFileName(centre, where),
                       CentreScheduleRecord::kLength, where);
  std::vector<CentreScheduleRecord> entries =
      ReadScheduleEntries<CentreScheduleRecord>(file, ScheduleLastRecord(file, where), where);
  file.Close();
  return entries;
}

}  // namespace

void PrintCentreSchedule(ScheduleRun& run, ScheduleOutput& out, Location where) {
  PeriodChoice periods;
  // Both choices are made before the output is opened, so giving up at either one returns with
  // nothing to close.
  if (!ChooseOutputAndPeriods(run, out, periods, where)) return;
  const std::optional<std::vector<int>> centres = ChooseCentres(run, where);
  if (!centres) return;
  out.Open(where);
  const std::vector<ReportSpan> spans = ReportSpans(periods);
  for (const int c : *centres) {
    // Read once for each centre and shared by all its spans; the vector is declared before the
    // report that refers to it and so outlives it.
    const std::vector<CentreScheduleRecord> entries = ReadCentreEntries(run, c, where);
    out.PrinterInit(where);
    out.ClearScreenPage(where);
    // Every period of one centre before the next centre.  The page eject
    // that ends a period starts the next one's page.
    CentreReport report(run, out, c, entries, where);
    for (const ReportSpan& span : spans) report.Print(span);
  }
  out.Close(where);
}

}  // namespace torvane::schedule
