// ACTBIL's start-up over a job file of 20,000 parts: the whole program run
// headless from its start through the open-job scan to the material menu
// of the last part and out to COST, against reading the job file with
// `cat` in the same run.  Counters: the time of each and their ratio, what
// the start costs beyond reading the job file once.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "costing/actbil.h"
#include "costing/actbil_extension.h"
#include "kit/headless.h"
#include "kit/keyboard.h"
#include "platform/record_layout.h"
#include "shared/chain.h"
#include "shared/session.h"

namespace fs = std::filesystem;
using namespace torvane;
namespace actbil = torvane::costing::actbil;

namespace {

constexpr int kParts = 20000;
constexpr std::size_t kRecord = 220;
constexpr int kBlock = 13;

struct Shop : torvane::bench::ShopFolder {
  Shop() : ShopFolder("actbil-bench") {
    // Part n (from 1) of job n; every second one open, so the list holds
    // half of them, the last part included.
    std::ofstream out(dir / "JBFILE.EST", std::ios::binary);
    std::vector<std::uint8_t> rec(kRecord, 0);
    layout::StoreFloat32(rec, 0, static_cast<float>(1 + kBlock * kParts));
    out.write(reinterpret_cast<const char*>(rec.data()), kRecord);
    for (int n = 1; n <= kParts; ++n) {
      for (int k = 1; k <= kBlock; ++k) {
        std::fill(rec.begin(), rec.end(), std::uint8_t{0});
        if (k == 1) {
          rec[0] = n % 2 == 0 ? 'B' : 'C';
          layout::StoreFloat32(rec, 32, static_cast<float>(n));
        }
        out.write(reinterpret_cast<const char*>(rec.data()), kRecord);
      }
    }
    if (!out) throw std::runtime_error("cannot write the job file");
  }

  std::unique_ptr<Session> MakeSession() const {
    return torvane::bench::HeadlessSession(torvane::bench::ShopBlock(), settings,
                                           "N" + std::to_string(kParts) + "\r2\x1b");
  }
};

double StartSeconds(const Shop& shop) {
  const auto session = shop.MakeSession();
  actbil::ActbilSteps steps = actbil::DefaultActbilSteps();
  std::size_t listed = 0;
  std::int64_t priced = 0;
  steps.priceAndBillPart = [&](actbil::ActbilRun& run) {
    listed = run.openJobs.size();
    priced = run.ws.currentPartRecord;
  };
  const auto start = std::chrono::steady_clock::now();
  try {
    actbil::RunActbil(*session, steps);
    throw std::runtime_error("ACTBIL ended without a hand-over");
  } catch (const ProgramEnd& end) {
    if (end.program != "COST") throw std::runtime_error("ACTBIL ended at " + end.program);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (listed != kParts / 2 || priced != 2 + std::int64_t{kBlock} * (kParts - 1)) {
    throw std::runtime_error("the scan found " + std::to_string(listed) + " open parts");
  }
  return seconds;
}

void BM_StartUpScanVersusReadingTheJobFile(benchmark::State& state) {
  const Shop shop;
  torvane::bench::ReportRatio(
      state, "start", [&] { return StartSeconds(shop); }, "cat",
      [&] { return torvane::bench::CatSeconds(shop.dir / "JBFILE.EST", "/dev/null"); });
}
BENCHMARK(BM_StartUpScanVersusReadingTheJobFile)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
