// Bindery: each of the part's 12 slots names an operation of BINDERY.EST,
// costed by the operation's method from up to three steps, each step's
// hours weighted by its lots (or the largest step's hours counting alone).
#include <array>
#include <cstddef>

#include "estimating/centre_common.h"
#include "estimating/centres.h"
#include "runtime/rounding.h"

namespace torvane::estimating {

namespace {

struct StepFigures {
  Single hours;  // Hr
  Single lots;   // Lr
};

// Step r's hours and lots; adds the step's count hours to `slotHours` and
// its material to `materials`.  A step without a count, a lot size or an
// hourly output adds nothing.
StepFigures CostStep(const CalcContext& ctx, const WorkingBinderySlot& slot,
                     const BinderyRateRecord& rate, int r, Single& slotHours, Single& materials) {
  StepFigures step;
  const std::size_t i = static_cast<std::size_t>(r - 1);
  const double count = slot.stepCounts[i];
  const double perLot = rate.CostTable(r, 2);
  const double perHour = rate.CostTable(r, 4);
  if (count == 0 || perLot == 0 || perHour == 0) return step;

  const double ratio = ctx.quantityRatio;
  const double quantity = slot.stepQuantities[i];
  const double unitFactor = ctx.part.unitFactor;
  slotHours = slotHours + count * rate.CostTable(r, 1);
  switch (rate.costingMethod) {
    case 2:
      step.hours = ratio * quantity / (perHour * 1000) * unitFactor;
      materials = materials + ratio * quantity * rate.CostTable(r, 3) * unitFactor / 1000;
      break;
    case 3:
      step.hours = ratio * quantity * slot.thirdMethodFactor / (perHour * 1000) * unitFactor;
      materials = materials + ratio * quantity * slot.thirdMethodFactor * rate.CostTable(r, 3) *
                                  unitFactor / 1000;
      break;
    default:  // 1, 4 and any other value
      step.hours = ratio * quantity / perHour;
      materials = materials + ratio * quantity * rate.CostTable(r, 3);
      break;
  }
  if (slot.itemDivisor > 0) {
    step.hours = step.hours + ratio * rate.CostTable(r, 5) * quantity / slot.itemDivisor;
  }
  step.lots = RoundUpCount(count / perLot, BinderyLotRoundUp(ctx.policy, rate.costingMethod));
  return step;
}

void CostSlot(CalcContext& ctx, int k) {
  PartWorkingSet& ws = ctx.part;
  const WorkingBinderySlot& slot = ws.Slot(k);
  if (slot.binderyOperation == 0) return;
  // The spoilage counts before anything of the rate record is looked at.
  ws.side.partSpoilage += slot.spoilagePercent;

  const BinderyRateRecord rate = ctx.rates.Bindery(RoundToInteger(slot.binderyOperation));
  if (!rate.InUse() || rate.rateDivisorA == 0 || rate.rateDivisorB == 0) return;
  ctx.results.binderySlotName[static_cast<std::size_t>(k)] = rate.operationName;
  const Single hourly =
      HourlyRate(rate.annualCost, rate.rateDivisorA, rate.rateDivisorB, rate.hourlyAddOn);

  Single hours;
  Single materials;
  Single largest;
  std::array<StepFigures, 3> steps{};
  for (int r = 1; r <= 3; ++r) {
    const StepFigures& step = steps[static_cast<std::size_t>(r - 1)] =
        CostStep(ctx, slot, rate, r, hours, materials);
    if (step.hours > largest) largest = step.hours;
  }
  // A skipped step has no lots and adds nothing to the weighted sum.
  const Single slotStepHours = rate.stepMode == 0 ? steps[0].hours * steps[0].lots +
                                                        steps[1].hours * steps[1].lots +
                                                        steps[2].hours * steps[2].lots
                                                  : double(largest);
  hours = hours + slotStepHours;
  if (slot.hoursDivisor > 0) hours = hours / slot.hoursDivisor;
  hours = ApplyEfficiency(hours, rate.efficiencyPercent);
  const double repeat = RepeatWhenZero(ws, flag_digit::BinderySlot(k));
  materials = materials * repeat;
  hours = hours * repeat;

  CostLine& line = ctx.results.BinderySlot(k);
  line.hours = hours;
  line.materials = materials;  // left unrounded: only the total is
  line.labour = LabourCost(hours, rate.labourRate, ws.overtimePercent[3], ctx.Out(6));
  line.equipment = RoundToCents(hours * hourly);
  PutMarkups(line, ctx.policy, line.labour + line.equipment + line.materials, rate.markupAPercent,
             rate.markupBPercent);
  ctx.results.totals.AddAll(line);
}

}  // namespace

void CostBindery(CalcContext& ctx) {
  for (int k = 1; k <= kBinderySlots; ++k) CostSlot(ctx, k);
}

}  // namespace torvane::estimating
