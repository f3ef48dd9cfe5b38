// The variance reports: for every listed job part (a grouped job as one),
// each cost centre's variance line, the job's totals line, then the totals
// of all reported jobs.  The regular report is 132 columns and 45 counted
// lines a page; the wide one, for 14-inch paper, 210 columns and 50 lines,
// with overhead and total cost.  Each report is one printout on "LPT1:".
//
//   ReportContext context{session, jobFile, settings, output, retry, printer, width, half};
//   PrintRegularVarianceReport(context);
//
// A printer error shows DEVRPT1's printer prompt; abandoning it drops the
// printout and throws PrinterAbort out of the report, whose totals go with
// it.
#pragma once

#include <array>

#include "costing/devrpt_job_part.h"
#include "costing/devrpt_menus.h"
#include "costing/variance_line.h"
#include "platform/record_file.h"
#include "shared/report_output.h"
#include "shared/report_printer.h"
#include "shared/session.h"

namespace torvane::costing::devrpt {

// The printer's line width as it stands when DEVRPT1 starts: no automatic
// line break, so no row of either report is ever broken.  The first wide
// heading of a run sets 210, which stays for the rest of the run.
inline constexpr int kNoLineBreak = 255;

struct ReportContext {
  Session& session;
  const RecordFile& jobFile;
  const VarianceSettings& settings;
  ReportOutput& output;    // channel 10 on the printer, opened by the report
  PrinterRetry& retry;     // DEVRPT1's printer-error prompt
  ReportPrinter& printer;  // the report's print statements on channel 10
  int& lineWidth;          // the printer's line width for the run
  float halfTitleLength;
};

void PrintRegularVarianceReport(ReportContext& context, Location where = Location::Here());
void PrintWideVarianceReport(ReportContext& context, Location where = Location::Here());

// Sums of line figures over a job, a centre or the whole report.
struct VarianceTotals {
  double estHours = 0, actualHours = 0;
  double estLabour = 0, actualLabour = 0;
  double estEquipment = 0, actualEquipment = 0;
  double estMaterial = 0, actualMaterial = 0;
  double variance = 0;
  double estOverhead = 0, actualOverhead = 0;
  double actualWithOverhead = 0;  // regular: actual cost x each centre's factor
  double profit = 0;
  double billed = 0;

  void AddLine(const VarianceLine& line);
  // A job's sums into the grand totals.
  void AddJob(const VarianceTotals& job);
  double estCost() const { return estLabour + estEquipment + estMaterial; }
  double actualCost() const { return actualLabour + actualEquipment + actualMaterial; }
  // With overhead.
  double estTotal() const { return estCost() + estOverhead; }
  double actualTotal() const { return actualCost() + actualOverhead; }
};

// Where each report puts what both print.
struct ReportLayout {
  int pageLines;         // counted lines a page holds
  int headingLines;      // the count a page heading leaves
  int centreNameColumn;  // a cost-centre line's name
  int centreRuleColumn;  // the dashes under it
  int centreRuleWidth;
  bool totalLabelEndsLine;  // "TOTAL:" on a line of its own
  int profitPercentColumn;  // on totals and grand lines
  int profitColumn;
  int jobRuleWidth;      // the "=" row after a job
  int totalsColumn;      // "TOTALS"
  int starRuleWidth;     // the "*" rows of the totals section
  int totalsRuleColumn;  // the dashes under a centre's totals
  int totalsRuleWidth;
};

// The job loop both reports run; each supplies its layout and figures.
class VarianceReport {
 public:
  VarianceReport(ReportContext& context, const ReportLayout& layout, Location where);
  virtual ~VarianceReport() = default;
  VarianceReport(const VarianceReport&) = delete;
  VarianceReport& operator=(const VarianceReport&) = delete;

  // The whole printout, from opening the printer to handing it over.
  void Print();

 protected:
  virtual void PageHeading() = 0;
  // Whether the listed part belongs to the job number asked for.
  virtual bool MatchesJobNumber(float storedJobNumber) const = 0;
  // Whether a grouping step reads the next block to compare job numbers.
  virtual bool GroupingTestsJobNumber() const = 0;
  virtual VarianceLine CentreLine(int c) const = 0;
  // What a figures line shows beside the sums.
  struct Derived {
    double hoursPercent;
    double estTotal, actualTotal;  // with overhead
    double costPercent;
  };
  // The figures of a line, a job or a centre's totals, the line left open.
  virtual void Figures(const VarianceTotals& t, const Derived& d) = 0;
  // The actual cost a job's profit is taken from.
  virtual double ActualCostOf(const VarianceTotals& job) const = 0;

  // The selection line of both headings, from the column the head is at.
  void PrintSelectionLine();

  // Print statements.
  void At(int column, std::string_view text);  // from column `column`
  void Text(std::string_view text);            // where the head is
  void Line(std::string_view text = {});
  void Control(const layout::Field& printerString);
  void Rule(int column, int width, char c);
  struct Cell {
    int column;
    double value;
    std::string_view picture;
  };
  void Cells(std::initializer_list<Cell> cells);  // the line left open

  void SetLineCount(int n);
  std::string RunDate() const;
  const CentreFigures& jobCentres() const { return job_.centres; }

  ReportContext& context_;
  const VarianceSettings& settings_;
  const ReportLayout& layout_;
  Location where_;
  CentreRates rates_;
  bool pageBreakPending_ = false;

 private:
  void JobLoop();
  // Whether list entry `r` names a part block in the job file: a whole
  // record number of at least 2 (record 1 is the header) within the file.
  bool IsPartRecord(double r) const;
  // Takes the following parts of a multi-part job into it.
  void GroupParts(int& j, double& r, int count);
  void CentreLoop();
  void JobEnd();
  void TotalsSection();
  // The heading lines of the current job, once per job.
  void PrintJobHeading();
  // Figures, then the profit percent and the profit, and the line end.
  void FiguresWithProfit(const VarianceTotals& t, const Derived& d, double profitPercent);
  // Of a job's or a centre's totals, the cost percent as `place` takes it.
  Derived DerivedOf(const VarianceTotals& t, CostPercentPlace place) const;
  // A page heading on a new page.
  void NewPageHeading();
  // ... when the page holds more counted lines than the layout's page.
  void PageTest();
  // Whether a line passes the threshold on the chosen basis.
  bool PassesThreshold(double variance, double hoursPercent) const;
  // Whether hours or material amount to at least a cent or a hundredth.
  static bool HasFigures(const VarianceLine& line);
  static bool HasFigures(const VarianceTotals& totals);
  double LineCount() const;
  void AddLines(int n);
  std::string CentreName(int c) const;

  JobFigures job_;
  VarianceTotals jobTotals_;
  std::array<VarianceTotals, 51> centreTotals_{};  // centres 1..50
  VarianceTotals grandTotals_;
  bool headingPrinted_ = false;
  std::int64_t fileRecords_ = 0;
};

// Pictures.
inline constexpr std::string_view kHoursPicture = "#####.##";
inline constexpr std::string_view kPercentPicture = "####.##%";
inline constexpr std::string_view kMoneyPicture = "$$#####.##";
inline constexpr std::string_view kPricePicture = "$$#######.##";

}  // namespace torvane::costing::devrpt
