/*
 * Gives the cost centres range-checked reads of the part's working set, using the 1-based numbers
 * of the costing rules. Most accessors pass each number through one helper that checks it and
 * shifts it to the array's base; the side values are stored unshifted and are checked directly.
 * The accessors change nothing, so the part has to be loaded first.
 */
#include "estimating/working_set.h"

#include <cstddef>

namespace torvane::estimating {

namespace {
// Subtracting the low bound gives the offset: 3 in the range 1 to 3 becomes 2, while a range
// starting at 0 is left unshifted.
std::size_t At(int index, int low, int high, Location where) {
  return static_cast<std::size_t>(CheckedIndex(index, low, high, where) - low);
}
}  // namespace

// An empty string or a single blank also sorts below two blanks and so counts as no ink.
bool IsInkCode(const std::string& code) { return code > std::string(2, ' '); }

int PartWorkingSet::Flag(int j, Location where) const {
  // The row comes from the part loaded last, so the same digit can answer differently after
  // another part is loaded.
  const auto& flags = operationFlags[At(part, 0, 3, where)];
  return flags[At(j, 0, kOperationFlagDigits, where)];
}

const WorkingBinderySlot& PartWorkingSet::Slot(int s, Location where) const {
  return binderySlots[At(s, 1, kBinderySlots, where)];
}

const WorkingOutsideItem& PartWorkingSet::Item(int i, Location where) const {
  return items[At(i, 1, kOutsideItems, where)];
}

double PartWorkingSet::CameraWork(int op, int size, int item, Location where) const {
  return cameraWork[At(op, 1, 6, where)][At(size, 1, 3, where)][At(item, 1, 6, where)];
}

double PartWorkingSet::CameraFactor(int op, int size, Location where) const {
  return cameraFactors[At(op, 1, 6, where)][At(size, 1, 3, where)];
}

int PartWorkingSet::PlateSetCount(int run, int size, Location where) const {
  return plateSetCounts[At(run, 1, 2, where)][At(size, 1, 3, where)];
}

int PartWorkingSet::PlateKindCount(int run, int kind, Location where) const {
  return plateKindCounts[At(run, 1, 2, where)][At(kind, 1, 4, where)];
}

double PartWorkingSet::MaskCount(int mask, int item, Location where) const {
  return maskCounts[At(mask, 1, 4, where)][At(item, 1, 6, where)];
}

int PartWorkingSet::StrippingCount(int i, Location where) const {
  return strippingCounts[At(i, 1, 16, where)];
}

int PartWorkingSet::Colours(int run, Location where) const {
  return inkCount[At(run, 1, 2, where)];
}

int PartWorkingSet::RunCodeFlag(int run, Location where) const {
  return IsInkCode(runCode[At(run, 1, 2, where)]) ? 1 : 0;
}

// Four colours with a run code set give 5; with a blank code they give 4.
int PartWorkingSet::SideUnits(int run, Location where) const {
  return Colours(run, where) + RunCodeFlag(run, where);
}

double PartWorkingSet::RunPlates(int run, Location where) const {
  // No shift here: the array has three elements with 0 unused, so run 2 is element 2.
  return side.runPlates[static_cast<std::size_t>(CheckedIndex(run, 1, 2, where))];
}

double PartWorkingSet::PlateSets(int size, Location where) const {
  return side.plateSets[static_cast<std::size_t>(CheckedIndex(size, 1, 3, where))];
}

}  // namespace torvane::estimating
