#include "documents/quote_rates.h"

#include "documents/quote_parameters.h"
#include "estimating/estimate_results.h"

namespace torvane::documents {

namespace {

using namespace quoteparams;

constexpr BlockSlot At(const layout::Field& f, std::size_t index = 0) { return {&f, index}; }

constexpr RateSlots MakeQuoteRateSlots() {
  RateSlots s{};
  for (std::size_t i = 1; i <= 6; ++i) s.out[i - 1] = At(kOutFactors, i);
  for (std::size_t k = 1; k <= 3; ++k) {
    RateSlots::Typesetting& t = s.typesetting[k - 1];
    t.hourlyRate = At(kTypesettingHourlyRate, k);
    t.hourlyCost1 = At(kTypesettingHourlyCost1, k);
    t.hourlyCost2 = At(kTypesettingHourlyCost2, k);
    t.unitsPerHour = At(kTypesettingUnitsPerHour, k);
    t.markupBPercent = At(kTypesettingMarkupBPercent, k);
    t.markupAPercent = At(kTypesettingMarkupAPercent, k);
  }

  RateSlots::Plates& p = s.plates;
  p.annualCost = At(kPlateRates1AnnualCost);
  p.rateDivisorA = At(kPlateRates1DivisorA);
  p.rateDivisorB = At(kPlateRates1DivisorB);
  p.labourRate = At(kPlateRates1LabourRate);
  p.hourlyAddOn = At(kPlateRates1HourlyAddOn);
  p.efficiencyPercent = At(kPlateRates1Efficiency);
  p.markupAPercent = At(kPlateRates1MarkupA);
  p.markupBPercent = At(kPlateRates1MarkupB);
  for (std::size_t i = 1; i <= 4; ++i) p.plateTable[i - 1] = At(kPlateRates1, i);
  for (std::size_t i = 0; i < 4; ++i) p.plateTable[4 + i] = At(kPlateRates1Hours, i);

  RateSlots::Plates& q = s.plateSets;
  q.annualCost = At(kPlateSetAnnualCost);
  q.rateDivisorA = At(kPlateSetDivisorA);
  q.rateDivisorB = At(kPlateSetDivisorB);
  q.labourRate = At(kPlateSetLabourRate);
  q.hourlyAddOn = At(kPlateSetHourlyAddOn);
  q.efficiencyPercent = At(kPlateSetEfficiency);
  q.markupAPercent = At(kPlateSetMarkupA);
  q.markupBPercent = At(kPlateSetMarkupB);
  for (std::size_t i = 1; i <= 3; ++i) q.plateTable[i - 1] = At(kPlateSetRates, i);

  for (int m = 1; m <= 4; ++m) {
    for (int i = 1; i <= 6; ++i) {
      s.maskPrices[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(i - 1)] =
          At(kMaskPrices, MaskPriceIndex(m, i));
    }
  }
  for (std::size_t i = 1; i <= 13; ++i) s.stepRepeat[i - 1] = At(kStepRepeatRates, i);
  for (std::size_t n = 1; n <= 10; ++n) s.coverage[n - 1] = At(kCoverageFactors, n);

  RateSlots::Ink& ink = s.ink;
  for (std::size_t i = 1; i <= 4; ++i) ink.runCodeFactor[i - 1] = At(kInkRunCodeFactor, i);
  for (std::size_t i = 1; i <= 8; ++i) ink.inkPrice[i - 1] = At(kInkPrice, i);
  for (std::size_t i = 1; i <= 4; ++i) ink.runCodeDivisor[i - 1] = At(kInkRunCodeDivisor, i);
  for (std::size_t i = 1; i <= 8; ++i) ink.inkMileage[i - 1] = At(kInkMileage, i);
  ink.markupBPercent = At(kInkMarkupPercent, ink_markup::kMarkupB);
  ink.markupAPercent = At(kInkMarkupPercent, ink_markup::kMarkupA);
  ink.secondSidePerMille = At(kInkSecondSide);
  ink.washUpInk = At(kInkWashUp, ink_wash_up::kWashUpInk);
  ink.washUpDivisor = At(kInkWashUp, ink_wash_up::kWashUpDivisor);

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
