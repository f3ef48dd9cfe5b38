// The wide variance report for 14-inch paper: 210 columns, 50 counted lines
// a page, each centre's overhead and total cost beside the regular figures.
#include <cmath>
#include <string>

#include "costing/variance_report.h"
#include "runtime/number_picture.h"
#include "runtime/print_channel.h"
#include "runtime/rounding.h"
#include "shared/program_frame.h"

namespace torvane::costing::devrpt {

namespace {

constexpr int kPageLines = 50;
constexpr int kHeadingLines = 8;
constexpr int kRuleWidth = 205;

class WideVarianceReport final : public VarianceReport {
 public:
  using VarianceReport::VarianceReport;

 private:
  int PageLength() const override { return kPageLines; }

  void PageHeading() override {
    if (pageBreakPending_) {
      Control(slot::kPageEject);
    } else {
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
    SetLineCount(kHeadingLines);
    pageBreakPending_ = false;
  }

  // The wide report compares the whole job number asked for with the job
  // number as the part stores it.
  bool MatchesJobNumber(float stored) const override {
    return std::trunc(static_cast<double>(settings_.jobNumber)) == static_cast<double>(stored);
  }
  bool GroupingTestsJobNumber() const override { return false; }

  // The figures from column 1 to the cost percent at 166, the line left open.
  void Figures(const VarianceTotals& t, double hoursPercent, double estTotal, double actualTotal,
               double costPercent) {
    for (const Cell& cell : std::initializer_list<Cell>{
             {1, t.estHours, kHoursPicture},
             {10, t.actualHours, kHoursPicture},
             {20, hoursPercent, kPercentPicture},
             {30, t.estLabour, kMoneyPicture},
             {42, t.actualLabour, kMoneyPicture},
             {58, t.estEquipment, kMoneyPicture},
             {70, t.actualEquipment, kMoneyPicture},
             {86, t.estMaterial, kMoneyPicture},
             {98, t.actualMaterial, kMoneyPicture},
             {114, t.estOverhead, kMoneyPicture},
             {126, t.actualOverhead, kMoneyPicture},
             {142, estTotal, kMoneyPicture},
             {154, actualTotal, kMoneyPicture},
             {166, costPercent, kPercentPicture}})
      At(cell.column, FormatPicture(cell.value, cell.picture, where_));
  }

  void CentreLoop() override {
    for (int c = 1; c <= centre::kReported; ++c) {
      const VarianceLine line = WideVarianceLine(job_.centres, rates_, c, where_);
      if (settings_.byCentre() && PassesThreshold(line.variance, line.hoursPercent) &&
          HasFigures(line)) {
        PrintJobHeading();
        At(80, CentreName(c));
        Line();
        VarianceTotals figures;
        figures.AddLine(line);
        Figures(figures, line.hoursPercent, line.estTotal, line.actualTotal, line.costPercent);
        Line();
        Rule(5, 180, '-');
        AddLines(3);
      }
      jobTotals_.AddLine(line);
      centreTotals_[static_cast<std::size_t>(c)].AddLine(line);
      PageTest();
    }
  }

  static double EstTotal(const VarianceTotals& t) { return t.estCost() + t.estOverhead; }
  static double ActualTotal(const VarianceTotals& t) { return t.actualCost() + t.actualOverhead; }

  void JobEnd() override {
    jobTotals_.billed = job_.header.billedAmount;
    const VarianceTotals& t = jobTotals_;
    const Single jobPercent = HoursPercent(t.estHours, t.actualHours, where_);
    if (settings_.byCentre() || PassesThreshold(t.variance, jobPercent)) {
      PrintJobHeading();
      if (settings_.byCentre()) {
        Line("TOTAL:");
        AddLines(1);
      }
      const double estTotal = EstTotal(t);
      const double actualTotal = ActualTotal(t);
      Single profitPercent;
      if (Int(t.billed * 100) > 0) {
        jobTotals_.profit = t.billed - actualTotal;
        profitPercent = Single(t.profit * 100 / t.billed, where_);
      }
      Figures(t, jobPercent, estTotal, actualTotal,
              CostPercent(CostPercentPlace::kLine, t.estCost(), t.actualCost(), estTotal,
                          actualTotal, where_));
      At(178, FormatPicture(profitPercent, kPercentPicture, where_));
      At(190, FormatPicture(t.profit, kMoneyPicture, where_));
      Line();
      Rule(1, kRuleWidth, '=');
      AddLines(2);
      PageTest();
    }
    grandTotals_.AddJob(jobTotals_);
  }

  void TotalsSection() override {
    NewPageHeading();
    At(80, "TOTALS");
    Line();
    Rule(1, kRuleWidth, '*');
    if (settings_.byCentre()) {
      for (int c = 1; c <= centre::kReported; ++c) {
        const VarianceTotals& t = centreTotals_[static_cast<std::size_t>(c)];
        if (!HasFigures(t)) continue;
        At(50, CentreName(c));
        Line();
        const double estTotal = EstTotal(t);
        const double actualTotal = ActualTotal(t);
        Figures(t, HoursPercent(t.estHours, t.actualHours, where_), estTotal, actualTotal,
                CostPercent(CostPercentPlace::kCentreTotal, t.estCost(), t.actualCost(),
                            estTotal, actualTotal, where_));
        Line();
        Rule(5, 190, '-');
        AddLines(3);
        if (LineCount() > kPageLines) {
          NewPageHeading();
          Line("TOTALS -- (CONT)");
        }
      }
      Rule(1, kRuleWidth, '*');
    }
    centreTotals_.fill(VarianceTotals{});
    const VarianceTotals& g = grandTotals_;
    const double estTotal = EstTotal(g);
    const double actualTotal = ActualTotal(g);
    Figures(g, HoursPercent(g.estHours, g.actualHours, where_), estTotal, actualTotal,
            CostPercent(CostPercentPlace::kGrand, g.estCost(), g.actualCost(), estTotal,
                        actualTotal, where_));
    const Single profitPercent = g.billed > 0 ? Single(g.profit * 100 / g.billed, where_) : Single();
    At(178, FormatPicture(profitPercent, kPercentPicture, where_));
    At(190, FormatPicture(g.profit, kMoneyPicture, where_));
    Line();
    Control(slot::kPageEject);
    Control(slot::kPrinterCodeD);
    Control(slot::kPrinterCodeA);
    grandTotals_ = VarianceTotals{};
  }
};

}  // namespace

void PrintWideVarianceReport(ReportContext& context, Location where) {
  WideVarianceReport report(context, where);
  report.Print();
}

}  // namespace torvane::costing::devrpt
