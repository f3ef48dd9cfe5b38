// The regular variance report: 132 columns, 45 counted lines a page.
#include <cmath>
#include <string>

#include "costing/variance_report.h"
#include "shared/program_frame.h"

namespace torvane::costing::devrpt {

namespace {

// Columns and widths that the shared report code uses for this format. A page may run past 45,
// because the count is tested only after a whole block has been printed.
constexpr ReportLayout kRegularLayout{
    .pageLines = 45,
    .headingLines = 5,
    .centreNameColumn = 50,
    .centreRuleColumn = 10,
    .centreRuleWidth = 110,
    .totalLabelEndsLine = false,
    .profitPercentColumn = 110,
    .profitColumn = 120,
    .jobRuleWidth = 132,
    .totalsColumn = 50,
    .starRuleWidth = 130,
    .totalsRuleColumn = 10,
    .totalsRuleWidth = 130,
};

// Supplies what differs in the regular format: heading, job match, centre formula, figure columns
// and the cost that profit is measured against. The base class drives the run and calls these
// overrides.
class RegularVarianceReport final : public VarianceReport {
 public:
  RegularVarianceReport(ReportContext& context, Location where)
      : VarianceReport(context, kRegularLayout, where) {}

 private:
  void PageHeading() override {
    // The first page comes without an eject, since the flag is raised only by NewPageHeading. The
    // printer codes follow the eject and are sent again for each page.
    if (pageBreakPending_) Control(slot::kPageEject);
    Control(slot::kPrinterInit);
    Control(slot::kPrinterCodeA);
    Control(slot::kPrinterCodeC);
    At(58, "VARIANCE REPORT");
    Line();
    At(CentredColumn(context_.halfTitleLength, 65),
       context_.session.block().Text(slot::kScreenTitle, 0, where_));
    Line();
    At(55, "RUN DATE: " + RunDate());
    Line();
    // Prints nothing; it only moves to column 38, where the selection line then starts.
    At(38, "");
    PrintSelectionLine();
    Rule(1, 132, '~');
    At(15, "HOURS PAID");
    At(32, "HOURS %");
    At(45, "$$$ LABOR COST");
    At(65, "$$$ EQUIP.COST");
    At(85, "$$$ MAT'L COST");
    At(105, "TOTAL $");
    At(115, " P R O F I T");
    Line();
    At(15, "EST.");
    At(25, "ACT.");
    At(32, "VARIANCE");
    At(45, "EST.");
    At(55, "ACT.");
    At(65, "EST.");
    At(75, "ACT.");
    At(85, "EST.");
    At(95, "ACT.");
    At(105, "VARIANCE");
    At(115, "PERCENT");
    At(125, "DOLLARS");
    Line();
    Rule(1, 132, '~');
    SetLineCount(layout_.headingLines);
    pageBreakPending_ = false;
  }

  // The whole parts of the two job numbers are compared.
  bool MatchesJobNumber(float stored) const override {
    // A typed 1234.5 matches a stored 1234.25, as both truncate to 1234.
    return std::trunc(static_cast<double>(settings_.jobNumber)) ==
           std::trunc(static_cast<double>(stored));
  }
  // Makes GroupParts read the next part's job number on steps 1, 3 and 5 and stop where it
  // differs.
  bool GroupingTestsJobNumber() const override { return true; }

  VarianceLine CentreLine(int c) const override {
    return RegularVarianceLine(jobCentres(), rates_, c, where_);
  }

  // Leaves the print line open, so that FiguresWithProfit can add the two profit columns; each
  // caller ends the line. Of the derived values only the hours percent is printed here.
  void Figures(const VarianceTotals& t, const Derived& d) override {
    Cells({{10, t.estHours, kHoursPicture},
           {20, t.actualHours, kHoursPicture},
           {30, d.hoursPercent, kPercentPicture},
           {40, t.estLabour, kMoneyPicture},
           {50, t.actualLabour, kMoneyPicture},
           {60, t.estEquipment, kMoneyPicture},
           {70, t.actualEquipment, kMoneyPicture},
           {80, t.estMaterial, kMoneyPicture},
           {90, t.actualMaterial, kMoneyPicture},
           {100, t.variance, kMoneyPicture}});
  }

  // Each centre's actual cost times its overhead factor.
  double ActualCostOf(const VarianceTotals& job) const override { return job.actualWithOverhead; }
};

}  // namespace

void PrintRegularVarianceReport(ReportContext& context, Location where) {
  RegularVarianceReport report(context, where);
  report.Print();
}

}  // namespace torvane::costing::devrpt
