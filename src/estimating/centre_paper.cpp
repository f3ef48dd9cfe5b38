// CostPaper: the last lines of a press run.  Line 4, the paper stock, is
// costed on run 1 only, from the inventory's price or the part's own, with
// the spoilage, make-ready and pass allowances; line 5 is the press time.
// Run 2 uses the spoilage and make-ready sheets and the ink-class weights
// run 1 formed; they belong to the part and start at 0 for each part.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "estimating/centre_common.h"
#include "estimating/centres.h"
#include "runtime/rounding.h"

namespace torvane::estimating {

namespace {

Single P(const CalcContext& ctx, int k) { return ctx.runPress.Parameter(k); }

double RepeatFactor(const PartWorkingSet& ws) { return ws.repeatFactor(); }

// m: the repeat factor unless flag digit 20 exempts the paper lines.
double PaperRepeat(const PartWorkingSet& ws) {
  return RepeatWhenZero(ws, flag_digit::kPressLine1AndPaper);
}

// The weight of an ink class: "C" 1, "B" 0.5, anything else 0.
double InkClassWeight(char inkClass) {
  const std::string_view classes = "BC";
  const std::size_t at = inkClass == 0 ? std::string_view::npos : classes.find(inkClass);
  return at == std::string_view::npos ? 0.0 : double(at + 1) / 2;
}

// The spoilage and make-ready sheets of the part's press runs.
void FormPaperBlock(CalcContext& ctx) {
  PartWorkingSet& ws = ctx.part;
  const double ratio = ctx.quantityRatio;
  const double m = PaperRepeat(ws);
  double plateSetCounts = 0;
  for (int run = 1; run <= 2; ++run) {
    for (int size = 1; size <= 3; ++size) plateSetCounts += ws.PlateSetCount(run, size);
  }
  const char sides = ws.sidesCode2;
  const int sideChanges = sides == 'B' ? 2 : (sides == '1' || sides == '2') ? 1 : 0;
  // Only the plate sets repeat; the side changes are added once. With m 2, 3 sets and sides code B
  // this is 2 x 3 + 2 = 8.
  const int changes = RoundToInteger(m * plateSetCounts + sideChanges);

  const double efficiency = ws.runEfficiencyPercent;
  const Single sheets = CheckedDivide(ratio * ws.quantity, ws.copiesPerSheet);
  // The rate and the efficiency are both percentages, so the hundreds cancel: 5000 sheets at P9 4
  // and efficiency 80 give 250. A count equal to the run limit already takes P10.
  Single spoilage = sheets < ctx.runPress.RunLimit()
                        ? CheckedDivide(sheets * P(ctx, 9), efficiency)
                        : CheckedDivide(sheets * P(ctx, 10), efficiency);
  ws.side.makeReadySheets =
      CheckedDivide(changes, efficiency) * P(ctx, 13) * 100 + ws.StrippingCount(15) * m;
  ws.side.inkWeight1 = ws.SideUnits(1) > 0 ? InkClassWeight(ws.inkClass1) : 0.0;
  ws.side.inkWeight2 = ws.SideUnits(2) > 0 ? InkClassWeight(ws.inkClass2) : 0.0;
  const double k = std::max(double(ws.side.inkWeight1), double(ws.side.inkWeight2));
  spoilage = spoilage * (1 + k * P(ctx, 26) / 100);
  ws.side.spoilageSheets = spoilage;
}

// Markups and total of line 4 as the policy forms them.
void PaperMarkups(CalcContext& ctx, CostLine& line) {
  const PaperRateRecord& paper = ctx.press.paper;
  const double factor = ctx.part.side.stockPriceFactor;
  switch (ctx.policy.paperLine) {
    case PaperLineRule::kJob: {
      // Materials 100 with paperParam4 10 give 110; a factor of 1.25 then makes the total 137.50
      // and markup B 27.50, while without a factor paperParam3 20 gives 132.
      const Single afterA = RoundToCents(line.materials * (paper.paperParam4 / 100.0 + 1));
      line.markupA = afterA - line.materials;
      line.total = factor > 0 ? RoundToCents(afterA * factor)
                              : RoundToCents(afterA * (paper.paperParam3 / 100.0 + 1));
      line.markupB = line.total - afterA;
      return;
    }
    case PaperLineRule::kCalcKav:
    case PaperLineRule::kQuote: {
      const bool quote = ctx.policy.paperLine == PaperLineRule::kQuote;
      line.markupA = Int(line.materials * paper.paperParam4 + 0.5) / 100;
      if (factor > 0) {
        // The factor is a whole multiplier, so 1 is taken off to leave the markup alone.
        const double b = (line.materials + line.markupA) * (factor - 1);
        line.markupB = quote ? RoundToCents(b) : b;
      } else {
        // Markup A above was taken on the unrounded materials; rounding sooner could move it by a
        // cent.
        if (!quote) line.materials = RoundToCents(line.materials);
        line.markupB = Int((line.materials + line.markupA) * paper.paperParam3 + 0.5) / 100;
      }
      line.total = RoundToCents(line.materials + line.markupA + line.markupB);
      return;
    }
  }
}

// Line 4: the paper stock of the part.
void CostPaperStock(CalcContext& ctx) {
  PartWorkingSet& ws = ctx.part;
  const double ratio = ctx.quantityRatio;
  const double rf = RepeatFactor(ws);

  std::string notFound;
  const PaperPrice price = ctx.paperPrices.Price(ws, ctx.press.paper, notFound);
  if (!notFound.empty()) ctx.messages.Notice(notFound);
  // Price and factor must be stored before PaperMarkups runs, since it takes the factor from the
  // part's side figures and not as an argument.
  ws.side.paperPriceUsed = price.paperPrice;
  ws.side.stockPriceFactor = price.stockPriceFactor;
  const double paperPrice = price.paperPrice;

  const double perStockSheet = ws.copiesPerSheet * ws.sheetsPerStockSheet;
  // The price is per 1000 stock sheets: 10000 copies at 4 per sheet, 2 sheets per stock sheet and
  // a price of 60 need 1250 stock sheets and cost 75.
  Single materials = CheckedDivide(ratio, perStockSheet * 1000) * ws.quantity * paperPrice;
  Single stockSheets = CheckedDivide(ratio, perStockSheet) * ws.quantity;
  if (ws.jobClass != 0) FormPaperBlock(ctx);
  // The make-ready sheets already carry their repeats, so they are divided by the repeat factor
  // that multiplies everything below. CostBindery adds to partSpoilage, so the bindery has to be
  // costed first for its share to count here.
  const Single extra = CheckedDivide(ws.side.makeReadySheets, rf) +
                       ratio * ws.side.partSpoilage * ws.quantity / 100 +
                       ws.RunPlates(1) * ws.side.spoilageSheets;
  materials = (materials + CheckedDivide(extra, ws.sheetsPerStockSheet * 1000) * paperPrice) * rf;
  ws.side.stockSheets = (stockSheets + CheckedDivide(extra, ws.sheetsPerStockSheet)) * rf;

  CostLine& line = ctx.results.PressLine(1, 4);
  line.materials = materials;
  PaperMarkups(ctx, line);
  ctx.results.totals.AddMarkupsAndMaterials(line);
}

// The running speed for an ink-class weight.
double Speed(const CalcContext& ctx, double k) {
  const double slow = P(ctx, 8);
  const double normal = P(ctx, 7);
  if (k > 0.75) return slow;
  // Halfway between the two: P7 6000 and P8 4000 give 5000. With P8 at 0 the result is 0, which
  // CostPressTime meets as a zero speed.
  if (k > 0.25) return slow == 0 ? 0.0 : (slow - normal) * 0.5 + normal;
  return normal;
}

// The make-ready time per plate, slower for slow ink classes.
Single MakeReadyPerPlate(const CalcContext& ctx, int r) {
  const PartWorkingSet& ws = ctx.part;
  const double normal = P(ctx, 11);
  const double slow = P(ctx, 25);
  Single t = normal;
  const auto slower = [&](double k) {
    if (k > 0.75) {
      t = slow;
    } else if (k > 0.25) {
      t = (slow - normal) * 0.5 + normal;
    }
  };
  if (r == 1) slower(ws.side.inkWeight1);
  // Side 2 is applied last, so in a single run its weight decides the time when above 0.25; a
  // weight of 0 leaves side 1's result standing.
  if (r == 2 || ctx.plan.singleRun == 1) slower(ws.side.inkWeight2);
  return t;
}

// a(q) plus the plate sets of run q's sizes.
double PlateChanges(const PartWorkingSet& ws, int q) {
  const char sides = ws.sidesCode2;
  double changes = (sides == '0' + q ? 1 : 0) + (sides == 'B' ? 1 : 0);
  for (int j = 1; j <= 3; ++j) changes += ws.PlateSetCount(q, j) * ws.PlateSets(j);
  return changes;
}

// Line 5: the press time of run r.
void CostPressTime(CalcContext& ctx, int r) {
  PartWorkingSet& ws = ctx.part;
  const double ratio = ctx.quantityRatio;
  const double rf = RepeatFactor(ws);
  const double m = PaperRepeat(ws);
  // Serves as a multiplier below: 1 brings side 2's units, extra hours, plate changes and colours
  // into this run, 0 drops them.
  const int single = ctx.plan.singleRun;
  const double q = ws.quantity;
  const double spoilagePercent = ws.side.partSpoilage;
  const double spoilage = ws.side.spoilageSheets;
  const double makeReady = ws.side.makeReadySheets;
  const double plates = ws.RunPlates(r);

  const double side1Speed = r == 1 ? Speed(ctx, ws.side.inkWeight1) : 0.0;
  const double side2Speed = (r == 2 || single == 1) ? Speed(ctx, ws.side.inkWeight2) : 0.0;
  const double units = ws.SideUnits(r) + ws.SideUnits(2) * single;
  // A mean weighted by units: in a single run, 4 units at 6000 and 2 at 3000 give 30000 / 6 =
  // 5000, which an efficiency of 80 cuts to 4000 below.
  Single v = units > 0 ? (ws.SideUnits(1) * side1Speed + ws.SideUnits(2) * side2Speed) / units
                       : side1Speed;
  v = ws.runEfficiencyPercent * v / 100;

  const double extraHours =
      ws.extraRunHours[static_cast<std::size_t>(r - 1)] + single * double(ws.extraRunHours[1]);
  Single hours;
  // Only the running time is dropped for a zero speed; plate changes, stripping, colours and
  // handling are still added further down.
  if (v == 0 && ctx.policy.zeroSpeedGivesExtraHoursOnly) {
    hours = extraHours;
  } else {
    const double sheets = ratio * spoilagePercent * q / 100 + spoilage +
                          CheckedDivide(makeReady, rf) +
                          CheckedDivide(ratio * plates * q, ws.copiesPerSheet);
    hours = CheckedDivide(sheets, v) + extraHours;
  }
  const double t = MakeReadyPerPlate(ctx, r);
  // Dividing by the repeat factor cancels the multiplication of all hours below, so m alone
  // decides the repeats: 4 changes at 0.25 hours with a factor of 3 end as 3 hours, or 1 hour when
  // flag digit 20 exempts them.
  hours = hours + CheckedDivide(PlateChanges(ws, r), rf) * t * m;
  hours = hours + CheckedDivide(PlateChanges(ws, 2) * single * t +
                                    (ws.StrippingCount(r + 12) + ws.StrippingCount(14) * single) *
                                        double(Single(ctx.runPress.Minutes())),
                                rf) *
                      m;
  // Colours are added after the multiplication, so their time counts once however often the part
  // repeats.
  hours = hours * rf + (ws.Colours(r) + ws.Colours(2) * single) * P(ctx, 12);
  // Handling is kept apart from the hours until both have had the efficiency applied, because the
  // equipment charge may have to leave it out.
  Single handling = (ratio * rf * spoilagePercent * q / 100 + spoilage + makeReady +
                     CheckedDivide(ratio * rf * plates * q, ws.copiesPerSheet)) *
                    ws.unitFactor * P(ctx, 14) / 12000;
  hours = ApplyEfficiency(hours, P(ctx, 4));
  handling = ApplyEfficiency(handling, P(ctx, 4));

  CostLine& line = ctx.results.PressLine(r, 5);
  line.labour = LabourCost(hours + handling, P(ctx, 3), ws.overtimePercent[2], ctx.Out(6));
  const double rate = HourlyRate(ctx.runPress.annualCost, P(ctx, 1), P(ctx, 2), P(ctx, 15));
  // P24 = 1: the handling time is not charged to the press.
  line.equipment =
      P(ctx, 24) == 1 ? RoundToCents(hours * rate) : RoundToCents((hours + handling) * rate);
  // The stored hours include handling even when P24 keeps it out of the equipment charge, so
  // equipment need not equal hours times rate.
  line.hours = hours + handling;
  PutMarkups(line, ctx.policy, line.labour + line.equipment, P(ctx, 6), P(ctx, 5));
  ctx.results.totals.AddAll(line);
}

}  // namespace

void CostPaper(CalcContext& ctx, int run) {
  PartWorkingSet& ws = ctx.part;
  CheckedIndex(run, 1, 2);
  // The stock is charged once per part and comes before CostPressTime, which reads the sheets and
  // ink weights formed there. A zero quantity skips it and leaves those figures as they were.
  if (run == 1 && ctx.quantityRatio * ws.quantity != 0) CostPaperStock(ctx);
  if (ws.jobClass == 0) return;
  if (ws.RunPlates(run) == 0 && ctx.policy.endPartAfterRunWithoutPlates) return;
  CostPressTime(ctx, run);
}

}  // namespace torvane::estimating
