#include "documents/centre_figures.h"

#include <cstddef>

namespace torvane::documents {

namespace {

using estimating::CostLine;

// Adds hours H split by overtime percentage o, a material amount and a
// total to slot `slot`.  Each share is formed in double from the stored
// figures and stored as a single.
class Figures {
 public:
  explicit Figures(EstimatedCentreFigures& f) : f_(f) {}

  void AddHours(int slot, double hours, double overtimePercent) {
    const auto i = static_cast<std::size_t>(slot);
    f_.regularHours[i] = f_.regularHours[i] + hours * (100 - overtimePercent) / 100;
    f_.overtimeHours[i] = f_.overtimeHours[i] + hours * overtimePercent / 100;
  }
  void AddAmounts(int slot, double material, double total) {
    const auto i = static_cast<std::size_t>(slot);
    f_.material[i] = f_.material[i] + material;
    f_.total[i] = f_.total[i] + total;
  }
  void AddLine(int slot, const CostLine& line, double overtimePercent) {
    AddHours(slot, line.hours, overtimePercent);
    AddAmounts(slot, line.materials, line.total);
  }

 private:
  EstimatedCentreFigures& f_;
};

}  // namespace

EstimatedCentreFigures FormCentreFigures(const estimating::PartWorkingSet& ws,
                                         const estimating::PartResults& r) {
  EstimatedCentreFigures out;
  Figures f(out);
  const double typesettingOvertime = ws.overtimePercent[0];
  const double prepOvertime = ws.overtimePercent[1];
  const double pressOvertime = ws.overtimePercent[2];
  const double binderyOvertime = ws.overtimePercent[3];

  for (int k = 1; k <= 3; ++k) {
    // Typesetting has no material: only its hours and its price.
    const CostLine& line = r.Line(k);
    f.AddHours(centre_slot::Typesetting(k), line.hours, typesettingOvertime);
    f.AddAmounts(centre_slot::Typesetting(k), 0, line.total);
  }
  for (int op = 1; op <= estimating::kCameraOperations; ++op) {
    f.AddLine(centre_slot::Camera(op), r.CameraOperation(op), prepOvertime);
  }
  for (int run = 1; run <= estimating::kPressRuns; ++run) {
    f.AddLine(centre_slot::kStripping, r.PressLine(run, 2), prepOvertime);
    const CostLine& plateSets = r.PressLine(run, 1);
    const double stepRepeat = r.stepRepeatHours[static_cast<std::size_t>(run)];
    f.AddHours(centre_slot::kPlatemaking, plateSets.hours - stepRepeat, prepOvertime);
    f.AddAmounts(centre_slot::kPlatemaking, plateSets.materials, plateSets.total);
    f.AddHours(centre_slot::kStepRepeat, stepRepeat, prepOvertime);
  }
  const CostLine& paper = r.PressLine(1, 4);
  const CostLine& time1 = r.PressLine(1, 5);
  f.AddHours(centre_slot::kPressRun1, time1.hours, pressOvertime);
  f.AddAmounts(centre_slot::kPressRun1, paper.materials, paper.total + time1.total);
  // A part printed in one run has no line 5 on run 2; its figures stay 0.
  const CostLine& time2 = r.PressLine(2, 5);
  f.AddHours(centre_slot::kPressRun2, time2.hours, pressOvertime);
  f.AddAmounts(centre_slot::kPressRun2,
               double(r.PressLine(1, 3).materials) + double(r.PressLine(2, 3).materials),
               double(r.PressLine(1, 3).total) + double(r.PressLine(2, 3).total) + time2.total);
  for (int slot = 1; slot <= estimating::kBinderySlots; ++slot) {
    f.AddLine(centre_slot::Bindery(slot), r.BinderySlot(slot), binderyOvertime);
  }
  return out;
}

}  // namespace torvane::documents
