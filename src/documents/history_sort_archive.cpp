// The history sort over an archive file: one walk over the stored blocks,
// one sort in memory, one atomic rewrite of JHSORT.EST.
#include <cmath>

#include "documents/archive_file.h"
#include "documents/history_sort.h"
#include "platform/file_ops.h"

namespace torvane::documents {

std::optional<HistorySortResult> SortHistory(const PathResolver& files,
                                             std::string_view archivePath,
                                             std::string_view dataPath, const HistorySortPlan& plan,
                                             Location where) {
  RecordFile archive = RecordFile::Open(files, archivePath, kArchiveRecordLength,
                                        ShareMode::kReadDenyWrite, IfMissing::kReadAsEmpty, where);
  const std::int64_t last = ArchiveLastRecord(archive, where);
  if (last < 1) return std::nullopt;
  // Whole parts only, as the header counts them: INT(L / B).
  const std::int64_t parts = last / plan.archive->blockRecords;

  HistorySortResult result;
  result.entries.reserve(static_cast<std::size_t>(parts));
  ForEachArchiveBlock(
      archive, *plan.archive,
      [&](std::int64_t firstRecord, layout::ConstBytes block) {
        if (static_cast<std::int64_t>(result.entries.size()) >= parts) return false;
        result.entries.push_back(
            {firstRecord, HistorySortKey(block.first(kArchiveRecordLength), plan, where)});
        return true;
      },
      where);
  archive.Close();
  SortHistoryEntries(result.entries);

  const std::vector<std::uint8_t> bytes = HistorySortFileBytes(result, where);
  RewriteFileAtomically(
      files.Resolve(std::string(dataPath) + std::string(kHistorySortFileName), where), bytes, 0644,
      where);
  return result;
}

}  // namespace torvane::documents
