// EstimatedCentreFigures: what the job ticket keeps of a costed part per
// cost centre (straight-time and overtime hours, material and the line's
// price), the figures the pass file's hours, materials and prices records
// and the ticket take.  Slots 1 to 25 are the part block's slots; 29 holds
// the step-and-repeat programming hours; 26 to 28 stay 0.
#pragma once

#include <array>

#include "estimating/cost_line.h"
#include "estimating/engine.h"
#include "estimating/working_set.h"
#include "runtime/single.h"

namespace torvane::documents {

inline constexpr int kCentreSlots = 29;

namespace centre_slot {
constexpr int Typesetting(int kind) { return kind; }  // 1..3
constexpr int Camera(int op) { return op + 3; }       // 4..9
inline constexpr int kStripping = 10;
inline constexpr int kPlatemaking = 11;
inline constexpr int kPressRun1 = 12;                  // with the paper
inline constexpr int kPressRun2 = 13;                  // with the ink of both runs
constexpr int Bindery(int slot) { return slot + 13; }  // 14..25
inline constexpr int kStepRepeat = 29;
}  // namespace centre_slot

struct EstimatedCentreFigures {
  // Index 1..29; element 0 is not used.
  std::array<Single, kCentreSlots + 1> regularHours{};
  std::array<Single, kCentreSlots + 1> overtimeHours{};
  std::array<Single, kCentreSlots + 1> material{};
  std::array<Single, kCentreSlots + 1> total{};

  void ClearHours() {
    regularHours = {};
    overtimeHours = {};
  }
  void ClearAmounts() {
    material = {};
    total = {};
  }
};

// The figures of a costed part from its lines: each centre's hours split
// into straight time H x (100 - o) / 100 and overtime H x o / 100 by the
// overtime percentage of its kind (typesetting element 1; camera,
// stripping, platemaking and step and repeat element 2; press time element
// 3; bindery element 4).
EstimatedCentreFigures FormCentreFigures(const estimating::PartWorkingSet& ws,
                                         const estimating::PartResults& results);

// The calculation's sink for the job ticket.
class CentreFigureSink : public estimating::ResultSink {
 public:
  void PartCosted(int, const estimating::PartWorkingSet& ws,
                  const estimating::PartResults& results) override {
    figures = FormCentreFigures(ws, results);
  }
  EstimatedCentreFigures figures;
};

}  // namespace torvane::documents
