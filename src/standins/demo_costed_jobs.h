// The demo's jobs for the variance and schedule reports: parts costed and
// closed by ACTBIL, and open parts with time on them, stored in JBFILE.EST
// after the jobs waiting to be costed.
#pragma once

#include <vector>

#include "estimating/part_block.h"
#include "platform/platform_config.h"
#include "standins/demo_data.h"

namespace torvane::standins::demo {

// The first of the twelve jobs; the customer with seven of them.
inline constexpr float kFirstCostedJob = 23911;
inline constexpr std::size_t kSevenJobCustomerIndex = 0;

// Their blocks in file order, part 1 of a job first.
std::vector<estimating::EstimatePartBlock> DemoCostedJobParts(
    const Date& date, const std::vector<DemoCustomer>& customers);

}  // namespace torvane::standins::demo
