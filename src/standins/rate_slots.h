// Copies of the rate files in a program's block extension.  JOB and QUOTE
// take most of their rates from the block instead of the files; the
// dispatcher fills them there before it starts either.  Both extensions
// hold the same values at different positions, so the filling is one
// routine over a table of positions.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/path_resolver.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::standins {

// Where one group of values lies in the extension: value 1 of the group at
// element `first` of `field`, value n at element first + n - 1.  A group
// with no field is one the program does not keep.  The value is stored in
// the field's own type (a file's integer may go into a single).
struct SlotRun {
  const layout::Field* field = nullptr;
  std::size_t first = 0;
};

// The values both records of PLATES.EST hold besides their tables.
struct PlateRateSlots {
  SlotRun divisorA, divisorB, labourRate, efficiency, markupA, markupB, hourlyAddOn, annualCost;
};

struct RateSlotTable {
  SlotRun outFactors;  // OUT.EST records 2-7: OUT(1) to OUT(6)
  SlotRun stepRepeat;  // SAR.EST stepRepeatParam 1 to 13
  // TYPE.EST records 2-4: typesetting kinds 1 to 3.
  SlotRun typesettingHourlyRate, typesettingHourlyCost1, typesettingHourlyCost2,
      typesettingUnitsPerHour, typesettingMarkupB, typesettingMarkupA;
  // PLATES.EST record 2 (the plates line): plate kinds 1 to 4.
  SlotRun platePrice, plateHours, plateNames;  // plateTable 1-4, plateTable 5-8, plateName 1-4
  PlateRateSlots plates;
  // PLATES.EST record 3 (the plate sets): sizes 1 to 3.
  SlotRun plateSetImpressions, plateSetNames;  // plateTable 1-3, plateName 1-3
  PlateRateSlots plateSets;
  // MASKMAT.EST records 2-5: the price of mask m (1..4) in size j (1..6),
  // divided by 100, as value m + 5 (j - 1).
  SlotRun maskPrices;
  SlotRun coverage;  // COVERAGE.EST factors 1 to 10 ("A" to "J")
  // INK.EST record 2: the three tenths as whole percentages (halves to
  // even), then its tables from value 1.
  SlotRun inkMarkupB, inkMarkupA, inkSecondSide;
  SlotRun inkRunCodeFactor, inkPrice, inkMileage, inkRunCodeDivisor, inkWashUpInk, inkWashUpDivisor;
  // PAPER.EST record 1: paperParam 3 and 4.
  SlotRun paperMarkupB, paperMarkupA;
};

// Reads the rate files under `dataPath` as the calculation does (a missing
// or empty file gives what the calculation would take from it: zeros) and
// stores every group of `table` into `block`.
void FillRateSlots(SharedBlock& block, const PathResolver& resolver, std::string_view dataPath,
                   const RateSlotTable& table, Location where = Location::Here());

// One value of a group into its slot, in the slot's type.
void PutSlot(SharedBlock& block, const SlotRun& run, std::size_t n, double value,
             Location where = Location::Here());
void PutTextSlot(SharedBlock& block, const SlotRun& run, std::size_t n, std::string_view value,
                 Location where = Location::Here());

}  // namespace torvane::standins
