/*
 * Takes the suite from the command line to its first running program. RunLauncher parses the
 * arguments, loads the settings, checks the paths they name and finds the program's file, all
 * before anything is created on disk. It then fills a session directory with the settings, the
 * protected file list and the first shared block, puts the directory's name in the environment and
 * executes the program. Problems go to stderr with exit code 1, or 2 for a malformed command line.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/exec.h"
#include "platform/path_resolver.h"
#include "platform/printer.h"
#include "platform/session_store.h"
#include "shared/chain.h"
#include "shared/session.h"
#include "shared/session_main.h"
#include "shared/settings.h"
#include "shared/shared_block.h"
#include "standins/standins.h"
#include "standins/suite_files.h"

namespace torvane::standins {

namespace {

constexpr const char* kUsage = "usage: torvane [--config FILE] [PROGRAM]\n";

// The directory of the torvane executable, with a trailing '/'.
std::string OwnDirectory() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the current directory stands in for the executable's own.
  if (ec) return "./";
  return self.parent_path().string() + "/";
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "torvane: %s\n", what.c_str());
  return 1;
}

// What the settings name on disk, checked before any program runs, so a
// wrong path is reported with its line instead of as a run-time error in
// the first program that opens a file there.  Empty when all is well.
std::string CheckSettingsOnDisk(const Settings& s, const std::string& config) {
  auto place = [&](const std::string& key) {
    const auto it = s.placeOf.find(key);
    // A setting with no recorded place is reported under the settings file's name alone.
    return it != s.placeOf.end() ? it->second : config;
  };
  const PlatformConfig platform = PlatformConfigFrom(s);
  const PathResolver paths(platform);
  for (const auto& [key, value] : {std::pair{"data_path", &s.dataPath}, {"job_path", &s.jobPath}}) {
    // An empty path is skipped here, not reported as wrong.
    if (value->empty()) continue;
    std::filesystem::path dir;
    try {
      dir = paths.ResolveDirectory(*value);
    } catch (const RunError&) {
      return place(key) + ": " + key + " '" + *value + "' is not a path the drive table can map";
    }
    std::error_code ec;
    // The error_code overload does not throw, so a directory that cannot be examined is reported
    // like one that does not exist.
    if (!std::filesystem::is_directory(dir, ec)) {
      return place(key) + ": " + key + " '" + *value + "' is the directory " + dir.string() +
             ", which does not exist";
    }
  }
  if (!s.printer.empty()) {
    const PrinterSetting printer = ParsePrinterSetting(s.printer);  // checked by the parser
    if (printer.kind == PrinterSetting::Kind::kSpool) {
      std::error_code ec;
      // Creating a file in a directory takes both write and search permission, hence W_OK together
      // with X_OK.
      if (!std::filesystem::is_directory(printer.path, ec) ||
          ::access(printer.path.c_str(), W_OK | X_OK) != 0) {
        return place("printer") + ": printer '" + s.printer +
               "' needs an existing directory this user can write to";
      }
    }
  }
  return {};
}

}  // namespace

int RunLauncher(int argc, char** argv) {
  std::string config;
  std::string program = "BIDMENU";
  bool programGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A "--config" with no file after it fails this test and ends in the usage message with exit
    // code 2, as does a second program name. If the option is repeated, the last file counts.
    if (arg == "--config" && i + 1 < argc) {
      config = argv[++i];
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] != '-' && !programGiven) {
      program = arg;
      programGiven = true;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (!IsPlainProgramName(program) || !IsSuiteProgram(program))
    return Fail("not a program of the suite: " + program);

  Settings settings;
  try {
    if (config.empty()) {
      const auto found = FindSettingsFile();
      if (!found)
        return Fail(
            "no settings file (./torvane.conf, ~/.config/torvane/torvane.conf, "
            "/etc/torvane.conf); name one with --config FILE");
      // Keeps the path that was found, because the later error messages and SuiteProtectedFiles
      // need it.
      config = *found;
    }
    settings = LoadSettingsFile(config);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (!settings.accessValue) return Fail(config + ": access_value is not set");
  // The program path is put directly before each program name, so it must
  // end in a separator.
  std::string programPath = settings.programPath.value_or(OwnDirectory());
  // "/opt/suite" becomes "/opt/suite/". An empty path stays empty, since a lone '/' would turn it
  // into the root directory.
  if (!programPath.empty() && programPath.back() != '/') programPath += '/';
  settings.programPath = programPath;

  if (const std::string wrong = CheckSettingsOnDisk(settings, config); !wrong.empty()) {
    return Fail(wrong);
  }

  // Resolved before the session directory exists, so a missing program leaves nothing to remove.
  const auto target = ResolveProgram(programPath, program);
  if (!target) return Fail("no program " + program + " in " + programPath);

  // Declared outside the try block so that the handler can tell whether a directory was made:
  // while it is still empty there is nothing to remove.
  std::filesystem::path dir;
  try {
    dir = CreateSessionDirectory();
    StoreSettings(dir, settings);
    const std::string protectedList = SuiteProtectedFiles(config).Serialize();
    WriteSessionFile(dir, kProtectedFileName,
                     std::span(reinterpret_cast<const std::uint8_t*>(protectedList.data()),
                               protectedList.size()));
    StoreBlock(dir, BlockFromSettings(settings, programPath));
  } catch (const std::exception& e) {
    if (!dir.empty()) RemoveSessionDirectory(dir);
    return Fail(e.what());
  }
  ::setenv(kSessionEnvVar, dir.c_str(), 1);
  // Comes back only when the start failed, with the reason as text. On success the session
  // directory stays, for the new program to find through the environment variable set above.
  const std::string why = ExecProgram(*target);
  RemoveSessionDirectory(dir);
  return Fail("cannot start " + target->string() + ": " + why);
}

}  // namespace torvane::standins
