#include "documents/job_rates.h"

#include <cstddef>

#include "documents/job_ticket_parameters.h"
#include "platform/run_error.h"

namespace torvane::documents {

namespace {

using namespace jobparams;
using estimating::PlateRateRecord;

// A percentage, divisor or count the rate files keep as a 2-byte integer
// and the block as a single: the nearest whole number, error 6 outside.
std::int16_t WholeOf(const SharedBlock& block, const layout::Field& f, std::size_t index,
                     Location where) {
  return CheckedInt16(block.Float32(f, index, where), where);
}

PlateRateRecord PlatesFromBlock(const SharedBlock& block, Location where) {
  namespace e = plate_rates;
  const auto at = [&](std::size_t i) { return block.Float32(kPlateRates1, i, where); };
  PlateRateRecord q;
  for (std::size_t k = 0; k < 4; ++k) {
    q.plateTable[k] = at(e::kPlatePrice + k);
    q.plateTable[4 + k] = at(e::kPlateHours + k);
    q.plateName[k] = block.Text(kMaskName, k + 1, where);
  }
  q.rateDivisorA = WholeOf(block, kPlateRates1, e::kRateDivisorA, where);
  q.rateDivisorB = WholeOf(block, kPlateRates1, e::kRateDivisorB, where);
  q.labourRate = at(e::kLabourRate);
  q.efficiencyPercent = WholeOf(block, kPlateRates1, e::kEfficiencyPercent, where);
  q.markupAPercent = WholeOf(block, kPlateRates1, e::kMarkupAPercent, where);
  q.markupBPercent = WholeOf(block, kPlateRates1, e::kMarkupBPercent, where);
  q.hourlyAddOn = block.Float32(kPlateRates1HourlyAddOn, 0, where);
  q.annualCost = block.Double(kPlateRates1AnnualCost, 0, where);
  return q;
}

PlateRateRecord PlateSetsFromBlock(const SharedBlock& block, Location where) {
  namespace e = plate_set;
  const auto at = [&](std::size_t i) { return block.Float32(kPlateSetRates, i, where); };
  PlateRateRecord q;
  for (std::size_t m = 0; m < 3; ++m) {
    q.plateTable[m] = at(e::kImpressionsPerSet + m);
    q.plateName[m] = block.Text(kPlateName, m + 1, where);
  }
  q.labourRate = at(e::kLabourRate);
  q.rateDivisorA = WholeOf(block, kPlateSetRates, e::kRateDivisorA, where);
  q.rateDivisorB = WholeOf(block, kPlateSetRates, e::kRateDivisorB, where);
  q.markupAPercent = WholeOf(block, kPlateSetRates, e::kMarkupAPercent, where);
  q.markupBPercent = WholeOf(block, kPlateSetRates, e::kMarkupBPercent, where);
  q.efficiencyPercent = WholeOf(block, kPlateSetRates, e::kEfficiencyPercent, where);
  q.hourlyAddOn = at(e::kHourlyAddOn);
  q.annualCost = block.Double(kPlateSetAnnualCost, 0, where);
  return q;
}

// The ink record keeps its markups in tenths; the block has them as the
// whole percentages the calculation takes (tenths / 10, rounded).
std::int16_t AsTenths(const SharedBlock& block, std::size_t index, Location where) {
  return CheckedInt16(10.0 * block.Int16(kInkMarkupPercent, index, where), where);
}

estimating::InkRateRecord InkFromBlock(const SharedBlock& block, Location where) {
  estimating::InkRateRecord ink;
  for (std::size_t i = 0; i < ink.runCodeFactor.size(); ++i) {
    ink.runCodeFactor[i] = block.Int16(kInkRunCodeFactor, i + 1, where);
    ink.runCodeDivisor[i] = block.Float32(kInkRunCodeDivisor, i + 1, where);
  }
  for (std::size_t i = 0; i < ink.inkPrice.size(); ++i) {
    ink.inkPrice[i] = block.Int16(kInkPrice, i + 1, where);
    ink.inkMileage[i] = block.Float32(kInkMileage, i + 1, where);
  }
  ink.markupBTenths = AsTenths(block, ink_markup::kMarkupB, where);
  ink.markupATenths = AsTenths(block, ink_markup::kMarkupA, where);
  ink.secondSideTenths = AsTenths(block, ink_markup::kSecondSide, where);
  ink.washUpInk = block.Float32(kInkWashUp, ink_wash_up::kWashUpInk, where);
  ink.washUpDivisor = block.Float32(kInkWashUp, ink_wash_up::kWashUpDivisor, where);
  return ink;
}

}  // namespace

estimating::PressParameters PressParametersFromBlock(const SharedBlock& block, Location where) {
  estimating::PressParameters v;
  v.plates = PlatesFromBlock(block, where);
  v.plateSets = PlateSetsFromBlock(block, where);
  for (int m = 1; m <= 4; ++m) {
    for (int j = 1; j <= 6; ++j) {
      v.maskPrices[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(j - 1)] =
          block.Float32(kMaskPrices, MaskPriceIndex(m, j), where);
    }
  }
  v.stepRepeat.annualCost = 0;  // the block carries none
  for (int k = 1; k <= 13; ++k) {
    v.stepRepeat.stepRepeatParam[static_cast<std::size_t>(k - 1)] =
        block.Float32(kStepRepeatRates, StepRepeatIndex(k), where);
  }
  for (int n = 1; n <= 10; ++n) {
    v.coverage.coverageFactor[static_cast<std::size_t>(n - 1)] =
        block.Float32(kCoverageFactors, CoverageIndex(n), where);
  }
  v.ink = InkFromBlock(block, where);
  v.paper.paperParam3 = WholeOf(block, kPaperRates, paper_rates::kMarkupB, where);
  v.paper.paperParam4 = WholeOf(block, kPaperRates, paper_rates::kMarkupA, where);
  return v;
}

estimating::TypesettingRates TypesettingRatesFromBlock(const SharedBlock& block, Location where) {
  estimating::TypesettingRates rates;
  for (std::size_t k = 1; k <= 3; ++k) {
    estimating::TypesettingRateRecord& r = rates[k - 1];
    r.hourlyRate = block.Float32(kTypesettingHourlyRate, k, where);
    r.hourlyCost1 = block.Float32(kTypesettingHourlyCost1, k, where);
    r.hourlyCost2 = block.Float32(kTypesettingHourlyCost2, k, where);
    r.unitsPerHour = WholeOf(block, kTypesettingUnitsPerHour, k, where);
    r.markupBPercent = WholeOf(block, kTypesettingMarkupBPercent, k, where);
    r.markupAPercent = WholeOf(block, kTypesettingMarkupAPercent, k, where);
  }
  return rates;
}

JobRateSource::JobRateSource(const PathResolver& resolver, std::string dataPath,
                             const SharedBlock& block)
    : files_(resolver, std::move(dataPath), ShareMode::kReadShared), block_(block) {}

std::array<float, 6> JobRateSource::OutFactors(Location where) {
  std::array<float, 6> out{};
  for (std::size_t i = 1; i <= 6; ++i) out[i - 1] = block_.Float32(kOutFactors, i, where);
  return out;
}

void JobRateSource::BeginPart(Location where) { files_.BeginPart(where); }

estimating::BinderyRateRecord JobRateSource::Bindery(int operation, Location where) {
  return files_.Bindery(operation, where);
}

std::optional<estimating::TypesettingRates> JobRateSource::Typesetting(Location where) {
  return TypesettingRatesFromBlock(block_, where);
}

bool JobRateSource::OpenCamera(Location where) { return files_.OpenCamera(where); }

estimating::CameraRateRecord JobRateSource::Camera(int operation, Location where) {
  return files_.Camera(operation, where);
}

void JobRateSource::LoadPressParameters(estimating::PressParameters& values, Location where) {
  values = PressParametersFromBlock(block_, where);
  files_.OpenPressFile(where);
}

estimating::PressRateRecord JobRateSource::Press(int press, Location where) {
  return files_.Press(press, where);
}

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
