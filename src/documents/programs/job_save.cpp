#include "documents/programs/job_save.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "documents/archive_file.h"
#include "documents/job_ticket_parameters.h"
#include "estimating/inventory.h"
#include "platform/journal.h"
#include "platform/record_layout.h"

namespace torvane::documents {

namespace {

namespace item = estimating::inventory_fields::item;

// Elements 3 to 5 of the stock quantities (indices from 0).
constexpr std::size_t kInStock = 2;
constexpr std::size_t kCommitted = 3;
constexpr std::size_t kOnOrder = 4;

// stockItemRecord(p) as a record number of ITEM.INV.  Read as it stands, a
// value beyond the end would make up an item of zeros and reserve paper in
// a record no program lists, and record 1 is the file's header.
std::int64_t StockItemRecord(float value, const RecordFile& items, Location where) {
  const double v = value;
  const auto last = static_cast<double>(items.RecordCount(where));
  if (v != std::floor(v) || v < 2 || v > last) {
    Raise(err::kBadRecordNumber, where, "stock item record " + std::to_string(v));
  }
  return static_cast<std::int64_t>(v);
}

}  // namespace

JobPaper TestJobPaper(const SharedBlock& block, const RecordFile& items, int partCount,
                      const std::function<Single(int part)>& sheetsNeeded, Location where) {
  using namespace jobparams;
  JobPaper paper;
  for (int p = 1; p <= partCount; ++p) {
    const float stockItem = block.Float32(kStockItemRecord, static_cast<std::size_t>(p), where);
    if (!(stockItem > 0)) continue;
    PaperTest test;
    test.part = p;
    test.itemRecord = StockItemRecord(stockItem, items, where);
    test.need = CheckedDivide(sheetsNeeded(p), block.Float32(kPaperNeedDivisor, 0, where), where);
    if (!std::isfinite(test.need)) Raise(err::kOverflow, where, "paper need");

    // A second part on the same item sees the first one's need already
    // committed, as it would had the first been written before it was read.
    auto reserved =
        std::find_if(paper.reservations.begin(), paper.reservations.end(),
                     [&](const PaperReservation& r) { return r.itemRecord == test.itemRecord; });
    if (reserved == paper.reservations.end()) {
      PaperReservation r;
      r.itemRecord = test.itemRecord;
      r.record.resize(items.RecordLength());
      items.Read(static_cast<double>(r.itemRecord), r.record, where);
      paper.reservations.push_back(std::move(r));
      reserved = paper.reservations.end() - 1;
    }
    std::vector<std::uint8_t>& record = reserved->record;
    const double committed = layout::GetDouble(record, item::kStockQty, kCommitted);
    test.available = layout::GetDouble(record, item::kStockQty, kInStock) - committed +
                     layout::GetDouble(record, item::kStockQty, kOnOrder);
    // Only the committed quantity changes; every other byte stays as read.
    layout::PutDouble(record, item::kStockQty, committed + test.need, kCommitted);
    paper.tests.push_back(test);
  }
  return paper;
}

std::int64_t SaveJob(const PathResolver& resolver, const SharedBlock& block, RecordFile& items,
                     const RecordFile& pass, int partCount, const JobPaper& paper, Location where) {
  const std::vector<ArchiveRecord> blocks =
      ArchiveRecordsFromPass(pass, kJobFile, partCount, where);
  ArchiveAppendPlan plan =
      PlanArchiveAppend(resolver, block.Text(slot::kJobPath, 0, where), kJobFile, blocks, where);

  std::vector<JournalChange> changes;
  for (const PaperReservation& r : paper.reservations) {
    changes.emplace_back(&items, static_cast<double>(r.itemRecord), r.record);
  }
  for (const PlannedRecord& r : plan.records) {
    // A new file's first header is superseded by the header written last;
    // until then record 1 reads as zeros, which readers take as no jobs.
    if (r.recordNumber == 1) continue;
    changes.emplace_back(&plan.file, static_cast<double>(r.recordNumber),
                         std::vector<std::uint8_t>(r.bytes.begin(), r.bytes.end()));
  }
  // The header goes through an opening of its own, so that the journal
  // syncs the blocks before the header that makes them visible is written.
  changes.emplace_back(plan.file.DosPath(), kArchiveRecordLength, 1.0,
                       std::vector<std::uint8_t>(plan.newHeader.begin(), plan.newHeader.end()));

  Journal::Begin(resolver, block.Text(slot::kDataPath, 0, where), kJobSaveJournal,
                 std::move(changes), where)
      .Commit(where);
  plan.file.Close();
  return plan.firstRecord - 1 + static_cast<std::int64_t>(blocks.size());
}

}  // namespace torvane::documents
