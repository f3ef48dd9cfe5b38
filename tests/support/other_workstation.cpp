#include "support/other_workstation.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace torvane::testing {

OtherWorkstation::OtherWorkstation(const std::string& helperDir, const std::filesystem::path& path,
                                   ShareMode mode) {
  int in[2];
  int out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::string exe = helperDir + "/plat_holder";
  std::string file = path.string();
  std::string number = std::to_string(static_cast<int>(mode));
  char* argv[] = {exe.data(), file.data(), number.data(), nullptr};
  const int spawned = ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  toChild_ = ::fdopen(in[1], "w");
  fromChild_ = ::fdopen(out[0], "r");
  if (spawned != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + exe);
  }
}

OtherWorkstation::~OtherWorkstation() {
  if (toChild_ != nullptr) std::fclose(toChild_);  // end of input: the holder exits
  if (fromChild_ != nullptr) std::fclose(fromChild_);
  if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

std::string OtherWorkstation::ReadLine() {
  char line[200] = {};
  if (std::fgets(line, sizeof line, fromChild_) == nullptr) return "<eof>";
  std::string s(line);
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

void OtherWorkstation::Send(const std::string& line) {
  std::fputs((line + "\n").c_str(), toChild_);
  std::fflush(toChild_);
}

bool OtherWorkstation::Kill() {
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace torvane::testing
