// ACTBIL's close of one billed part with its paper posted: the change
// through the journal (the journal written and synced, put in place, the
// records written file by file with a sync after each file, the journal
// removed) against the same record writes in the same order with the same
// syncs and no journal.  Counters: the time of each and their ratio, what
// the journal costs a close.
#include "costing/actbil_close.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "costing/actbil.h"
#include "costing/actbil_extension.h"
#include "costing/actbil_pricing.h"
#include "estimating/inventory.h"
#include "estimating/part_block.h"
#include "kit/headless.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "shared/chain.h"
#include "shared/session.h"

namespace fs = std::filesystem;
using namespace torvane;
namespace actbil = torvane::costing::actbil;
namespace est = torvane::estimating;

namespace {

constexpr std::size_t kRecord = 220;

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// One open part (job 101) with hours in three slots and paper from stock
// item 1234; the item, its key, its usage and department totals beside it.
struct Shop : torvane::bench::ShopFolder {
  Shop() : ShopFolder("actbil-close-bench") {
    est::EstimatePartBlock part;
    est::PartHeaderRecord header;
    header.status = "B";
    header.jobNumber = 101;
    header.partDescription = "BENCH PART";
    header.quantity = 1000;
    header.paperPrice = 40;
    header.stockItemNumber = 1234;
    header.pressNumber1 = 3;
    header.estimatedPrice = 1234.56;
    header.partSettings[1] = 1;
    part.Set(header);
    est::HoursRecord hours;
    for (std::size_t s : {0, 11, 13}) hours.slots[s] = {250, 0, 300, 100};
    part.Set(hours);
    est::MaterialsRecord materials;
    materials.slots[11] = {100, 100};
    part.Set(materials);
    std::vector<std::uint8_t> job(kRecord, 0);
    layout::StoreFloat32(job, 0, 14);  // the last record in use
    for (int k = 1; k <= 13; ++k) {
      const auto bytes = part.RecordBytes(k);
      job.insert(job.end(), bytes.begin(), bytes.end());
    }
    WriteBytes(dir / "JBFILE.EST", job);

    std::vector<std::uint8_t> items(2 * est::InventoryItemRecord::kLength, 0);
    est::InventoryItemRecord item;
    item.stockNumber = "1234";
    item.sellingPrice[1] = 30;
    item.costPrice[1] = 20;
    item.stockQty[2] = 1e6;
    item.stockQty[3] = 1e5;
    codec::Encode(item, layout::Bytes(items).subspan(est::InventoryItemRecord::kLength));
    WriteBytes(dir / "ITEM.INV", items);
    std::vector<std::uint8_t> keys(2 * est::InventoryKeyEntry::kLength, 0);
    layout::StoreFloat32(keys, 0, 2);
    codec::Encode(est::InventoryKeyEntry{2, "1234"},
                  layout::Bytes(keys).subspan(est::InventoryKeyEntry::kLength));
    WriteBytes(dir / "ITEMKEY.INV", keys);
    WriteBytes(dir / "DEPTTOT.EST", std::vector<std::uint8_t>(51 * 100, 0));
  }

  std::unique_ptr<Session> MakeSession() const {
    SharedBlock block = torvane::bench::ShopBlock();
    block.Declare(actbil::kCostingExtensionLength);
    for (std::size_t c = 1; c <= 51; ++c) {
      block.SetFloat32(actbil::ext::kLabourRate, 20, c);
      block.SetFloat32(actbil::ext::kEquipmentRate, 10, c);
      block.SetFloat32(actbil::ext::kOverheadFactor, 1.1f, c);
      block.SetFloat32(actbil::ext::kMarkupFactor, 1.5f, c);
    }
    block.SetFloat32(actbil::ext::kOvertimeFactor, 1.5f);
    block.SetFloat32(actbil::ext::kInventoryFactor, 500);
    block.SetFloat32(actbil::ext::kPaperPriceColumn, 2);
    // Job 101 accepted as estimated; the closes are made in the pricing
    // step, then out.
    return torvane::bench::HeadlessSession(std::move(block), settings, "N101\r2\x1b");
  }
};

double Seconds(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The prepared close's records written straight, in the journal's order,
// each file synced after its records.
void WriteWithoutJournal(actbil::ActbilRun& run, actbil::PreparedClose& close) {
  RecordFile& job = run.jobFile.file;
  for (std::size_t i = 1; i < close.job.size(); ++i) {
    job.Write(static_cast<double>(close.job[i].recordNumber), close.job[i].bytes);
  }
  job.Sync();
  run.inventory.itemFile.Write(static_cast<double>(close.posting->record), close.posting->item);
  run.inventory.itemFile.Sync();
  run.inventory.usageFile.Write(static_cast<double>(close.posting->record), close.posting->usage);
  run.inventory.usageFile.Sync();
  for (std::size_t r = 2; r <= close.totals->size(); ++r) {
    close.departmentFile.Write(static_cast<double>(r), (*close.totals)[r - 1]);
  }
  close.departmentFile.Write(1, (*close.totals)[0]);
  close.departmentFile.Sync();
  job.Write(static_cast<double>(close.job[0].recordNumber), close.job[0].bytes);
  job.Sync();
  close.departmentFile.Close();
}

void BM_CloseWithItsJournalVersusTheSameWrites(benchmark::State& state) {
  const Shop shop;
  const auto session = shop.MakeSession();
  actbil::ActbilSteps steps = actbil::DefaultActbilSteps();
  steps.priceAndBillPart = [&](actbil::ActbilRun& run) {
    const Single factor = actbil::PriceCostedJob(run.inventory, run.block(), run.ws);
    std::array<std::uint8_t, kRecord> open{};
    run.jobFile.file.Read(2, open);
    // Each close is made afresh from the part as it was, open again.
    auto prepared = [&] {
      run.jobFile.file.Write(2, open);
      auto close = actbil::PrepareClose(run, factor);
      if (!close || !close->posting || !close->totals) throw std::runtime_error("nothing to close");
      return std::move(*close);
    };
    torvane::bench::ReportRatio(
        state, "journal",
        [&] {
          actbil::PreparedClose close = prepared();
          return Seconds([&] { actbil::CommitClose(run, close); });
        },
        "plain",
        [&] {
          actbil::PreparedClose close = prepared();
          return Seconds([&] { WriteWithoutJournal(run, close); });
        });
  };
  try {
    actbil::RunActbil(*session, steps);
    throw std::runtime_error("ACTBIL ended without a hand-over");
  } catch (const ProgramEnd& end) {
    if (end.program != "COST") throw std::runtime_error("ACTBIL ended at " + end.program);
  }
}
BENCHMARK(BM_CloseWithItsJournalVersusTheSameWrites)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
