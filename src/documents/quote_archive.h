// SaveQuote: the estimate of the pass file appended to the quote archive
// QTFILE.EST under the job path, ten records a part, after the pass file
// has been stamped with the quote's marks.
#pragma once

#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// Appends parts 1 to `partCount` of the (stamped) pass file to the archive
// and sets `quoteSaved` to 1 once the header names them.
void SaveQuote(const PathResolver& resolver, SharedBlock& block, const RecordFile& pass,
               int partCount, Location where = Location::Here());

}  // namespace torvane::documents
