// The job ticket against the calculation program on the demo shop, each as
// a ratio measured in the same run:
// - costing the demo booklet's two parts with JOB's sources (rates from
//   the block, bindery, camera and press files) against CALCKAV's (every
//   rate file and the inventory);
// - JOB from its start to the after-ticket step for a three-part estimate,
//   headless, against CALCKAV's calculation of the same estimate to its
//   price screen.
#include "documents/programs/job.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "demo_shop.h"
#include "documents/block_rates.h"
#include "documents/job_costing.h"
#include "documents/job_ticket_parameters.h"
#include "estimating/centres.h"
#include "estimating/engine.h"
#include "estimating/inventory.h"
#include "estimating/pass_file.h"
#include "estimating/programs/calckav.h"
#include "estimating/rate_files.h"
#include "estimating/rate_source.h"
#include "kit/headless.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "shared/chain.h"
#include "shared/session.h"
#include "shared/settings.h"
#include "standins/demo_data.h"
#include "standins/hub_job.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

struct QuietMessages : estimating::CalcMessages {
  void Line(std::string_view) override {}
  void Notice(std::string_view) override {}
};
struct NoSink : estimating::ResultSink {
  void PartCosted(int, const estimating::PartWorkingSet&, const estimating::PartResults&) override {
  }
};

using Shop = bench::DemoShop;

template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_JobCostingVersusCalckavCosting(benchmark::State& state) {
  const Shop shop("job-bench");
  const PathResolver resolver = shop.resolver();
  const std::string& dataPath = shop.settings.dataPath;
  SharedBlock block = shop.Prefix();
  shop.FillJobBlock(block);
  const RecordFile pass = estimating::OpenRateFile(resolver, dataPath, {"PASSB.EST", 220});

  documents::JobCalculation job(resolver, dataPath, block);
  estimating::FileRateSource rates(resolver, dataPath);
  const estimating::InventoryFiles inventory = estimating::OpenInventoryFiles(resolver, dataPath);
  estimating::InventoryPaperPrice paper(inventory);
  QuietMessages messages;
  NoSink sink;
  estimating::PriceCalculation calckav(
      estimating::kCalcKavPolicy, estimating::StandardCostCentres(), rates, paper, messages, sink);
  calckav.ReadOutFactors();

  double sum = 0;
  bench::ReportRatio(
      state, "job",
      [&] {
        return Seconds([&] {
          for (int p = 1; p <= 2; ++p) sum += job.CostPart(pass, p).price;
        });
      },
      "calckav",
      [&] {
        return Seconds([&] {
          for (int p = 1; p <= 2; ++p) sum += calckav.CostPart(pass, p, 1.0).SumOfRoundedTotals();
        });
      });
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_JobCostingVersusCalckavCosting)->Iterations(200)->Unit(benchmark::kMillisecond);

// Runs a program to its hand-over to BIDMENU; returns its seconds.
double RunToBidmenu(const char* name, Session& session, void (*program)(Session&)) {
  return Seconds([&] {
    try {
      program(session);
    } catch (const ProgramEnd& end) {
      if (end.program != "BIDMENU") {
        throw std::runtime_error(std::string(name) + " ended at " + end.program);
      }
    }
  });
}

// JOB's run up to the after-ticket step, which here leaves at once (the
// save and the menu are not what is measured).
struct StopAtTheMenu : documents::JobTicketSteps {
  void PrintTicket(documents::JobRun&, int) override {}
  void AfterLastPart(documents::JobRun& run, bool) override {
    ChainToProgram(run.session(), "BIDMENU");
  }
};

void BM_JobToTheMenuVersusCalckav(benchmark::State& state) {
  const Shop shop("job-bench", 3);
  const PathResolver resolver = shop.resolver();
  // The write-back changes the pass file: each run of JOB starts from the
  // estimate as the entry screens left it.
  const fs::path pass = resolver.Resolve(shop.settings.dataPath + "PASSB.EST");
  const fs::path saved = shop.root / "PASSB.SAVED";
  fs::copy_file(pass, saved);
  bench::ReportRatio(
      state, "job",
      [&] {
        fs::copy_file(saved, pass, fs::copy_options::overwrite_existing);
        SharedBlock block = shop.Prefix();
        shop.FillJobBlock(block);
        const auto session = shop.MakeSession(std::move(block));
        return RunToBidmenu("JOB", *session, [](Session& s) {
          StopAtTheMenu steps;
          documents::RunJob(s, steps);
        });
      },
      "calckav",
      [&] {
        const auto session = shop.MakeSession();
        return RunToBidmenu("CALCKAV", *session, estimating::RunCalckav);
      });
}
BENCHMARK(BM_JobToTheMenuVersusCalckav)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
