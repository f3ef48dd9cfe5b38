// ScheduleExtension: SKEDRPT's extension of the shared block (positions 124
// to 307).  The scheduling menu program that starts SKEDRPT fills it;
// SKEDRPT only reads it.
#pragma once

#include <cstddef>

#include "platform/record_layout.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::schedule {

inline constexpr std::size_t kScheduleExtensionLength = 308;

namespace extension {
// Element c (0..45): the cost centre under whose row centre c's hours
// appear in the customer schedule.
inline constexpr layout::Field kCostCentreGroup = layout::Float32("costCentreGroup", 124, 46);
}  // namespace extension

// The extension as a table, for the layout check and the dump.
const layout::Layout& ScheduleExtensionLayout();

// Whether the customer schedule lists centre `c2` under centre `c` (both
// 1..45): c2 is c, or its `costCentreGroup` element is c.  A group value
// outside 1..45 (or not a whole number) groups it under nothing.
bool GroupedUnder(const SharedBlock& block, int c2, int c, Location where = Location::Here());

}  // namespace torvane::schedule
