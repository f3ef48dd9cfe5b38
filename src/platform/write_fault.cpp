/*
 * Counts disk-changing steps and, when TORVANE_WRITE_FAULTS is defined, injects failures into
 * record writes and hard links or kills the process after a chosen step. The fault settings are
 * plain variables shared between the setters and the wrappers, so only the step counter may be
 * touched from several threads at once.
 */
#include "platform/write_fault.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace torvane {

namespace {

std::atomic<std::int64_t> steps{0};

#ifdef TORVANE_WRITE_FAULTS
// The armed record-write failure: bytes still to store, then the error.
bool writeFailureArmed = false;
std::size_t writeFailureBytes = 0;
int writeFailureError = 0;
bool linksRefused = false;
#endif

#ifdef TORVANE_WRITE_FAULTS
// The step to end after, read once; 0 means never.
std::int64_t KillAfter() {
  static const std::int64_t after = [] {
    const char* text = std::getenv("TORVANE_KILL_AFTER_WRITE");
    if (text == nullptr) return std::int64_t{0};
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    // Text such as "12x", "0" or "-3" gives 0, which no step equals because counting starts at 1.
    return end != text && *end == '\0' && n > 0 ? static_cast<std::int64_t>(n) : std::int64_t{0};
  }();
  return after;
}
#endif

}  // namespace

void CountWriteStep() {
  const std::int64_t n = ++steps;
#ifdef TORVANE_WRITE_FAULTS
  // SIGKILL cannot be caught, so no destructor or buffered flush runs afterwards.
  if (n == KillAfter()) ::kill(::getpid(), SIGKILL);
#else
  (void)n;
#endif
}

std::int64_t WriteStepCount() { return steps.load(); }

void FailNextRecordWrite(std::size_t bytes, int error) {
#ifdef TORVANE_WRITE_FAULTS
  writeFailureArmed = true;
  writeFailureBytes = bytes;
  writeFailureError = error;
#else
  (void)bytes;
  (void)error;
#endif
}

void RefuseHardLinks(bool refuse) {
#ifdef TORVANE_WRITE_FAULTS
  linksRefused = refuse;
#else
  (void)refuse;
#endif
}

namespace detail {

ssize_t RecordPwrite(int fd, const void* data, std::size_t size, off_t offset) {
#ifdef TORVANE_WRITE_FAULTS
  if (writeFailureArmed) {
    // With 40 bytes armed, a 100-byte write stores 40 and returns 40; the next call lands here and
    // fails. Disarming first lets later writes through.
    if (writeFailureBytes == 0) {
      writeFailureArmed = false;
      errno = writeFailureError;
      return -1;
    }
    const ssize_t n = ::pwrite(fd, data, std::min(size, writeFailureBytes), offset);
    if (n > 0) writeFailureBytes -= static_cast<std::size_t>(n);
    return n;
  }
#endif
  return ::pwrite(fd, data, size, offset);
}

int HardLink(const char* from, const char* to) {
#ifdef TORVANE_WRITE_FAULTS
  if (linksRefused) {
    errno = EPERM;
    return -1;
  }
#endif
  return ::link(from, to);
}

}  // namespace detail

bool WriteFaultsBuiltIn() {
#ifdef TORVANE_WRITE_FAULTS
  return true;
#else
  return false;
#endif
}

}  // namespace torvane
