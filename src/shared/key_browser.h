// The key-file browser: a windowed list of sixteen entries a screen over a
// sorted index, paged forward and back by fifteen (the last line of a
// screen is the first of the next), with a search that jumps to the
// entries beginning with a typed text.
//
// The paging and the search work on any list whose entries are records 2
// to a count, record 1 holding the count (BrowseEntries); the index files
// are one such list, the whole-file pick lists' tables another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/window_kit.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

namespace torvane::shared {

// One line of a list and the value it stands for (a record number).
struct BrowseLine {
  std::string text;
  double value = 0;
};

// The entries a paged list browses: records 2 to Count().
class BrowseEntries {
 public:
  virtual ~BrowseEntries() = default;
  // The last entry record (at least 2 when there is any entry).
  virtual std::int32_t Count() const = 0;
  // The line entry `record` is listed as, or nothing when it is not listed.
  virtual std::optional<BrowseLine> Line(std::int32_t record) = 0;
  // The entry's key against the search text: below 0 when the key is below
  // the text, 0 when equal, above 0 when above.
  virtual int CompareKey(std::int32_t record, std::string_view text) = 0;
};

// The texts and places of one list's window.
struct BrowseWindow {
  std::string title;
  int helpRow = 19;  // the first help line, at column 3
  std::string searchPrompt;
  int searchColumn = 55;  // where the search field starts (row 20)
  int searchWidth = 0;
};

// The two help lines of the paged lists.
inline constexpr std::string_view kPagedHelpLine =
    " ENTER=Select, F1=Next Screen, F2=Prior Screen, F3=Search, <ESC>=Exit ";
inline constexpr std::string_view kScrollHelpLine =
    " HOME=Top of Screen, END=Bottom of Screen, \x18 or \x19 to Scroll ";

// Shows screens from entry record `firstEntry` (the lowest first record a
// screen may have) until the user takes a line (its value) or leaves
// (nothing): ESC, F1 past the last entry, or no listable entry from the
// screen on.
std::optional<double> BrowsePages(kit::WindowKit& kit, BrowseEntries& entries,
                                  std::int32_t firstEntry, const BrowseWindow& window);

// The typed search text as the search compares it: upper case, trailing
// blanks and control characters removed.
std::string SearchText(std::string_view typed);

// The search over the entries from the screen (first, last) on: the record
// the new screen starts at.  Reads no record below 2 or above the count.
// `text` must not be empty.
std::int32_t SearchEntries(BrowseEntries& entries, std::int32_t first, std::int32_t last,
                           std::string_view text);

// A field of the master record shown on each line: byte offset and width.
// A field of width 2 is read (the filter compares the first) but not shown.
struct ShownField {
  int offset = 0;
  int length = 0;
};

// What a browse read, for the benchmark.
struct BrowseCounters {
  std::int64_t indexReads = 0;
  std::int64_t masterReads = 0;
};

// Browses the index `keyFile` (the full DOS name; records of
// `keyRecordLength` bytes, keys of `keyLength`) and shows for each entry
// three fields of its record in `master`.  Sets recordNumber to the chosen
// master record and found to 1, or both to 0 when nothing is chosen.  A
// missing index reads as empty.  With a non-empty `filter` only entries
// whose first field equals it (its full width) are listed.  The index is
// closed on every return.  A record length, key length or field that does
// not fit its record is error 5.
void BrowseKeyFile(kit::WindowKit& kit, const PathResolver& files, std::string_view keyFile,
                   int keyRecordLength, float& recordNumber, int& found, ShownField field1,
                   ShownField field2, ShownField field3, const RecordFile& master,
                   std::string_view keyName, int keyLength, std::string_view filter,
                   BrowseCounters* counters = nullptr, Location where = Location::Here());

}  // namespace torvane::shared
