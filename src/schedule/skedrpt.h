// SKEDRPT, the schedule report program: the overview of machine and man
// hours per cost centre, the jobs of each cost centre per period and the
// remaining hours of one customer's jobs, from the schedule the schedule
// calculation worked out.  Started from the scheduling menu SCHEDULE and
// returning there; it writes only the two in-use values it clears.
#pragma once

#include "shared/session.h"

namespace torvane::schedule {

void RunSkedrpt(Session& session);

}  // namespace torvane::schedule
