// Closing a costed part: its figures into the job file, its paper off the
// stock and into the month's usage, its hours and materials into the
// department totals - four files, written as one change through the
// journal, so that a crash, a kill or a locked file never leaves a part
// closed with its figures lost, or open with its stock already posted
// (costing it again would post it twice).
//
// The close in its order:
//   1. PrepareClose builds and checks every record it will write, writing
//      nothing; a billed part's DEPTTOT.EST is opened here, other writers
//      denied, and held until the change is on disk.
//   2. The completion report, when the results are printed, as its own
//      printout: the printer prompt may wait while nothing is half-written.
//   3. CommitClose writes the change through the journal ACTBIL.JNL.
//   4. The entry guard, then the job prompt.
// RecoverInterruptedClose, at the program's start, finishes a change that
// an earlier run was cut off in.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "costing/actbil_department_totals.h"
#include "costing/actbil_run.h"
#include "costing/actbil_stock.h"
#include "costing/actbil_working_set.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane::costing::actbil {

// Under SharedBlock.dataPath.
inline constexpr std::string_view kCloseJournal = "ACTBIL.JNL";

// Everything one close writes.
struct PreparedClose {
  std::array<CostedRecordImage, 4> job;  // k=1, 11, 12, 13
  std::optional<StockPosting> posting;   // when the part's stock item is found
  // A billed part's totals, and the file they go to, held from its reading
  // to the end of the change; a part closed as not billed has neither.
  RecordFile departmentFile;
  std::optional<DepartmentTotalsImage> totals;
};

// Step 1.  The part's records are read afresh: nothing when the part is no
// longer open (closed since it was loaded).  Otherwise the job file's
// records k=1, 11, 12 and 13 as the close leaves them, the stock posting
// with `paperPriceFactor` (the pricing's), and for a billed part the
// department totals; every figure written is checked first (hours that do
// not fit their field, a number that is not finite: error 6).  Another
// workstation holding DEPTTOT.EST is error 70.  Nothing is written.
std::optional<PreparedClose> PrepareClose(ActbilRun& run, Single paperPriceFactor,
                                          Location where = Location::Here());

// Step 3.  The change through the journal: the job file's k=11, 12 and 13,
// ITEM.INV, CURRENT.INV, DEPTTOT.EST records 2 to 51 and then 1, and the
// job file's k=1 last, which makes the part closed; each file synced after
// its records, the journal removed at the end.  DEPTTOT.EST is let go.
void CommitClose(ActbilRun& run, PreparedClose& close, Location where = Location::Here());

// The close of the part in the working set (billing choices 1, 2 and 6),
// steps 1 to 4; returns to the job prompt.
void CloseCostedPart(ActbilRun& run, Single paperPriceFactor, Location where = Location::Here());

// Finishes every change cut off under the data path, before the open parts
// are listed.  A change whose records were altered since cannot be
// finished: nothing is written, the journal is kept, and the error screen
// names the job and the file; then COST.
void RecoverInterruptedClose(ActbilRun& run, Location where = Location::Here());

}  // namespace torvane::costing::actbil
