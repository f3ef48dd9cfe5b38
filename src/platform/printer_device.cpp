// device:PATH - a printer port as a character device (/dev/usb/lp0,
// /dev/lp0) or a FIFO that a print server reads.
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/printer_io.h"
#include "platform/printer_sinks.h"

namespace torvane::printer_sinks {
namespace {

using Clock = std::chrono::steady_clock;

// The lp drivers keep the printer's status lines; paper out is a bit of it.
// A FIFO or a terminal has no such status and never reports paper out.
bool ReportsPaperOut(int fd) {
  int status = 0;
  if (::ioctl(fd, LPGETSTATUS, &status) != 0) return false;
  return (status & LP_POUTPA) != 0;
}

[[noreturn]] void RaiseFor(int error, int fd, Location where, const std::string& path) {
  const std::string detail = path + ": " + std::strerror(error);
  if (error == ENOSPC || (fd >= 0 && ReportsPaperOut(fd))) Raise(err::kOutOfPaper, where, detail);
  Raise(err::kDeviceFault, where, detail);
}

class DeviceSink final : public PrinterSink {
 public:
  DeviceSink(int fd, std::string path, std::chrono::milliseconds timeout)
      : fd_(fd), path_(std::move(path)), timeout_(timeout) {}
  ~DeviceSink() override { printer_io::CloseFd(fd_); }

 protected:
  void DoWrite(std::span<const std::uint8_t> bytes, Location where) override {
    const auto out = printer_io::WriteWithTimeout(fd_, bytes, timeout_);
    if (out.timedOut) {
      if (ReportsPaperOut(fd_)) Raise(err::kOutOfPaper, where, path_ + ": paper out");
      Raise(err::kDeviceTimeout, where, path_ + ": printer not taking data");
    }
    if (out.error != 0) RaiseFor(out.error, fd_, where, path_);
  }
  // What was written is with the driver; there is nothing to hand over.
  void DoClose(Location) override { printer_io::CloseFd(fd_); }
  void DoDiscard() noexcept override { printer_io::CloseFd(fd_); }

 private:
  int fd_;
  std::string path_;
  std::chrono::milliseconds timeout_;
};

class DevicePort final : public PrinterPort {
 public:
  DevicePort(std::string path, PrinterOptions options)
      : path_(std::move(path)), options_(std::move(options)) {}

 protected:
  std::unique_ptr<PrinterSink> DoOpen(Location where) override {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
      Raise(err::kDeviceUnavailable, where, path_ + ": " + std::strerror(errno));
    }
    // Only a device or a FIFO: a plain file here would be written over from
    // its first byte.
    const bool fifo = S_ISFIFO(st.st_mode);
    if (!fifo && !S_ISCHR(st.st_mode)) {
      Raise(err::kDeviceUnavailable, where, path_ + ": not a device");
    }
    const auto deadline = Clock::now() + options_.timeout;
    for (;;) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd >= 0) return std::make_unique<DeviceSink>(fd, path_, options_.timeout);
      const int e = errno;
      if (e == EINTR) continue;
      // A FIFO without a reader yet (ENXIO), or a port another process holds
      // (EBUSY): wait for it as for a printer that is off line.
      const bool waitable = (fifo && e == ENXIO) || e == EBUSY;
      if (!waitable) {
        if (e == ENOSPC) Raise(err::kOutOfPaper, where, path_ + ": paper out");
        if (e == EIO) Raise(err::kDeviceFault, where, path_ + ": " + std::strerror(e));
        Raise(err::kDeviceUnavailable, where, path_ + ": " + std::strerror(e));
      }
      if (Clock::now() >= deadline) {
        Raise(err::kDeviceTimeout, where, path_ + ": printer not taking data");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  std::string path_;
  PrinterOptions options_;
};

}  // namespace

std::unique_ptr<PrinterPort> MakeDevicePort(std::string path, PrinterOptions options) {
  return std::make_unique<DevicePort>(std::move(path), std::move(options));
}

}  // namespace torvane::printer_sinks
