// The figures a cost centre produces: one CostLine per line, slot,
// operation or press line, and the results of a part that the programs
// keep (CALCKAV in its shared-block tables, JOB per cost centre, QUOTE
// the line totals).  The frame clears a part's results before its centres
// run, so a line that is not costed holds zero in every figure and adds
// nothing to the totals or the price, whatever an earlier estimate left.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "estimating/rate_files.h"
#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane::estimating {

// Seven singles; money in currency units with two decimals.
struct CostLine {
  Single hours;
  Single labour;
  Single equipment;  // hourly rate x hours
  Single materials;
  Single markupA;
  Single markupB;
  Single total;
};

// The six running sums of a part.
struct PartCostTotals {
  Single markupB;
  Single markupA;
  Single materials;
  Single hours;
  Single labour;
  Single equipment;

  // Each sum increases by the line's figure (bindery, camera, press lines 1, 2
  // and 5 add all six).
  void AddAll(const CostLine& line, Location where = Location::Here());
  // Only the markups (outside lines).
  void AddMarkups(const CostLine& line, Location where = Location::Here());
  // Markups and materials (ink line, paper stock line).
  void AddMarkupsAndMaterials(const CostLine& line, Location where = Location::Here());
  // Markups, hours, labour and equipment (typesetting).
  void AddAllButMaterials(const CostLine& line, Location where = Location::Here());
};

inline constexpr int kCostLines = 6;  // 1-3 typesetting kinds, 4-6 outside "O", "E", "D"
inline constexpr int kCameraOperations = 6;
inline constexpr int kPressRuns = 2;
inline constexpr int kPressLines = 5;  // 1 plate sets, 2 plates, 3 ink, 4 paper, 5 press time
inline constexpr int kOutsideLineO = 4;
inline constexpr int kOutsideLineE = 5;
inline constexpr int kOutsideLineD = 6;

// The results of one part.  Index 0 of every table is not used, as in the
// block's tables.  Names are set only where a centre sets them; an unset
// name leaves what the program's result store already holds.
struct PartResults {
  std::array<CostLine, kCostLines + 1> costLines{};
  std::array<Single, kCostLines + 1> outsideBase{};  // lines 4-6
  std::array<CostLine, kCameraOperations + 1> cameraOperations{};
  std::array<CostLine, 13> binderySlots{};
  std::array<std::array<CostLine, kPressLines + 1>, kPressRuns + 1> pressLines{};  // [run][line]
  PartCostTotals totals;
  // The step-and-repeat hours inside line 1 of each run [run 1..2]: the job
  // ticket books them apart from the platemaking.
  std::array<Single, kPressRuns + 1> stepRepeatHours{};

  std::array<std::optional<std::string>, 13> binderySlotName;
  std::array<std::optional<std::string>, kPressRuns + 1> runPressName;
  // The press record each costed run read (all zeros for a run not
  // costed): the job ticket prints from the press the run was costed on.
  std::array<PressRateRecord, kPressRuns + 1> runPress{};
  // Camera operation names are one per operation for the whole estimate.
  std::array<std::optional<std::string>, kCameraOperations + 1> cameraOperationName;

  bool printedInOneRun = false;  // the plan's singleRun, for JOB's centre figures
  int runsCosted = 0;            // press runs whose lines were costed (0, 1 or 2)

  // Checked access (else error 9).
  CostLine& Line(int line, Location where = Location::Here());
  CostLine& CameraOperation(int op, Location where = Location::Here());
  CostLine& BinderySlot(int slot, Location where = Location::Here());
  CostLine& PressLine(int run, int line, Location where = Location::Here());
  const CostLine& Line(int line, Location where = Location::Here()) const;
  const CostLine& CameraOperation(int op, Location where = Location::Here()) const;
  const CostLine& BinderySlot(int slot, Location where = Location::Here()) const;
  const CostLine& PressLine(int run, int line, Location where = Location::Here()) const;

  // The sum of RoundToCents(total) over lines 1-6, slots 1-12, operations
  // 1-6 and press lines 1-5 of both runs: the computed price before any
  // discount.
  double SumOfRoundedTotals() const;
};

}  // namespace torvane::estimating
