// A press run's plate count and its first line: the plate sets, with the
// step and repeat that makes some of the plates.
#include <algorithm>
#include <cstddef>

#include "estimating/centre_common.h"
#include "estimating/centres.h"
#include "runtime/rounding.h"

namespace torvane::estimating {

namespace {

// Press parameter k as the calculation holds it (a single).
Single P(const CalcContext& ctx, int k) { return ctx.runPress.Parameter(k); }

// CountRunPlates: the plates the run needs for its colour units and sides.
double CountRunPlates(const CalcContext& ctx, int r) {
  const PartWorkingSet& ws = ctx.part;
  const int single = ctx.plan.singleRun;
  const double e1 = ws.SideUnits(1);
  const double e2 = ws.SideUnits(2);
  const double er = ws.SideUnits(r);
  // A single run also carries side 2, so its units join run 1's; for run 2 they would be counted
  // twice.
  const double units = er + e2 * single;
  double plates;
  if (P(ctx, 29) == 0) {
    plates = units;
  } else if (P(ctx, 30) + P(ctx, 31) == 0) {
    // Each side is rounded up by itself: 3 and 3 units at 2 per plate come to 2 + 2 plates, where
    // 6 units together would need 3.
    plates = RoundUpCount(CheckedDivide(er, P(ctx, 16)), kRunPlateRoundUp) +
             RoundUpCount(CheckedDivide(e2, P(ctx, 16)), kRunPlateRoundUp) * single;
  } else if (e1 == 0 || e2 == 0 || single == 0) {
    plates = RoundUpCount(CheckedDivide(units, P(ctx, 17)), kRunPlateRoundUp);
  } else {
    // Each side has its own divisor and the side that needs more plates decides: 3 and 2 give 3,
    // not 5.
    plates = std::max(RoundUpCount(CheckedDivide(e1, P(ctx, 30)), kRunPlateRoundUp),
                      RoundUpCount(CheckedDivide(e2, P(ctx, 31)), kRunPlateRoundUp));
  }
  const char sides = ws.sidesCode2;
  // A single run takes the extra plate of either side, or both for "B". Separate runs take one
  // each for "B", else only the run whose digit the code holds.
  if (single == 1) {
    if (sides == '1' || sides == '2') plates += 1;
    if (sides == 'B') plates += 2;
  } else if (sides == 'B' || sides == '0' + r) {
    plates += 1;
  }
  return plates;
}

// The step-and-repeat part of line 1, formed apart and joined to it.
struct StepRepeatFigures {
  Single hours;
  Single labour;
  Single equipment;
  Single markupA;
  Single markupB;
};

// Costs the step and repeat alone. Markup B is taken on a base that already holds markup A,
// whatever markup rule the policy sets.
StepRepeatFigures CostStepRepeat(const CalcContext& ctx, double repeat) {
  const PartWorkingSet& ws = ctx.part;
  const StepRepeatRateRecord& sar = ctx.press.stepRepeat;
  const auto S = [&](int i) {
    return double(sar.stepRepeatParam[static_cast<std::size_t>(i - 1)]);
  };
  StepRepeatFigures f;
  const double kind = ws.stepRepeatKind;
  f.hours = kind == 1 ? S(11) : kind == 2 ? S(12) : kind == 3 ? S(13) : 0.0;
  const int steps = ws.stepRepeatSteps;
  // The first step and the later ones have separate times: with parameter 8 at 0.2 and 9 at 0.1,
  // three steps add 0.2 + 2 * 0.1 = 0.4 hours.
  if (steps > 0) f.hours = f.hours + S(8);
  if (steps > 1) f.hours = f.hours + (steps - 1) * S(9);
  // An efficiency of 80 turns 2 hours into 2.5; at zero the hours stay as they are and nothing is
  // divided.
  if (S(5) > 0) f.hours = f.hours * 100 / S(5);
  f.hours = f.hours * repeat;
  const int overtime = ws.overtimePercent[1];
  f.labour = LabourCost(f.hours, S(4), overtime, ctx.Out(6));
  if (S(2) > 0 && S(3) > 0) {
    f.equipment = RoundToCents(f.hours * HourlyRate(sar.annualCost, S(2), S(3), S(1)));
  }
  // Percent and rounding to cents in one step: 80.00 at 12.5 gives Int(1000.5) / 100 = 10.00, and
  // B at 5 on 90.00 then gives 4.50.
  f.markupA = Int((f.labour + f.equipment) * S(7) + 0.5) / 100;
  f.markupB = Int((f.markupA + f.labour + f.equipment) * S(6) + 0.5) / 100;
  return f;
}

// CostPlateSets: line 1 of run r.
void CostPlateSets(CalcContext& ctx, int r) {
  PartWorkingSet& ws = ctx.part;
  const PlateRateRecord& q = ctx.press.plateSets;
  const int single = ctx.plan.singleRun;
  if (q.rateDivisorA == 0 || q.rateDivisorB == 0) return;
  const auto units = [&](int m) {
    return ws.PlateSetCount(r, m) + ws.PlateSetCount(2, m) * single;
  };
  if (units(1) == 0 && units(2) == 0 && units(3) == 0) return;

  const double s10 = ctx.press.stepRepeat.stepRepeatParam[9];
  double r1 = ws.stepRepeatPlates[0];
  double r2 = ws.stepRepeatPlates[1];
  if (s10 > 0) {
    // The step and repeat makes plates of one size only, so each run's count is cut to what it has
    // of that size: 3 wanted where 2 exist become 2.
    const int size = CheckedIndex(RoundToInteger(s10), 1, 3);
    r1 = std::min(r1, double(ws.PlateSetCount(1, size)));
    r2 = std::min(r2, double(ws.PlateSetCount(2, size)));
  }
  double all = 0;
  for (int run = 1; run <= 2; ++run) {
    for (int m = 1; m <= 3; ++m) all += ws.PlateSetCount(run, m);
  }
  if (all < 1) all = 1;
  const double runStepRepeatPlates = single == 1 ? r1 + r2 : r == 1 ? r1 : r2;

  Single materials;
  Single hours;
  for (int m = 1; m <= 3; ++m) {
    double& sets = ws.side.plateSets[static_cast<std::size_t>(m)];
    sets = 0;
    const double n = units(m);
    if (n == 0) continue;
    const double impressions = q.plateTable[static_cast<std::size_t>(m - 1)];
    // 50000 copies at ratio 1, with 10000 impressions and 2 copies per sheet, make 2.5 sets before
    // the round-up.
    sets = RoundUpCount(
        CheckedDivide(ctx.quantityRatio, impressions * ws.copiesPerSheet) * ws.quantity,
        kPlateSetRoundUp);
    materials = materials + sets * n * P(ctx, 17 + m);
    const double perHour = P(ctx, 20 + m);
    const double stepRepeatPerHour = P(ctx, 35 + m);
    // The materials are already added, so a size without hourly figures still costs its plates.
    if (stepRepeatPerHour == 0 || perHour == 0) continue;
    hours = hours + sets * n / perHour;
    const double x = n - (m == s10 ? runStepRepeatPlates : 0.0);
    const double madeByHand = all - r1 - r2;
    if (x <= 0 || madeByHand == 0) continue;
    // The plates not made by step and repeat share the time of all plates: 2 of 6 such plates,
    // with 8 in all, count as 2 / 6 * 8 = 2.67.
    hours = hours + sets * (ws.extraPlateSets + x / madeByHand * all) / stepRepeatPerHour;
  }

  const double repeat = RepeatWhenZero(ws, flag_digit::kPressLine1AndPaper);
  materials = materials * repeat;
  hours = ApplyEfficiency(hours, q.efficiencyPercent);
  hours = hours * repeat;
  const StepRepeatFigures sr = CostStepRepeat(ctx, repeat);
  const int speed = ws.plateSpeedTenths;
  // A speed of 8 tenths turns 1 hour into 1.25. The step-and-repeat hours in `sr` are not
  // stretched.
  if (speed >= 1 && speed <= 10) hours = hours / speed * 10;
  if (ctx.policy.roundPlateSetMaterials) materials = RoundToCents(materials);

  CostLine& line = ctx.results.PressLine(r, 1);
  line.materials = materials;
  line.labour = LabourCost(hours, q.labourRate, ws.overtimePercent[1], ctx.Out(6));
  line.equipment =
      RoundToCents(hours * HourlyRate(q.annualCost, q.rateDivisorA, q.rateDivisorB, q.hourlyAddOn));
  // Must come before the step and repeat joins the line: those figures bring their own markups and
  // would be marked up twice.
  PutMarkups(line, ctx.policy, line.labour + line.equipment + line.materials, q.markupAPercent,
             q.markupBPercent);
  const double ownTotal = line.total;
  line.markupB = line.markupB + sr.markupB;
  line.equipment = line.equipment + sr.equipment;
  line.markupA = line.markupA + sr.markupA;
  line.labour = line.labour + sr.labour;
  if (ctx.policy.markupRule == MarkupRule::kMultiplied) {
    // The line's own total by the multiplied markups, the step and repeat's
    // figures added to it as they are.
    line.total = ownTotal + sr.markupB + sr.labour + sr.markupA + sr.equipment;
  } else {
    line.total =
        RoundToCents(line.markupA + line.labour + line.equipment + line.markupB + line.materials);
  }
  line.hours = hours + sr.hours;
  ctx.results.stepRepeatHours[static_cast<std::size_t>(r)] = sr.hours;
  // Comes last because the totals take the line as it stands, step and repeat included.
  ctx.results.totals.AddAll(line);
}

}  // namespace

void CostPressRun(CalcContext& ctx, int run) {
  ctx.part.side.runPlates[static_cast<std::size_t>(CheckedIndex(run, 1, 2))] =
      ctx.part.jobClass != 0 ? CountRunPlates(ctx, run) : 0.0;
  CostPlateSets(ctx, run);
}

}  // namespace torvane::estimating
