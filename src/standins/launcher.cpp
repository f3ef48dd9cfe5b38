#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/exec.h"
#include "platform/session_store.h"
#include "shared/session_main.h"
#include "shared/settings.h"
#include "shared/shared_block.h"
#include "standins/standins.h"

namespace torvane::standins {

namespace {

constexpr const char* kUsage = "usage: torvane [--config FILE] [PROGRAM]\n";

// The directory of the torvane executable, with a trailing '/'.
std::string OwnDirectory() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return self.parent_path().string() + "/";
}

// The prefix as the menus outside the nine hand it to every program.
SharedBlock BlockFrom(const Settings& s, const std::string& programPath) {
  SharedBlock b;
  b.SetSingle(slot::kAccessValue, static_cast<float>(*s.accessValue));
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
  b.SetSingle(slot::kForegroundColour, static_cast<float>(s.foreground));
  b.SetSingle(slot::kBackgroundColour, static_cast<float>(s.background));
  b.SetText(slot::kScreenTitle, s.screenTitle);
  return b;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "torvane: %s\n", what.c_str());
  return 1;
}

}  // namespace

int RunLauncher(int argc, char** argv) {
  std::string config;
  std::string program = "BIDMENU";
  bool programGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
  if (!IsPlainProgramName(program)) return Fail("not a program name: " + program);

  Settings settings;
  try {
    if (config.empty()) {
      const auto found = FindSettingsFile();
      if (!found)
        return Fail(
            "no settings file (./torvane.conf, ~/.config/torvane/torvane.conf, "
            "/etc/torvane.conf); name one with --config FILE");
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
  if (!programPath.empty() && programPath.back() != '/') programPath += '/';
  settings.programPath = programPath;

  const auto target = ResolveProgram(programPath, program);
  if (!target) return Fail("no program " + program + " in " + programPath);

  std::filesystem::path dir;
  try {
    dir = CreateSessionDirectory();
    StoreSettings(dir, settings);
    StoreBlock(dir, BlockFrom(settings, programPath));
  } catch (const std::exception& e) {
    if (!dir.empty()) RemoveSessionDirectory(dir);
    return Fail(e.what());
  }
  ::setenv(kSessionEnvVar, dir.c_str(), 1);
  const std::string why = ExecProgram(*target);
  RemoveSessionDirectory(dir);
  return Fail("cannot start " + target->string() + ": " + why);
}

}  // namespace torvane::standins
