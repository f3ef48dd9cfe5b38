/*
 * Splits raw index records into a number and a key, and turns the stored floating-point numbers
 * into integers that can bound a loop or address a record.
 */
#include "shared/customer_index.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace torvane::shared {

KeyEntry DecodeKeyEntry(layout::ConstBytes rec, const KeyFileShape& shape) {
  // The length test comes first because NumberWidth subtracts unsigned sizes: a 14-byte key in a
  // 13-byte record would wrap to a huge width and pass the test for 2.
  if (shape.keyLength >= shape.recordLength || shape.NumberWidth() < 2) {
    throw std::invalid_argument("key file record too short for its key");
  }
  if (rec.size() < shape.recordLength) throw std::invalid_argument("short key file record");
  KeyEntry e;
  const layout::Field number = shape.RecordNumberField();
  e.recordNumber = shape.NumberIsFloat32() ? static_cast<double>(layout::GetFloat32(rec, number))
                                           : static_cast<double>(layout::GetInt16(rec, number));
  e.key = layout::GetText(rec, shape.KeyField());
  return e;
}

std::int32_t CheckedIndexCount(double storedCount, std::int64_t recordsInFile) {
  // Negated so that a NaN, which fails every comparison, is caught as well.
  if (!(storedCount > 0) || recordsInFile <= 0) return 0;
  const double limit = static_cast<double>(recordsInFile);
  const double rounded = std::nearbyint(storedCount);
  // Clamped while still a double, as casting one beyond the integer's range is undefined. A stored
  // 12.5 rounds to 12, and becomes 10 when the file holds 10 records.
  const double count = rounded > limit ? limit : rounded;
  if (count > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(count);
}

std::optional<std::int32_t> EntryRecordNumber(double stored) {
  if (!(stored >= 1) || stored != std::floor(stored) ||
      stored > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(stored);
}

}  // namespace torvane::shared
