#include "platform/exec.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace torvane {

bool IsPlainProgramName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

namespace {

bool IsExecutableFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> ResolveProgram(const std::string& directory,
                                                    std::string_view name) {
  if (!IsPlainProgramName(name)) return std::nullopt;
  // The program path is put directly before the name, as the programs do;
  // whatever follows its last '/' is the start of the file name.
  const std::string full = directory + std::string(name);
  const std::size_t slash = full.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : full.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? full : full.substr(slash + 1);
  // Relative directories stay relative ("./x"), so execv never searches PATH.
  const std::filesystem::path base = slash == std::string::npos ? "." : dir;

  const std::filesystem::path exact = base / file;
  if (IsExecutableFile(exact)) return exact;
  std::error_code ec;
  std::optional<std::filesystem::path> found;
  for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (::strcasecmp(entry.c_str(), file.c_str()) != 0 || !IsExecutableFile(it->path())) continue;
    if (found) return std::nullopt;  // two candidates: which one is meant is unclear
    found = it->path();
  }
  return found;
}

std::string ExecProgram(const std::filesystem::path& program) {
  const std::string path = program.string();
  const std::string arg0 = program.filename().string();
  std::vector<char*> argv{const_cast<char*>(arg0.c_str()), nullptr};
  ::execv(path.c_str(), argv.data());
  return std::strerror(errno);
}

}  // namespace torvane
