// Pieces of the benchmarks that run a whole program headless against a
// baseline measured in the same run: a locator that takes every program
// name, copying a file with `cat`, and the two measurements as counters.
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

// Every hand-over is recorded, never started.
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

// Runs `measured` and `baseline` (each returning its seconds) once per
// iteration and reports their ratio and each one's milliseconds.
template <typename Measured, typename Baseline>
void MeasureAgainst(benchmark::State& state, const std::string& measuredName, Measured measured,
                    const std::string& baselineName, Baseline baseline) {
  double m = 0, b = 0;
  for (auto _ : state) {
    m += measured();
    b += baseline();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = m / b;
  state.counters[measuredName] = m * 1000 / n;
  state.counters[baselineName] = b * 1000 / n;
}

}  // namespace torvane::bench
