/*
 * Runs one program of the suite from session directory to exit code. RunProgramMain rebuilds the
 * Session from the files in that directory, calls the program and takes its end, either a return
 * or a thrown ProgramEnd. For a chain it closes everything, stores the shared block and its own
 * name for the successor, and replaces the process. In the other cases the session directory is
 * removed and a farewell or a failure is printed.
 */
#include "shared/session_main.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "kit/terminal.h"
#include "platform/exec.h"
#include "platform/session_store.h"
#include "shared/chain.h"

namespace torvane {

void StoreBlock(const std::filesystem::path& dir, const SharedBlock& block) {
  const auto bytes = block.Serialize();
  WriteSessionFile(dir, kBlockFileName, bytes);
}

void StoreSettings(const std::filesystem::path& dir, const Settings& settings) {
  const std::string text = FormatSettings(settings);
  WriteSessionFile(dir, kSettingsFileName,
                   std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void StoreHandedOverBy(const std::filesystem::path& dir, const std::string& name) {
  WriteSessionFile(dir, kHandedOverByFileName,
                   std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

namespace {

std::unique_ptr<PrinterPort> PrinterFrom(const Settings& settings, const std::string& name) {
  // A null port is allowed: Session::printer raises the error if the program ever asks for it.
  if (settings.printer.empty()) return nullptr;
  PrinterOptions options;
  options.programName = name;
  return MakePrinterPort(ParsePrinterSetting(settings.printer), options);
}

Session OpenSession(const std::filesystem::path& dir, const std::string& name) {
  const auto settingsBytes = ReadSessionFile(dir, kSettingsFileName);
  Settings settings = ParseSettings(
      std::string_view(reinterpret_cast<const char*>(settingsBytes.data()), settingsBytes.size()),
      (dir / kSettingsFileName).string());
  SharedBlock block = SharedBlock::Deserialize(ReadSessionFile(dir, kBlockFileName));
  // Must come before the return below, which moves the settings away.
  auto printer = PrinterFrom(settings, name);
  return Session(
      std::move(block), std::move(settings),
      [] { return std::make_unique<kit::TerminalConsole>(); }, std::move(printer),
      std::make_unique<DirectoryProgramLocator>());
}

// The launcher's list of files no report may overwrite; the session
// directory itself is always among them.
ProtectedFiles LoadProtectedFiles(const std::filesystem::path& dir) {
  ProtectedFiles files;
  std::error_code ec;
  if (std::filesystem::exists(dir / kProtectedFileName, ec)) {
    const auto bytes = ReadSessionFile(dir, kProtectedFileName);
    files = ProtectedFiles::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // Added after the parse, because the assignment above replaces both lists.
  files.paths.push_back(dir);
  return files;
}

// The launcher writes no such file: the first program was handed nothing.
std::string ReadHandedOverBy(const std::filesystem::path& dir) {
  if (!std::filesystem::exists(dir / kHandedOverByFileName)) return {};
  const auto by = ReadSessionFile(dir, kHandedOverByFileName);
  return std::string(by.begin(), by.end());
}

void Report(const std::string& name, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", name.c_str(), what.c_str());
}

}  // namespace

// Returns 2 when the session directory cannot be opened, 1 for any later failure and 0 for a
// normal end.
int RunProgramMain(const std::string& name, const std::function<void(Session&)>& program) {
  std::filesystem::path dir;
  try {
    dir = OpenSessionDirectory();
  } catch (const std::exception& e) {
    Report(name, e.what());
    return 2;
  }
  std::optional<ProgramEnd> end;
  std::string failure;
  try {
    // The session lives only inside this try block. On an exception it is destroyed before the
    // handler runs, so the console is released before Report writes the message.
    Session session = OpenSession(dir, name);
    session.SetProtectedFiles(LoadProtectedFiles(dir));
    session.SetHandedOverBy(ReadHandedOverBy(dir));
    try {
      program(session);
      end = ProgramEnd{};  // returning is ending
    } catch (const ProgramEnd& e) {
      end = e;
    }
    // Closing can raise an error too. It then becomes the failure, so the block is not stored and
    // the next program is not started.
    session.CloseEverything();
    session.ReleaseConsole();
    if (end->kind == ProgramEnd::Kind::kChain) {
      // Stored after the closers have run and only for a chain, as the next program reads both
      // files when it opens its session.
      StoreBlock(dir, session.block());
      StoreHandedOverBy(dir, name);
    }
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (const ProgramEnd&) {
    failure = "a hand-over outside the program";
  } catch (...) {
    // e.g. a printer abort no step of the program took: end cleanly
    // instead of terminating with the terminal left raw.
    failure = "the program stopped on an unexpected condition";
  }
  // ExecProgram returns only when the start failed, with the reason as text. After a successful
  // start the lines below do not run, so the directory stays for the next program.
  if (failure.empty() && end->kind == ProgramEnd::Kind::kChain) {
    // Everything was closed and every descriptor is close-on-exec.
    failure = "cannot start " + end->path.string() + ": " + ExecProgram(end->path);
  }
  RemoveSessionDirectory(dir);
  // An empty failure means the try block ran to its end, so end is set and may be read.
  if (failure.empty() && !end->farewell.empty()) std::printf("%s\n", end->farewell.c_str());
  if (!failure.empty()) {
    Report(name, failure);
    return 1;
  }
  return 0;
}

}  // namespace torvane
