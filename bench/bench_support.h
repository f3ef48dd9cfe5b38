// Pieces the whole-program benchmarks share.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "kit/headless.h"
#include "shared/session.h"

namespace torvane::bench {

// A locator under which every program name can be started: a benchmark
// records the hand-over and starts nothing.
class AnyProgram : public ProgramLocator {
 public:
  std::optional<std::filesystem::path> Find(const std::string& path,
                                            std::string_view name) const override {
    return std::filesystem::path(path + std::string(name));
  }
};

// The folder of a whole-program benchmark's shop, removed at the end, and
// settings that map drive C to it, with a fixed date and no pauses.
struct ShopFolder {
  explicit ShopFolder(const std::string& name) {
    std::string templ = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir = templ;
    settings.today = "2024-03-15";
    settings.pauseScale = 0;
    settings.accessValue = 1;
    settings.drives['C'] = dir;
  }
  ~ShopFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  ShopFolder(const ShopFolder&) = delete;
  ShopFolder& operator=(const ShopFolder&) = delete;

  std::filesystem::path dir;
  Settings settings;
};

// The block of a whole-program benchmark: the entry value 1, the suite's
// program path, the data and job paths on drive C (which the settings map
// to the shop's folder) and the company.
inline SharedBlock ShopBlock() {
  SharedBlock block;
  block.SetFloat32(slot::kAccessValue, 1.0f);
  block.SetText(slot::kProgramPath, "/opt/suite/");
  block.SetText(slot::kDataPath, "C:\\");
  block.SetText(slot::kJobPath, "C:\\");
  block.SetText(slot::kCompanyName, "BENCH PRINTING CO");
  return block;
}

// A headless session over `block` whose user types `keys` (one key a
// byte: "\r" is ENTER, "\x1b" ESC), under a locator that starts nothing.
inline std::unique_ptr<Session> HeadlessSession(SharedBlock block, const Settings& settings,
                                                std::string keys) {
  return std::make_unique<Session>(
      std::move(block), settings,
      [keys] {
        auto console = std::make_unique<kit::HeadlessConsole>();
        console->Type(keys);
        return console;
      },
      nullptr, std::make_unique<AnyProgram>());
}

// Seconds `cat FROM > TO` takes.
inline double CatSeconds(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::string command = "cat '" + from.string() + "' > '" + to.string() + "'";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cat failed");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `measured` and `baseline` once per iteration, each returning its
// seconds, and reports both in milliseconds and their ratio.
template <typename Measured, typename Baseline>
void ReportRatio(benchmark::State& state, const char* measuredName, Measured measured,
                 const char* baselineName, Baseline baseline) {
  double a = 0, b = 0;
  for (auto _ : state) {
    a += measured();
    b += baseline();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = a / b;
  state.counters[std::string(measuredName) + "_ms"] = a * 1000 / n;
  state.counters[std::string(baselineName) + "_ms"] = b * 1000 / n;
}

}  // namespace torvane::bench
