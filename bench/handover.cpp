// One hand-over, BIDMENU to COST, on a real pseudo-terminal: BIDMENU's
// screen redrawn for the key that picks COST, its terminal released, the
// block and the hander's name stored, COST started (a program linked as the
// programs are, bench/receiver) and its first screen drawn - until that
// screen has reached the terminal.  Against the exec of a minimal C program
// spawned the same way on the same terminal, until it has ended.  Reports
// the ratio; the goal is at most 2.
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
#include <string_view>
#include <thread>
#include <utility>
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

using Clock = std::chrono::steady_clock;

// The last text of COST's first screen: once the terminal has it, the
// screen is there for the user to read.
constexpr std::string_view kCostScreenEnd = "<ESC>=BACK";

// An 80 x 25 pseudo-terminal whose output a thread reads, noting when the
// end of COST's screen arrives, and drops.
struct Pty {
  int master = -1;
  int slave = -1;
  std::FILE* in = nullptr;  // the slave side as the sending program's terminal
  std::FILE* out = nullptr;
  std::atomic<bool> done{false};
  std::atomic<Clock::rep> screenAt{0};  // 0: not yet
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
      std::string seen;  // what came since the last marker, its tail only
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (done || n <= 0) return;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(kCostScreenEnd) != std::string::npos) {
          screenAt = Clock::now().time_since_epoch().count();
          seen.clear();
        } else if (seen.size() > kCostScreenEnd.size()) {
          seen.erase(0, seen.size() - kCostScreenEnd.size());
        }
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
  // When COST's screen had arrived, once it has (the reader may run a
  // moment after the program ended).
  Clock::time_point ScreenArrival() {
    for (int i = 0; i < 100000 && screenAt == 0; ++i) std::this_thread::yield();
    if (screenAt == 0) std::abort();
    const Clock::time_point at{Clock::duration{screenAt.exchange(0)}};
    return at;
  }
};

// Starts `program` on the terminal and waits for it; returns when it was
// started and when it had ended.
std::pair<Clock::time_point, Clock::time_point> Spawn(const Pty& pty, const std::string& program) {
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pty.slave, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pty.slave, STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pty.master);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  ::waitpid(pid, &status, 0);
  const auto end = Clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return {start, end};
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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
  Pty pty;
  kit::TerminalOptions terminal;
  terminal.input = pty.in;
  terminal.output = pty.out;
  terminal.handleSignals = false;
  const standins::Menu& bidmenu = standins::MenuNamed("BIDMENU");
  std::vector<double> handOver, toExit, bareExec, sending;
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

    const auto start = Clock::now();
    standins::ShowMenu(session, bidmenu, 7);  // "8": COST
    session.ReleaseConsole();
    StoreBlock(dir, session.block());
    StoreHandedOverBy(dir, "BIDMENU");
    const double sent = Seconds(Clock::now() - start);
    const auto [started, ended] = Spawn(pty, receiver);
    sending.push_back(sent);
    handOver.push_back(sent + Seconds(pty.ScreenArrival() - started));
    toExit.push_back(sent + Seconds(ended - started));
    const auto [bareStarted, bareEnded] = Spawn(pty, bare);
    bareExec.push_back(Seconds(bareEnded - bareStarted));
    RemoveSessionDirectory(dir);
  }
  // Medians: on a shared machine a few runs are held up by other work.
  state.counters["ratio"] = Median(handOver) / Median(bareExec);
  state.counters["hand_over_ms"] = Median(handOver) * 1000;
  state.counters["bare_exec_ms"] = Median(bareExec) * 1000;
  // Of the hand-over, the sending program's part (redraw, release, store).
  state.counters["sending_ms"] = Median(sending) * 1000;
  // The same until COST's process had ended (it would wait for a key).
  state.counters["to_exit_ms"] = Median(toExit) * 1000;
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
