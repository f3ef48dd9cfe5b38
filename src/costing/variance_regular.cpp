// The regular variance report: 132 columns, 45 counted lines a page.
#include <cmath>
#include <string>

#include "costing/variance_report.h"
#include "runtime/rounding.h"
#include "shared/program_frame.h"

namespace torvane::costing::devrpt {

namespace {

constexpr int kPageLines = 45;
constexpr int kHeadingLines = 5;

class RegularVarianceReport final : public VarianceReport {
 public:
  using VarianceReport::VarianceReport;

 private:
  int PageLength() const override { return kPageLines; }

  void PageHeading() override {
    if (pageBreakPending_) Control(slot::kPageEject);
    Control(slot::kPrinterInit);
    Control(slot::kPrinterCodeA);
    Control(slot::kPrinterCodeC);
    At(58, "VARIANCE REPORT");
    Line();
    At(CentredColumn(context_.halfTitleLength, 65), context_.session.block().Text(slot::kScreenTitle, 0, where_));
    Line();
    At(55, "RUN DATE: " + RunDate());
    Line();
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
    SetLineCount(kHeadingLines);
    pageBreakPending_ = false;
  }

  bool MatchesJobNumber(float stored) const override {
    return std::trunc(static_cast<double>(settings_.jobNumber)) ==
           std::trunc(static_cast<double>(stored));
  }
  bool GroupingTestsJobNumber() const override { return true; }

  void FiguresLine(const VarianceTotals& t, double hoursPercent) {
    Cells({{10, t.estHours, kHoursPicture},
           {20, t.actualHours, kHoursPicture},
           {30, hoursPercent, kPercentPicture},
           {40, t.estLabour, kMoneyPicture},
           {50, t.actualLabour, kMoneyPicture},
           {60, t.estEquipment, kMoneyPicture},
           {70, t.actualEquipment, kMoneyPicture},
           {80, t.estMaterial, kMoneyPicture},
           {90, t.actualMaterial, kMoneyPicture},
           {100, t.variance, kMoneyPicture}});
  }

  void CentreLoop() override {
    for (int c = 1; c <= centre::kReported; ++c) {
      const VarianceLine line = RegularVarianceLine(job_.centres, rates_, c, where_);
      if (settings_.byCentre() && PassesThreshold(line.variance, line.hoursPercent) &&
          HasFigures(line)) {
        PrintJobHeading();
        At(50, CentreName(c));
        Line();
        VarianceTotals figures;
        figures.AddLine(line);
        FiguresLine(figures, line.hoursPercent);
        AddLines(3);
        Rule(10, 110, '-');
      }
      jobTotals_.AddLine(line);
      centreTotals_[static_cast<std::size_t>(c)].AddLine(line);
      jobTotals_.actualWithOverhead +=
          (static_cast<double>(line.actualLabour) + line.actualEquipment + line.actualMaterial) *
          rates_.overhead[c];
      PageTest();
    }
  }

  void JobEnd() override {
    jobTotals_.billed = job_.header.billedAmount;
    const Single jobPercent = HoursPercent(jobTotals_.estHours, jobTotals_.actualHours, where_);
    if (settings_.byCentre() || PassesThreshold(jobTotals_.variance, jobPercent)) {
      PrintJobHeading();
      if (settings_.byCentre()) {
        Text("TOTAL:");
        AddLines(1);
      }
      Single profitPercent;
      if (Int(jobTotals_.billed * 100) > 0) {
        jobTotals_.profit = jobTotals_.billed - jobTotals_.actualWithOverhead;
        profitPercent = Single(jobTotals_.profit * 100 / jobTotals_.billed, where_);
      }
      TotalsLine(jobTotals_, jobPercent, profitPercent);
      Rule(1, 132, '=');
      AddLines(2);
      PageTest();
    }
    grandTotals_.AddJob(jobTotals_);
  }

  void TotalsLine(const VarianceTotals& t, double hoursPercent, double profitPercent) {
    Cells({{10, t.estHours, kHoursPicture},
           {20, t.actualHours, kHoursPicture},
           {30, hoursPercent, kPercentPicture},
           {40, t.estLabour, kMoneyPicture},
           {50, t.actualLabour, kMoneyPicture},
           {60, t.estEquipment, kMoneyPicture},
           {70, t.actualEquipment, kMoneyPicture},
           {80, t.estMaterial, kMoneyPicture},
           {90, t.actualMaterial, kMoneyPicture},
           {100, t.variance, kMoneyPicture},
           {110, profitPercent, kPercentPicture},
           {120, t.profit, kMoneyPicture}});
  }

  void TotalsSection() override {
    NewPageHeading();
    At(50, "TOTALS");
    Line();
    Rule(1, 130, '*');
    if (settings_.byCentre()) {
      for (int c = 1; c <= centre::kReported; ++c) {
        const VarianceTotals& t = centreTotals_[static_cast<std::size_t>(c)];
        if (!HasFigures(t)) continue;
        At(50, CentreName(c));
        Line();
        FiguresLine(t, HoursPercent(t.estHours, t.actualHours, where_));
        Rule(10, 130, '-');
        AddLines(3);
        if (LineCount() > kPageLines) {
          NewPageHeading();
          Line("TOTALS -- (CONT)");
        }
      }
      Rule(1, 130, '*');
    }
    centreTotals_.fill(VarianceTotals{});
    const VarianceTotals& g = grandTotals_;
    const Single profitPercent = g.billed > 0 ? Single(g.profit * 100 / g.billed, where_) : Single();
    TotalsLine(g, HoursPercent(g.estHours, g.actualHours, where_), profitPercent);
    Control(slot::kPageEject);
    Control(slot::kPrinterCodeD);
    Control(slot::kPrinterCodeA);
    grandTotals_ = VarianceTotals{};
  }

};

}  // namespace

void PrintRegularVarianceReport(ReportContext& context, Location where) {
  RegularVarianceReport report(context, where);
  report.Print();
}

}  // namespace torvane::costing::devrpt
