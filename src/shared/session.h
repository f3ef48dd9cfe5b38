// A program is a function over a Session: the platform services (settings,
// clock and pauses, the printer port), the console (screen and keys), the
// program locator used by chaining, and the shared block.
//
// main builds a Session over the real services (session_main.h); tests
// build one over a headless console, a captured printer and a locator that
// records hand-overs instead of starting anything (tests/support).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/console.h"
#include "kit/window_kit.h"
#include "platform/platform_config.h"
#include "platform/printer.h"
#include "platform/run_error.h"
#include "shared/settings.h"
#include "shared/shared_block.h"

namespace torvane {

// Finds the executable a program name stands for.  The real one looks
// under the program path (platform/exec.h); a test one may accept names
// without any file behind them.
class ProgramLocator {
 public:
  virtual ~ProgramLocator() = default;
  // The program `name` (a plain name, already checked) under `programPath`,
  // or nothing when it cannot be started.
  virtual std::optional<std::filesystem::path> Find(const std::string& programPath,
                                                    std::string_view name) const = 0;
};

// The real locator.
class DirectoryProgramLocator : public ProgramLocator {
 public:
  std::optional<std::filesystem::path> Find(const std::string& programPath,
                                            std::string_view name) const override;
};

// Files no report may be written over: the suite's own files by name (any
// directory, any case), and host paths (the settings file in use, the
// session directory and everything under it).
struct ProtectedFiles {
  std::vector<std::string> names;
  std::vector<std::filesystem::path> paths;
  // One entry a line: a name, or "/"-led host path.
  std::string Serialize() const;
  static ProtectedFiles Parse(std::string_view text);
  bool Covers(const std::filesystem::path& file) const;
};

class Session {
 public:
  // The console is made on first use, so that a program that never draws
  // (HUBMENU) needs no terminal.
  using ConsoleFactory = std::function<std::unique_ptr<kit::Console>()>;

  Session(SharedBlock block, Settings settings, ConsoleFactory console,
          std::unique_ptr<PrinterPort> printer, std::unique_ptr<ProgramLocator> programs);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  SharedBlock& block() { return block_; }
  const SharedBlock& block() const { return block_; }
  const Settings& settings() const { return settings_; }
  const PlatformConfig& platform() const { return platform_; }

  kit::Console& console();
  kit::Screen& screen() { return console().screen(); }
  bool hasConsole() const { return console_ != nullptr; }
  // The window kit of the console (made with it).
  kit::WindowKit& kit();
  // Drops the console (the terminal is restored) before a hand-over.
  void ReleaseConsole() {
    kit_.reset();
    console_.reset();
  }

  PrinterPort& printer();
  const ProtectedFiles& protectedFiles() const { return protected_; }
  void SetProtectedFiles(ProtectedFiles files) { protected_ = std::move(files); }
  const ProgramLocator& programs() const { return *programs_; }

  // The program that handed over to this one ("CALCKAV"), empty when the
  // session started here.  Only the stand-ins read it: the dispatcher fills
  // a program's extension differently when that program handed back.
  const std::string& handedOverBy() const { return handedOverBy_; }
  void SetHandedOverBy(std::string name) { handedOverBy_ = std::move(name); }

  // Something a module keeps open across statements (the report channel)
  // registers how to close it; every hand-over and end runs these, then
  // closes every file.  A closer's error is raised after all have run.
  void AddCloser(std::function<void()> closer);
  void CloseEverything(Location where = Location::Here());
  // A printout in progress registers how to drop it; the error path drops
  // every one before it closes the files, so a printout cut short by an
  // error is never handed over (a spool file holding half a report).
  void AddAbandoner(std::function<void()> abandon);
  void AbandonPrintouts() noexcept;

 private:
  SharedBlock block_;
  Settings settings_;
  PlatformConfig platform_;
  ConsoleFactory makeConsole_;
  std::unique_ptr<kit::Console> console_;
  std::unique_ptr<kit::WindowKit> kit_;
  std::unique_ptr<PrinterPort> printer_;
  std::unique_ptr<ProgramLocator> programs_;
  ProtectedFiles protected_;
  std::vector<std::function<void()>> closers_;
  std::vector<std::function<void()>> abandoners_;
  std::string handedOverBy_;
};

// The platform's part of the settings.
PlatformConfig PlatformConfigFrom(const Settings& settings);

// The prefix of the shared block as the suite's menus hand it to every
// program: the settings' paths, company data, printer strings, colours,
// screen title and access value (0 when not set), with `programPath`.
SharedBlock BlockFromSettings(const Settings& settings, const std::string& programPath);

}  // namespace torvane
