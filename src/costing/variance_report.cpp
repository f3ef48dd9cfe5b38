#include "costing/variance_report.h"

#include <cmath>
#include <string>

#include "costing/devrpt_extension.h"
#include "platform/clock.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"

namespace torvane::costing::devrpt {

namespace {

constexpr int kMaxGroupedSteps = 5;
constexpr int kBlockRecords = 13;
constexpr std::size_t kHeadingTextWidth = 15;

}  // namespace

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

void VarianceTotals::AddJob(const VarianceTotals& job) {
  estHours += job.estHours;
  actualHours += job.actualHours;
  estLabour += job.estLabour;
  actualLabour += job.actualLabour;
  estEquipment += job.estEquipment;
  actualEquipment += job.actualEquipment;
  estMaterial += job.estMaterial;
  actualMaterial += job.actualMaterial;
  variance += job.variance;
  estOverhead += job.estOverhead;
  actualOverhead += job.actualOverhead;
  profit += job.profit;
  billed += job.billed;
}

VarianceReport::VarianceReport(ReportContext& context, Location where)
    : context_(context),
      settings_(context.settings),
      where_(where),
      rates_(ReadCentreRates(context.session.block(), where)) {}

void VarianceReport::Print() {
  try {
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
    double r = block.Float32(extension::kJobPartList, static_cast<std::size_t>(j), where_);
    if (IsPartRecord(r)) {
      const estimating::EstimatePartBlock part = ReadJobPartBlock(context_.jobFile, r, where_);
      if (settings_.allJobs == 1 ||
          MatchesJobNumber(part.Get<estimating::PartHeaderRecord>().jobNumber)) {
        ApplyJobPart(part, PartMode::kLoad, job_, where_);
        if (settings_.groupParts == 1) GroupParts(j, r, count);
        CentreLoop();
        JobEnd();
      }
    }
    ClearJobTotals();
    headingPrinted_ = false;
  }
}

bool VarianceReport::IsPartRecord(double r) const {
  return std::isfinite(r) && r == std::floor(r) && r >= 2 && r <= static_cast<double>(fileRecords_);
}

void VarianceReport::GroupParts(int& j, double& r, int count) {
  const SharedBlock& block = context_.session.block();
  for (int n = 1; n <= kMaxGroupedSteps; ++n) {
    // Only listed entries are looked at: the element after the last one
    // may hold anything.
    if (job_.header.partCount <= n || j + 1 > count) return;
    const double next = block.Float32(extension::kJobPartList, static_cast<std::size_t>(j + 1), where_);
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

void VarianceReport::ClearJobTotals() { jobTotals_ = VarianceTotals{}; }

void VarianceReport::PrintJobHeading() {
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
  line += FormatPicture(settings_.threshold, settings_.byDollars() ? kMoneyPicture : kPercentPicture,
                        where_);
  Line(line);
}

void VarianceReport::PageTest() {
  if (LineCount() > PageLength()) NewPageHeading();
}

void VarianceReport::NewPageHeading() {
  pageBreakPending_ = true;
  PageHeading();
}

bool VarianceReport::PassesThreshold(double variance, double hoursPercent) const {
  const double threshold = settings_.threshold;
  return settings_.byDollars() ? std::fabs(variance) >= threshold
                               : std::fabs(hoursPercent) >= threshold;
}

bool VarianceReport::HasFigures(const VarianceLine& line) {
  return std::floor((static_cast<double>(line.estHours) + line.actualHours + line.estMaterial +
                     line.actualMaterial) *
                    100) > 0;
}

bool VarianceReport::HasFigures(const VarianceTotals& t) {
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

void VarianceReport::Rule(int column, int width, char c) {
  At(column, std::string(static_cast<std::size_t>(width), c));
  Line();
}

void VarianceReport::Cells(std::initializer_list<Cell> cells) {
  for (const Cell& cell : cells) At(cell.column, FormatPicture(cell.value, cell.picture, where_));
  Line();
}

double VarianceReport::LineCount() const {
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

std::string VarianceReport::RunDate() const {
  return SystemDateText(context_.session.platform());
}

}  // namespace torvane::costing::devrpt
