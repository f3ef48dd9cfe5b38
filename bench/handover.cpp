// One hand-over (block stored, exec, block read, first screen drawn) against
// the exec of a program that does nothing, both of this same binary so
// that start-up costs match.  Reports the ratio; it should stay at most 2.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "kit/headless.h"
#include "platform/session_store.h"
#include "shared/program_frame.h"
#include "shared/session_main.h"

extern char** environ;

namespace {

std::string self;

double SpawnSeconds(const char* mode) {
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(mode), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  ::waitpid(pid, &status, 0);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The receiving side of a hand-over, drawn on a headless screen.
int ReceiveHandOver() {
  using namespace torvane;
  const auto dir = OpenSessionDirectory();
  const auto settingsBytes = ReadSessionFile(dir, kSettingsFileName);
  Settings settings =
      ParseSettings(std::string(settingsBytes.begin(), settingsBytes.end()), "settings");
  SharedBlock block = SharedBlock::Deserialize(ReadSessionFile(dir, kBlockFileName));
  Session session(
      std::move(block), std::move(settings),
      [] { return std::make_unique<kit::HeadlessConsole>(); }, nullptr,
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
  double handOver = 0, bare = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    StoreBlock(dir, block);
    handOver += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() +
                SpawnSeconds("--receive");
    bare += SpawnSeconds("--bare");
  }
  state.counters["ratio"] = handOver / bare;
  RemoveSessionDirectory(dir);
}
BENCHMARK(BM_HandOverVersusBareExec)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return 0;
  if (argc == 2 && std::strcmp(argv[1], "--receive") == 0) return ReceiveHandOver();
  self = std::filesystem::read_symlink("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
