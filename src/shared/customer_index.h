// Index (key) files: record 1 holds in its first field the number of the last
// entry record in use (the count); records 2 to the count are the entries,
// sorted ascending by key.  An entry is a record-number field followed by the
// key; the record-number field takes what the key leaves of the record, and
// is a single when that is 4 bytes, a 2-byte integer otherwise.  The customer
// indexes are declared here; the other browsed indexes in lookup_files.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/record_layout.h"

namespace torvane::shared {

// The two fields of one index's entries.  The count in record 1 is read
// through recordNumber.
struct KeyFileShape {
  std::size_t recordLength;
  std::size_t keyLength;

  constexpr std::size_t NumberWidth() const { return recordLength - keyLength; }
  constexpr bool NumberIsFloat32() const { return NumberWidth() == 4; }
  constexpr layout::Field RecordNumberField() const {
    return NumberIsFloat32() ? layout::Float32("recordNumber", 0)
                             : layout::Int16("recordNumber", 0);
  }
  constexpr layout::Field KeyField() const { return layout::Text("key", NumberWidth(), keyLength); }
};

inline constexpr KeyFileShape kCustKeyShape{13, 9};    // customer code
inline constexpr KeyFileShape kCustAKeyShape{29, 25};  // company name
inline constexpr KeyFileShape kCustZipShape{13, 9};    // zip code
inline constexpr KeyFileShape kCustSmShape{31, 27};    // salesman order

// The field table of an index with this shape.
constexpr std::array<layout::Field, 2> KeyFields(const KeyFileShape& shape) {
  return {shape.RecordNumberField(), shape.KeyField()};
}

namespace index_fields {
inline constexpr auto kCustKey = KeyFields(kCustKeyShape);
inline constexpr auto kCustAKey = KeyFields(kCustAKeyShape);
inline constexpr auto kCustSm = KeyFields(kCustSmShape);
}  // namespace index_fields

// CUSTKEY.REC and CUSTZIP.REC share one shape and so one field table.
inline constexpr layout::Layout kCustKeyLayout{"CUSTKEY.REC", 13, index_fields::kCustKey};
inline constexpr layout::Layout kCustAKeyLayout{"CUSTAKEY.REC", 29, index_fields::kCustAKey};
inline constexpr layout::Layout kCustZipLayout{"CUSTZIP.REC", 13, index_fields::kCustKey};
inline constexpr layout::Layout kCustSmLayout{"CUSTSM.REC", 31, index_fields::kCustSm};

struct KeyEntry {
  double recordNumber = 0;  // as stored: a single or a 2-byte integer
  std::string key;          // code page 437, padding kept
};

// `rec` must hold shape.recordLength bytes.  Record 1 decodes to the count in
// recordNumber and whatever record 1 holds in its key bytes.
KeyEntry DecodeKeyEntry(layout::ConstBytes rec, const KeyFileShape& shape);

// The count of record 1 as the readers use it: rounded to a whole number
// (halves to even), not below 0 (a NaN reads as 0), and never above the last
// record the file holds, so no loop over the entries runs past the file.
std::int32_t CheckedIndexCount(double storedCount, std::int64_t recordsInFile);

// A record number read from an entry, when it is a whole number of at least
// 1 that a record file can address; nothing otherwise (the entry is skipped,
// or a caller that reads it directly raises error 63).
std::optional<std::int32_t> EntryRecordNumber(double stored);

}  // namespace torvane::shared
