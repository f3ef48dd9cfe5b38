/*
 * Maps the job ticket's block fields to the rate slots of the calculation and supplies the paper
 * price. The slot map is built at compile time, and JobRateSource uses it once, at construction,
 * to load the block's rates. JobPaperPrice instead keeps a reference to the block and reads it at
 * each pricing, so the block must outlive it.
 */
#include "documents/job_rates.h"

#include <cstddef>

#include "documents/job_ticket_parameters.h"
#include "platform/run_error.h"

namespace torvane::documents {

namespace {

using namespace jobparams;

constexpr RateSlots MakeJobRateSlots() {
  RateSlots s{};
  // Starts at element 1 because element 0 of this table is unused.
  Consecutive(s.out, kOutFactors, 1);
  TableSlots(s,
             {kTypesettingHourlyRate, kTypesettingHourlyCost1, kTypesettingHourlyCost2,
              kTypesettingUnitsPerHour, kTypesettingMarkupBPercent, kTypesettingMarkupAPercent},
             kMaskPrices, {kInkRunCodeFactor, kInkPrice, kInkRunCodeDivisor, kInkMileage});

  namespace e = plate_rates;
  RateSlots::Plates& p = s.plates;
  p.annualCost = At(kPlateRates1AnnualCost);
  p.rateDivisorA = At(kPlateRates1, e::kRateDivisorA);
  p.rateDivisorB = At(kPlateRates1, e::kRateDivisorB);
  p.labourRate = At(kPlateRates1, e::kLabourRate);
  p.hourlyAddOn = At(kPlateRates1HourlyAddOn);
  p.efficiencyPercent = At(kPlateRates1, e::kEfficiencyPercent);
  p.markupAPercent = At(kPlateRates1, e::kMarkupAPercent);
  p.markupBPercent = At(kPlateRates1, e::kMarkupBPercent);
  // One table takes both runs, prices first and hours after them: for k = 2, element 3 goes to
  // plateTable[2] and element 13 to plateTable[6].
  for (std::size_t k = 0; k < 4; ++k) {
    p.plateTable[k] = At(kPlateRates1, e::kPlatePrice + k);
    p.plateTable[4 + k] = At(kPlateRates1, e::kPlateHours + k);
  }
  Consecutive(p.plateName, kMaskName, 1);

  namespace f = plate_set;
  // The same Plates type is filled from a different element order: the labour rate is element 5
  // here but 7 in plateRates1, so the two sets of offsets must not be mixed. Only the first three
  // plateTable places are assigned; the others keep their initial value.
  RateSlots::Plates& q = s.plateSets;
  q.annualCost = At(kPlateSetAnnualCost);
  q.rateDivisorA = At(kPlateSetRates, f::kRateDivisorA);
  q.rateDivisorB = At(kPlateSetRates, f::kRateDivisorB);
  q.labourRate = At(kPlateSetRates, f::kLabourRate);
  q.hourlyAddOn = At(kPlateSetRates, f::kHourlyAddOn);
  q.efficiencyPercent = At(kPlateSetRates, f::kEfficiencyPercent);
  q.markupAPercent = At(kPlateSetRates, f::kMarkupAPercent);
  q.markupBPercent = At(kPlateSetRates, f::kMarkupBPercent);
  for (std::size_t m = 0; m < 3; ++m) {
    q.plateTable[m] = At(kPlateSetRates, f::kImpressionsPerSet + m);
    q.plateName[m] = At(kPlateName, m + 1);
  }

  // These two tables have no unused first element, so index 1 becomes element 0.
  Consecutive(s.stepRepeat, kStepRepeatRates, StepRepeatIndex(1));
  Consecutive(s.coverage, kCoverageFactors, CoverageIndex(1));
  s.ink.markupBPercent = At(kInkMarkupPercent, ink_markup::kMarkupB);
  s.ink.markupAPercent = At(kInkMarkupPercent, ink_markup::kMarkupA);
  s.ink.secondSidePerMille = At(kInkMarkupPercent, ink_markup::kSecondSide);
  s.ink.washUpInk = At(kInkWashUp, ink_wash_up::kWashUpInk);
  s.ink.washUpDivisor = At(kInkWashUp, ink_wash_up::kWashUpDivisor);
  // Markup A is element 2, not 1, unlike the ink markups above.
  s.paperMarkupBPercent = At(kPaperRates, paper_rates::kMarkupB);
  s.paperMarkupAPercent = At(kPaperRates, paper_rates::kMarkupA);
  return s;
}

constexpr RateSlots kJobRateSlots = MakeJobRateSlots();

}  // namespace

const RateSlots& JobRateSlots() { return kJobRateSlots; }

// The block's rates are read while the base is being constructed, so the block must be filled
// before this object is made.
JobRateSource::JobRateSource(const PathResolver& resolver, std::string dataPath,
                             const SharedBlock& block, Location where)
    : BlockRateSource(resolver, std::move(dataPath), LoadBlockRates(block, kJobRateSlots, where),
                      ShareMode::kReadShared, IfMissing::kReadAsEmpty) {}

// Both the paper line and JobCalculation::Cost take the price from here, so the price reported for
// the part header matches the one used in the costing.
Single JobPaperPriceFor(const SharedBlock& block, int part, const estimating::PartWorkingSet& ws,
                        Location where) {
  const auto p = static_cast<std::size_t>(estimating::CheckedPart(part, where));
  const float fromBlock = block.Float32(kPaperPrice, p, where);
  return fromBlock > 0 ? Single(fromBlock) : ws.paperPrice;
}

estimating::PaperPrice JobPaperPrice::Price(const estimating::PartWorkingSet& part,
                                            const estimating::PaperRateRecord&, std::string&,
                                            Location where) {
  const auto p = static_cast<std::size_t>(estimating::CheckedPart(part.part, where));
  return estimating::PaperPrice{JobPaperPriceFor(block_, part.part, part, where),
                                Single(block_.Float32(kPaperLineFactor, p, where))};
}

}  // namespace torvane::documents
