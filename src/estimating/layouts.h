// Every record layout of the estimating subsystem, for the dump tool and
// for the tests that hold each table against its record.
#pragma once

#include <span>

#include "platform/record_layout.h"

namespace torvane::estimating {

// The part block's thirteen record kinds ("PASSB.EST/1" .. "PASSB.EST/13"),
// the rate files and the inventory files.
std::span<const layout::Layout> EstimatingLayouts();

}  // namespace torvane::estimating
