#include "documents/quote_archive.h"

#include "documents/quote_parameters.h"

namespace torvane::documents {

void SaveQuote(const PathResolver&, SharedBlock&, const RecordFile&, int, Location where) {
  // The archive container is not on this branch yet.
  Raise(err::kIllegalFunctionCall, where, "the quote archive is not built yet");
}

}  // namespace torvane::documents
