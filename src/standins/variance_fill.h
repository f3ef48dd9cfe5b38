// The costing menu COST's step before DEVRPT1: the cost-centre names, the
// rates each centre's hours are reckoned at, and the list of closed job
// parts to report, in DEVRPT1's extension of the block.
#pragma once

#include <array>

#include "platform/record_file.h"
#include "schedule/skedrpt_run.h"
#include "shared/session.h"
#include "shared/shared_block.h"

namespace torvane::standins {

// Elements 0..51 as the variance report numbers its centres; 51, the
// extra-hours slot, is given element 11's values by the fill.
struct VarianceRates {
  std::array<float, 52> equipmentRate{};
  std::array<float, 52> overheadFactor{};
  std::array<float, 52> labourRate{};
};

// Declares DEVRPT1's extension on `block`, sets it to 0 and fills it:
// names 1..45 from `names` (the schedule reports' table), 46..50 the paper
// of the two press runs, outside work, extra charges and delivery; the
// three rate tables; and the first record of every stored part of
// `jobFile` whose status is "C" or "I", in file order, at most 2000, with
// their count.  `jobFileLast` is left for DEVRPT1.
void FillDeviationReportExtension(SharedBlock& block, const schedule::CentreNames& names,
                                  const VarianceRates& rates, const RecordFile& jobFile);

// COST before it starts DEVRPT1: the names of the schedule reports' table
// from the rate files, the rates of COSTRATE.TXT (the ones ACTBIL costs
// with) and the closed parts of the job file.  When a file cannot be read
// the menu's message line says so, the block is left as it was and the
// result is false: DEVRPT1 is not started.
bool PrepareVarianceReport(Session& session);

}  // namespace torvane::standins
