// Helper executables run as second processes: with extra environment
// variables (the write-fault seam's TORVANE_KILL_AFTER_WRITE), talking over
// their stdin and stdout, and telling how they ended.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace torvane::testing {

struct HelperRun {
  bool killed = false;  // ended by SIGKILL (the seam's cut)
  int exitCode = -1;    // when it exited by itself
  std::string output;   // everything it wrote to stdout
};

// A helper process running beside the test.
class RunningHelper {
 public:
  // Starts `exe` with `args` and the test's environment plus `extraEnv`
  // ("NAME=value" entries), its stdin and stdout piped to this object.
  RunningHelper(const std::string& exe, const std::vector<std::string>& args,
                const std::vector<std::string>& extraEnv = {});
  ~RunningHelper();  // ends its input and waits for it
  RunningHelper(const RunningHelper&) = delete;
  RunningHelper& operator=(const RunningHelper&) = delete;

  // Its next line without the line end ("<eof>" at the end of its output).
  std::string ReadLine();
  // Sends it one line of input.
  void Send(const std::string& line);
  // Kills it with SIGKILL and reaps it; true when it died of that.
  bool Kill();
  // Ends its input, reads the rest of its output and waits for its end.
  HelperRun Finish();

 private:
  pid_t pid_ = -1;
  std::FILE* toChild_ = nullptr;
  std::FILE* fromChild_ = nullptr;
  std::string output_;
};

// Runs the helper to its end with empty input.
HelperRun RunHelper(const std::string& exe, const std::vector<std::string>& args,
                    const std::vector<std::string>& extraEnv = {});

// Runs the helper once for every write step n = 1, 2, ... with
// TORVANE_KILL_AFTER_WRITE=n, calling `prepare()` before and `check(n, run)`
// after each run, until a run ends by itself (its last step passed without
// a cut).  Returns the number of runs cut off; gives up after `limit` runs.
template <typename Prepare, typename Check>
int ForEveryWriteStep(const std::string& exe, const std::vector<std::string>& args, Prepare prepare,
                      Check check, int limit = 500) {
  for (int n = 1; n <= limit; ++n) {
    prepare();
    const HelperRun run = RunHelper(exe, args, {"TORVANE_KILL_AFTER_WRITE=" + std::to_string(n)});
    check(n, run);
    if (!run.killed) return n - 1;
  }
  return limit;
}

}  // namespace torvane::testing
