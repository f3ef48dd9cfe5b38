// The scheduling menu SCHEDULE's step before SKEDRPT: the cost-centre
// groups of the customer schedule, from the calculated schedule's capacity
// file.
#pragma once

#include <string_view>

#include "platform/path_resolver.h"
#include "shared/session.h"
#include "shared/shared_block.h"

namespace torvane::standins {

// Declares SKEDRPT's extension on `block` and fills `costCentreGroup`
// 0..45: each centre is its own group, unless period 1 of the capacity
// file names another centre 1..45 as the one whose man hours stand for it.
// With no schedule (SCHDATE.EST missing or empty, or no capacity file)
// every centre stays its own.
void FillScheduleExtension(SharedBlock& block, const PathResolver& resolver,
                           std::string_view dataPath);

// The same for the session's block and data path; SKEDRPT is always
// started (with no schedule it starts the calculation itself).
bool PrepareScheduleReport(Session& session);

}  // namespace torvane::standins
