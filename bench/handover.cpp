// One hand-over, BIDMENU to COST, on a real pseudo-terminal: BIDMENU's
// screen redrawn for the key that picks COST, its terminal released, the
// block and the hander's name stored, COST started (a program linked as the
// programs are, bench/receiver) and its first screen drawn.  Against the
// exec of a minimal C program spawned the same way on the same terminal.
// Reports the ratio; the goal is at most 2.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "kit/terminal.h"
#include "platform/session_store.h"
#include "shared/program_frame.h"
#include "shared/session_main.h"
#include "standins/standins.h"

extern char** environ;

namespace {

std::string receiver;
std::string bare;

// An 80 x 25 pseudo-terminal whose output a thread reads and drops.
struct Pty {
  int master = -1;
  int slave = -1;
  std::FILE* in = nullptr;  // the slave side as the sending program's terminal
  std::FILE* out = nullptr;
  std::atomic<bool> done{false};
  std::thread reader;
  Pty() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) std::abort();
    in = ::fdopen(::dup(slave), "r");
    out = ::fdopen(::dup(slave), "w");
    if (in == nullptr || out == nullptr) std::abort();
    reader = std::thread([this] {
      char buffer[4096];
      while (!done && ::read(master, buffer, sizeof buffer) > 0) {
      }
    });
  }
  ~Pty() {
    done = true;
    std::fclose(in);
    std::fclose(out);
    ::close(slave);
    ::close(master);
    reader.join();
  }
};

double SpawnSeconds(const Pty& pty, const std::string& program) {
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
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

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_HandOverVersusBareExec(benchmark::State& state) {
  using namespace torvane;
  Settings settings;
  settings.accessValue = 1;
  SharedBlock block;
  block.Declare(8966);
  block.SetText(slot::kScreenTitle, "TORVANE BENCHMARK");
  ProtectedFiles protectedFiles;
  protectedFiles.names = {"CUSTOMER.REC", "TYPE.EST"};
  const std::string protectedList = protectedFiles.Serialize();
  ::setenv("TERM", "xterm-256color", 1);
  const Pty pty;
  kit::TerminalOptions terminal;
  terminal.input = pty.in;
  terminal.output = pty.out;
  terminal.handleSignals = false;
  const standins::Menu& bidmenu = standins::MenuNamed("BIDMENU");
  std::vector<double> handOver, bareExec, sending;
  for (auto _ : state) {
    // A session as the launcher leaves it (COST ends it: a new one each
    // time), and BIDMENU's first screen on show.
    const auto dir = CreateSessionDirectory();
    ::setenv(kSessionEnvVar, dir.c_str(), 1);
    StoreSettings(dir, settings);
    WriteSessionFile(dir, kProtectedFileName,
                     std::span(reinterpret_cast<const std::uint8_t*>(protectedList.data()),
                               protectedList.size()));
    Session session(
        block, settings, [&] { return std::make_unique<kit::TerminalConsole>(terminal); }, nullptr,
        std::make_unique<DirectoryProgramLocator>());
    InitProgramFrame(session, standins::StandInVariant("BIDMENU"));
    standins::ShowMenu(session, bidmenu, 0);
    session.console().PollKey();

    const auto start = std::chrono::steady_clock::now();
    standins::ShowMenu(session, bidmenu, 7);  // "8": COST
    session.ReleaseConsole();
    StoreBlock(dir, session.block());
    StoreHandedOverBy(dir, "BIDMENU");
    const double sent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sending.push_back(sent);
    handOver.push_back(sent + SpawnSeconds(pty, receiver));
    bareExec.push_back(SpawnSeconds(pty, bare));
    RemoveSessionDirectory(dir);
  }
  // Medians: on a shared machine a few runs are held up by other work.
  state.counters["ratio"] = Median(handOver) / Median(bareExec);
  state.counters["hand_over_ms"] = Median(handOver) * 1000;
  state.counters["bare_exec_ms"] = Median(bareExec) * 1000;
  // Of the hand-over, the sending program's part (redraw, release, store).
  state.counters["sending_ms"] = Median(sending) * 1000;
}
BENCHMARK(BM_HandOverVersusBareExec)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  receiver = (here / "bench_handover_receiver").string();
  bare = (here / "bench_bare_exec").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
