// The wide variance report for 14-inch paper: 210 columns, 50 counted lines
// a page, each centre's overhead and total cost beside the regular figures.
#include <cmath>
#include <string>

#include "costing/variance_report.h"
#include "runtime/print_channel.h"
#include "shared/program_frame.h"

namespace torvane::costing::devrpt {

namespace {

// A row drawn from column 1 ends in column 205, short of the 210-column line.
constexpr int kRuleWidth = 205;

constexpr ReportLayout kWideLayout{
    .pageLines = 50,
    .headingLines = 8,
    .centreNameColumn = 80,
    .centreRuleColumn = 5,
    .centreRuleWidth = 180,
    .totalLabelEndsLine = true,
    .profitPercentColumn = 178,
    .profitColumn = 190,
    .jobRuleWidth = kRuleWidth,
    .totalsColumn = 80,
    .starRuleWidth = kRuleWidth,
    .totalsRuleColumn = 5,
    .totalsRuleWidth = 190,
};

// VarianceReport::Print drives the run and calls back here for the heading, the figures and the
// job test; this class keeps no state of its own beyond the base's.
class WideVarianceReport final : public VarianceReport {
 public:
  WideVarianceReport(ReportContext& context, Location where)
      : VarianceReport(context, kWideLayout, where) {}

 private:
  // An eject goes out only when pageBreakPending_ is set. Otherwise the sheet in the printer is
  // used as it stands, and the line width is set instead.
  void PageHeading() override {
    if (pageBreakPending_) {
      Control(slot::kPageEject);
    } else {
      // The 14-inch width stays for the rest of the run.
      context_.lineWidth = kWideLineWidth;
      context_.output.channel(where_).SetWidth(kWideLineWidth);
    }
    Control(slot::kPrinterCodeC);
    Line();
    At(80, "VARIANCE REPORT");
    Line();
    At(CentredColumn(context_.halfTitleLength, 90),
       context_.session.block().Text(slot::kScreenTitle, 0, where_));
    Line();
    At(75, "RUN DATE: " + RunDate());
    Line();
    // The empty text prints nothing but moves the head to column 68, because PrintSelectionLine
    // starts wherever the head is.
    At(68, "");
    PrintSelectionLine();
    Rule(1, kRuleWidth, '~');
    At(1, "----- HOURS  PAID -----");
    At(30, "------ LABOR $$ ------");
    At(58, "---- EQUIPMENT $$ ----");
    At(86, "----- MATERIAL $$ -----");
    At(114, "------ OVERHEAD ------");
    At(142, "-------- TOTAL COST --------");
    At(178, "------- PROFIT -------");
    Line();
    At(1, "EST.");
    At(10, "ACT.");
    At(20, "% VAR");
    At(30, "EST.");
    At(42, "ACT.");
    At(58, "EST.");
    At(70, "ACT.");
    At(86, "EST.");
    At(98, "ACT.");
    At(114, "EST.");
    At(126, "ACT.");
    At(142, "EST.");
    At(154, "ACT.");
    At(166, "% VAR");
    At(178, "%");
    At(190, "ACT. $$");
    Line();
    Rule(1, kRuleWidth, '~');
    // The count is set, not added to, so whatever the last page reached is forgotten. With 8 of 50
    // lines taken, 42 counted lines are left for the body.
    SetLineCount(layout_.headingLines);
    pageBreakPending_ = false;
  }

  // The whole part of the job number asked for against the job number as
  // the part stores it.
  bool MatchesJobNumber(float stored) const override {
    // Only the number asked for loses its fraction: 1234.5 finds a part stored as 1234, while a
    // part stored as 1234.5 is never matched.
    return std::trunc(static_cast<double>(settings_.jobNumber)) == static_cast<double>(stored);
  }
  bool GroupingTestsJobNumber() const override { return false; }

  VarianceLine CentreLine(int c) const override {
    return WideVarianceLine(jobCentres(), rates_, c, where_);
  }

  // The columns must stay in step with the two rows of heads in PageHeading. A money picture is 10
  // characters wide, so the cell at 30 ends in column 39, clear of the next at 42. The last cell
  // ends in column 173, and the line stays open for the profit figures at 178 and 190.
  void Figures(const VarianceTotals& t, const Derived& d) override {
    Cells({{1, t.estHours, kHoursPicture},
           {10, t.actualHours, kHoursPicture},
           {20, d.hoursPercent, kPercentPicture},
           {30, t.estLabour, kMoneyPicture},
           {42, t.actualLabour, kMoneyPicture},
           {58, t.estEquipment, kMoneyPicture},
           {70, t.actualEquipment, kMoneyPicture},
           {86, t.estMaterial, kMoneyPicture},
           {98, t.actualMaterial, kMoneyPicture},
           {114, t.estOverhead, kMoneyPicture},
           {126, t.actualOverhead, kMoneyPicture},
           {142, d.estTotal, kMoneyPicture},
           {154, d.actualTotal, kMoneyPicture},
           {166, d.costPercent, kPercentPicture}});
  }

  // Overhead counts as cost here: with 700 of direct cost, 150 of overhead and 1000 billed, the
  // profit is 150, not 300.
  double ActualCostOf(const VarianceTotals& job) const override { return job.actualTotal(); }
};

}  // namespace

void PrintWideVarianceReport(ReportContext& context, Location where) {
  WideVarianceReport report(context, where);
  report.Print();
}

}  // namespace torvane::costing::devrpt
