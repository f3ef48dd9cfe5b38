// Every record layout ACTBIL owns, for the dump tool and for the tests that
// hold each table against its record.
#pragma once

#include <span>

#include "platform/record_layout.h"

namespace torvane::costing::actbil {

// The block extension CostingExtension and DEPTTOT.EST (record 1 and the
// department records).
std::span<const layout::Layout> ActbilLayouts();

}  // namespace torvane::costing::actbil
