// The general pick lists: any file whose records hold a number and a
// description, paged and searched as the key-file browser does.
#include <algorithm>
#include <optional>
#include <utility>

#include "kit/palette.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "runtime/number_from_text.h"
#include "runtime/plain_number.h"
#include "runtime/single.h"
#include "runtime/text.h"
#include "shared/key_browser.h"
#include "shared/pick_lists.h"

namespace torvane::shared {

namespace {

// Used for the sorting notice of the text-number list.
constexpr int kListWindow = 1;

RecordFile OpenForList(const PathResolver& files, std::string_view fileName,
                       std::size_t recordLength, Location where) {
  return RecordFile::Open(files, fileName, recordLength, ShareMode::kReadShared,
                          IfMissing::kReadAsEmpty, where);
}

}  // namespace

// The path and all five field numbers make the key, so the same file read with another layout gets
// a table of its own. The path is compared as exact text.
PickTableCache::Key PickTableCache::KeyOf(const std::string& path,
                                          const GeneralFileFields& fields) {
  return {path,
          fields.recordLength,
          fields.numberOffset,
          fields.numberWidth,
          fields.descriptionOffset,
          fields.descriptionWidth};
}

// Does not read or create anything; null tells the caller to add and fill the table. The pointer
// stays good when other tables are added, because std::map does not move its elements.
PickTableCache::Table* PickTableCache::Find(const std::string& path,
                                            const GeneralFileFields& fields) {
  const auto it = tables_.find(KeyOf(path, fields));
  return it == tables_.end() ? nullptr : &it->second;
}

// Counts a file read but leaves the reading to the caller. A new table starts with no entries and
// order 0.
PickTableCache::Table& PickTableCache::Add(const std::string& path,
                                           const GeneralFileFields& fields) {
  ++fileReads_;
  return tables_[KeyOf(path, fields)];
}

namespace {

enum class NumberKind { kText, kInt16 };
// These values serve as button numbers in AskOrder and as the order kept in a cached table, so a
// choice can be compared with the table's order directly.
constexpr int kByNumber = 1;
constexpr int kByDescription = 2;

// Bytes copies without checking, so the fields are held inside the record here. An integer number
// is 2 bytes wide whatever numberWidth says: in a 32-byte record offset 30 passes (30 + 2 = 32)
// and 31 is refused.
void CheckGeneralFields(const GeneralFileFields& f, NumberKind kind, Location where) {
  const int numberWidth = kind == NumberKind::kInt16 ? 2 : f.numberWidth;
  const auto inside = [&](int offset, int width) {
    return offset >= 0 && width >= 0 && offset + width <= f.recordLength;
  };
  if (f.recordLength < 1 || !inside(f.numberOffset, numberWidth) ||
      !inside(f.descriptionOffset, f.descriptionWidth)) {
    Raise(err::kIllegalFunctionCall, where, "field outside the record");
  }
}

// Copies exactly `width` bytes, trailing blanks and zero bytes included. Offset and width must
// have passed CheckGeneralFields.
std::string Bytes(const std::vector<std::uint8_t>& rec, int offset, int width) {
  return std::string(reinterpret_cast<const char*>(rec.data()) + offset,
                     static_cast<std::size_t>(width));
}

// Used both to fill a table and to read the chosen record again, so both see a record the same
// way. For the integer kind numberText stays empty.
PickTableCache::Entry ReadGeneralEntry(const RecordFile& file, const GeneralFileFields& f,
                                       NumberKind kind, std::int32_t record, Location where) {
  std::vector<std::uint8_t> rec(static_cast<std::size_t>(f.recordLength));
  file.Read(record, rec, where);
  PickTableCache::Entry e;
  e.record = record;
  e.description = Bytes(rec, f.descriptionOffset, f.descriptionWidth);
  if (kind == NumberKind::kInt16) {
    e.number =
        layout::GetInt16(rec, layout::Int16("number", static_cast<std::size_t>(f.numberOffset)));
  } else {
    // The stored text is kept beside its value because CompareKey matches what the user types
    // against the text, while sorting uses the value.
    e.numberText = Bytes(rec, f.numberOffset, f.numberWidth);
    e.number = Single(NumberFromText(e.numberText, where), where).value();
  }
  return e;
}

// Records 2 on, no more than the table holds.
std::vector<PickTableCache::Entry> ReadGeneralTable(const RecordFile& file,
                                                    const GeneralFileFields& f, NumberKind kind,
                                                    std::int32_t tableSize, Location where) {
  std::vector<PickTableCache::Entry> table;
  // Entries start at record 2, hence the extra 1: a table size of 100 reads records 2 to 101. A
  // file with one record or none gives an empty table.
  const std::int64_t count = std::min<std::int64_t>(file.RecordCount(where), tableSize + 1);
  for (std::int32_t r = 2; r <= count; ++r)
    table.push_back(ReadGeneralEntry(file, f, kind, r, where));
  return table;
}

// Passes over neighbouring pairs, swapping those out of order, until a pass
// swaps none: equal entries keep their order.
void SortTable(std::vector<PickTableCache::Entry>& table, int order) {
  const auto outOfOrder = [order](const PickTableCache::Entry& a, const PickTableCache::Entry& b) {
    // The comparison has to be strict: with >= two equal neighbours would be swapped in every pass
    // and the loop would not end.
    return order == kByNumber ? a.number > b.number : CompareText(a.description, b.description) > 0;
  };
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 1; i < table.size(); ++i) {
      if (outOfOrder(table[i - 1], table[i])) {
        std::swap(table[i - 1], table[i]);
        swapped = true;
      }
    }
  }
}

// Table position p is entry record p + 1 of the paged list.
class TableEntries : public BrowseEntries {
 public:
  // Keeps a reference to the table, so the table must outlive this object and must not be sorted
  // or resized while it is being browsed.
  TableEntries(const std::vector<PickTableCache::Entry>& table, NumberKind kind, int order)
      : table_(table), kind_(kind), order_(order) {}

  // The last record number of the paged list, not the number of entries: three entries give 4, for
  // records 2 to 4, and an empty table gives 1.
  std::int32_t Count() const override { return static_cast<std::int32_t>(table_.size()) + 1; }

  // An entry whose number is not above 0 gives no line, though it still has its place in Count.
  // The value attached to a line is the record number in the file, which stays right after the
  // table is sorted.
  std::optional<BrowseLine> Line(std::int32_t record) override {
    const PickTableCache::Entry& e = At(record);
    if (!(e.number > 0)) return std::nullopt;
    return BrowseLine{SingleText(Single(e.number)) + "  " + e.description, double(e.record)};
  }

  // An integer number is compared by value, so typing "12" does not match 123. Number text and
  // descriptions are compared only over the length typed, so "12" matches number text beginning
  // with "12".
  int CompareKey(std::int32_t record, std::string_view text) override {
    const PickTableCache::Entry& e = At(record);
    if (order_ == kByNumber && kind_ == NumberKind::kInt16) {
      const double typed = NumberFromText(text);
      return e.number < typed ? -1 : (e.number > typed ? 1 : 0);
    }
    const std::string_view key = order_ == kByNumber ? e.numberText : e.description;
    // A key shorter than the typed text is taken whole, since substr stops at the end of the
    // string.
    return CompareText(key.substr(0, text.size()), text);
  }

 private:
  const PickTableCache::Entry& At(std::int32_t record) const {
    // Record 2 is position 0. With three entries the upper bound is 4 - 2 = 2; with none it is -1,
    // which leaves no valid position.
    const auto p = CheckedIndex<std::int32_t>(record - 2, 0, Count() - 2);
    return table_[static_cast<std::size_t>(p)];
  }

  const std::vector<PickTableCache::Entry>& table_;
  NumberKind kind_;
  int order_;
};

// The buttons stand in the order of kByNumber and kByDescription, so the button number is the sort
// order. Other values become 0, which callers treat as leaving.
int AskOrder(kit::WindowKit& kit) {
  int choice = 0;
  kit.ShowTwoButtonBox("Number", "Description", 2, kit::palette::kButton, "Search By", 1, 60,
                       kit::palette::kButtonBox, choice);
  return choice == kByNumber || choice == kByDescription ? choice : 0;
}

BrowseWindow GeneralWindow(std::string_view title, int helpRow) {
  BrowseWindow w;
  w.title = "View  " + std::string(title);
  w.helpRow = helpRow;
  w.searchPrompt = "Enter Part or All for Search: ";
  w.searchColumn = 32;
  w.searchWidth = 28;
  return w;
}

// Pages through the table; the chosen line's record is read again.
void ChooseFromTable(kit::WindowKit& kit, const RecordFile& file, const GeneralFileFields& f,
                     NumberKind kind, const std::vector<PickTableCache::Entry>& table, int order,
                     const BrowseWindow& window, std::string& description, float& number,
                     Location where) {
  TableEntries entries(table, kind, order);
  // Browsing starts at entry record 2, the first that At accepts.
  const std::optional<double> chosen = BrowsePages(kit, entries, 2, window);
  // Leaves description and number as StartGeneralList cleared them, which is how a list left
  // without a choice returns "" and 0.
  if (!chosen || *chosen < 1) return;
  // Reading by file record number returns what the file holds now, even where a cached table was
  // filled earlier in the run.
  const PickTableCache::Entry e =
      ReadGeneralEntry(file, f, kind, static_cast<std::int32_t>(*chosen), where);
  description = e.description;
  number = e.number;
}

// Clears the results, checks the fields and opens the file.
RecordFile StartGeneralList(const PathResolver& files, std::string_view fileName,
                            const GeneralFileFields& fields, NumberKind kind,
                            std::string& description, float& number, Location where) {
  // Clearing comes first so that the results are empty on every later exit, including an error
  // raised by the checks.
  description.clear();
  number = 0;
  // Must come before the open, because a negative record length would turn into a huge size in the
  // cast.
  CheckGeneralFields(fields, kind, where);
  return OpenForList(files, fileName, static_cast<std::size_t>(fields.recordLength), where);
}

}  // namespace

void PickFromFileByTextNumber(kit::WindowKit& kit, const PathResolver& files, PickTableCache& cache,
                              std::string& description, float& number, std::string_view fileName,
                              const GeneralFileFields& fields, std::string_view title,
                              Location where) {
  // The file is opened even when the table is cached: its path is part of the cache key, and the
  // chosen record is read from it at the end.
  const RecordFile file =
      StartGeneralList(files, fileName, fields, NumberKind::kText, description, number, where);
  const std::string path = file.Path().string();
  PickTableCache::Table* table = cache.Find(path, fields);
  if (table == nullptr) {
    table = &cache.Add(path, fields);
    table->entries = ReadGeneralTable(file, fields, NumberKind::kText, kTextNumberTableSize, where);
  }
  // The table is read before this question, so leaving the box here still keeps it for the next
  // call.
  const int order = AskOrder(kit);
  if (order == 0) return;
  const BrowseWindow window = GeneralWindow(title, 19);
  // A new table has order 0 and the choice is 1 or 2, so the first choice always sorts. The cached
  // table is sorted in place and its order noted, which lets the next call with the same order
  // skip both the sort and the notice.
  if (order != table->order) {
    kit.ResetWindowMap();
    kit.OpenWindow(1, 2, 79, 25, kit::kSingleFrame, kit::palette::kWindow, window.title, 0,
                   kListWindow);
    kit.PrintInWindow(kListWindow, 15, 5, kit::palette::kHelpLine,
                      " NOW SORTING - PLEASE BE PATIENT ");
    SortTable(table->entries, order);
    table->order = order;
    // Takes the notice away before the list is paged.
    kit.CloseTopWindow();
  }
  ChooseFromTable(kit, file, fields, NumberKind::kText, table->entries, order, window, description,
                  number, where);
}

void PickFromFileByIntNumber(kit::WindowKit& kit, const PathResolver& files,
                             std::string& description, float& number, std::string_view fileName,
                             const GeneralFileFields& fields, std::string_view title,
                             Location where) {
  const RecordFile file =
      StartGeneralList(files, fileName, fields, NumberKind::kInt16, description, number, where);
  // This table is local and is dropped on return, so changes to the file show up on the next call.
  std::vector<PickTableCache::Entry> table =
      ReadGeneralTable(file, fields, NumberKind::kInt16, kIntNumberTableSize, where);
  const int order = AskOrder(kit);
  if (order == 0) return;
  // The number order is the file's.
  if (order == kByDescription) SortTable(table, order);
  ChooseFromTable(kit, file, fields, NumberKind::kInt16, table, order, GeneralWindow(title, 18),
                  description, number, where);
}

}  // namespace torvane::shared
