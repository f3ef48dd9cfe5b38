// Descriptor plumbing shared by the printer sinks: writing with a timeout
// without dying of SIGPIPE, and waiting for a spool command without leaving
// a zombie.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace torvane::printer_io {

struct WriteOutcome {
  std::size_t written = 0;
  int error = 0;          // errno of the failed write, 0 when none
  bool timedOut = false;  // nothing could be written for the whole timeout
};

// Writes all of bytes to a non-blocking descriptor.  The timeout runs anew
// whenever the reader takes something, so a slow printer is fine and a
// stopped one is not.  A reader that went away is EPIPE, never a signal.
// `readerAlive`, when given, is asked while the reader is full: once it
// says no, the write ends as if the reader had gone away (EPIPE), for a
// writer that keeps the reading end open itself.
WriteOutcome WriteWithTimeout(int fd, std::span<const std::uint8_t> bytes,
                              std::chrono::milliseconds timeout,
                              const std::function<bool()>& readerAlive = {});

// Waits for a child to end.  When it has not ended within the timeout it is
// killed; in every case it is reaped.  Returns the wait status, and
// timedOut tells whether it had to be killed.
int ReapChild(pid_t pid, std::chrono::milliseconds timeout, bool& timedOut);

// Closes a descriptor, ignoring EINTR (Linux releases it regardless).
void CloseFd(int& fd) noexcept;

}  // namespace torvane::printer_io
