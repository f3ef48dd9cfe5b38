/*
 * Turns the device text of a report into a destination and opens a byte sink on it.
 * ResolveReportTarget sorts the text into a kind first and, for a file alone, maps it to a host
 * path and refuses suite names and files this process holds open. OpenReportSink then asks the
 * session's protected files before it creates the file, because creating empties what was there.
 * The sinks share one interface, so a caller writes to the printer, the console, a file or nothing
 * in the same way.
 */
#include "shared/report_target.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "kit/screen.h"
#include "platform/output_file.h"
#include "platform/share_lock.h"
#include "shared/session.h"

namespace torvane {
namespace {

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The last component of a DOS path, either separator.
std::string_view LastComponent(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/");
  if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
  // A drive alone ("C:") is no file name.
  return path;
}

// "name" of "NAME.EXT" or "NAME:" in upper case.
std::string BaseName(std::string_view component) {
  // Cutting at the first dot or colon drops an extension and a device colon alike: "C:\lpt1.txt"
  // has the last component "lpt1.txt", which gives "LPT1" and so counts as the printer.
  std::string_view base = component.substr(0, component.find_first_of(".:"));
  return Upper(base);
}

class NullSink final : public PrinterSink {
 protected:
  void DoWrite(std::span<const std::uint8_t>, Location) override {}
  void DoClose(Location) override {}
  void DoDiscard() noexcept override {}
};

class ConsoleSink final : public PrinterSink {
 public:
  explicit ConsoleSink(kit::Screen& screen) : screen_(screen) {}

 protected:
  void DoWrite(std::span<const std::uint8_t> bytes, Location) override {
    // Bytes gather here until a line feed: "AB\r\nC" prints AB, starts a new line and prints C,
    // leaving that line open for the next write.
    std::string run;
    for (const std::uint8_t b : bytes) {
      if (b == '\r') continue;
      if (b == '\n') {
        screen_.Print(run);
        run.clear();
        screen_.NewLine();
        continue;
      }
      run.push_back(static_cast<char>(b));
    }
    screen_.Print(run);
  }
  void DoClose(Location) override {}
  void DoDiscard() noexcept override {}

 private:
  kit::Screen& screen_;
};

class FileSink final : public PrinterSink {
 public:
  explicit FileSink(OutputFile file) : file_(std::move(file)) {}

 protected:
  void DoWrite(std::span<const std::uint8_t> bytes, Location where) override {
    file_.Write(bytes, where);
  }
  void DoClose(Location where) override { file_.Close(where); }
  // What was written stays in the file, as with any report file.
  void DoDiscard() noexcept override {
    try {
      file_.Close();
    } catch (const RunError&) {
    }
  }

 private:
  OutputFile file_;
};

}  // namespace

ReportTargetKind DeviceKindOf(std::string_view device) {
  const std::string base = BaseName(LastComponent(device));
  const std::string whole = Upper(device);
  // These two count only as the whole text, colon included; "CONS" or "SCRN" without it falls
  // through to a file.
  if (whole == "CONS:" || whole == "SCRN:") return ReportTargetKind::kConsole;
  if (base == "LPT1" || base == "PRN") return ReportTargetKind::kPrinter;
  if (base == "CON") return ReportTargetKind::kConsole;
  if (base == "NUL") return ReportTargetKind::kNothing;
  return ReportTargetKind::kFile;
}

bool IsSuiteFileName(std::string_view name) {
  const std::string u = Upper(name);
  const std::size_t dot = u.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : u.substr(dot + 1);
  if (ext == "EST" || ext == "INV" || ext == "REC" || ext == "JNL") return true;
  if (u == "QZTEMP" || u == "QZDEST.TMP") return true;
  // The history sort's key files QZKEY<n>.TMP.
  if (u.starts_with("QZKEY") && ext == "TMP" && dot > 5) {
    // QZKEY12.TMP has its dot at 7, so the characters at 5 and 6 are tested and it matches.
    // QZKEY.TMP has its dot at 5 and fails the test above, as at least one digit is required.
    return std::all_of(u.begin() + 5, u.begin() + static_cast<std::ptrdiff_t>(dot),
                       [](char c) { return c >= '0' && c <= '9'; });
  }
  return false;
}

bool HeldOpenByThisProcess(const std::filesystem::path& file) {
  struct stat target {};
  // A name with no file behind it yet has nothing to compare, so a new report name passes here.
  if (::stat(file.c_str(), &target) != 0) return false;
  DIR* fds = ::opendir("/proc/self/fd");
  if (fds == nullptr) return false;
  bool held = false;
  const int own = ::dirfd(fds);
  while (const dirent* e = ::readdir(fds)) {
    const int fd = std::atoi(e->d_name);
    // Skips "." and "..", which are no descriptors, and the descriptor this listing itself uses.
    if (e->d_name[0] < '0' || e->d_name[0] > '9' || fd == own) continue;
    if (detail::IsIdleShareDescriptor(fd)) continue;
    struct stat st {};
    // Device and inode together identify a file, so another path or a link to an open file is
    // recognised too.
    if (::fstat(fd, &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino) {
      held = true;
      break;
    }
  }
  ::closedir(fds);
  return held;
}

ReportTarget ResolveReportTarget(std::string_view device, const PathResolver& resolver,
                                 Location where) {
  ReportTarget t;
  t.kind = DeviceKindOf(device);
  // Devices return with the file path empty, and the resolver is not asked about them.
  if (t.kind != ReportTargetKind::kFile) return t;
  t.file = resolver.Resolve(device, where);
  if (IsSuiteFileName(t.file.filename().string()) || HeldOpenByThisProcess(t.file)) {
    Raise(err::kPermissionDenied, where, t.file.string() + ": not a report file");
  }
  return t;
}

std::unique_ptr<PrinterSink> MakeConsoleSink(kit::Screen& screen) {
  return std::make_unique<ConsoleSink>(screen);
}

std::unique_ptr<PrinterSink> OpenReportSink(Session& session, const ReportTarget& target,
                                            OutputShare fileShare, Location where) {
  switch (target.kind) {
    case ReportTargetKind::kPrinter:
      return session.printer().Open(where);
    case ReportTargetKind::kConsole:
      return MakeConsoleSink(session.screen());
    case ReportTargetKind::kNothing:
      return std::make_unique<NullSink>();
    case ReportTargetKind::kFile:
      // The suite's other files, the settings in use and the session's own
      // files are refused as a locked file is, touching nothing.
      if (session.protectedFiles().Covers(target.file)) {
        Raise(err::kPermissionDenied, where, target.file.string() + ": not a report file");
      }
      return std::make_unique<FileSink>(OutputFile::Create(target.file, fileShare, where));
  }
  // The four kinds are dealt with above; only a value outside the enumeration gets here.
  Raise(err::kBadFileName, where);
}

}  // namespace torvane
