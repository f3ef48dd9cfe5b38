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

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace torvane {

// Counts one write step; in a test build it may end the process.
void CountWriteStep();

// Write steps this process has taken so far.
std::int64_t WriteStepCount();

// Whether this build honours TORVANE_KILL_AFTER_WRITE and the two faults
// below (elsewhere they do nothing).
bool WriteFaultsBuiltIn();

// The next record write stores only its first `bytes` bytes, then fails
// with `error` (ENOSPC: the disk is full).
void FailNextRecordWrite(std::size_t bytes, int error);

// While on, every hard link the platform makes fails with EPERM, as on a
// shared directory whose file system has no hard links.
void RefuseHardLinks(bool refuse);

namespace detail {
// The platform's pwrite of a record and its link(), through the faults.
ssize_t RecordPwrite(int fd, const void* data, std::size_t size, off_t offset);
int HardLink(const char* from, const char* to);
}  // namespace detail

}  // namespace torvane
