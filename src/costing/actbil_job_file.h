// ACTBIL's access to the job file JBFILE.EST: the open held for the whole
// run, the list of open parts found at start, and loading one part.
#pragma once

#include <cstdint>
#include <vector>

#include "costing/actbil_working_set.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/error_handler.h"
#include "shared/session.h"

namespace torvane::costing::actbil {

struct JobFile {
  RecordFile file;
  // The header's last record in use, 0 for an empty file or a header that
  // is no number.
  std::int64_t lastRecordInUse = 0;
};

// Names the program on the error screen, closes every open file, and opens
// `jobPath` + "JBFILE.EST" for reading and writing with other writers
// denied, creating it when missing.  Another workstation holding it is
// error 70.
JobFile OpenJobFile(Session& session, ErrorHandler& handler, Location where = Location::Here());

// An open part found at start: its job number cut to a whole number toward
// zero, and its first record.
struct OpenJobPart {
  float jobNumber = 0;
  std::int64_t firstRecord = 0;
};

// The first record of every block up to the last record in use (never
// past the file's last whole block), in file order, the open ones kept.
// The file is read in large blocks, not one record at a time.
std::vector<OpenJobPart> ScanOpenJobs(const JobFile& jobFile, Location where = Location::Here());

// The open parts of the list whose job number equals `typed` (the numeric
// value of the text typed at the job prompt), in list order.
std::vector<std::int64_t> MatchingParts(const std::vector<OpenJobPart>& list, double typed);

// Loads the part at `ws.currentPartRecord`, read afresh from the file.
void LoadJobPart(const JobFile& jobFile, CostingWorkingSet& ws, Location where = Location::Here());

// A part that was billed ("C") or closed without billing ("I").
bool IsClosedJob(std::string_view status);

}  // namespace torvane::costing::actbil
