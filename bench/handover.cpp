// One hand-over (block stored, exec, block read, first screen drawn on a
// real pseudo-terminal) against the exec of a minimal C program spawned the
// same way on the same terminal.  Reports the ratio; the goal is at most 2.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "kit/terminal.h"
#include "platform/session_store.h"
#include "shared/program_frame.h"
#include "shared/session_main.h"

extern char** environ;

namespace {

std::string self;
std::string bare;

// An 80 x 25 pseudo-terminal whose output a thread reads and drops.
struct Pty {
  int master = -1;
  int slave = -1;
  std::atomic<bool> done{false};
  std::thread reader;
  Pty() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) std::abort();
    reader = std::thread([this] {
      char buffer[4096];
      while (!done && ::read(master, buffer, sizeof buffer) > 0) {
      }
    });
  }
  ~Pty() {
    done = true;
    ::close(slave);
    ::close(master);
    reader.join();
  }
};

double SpawnSeconds(const Pty& pty, const std::string& program, const char* mode) {
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(mode), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pty.slave, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pty.slave, STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pty.master);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  ::waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return std::chrono::duration<double>(end - start).count();
}

// The receiving side of a hand-over, drawn on the terminal.
int ReceiveHandOver() {
  using namespace torvane;
  const auto dir = OpenSessionDirectory();
  const auto settingsBytes = ReadSessionFile(dir, kSettingsFileName);
  Settings settings =
      ParseSettings(std::string(settingsBytes.begin(), settingsBytes.end()), "settings");
  SharedBlock block = SharedBlock::Deserialize(ReadSessionFile(dir, kBlockFileName));
  Session session(
      std::move(block), std::move(settings),
      [] { return std::make_unique<kit::TerminalConsole>(); }, nullptr,
      std::make_unique<DirectoryProgramLocator>());
  const FrameVariant& v = FrameVariantOf("JOB");
  InitProgramFrame(session, v);
  ShowScreenTitle(session, v, HalfTitleLength(session.block()));
  return session.screen().RowBytes(2)[0] == '_' ? 0 : 1;
}

void BM_HandOverVersusBareExec(benchmark::State& state) {
  using namespace torvane;
  const auto dir = CreateSessionDirectory();
  ::setenv(kSessionEnvVar, dir.c_str(), 1);
  Settings settings;
  settings.accessValue = 1;
  StoreSettings(dir, settings);
  SharedBlock block;
  block.Declare(8966);
  block.SetText(slot::kScreenTitle, "TORVANE BENCHMARK");
  ::setenv("TERM", "xterm-256color", 1);
  const Pty pty;
  double handOver = 0, bareExec = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    StoreBlock(dir, block);
    handOver += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() +
                SpawnSeconds(pty, self, "--receive");
    bareExec += SpawnSeconds(pty, bare, "");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = handOver / bareExec;
  state.counters["hand_over_ms"] = handOver * 1000 / n;
  state.counters["bare_exec_ms"] = bareExec * 1000 / n;
  RemoveSessionDirectory(dir);
}
BENCHMARK(BM_HandOverVersusBareExec)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--receive") == 0) return ReceiveHandOver();
  self = std::filesystem::read_symlink("/proc/self/exe").string();
  bare = (std::filesystem::path(self).parent_path() / "bench_bare_exec").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
