// The overview schedule: machine and man hours available, used and open
// per cost centre in use, straight time and overtime apart, for one period
// or a span of periods, with the report's totals.
#include <array>
#include <string>

#include "runtime/number_picture.h"
#include "schedule/schedule_prompts.h"
#include "schedule/schedule_reports.h"

namespace torvane::schedule {

namespace {

// Six characters wide, while the figure columns below stand seven or eight apart; a wider picture
// could run neighbouring figures together.
constexpr std::string_view kFigure = "####.#";
// Heading sets the line count to this at its end, so it must follow any change in the lines
// printed there.
constexpr double kOverviewHeadingLines = 9;

// One object prints one complete report for one span. The caller opens and closes the output,
// because the reports of several spans go to it in turn.
class OverviewReport {
 public:
  OverviewReport(ScheduleRun& run, ScheduleOutput& out, const ReportSpan& span, Location where)
      : run_(run), out_(out), span_(span), where_(where) {}

  void Print() {
    out_.PrinterInit(where_);
    out_.ClearScreenPage(where_);
    Heading();
    CapacitySums totals;
    for (int c = 1; c <= kCentres; ++c) {
      // A centre not in use is missing from the totals as well as from the list.
      if (!run_.InUse(c)) continue;
      out_.Line(">>>> " + run_.Name(c), where_);
      // Counts the name line; the two added further down are the figures and the rule, three lines
      // for each centre in all.
      out_.AddLines(1, where_);
      const CapacitySums s = run_.SumCapacity(c, span_.first, span_.last, where_);
      MachineFigures(s);
      // For centre 12, a value of 30 prints the reference to centre 30 in place of the man
      // figures, while 0, 12 or 50 prints the figures of centre 12 itself.
      const int manCentre = s.manHoursCentre;
      // A man-hours centre outside the shop's 45 is read as the centre's own.
      if (manCentre != 0 && manCentre != c && manCentre >= 1 && manCentre <= kCentres) {
        out_.At(40, "See " + run_.Name(manCentre) + " For Man Hours", where_);
      } else {
        ManFigures(s);
      }
      out_.Line({}, where_);
      out_.Rule('-', kRuleWidth, where_);
      out_.AddLines(2, where_);
      // A centre whose man hours stand elsewhere still counts them here.
      totals.Add(s);
      PageControl(
          out_, [this] { out_.PageEject(where_); }, [this] { Heading(); }, where_);
    }
    // The line is 35 + 8 + 35 = 78 characters wide.
    out_.Line(std::string(35, '=') + " TOTALS " + std::string(35, '='), where_);
    MachineFigures(totals);
    ManFigures(totals);
    out_.Line({}, where_);
    // On the screen the count is set to 24 before CheckPage, however many lines the last page
    // holds; on other output a form feed ends the report, so the next span starts on a new page.
    if (out_.onScreen()) {
      out_.SetLineCount(24, where_);
      out_.CheckPage(where_);
    } else {
      out_.FormFeed(where_);
    }
  }

 private:
  void Heading() {
    PrintReportHeading(run_, out_, "OVERVIEW SCHEDULE", span_, where_);
    const std::string machine = std::string(12, '-') + "MACHINE HOURS" + std::string(12, '-');
    const std::string man = std::string(15, '-') + "MAN HOURS" + std::string(15, '-');
    PrintColumns(out_, {{1, machine}, {40, man}}, where_);
    PrintColumns(out_,
                 {{1, "--AVAILABLE--"},
                  {16, "-----USED-----"},
                  {32, "-OPEN-"},
                  {40, "--AVAILABLE--"},
                  {56, "-----USED-----"},
                  {72, "-OPEN-"}},
                 where_);
    PrintColumns(out_,
                 {{1, "  S.T."},
                  {10, "O.T."},
                  {18, "S.T."},
                  {26, "O.T."},
                  {34, "S.T."},
                  {42, "S.T."},
                  {50, "O.T."},
                  {58, "S.T."},
                  {66, "O.T."},
                  {74, "S.T."}},
                 where_);
    out_.Rule('=', kRuleWidth, where_);
    out_.SetLineCount(kOverviewHeadingLines, where_);
  }

  void Figure(int column, double value) {
    out_.At(column, FormatPicture(value, kFigure, where_), where_);
  }

  // Available, used, and open hours (straight time only), in the columns
  // of the machine part or of the man part.
  using Columns = std::array<int, 5>;
  // The entries follow the order of the arguments of Figures, with open hours last. Both parts
  // share one output line, and the machine part is printed first because the man columns lie to
  // its right.
  static constexpr Columns kMachineColumns = {1, 8, 16, 24, 32};
  static constexpr Columns kManColumns = {40, 48, 56, 64, 72};
  void Figures(const Columns& at, double straightAvailable, double overtimeAvailable,
               double straightUsed, double overtimeUsed) {
    Figure(at[0], straightAvailable);
    Figure(at[1], overtimeAvailable);
    Figure(at[2], straightUsed);
    Figure(at[3], overtimeUsed);
    // Overtime plays no part here, and the result goes below zero when more is used than
    // available: 80 available and 95.5 used give -15.5.
    Figure(at[4], straightAvailable - straightUsed);
  }
  void MachineFigures(const CapacitySums& s) {
    Figures(kMachineColumns, s.machineStraightAvailable, s.machineOvertimeAvailable,
            s.machineStraightUsed, s.machineOvertimeUsed);
  }
  void ManFigures(const CapacitySums& s) {
    Figures(kManColumns, s.manStraightAvailable, s.manOvertimeAvailable, s.manStraightUsed,
            s.manOvertimeUsed);
  }

  ScheduleRun& run_;
  ScheduleOutput& out_;
  ReportSpan span_;
  Location where_;
};

}  // namespace

// Nothing is opened until the choices are complete. Separate reports for periods 3 to 5 make three
// passes through the loop between one Open and one Close.
void PrintOverviewSchedule(ScheduleRun& run, ScheduleOutput& out, Location where) {
  PeriodChoice periods;
  if (!ChooseOutputAndPeriods(run, out, periods, where)) return;
  out.Open(where);
  for (const ReportSpan& span : ReportSpans(periods)) OverviewReport(run, out, span, where).Print();
  out.Close(where);
}

}  // namespace torvane::schedule
