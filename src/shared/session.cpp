/*
 * Holds what a program runs on and shuts it down in order. The console and window kit are built at
 * the first request and dropped together. Modules register closers and abandoners; CloseEverything
 * and AbandonPrintouts take their list away before running it, so a second call does not run the
 * same entries again. ProtectedFiles travels as text through Serialize and Parse, and Covers tells
 * whether a report would hit one of its entries. Two builders turn the settings into the platform
 * configuration and the shared block.
 */
#include "shared/session.h"

#include <cctype>
#include <cmath>
#include <exception>

#include "platform/exec.h"
#include "platform/record_file.h"

namespace torvane {

std::optional<std::filesystem::path> DirectoryProgramLocator::Find(const std::string& programPath,
                                                                   std::string_view name) const {
  return ResolveProgram(programPath, name);
}

std::string ProtectedFiles::Serialize() const {
  std::string out;
  for (const std::string& n : names) out += n + "\n";
  for (const auto& p : paths) out += p.string() + "\n";
  return out;
}

ProtectedFiles ProtectedFiles::Parse(std::string_view text) {
  ProtectedFiles f;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    // The last line may lack its newline. In "A.CFG\n/run/s" the first line ends at 5 and the
    // second runs to the text's size, 12; pos then becomes 13 and the loop stops.
    if (eol == std::string_view::npos) eol = text.size();
    const std::string line(text.substr(pos, eol - pos));
    pos = eol + 1;
    if (line.empty()) continue;
    // The leading slash is all that tells a path from a name, so a name must not start with one.
    if (line.front() == '/') {
      f.paths.emplace_back(line);
    } else {
      f.names.push_back(line);
    }
  }
  return f;
}

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths also keep b[i] in range in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}
}  // namespace

bool ProtectedFiles::Covers(const std::filesystem::path& file) const {
  const std::string name = file.filename().string();
  for (const std::string& n : names) {
    if (SameIgnoringCase(n, name)) return true;
  }
  std::error_code ec;
  // A new report file need not exist yet, which weakly_canonical accepts; links and dots in the
  // existing part are resolved, so both sides compare in the same form.
  const auto target = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  for (const auto& p : paths) {
    const auto held = std::filesystem::weakly_canonical(p, ec);
    if (ec) continue;
    // The path itself, or anything under it.
    auto t = target.begin();
    auto h = held.begin();
    while (h != held.end() && t != target.end() && *h == *t) ++h, ++t;
    // The whole held path matched. Components are compared, not characters: /run/s covers
    // /run/s/out but not /run/s2.
    if (h == held.end()) return true;
  }
  return false;
}

PlatformConfig PlatformConfigFrom(const Settings& settings) {
  PlatformConfig config;
  for (const auto& [drive, dir] : settings.drives) config.drives[drive] = dir;
  // Without a line for it, the default drive is the directory the suite was
  // started in, as a bare file name means the current directory.
  if (config.drives.count(config.defaultDrive) == 0) {
    std::error_code ec;
    // With the error code given, a failed lookup leaves an empty path here instead of throwing.
    config.drives[config.defaultDrive] = std::filesystem::current_path(ec);
  }
  if (settings.today) {
    const std::string& t = *settings.today;  // checked YYYY-MM-DD by the parser
    // "2024-03-09" gives 2024, 3 and 9; stoi reads decimal, so the leading zeros do no harm.
    config.fixedDate =
        Date{std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2))};
  }
  config.pauseScale = settings.pauseScale;
  return config;
}

SharedBlock BlockFromSettings(const Settings& s, const std::string& programPath) {
  SharedBlock b;
  b.SetFloat32(slot::kAccessValue, static_cast<float>(s.accessValue.value_or(0)));
  b.SetText(slot::kProgramPath, programPath);
  b.SetText(slot::kDataPath, s.dataPath);
  b.SetText(slot::kJobPath, s.jobPath);
  b.SetText(slot::kJobDiskFlag, s.jobDiskFlag);
  b.SetText(slot::kCompanyName, s.companyName);
  b.SetText(slot::kPrinterCodeA, s.printerCodeA);
  b.SetText(slot::kPrinterCodeB, s.printerCodeB);
  b.SetText(slot::kPrinterCodeC, s.printerCodeC);
  b.SetText(slot::kPrinterCodeD, s.printerCodeD);
  b.SetText(slot::kPrinterInit, s.printerInit);
  b.SetText(slot::kPageEject, s.pageEject);
  b.SetFloat32(slot::kForegroundColour, static_cast<float>(s.foreground));
  b.SetFloat32(slot::kBackgroundColour, static_cast<float>(s.background));
  b.SetText(slot::kScreenTitle, s.screenTitle);
  return b;
}

// platform_ is built from the member settings_, as the parameter has been moved from by then. This
// relies on settings_ being declared before platform_.
Session::Session(SharedBlock block, Settings settings, ConsoleFactory console,
                 std::unique_ptr<PrinterPort> printer, std::unique_ptr<ProgramLocator> programs)
    : block_(std::move(block)),
      settings_(std::move(settings)),
      platform_(PlatformConfigFrom(settings_)),
      makeConsole_(std::move(console)),
      printer_(std::move(printer)),
      programs_(std::move(programs)) {}

Session::~Session() { ReleaseConsole(); }

kit::Console& Session::console() {
  if (!console_) console_ = makeConsole_();
  return *console_;
}

kit::WindowKit& Session::kit() {
  // Asking for the kit creates the console too. The kit is built over it, so ReleaseConsole resets
  // the kit first.
  if (!kit_) kit_ = std::make_unique<kit::WindowKit>(console(), settings_.monochrome);
  return *kit_;
}

PrinterPort& Session::printer() {
  // A session may be built with a null port; the error comes only when a program asks for the
  // printer.
  if (!printer_) Raise(err::kDeviceUnavailable, Location::Here(), "no printer is set up");
  return *printer_;
}

void Session::AddCloser(std::function<void()> closer) { closers_.push_back(std::move(closer)); }

void Session::AddAbandoner(std::function<void()> abandon) {
  abandoners_.push_back(std::move(abandon));
}

void Session::AbandonPrintouts() noexcept {
  // Moving the list out first lets an abandoner register another without disturbing the loop.
  auto abandoners = std::move(abandoners_);
  abandoners_.clear();
  for (auto& abandon : abandoners) {
    try {
      abandon();
    } catch (...) {
    }
  }
}

void Session::CloseEverything(Location where) {
  // Only the first error is kept for the caller; later ones are dropped so that the remaining
  // closers still run.
  std::exception_ptr first;
  auto closers = std::move(closers_);
  closers_.clear();
  for (auto& close : closers) {
    try {
      close();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  try {
    // Files close after the closers, which may still have output to write.
    CloseAllFiles(where);
  } catch (...) {
    if (!first) first = std::current_exception();
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace torvane
