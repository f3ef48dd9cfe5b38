#include "platform/session_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace torvane {

namespace {

std::string Why(const std::string& what, const std::filesystem::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

bool UsableBase(const char* dir) {
  if (dir == nullptr || *dir != '/') return false;
  struct stat st {};
  return ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir, W_OK | X_OK) == 0;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

constexpr std::string_view kSessionPrefix = ".torvane-session-";
// Names the process a session belongs to: its id and its start time.  One
// process runs the whole session (each program execs the next), so the
// session is stale once that process is gone, even if its id is reused.
constexpr const char* kOwnerFileName = "owner";

// The start time of process `pid` (in clock ticks since boot, as
// /proc/PID/stat gives it), or nothing when there is no such process.
std::optional<std::string> StartTimeOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return std::nullopt;
  // Fields after the command name, which may hold blanks and parentheses;
  // the start time is field 22, the 20th after it.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int i = 0; i < 20 && fields >> field; ++i) {
  }
  if (!fields) return std::nullopt;
  return field;
}

std::string OwnerText() {
  const long pid = static_cast<long>(::getpid());
  return std::to_string(pid) + " " + StartTimeOf(pid).value_or("?") + "\n";
}

// Whether the session directory `dir` belongs to a process that is gone.
// A directory that does not say whose it is is kept.
bool IsStaleSession(const std::filesystem::path& dir) {
  std::ifstream in(dir / kOwnerFileName);
  long pid = 0;
  std::string start;
  if (!(in >> pid >> start) || pid <= 0) return false;
  const std::optional<std::string> now = StartTimeOf(pid);
  return !now || *now != start;
}

// Removes this user's session directories under `base` whose process is
// gone (a program killed, a terminal closed).
void RemoveStaleSessions(const std::string& base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kSessionPrefix, 0) != 0) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
      continue;
    }
    if (IsStaleSession(entry.path())) RemoveSessionDirectory(entry.path());
  }
}

}  // namespace

std::filesystem::path CreateSessionDirectory() {
  const char* base = std::getenv("XDG_RUNTIME_DIR");
  if (!UsableBase(base)) base = std::getenv("HOME");
  if (!UsableBase(base)) throw SessionError("no usable XDG_RUNTIME_DIR or HOME for the session");
  RemoveStaleSessions(base);
  std::string templ = std::string(base) + "/" + std::string(kSessionPrefix) + "XXXXXX";
  // mkdtemp creates the directory with mode 0700.
  if (::mkdtemp(templ.data()) == nullptr) throw SessionError(Why("cannot create", templ));
  const std::string owner = OwnerText();
  try {
    WriteSessionFile(templ, kOwnerFileName,
                     std::span(reinterpret_cast<const std::uint8_t*>(owner.data()), owner.size()));
  } catch (...) {
    RemoveSessionDirectory(templ);
    throw;
  }
  return templ;
}

void CheckSessionDirectory(const std::filesystem::path& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) throw SessionError(Why("no session directory", dir));
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    throw SessionError("session directory " + dir.string() +
                       " is not a private directory of this user");
  }
}

std::filesystem::path OpenSessionDirectory() {
  const char* dir = std::getenv(kSessionEnvVar);
  if (dir == nullptr || *dir == '\0') {
    throw SessionError("no session: start the suite with the torvane launcher");
  }
  CheckSessionDirectory(dir);
  return dir;
}

void WriteSessionFile(const std::filesystem::path& dir, const std::string& name,
                      std::span<const std::uint8_t> bytes) {
  const std::filesystem::path target = dir / name;
  std::string temp = (dir / ("." + name + ".XXXXXX")).string();
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));  // mode 0600
  if (fd.get() < 0) throw SessionError(Why("cannot create", temp));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = Why("cannot write", temp);
      ::unlink(temp.c_str());
      throw SessionError(why);
    }
    done += static_cast<std::size_t>(n);
  }
  // No fsync: the session does not outlive the machine, and the rename
  // alone already keeps a reader from seeing a half-written file.
  if (::close(fd.release()) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = Why("cannot store", target);
    ::unlink(temp.c_str());
    throw SessionError(why);
  }
}

std::vector<std::uint8_t> ReadSessionFile(const std::filesystem::path& dir,
                                          const std::string& name) {
  const std::filesystem::path path = dir / name;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (fd.get() < 0) throw SessionError(Why("cannot open", path));
  std::vector<std::uint8_t> out;
  std::uint8_t buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SessionError(Why("cannot read", path));
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

void RemoveSessionDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace torvane
