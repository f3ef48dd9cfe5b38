// command:ARGS - a spool command such as `lp -d shop -o raw`.  The printout
// is kept until it ends and then given to one run of the command on its
// standard input; the command's exit status says whether it was taken.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/printer_io.h"
#include "platform/printer_sinks.h"

extern char** environ;

namespace torvane::printer_sinks {
namespace {

using printer_io::CloseFd;

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Whether the command can be started, looked up as the exec call will look
// it up; checked when a printout starts, so a missing spool program is found
// before a long report is printed rather than after.
bool CommandExists(const std::string& name) {
  if (name.find('/') != std::string::npos) return IsExecutableFile(name);
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/bin:/usr/bin";
  for (;;) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    if (IsExecutableFile(dir + "/" + name)) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

// The first line of what the command wrote on its standard error, for the
// error's detail text.
std::string FirstLineOf(int fd) {
  char buf[256];
  const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
  if (n <= 0) return {};
  std::string s(buf, static_cast<std::size_t>(n));
  s = s.substr(0, s.find('\n'));
  return s;
}

// Descriptors of one run of the command, closed on every way out.
struct Run {
  int stdinWrite = -1;
  int stdinRead = -1;
  int errFile = -1;
  int devNull = -1;
  ~Run() {
    CloseFd(stdinWrite);
    CloseFd(stdinRead);
    CloseFd(errFile);
    CloseFd(devNull);
  }
};

class CommandSink final : public PrinterSink {
 public:
  CommandSink(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
      : argv_(argv), timeout_(timeout) {}

 protected:
  void DoWrite(std::span<const std::uint8_t> bytes, Location) override {
    printout_.insert(printout_.end(), bytes.begin(), bytes.end());
  }

  void DoClose(Location where) override {
    Submit(where);
    printout_.clear();
  }

  void DoDiscard() noexcept override { printout_.clear(); }

 private:
  // Hands the whole printout to one run of the command.  On failure the
  // printout stays, so closing again submits all of it again.
  void Submit(Location where) {
    Run run;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) Fail(err::kDeviceFault, where, std::strerror(errno));
    run.stdinRead = pipeFds[0];
    run.stdinWrite = pipeFds[1];
    run.errFile = ::memfd_create("printer-stderr", MFD_CLOEXEC);
    run.devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (run.errFile < 0 || run.devNull < 0) Fail(err::kDeviceFault, where, std::strerror(errno));

    // The command's output must not land on the screen the programs draw.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, run.stdinRead, 0);
    posix_spawn_file_actions_adddup2(&actions, run.devNull, 1);
    posix_spawn_file_actions_adddup2(&actions, run.errFile, 2);
    // The command starts with ordinary signal handling whatever ours is.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) Fail(err::kDeviceUnavailable, where, std::strerror(spawned));

    // The reading end stays open here too, so that what the command left
    // unread can be seen once it has ended: a command that ends well
    // without reading the whole printout has not printed it.
    const int flags = ::fcntl(run.stdinWrite, F_GETFL);
    ::fcntl(run.stdinWrite, F_SETFL, flags | O_NONBLOCK);
    const auto running = [pid] {
      siginfo_t info{};
      return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
             info.si_pid == 0;
    };
    const auto out = printer_io::WriteWithTimeout(run.stdinWrite, printout_, timeout_, running);
    CloseFd(run.stdinWrite);
    bool killed = false;
    // A command that stopped taking the printout is not waited for again.
    const int status =
        printer_io::ReapChild(pid, out.timedOut ? std::chrono::milliseconds(0) : timeout_, killed);
    if (out.timedOut || killed) Fail(err::kDeviceTimeout, where, "spool command did not finish");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::string why = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                          : "killed by signal " + std::to_string(WTERMSIG(status));
      const std::string said = FirstLineOf(run.errFile);
      if (!said.empty()) why += ": " + said;
      Fail(err::kDeviceFault, where, why);
    }
    // Ending well without reading the whole printout is not delivery.
    if (out.error != 0) Fail(err::kDeviceFault, where, "did not read the whole printout");
    int unread = 0;
    if (::ioctl(run.stdinRead, FIONREAD, &unread) == 0 && unread > 0) {
      Fail(err::kDeviceFault, where, "did not read the whole printout");
    }
  }

  [[noreturn]] void Fail(int number, Location where, const std::string& why) {
    Raise(number, where, argv_[0] + ": " + why);
  }

  std::vector<std::string> argv_;
  std::chrono::milliseconds timeout_;
  std::vector<std::uint8_t> printout_;
};

class CommandPort final : public PrinterPort {
 public:
  CommandPort(std::vector<std::string> argv, PrinterOptions options)
      : argv_(std::move(argv)), options_(std::move(options)) {}

 protected:
  std::unique_ptr<PrinterSink> DoOpen(Location where) override {
    if (!CommandExists(argv_[0])) Raise(err::kDeviceUnavailable, where, argv_[0] + ": not found");
    return std::make_unique<CommandSink>(argv_, options_.timeout);
  }

 private:
  std::vector<std::string> argv_;
  PrinterOptions options_;
};

}  // namespace

std::unique_ptr<PrinterPort> MakeCommandPort(std::vector<std::string> argv,
                                             PrinterOptions options) {
  if (argv.empty()) throw std::invalid_argument("empty spool command");
  return std::make_unique<CommandPort>(std::move(argv), std::move(options));
}

}  // namespace torvane::printer_sinks
