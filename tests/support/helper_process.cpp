/*
 * Runs a program with its stdin and stdout on two pipes and reports how it ended. Kill, the
 * destructor and RunHelper all end in Finish, which clears the streams and the pid as it releases
 * them, so a repeated call finds nothing left to do.
 */
#include "support/helper_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace torvane::testing {

RunningHelper::RunningHelper(const std::string& exe, const std::vector<std::string>& args,
                             const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  // Pointers are taken once the strings are complete, since a growing vector would move them. Both
  // arrays need a closing null.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStrings{exe};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  int in[2];
  int out[2];
  // Close-on-exec keeps the parent's pipe ends out of the child, which would otherwise hold its
  // own input open and not see its end. The dup2 copies lose the flag and survive.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  const int spawned =
      ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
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

RunningHelper::~RunningHelper() {
  if (pid_ > 0) Finish();
}

std::string RunningHelper::ReadLine() {
  std::string line;
  for (int c = std::fgetc(fromChild_); c != EOF; c = std::fgetc(fromChild_)) {
    if (c == '\n') return line;
    line += static_cast<char>(c);
  }
  // An unfinished last line is returned as it stands; a blank line gives an empty string, not
  // "<eof>".
  return line.empty() ? "<eof>" : line;
}

void RunningHelper::Send(const std::string& line) {
  std::fputs((line + "\n").c_str(), toChild_);
  // Without the flush the line could stay in the buffer while both sides wait.
  std::fflush(toChild_);
}

bool RunningHelper::Kill() {
  // A helper that has already exited stays unreaped until Finish, so the signal changes nothing
  // and the result is false.
  if (pid_ > 0) ::kill(pid_, SIGKILL);
  return Finish().killed;
}

HelperRun RunningHelper::Finish() {
  HelperRun run;
  // Input closes first so that a helper reading to its end can stop; output is drained before
  // waiting, or a full pipe could block the helper.
  if (toChild_ != nullptr) std::fclose(std::exchange(toChild_, nullptr));
  if (fromChild_ != nullptr) {
    for (int c = std::fgetc(fromChild_); c != EOF; c = std::fgetc(fromChild_)) {
      run.output += static_cast<char>(c);
    }
    std::fclose(std::exchange(fromChild_, nullptr));
  }
  if (pid_ > 0) {
    int status = 0;
    while (::waitpid(pid_, &status, 0) == -1 && errno == EINTR) {
    }
    pid_ = -1;
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  return run;
}

HelperRun RunHelper(const std::string& exe, const std::vector<std::string>& args,
                    const std::vector<std::string>& extraEnv) {
  return RunningHelper(exe, args, extraEnv).Finish();
}

}  // namespace torvane::testing
