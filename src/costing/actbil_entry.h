// The actual-material entry screens: choice 1 of the material menu walks
// the series of screens (outside work, camera, stripping, stripping
// materials, platemaking, paper, ink, varnish, bindery), each showing what
// the estimate planned and what was actually used, line by line, and ends
// with an actual material amount in every slot they cover.  The caller then
// goes to pricing and billing.
#pragma once

#include <functional>

#include "costing/actbil_entry_navigation.h"
#include "costing/actbil_run.h"

namespace torvane::costing::actbil {

// What the series did, for the tests that follow its way: each screen as
// it is drawn, each rule as it is applied.
struct EntryTrace {
  std::function<void(const EntryPlace&)> screenShown;
  std::function<void(int rule)> ruleApplied;
};

void EnterActualMaterials(ActbilRun& run);
void EnterActualMaterials(ActbilRun& run, const EntryTrace& trace);

// The prompt-line steps the screens share.
// Row 23: "<ENTER>=NO CHANGE, F2=SAME AS ESTIMATE" over columns 1 to 70.
void PromptSameAsEstimate(ActbilRun& run, Location where = Location::Here());
// Row 23, columns 1 to 79 blank.
void ClearPromptLine(ActbilRun& run, Location where = Location::Here());
// Row 23 the section keys; the cursor after them for the answer.
void PromptSectionKeys(ActbilRun& run, Location where = Location::Here());

}  // namespace torvane::costing::actbil
