#include "shared/key_browser.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/palette.h"
#include "runtime/text.h"
#include "shared/customer_files.h"
#include "shared/customer_index.h"

namespace torvane::shared {

namespace {

// A screen holds sixteen entry records; paging moves by fifteen.
constexpr std::int32_t kScreenSpan = 15;
constexpr int kListWindow = 1;
constexpr int kPickDialog = 1;
constexpr int kScrollHelpRow = 21;
constexpr int kSearchRow = 20;
// A probe of a file another workstation rewrites under us need not settle;
// a binary search of any index ends well within this.
constexpr int kMaxProbes = 80;

constexpr int kEscCode = 27;
constexpr int kF1Code = 0x3B00;
constexpr int kF2Code = 0x3C00;
constexpr int kF3Code = 0x3D00;

std::int32_t Half(std::int32_t low, std::int32_t high) {
  // INT is floor, also when high is below low.
  return low + static_cast<std::int32_t>(std::floor((static_cast<double>(high) - low) / 2.0));
}

// The first entry whose key is not below the text (count + 1 when every
// key is), and whether its key equals the text.  Each probe halves the
// entries still in question, so an index of n entries takes at most
// ceil(log2(n + 1)) reads, however many keys share the text's prefix.
struct LowerBound {
  std::int32_t record = 0;
  bool equal = false;
};

LowerBound FindLowerBound(BrowseEntries& entries, std::int32_t count, std::string_view text) {
  std::int32_t low = 2;
  std::int32_t high = count + 1;
  bool highEqual = false;
  // A probe of a file another workstation rewrites under us need not settle.
  for (int probes = 0; low < high && probes < kMaxProbes; ++probes) {
    const std::int32_t mid = low + (high - low) / 2;
    const int c = entries.CompareKey(mid, text);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid;
      highEqual = c == 0;
    }
  }
  return {high, high <= count && highEqual};
}

// Where the list's bisection lands when no key begins with the text, given
// the bound: it looks first at the key before the screen and the key at its
// end, then halves between them, probing record mid + 1, and stops on
// whichever neighbour of the missing key it last compared.  The keys'
// order alone decides each step, so the bound answers every comparison.
std::int32_t NeighbourOfMissingKey(std::int32_t first, std::int32_t last, std::int32_t count,
                                   std::int32_t bound) {
  const auto key = [bound](std::int32_t record) { return record < bound ? -1 : 1; };
  std::int32_t low = first - 1;
  std::int32_t high = last;
  if (low > 1 && key(low) >= 0) {
    high = low;
    low = 1;
  }
  if (low <= 1) low = 1;
  if (high <= count && key(high) < 0) {
    low = high;
    high = count - 1;
  }
  if (high > count) high = count - 1;
  std::int32_t mid = Half(low, high);
  for (int probes = 0; probes < kMaxProbes && mid >= 1 && mid <= high && mid + 1 <= count;
       ++probes) {
    if (key(mid + 1) < 0) {  // the text is above the key
      if (mid == high) break;
      if (high - low == 1) {
        mid = low = high;
      } else {
        low = mid;
        mid = Half(low, high);
      }
    } else {  // the text is below the key
      if (mid == low) break;
      if (mid - low == 1) {
        mid = high = low;
      } else {
        high = mid;
        mid = Half(low, high);
      }
    }
  }
  return mid + 1;
}

std::vector<BrowseLine> BuildScreen(BrowseEntries& entries, std::int32_t first, std::int32_t last) {
  std::vector<BrowseLine> lines;
  const std::int32_t to = std::min(last, entries.Count());
  for (std::int32_t r = std::max<std::int32_t>(first, 2); r <= to; ++r) {
    if (auto line = entries.Line(r)) lines.push_back(std::move(*line));
  }
  return lines;
}

void ShowScreen(kit::WindowKit& kit, const BrowseWindow& window,
                const std::vector<BrowseLine>& lines) {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const BrowseLine& line : lines) texts.push_back(line.text);
  kit.ResetWindowMap();
  kit.OpenWindow(1, 2, 79, 25, kit::kSingleFrame, kit::palette::kWindow, window.title, 0,
                 kListWindow);
  kit.PrintInWindow(kListWindow, 3, window.helpRow, kit::palette::kHelpLine, kPagedHelpLine);
  kit.PrintCentredInWindow(kListWindow, kScrollHelpRow, kit::palette::kHelpLine, kScrollHelpLine);
  kit.BeginPickDialog(kPickDialog, 1, 1);
  kit.DefinePickList(kListWindow, 4, 1, 67, 16, 1, 1, static_cast<int>(texts.size()), texts,
                     kit::palette::kPickSelected, kit::palette::kPickItem, kit::palette::kPickEmpty,
                     2);
}

// The search prompt and field; the key that ends the edit is not examined.
std::string AskSearchText(kit::WindowKit& kit, const BrowseWindow& window) {
  kit.PrintInWindow(kListWindow, 2, kSearchRow, kit::palette::kWindow, window.searchPrompt);
  kit.SetWindowCursor(kListWindow, window.searchColumn, kSearchRow);
  std::string typed(static_cast<std::size_t>(window.searchWidth), ' ');
  kit::Key endingKey;
  int state = 0;
  kit.EditWindowField(kListWindow, typed, 0, 0x2020, 0x4000, "", endingKey, state);
  return SearchText(typed);
}

}  // namespace

std::string SearchText(std::string_view typed) {
  std::string text(typed);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  return text;
}

std::int32_t SearchEntries(BrowseEntries& entries, std::int32_t first, std::int32_t last,
                           std::string_view text) {
  const std::int32_t count = entries.Count();
  const LowerBound bound = FindLowerBound(entries, count, text);
  if (bound.equal) return bound.record;
  // No key begins with the text: the screen starts next to where the text
  // would stand, on the side the bisection below comes to.  In a sorted
  // index every key before the bound is below the text and every key from
  // it on above, so the bisection needs no further reads.
  return NeighbourOfMissingKey(first, last, count, bound.record);
}

std::optional<double> BrowsePages(kit::WindowKit& kit, BrowseEntries& entries,
                                  std::int32_t firstEntry, const BrowseWindow& window) {
  const std::int32_t count = entries.Count();
  std::int32_t first = firstEntry;
  std::int32_t last = first + kScreenSpan;
  for (;;) {
    std::vector<BrowseLine> lines = BuildScreen(entries, first, last);
    while (lines.empty()) {
      first += kScreenSpan;
      last += kScreenSpan;
      if (first > count) return std::nullopt;
      lines = BuildScreen(entries, first, last);
    }
    ShowScreen(kit, window, lines);
    int state = 0;
    int result = 0;
    kit.RunPickDialog(kPickDialog, state, result);
    std::optional<double> chosen;
    bool done = false;
    if (state != 0) {
      const auto line = CheckedIndex<std::size_t>(static_cast<std::size_t>(result), 1, lines.size(),
                                                  Location::Here());
      chosen = lines[line - 1].value;
      done = true;
    } else if (result == kEscCode) {
      done = true;
    } else if (result == kF1Code) {
      first += kScreenSpan;
      last += kScreenSpan;
      done = first > count;
    } else if (result == kF2Code) {
      first -= kScreenSpan;
      last -= kScreenSpan;
      if (first < firstEntry) {
        first = firstEntry;
        last = first + kScreenSpan;
      }
    } else if (result == kF3Code) {
      // An empty search text leaves the screen where it is.
      const std::string text = AskSearchText(kit, window);
      if (!text.empty()) {
        first = std::max(SearchEntries(entries, first, last, text), firstEntry);
        // The screen always spans sixteen records (the count cuts what is
        // shown), so that F2 from it goes back a whole screen.
        last = first + kScreenSpan;
      }
    }
    kit.CloseTopWindow();
    if (done) return chosen;
  }
}

namespace {

void CheckField(const ShownField& field, std::size_t recordLength, Location where) {
  if (field.offset < 0 || field.length < 0 ||
      static_cast<std::size_t>(field.offset) + static_cast<std::size_t>(field.length) >
          recordLength) {
    Raise(err::kIllegalFunctionCall, where, "shown field outside the master record");
  }
}

std::string FieldText(const std::vector<std::uint8_t>& rec, const ShownField& field) {
  return std::string(reinterpret_cast<const char*>(rec.data()) + field.offset,
                     static_cast<std::size_t>(field.length));
}

// A field of width 2 is a code the filter uses, not shown.
constexpr int kHiddenWidth = 2;

class KeyFileEntries : public BrowseEntries {
 public:
  KeyFileEntries(const RecordFile& index, KeyFileShape shape, const RecordFile& master,
                 const ShownField (&fields)[3], std::string_view filter, BrowseCounters* counters,
                 Location where)
      : index_(index),
        shape_(shape),
        master_(master),
        fields_{fields[0], fields[1], fields[2]},
        filter_(filter),
        counters_(counters),
        where_(where),
        masterRecord_(master.RecordLength()) {
    count_ = ReadKeyCount(index_, shape_, where_);
  }

  std::int32_t Count() const override { return count_; }

  std::string Key(std::int32_t record) { return Read(record).key; }

  int CompareKey(std::int32_t record, std::string_view text) override {
    const std::string key = Key(record);
    return CompareText(std::string_view(key).substr(0, text.size()), text);
  }

  std::optional<BrowseLine> Line(std::int32_t record) override {
    const std::optional<std::int32_t> masterNumber = EntryRecordNumber(Read(record).recordNumber);
    if (!masterNumber) return std::nullopt;
    if (counters_ != nullptr) ++counters_->masterReads;
    master_.Read(*masterNumber, masterRecord_, where_);
    const std::string first = FieldText(masterRecord_, fields_[0]);
    if (!filter_.empty() && filter_ != first) return std::nullopt;
    BrowseLine line;
    line.value = *masterNumber;
    if (fields_[0].length != kHiddenWidth) line.text += first + " ";
    if (fields_[1].length != kHiddenWidth) line.text += FieldText(masterRecord_, fields_[1]) + "  ";
    if (fields_[2].length != kHiddenWidth) line.text += FieldText(masterRecord_, fields_[2]);
    return line;
  }

  // The first entry whose key is above blanks, or nothing when every entry
  // up to the count is blank.
  std::optional<std::int32_t> FirstNonBlank() {
    const std::string blanks(shape_.keyLength, ' ');
    for (std::int32_t r = 2; r <= count_; ++r) {
      if (CompareText(Key(r), blanks) > 0) return r;
    }
    return std::nullopt;
  }

 private:
  KeyEntry Read(std::int32_t record) {
    if (counters_ != nullptr) ++counters_->indexReads;
    return ReadKeyEntry(index_, shape_, record, where_);
  }

  const RecordFile& index_;
  KeyFileShape shape_;
  const RecordFile& master_;
  ShownField fields_[3];
  std::string filter_;
  BrowseCounters* counters_;
  Location where_;
  std::vector<std::uint8_t> masterRecord_;
  std::int32_t count_ = 0;
};

}  // namespace

void BrowseKeyFile(kit::WindowKit& kit, const PathResolver& files, std::string_view keyFile,
                   int keyRecordLength, float& recordNumber, int& found, ShownField field1,
                   ShownField field2, ShownField field3, const RecordFile& master,
                   std::string_view keyName, int keyLength, std::string_view filter,
                   BrowseCounters* counters, Location where) {
  recordNumber = 0;
  found = 0;
  // The record-number field takes what the key leaves: 2 or 4 bytes.
  if (keyLength < 1 || keyRecordLength - keyLength < 2) {
    Raise(err::kIllegalFunctionCall, where, "key does not fit its index record");
  }
  const ShownField fields[3] = {field1, field2, field3};
  for (const ShownField& f : fields) CheckField(f, master.RecordLength(), where);
  const KeyFileShape shape{static_cast<std::size_t>(keyRecordLength),
                           static_cast<std::size_t>(keyLength)};

  const RecordFile index = RecordFile::Open(files, keyFile, shape.recordLength,
                                            ShareMode::kReadShared, IfMissing::kReadAsEmpty, where);
  KeyFileEntries entries(index, shape, master, fields, filter, counters, where);
  if (entries.Count() <= 1) return;
  const std::optional<std::int32_t> firstNonBlank = entries.FirstNonBlank();
  if (!firstNonBlank) return;

  BrowseWindow window;
  window.title = "View by " + std::string(keyName);
  window.searchPrompt = "Enter Part of All of " + std::string(keyName) + " for Search: ";
  window.searchColumn = 55;
  window.searchWidth = keyLength;
  const std::optional<double> chosen = BrowsePages(kit, entries, *firstNonBlank, window);
  if (chosen && *chosen > 0) {
    recordNumber = static_cast<float>(*chosen);
    found = 1;
  }
}

}  // namespace torvane::shared
