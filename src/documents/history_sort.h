// The history sort: the parts of a job history or quote archive in number
// or customer order, built in memory in one pass and kept there for the
// listing, and written whole to JHSORT.EST for anything else that reads it.
//
// A part's key is its number text N (the job or quote number without sign
// or blanks, "0"-padded on the left to 9) followed by its entry date as
// YYMMDD (number order, 15 characters), or its stored customer code
// followed by N (customer order, 18 characters).  Keys compare as unsigned
// bytes, a shorter key before a longer one it begins; equal keys keep the
// archive's order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/archive_file.h"
#include "platform/path_resolver.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"

namespace torvane::documents {

// JHSORT.EST: 19-byte records.  Record 1 holds the count (entries + 1) and
// 15 blanks; record k + 1 the archive record of entry k's part header and
// the first 15 characters of its key.
inline constexpr std::string_view kHistorySortFileName = "JHSORT.EST";
inline constexpr std::size_t kHistorySortRecordLength = 19;
inline constexpr std::size_t kStoredKeyLength = 15;

namespace history_sort_fields {
inline constexpr layout::Field kLastRecordInUse = layout::Float32("lastRecordInUse", 0);
inline constexpr layout::Field kUnused = layout::Text("unused", 4, kStoredKeyLength);
inline constexpr layout::Field kRecordNumber = layout::Float32("recordNumber", 0);
inline constexpr layout::Field kSortKey = layout::Text("sortKey", 4, kStoredKeyLength);
inline constexpr layout::Field kEntry[] = {kRecordNumber, kSortKey};
}  // namespace history_sort_fields

// As the dump tool shows it: every record as an entry (record 1's number is
// the count).
inline constexpr layout::Layout kHistorySortLayout{kHistorySortFileName, kHistorySortRecordLength,
                                                   history_sort_fields::kEntry};

// What the sort keys on, as the program's choice table gives it: the
// archive (its records a part), the byte offset and width in the part
// header of the field the order follows (32 and 4 the job number, 36 and 4
// the quote number, 1 and 9 the customer code), and the offset of the
// number field N is made from (32 jobs, 36 quotes).
struct HistorySortPlan {
  const ArchiveKind* archive = &kHistoryFile;
  int sortKeyOffset = 32;
  int sortKeyLength = 4;
  int numberOffset = 32;
};

// N for a stored number.  Whole numbers from 10,000,000 to 999,999,999
// give their nine digits, so number order holds up to there; a fraction
// or a larger number gives the digits of its plain form (".5", "1E+09").
// A stored value that is not a number is error 6, as wherever a number is
// shown.
std::string HistoryNumberText(float number, Location where = Location::Here());

// The key of the part whose header record is `record`.
std::string HistorySortKey(layout::ConstBytes record, const HistorySortPlan& plan,
                           Location where = Location::Here());

struct HistorySortEntry {
  std::int64_t recordNumber = 0;  // of the part's header in the archive
  std::string key;
};

struct HistorySortResult {
  std::vector<HistorySortEntry> entries;  // in key order
  // What JHSORT.EST's record 1 holds: entries + 1.
  float count() const { return static_cast<float>(entries.size() + 1); }
};

// Puts entries in key order, equal keys in the order given.
void SortHistoryEntries(std::vector<HistorySortEntry>& entries);

// JHSORT.EST's bytes for a sorted result.  A record number or count that a
// single cannot hold exactly is error 6, before anything is written.
std::vector<std::uint8_t> HistorySortFileBytes(const HistorySortResult& result,
                                               Location where = Location::Here());

// The sort of the archive at `archivePath` (a DOS path): the key of every
// stored part in memory, sorted, and written whole to `dataPath` +
// JHSORT.EST, replacing what was there in one step.  Nothing when the
// archive is missing or empty or its header holds no record (the program
// goes back to its menu).  The archive is read only, other writers denied
// (another workstation writing it is error 70), and never created.
std::optional<HistorySortResult> SortHistory(const PathResolver& files,
                                             std::string_view archivePath,
                                             std::string_view dataPath, const HistorySortPlan& plan,
                                             Location where = Location::Here());

}  // namespace torvane::documents
