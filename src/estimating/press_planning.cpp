/*
 * Loads the press parameters and decides from a part's two press numbers, single-run flag and job
 * class how many press runs it gets. PlanPressRuns and LowerInkClass both go by the first
 * character of the flag.
 */
#include "estimating/press_planning.h"

#include "estimating/part_block.h"
#include "runtime/rounding.h"

namespace torvane::estimating {

void LoadPressParameters(RateSource& rates, PressParameters& values, Location where) {
  rates.LoadPressParameters(values, where);
}

namespace {
char FlagChar(const std::string& flag) { return flag.empty() ? '\0' : flag[0]; }

int PressNumber(double stored, Location where) {
  const int press = RoundToInteger(stored, where);
  return CheckedIndex(press, 0, cost_centre::kPresses, where);
}

// A blank or empty flag splits the two rules: under kFlagIsY it does not join the runs, under the
// other rule it does, because only "N" refuses there.
bool JoinsEqualPresses(const PartWorkingSet& part, PressJoinRule join) {
  const char flag = FlagChar(part.singleRunFlag);
  return join == PressJoinRule::kFlagIsY ? flag == 'Y' : flag != 'N';
}
}  // namespace

RunPlan PlanPressRuns(const PartWorkingSet& part, PressJoinRule join, Location where) {
  const int p1 = PressNumber(part.pressNumber1, where);
  const int p2 = PressNumber(part.pressNumber2, where);
  RunPlan plan;
  if (p1 == 0 && p2 == 0) {
    plan.paperOnly = part.jobClass <= 0;
    return plan;
  }
  plan.press[1] = p1;
  // Presses 3 and 0 give one run on press 3; 3 and 3 give one run or two, as the join rule
  // decides; 3 and 5 give two.
  if (p2 == 0 || (p1 == p2 && JoinsEqualPresses(part, join))) {
    plan.runs = 1;
    plan.singleRun = 1;
    return plan;
  }
  plan.runs = 2;
  plan.press[2] = p2;
  return plan;
}

void LowerInkClass(PartWorkingSet& part) {
  // Compared as unsigned bytes, so a class above 127 sorts above the letters whether or not char
  // is signed.
  const auto u1 = static_cast<unsigned char>(part.inkClass1);
  const auto u2 = static_cast<unsigned char>(part.inkClass2);
  if (FlagChar(part.singleRunFlag) == 'Y' && u2 > u1) part.inkClass2 = part.inkClass1;
}

}  // namespace torvane::estimating
