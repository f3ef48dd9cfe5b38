/*
 * Pairs each of the three archive kinds with the shared header layout and the leading part block
 * layouts it stores, all in static tables, so the returned spans stay valid after the call.
 */
#include "documents/layouts.h"

#include "documents/history_sort.h"
#include "estimating/part_block_layout.h"

namespace torvane::documents {

std::span<const layout::Layout> DocumentsLayouts() {
  static constexpr layout::Layout kAll[] = {kArchiveHeaderLayout, kHistorySortLayout};
  return kAll;
}

std::span<const ArchiveView> ArchiveViews() {
  // first(n) needs n within the table, so no kind's blockRecords may exceed the number of part
  // block layouts.
  static const std::span<const layout::Layout> kParts(estimating::kPartBlockLayouts);
  static const ArchiveView kAll[] = {
      {kJobFile.fileName, &kJobFile, &kArchiveHeaderLayout,
       kParts.first(static_cast<std::size_t>(kJobFile.blockRecords))},
      {kQuoteArchive.fileName, &kQuoteArchive, &kArchiveHeaderLayout,
       kParts.first(static_cast<std::size_t>(kQuoteArchive.blockRecords))},
      {kHistoryFile.fileName, &kHistoryFile, &kArchiveHeaderLayout,
       kParts.first(static_cast<std::size_t>(kHistoryFile.blockRecords))},
  };
  return kAll;
}

}  // namespace torvane::documents
