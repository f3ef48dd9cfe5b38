// Pricing one three-part estimate through the calculation engine from the
// demo shop's rate and inventory files: the booklet's cover (two runs) and
// inside, and a third part made from the cover with step and repeat, masks,
// a run code and a slow ink class, so that every cost centre does its work.
// Reports the time per part; the baseline is the part loader alone over the
// same blocks, measured in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "estimating/centres.h"
#include "estimating/engine.h"
#include "estimating/inventory.h"
#include "estimating/part_block.h"
#include "estimating/part_loader.h"
#include "estimating/pass_file.h"
#include "estimating/rate_source.h"
#include "platform/path_resolver.h"
#include "platform/platform_config.h"
#include "platform/record_file.h"
#include "standins/demo_data.h"

namespace {

using namespace torvane;
using namespace torvane::estimating;

struct QuietMessages : CalcMessages {
  void Line(std::string_view) override {}
  void Notice(std::string_view) override {}
};
struct NoSink : ResultSink {
  void PartCosted(int, const PartWorkingSet&, const PartResults&) override {}
};

class DemoShop {
 public:
  DemoShop() {
    std::string templ = (std::filesystem::temp_directory_path() / "bench-price-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    root_ = templ;
    standins::demo::WriteDemoShop(root_ / "shop", Date{2026, 1, 2});
    config_.drives['C'] = root_ / "shop";
    const RecordFile pass = OpenPassFile(resolver(), dataPath(), kPassFileName);
    for (int part = 1; part <= 2; ++part)
      blocks_[static_cast<std::size_t>(part - 1)] = Read(pass, part);
    blocks_[2] = ThirdPart(blocks_[0]);
  }
  ~DemoShop() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  PathResolver resolver() const { return PathResolver(config_); }
  static std::string dataPath() { return "C:\\DATA\\"; }
  const EstimatePartBlock& block(int part) const {
    return blocks_[static_cast<std::size_t>(part - 1)];
  }

 private:
  static EstimatePartBlock Read(const RecordFile& pass, int part) {
    EstimatePartBlock block;
    for (int k = 1; k <= 13; ++k) {
      pass.Read(static_cast<double>(PassRecordNumber(part, k)), block.RecordBytes(k));
    }
    return block;
  }

  // The cover with the centres the booklet leaves out.
  static EstimatePartBlock ThirdPart(EstimatePartBlock block) {
    auto pre = block.Get<PrepressRecord>();
    pre.inkClass1 = "C";
    pre.extraPlateSets = 1;
    block.Set(pre);
    auto ink = block.Get<PressInkRecord>();
    ink.runCode = {"1B", "  "};
    ink.plateKindCounts[0] = 4;
    block.Set(ink);
    auto bill = block.Get<BillToRecord>();
    bill.maskCounts[0] = 2;
    bill.strippingCounts[15] = 3;
    block.Set(bill);
    auto out = block.Get<OutsideItemsRecord>();
    out.stepRepeatKind = 2;
    out.stepRepeatSteps = 3;
    out.stepRepeatPlates = {1, 0};
    block.Set(out);
    return block;
  }

  std::filesystem::path root_;
  PlatformConfig config_;
  std::array<EstimatePartBlock, 3> blocks_;
};

DemoShop& Shop() {
  static DemoShop shop;
  return shop;
}

void BM_PriceEstimate(benchmark::State& state) {
  DemoShop& shop = Shop();
  const PathResolver resolver = shop.resolver();
  FileRateSource rates(resolver, DemoShop::dataPath());
  const InventoryFiles inventory = OpenInventoryFiles(resolver, DemoShop::dataPath());
  InventoryPaperPrice paper(inventory);
  QuietMessages messages;
  NoSink sink;
  PriceCalculation calc(kCalcKavPolicy, StandardCostCentres(), rates, paper, messages, sink);
  calc.ReadOutFactors();
  double sum = 0;
  for (auto _ : state) {
    for (int part = 1; part <= 3; ++part) {
      sum += calc.CostPart(shop.block(part), part, 1.0).SumOfRoundedTotals();
    }
  }
  benchmark::DoNotOptimize(sum);
  // Time per part: three parts an iteration.
  state.SetItemsProcessed(state.iterations() * 3);
  state.counters["per_part"] = benchmark::Counter(
      double(state.iterations()) * 3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PriceEstimate)->Unit(benchmark::kMicrosecond);

// The baseline: loading the same three parts into the working set.
void BM_LoadParts(benchmark::State& state) {
  DemoShop& shop = Shop();
  PartWorkingSet ws;
  for (auto _ : state) {
    for (int part = 1; part <= 3; ++part) {
      LoadEstimatePart(shop.block(part), part, LoadMode::kFull, ws);
    }
    benchmark::DoNotOptimize(ws.quantity);
  }
  state.counters["per_part"] = benchmark::Counter(
      double(state.iterations()) * 3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadParts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
