/*
 * Drives a variance report from opening the printer to the closing totals, leaving the format's
 * own parts to virtual methods. For each listed part it loads the job's figures, optionally adds
 * the following parts of the same job, prices the centres and prints what passes the threshold.
 * Figures flow upward from centre lines into job and centre totals, and from each finished job
 * into the grand totals, whether or not they were printed. The page's line count lives in the
 * shared block, and printing code must add to it by hand to keep page breaks right.
 */
#include "costing/variance_report.h"

#include <cmath>
#include <string>

#include "costing/devrpt_extension.h"
#include "platform/clock.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "runtime/rounding.h"

namespace torvane::costing::devrpt {

namespace {

// Five steps beyond the first part, so at most six parts are reported as one job.
constexpr int kMaxGroupedSteps = 5;
constexpr int kBlockRecords = 13;
constexpr std::size_t kHeadingTextWidth = 15;

}  // namespace

// Percentages and totals with overhead are left out, because DerivedOf works them out again from
// the sums. The stored singles are added up in double.
void VarianceTotals::AddLine(const VarianceLine& line) {
  estHours += line.estHours;
  actualHours += line.actualHours;
  estLabour += line.estLabour;
  actualLabour += line.actualLabour;
  estEquipment += line.estEquipment;
  actualEquipment += line.actualEquipment;
  estMaterial += line.estMaterial;
  actualMaterial += line.actualMaterial;
  variance += line.variance;
  estOverhead += line.estOverhead;
  actualOverhead += line.actualOverhead;
}

// The actual cost with overhead is not carried up: it serves only to find the job's profit, which
// is in the table. A new total that should reach the grand line needs an entry here.
void VarianceTotals::AddJob(const VarianceTotals& job) {
  static constexpr double VarianceTotals::*kSummed[] = {
      &VarianceTotals::estHours,       &VarianceTotals::actualHours,
      &VarianceTotals::estLabour,      &VarianceTotals::actualLabour,
      &VarianceTotals::estEquipment,   &VarianceTotals::actualEquipment,
      &VarianceTotals::estMaterial,    &VarianceTotals::actualMaterial,
      &VarianceTotals::variance,       &VarianceTotals::estOverhead,
      &VarianceTotals::actualOverhead, &VarianceTotals::profit,
      &VarianceTotals::billed,
  };
  for (double VarianceTotals::*m : kSummed) this->*m += job.*m;
}

VarianceReport::VarianceReport(ReportContext& context, const ReportLayout& layout, Location where)
    : context_(context),
      settings_(context.settings),
      layout_(layout),
      where_(where),
      rates_(ReadCentreRates(context.session.block(), where)) {}

void VarianceReport::Print() {
  try {
    // The retry covers opening and closing the channel, not the printing between them. An
    // exception from any of these steps ends in the handler below, which drops the output and
    // passes the error on.
    WithPrinterRetry(
        context_.retry, [&] { context_.output.OpenPrinterChannel(context_.lineWidth, where_); },
        where_);
    JobLoop();
    TotalsSection();
    WithPrinterRetry(
        context_.retry, [&] { context_.output.CloseChannel(where_); }, where_);
  } catch (...) {
    // A printout cut short (abandoned at the printer prompt, or stopped by
    // an error) is never handed over half printed.
    context_.output.AbandonChannel();
    throw;
  }
}

void VarianceReport::JobLoop() {
  const SharedBlock& block = context_.session.block();
  const int count = ListedPartCount(block, where_);
  fileRecords_ = context_.jobFile.RecordCount(where_);
  pageBreakPending_ = false;
  PageHeading();
  for (int j = 1; j <= count; ++j) {
    // The list is counted from 1. GroupParts takes j and r by reference and moves them past the
    // parts it merges, so those are not reported a second time.
    double r = block.Float32(extension::kJobPartList, static_cast<std::size_t>(j), where_);
    if (IsPartRecord(r)) {
      const estimating::EstimatePartBlock part = ReadJobPartBlock(context_.jobFile, r, where_);
      // The job number is tested on the block just read, before ApplyJobPart replaces the figures
      // in job_.
      if (settings_.allJobs == 1 ||
          MatchesJobNumber(part.Get<estimating::PartHeaderRecord>().jobNumber)) {
        ApplyJobPart(part, PartMode::kLoad, job_, where_);
        if (settings_.groupParts == 1) GroupParts(j, r, count);
        CentreLoop();
        JobEnd();
      }
    }
    // Cleared for skipped entries too, so each job starts from zero and prints its own heading.
    jobTotals_ = VarianceTotals{};
    headingPrinted_ = false;
  }
}

bool VarianceReport::IsPartRecord(double r) const {
  // Refuses entries that cannot be a record number, such as 0, 1, 15.5 or one beyond the end of
  // the file, before anything is read with them.
  return std::isfinite(r) && r == std::floor(r) && r >= 2 && r <= static_cast<double>(fileRecords_);
}

// Merges the list entries that follow directly in the file. With a first part at record 2 and a
// part count of 3, records 15 and 28 are added and step 3 stops. The count and job number compared
// are the first part's, as AddJobPart leaves them alone. An entry that fails a test is not
// consumed and starts a job of its own.
void VarianceReport::GroupParts(int& j, double& r, int count) {
  const SharedBlock& block = context_.session.block();
  for (int n = 1; n <= kMaxGroupedSteps; ++n) {
    // Only listed entries are looked at: the element after the last one
    // may hold anything.
    if (job_.header.partCount <= n || j + 1 > count) return;
    const double next =
        block.Float32(extension::kJobPartList, static_cast<std::size_t>(j + 1), where_);
    if (next != r + kBlockRecords || !IsPartRecord(next)) return;
    if (GroupingTestsJobNumber() && n % 2 == 1 &&
        std::trunc(ReadJobNumber(context_.jobFile, next, where_)) !=
            std::trunc(static_cast<double>(job_.header.jobNumber)))
      return;
    r = next;
    ++j;
    AddJobPart(context_.jobFile, r, job_, where_);
  }
}

void VarianceReport::PrintJobHeading() {
  // Both CentreLoop and JobEnd ask for the heading, whichever prints first for the job; the flag
  // keeps it to one.
  if (headingPrinted_) return;
  const JobHeaderValues& h = job_.header;
  Text(h.customerName);
  At(22, "CODE:" + h.customerCode);
  At(40, "JOB:" + PlainSingle(h.jobNumber, where_) + "  " +
             h.partDescription.substr(0, kHeadingTextWidth));
  if (h.partCount > 1) Text("  -  " + h.jobTitle.substr(0, kHeadingTextWidth));
  Line();
  Text("  DUE: " + h.dueDate);
  At(20, "COMPLETE: " + h.completionDate);
  At(50, "Estimate: " + FormatPicture(h.estimatedPrice, kPricePicture, where_));
  At(90, "BILLED:" + FormatPicture(h.billedAmount, kPricePicture, where_));
  Line();
  AddLines(2);
  headingPrinted_ = true;
}

void VarianceReport::PrintSelectionLine() {
  std::string line = "REPORT INCLUDES ALL ";
  line += settings_.byCentre() ? "COST CENTERS BY JOB" : "JOBS";
  line += " WITH VARIANCES IN EXCESS OF ";
  line += FormatPicture(settings_.threshold,
                        settings_.byDollars() ? kMoneyPicture : kPercentPicture, where_);
  Line(line);
}

void VarianceReport::PageTest() {
  // A count equal to the limit still fits; the page turns once the count is above it.
  if (LineCount() > layout_.pageLines) NewPageHeading();
}

void VarianceReport::CentreLoop() {
  for (int c = 1; c <= centre::kReported; ++c) {
    const VarianceLine line = CentreLine(c);
    // The test governs printing only. The sums below take in each centre, so job totals can be
    // higher than the printed lines add up to.
    if (settings_.byCentre() && PassesThreshold(line.variance, line.hoursPercent) &&
        HasFigures(line)) {
      PrintJobHeading();
      At(layout_.centreNameColumn, CentreName(c));
      Line();
      VarianceTotals figures;
      figures.AddLine(line);
      Figures(figures, {line.hoursPercent, line.estTotal, line.actualTotal, line.costPercent});
      Line();
      Rule(layout_.centreRuleColumn, layout_.centreRuleWidth, '-');
      AddLines(3);
    }
    jobTotals_.AddLine(line);
    centreTotals_[static_cast<std::size_t>(c)].AddLine(line);
    // The cast makes the whole sum run in double. Labour 100, equipment 50 and material 50 at a
    // factor of 1.5 add 300.
    jobTotals_.actualWithOverhead +=
        (static_cast<double>(line.actualLabour) + line.actualEquipment + line.actualMaterial) *
        rates_.overhead[c];
    PageTest();
  }
}

void VarianceReport::JobEnd() {
  VarianceTotals& t = jobTotals_;
  t.billed = job_.header.billedAmount;
  // Taken from the job's summed hours, not from the percentages of its centres.
  const Single jobPercent = HoursPercent(t.estHours, t.actualHours, where_);
  // By job, a job is shown when it passes the threshold; by cost center
  // every job gets its totals.
  if (settings_.byCentre() || PassesThreshold(t.variance, jobPercent)) {
    PrintJobHeading();
    if (settings_.byCentre()) {
      Text("TOTAL:");
      if (layout_.totalLabelEndsLine) Line();
      AddLines(1);
    }
    Single profitPercent;
    // Needs at least one whole cent billed, which also keeps the division from a zero amount;
    // otherwise profit and its percentage stay 0. With 1000 billed and a cost of 800, profit is
    // 200 and the percentage 20.
    if (Int(t.billed * 100) > 0) {
      t.profit = t.billed - ActualCostOf(t);
      profitPercent = Single(t.profit * 100 / t.billed, where_);
    }
    Derived d = DerivedOf(t, CostPercentPlace::kLine);
    d.hoursPercent = jobPercent;
    FiguresWithProfit(t, d, profitPercent);
    Rule(1, layout_.jobRuleWidth, '=');
    AddLines(2);
    PageTest();
  }
  // A job not shown adds no profit, but its billed amount.
  grandTotals_.AddJob(t);
}

void VarianceReport::TotalsSection() {
  NewPageHeading();
  At(layout_.totalsColumn, "TOTALS");
  Line();
  Rule(1, layout_.starRuleWidth, '*');
  if (settings_.byCentre()) {
    for (int c = 1; c <= centre::kReported; ++c) {
      const VarianceTotals& t = centreTotals_[static_cast<std::size_t>(c)];
      // Centres without figures take no space in the totals section.
      if (!HasFigures(t)) continue;
      At(50, CentreName(c));
      Line();
      Figures(t, DerivedOf(t, CostPercentPlace::kCentreTotal));
      Line();
      Rule(layout_.totalsRuleColumn, layout_.totalsRuleWidth, '-');
      AddLines(3);
      // Not left to PageTest, because a new page here also needs the continuation line under its
      // heading.
      if (LineCount() > layout_.pageLines) {
        NewPageHeading();
        Line("TOTALS -- (CONT)");
      }
    }
    Rule(1, layout_.starRuleWidth, '*');
  }
  // These totals belong to the object, so both sets are emptied once printed and another run would
  // start from zero.
  centreTotals_.fill(VarianceTotals{});
  const VarianceTotals& g = grandTotals_;
  FiguresWithProfit(g, DerivedOf(g, CostPercentPlace::kGrand),
                    g.billed > 0 ? Single(g.profit * 100 / g.billed, where_) : Single());
  Control(slot::kPageEject);
  Control(slot::kPrinterCodeD);
  Control(slot::kPrinterCodeA);
  grandTotals_ = VarianceTotals{};
}

VarianceReport::Derived VarianceReport::DerivedOf(const VarianceTotals& t,
                                                  CostPercentPlace place) const {
  return {HoursPercent(t.estHours, t.actualHours, where_), t.estTotal(), t.actualTotal(),
          CostPercent(place, t.estCost(), t.actualCost(), t.estTotal(), t.actualTotal(), where_)};
}

void VarianceReport::FiguresWithProfit(const VarianceTotals& t, const Derived& d,
                                       double profitPercent) {
  Figures(t, d);
  Cells({{layout_.profitPercentColumn, profitPercent, kPercentPicture},
         {layout_.profitColumn, t.profit, kMoneyPicture}});
  Line();
}

void VarianceReport::NewPageHeading() {
  // The flag tells PageHeading to eject the current page first.
  pageBreakPending_ = true;
  PageHeading();
}

bool VarianceReport::PassesThreshold(double variance, double hoursPercent) const {
  // Savings count as much as overruns: at a threshold of 500, a variance of -500 passes and 499.99
  // does not. A threshold of 0 lets everything through.
  const double threshold = settings_.threshold;
  return settings_.byDollars() ? std::fabs(variance) >= threshold
                               : std::fabs(hoursPercent) >= threshold;
}

bool VarianceReport::HasFigures(const VarianceLine& line) {
  // The four figures are added before rounding down to cents, so three amounts of 0.004 make 0.012
  // and count as one cent.
  return std::floor((static_cast<double>(line.estHours) + line.actualHours + line.estMaterial +
                     line.actualMaterial) *
                    100) > 0;
}

bool VarianceReport::HasFigures(const VarianceTotals& t) {
  // Here each figure is rounded down by itself, so the same three amounts of 0.004 come to 0 and
  // the centre is left out.
  return std::floor(t.estHours * 100) + std::floor(t.actualHours * 100) +
             std::floor(t.estMaterial * 100) + std::floor(t.actualMaterial * 100) >
         0;
}

void VarianceReport::At(int column, std::string_view text) {
  context_.printer.Column(column, where_);
  context_.printer.Text(text, where_);
}

void VarianceReport::Text(std::string_view text) { context_.printer.Text(text, where_); }

void VarianceReport::Line(std::string_view text) { context_.printer.Line(text, where_); }

void VarianceReport::Control(const layout::Field& printerString) {
  context_.printer.Control(context_.session.block().Text(printerString, 0, where_), where_);
}

// Ends its line but does not count it; the caller includes it in AddLines.
void VarianceReport::Rule(int column, int width, char c) {
  At(column, std::string(static_cast<std::size_t>(width), c));
  Line();
}

void VarianceReport::Cells(std::initializer_list<Cell> cells) {
  for (const Cell& cell : cells) At(cell.column, FormatPicture(cell.value, cell.picture, where_));
}

double VarianceReport::LineCount() const {
  // Read from the shared block each time, the slot the menus clear, so no second copy can fall out
  // of step.
  return context_.session.block().Float32(slot::kLineCount, 0, where_);
}

void VarianceReport::AddLines(int n) {
  context_.session.block().SetFloat32(slot::kLineCount, Single(LineCount() + n, where_).value(), 0,
                                      where_);
}

void VarianceReport::SetLineCount(int n) {
  context_.session.block().SetFloat32(slot::kLineCount, static_cast<float>(n), 0, where_);
}

std::string VarianceReport::CentreName(int c) const {
  return context_.session.block().Text(extension::kCostCentreName, static_cast<std::size_t>(c),
                                       where_);
}

// Asks the platform again for each heading, so pages printed after midnight can carry the next
// day's date.
std::string VarianceReport::RunDate() const { return SystemDateText(context_.session.platform()); }

}  // namespace torvane::costing::devrpt
