// A press run's second and third lines: the plates by kind with the mask
// material and the stripping hours (line 2), and the ink of the run's ink
// codes and run codes (line 3).
#include <cstddef>
#include <string>

#include "estimating/centre_common.h"
#include "estimating/centres.h"
#include "runtime/rounding.h"

namespace torvane::estimating {

namespace {

Single P(const CalcContext& ctx, int k) { return ctx.runPress.Parameter(k); }

// The stripping hours of the part, on run 1: the stripping count at the
// average hours per plate of both runs, and the further stripping time.
double StrippingHours(const CalcContext& ctx, double plateRepeat) {
  const PartWorkingSet& ws = ctx.part;
  const PlateRateRecord& q = ctx.press.plates;
  // The weight is a figure of its own, a single, before the average uses it.
  Single weighted;
  double plates = 0;
  for (int k = 1; k <= 4; ++k) {
    const double n = ws.PlateKindCount(1, k) + ws.PlateKindCount(2, k);
    weighted = weighted + n * q.plateTable[static_cast<std::size_t>(4 + k - 1)];
    plates += n;
  }
  Single hours;
  if (weighted > 0 && plates > 0) hours = ws.side.strippingCount * weighted / plates;
  hours = hours + ws.stripHundredths * plateRepeat / 100;
  return ApplyEfficiency(hours, q.efficiencyPercent);
}

}  // namespace

void CostPlates(CalcContext& ctx, int run) {
  PartWorkingSet& ws = ctx.part;
  const PlateRateRecord& q = ctx.press.plates;
  const int single = ctx.plan.singleRun;
  if (run == 1) ws.side.strippingCount += ws.StrippingCount(16);
  const Single area = P(ctx, 27) * P(ctx, 28) / 10000;
  if (q.rateDivisorA == 0 || q.rateDivisorB == 0) return;

  const double plateRepeat = RepeatWhenZero(ws, flag_digit::kPlates);
  Single materials;
  for (int k = 1; k <= 4; ++k) {
    const double n = ws.PlateKindCount(run, k) + ws.PlateKindCount(2, k) * single;
    if (n == 0) continue;
    materials = materials + n * q.plateTable[static_cast<std::size_t>(k - 1)] * area * plateRepeat;
  }
  Single hours;
  if (run == 1) {
    // Masks and stripping belong to the part, not to a run: run 1 has them.
    for (int m = 1; m <= 4; ++m) {
      const double maskRepeat = RepeatWhenZero(ws, flag_digit::Mask(m));
      for (int j = 1; j <= 6; ++j) {
        materials = materials + ws.MaskCount(m, j) * ctx.press.MaskPrice(m, j) * maskRepeat;
      }
    }
    hours = StrippingHours(ctx, plateRepeat);
  }

  CostLine& line = ctx.results.PressLine(run, 2);
  line.hours = hours;
  line.materials = materials;  // left unrounded: only the total is
  line.equipment =
      RoundToCents(hours * HourlyRate(q.annualCost, q.rateDivisorA, q.rateDivisorB, q.hourlyAddOn));
  line.labour = LabourCost(hours, q.labourRate, ws.overtimePercent[1], ctx.Out(6));
  PutMarkups(line, ctx.policy, line.equipment + line.labour + line.materials, q.markupAPercent,
             q.markupBPercent);
  ctx.results.totals.AddAll(line);
}

namespace {

// A code's letter selects a coverage factor only from "A" to "J".
bool HasCoverageLetter(const std::string& code) {
  return code.size() >= 2 && code[1] >= 'A' && code[1] <= 'J';
}

// Adds the ink of run q's run code and ink codes over the sheet basis to
// `materials`.  A code whose digit or letter selects no rate adds no ink.
// One running single for both runs of a single run: each code's ink is
// added to the stored sum, as the line's figure is kept.
void AddRunInk(const CalcContext& ctx, int q, double sheetArea, double backing, Single& materials) {
  const PartWorkingSet& ws = ctx.part;
  const InkRateRecord& ink = ctx.press.ink;
  const double inkFactor = ws.inkFactor;
  const std::string& runCode = ws.runCode[static_cast<std::size_t>(q - 1)];
  const int d = CodeDigit(runCode);
  if (runCode != "  " && d >= 1 && d <= 4 && HasCoverageLetter(runCode)) {
    const double coverage = ctx.press.CoverageFactor(runCode[1]);
    const std::size_t i = static_cast<std::size_t>(d - 1);
    const double divisor = ink.runCodeDivisor[i];
    if (divisor != 0) {
      materials = materials + coverage * ink.runCodeFactor[i] * inkFactor * backing /
                                  (divisor * 100000) * sheetArea;
    }
  }
  if (ws.Colours(q) > 0) {
    for (const std::string& code : ws.inkCodes[static_cast<std::size_t>(q - 1)]) {
      if (!IsInkCode(code)) continue;
      const int digit = CodeDigit(code);
      if (digit < 1 || digit > 8 || !HasCoverageLetter(code)) continue;
      const double factor = ctx.press.CoverageFactor(code[1]);
      const std::size_t i = static_cast<std::size_t>(digit - 1);
      const double mileage = ink.inkMileage[i];
      if (mileage == 0) continue;
      // P35 is the ink of one make-ready per colour.
      materials = materials + (inkFactor / (mileage * 10) * factor / 100 * sheetArea + P(ctx, 35)) *
                                  ink.inkPrice[i] * backing / 100;
    }
  }
}

}  // namespace

void CostInk(CalcContext& ctx, int run) {
  const PartWorkingSet& ws = ctx.part;
  if (ws.jobClass == 0) return;
  const InkRateRecord& ink = ctx.press.ink;
  const int single = ctx.plan.singleRun;
  const Single sheetArea =
      CheckedDivide(ws.repeatFactor() * ctx.quantityRatio, ws.copiesPerSheet * 1000000) *
      ws.quantity * ws.sheetWidth * ws.sheetLength;
  const bool backed = ws.sidesCode1 == 'B' || ws.sidesCode1 == '0' + run;
  const Single backing = ink.SecondSidePerMille() * (backed ? 1 : 0) / 1000.0 + 1;

  Single materials;
  if (single == 1) {
    AddRunInk(ctx, 1, sheetArea, backing, materials);
    AddRunInk(ctx, 2, sheetArea, backing, materials);
  } else {
    AddRunInk(ctx, run, sheetArea, backing, materials);
  }
  const char sides = ws.sidesCode2;
  int washUps;
  if (single == 1) {
    washUps = sides == 'B' ? 2 : (sides == '1' || sides == '2') ? 1 : 0;
  } else {
    washUps = (sides == 'B' || sides == '0' + run) ? 1 : 0;
  }
  if (washUps > 0 && ink.washUpDivisor > 0) {
    materials = materials + washUps * sheetArea * ink.washUpInk / ink.washUpDivisor;
  }
  if (ctx.policy.roundInkMaterials) materials = RoundToCents(materials);

  CostLine& line = ctx.results.PressLine(run, 3);
  line.materials = materials;
  PutMarkups(line, ctx.policy, line.materials, ink.MarkupAPercent(), ink.MarkupBPercent());
  ctx.results.totals.AddMarkupsAndMaterials(line);
}

}  // namespace torvane::estimating
