// The press parameters of a part and the plan of its press runs.
#pragma once

#include <array>

#include "estimating/calc_policy.h"
#include "estimating/rate_source.h"
#include "estimating/working_set.h"
#include "platform/run_error.h"

namespace torvane::estimating {

// PLATES, MASKMAT, SAR, COVERAGE, INK and PAPER .EST through the source:
// files found empty leave their values as an earlier part set them.
void LoadPressParameters(RateSource& rates, PressParameters& values,
                         Location where = Location::Here());

struct RunPlan {
  // 0: no press run; then `paperOnly` says whether the paper lines are
  // costed once as run 1 (job class not above 0) or nothing more is.
  int runs = 0;
  bool paperOnly = false;
  int singleRun = 0;           // 1 = the part is printed in one run
  std::array<int, 3> press{};  // [run 1..2]: the press number of the run
};

// From the part's two press numbers (0..10; another number is error 9),
// its job class and its single-run flag, joined as the policy says.
RunPlan PlanPressRuns(const PartWorkingSet& part, PressJoinRule join,
                      Location where = Location::Here());

// When the single-run flag is "Y" and the second ink class sorts above the
// first, the second is lowered to the first for the rest of the part.
void LowerInkClass(PartWorkingSet& part);

}  // namespace torvane::estimating
