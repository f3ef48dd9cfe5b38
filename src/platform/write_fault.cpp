#include "platform/write_fault.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace torvane {

namespace {

std::atomic<std::int64_t> steps{0};

#ifdef TORVANE_WRITE_FAULTS
// The step to end after, read once; 0 means never.
std::int64_t KillAfter() {
  static const std::int64_t after = [] {
    const char* text = std::getenv("TORVANE_KILL_AFTER_WRITE");
    if (text == nullptr) return std::int64_t{0};
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && n > 0 ? static_cast<std::int64_t>(n) : std::int64_t{0};
  }();
  return after;
}
#endif

}  // namespace

void CountWriteStep() {
  const std::int64_t n = ++steps;
#ifdef TORVANE_WRITE_FAULTS
  if (n == KillAfter()) ::kill(::getpid(), SIGKILL);
#else
  (void)n;
#endif
}

std::int64_t WriteStepCount() { return steps.load(); }

bool WriteFaultsBuiltIn() {
#ifdef TORVANE_WRITE_FAULTS
  return true;
#else
  return false;
#endif
}

}  // namespace torvane
