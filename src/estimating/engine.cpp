/*
 * Takes a part from its stored estimate to costed lines, and forms a part's price. CostPart loads
 * the working set, then RunCentres hands one shared context to each centre in turn, so later
 * centres see what earlier ones left in the working set and the results. The OUT factors must be
 * in place before a part is costed. FormPartPrice keeps no state and works from its inputs alone.
 */
#include "estimating/engine.h"

#include <cstddef>

#include "runtime/rounding.h"

namespace torvane::estimating {

double CalcContext::Out(int i, Location where) const {
  return out[static_cast<std::size_t>(CheckedIndex(i, 1, 6, where) - 1)];
}

// Policy, centres, sources and sink are held by reference and must outlive the calculation.
PriceCalculation::PriceCalculation(const CalcPolicy& policy, const CostCentres& centres,
                                   RateSource& rates, PaperPriceSource& paperPrices,
                                   CalcMessages& messages, ResultSink& results)
    : policy_(policy),
      centres_(centres),
      rates_(rates),
      paperPrices_(paperPrices),
      messages_(messages),
      sink_(results) {}

void PriceCalculation::ReadOutFactors(Location where) { out_ = rates_.OutFactors(where); }

// The result refers to the engine's own store, which the next CostPart overwrites; copy it to keep
// it.
const PartResults& PriceCalculation::CostPart(const RecordFile& pass, int part,
                                              double quantityRatio, Location where) {
  rates_.BeginPart(where);
  LoadEstimatePart(pass, part, LoadMode::kFull, ws_, where);
  return RunCentres(quantityRatio, where);
}

const PartResults& PriceCalculation::CostPart(const EstimatePartBlock& block, int part,
                                              double quantityRatio, Location where) {
  rates_.BeginPart(where);
  LoadEstimatePart(block, part, LoadMode::kFull, ws_, where);
  return RunCentres(quantityRatio, where);
}

const PartResults& PriceCalculation::RunCentres(double quantityRatio, Location where) {
  // Every figure of the part starts at zero, so a centre that costs nothing
  // leaves zeros behind whatever an earlier estimate stored.
  ws_.side = PartSideValues{};
  results_ = PartResults{};
  // The plan and the run's press are still empty here, and `press_` is as the previous part left
  // it; the four part centres run before these are filled.
  CalcContext ctx{policy_, rates_,        paperPrices_, messages_,        ws_, press_, results_,
                  out_,    quantityRatio, RunPlan{},    PressRateRecord{}};
  const auto runPart = [&](PartCentre centre) {
    if (centre != nullptr) centre(ctx);
  };
  const auto runRun = [&](RunCentre centre, int run) {
    if (centre != nullptr) centre(ctx, run);
  };

  runPart(centres_.bindery);
  runPart(centres_.outsideItems);
  runPart(centres_.typesetting);
  runPart(centres_.camera);

  LoadPressParameters(rates_, press_, where);
  ctx.plan = PlanPressRuns(ws_, policy_.pressJoin, where);
  results_.printedInOneRun = ctx.plan.singleRun == 1;

  if (ctx.plan.runs == 0) {
    if (ctx.plan.paperOnly) runRun(centres_.paper, 1);
  }
  for (int run = 1; run <= ctx.plan.runs; ++run) {
    LowerInkClass(ws_);
    // Must precede the run's centres, which read their press parameters from this record.
    ctx.runPress = rates_.Press(ctx.plan.press[static_cast<std::size_t>(run)], where);
    results_.runPressName[static_cast<std::size_t>(run)] = ctx.runPress.pressName;
    results_.runPress[static_cast<std::size_t>(run)] = ctx.runPress;
    runRun(centres_.pressRun, run);
    runRun(centres_.plates, run);
    runRun(centres_.ink, run);
    runRun(centres_.paper, run);
    // Set before the breaks, so a run that ends the part is counted too.
    results_.runsCosted = run;
    // A part of job class 0 has no press-time line and no further run; a
    // run without plates ends the part where the policy says so.
    if (ws_.jobClass == 0) break;
    // Relies on the pressRun centre having stored this run's plate count; the side values start at
    // zero.
    if (policy_.endPartAfterRunWithoutPlates && ws_.RunPlates(run, where) == 0) break;
  }

  sink_.PartCosted(ws_.part, ws_, results_);
  return results_;
}

PartPrice FormPartPrice(PriceRule rule, const PriceInputs& in) {
  PartPrice out{0, in.priceType, in.discountPercent};
  // Only formed when the fixed quantity is not 0.
  const auto fixed = [&] {
    // The scaled quantity is rounded to a whole number first: 2501 at ratio 0.5 gives 1251, and at
    // 30 per 1000 the price is 37.53.
    return Int(in.quantityRatio * in.quantity + 0.5) * in.fixedPriceAmount / in.fixedPriceQuantity;
  };
  switch (rule) {
    case PriceRule::kCalcKav:
      // Here the part's own type decides, and anything but "F" is computed and becomes "C".
      if (in.priceType != 'F' || in.fixedPriceQuantity == 0) {
        out.price = in.sumOfRoundedTotals;
        out.priceType = 'C';
      } else {
        out.price = fixed();
        out.discountPercent = 0;
      }
      break;
    case PriceRule::kJob:
      // Part 1's type decides for every part, and only "C" asks for a computed price. A fixed
      // price keeps the part's own type and discount, though the discount is not taken off.
      if (in.firstPartPriceType == 'C' || in.fixedPriceQuantity == 0) {
        out.price = in.sumOfRoundedTotals * (1 - in.discountPercent / 100);
        out.priceType = 'C';
      } else {
        out.price = fixed();
      }
      break;
    case PriceRule::kQuote:
      if (in.firstPartPriceType == 'C' || in.fixedPriceQuantity == 0) {
        // Rounded to cents, unlike the job rule: 99.99 less 10 percent is 89.991 there and 89.99
        // here.
        out.price = Int(in.sumOfRoundedTotals * (1 - in.discountPercent / 100) * 100 + 0.5) / 100;
        out.priceType = 'C';
      } else {
        out.price = fixed();
        out.discountPercent = 0;
        out.priceType = 'F';
      }
      break;
  }
  return out;
}

}  // namespace torvane::estimating
