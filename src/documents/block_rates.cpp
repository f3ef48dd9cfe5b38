/*
 * Moves rate values between the estimating records and the shared block, and serves them to the
 * calculation. RatesFromFiles reads the rate files into a BlockRates, StoreBlockRates writes it
 * out through a table of slots, and LoadBlockRates rebuilds it from such a table. Both directions
 * run through ForEachRate, which pairs slot and value in one place, so that storing and loading
 * cannot disagree about which slot belongs to which value. BlockRateSource answers from the loaded
 * rates and passes bindery, camera and press reads on to a file source.
 */
#include "documents/block_rates.h"

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace torvane::documents {

namespace {

using estimating::InkRateRecord;
using estimating::PlateRateRecord;

// An ink tenths field that the block keeps as the whole number the
// calculation uses (the reader's rounding, halves to even).
template <typename Record>
struct TenthsAsWhole {
  Record& record;
  // Loading writes through tenths and storing reads through whole, so a round trip is not exact:
  // 125 tenths is stored as 12 and comes back as 120.
  std::int16_t InkRateRecord::*tenths;
  int (InkRateRecord::*whole)() const;
};

// Each rate value paired with its slot, for both directions.
template <typename Rates, typename Visit>
void ForEachRate(const RateSlots& s, Rates& r, Visit& v) {
  // Rates is const when storing and mutable when loading. The auto& references below carry that
  // through, and the value's type then picks the overload of v that converts it. A value added to
  // this function is covered in both directions.
  for (std::size_t i = 0; i < 6; ++i) v(s.out[i], r.out[i]);
  for (std::size_t k = 0; k < 3; ++k) {
    const RateSlots::Typesetting& t = s.typesetting[k];
    auto& rec = r.typesetting[k];
    v(t.hourlyRate, rec.hourlyRate);
    v(t.hourlyCost1, rec.hourlyCost1);
    v(t.hourlyCost2, rec.hourlyCost2);
    v(t.unitsPerHour, rec.unitsPerHour);
    v(t.markupBPercent, rec.markupBPercent);
    v(t.markupAPercent, rec.markupAPercent);
  }
  auto& press = r.press;
  const auto plates = [&](const RateSlots::Plates& p, auto& rec) {
    v(p.annualCost, rec.annualCost);
    v(p.rateDivisorA, rec.rateDivisorA);
    v(p.rateDivisorB, rec.rateDivisorB);
    v(p.labourRate, rec.labourRate);
    v(p.hourlyAddOn, rec.hourlyAddOn);
    v(p.efficiencyPercent, rec.efficiencyPercent);
    v(p.markupAPercent, rec.markupAPercent);
    v(p.markupBPercent, rec.markupBPercent);
    for (std::size_t i = 0; i < 8; ++i) v(p.plateTable[i], rec.plateTable[i]);
    for (std::size_t i = 0; i < 4; ++i) v(p.plateName[i], rec.plateName[i]);
  };
  plates(s.plates, press.plates);
  plates(s.plateSets, press.plateSets);
  for (std::size_t m = 0; m < 4; ++m) {
    for (std::size_t j = 0; j < 6; ++j) v(s.maskPrices[m][j], press.maskPrices[m][j]);
  }
  v(s.stepRepeatAnnualCost, press.stepRepeat.annualCost);
  for (std::size_t i = 0; i < 13; ++i) v(s.stepRepeat[i], press.stepRepeat.stepRepeatParam[i]);
  for (std::size_t n = 0; n < 10; ++n) v(s.coverage[n], press.coverage.coverageFactor[n]);
  auto& ink = press.ink;
  for (std::size_t i = 0; i < 4; ++i) v(s.ink.runCodeFactor[i], ink.runCodeFactor[i]);
  for (std::size_t i = 0; i < 8; ++i) v(s.ink.inkPrice[i], ink.inkPrice[i]);
  for (std::size_t i = 0; i < 4; ++i) v(s.ink.runCodeDivisor[i], ink.runCodeDivisor[i]);
  for (std::size_t i = 0; i < 8; ++i) v(s.ink.inkMileage[i], ink.inkMileage[i]);
  using Ink = std::remove_reference_t<decltype(ink)>;
  // These three go through the wrapper because the slot holds whole units and the record tenths;
  // passing the bare field would put a number ten times too large into the block.
  v(s.ink.markupBPercent,
    TenthsAsWhole<Ink>{ink, &InkRateRecord::markupBTenths, &InkRateRecord::MarkupBPercent});
  v(s.ink.markupAPercent,
    TenthsAsWhole<Ink>{ink, &InkRateRecord::markupATenths, &InkRateRecord::MarkupAPercent});
  v(s.ink.secondSidePerMille,
    TenthsAsWhole<Ink>{ink, &InkRateRecord::secondSideTenths, &InkRateRecord::SecondSidePerMille});
  v(s.ink.washUpInk, ink.washUpInk);
  v(s.ink.washUpDivisor, ink.washUpDivisor);
  v(s.paperMarkupBPercent, press.paper.paperParam3);
  v(s.paperMarkupAPercent, press.paper.paperParam4);
}

// A slot's value as a number, whatever its type.
double SlotValue(const SharedBlock& block, const BlockSlot& slot, Location where) {
  // The field is dereferenced unchecked, so a caller must first rule out a slot without one, as
  // Load::Get does.
  const layout::Field& f = *slot.field;
  switch (f.type) {
    case layout::FieldType::kFloat32:
      return block.Float32(f, slot.index, where);
    case layout::FieldType::kInt16:
      return block.Int16(f, slot.index, where);
    case layout::FieldType::kDouble:
      return block.Double(f, slot.index, where);
    default:
      throw std::logic_error("rate slot " + std::string(f.name) + " is not a number");
  }
}

// Converts every value first, so that a value a slot cannot hold stops the
// step before the block changes.
struct Store {
  const SharedBlock& block;
  Location where;
  // Both lists point at the caller's slots, and texts also at strings inside the rates, so a Store
  // must not outlive the RateSlots and BlockRates it visited.
  std::vector<std::pair<const BlockSlot*, double>> values;
  std::vector<std::pair<const BlockSlot*, const std::string*>> texts;

  void Put(const BlockSlot& slot, double value) {
    if (slot.field == nullptr) return;
    // The slot's type decides the conversion here, not the record's: 7.5 bound for an integer slot
    // becomes 8, and 40000 raises error 6.
    if (slot.field->type == layout::FieldType::kInt16) value = CheckedInt16(value, where);
    if (slot.field->type == layout::FieldType::kFloat32) value = torvane::Single(value, where);
    values.emplace_back(&slot, value);
  }
  void operator()(const BlockSlot& slot, const float& value) { Put(slot, value); }
  void operator()(const BlockSlot& slot, const std::int16_t& value) { Put(slot, value); }
  void operator()(const BlockSlot& slot, const double& value) { Put(slot, value); }
  void operator()(const BlockSlot& slot, const torvane::Single& value) { Put(slot, value); }
  void operator()(const BlockSlot& slot, const TenthsAsWhole<const InkRateRecord>& t) {
    Put(slot, (t.record.*t.whole)());
  }
  void operator()(const BlockSlot& slot, const std::string& text) {
    if (slot.field != nullptr) texts.emplace_back(&slot, &text);
  }
};

// Reads each slot as a double, then converts it to the type of the record field it fills. A slot
// without a field leaves the record's initial value in place, which is why Get reports whether it
// read anything.
struct Load {
  const SharedBlock& block;
  Location where;

  bool Get(const BlockSlot& slot, double& value) {
    if (slot.field == nullptr) return false;
    value = SlotValue(block, slot, where);
    return true;
  }
  void operator()(const BlockSlot& slot, float& out) {
    double v = 0;
    if (Get(slot, v)) out = static_cast<float>(v);
  }
  void operator()(const BlockSlot& slot, std::int16_t& out) {
    double v = 0;
    if (Get(slot, v)) out = CheckedInt16(v, where);
  }
  void operator()(const BlockSlot& slot, double& out) {
    double v = 0;
    if (Get(slot, v)) out = v;
  }
  void operator()(const BlockSlot& slot, torvane::Single& out) {
    double v = 0;
    if (Get(slot, v)) out = torvane::Single(v, where);
  }
  void operator()(const BlockSlot& slot, const TenthsAsWhole<InkRateRecord>& t) {
    double v = 0;
    // The slot is rounded to a whole number before scaling, so 15 gives 150 tenths. The outer
    // check covers the product: 3277 fits a 16-bit integer, but 32770 does not and raises error 6.
    if (Get(slot, v)) t.record.*t.tenths = CheckedInt16(CheckedInt16(v, where) * 10.0, where);
  }
  void operator()(const BlockSlot& slot, std::string& text) {
    if (slot.field != nullptr) text = block.Text(*slot.field, slot.index, where);
  }
};

}  // namespace

BlockRates RatesFromFiles(const PathResolver& resolver, std::string_view dataPath, Location where) {
  estimating::FileRateSource source(resolver, std::string(dataPath));
  BlockRates rates;
  rates.out = source.OutFactors(where);
  // An empty TYPE.EST leaves the kinds uncosted: their rates are zeros.
  rates.typesetting = source.Typesetting(where).value_or(estimating::TypesettingRates{});
  source.LoadPressParameters(rates.press, where);
  source.CloseAll();
  return rates;
}

void StoreBlockRates(SharedBlock& block, const RateSlots& slots, const BlockRates& rates,
                     Location where) {
  Store store{block, where, {}, {}};
  ForEachRate(slots, rates, store);
  for (const auto& [slot, value] : store.values) {
    const layout::Field& f = *slot->field;
    switch (f.type) {
      case layout::FieldType::kFloat32:
        // Put has already brought the value to the slot's range and precision, so this cast and
        // the integer one below lose nothing.
        block.SetFloat32(f, static_cast<float>(value), slot->index, where);
        break;
      case layout::FieldType::kInt16:
        block.SetInt16(f, static_cast<std::int16_t>(value), slot->index, where);
        break;
      case layout::FieldType::kDouble:
        block.SetDouble(f, value, slot->index, where);
        break;
      default:
        throw std::logic_error("rate slot " + std::string(f.name) + " is not a number");
    }
  }
  for (const auto& [slot, text] : store.texts) {
    block.SetText(*slot->field, *text, slot->index, where);
  }
}

BlockRates LoadBlockRates(const SharedBlock& block, const RateSlots& slots, Location where) {
  BlockRates rates;
  Load load{block, where};
  ForEachRate(slots, rates, load);
  return rates;
}

BlockRateSource::BlockRateSource(const PathResolver& resolver, std::string dataPath,
                                 BlockRates rates, ShareMode cameraPressMode, IfMissing ifMissing)
    : rates_(std::move(rates)), files_(resolver, std::move(dataPath), cameraPressMode, ifMissing) {}

std::array<float, 6> BlockRateSource::OutFactors(Location) { return rates_.out; }

void BlockRateSource::BeginPart(Location where) { files_.BeginPart(where); }

estimating::BinderyRateRecord BlockRateSource::Bindery(int operation, Location where) {
  return files_.Bindery(operation, where);
}

std::optional<estimating::TypesettingRates> BlockRateSource::Typesetting(Location) {
  // The optional is always filled, even if TYPE.EST was empty when the rates were read:
  // RatesFromFiles turned that case into zero rates, so the calculation sees zeros and not an
  // absence.
  return rates_.typesetting;
}

bool BlockRateSource::OpenCamera(Location where) { return files_.OpenCamera(where); }

estimating::CameraRateRecord BlockRateSource::Camera(int operation, Location where) {
  return files_.Camera(operation, where);
}

void BlockRateSource::LoadPressParameters(estimating::PressParameters& values, Location where) {
  // Replaces the caller's whole structure, so anything set in it earlier is lost. The press file
  // is still opened, because the records Press returns come from it and not from the block.
  values = rates_.press;
  files_.OpenPressFile(where);
}

estimating::PressRateRecord BlockRateSource::Press(int press, Location where) {
  return files_.Press(press, where);
}

}  // namespace torvane::documents
