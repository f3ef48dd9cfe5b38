/*
 * Adds finished cost lines to a part's running sums and gives range-checked access to its result
 * tables. The centres fill a line through an accessor and then pass it to one of the Add methods.
 * The computed price is formed separately, from the lines' totals and not from the running sums.
 */
#include "estimating/cost_line.h"

#include <cstddef>

#include "runtime/rounding.h"

namespace torvane::estimating {

// The Add methods build on one another, so a line goes to just one of them; a second call would
// count its markups twice. The line's total enters no sum.
void PartCostTotals::AddAll(const CostLine& line, Location where) {
  AddAllButMaterials(line, where);
  materials = Single(materials + line.materials, where);
}

void PartCostTotals::AddMarkups(const CostLine& line, Location where) {
  markupB = Single(markupB + line.markupB, where);
  markupA = Single(markupA + line.markupA, where);
}

void PartCostTotals::AddMarkupsAndMaterials(const CostLine& line, Location where) {
  AddMarkups(line, where);
  materials = Single(materials + line.materials, where);
}

void PartCostTotals::AddAllButMaterials(const CostLine& line, Location where) {
  AddMarkups(line, where);
  hours = Single(hours + line.hours, where);
  labour = Single(labour + line.labour, where);
  equipment = Single(equipment + line.equipment, where);
}

namespace {
// The check comes before the cast, since a negative int would turn into a huge size_t. Passing
// `where` on ties the check to the caller's place.
std::size_t At(int index, int low, int high, Location where) {
  return static_cast<std::size_t>(CheckedIndex(index, low, high, where));
}
}  // namespace

CostLine& PartResults::Line(int line, Location where) {
  return costLines[At(line, 1, kCostLines, where)];
}
CostLine& PartResults::CameraOperation(int op, Location where) {
  return cameraOperations[At(op, 1, kCameraOperations, where)];
}
CostLine& PartResults::BinderySlot(int slot, Location where) {
  // The bound 12 also stands in the const twin and in SumOfRoundedTotals, and the table has 13
  // entries; they change together.
  return binderySlots[At(slot, 1, 12, where)];
}
CostLine& PartResults::PressLine(int run, int line, Location where) {
  return pressLines[At(run, 1, kPressRuns, where)][At(line, 1, kPressLines, where)];
}
const CostLine& PartResults::Line(int line, Location where) const {
  return costLines[At(line, 1, kCostLines, where)];
}
const CostLine& PartResults::CameraOperation(int op, Location where) const {
  return cameraOperations[At(op, 1, kCameraOperations, where)];
}
const CostLine& PartResults::BinderySlot(int slot, Location where) const {
  return binderySlots[At(slot, 1, 12, where)];
}
const CostLine& PartResults::PressLine(int run, int line, Location where) const {
  return pressLines[At(run, 1, kPressRuns, where)][At(line, 1, kPressLines, where)];
}

// Rounds each total before adding: two totals of 10.004 give 20.00, where rounding their sum would
// give 20.01.
double PartResults::SumOfRoundedTotals() const {
  double sum = 0;
  for (int i = 1; i <= kCostLines; ++i) sum += RoundToCents(Line(i).total);
  for (int s = 1; s <= 12; ++s) sum += RoundToCents(BinderySlot(s).total);
  for (int op = 1; op <= kCameraOperations; ++op) sum += RoundToCents(CameraOperation(op).total);
  for (int run = 1; run <= kPressRuns; ++run) {
    for (int line = 1; line <= kPressLines; ++line) sum += RoundToCents(PressLine(run, line).total);
  }
  return sum;
}

}  // namespace torvane::estimating
