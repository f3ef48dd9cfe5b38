/*
 * Forms the hourly rate, labour, efficiency, markup and repeat figures that the cost centres
 * combine into a line. Hours are first adjusted for efficiency, then priced, and the sum is marked
 * up. No state is kept between calls.
 */
#include "estimating/calc_rules.h"

namespace torvane::estimating {

double HourlyRate(double annualAmount, double divisorA, double divisorB, double addOn,
                  Location where) {
  return CheckedDivide(annualAmount, divisorA * divisorB * 52, where) + addOn;
}

double LabourCost(double hours, double rate, double overtimePercent, double out6) {
  // 10 hours at rate 30, with 20 percent overtime and out6 1.5, give 240 straight plus 90
  // overtime, 330.
  return RoundToCents(hours * (100 - overtimePercent) * rate / 100 +
                      hours * overtimePercent * out6 * rate / 100);
}

double ApplyEfficiency(double hours, double efficiencyPercent, Location where) {
  return CheckedDivide(hours * 100, efficiencyPercent, where);
}

Markups ApplyMarkups(double base, double markupAPercent, double markupBPercent, MarkupRule rule) {
  Markups m;
  if (rule == MarkupRule::kMultiplied) {
    const double afterA = RoundToCents(base * (markupAPercent / 100 + 1));
    m.total = RoundToCents(afterA * (markupBPercent / 100 + 1));
    // As differences the markups absorb the rounding: base 10.004 with both percentages 0 gives
    // total 10.00 and markup A -0.004.
    m.markupA = afterA - base;
    m.markupB = m.total - afterA;
    return m;
  }
  m.markupA = Int(base * markupAPercent + 0.5) / 100;
  m.markupB = Int((base + m.markupA) * markupBPercent + 0.5) / 100;
  m.total = RoundToCents(base + m.markupA + m.markupB);
  return m;
}

double RepeatWhenZero(const PartWorkingSet& ws, int digit, Location where) {
  return ws.Flag(digit, where) == 0 ? ws.repeatFactor() : 1;
}

double RepeatUnlessOne(const PartWorkingSet& ws, int digit, Location where) {
  return ws.Flag(digit, where) == 1 ? 1 : ws.repeatFactor();
}

}  // namespace torvane::estimating
