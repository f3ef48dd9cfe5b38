// CALCKAV's whole calculation of a three-part estimate on the demo shop,
// from the program's start to its price screen drawn (headless), against
// reading the same files alone, each open once, every record read.
// Reports, from the same iterations: the ratio, calc_ms (the calculation),
// read_ms (the reading alone) and beyond_ms (what the calculation costs
// beyond reading its files: its opens again for every part, its journal
// check, the costing and the screens), each per run.  Five repetitions
// give the median of each.
#include "estimating/programs/calckav.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo_shop.h"
#include "estimating/pass_file.h"
#include "kit/headless.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "shared/chain.h"
#include "shared/session.h"
#include "shared/settings.h"
#include "standins/demo_data.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

// Every file the calculation opens, with its record length.
const std::vector<std::pair<std::string, std::size_t>> kFiles = {
    {"OUT.EST", 4},        {"PASSB.EST", 220},  {"BINDERY.EST", 180}, {"TYPE.EST", 20},
    {"CAMERA.EST", 300},   {"PLATES.EST", 128}, {"MASKMAT.EST", 128}, {"SAR.EST", 100},
    {"COVERAGE.EST", 128}, {"INK.EST", 220},    {"PAPER.EST", 400},   {"PRESS.EST", 150},
    {"ITEMKEY.INV", 16},   {"PCODE.INV", 45},   {"ITEM.INV", 450},
};

using Shop = bench::DemoShop;

double CalculationSeconds(const Shop& shop) {
  const auto session = shop.MakeSession();
  const auto start = std::chrono::steady_clock::now();
  try {
    estimating::RunCalckav(*session);
  } catch (const ProgramEnd& end) {
    if (end.program != "BIDMENU") throw std::runtime_error("CALCKAV ended at " + end.program);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const kit::Screen& screen = session->screen();
  if (screen.RowBytes(11).find('$') == std::string::npos ||
      screen.TextDump().find("TOTAL=") == std::string::npos) {
    throw std::runtime_error("no three-part price screen");
  }
  return seconds;
}

double ReadingSeconds(const Shop& shop) {
  const PlatformConfig config = PlatformConfigFrom(shop.settings);
  const PathResolver resolver(config);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::uint8_t> buffer;
  for (const auto& [name, length] : kFiles) {
    RecordFile f = RecordFile::Open(resolver, shop.settings.dataPath + name, length,
                                    ShareMode::kReadDenyWrite, IfMissing::kReadAsEmpty);
    buffer.resize(length);
    const auto records = static_cast<double>(f.ByteLength() / length);
    for (double r = 1; r <= records; ++r) f.Read(r, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  CloseAllFiles();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CalculationVersusReadingTheFiles(benchmark::State& state) {
  const Shop shop("calc-bench", 3);
  double calculation = 0, reading = 0;
  for (auto _ : state) {
    calculation += CalculationSeconds(shop);
    reading += ReadingSeconds(shop);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ratio"] = calculation / reading;
  state.counters["calc_ms"] = calculation * 1000 / runs;
  state.counters["read_ms"] = reading * 1000 / runs;
  state.counters["beyond_ms"] = (calculation - reading) * 1000 / runs;
}
BENCHMARK(BM_CalculationVersusReadingTheFiles)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
