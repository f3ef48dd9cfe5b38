// Outside items, gathered by class into lines 4 ("O"), 5 ("E") and 6
// ("D") with the markups of OUT.EST, and typesetting, lines 1 to 3, from
// the work entered per kind and the rates of TYPE.EST.
#include <cstddef>

#include "estimating/centre_common.h"
#include "estimating/centres.h"
#include "estimating/rate_files.h"
#include "runtime/rounding.h"

namespace torvane::estimating {

namespace {

// The line of an item's class; 0 for any other class (a blank item).
int OutsideLineOf(char itemClass) {
  switch (itemClass) {
    case 'O':
      return kOutsideLineO;
    case 'E':
      return kOutsideLineE;
    case 'D':
      return kOutsideLineD;
    default:
      return 0;
  }
}

// OUT.EST's markup percentages A and B of an outside line.
struct OutsideMarkups {
  int line;
  int outA;  // 0: the line has no markup A
  int outB;
};
constexpr OutsideMarkups kOutsideMarkups[] = {
    {kOutsideLineO, 0, 1},
    {kOutsideLineE, 4, 2},
    {kOutsideLineD, 5, 3},
};

void PutOutsideMarkups(CalcContext& ctx, const OutsideMarkups& m) {
  CostLine& line = ctx.results.Line(m.line);
  const double base = ctx.results.outsideBase[static_cast<std::size_t>(m.line)];
  const double percentB = ctx.Out(m.outB);
  if (m.outA == 0 && ctx.policy.markupRule == MarkupRule::kMultiplied) {
    // A line with one markup is multiplied once, not rounded before it.
    line.total = RoundToCents(base * (percentB / 100 + 1));
    line.markupB = line.total - base;
  } else {
    PutMarkups(line, ctx.policy, base, m.outA == 0 ? 0.0 : ctx.Out(m.outA), percentB);
  }
  ctx.results.totals.AddMarkups(line);
}

}  // namespace

void CostOutsideItems(CalcContext& ctx) {
  const PartWorkingSet& ws = ctx.part;
  for (int i = 1; i <= kOutsideItems; ++i) {
    const WorkingOutsideItem& item = ws.Item(i);
    // An item marked "N" counts once, whatever the quantity change.
    Single factor = item.scaleFlag != 'N' ? ctx.quantityRatio : 0.0;
    if (factor <= 0) factor = factor + 1;
    factor = factor * RepeatWhenZero(ws, flag_digit::OutsideItem(i));
    const int line = OutsideLineOf(item.itemClass);
    if (line == 0) continue;
    const double amount = item.amount * factor;
    Single& base = ctx.results.outsideBase[static_cast<std::size_t>(line)];
    base = base + (ctx.policy.roundOutsideItems ? RoundToCents(amount) : amount);
  }
  for (const OutsideMarkups& m : kOutsideMarkups) PutOutsideMarkups(ctx, m);
}

void CostTypesetting(CalcContext& ctx) {
  const auto rates = ctx.rates.Typesetting();
  if (!rates) {
    // The next part tries the file again.
    ctx.messages.Line(kTypesettingFileNotFound);
    return;
  }
  const PartWorkingSet& ws = ctx.part;
  for (int k = 1; k <= 3; ++k) {
    const TypesettingRateRecord& rate = (*rates)[static_cast<std::size_t>(k - 1)];
    if (rate.unitsPerHour == 0) continue;
    CostLine& line = ctx.results.Line(k);
    // The quantity ratio does not enter: the work is the same for any quantity.
    line.hours = double(ws.typesettingUnits[static_cast<std::size_t>(k - 1)]) / rate.unitsPerHour;
    line.hours = line.hours * RepeatWhenZero(ws, flag_digit::kTypesetting);
    line.labour = LabourCost(line.hours, rate.hourlyRate, ws.overtimePercent[0], ctx.Out(6));
    line.equipment =
        RoundToCents(line.hours * (double(rate.hourlyCost1) + double(rate.hourlyCost2)));
    PutMarkups(line, ctx.policy, line.labour + line.equipment, rate.markupAPercent,
               rate.markupBPercent);
    ctx.results.totals.AddAllButMaterials(line);
  }
}

}  // namespace torvane::estimating
