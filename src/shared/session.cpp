#include "shared/session.h"

#include <cmath>
#include <exception>

#include "platform/exec.h"
#include "platform/record_file.h"

namespace torvane {

std::optional<std::filesystem::path> DirectoryProgramLocator::Find(const std::string& programPath,
                                                                   std::string_view name) const {
  return ResolveProgram(programPath, name);
}

PlatformConfig PlatformConfigFrom(const Settings& settings) {
  PlatformConfig config;
  for (const auto& [drive, dir] : settings.drives) config.drives[drive] = dir;
  // Without a line for it, the default drive is the directory the suite was
  // started in, as a bare file name means the current directory.
  if (config.drives.count(config.defaultDrive) == 0) {
    std::error_code ec;
    config.drives[config.defaultDrive] = std::filesystem::current_path(ec);
  }
  if (settings.today) {
    const std::string& t = *settings.today;  // checked YYYY-MM-DD by the parser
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
  if (!kit_) kit_ = std::make_unique<kit::WindowKit>(console(), settings_.monochrome);
  return *kit_;
}

PrinterPort& Session::printer() {
  if (!printer_) Raise(err::kDeviceUnavailable, Location::Here(), "no printer is set up");
  return *printer_;
}

void Session::AddCloser(std::function<void()> closer) { closers_.push_back(std::move(closer)); }

void Session::AddAbandoner(std::function<void()> abandon) {
  abandoners_.push_back(std::move(abandon));
}

void Session::AbandonPrintouts() noexcept {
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
    CloseAllFiles(where);
  } catch (...) {
    if (!first) first = std::current_exception();
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace torvane
