// spool:DIR - one file per printout, for a print server that watches the
// directory or for a user to print later.  A printout is written to a hidden
// temporary file and given its name only when it is complete, so whoever
// watches the directory never sees half a printout, and an existing
// printout is never written over.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/printer_io.h"
#include "platform/printer_sinks.h"
#include "platform/share_lock.h"

namespace torvane::printer_sinks {
namespace {

using printer_io::CloseFd;

// The program part of a spool file's name: letters, digits, '-' and '_'.
std::string NamePart(const std::string& program) {
  std::string s;
  for (const char c : program) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    s.push_back(plain ? c : '_');
  }
  return s.empty() ? "PRINT" : s;
}

std::string TimePart(const std::tm& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

class SpoolSink final : public PrinterSink {
 public:
  SpoolSink(int fd, std::string dir, std::string temp, std::string stem)
      : fd_(fd), dir_(std::move(dir)), temp_(std::move(temp)), stem_(std::move(stem)) {}
  ~SpoolSink() override { DropTemp(); }

 protected:
  void DoWrite(std::span<const std::uint8_t> bytes, Location where) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n =
          ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(size_ + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int e = n < 0 ? errno : EIO;
        // Take back what this call wrote, so that a retry prints it once.
        if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
          Raise(err::kDeviceFault, where, temp_ + ": " + std::strerror(errno));
        }
        Raise(err::kDeviceFault, where, temp_ + ": " + std::strerror(e));
      }
      done += static_cast<std::size_t>(n);
    }
    size_ += done;
  }

  void DoClose(Location where) override {
    if (::fsync(fd_) != 0) Raise(err::kDeviceFault, where, temp_ + ": " + std::strerror(errno));
    LinkUnderFreeName(where);
    ::unlink(temp_.c_str());
    temp_.clear();
    CloseFd(fd_);
    SyncDirectory();
  }

  void DoDiscard() noexcept override { DropTemp(); }

 private:
  // PROGRAM-YYYYMMDD-HHMMSS.PRN, or with -2, -3, ... when that is taken.
  // link() never replaces an existing name, so two printouts of one second
  // from two workstations both survive.
  void LinkUnderFreeName(Location where) {
    for (int n = 1; n < 10000; ++n) {
      const std::string name =
          dir_ + "/" + stem_ + (n == 1 ? "" : "-" + std::to_string(n)) + ".PRN";
      if (::link(temp_.c_str(), name.c_str()) == 0) {
        name_ = name;
        return;
      }
      if (errno == EEXIST) continue;
      // A file system without hard links: rename, still never replacing.
      if ((errno == EPERM || errno == EOPNOTSUPP) &&
          ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
        name_ = name;
        return;
      }
      if (errno == EEXIST) continue;
      Raise(err::kDeviceFault, where, name + ": " + std::strerror(errno));
    }
    Raise(err::kDeviceFault, where, dir_ + ": no free spool file name");
  }

  void SyncDirectory() noexcept {
    const int d = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return;
    ::fsync(d);
    ::close(d);
  }

  void DropTemp() noexcept {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    CloseFd(fd_);
  }

  int fd_;
  std::string dir_;
  std::string temp_;
  std::string stem_;
  std::string name_;
  std::size_t size_ = 0;
};

class SpoolPort final : public PrinterPort {
 public:
  SpoolPort(std::string dir, PrinterOptions options)
      : dir_(std::move(dir)), options_(std::move(options)) {}

 protected:
  std::unique_ptr<PrinterSink> DoOpen(Location where) override {
    struct stat st {};
    if (::stat(dir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      Raise(err::kDeviceUnavailable, where, dir_ + ": no spool directory");
    }
    // The printout is named by the time it started.
    const std::tm t = options_.localTime ? options_.localTime() : LocalNow();
    const std::string stem = NamePart(options_.programName) + "-" + TimePart(t);
    std::string temp = dir_ + "/." + stem + "-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) Raise(err::kDeviceUnavailable, where, dir_ + ": " + std::strerror(errno));
    // Held until the printout is handed over or dropped, so that the next
    // start can tell it from one a killed program left.
    detail::TryLockWholeFile(fd);
    return std::make_unique<SpoolSink>(fd, dir_, std::move(temp), stem);
  }

 private:
  std::string dir_;
  PrinterOptions options_;
};

bool IsDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A hidden temporary of this sink: "." NAME "-YYYYMMDD-HHMMSS-" and the six
// characters mkostemp chose.
bool IsSpoolTemporary(std::string_view name) {
  constexpr std::size_t kTail = 1 + 8 + 1 + 6 + 1 + 6;  // -YYYYMMDD-HHMMSS-XXXXXX
  if (name.size() < 2 + kTail || name[0] != '.') return false;
  const std::string_view tail = name.substr(name.size() - kTail);
  return tail[0] == '-' && IsDigits(tail.substr(1, 8)) && tail[9] == '-' &&
         IsDigits(tail.substr(10, 6)) && tail[16] == '-';
}

// Removes the temporaries of printouts whose program was killed while it
// printed; those of printouts in progress on any workstation stay.
void RemoveAbandonedPrintouts(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (IsSpoolTemporary(entry.path().filename().string())) {
      detail::RemoveIfAbandoned(entry.path());
    }
  }
}

}  // namespace

std::unique_ptr<PrinterPort> MakeSpoolPort(std::string dir, PrinterOptions options) {
  RemoveAbandonedPrintouts(dir);
  return std::make_unique<SpoolPort>(std::move(dir), std::move(options));
}

}  // namespace torvane::printer_sinks
