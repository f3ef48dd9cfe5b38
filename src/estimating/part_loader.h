// LoadEstimatePart: one part's block from the pass file into the working
// set of the price calculation.
#pragma once

#include "estimating/part_block.h"
#include "estimating/working_set.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

namespace torvane::estimating {

// How far a load reads.
enum class LoadMode {
  kFull = 0,        // records k=1 to k=7
  kHeaderOnly = 1,  // k=1 only: the other working values stay as they were
  kSkipPress = 2,   // k=1, the typesetting units of k=2, then k=4 to k=7
  kPrepress = 3,    // k=1, k=2 and the camera work of k=3
};

// Reads part `part` (1..3, else error 9) of the pass file into `ws`,
// overwriting what the previous load left of the records it reads.
void LoadEstimatePart(const RecordFile& pass, int part, LoadMode mode, PartWorkingSet& ws,
                      Location where = Location::Here());

// The same from a block already in memory (the job file's blocks, tests).
void LoadEstimatePart(const EstimatePartBlock& block, int part, LoadMode mode, PartWorkingSet& ws,
                      Location where = Location::Here());

}  // namespace torvane::estimating
