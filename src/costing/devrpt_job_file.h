// DEVRPT1's hold on the job file: asked for on its disk when the shop keeps
// it on one, opened once for the whole run with writers of other
// workstations denied, its header's last record handed on in the block.
#pragma once

#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/session.h"

namespace torvane::costing::devrpt {

// Closes every file, shows the job-file disk prompt when `jobDiskFlag` is
// not "Y" and `jobPath` is not empty, opens `jobPath` + "JBFILE.EST"
// (created empty when missing) and stores its header's last record in
// `jobFileLast`.  Another workstation writing the file is error 70.
RecordFile OpenJobFile(Session& session, Location where = Location::Here());

}  // namespace torvane::costing::devrpt
