/*
 * Prints the costed part in the run's working set as a block of lines and adds its final price to
 * the run's total. The hours and materials are summed from the slots first, then printed in three
 * columns under a heading that appears when the run's line count is 0. That count outlives the
 * printout closed after the block, so it alone decides where headings and page ejects fall.
 */
#include "costing/actbil_report.h"

#include <cmath>
#include <string>

#include "platform/clock.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"

namespace torvane::costing::actbil {

namespace {

constexpr int kPageLines = 50;
constexpr std::string_view kHours = "####.##";
// A number that fits its picture takes 7 characters for hours and 11 for an amount. With the slash
// that is 19, so figures starting at column 25 end at 43, before the next group at 45.
constexpr std::string_view kAmount = "$$######.##";

// The sums the figures' line shows, each added up in a single as a stored
// total would be: hours over slots 1-25 and the extra hours (the estimate
// as positive values, overtime left out), materials over slots 1-28.
struct ReportFigures {
  Single estimatedHours;
  Single actualHours;
  Single estimatedMaterials;
  Single actualMaterials;
};

ReportFigures FiguresOf(const CostingWorkingSet& ws, Location where) {
  ReportFigures f;
  auto addHours = [&](int s) {
    const auto i = static_cast<std::size_t>(s);
    // The sign is dropped slot by slot, not from the sum: -2.5 and 1.5 hours add up to 4, not 1.
    f.estimatedHours = Single(f.estimatedHours + std::fabs(double{ws.estStraightHours[i]}), where);
    f.actualHours = Single(f.actualHours + ws.actualStraightHours[i], where);
  };
  for (int s = 1; s <= slot_number::kLastPartSlot; ++s) addHours(s);
  // The extra hours lie beyond the part slots the loop covers, so they are added by a call of
  // their own.
  addHours(slot_number::kExtraHours);
  for (int s = 1; s <= slot_number::kDelivery; ++s) {
    const auto i = static_cast<std::size_t>(s);
    f.estimatedMaterials = Single(f.estimatedMaterials + ws.estimatedMaterial[i], where);
    f.actualMaterials = Single(f.actualMaterials + ws.actualMaterial[i], where);
  }
  return f;
}

void PrintHeading(ActbilRun& run, Location where) {
  ActbilPrinter& p = run.printer;
  p.Column(30, where);
  p.Line("JOB COMPLETION REPORT", where);
  p.Column(30, where);
  p.Print("RUN DATE: ", where);
  p.Line(SystemDateText(run.session.platform()), where);
  p.Line(std::string(79, '='), where);
  run.reportLineCount += 3;
  p.Print("DESCRIPTION", where);
  p.Column(35, where);
  p.Print("ESTIMATED", where);
  p.Column(65, where);
  p.Line("ACTUAL", where);
  p.Column(25, where);
  p.Print("HOURS/MATLS", where);
  p.Column(45, where);
  p.Print("HOURS/MATLS", where);
  p.Column(65, where);
  p.Line("FINAL PRICE", where);
  p.Line(std::string(79, '='), where);
  run.reportLineCount += 3;
}

void PrintBlock(ActbilRun& run, Location where) {
  ActbilPrinter& p = run.printer;
  const CostingWorkingSet& ws = run.ws;
  const ReportFigures f = FiguresOf(ws, where);
  p.Print("JOB: ", where);
  p.Print(PlainSingle(ws.jobNumber, where), where);
  p.Column(15, where);
  p.Print("CUST.CODE: ", where);
  p.Line(ws.customerCode, where);
  p.Print("CUSTOMER: ", where);
  p.Line(ws.customerName, where);
  p.Print("DESCR: ", where);
  p.Print(ws.partDescription, where);
  // Past column 25 already: the figures go on the next line.
  p.Column(25, where);
  p.Print(FormatPicture(f.estimatedHours, kHours, where), where);
  p.Print("/", where);
  p.Print(FormatPicture(f.estimatedMaterials, kAmount, where), where);
  p.Column(45, where);
  p.Print(FormatPicture(f.actualHours, kHours, where), where);
  p.Print("/", where);
  p.Print(FormatPicture(f.actualMaterials, kAmount, where), where);
  p.Column(65, where);
  p.Line(FormatPicture(ws.adjustedPrice, kAmount, where), where);
  run.runRetailTotal += ws.adjustedPrice;
  p.Line(std::string(79, '-'), where);
  run.reportLineCount += 4;
  // A heading counts 6 lines and a block 4: eleven blocks reach 50 and stay on the page, the
  // twelfth makes 54 and brings the eject.
  if (run.reportLineCount > kPageLines) {
    // Cleared before the eject is sent, so the next block prints a heading even when the eject is
    // abandoned.
    run.reportLineCount = 0;
    p.Control(run.block().Text(slot::kPageEject), where);
  }
}

}  // namespace

void PrintCompletionReport(ActbilRun& run, Location where) {
  try {
    if (run.reportLineCount == 0) PrintHeading(run, where);
    PrintBlock(run, where);
    run.printer.Close(where);
  } catch (const PrinterAbort&) {
    // The rest of this part's block is not printed; the close goes on.
  }
}

}  // namespace torvane::costing::actbil
