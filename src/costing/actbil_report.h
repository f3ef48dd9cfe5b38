// The completion report: for every part closed while the results are
// printed, a block of lines with what was estimated and what was used, in
// hours and materials, and the final price; the blocks of a run follow each
// other on continuous paper, with a page heading at the start and after
// every page eject.
#pragma once

#include "costing/actbil_run.h"
#include "platform/run_error.h"

namespace torvane::costing::actbil {

// The block of the part in the working set, as one printout handed over at
// its end, each statement under the printer-error prompt.  "A" at the
// prompt abandons the rest of the block (and the printout) and returns, as
// the close goes on without it; the run's total grows by the final price
// only when the abort came after the figures' line.  The lines of the page
// are counted in the run across printouts: after the block during which
// they pass 50 the page eject follows and the next block starts a page.
void PrintCompletionReport(ActbilRun& run, Location where = Location::Here());

}  // namespace torvane::costing::actbil
