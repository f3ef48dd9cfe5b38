#include "platform/printer_io.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <thread>

namespace torvane::printer_io {
namespace {

using Clock = std::chrono::steady_clock;

// Blocks SIGPIPE in this thread for the life of the guard.  A SIGPIPE that
// our own write raised is taken off the pending set before the old mask comes
// back, so it is never delivered; one that was pending before is left alone.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &block, &old_);
  }
  ~SigpipeGuard() {
    if (raised_ && !wasPending_) {
      sigset_t only;
      sigemptyset(&only);
      sigaddset(&only, SIGPIPE);
      const timespec zero{0, 0};
      while (sigtimedwait(&only, nullptr, &zero) == -1 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;
  void NoteEpipe() { raised_ = true; }

 private:
  sigset_t old_{};
  bool wasPending_ = false;
  bool raised_ = false;
};

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

WriteOutcome WriteWithTimeout(int fd, std::span<const std::uint8_t> bytes,
                              std::chrono::milliseconds timeout,
                              const std::function<bool()>& readerAlive) {
  WriteOutcome out;
  SigpipeGuard guard;
  auto deadline = Clock::now() + timeout;
  while (out.written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + out.written, bytes.size() - out.written);
    if (n > 0) {
      out.written += static_cast<std::size_t>(n);
      deadline = Clock::now() + timeout;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      out.error = errno;
      if (out.error == EPIPE) guard.NoteEpipe();
      return out;
    }
    // The reader is full: wait for room until the deadline.
    for (;;) {
      const int ms = RemainingMs(deadline);
      if (ms == 0) {
        out.timedOut = true;
        return out;
      }
      pollfd p{fd, POLLOUT, 0};
      const int r = ::poll(&p, 1, readerAlive ? std::min(ms, 50) : ms);
      if (r < 0 && errno == EINTR) continue;
      if (r == 0 && readerAlive) {
        if (!readerAlive()) {
          out.error = EPIPE;
          return out;
        }
        continue;
      }
      if (r < 0) {
        out.error = errno;
        return out;
      }
      break;  // ready, an error condition or the deadline: the write tells
    }
  }
  return out;
}

int ReapChild(pid_t pid, std::chrono::milliseconds timeout, bool& timedOut) {
  timedOut = false;
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0 && errno != EINTR) return status;  // not ours to wait for any more
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(10)) pause *= 2;
  }
  timedOut = true;
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

void CloseFd(int& fd) noexcept {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace torvane::printer_io
