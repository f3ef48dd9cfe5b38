// Pieces the whole-program benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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
