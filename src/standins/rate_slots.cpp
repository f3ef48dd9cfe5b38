/*
 * Copies the shop's rates from the rate files into a program's part of the shared block. The
 * caller's RateSlotTable says which field and starting index receives each group of values, so one
 * routine can serve differing layouts. FillRateSlots reads everything and closes the files, then
 * writes through PutSlot and PutTextSlot, which turn a slot number counted from 1 into an element
 * index. A run without a field is skipped, which is how a table leaves out a rate.
 */
#include "standins/rate_slots.h"

#include <stdexcept>
#include <string>

#include "estimating/rate_source.h"

namespace torvane::standins {

void PutSlot(SharedBlock& block, const SlotRun& run, std::size_t n, double value, Location where) {
  if (run.field == nullptr) return;
  const layout::Field& f = *run.field;
  // Slot numbers start at 1 while run.first is the index of the first slot: with first = 10, slot
  // 3 is element 12.
  const std::size_t index = run.first + n - 1;
  switch (f.type) {
    case layout::FieldType::kFloat32:
      block.SetFloat32(f, static_cast<float>(value), index, where);
      return;
    case layout::FieldType::kInt16:
      // The double goes through CheckedInt16 before it is stored, while the float case above
      // simply narrows it.
      block.SetInt16(f, CheckedInt16(value, where), index, where);
      return;
    case layout::FieldType::kDouble:
      block.SetDouble(f, value, index, where);
      return;
    default:
      // A field of another type means that the slot table is wrong, not the rate data, hence a
      // logic_error instead of a run error.
      throw std::logic_error("rate slot " + std::string(f.name) + " is not a number");
  }
}

void PutTextSlot(SharedBlock& block, const SlotRun& run, std::size_t n, std::string_view value,
                 Location where) {
  if (run.field == nullptr) return;
  block.SetText(*run.field, value, run.first + n - 1, where);
}

namespace {

template <typename Values>
void PutAll(SharedBlock& block, const SlotRun& run, const Values& values, Location where) {
  // The values fill consecutive slots from 1, and their number comes from the container, so the
  // field needs that many elements from run.first on.
  std::size_t n = 1;
  for (const auto& v : values) PutSlot(block, run, n++, static_cast<double>(v), where);
}

// Serves both the plates and the plate sets, which share a record type but have their own slots.
// Every value here is a single one, so the slot number is 1 throughout.
void PutPlateRates(SharedBlock& block, const PlateRateSlots& slots,
                   const estimating::PlateRateRecord& r, Location where) {
  PutSlot(block, slots.divisorA, 1, r.rateDivisorA, where);
  PutSlot(block, slots.divisorB, 1, r.rateDivisorB, where);
  PutSlot(block, slots.labourRate, 1, r.labourRate, where);
  PutSlot(block, slots.efficiency, 1, r.efficiencyPercent, where);
  PutSlot(block, slots.markupA, 1, r.markupAPercent, where);
  PutSlot(block, slots.markupB, 1, r.markupBPercent, where);
  PutSlot(block, slots.hourlyAddOn, 1, r.hourlyAddOn, where);
  PutSlot(block, slots.annualCost, 1, r.annualCost, where);
}

}  // namespace

void FillRateSlots(SharedBlock& block, const PathResolver& resolver, std::string_view dataPath,
                   const RateSlotTable& t, Location where) {
  estimating::FileRateSource source(resolver, std::string(dataPath));
  const std::array<float, 6> out = source.OutFactors(where);
  // An empty TYPE.EST leaves the kinds uncosted: their rates are zeros.
  const estimating::TypesettingRates typesetting =
      source.Typesetting(where).value_or(estimating::TypesettingRates{});
  estimating::PressParameters p;
  source.LoadPressParameters(p, where);
  // All reading ends here, before the first write, so a read error leaves the block as it was.
  source.CloseAll();

  PutAll(block, t.outFactors, out, where);
  PutAll(block, t.stepRepeat, p.stepRepeat.stepRepeatParam, where);
  for (std::size_t k = 1; k <= typesetting.size(); ++k) {
    const estimating::TypesettingRateRecord& r = typesetting[k - 1];
    PutSlot(block, t.typesettingHourlyRate, k, r.hourlyRate, where);
    PutSlot(block, t.typesettingHourlyCost1, k, r.hourlyCost1, where);
    PutSlot(block, t.typesettingHourlyCost2, k, r.hourlyCost2, where);
    PutSlot(block, t.typesettingUnitsPerHour, k, r.unitsPerHour, where);
    PutSlot(block, t.typesettingMarkupB, k, r.markupBPercent, where);
    PutSlot(block, t.typesettingMarkupA, k, r.markupAPercent, where);
  }

  const estimating::PlateRateRecord& plates = p.plates;
  for (std::size_t k = 1; k <= 4; ++k) {
    PutSlot(block, t.platePrice, k, plates.plateTable[k - 1], where);
    // The table holds four prices followed by four hours: k = 1 takes the price at index 0 and the
    // hours at index 4, and k = 4 takes indexes 3 and 7.
    PutSlot(block, t.plateHours, k, plates.plateTable[k + 3], where);
    PutTextSlot(block, t.plateNames, k, plates.plateName[k - 1], where);
  }
  PutPlateRates(block, t.plates, plates, where);

  // The same record type is used differently for sets: the first three table entries are
  // impressions, and three names are taken instead of four.
  const estimating::PlateRateRecord& sets = p.plateSets;
  for (std::size_t j = 1; j <= 3; ++j) {
    PutSlot(block, t.plateSetImpressions, j, sets.plateTable[j - 1], where);
    PutTextSlot(block, t.plateSetNames, j, sets.plateName[j - 1], where);
  }
  PutPlateRates(block, t.plateSets, sets, where);

  for (std::size_t m = 1; m <= 4; ++m) {
    for (std::size_t j = 1; j <= 6; ++j) {
      // Prices are laid out column by column with a stride of 5 for 4 rows, so m = 2, j = 3 goes
      // to slot 12. Slots 5, 10, 15, 20 and 25 are not written, and the last one used is 4 + 5 * 5
      // = 29.
      PutSlot(block, t.maskPrices, m + 5 * (j - 1), p.maskPrices[m - 1][j - 1], where);
    }
  }
  PutAll(block, t.coverage, p.coverage.coverageFactor, where);

  const estimating::InkRateRecord& ink = p.ink;
  PutSlot(block, t.inkMarkupB, 1, ink.MarkupBPercent(), where);
  PutSlot(block, t.inkMarkupA, 1, ink.MarkupAPercent(), where);
  PutSlot(block, t.inkSecondSide, 1, ink.SecondSidePerMille(), where);
  PutAll(block, t.inkRunCodeFactor, ink.runCodeFactor, where);
  PutAll(block, t.inkPrice, ink.inkPrice, where);
  PutAll(block, t.inkMileage, ink.inkMileage, where);
  PutAll(block, t.inkRunCodeDivisor, ink.runCodeDivisor, where);
  PutSlot(block, t.inkWashUpInk, 1, ink.washUpInk, where);
  PutSlot(block, t.inkWashUpDivisor, 1, ink.washUpDivisor, where);

  // Parameter 3 belongs to markup B and parameter 4 to markup A, so the order is B first.
  PutSlot(block, t.paperMarkupB, 1, p.paper.paperParam3, where);
  PutSlot(block, t.paperMarkupA, 1, p.paper.paperParam4, where);
}

}  // namespace torvane::standins
