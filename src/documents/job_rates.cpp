#include "documents/job_rates.h"

#include <cstddef>

#include "documents/job_ticket_parameters.h"
#include "platform/run_error.h"

namespace torvane::documents {

namespace {

using namespace jobparams;

constexpr BlockSlot At(const layout::Field& f, std::size_t index = 0) { return {&f, index}; }

constexpr RateSlots MakeJobRateSlots() {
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
  p.rateDivisorA = At(kPlateRates1, plate_rates::kRateDivisorA);
  p.rateDivisorB = At(kPlateRates1, plate_rates::kRateDivisorB);
  p.labourRate = At(kPlateRates1, plate_rates::kLabourRate);
  p.hourlyAddOn = At(kPlateRates1HourlyAddOn);
  p.efficiencyPercent = At(kPlateRates1, plate_rates::kEfficiencyPercent);
  p.markupAPercent = At(kPlateRates1, plate_rates::kMarkupAPercent);
  p.markupBPercent = At(kPlateRates1, plate_rates::kMarkupBPercent);
  for (std::size_t k = 0; k < 4; ++k) {
    p.plateTable[k] = At(kPlateRates1, plate_rates::kPlatePrice + k);
    p.plateTable[4 + k] = At(kPlateRates1, plate_rates::kPlateHours + k);
    p.plateName[k] = At(kMaskName, k + 1);
  }

  RateSlots::Plates& q = s.plateSets;
  q.annualCost = At(kPlateSetAnnualCost);
  q.rateDivisorA = At(kPlateSetRates, plate_set::kRateDivisorA);
  q.rateDivisorB = At(kPlateSetRates, plate_set::kRateDivisorB);
  q.labourRate = At(kPlateSetRates, plate_set::kLabourRate);
  q.hourlyAddOn = At(kPlateSetRates, plate_set::kHourlyAddOn);
  q.efficiencyPercent = At(kPlateSetRates, plate_set::kEfficiencyPercent);
  q.markupAPercent = At(kPlateSetRates, plate_set::kMarkupAPercent);
  q.markupBPercent = At(kPlateSetRates, plate_set::kMarkupBPercent);
  for (std::size_t m = 0; m < 3; ++m) {
    q.plateTable[m] = At(kPlateSetRates, plate_set::kImpressionsPerSet + m);
    q.plateName[m] = At(kPlateName, m + 1);
  }

  for (int m = 1; m <= 4; ++m) {
    for (int j = 1; j <= 6; ++j) {
      s.maskPrices[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(j - 1)] =
          At(kMaskPrices, MaskPriceIndex(m, j));
    }
  }
  for (int k = 1; k <= 13; ++k) {
    s.stepRepeat[static_cast<std::size_t>(k - 1)] = At(kStepRepeatRates, StepRepeatIndex(k));
  }
  for (int n = 1; n <= 10; ++n) {
    s.coverage[static_cast<std::size_t>(n - 1)] = At(kCoverageFactors, CoverageIndex(n));
  }

  RateSlots::Ink& ink = s.ink;
  for (std::size_t i = 1; i <= 4; ++i) {
    ink.runCodeFactor[i - 1] = At(kInkRunCodeFactor, i);
    ink.runCodeDivisor[i - 1] = At(kInkRunCodeDivisor, i);
  }
  for (std::size_t i = 1; i <= 8; ++i) {
    ink.inkPrice[i - 1] = At(kInkPrice, i);
    ink.inkMileage[i - 1] = At(kInkMileage, i);
  }
  ink.markupBPercent = At(kInkMarkupPercent, ink_markup::kMarkupB);
  ink.markupAPercent = At(kInkMarkupPercent, ink_markup::kMarkupA);
  ink.secondSidePerMille = At(kInkMarkupPercent, ink_markup::kSecondSide);
  ink.washUpInk = At(kInkWashUp, ink_wash_up::kWashUpInk);
  ink.washUpDivisor = At(kInkWashUp, ink_wash_up::kWashUpDivisor);

  s.paperMarkupBPercent = At(kPaperRates, paper_rates::kMarkupB);
  s.paperMarkupAPercent = At(kPaperRates, paper_rates::kMarkupA);
  return s;
}

constexpr RateSlots kJobRateSlots = MakeJobRateSlots();

}  // namespace

const RateSlots& JobRateSlots() { return kJobRateSlots; }

JobRateSource::JobRateSource(const PathResolver& resolver, std::string dataPath,
                             const SharedBlock& block, Location where)
    : BlockRateSource(resolver, std::move(dataPath), LoadBlockRates(block, kJobRateSlots, where),
                      ShareMode::kReadShared, IfMissing::kReadAsEmpty) {}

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
