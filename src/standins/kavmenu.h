// The KAVMENU stand-in: the estimate entry menu between KAVSTART and
// CALCKAV.  The shop's entry screens are not part of this installation, so
// in their place it can load the demo shop's sample job details into
// the pass file.
#pragma once

#include <string_view>

#include "shared/session.h"

namespace torvane::standins {

inline constexpr std::string_view kSampleLoaded = "THE SAMPLE JOB IS LOADED";
inline constexpr std::string_view kNoEstimate = "NO ESTIMATE - START ONE IN KAVSTART FIRST";

// Writes the sample booklet's job details into parts 1 and 2 of the
// pass file, keeping the customer data KAVSTART saved there.  False, with
// nothing written, when the pass file holds no estimate.
bool LoadSampleJob(Session& session, Location where = Location::Here());

// The menu: 1 calculate (CALCKAV), 2 load the sample job details,
// ESC back to BIDMENU.
void RunKavMenu(Session& session);

}  // namespace torvane::standins
