// The quote's calculation against the calculation program's on the demo
// shop, as a ratio measured in the same run: the demo booklet's two parts
// priced at all four quantity slots with QUOTE's sources (rates from the
// block, bindery, camera and press files) against one pass of CALCKAV's
// calculation over the same parts (every rate file and the inventory).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "demo_shop.h"
#include "documents/block_rates.h"
#include "documents/quote_calculation.h"
#include "documents/quote_parameters.h"
#include "documents/quote_rates.h"
#include "estimating/centres.h"
#include "estimating/engine.h"
#include "estimating/inventory.h"
#include "estimating/pass_file.h"
#include "estimating/rate_files.h"
#include "estimating/rate_source.h"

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

// QUOTE's block as the dispatcher fills it: the rate values, each part's
// quantity at factors 1, 2 and 3 and the additional thousand, computed.
void FillQuoteBlock(SharedBlock& block, const PathResolver& resolver, const std::string& dataPath) {
  using namespace documents::quoteparams;
  using documents::SlotIndex;
  block.Declare(documents::kQuoteParametersLength);
  documents::StoreBlockRates(block, documents::QuoteRateSlots(),
                             documents::RatesFromFiles(resolver, dataPath));
  const RecordFile pass = estimating::OpenRateFile(resolver, dataPath, {"PASSB.EST", 220});
  for (int p = 1; p <= 2; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    const auto h = estimating::ReadPassRecord<estimating::PartHeaderRecord>(pass, p);
    block.SetFloat32(kPartQuantity, h.quantity, pi);
    for (int q = 1; q <= 3; ++q) block.SetFloat32(kQuantitySlot, float(q), SlotIndex(p, q));
    block.SetText(kAdditionalThousandFlag, "Y", pi);
    block.SetText(kPriceType, "C", pi);
  }
  CloseAllFiles();
}

template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_QuoteFourSlotsVersusCalckavOnePass(benchmark::State& state) {
  const bench::DemoShop shop("quote-bench");
  const PathResolver resolver = shop.resolver();
  const std::string& dataPath = shop.settings.dataPath;
  SharedBlock block = shop.Prefix();
  FillQuoteBlock(block, resolver, dataPath);
  const RecordFile pass = estimating::OpenRateFile(resolver, dataPath, {"PASSB.EST", 220});

  QuietMessages messages;
  documents::QuoteCalculation quote(resolver, block, messages);
  estimating::FileRateSource rates(resolver, dataPath);
  const estimating::InventoryFiles inventory = estimating::OpenInventoryFiles(resolver, dataPath);
  estimating::InventoryPaperPrice paper(inventory);
  NoSink sink;
  estimating::PriceCalculation calckav(
      estimating::kCalcKavPolicy, estimating::StandardCostCentres(), rates, paper, messages, sink);
  calckav.ReadOutFactors();

  double sum = 0;
  bench::ReportRatio(
      state, "quote",
      [&] {
        return Seconds([&] {
          for (int p = 1; p <= 2; ++p) {
            const estimating::EstimatePartBlock part = estimating::ReadEstimatePart(pass, p);
            for (int q = 1; q <= documents::kQuoteSlots; ++q) sum += quote.PriceSlot(part, p, q);
          }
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
BENCHMARK(BM_QuoteFourSlotsVersusCalckavOnePass)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
