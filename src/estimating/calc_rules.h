// The small set of rules every cost centre forms its figures with: the
// hourly rate from an annual amount, labour in straight time and overtime,
// the two markups, cents and round-up counts (the last two are the
// runtime's, shared with the other programs), the efficiency and the
// repeat factor with the flag digits that exempt a centre from it.
#pragma once

#include "estimating/working_set.h"
#include "platform/run_error.h"
#include "runtime/rounding.h"
#include "runtime/single.h"

namespace torvane::estimating {

using torvane::kBinderyLotRoundUp;
using torvane::kPlateSetRoundUp;
using torvane::kQuoteBinderyLotRoundUp;
using torvane::kRunPlateRoundUp;
using torvane::RoundToCents;
using torvane::RoundUpCount;

// The job ticket's lot constant of costing method 4: 0.9 as the single
// 3F666666, the same bits as the run plates'.
inline constexpr Single kJobMethod4LotRoundUp = kRunPlateRoundUp;

// annual / (A x B x 52) + addOn, in double.  The centres test A and B
// before they ask; a zero product that still arrives here is error 11.
double HourlyRate(double annualAmount, double divisorA, double divisorB, double addOn,
                  Location where = Location::Here());

// RoundToCents(hours x (100 - p) x rate / 100 + hours x p x out6 x rate / 100):
// the straight-time share at the labour rate, the overtime share at the
// rate times the overtime factor OUT(6).
double LabourCost(double hours, double rate, double overtimePercent, double out6);

// hours x 100 / e; an efficiency of 0 is error 11.
double ApplyEfficiency(double hours, double efficiencyPercent, Location where = Location::Here());

struct Markups {
  double markupA = 0;
  double markupB = 0;
  double total = 0;
};

// How a line's two markups are applied (see CalcPolicy).
enum class MarkupRule {
  // markup A = INT(base x a + 0.5) / 100; markup B = INT((base + A) x b + 0.5)
  // / 100; total = RoundToCents(base + A + B).
  kPercentOfBase,
  // total = RoundToCents(RoundToCents(base x (a / 100 + 1)) x (b / 100 + 1));
  // the markups are the differences (the job ticket keeps only the total).
  kMultiplied,
};

Markups ApplyMarkups(double base, double markupAPercent, double markupBPercent,
                     MarkupRule rule = MarkupRule::kPercentOfBase);

// ---- the repeat factor ----

namespace flag_digit {
inline constexpr int kTypesetting = 1;
// Camera operation n (1..6), size s (1..3): digits 2 to 19.
constexpr int CameraWork(int op, int size) { return 3 * op - 2 + size; }
// Camera operation n's further count: 3n - 1.
constexpr int CameraCount(int op) { return 3 * op - 1; }
inline constexpr int kPressLine1AndPaper = 20;
inline constexpr int kPlates = 21;
constexpr int Mask(int mask) { return 21 + mask; }         // 22..25
constexpr int BinderySlot(int slot) { return 25 + slot; }  // 26..37
constexpr int OutsideItem(int item) { return 37 + item; }  // 38..44
}  // namespace flag_digit

// The repeat factor when flag digit `digit` is 0, else 1 (most centres).
double RepeatWhenZero(const PartWorkingSet& ws, int digit, Location where = Location::Here());
// The repeat factor unless flag digit `digit` is 1 (camera work items).
double RepeatUnlessOne(const PartWorkingSet& ws, int digit, Location where = Location::Here());

}  // namespace torvane::estimating
