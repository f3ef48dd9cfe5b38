// ACTBIL, the job-costing program: started by the job-costing menu COST
// with its rates in the shared block, it finds the open job parts in the
// job file, lets the user pick one by job number, takes its actual
// materials (or the estimated ones as actual), then prices, bills and
// closes it, part after part, until the user leaves for COST.
#pragma once

#include <functional>

#include "costing/actbil_run.h"
#include "shared/session.h"

namespace torvane::costing::actbil {

// The steps of the run that other parts of the program own, called at
// their fixed places.  Each returns to the job prompt (or hands over).
struct ActbilSteps {
  // Right after the job file is opened, before the open parts are listed:
  // finishes or undoes a close that an earlier run left half-done.
  std::function<void(ActbilRun&)> recoverInterruptedClose;
  // Choice 1 of the material menu: the entry screens, from the first one.
  // Pricing and billing follow when they end.
  std::function<void(ActbilRun&)> enterActualMaterials;
  // Pricing and billing of the part in the working set, and what follows
  // it (the completion report, the totals, the posting, the save).
  std::function<void(ActbilRun&)> priceAndBillPart;
};

// The program's own steps.
ActbilSteps DefaultActbilSteps();

// The whole program, error screen included (every run-time error shows
// ACTBIL's error screen and hands over to COST).
void RunActbil(Session& session);
void RunActbil(Session& session, const ActbilSteps& steps);

// The two-line menu after a part was chosen.  ESC returns to the job
// prompt; "1" runs the entry screens and then pricing; "2" takes the
// estimated materials of slots 1 to 28 as actual and goes to pricing.
void ChooseMaterialEntry(ActbilRun& run, const ActbilSteps& steps);

// ESC at the job prompt: the run's total on the printer when the results
// are printed, then COST.
[[noreturn]] void EndCosting(ActbilRun& run);

}  // namespace torvane::costing::actbil
