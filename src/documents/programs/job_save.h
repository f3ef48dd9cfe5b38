// Saving a job: the paper of every part tested against ITEM.INV, then the
// paper reserved and the estimate appended to the job file as one change.
//
// The reservation and the job go together or not at all.  Every part is
// tested before anything is written, so a user who leaves at the paper
// prompt, or a job file another workstation holds (error 70, the everyday
// case while the costing or the variance report runs), leaves the stock as
// it was; a retry then reserves once, and the costing program, which
// releases a job's paper once when it closes the job, never finds more
// committed than the jobs it knows of.  The records are then written
// through one journal (JOBSAVE.JNL), whole and synced before any data file:
// ITEM.INV's records, the job's blocks, the job file's header, each synced.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "runtime/single.h"
#include "shared/shared_block.h"

namespace torvane::documents {

inline constexpr std::string_view kJobSaveJournal = "JOBSAVE.JNL";

// One part's paper against the stock of its item.
struct PaperTest {
  int part = 0;
  std::int64_t itemRecord = 0;  // ITEM.INV record of the part's paper
  double need = 0;              // sheets needed / paperNeedDivisor
  // In stock - committed + on order, the committed quantity counting what
  // the earlier parts of this job take from the same item.
  double available = 0;
  bool MustBeOrdered() const { return need > available; }
};

// One ITEM.INV record as the save writes it: the record as read, its
// committed quantity raised by the need of every part that takes the item.
struct PaperReservation {
  std::int64_t itemRecord = 0;
  std::vector<std::uint8_t> record;
};

struct JobPaper {
  std::vector<PaperTest> tests;                // the parts with a stock item, in order
  std::vector<PaperReservation> reservations;  // one per item, in order of first use
};

// Tests the paper of parts 1..partCount (stockItemRecord(p) not above 0:
// no item, no test) and forms the reservations; writes nothing.  Errors,
// all before anything is written: a stock item record that is not a whole
// number from 2 (record 1 is the file's header) to `items`' last record,
// 63; a paperNeedDivisor of 0 when a part is tested, 11; a need that is not
// a finite number, 6 (it would make the committed quantity unusable).
JobPaper TestJobPaper(const SharedBlock& block, const RecordFile& items, int partCount,
                      const std::function<Single(int part)>& sheetsNeeded,
                      Location where = Location::Here());

// The save proper: opens jobPath + "JBFILE.EST" (created when missing;
// another workstation holding it is error 70 with nothing written), forms
// the job's blocks and the new header, and writes the reservations (through
// `items`, the open ITEM.INV), the blocks and the header as one journaled
// change under the data path.  The job file is closed again.  Returns the
// job file's last record in use after the save.
std::int64_t SaveJob(const PathResolver& resolver, const SharedBlock& block, RecordFile& items,
                     const RecordFile& pass, int partCount, const JobPaper& paper,
                     Location where = Location::Here());

}  // namespace torvane::documents
