#include "costing/actbil_close.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "costing/actbil_report.h"
#include "estimating/pass_file.h"
#include "platform/clock.h"
#include "platform/journal.h"
#include "platform/path_resolver.h"
#include "runtime/plain_number.h"

namespace torvane::costing::actbil {

namespace est = estimating;

namespace {

std::string DataPath(ActbilRun& run) { return run.block().Text(slot::kDataPath); }

// Every figure of the working set the close writes into the job file must
// be a number: one left in the file by a damaged record, or grown out of
// range, stops the close before anything is written.
void CheckCloseFigures(const CostingWorkingSet& ws, Location where) {
  auto check = [&](double value) {
    if (!std::isfinite(value)) Raise(err::kOverflow, where);
  };
  check(ws.adjustedPrice);
  check(ws.billingQuantity);
  for (const Single& s : ws.billedPrice) check(s);
  for (const Single& s : ws.estPrice) check(s);
  for (const Single& s : ws.estimatedMaterial) check(s);
  for (const Single& s : ws.actualMaterial) check(s);
}

void Add(std::vector<JournalChange>& changes, RecordFile& file, std::int64_t record,
         layout::ConstBytes bytes) {
  changes.emplace_back(&file, static_cast<double>(record),
                       std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The part a close journal was about, from its last record (the part's
// k=1, which the close writes last): "JOB:" with the job number and the
// part; empty when the journal does not hold one.
std::string JobOfCloseJournal(const PathResolver& resolver, const std::string& dataPath,
                              Location where) {
  const auto records = ReadJournal(resolver, dataPath, kCloseJournal, where);
  if (!records || records->empty() || records->back().length != est::kPartRecordLength) return "";
  est::EstimatePartBlock block;
  const std::vector<std::uint8_t>& bytes = records->back().after;
  std::copy(bytes.begin(), bytes.end(), block.RecordBytes(1).begin());
  const auto header = block.Get<est::PartHeaderRecord>();
  std::string part = header.partDescription;
  while (!part.empty() && part.back() == ' ') part.pop_back();
  const float job = header.jobNumber;
  if (!std::isfinite(job)) return "JOB:     " + part;
  return "JOB:    " + PlainSingle(Single(job), where) + " " + part;
}

}  // namespace

std::optional<PreparedClose> PrepareClose(ActbilRun& run, Single paperPriceFactor, Location where) {
  CostingWorkingSet& ws = run.ws;
  const est::EstimatePartBlock stored =
      est::ReadPartBlockAt(run.jobFile.file, ws.currentPartRecord, where);
  if (!est::IsOpenJob(stored.Get<est::PartHeaderRecord>().status)) return std::nullopt;
  CheckCloseFigures(ws, where);

  PreparedClose close;
  close.job = CostedJobImages(ws, stored, SystemDate(run.session.platform()), where);
  // The item is looked up again: a part the pricing found no price for has
  // lost its stock number there and posts nothing.
  const StockItem stock = FindStockItem(run.inventory, run.block(), ws, where);
  close.posting = PostStockUse(run.inventory, run.block(), stock, ws, paperPriceFactor,
                               run.currentMonth, where);
  if (ws.notBilled == 0) {
    const PathResolver resolver(run.session.platform());
    close.departmentFile = RecordFile::Open(
        resolver, DataPath(run) + std::string(kDepartmentTotalsFile.name),
        kDepartmentTotalsRecordLength, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate, where);
    close.totals =
        UpdateDepartmentTotals(ws, ReadDepartmentTotals(close.departmentFile, where), where);
  }
  return close;
}

void CommitClose(ActbilRun& run, PreparedClose& close, Location where) {
  std::vector<JournalChange> changes;
  RecordFile& jobFile = run.jobFile.file;
  // close.job holds k=1, 11, 12, 13: the header goes last.
  for (std::size_t i = 1; i < close.job.size(); ++i) {
    Add(changes, jobFile, close.job[i].recordNumber, close.job[i].bytes);
  }
  if (close.posting) {
    Add(changes, run.inventory.itemFile, close.posting->record, close.posting->item);
    Add(changes, run.inventory.usageFile, close.posting->record, close.posting->usage);
  }
  if (close.totals) {
    for (std::size_t r = 2; r <= close.totals->size(); ++r) {
      Add(changes, close.departmentFile, static_cast<std::int64_t>(r), (*close.totals)[r - 1]);
    }
    Add(changes, close.departmentFile, 1, (*close.totals)[0]);
  }
  Add(changes, jobFile, close.job[0].recordNumber, close.job[0].bytes);

  const PathResolver resolver(run.session.platform());
  Journal journal =
      Journal::Begin(resolver, DataPath(run), kCloseJournal, std::move(changes), where);
  journal.Commit(where);
  close.departmentFile.Close();
}

void CloseCostedPart(ActbilRun& run, Single paperPriceFactor, Location where) {
  std::optional<PreparedClose> close = PrepareClose(run, paperPriceFactor, where);
  if (!close) return;
  if (run.printResults == 1) PrintCompletionReport(run, where);
  CommitClose(run, *close, where);
  CheckMenuEntry(run.session, run.frame, where);
}

void RecoverInterruptedClose(ActbilRun& run, Location where) {
  const PathResolver resolver(run.session.platform());
  const std::string dataPath = DataPath(run);
  try {
    RecoverJournals(resolver, dataPath, where);
  } catch (const JournalConflict& conflict) {
    if (conflict.journal() == kCloseJournal) {
      try {
        run.handler.SetNote(JobOfCloseJournal(resolver, dataPath, where));
      } catch (const RunError&) {
        // The journal cannot be read again: the screen names the file only.
      }
    }
    throw;
  }
}

}  // namespace torvane::costing::actbil
