/*
 * Supplies the calculation with rates and paper prices held in the shared block. A table built at
 * compile time pairs each rate with its block field, and QuoteRateSource loads the rates through
 * it when constructed. QuotePaperPrice reads the block anew at each request, under the slot last
 * set, and so finds the stock factor that is written for slot 4 while the quote is being priced.
 */
#include "documents/quote_rates.h"

#include "documents/quote_parameters.h"
#include "estimating/estimate_results.h"

namespace torvane::documents {

namespace {

using namespace quoteparams;

// The fields share one type, so the compiler does not notice two of them swapped; each pairing has
// to be checked against the declared positions.
constexpr RateSlots MakeQuoteRateSlots() {
  RateSlots s{};
  // Starts at element 1, because element 0 of this table holds no rate.
  Consecutive(s.out, kOutFactors, 1);
  TableSlots(s,
             {kTypesettingHourlyRate, kTypesettingHourlyCost1, kTypesettingHourlyCost2,
              kTypesettingUnitsPerHour, kTypesettingMarkupBPercent, kTypesettingMarkupAPercent},
             kMaskPrices, {kInkRunCodeFactor, kInkPrice, kInkRunCodeDivisor, kInkMileage});

  RateSlots::Plates& p = s.plates;
  p.annualCost = At(kPlateRates1AnnualCost);
  p.rateDivisorA = At(kPlateRates1DivisorA);
  p.rateDivisorB = At(kPlateRates1DivisorB);
  p.labourRate = At(kPlateRates1LabourRate);
  p.hourlyAddOn = At(kPlateRates1HourlyAddOn);
  p.efficiencyPercent = At(kPlateRates1Efficiency);
  p.markupAPercent = At(kPlateRates1MarkupA);
  p.markupBPercent = At(kPlateRates1MarkupB);
  // One table of eight is filled from two fields with different bases: for i = 2, entry 2 comes
  // from element 3 of the first field and entry 6 from element 2 of the second.
  for (std::size_t i = 0; i < 4; ++i) {
    p.plateTable[i] = At(kPlateRates1, i + 1);  // prices of the plate kinds
    p.plateTable[4 + i] = At(kPlateRates1Hours, i);
  }

  RateSlots::Plates& q = s.plateSets;
  q.annualCost = At(kPlateSetAnnualCost);
  q.rateDivisorA = At(kPlateSetDivisorA);
  q.rateDivisorB = At(kPlateSetDivisorB);
  q.labourRate = At(kPlateSetLabourRate);
  q.hourlyAddOn = At(kPlateSetHourlyAddOn);
  q.efficiencyPercent = At(kPlateSetEfficiency);
  q.markupAPercent = At(kPlateSetMarkupA);
  q.markupBPercent = At(kPlateSetMarkupB);
  // Only three entries are set here; the rest keep the value RateSlots starts with.
  for (std::size_t i = 0; i < 3; ++i) q.plateTable[i] = At(kPlateSetRates, i + 1);

  Consecutive(s.stepRepeat, kStepRepeatRates, 1);
  Consecutive(s.coverage, kCoverageFactors, 1);
  // Markup B stands before markup A in the block, for ink as for paper, so the named indexes are
  // used instead of bare numbers.
  s.ink.markupBPercent = At(kInkMarkupPercent, ink_markup::kMarkupB);
  s.ink.markupAPercent = At(kInkMarkupPercent, ink_markup::kMarkupA);
  s.ink.secondSidePerMille = At(kInkSecondSide);
  s.ink.washUpInk = At(kInkWashUp, ink_wash_up::kWashUpInk);
  s.ink.washUpDivisor = At(kInkWashUp, ink_wash_up::kWashUpDivisor);
  s.paperMarkupBPercent = At(kPaperMarkups, paper_markup::kMarkupB);
  s.paperMarkupAPercent = At(kPaperMarkups, paper_markup::kMarkupA);
  return s;
}

constexpr RateSlots kQuoteRateSlots = MakeQuoteRateSlots();

}  // namespace

const RateSlots& QuoteRateSlots() { return kQuoteRateSlots; }

QuoteRateSource::QuoteRateSource(const PathResolver& resolver, std::string dataPath,
                                 const SharedBlock& block, Location where)
    : BlockRateSource(resolver, std::move(dataPath), LoadBlockRates(block, kQuoteRateSlots, where),
                      ShareMode::kReadDenyWrite, IfMissing::kCreate) {}

// A paper price above 0 in the block wins; with 0 or less the part's own price is used, so a block
// value of 0 and a part price of 42.5 give 42.5. The stock factor has no such fallback and is
// passed on even when it is 0. For part 2 at slot 4 it is read from element 5 x 2 + 4 = 14.
estimating::PaperPrice QuotePaperPrice::Price(const estimating::PartWorkingSet& part,
                                              const estimating::PaperRateRecord&, std::string&,
                                              Location where) {
  const int p = estimating::CheckedPart(part.part, where);
  const float own = block_.Float32(kPaperPrice, static_cast<std::size_t>(p), where);
  return estimating::PaperPrice{
      own > 0 ? Single(own) : part.paperPrice,
      Single(block_.Float32(kStockMarkupFactor, SlotIndex(p, slot_), where))};
}

}  // namespace torvane::documents
