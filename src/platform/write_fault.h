// The write-fault seam of test builds.
//
// Every step that changes a data file on disk counts as one write step: a
// record written, a file synced, a journal written, put in place or
// removed.  In a test build (TORVANE_WRITE_FAULTS defined, as the asan and
// dev presets do) the environment variable TORVANE_KILL_AFTER_WRITE=n makes
// the process end with SIGKILL right after its n-th step, so tests can cut
// a real process off at every point of a save and check what recovery
// makes of it.  In other builds the steps are counted and nothing else
// happens; the variable is never read.
#pragma once

#include <cstdint>

namespace torvane {

// Counts one write step; in a test build it may end the process.
void CountWriteStep();

// Write steps this process has taken so far.
std::int64_t WriteStepCount();

// Whether this build honours TORVANE_KILL_AFTER_WRITE.
bool WriteFaultsBuiltIn();

}  // namespace torvane
