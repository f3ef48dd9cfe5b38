// The quote's marks in the pass file, and SaveQuote: the estimate of the
// pass file appended to the quote archive QTFILE.EST under the job path,
// ten records a part, after the pass file has been stamped.
#pragma once

#include <string_view>

#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// The journal of QUOTE's changes to the pass file, under the data path.
inline constexpr std::string_view kQuoteJournal = "QUOTE.JNL";

// StampPassFile: each part's header record (parts 1 to `partCount`, 1..3
// else error 9) gets the block's discount, its part number, the quote
// number and `today` (MM-DD-YY) as its entry date; every other byte keeps
// what the file held.  The records change together, through the journal.
void StampPassFile(const PathResolver& resolver, const SharedBlock& block, RecordFile& pass,
                   int partCount, std::string_view today, Location where = Location::Here());

// Stamps the pass file (StampPassFile, `today` as MM-DD-YY), then appends
// parts 1 to `partCount` to the archive: every part record first, synced,
// then the header that makes them visible, synced; `lineCount` holds the
// archive's last record meanwhile.  `quoteSaved` becomes 1 once the header
// names the quote.  An archive another workstation holds is error 70 with
// the pass file stamped and nothing archived.
void SaveQuote(const PathResolver& resolver, SharedBlock& block, RecordFile& pass, int partCount,
               std::string_view today, Location where = Location::Here());

}  // namespace torvane::documents
