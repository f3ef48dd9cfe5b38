// The rate values the job ticket and the quote take from the shared block.
// The program that starts JOB or QUOTE copies the rate files' values into
// that program's extension; the program's calculation reads them back as
// the rate records the cost centres know.  Each extension keeps the same
// values at its own positions, so the positions are data (RateSlots) and
// one routine each way serves both: StoreBlockRates for the filling step,
// LoadBlockRates for the calculation's source.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "documents/extension_index.h"
#include "estimating/rate_source.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// One value's place in an extension: an element of a field.  No field: the
// extension keeps no such value; it reads as 0 and is not stored.
struct BlockSlot {
  const layout::Field* field = nullptr;
  std::size_t index = 0;
};

constexpr BlockSlot At(const layout::Field& f, std::size_t index = 0) { return {&f, index}; }

// Slots in consecutive elements of `f` from element `first` on.
template <std::size_t N>
constexpr void Consecutive(std::array<BlockSlot, N>& slots, const layout::Field& f,
                           std::size_t first) {
  for (std::size_t i = 0; i < N; ++i) slots[i] = At(f, first + i);
}

// Where an extension keeps each rate value.
struct RateSlots {
  std::array<BlockSlot, 6> out;  // OUT(1..6)

  struct Typesetting {
    BlockSlot hourlyRate, hourlyCost1, hourlyCost2, unitsPerHour, markupBPercent, markupAPercent;
  };
  std::array<Typesetting, 3> typesetting;  // kinds 1..3

  struct Plates {
    BlockSlot annualCost, rateDivisorA, rateDivisorB, labourRate, hourlyAddOn;
    BlockSlot efficiencyPercent, markupAPercent, markupBPercent;
    std::array<BlockSlot, 8> plateTable;
    std::array<BlockSlot, 4> plateName;  // text slots
  };
  Plates plates;     // PLATES.EST record 2, the plates line
  Plates plateSets;  // record 3, the plate sets

  std::array<std::array<BlockSlot, 6>, 4> maskPrices;  // [mask 1..4][price 1..6], maskPrice / 100
  BlockSlot stepRepeatAnnualCost;
  std::array<BlockSlot, 13> stepRepeat;  // stepRepeatParam 1..13
  std::array<BlockSlot, 10> coverage;    // the letters "A".."J"

  struct Ink {
    std::array<BlockSlot, 4> runCodeFactor;
    std::array<BlockSlot, 8> inkPrice;
    std::array<BlockSlot, 4> runCodeDivisor;
    std::array<BlockSlot, 8> inkMileage;
    // The tenths values as whole numbers, as the calculation uses them.
    BlockSlot markupBPercent, markupAPercent, secondSidePerMille;
    BlockSlot washUpInk, washUpDivisor;
  };
  Ink ink;

  BlockSlot paperMarkupBPercent, paperMarkupAPercent;  // PAPER.EST paperParam 3 and 4
};

// The tables the two extensions lay out alike: typesetting kind k at
// element k of each of the six tables; mask j at price i at MaskPriceIndex;
// the ink tables from element 1.
struct TypesettingTables {
  const layout::Field& hourlyRate;
  const layout::Field& hourlyCost1;
  const layout::Field& hourlyCost2;
  const layout::Field& unitsPerHour;
  const layout::Field& markupBPercent;
  const layout::Field& markupAPercent;
};
struct InkTables {
  const layout::Field& runCodeFactor;
  const layout::Field& inkPrice;
  const layout::Field& runCodeDivisor;
  const layout::Field& inkMileage;
};
constexpr void TableSlots(RateSlots& s, const TypesettingTables& t, const layout::Field& maskPrices,
                          const InkTables& ink) {
  for (std::size_t k = 1; k <= 3; ++k) {
    RateSlots::Typesetting& r = s.typesetting[k - 1];
    r = {At(t.hourlyRate, k),   At(t.hourlyCost1, k),    At(t.hourlyCost2, k),
         At(t.unitsPerHour, k), At(t.markupBPercent, k), At(t.markupAPercent, k)};
  }
  for (int m = 1; m <= 4; ++m) {
    for (int i = 1; i <= 6; ++i) {
      s.maskPrices[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(i - 1)] =
          At(maskPrices, MaskPriceIndex(m, i));
    }
  }
  Consecutive(s.ink.runCodeFactor, ink.runCodeFactor, 1);
  Consecutive(s.ink.inkPrice, ink.inkPrice, 1);
  Consecutive(s.ink.runCodeDivisor, ink.runCodeDivisor, 1);
  Consecutive(s.ink.inkMileage, ink.inkMileage, 1);
}

// The values, as the rate files' readers give them and the centres read them.
struct BlockRates {
  std::array<float, 6> out{};
  estimating::TypesettingRates typesetting{};
  // Everything but the paper price column and the sheets per unit, which
  // only the inventory's price lookup reads.
  estimating::PressParameters press;
};

// The values as the calculation reads them from the rate files under
// `dataPath` (a missing or empty file gives what the calculation would take
// from it: zeros), for the step that fills an extension.
BlockRates RatesFromFiles(const PathResolver& resolver, std::string_view dataPath,
                          Location where = Location::Here());

// Puts every value the extension has a slot for into the block.  A value
// an integer slot cannot hold is error 6, raised before anything is stored.
void StoreBlockRates(SharedBlock& block, const RateSlots& slots, const BlockRates& rates,
                     Location where = Location::Here());

// Takes the values back out.  A slot an integer of the records takes its
// value from is rounded to the nearest whole number (halves to even); one
// it cannot hold is error 6.
BlockRates LoadBlockRates(const SharedBlock& block, const RateSlots& slots,
                          Location where = Location::Here());

// The calculation's rate source over values from the block: OUT, the
// typesetting rates (always to be had) and the press parameters come from
// `rates`; the bindery, camera and press records are read from BINDERY.EST,
// CAMERA.EST and PRESS.EST under the data path (BINDERY.EST for reading,
// other writers denied; the other two in `cameraPressMode`), a missing file
// as `ifMissing` says.
class BlockRateSource : public estimating::RateSource {
 public:
  BlockRateSource(const PathResolver& resolver, std::string dataPath, BlockRates rates,
                  ShareMode cameraPressMode, IfMissing ifMissing);

  std::array<float, 6> OutFactors(Location where = Location::Here()) override;
  void BeginPart(Location where = Location::Here()) override;
  estimating::BinderyRateRecord Bindery(int operation, Location where = Location::Here()) override;
  std::optional<estimating::TypesettingRates> Typesetting(
      Location where = Location::Here()) override;
  bool OpenCamera(Location where = Location::Here()) override;
  estimating::CameraRateRecord Camera(int operation, Location where = Location::Here()) override;
  void LoadPressParameters(estimating::PressParameters& values,
                           Location where = Location::Here()) override;
  estimating::PressRateRecord Press(int press, Location where = Location::Here()) override;

  // Closes the three files (before a hand-over, and after each run).
  void CloseAll() { files_.CloseAll(); }
  const BlockRates& rates() const { return rates_; }

 private:
  BlockRates rates_;
  estimating::FileRateSource files_;
};

}  // namespace torvane::documents
