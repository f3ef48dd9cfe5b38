// DEVRPT1, the variance report program: estimated against actual hours and
// costs of the jobs the costing menu lists, printed by job or by cost
// centre within jobs, in the regular or the wide layout.  It holds the job
// file for the whole run, writes no data file and returns to COST.
#pragma once

#include "shared/session.h"

namespace torvane::costing::devrpt {

void RunDevrpt1(Session& session);

}  // namespace torvane::costing::devrpt
