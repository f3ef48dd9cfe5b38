// The system date and the programs' pauses.
#pragma once

#include <functional>
#include <string>

#include "platform/platform_config.h"

namespace torvane {

// Today's local date, or config.fixedDate when set.
Date SystemDate(const PlatformConfig& config);

// A date as the system date text "MM-DD-YYYY" (DOS DATE$).
std::string DateText(const Date& date);

// SystemDate as "MM-DD-YYYY".
std::string SystemDateText(const PlatformConfig& config);

// The programs' "count to N" delays: a count of 2000 is about one second,
// times config.pauseScale (0: returns at once).  A count below 1 or not
// finite is no pause.
void PauseForCount(double count, const PlatformConfig& config);

// Runs before every pause that waits (the terminal draws the screen then:
// a message shown for a count must be seen).  Empty: nothing runs.
void SetPauseHook(std::function<void()> hook);

}  // namespace torvane
