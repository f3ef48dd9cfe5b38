/*
 * Turns archive part headers into text keys, puts the entries in key order and lays the result out
 * as the bytes of JHSORT.EST. HistorySortKey takes its number text from HistoryNumberText, padded
 * so that comparing bytes gives numeric order. SortHistoryEntries compares the full keys, and
 * HistorySortFileBytes expects entries already sorted, since it writes them in the order given.
 */
#include "documents/history_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "estimating/part_block_layout.h"
#include "runtime/plain_number.h"
#include "runtime/single.h"
#include "runtime/text.h"

namespace torvane::documents {

namespace {

namespace header = estimating::part_fields::header;

constexpr std::size_t kNumberTextWidth = 9;
// Every whole number up to here is held exactly by a single.
constexpr std::int64_t kLargestExactSingle = std::int64_t{1} << 24;

bool Names(const layout::Field& f, int offset, int width) {
  return static_cast<int>(f.offset) == offset && static_cast<int>(f.width) == width;
}

}  // namespace

std::string HistoryNumberText(float number, Location where) {
  const double magnitude = std::fabs(static_cast<double>(number));
  std::string digits;
  // A NaN fails this comparison and so reaches the text form below, which raises error 6.
  if (magnitude < 1e9 && magnitude == std::floor(magnitude)) {
    // A whole number's plain form is its digits up to 9,999,999; beyond,
    // where the plain form turns to an exponent, the digits still are.
    digits = std::to_string(static_cast<std::int64_t>(magnitude));
  } else {
    // The text form without its sign position; the exponent keeps its own.
    digits = SingleText(Single::FromBits(std::bit_cast<std::uint32_t>(number)), where).substr(1);
  }
  // Unpadded, "9" would sort after "10"; padded, 000000009 comes before 000000010. Longer text is
  // kept whole.
  if (digits.size() < kNumberTextWidth) digits.insert(0, kNumberTextWidth - digits.size(), '0');
  return digits;
}

std::string HistorySortKey(layout::ConstBytes record, const HistorySortPlan& plan, Location where) {
  const layout::Field& numberField =
      Names(header::kQuoteNumber, plan.numberOffset, 4) ? header::kQuoteNumber : header::kJobNumber;
  // The choice above falls back to the job number, so this check catches an offset that fits
  // neither field.
  if (!Names(numberField, plan.numberOffset, 4)) throw std::logic_error("no such number field");
  const std::string number = HistoryNumberText(layout::GetFloat32(record, numberField), where);
  if (Names(numberField, plan.sortKeyOffset, plan.sortKeyLength)) {
    // MM-DD-YY as YYMMDD, so that one number's parts follow their dates.
    const std::string date = layout::GetText(record, header::kEntryDate);
    // An entry date of 03-15-94 is appended as 940315.
    return number + date.substr(6, 2) + date.substr(0, 2) + date.substr(3, 2);
  }
  if (Names(header::kCustomerCode, plan.sortKeyOffset, plan.sortKeyLength)) {
    return layout::GetText(record, header::kCustomerCode) + number;
  }
  throw std::logic_error("the history sort keys on a number or the customer code");
}

void SortHistoryEntries(std::vector<HistorySortEntry>& entries) {
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const HistorySortEntry& a, const HistorySortEntry& b) { return TextLess(a.key, b.key); });
}

std::vector<std::uint8_t> HistorySortFileBytes(const HistorySortResult& result, Location where) {
  namespace f = history_sort_fields;
  const std::int64_t count = static_cast<std::int64_t>(result.entries.size()) + 1;
  if (count > kLargestExactSingle) Raise(err::kOverflow, where, "too many parts for JHSORT.EST");
  // The blank fill supplies the 15 blanks after the count in record 1. Three entries give a count
  // of 4 and 76 bytes.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kHistorySortRecordLength, ' ');
  layout::Bytes first(bytes.data(), kHistorySortRecordLength);
  layout::PutFloat32(first, f::kLastRecordInUse, static_cast<float>(count));
  std::size_t at = kHistorySortRecordLength;
  for (const HistorySortEntry& e : result.entries) {
    // Past this limit a single skips whole numbers: 16777217 would be stored as 16777216, another
    // part's record.
    if (e.recordNumber < 1 || e.recordNumber > kLargestExactSingle) {
      Raise(err::kOverflow, where, "an archive record number a single cannot hold");
    }
    layout::Bytes rec(bytes.data() + at, kHistorySortRecordLength);
    layout::PutFloat32(rec, f::kRecordNumber, static_cast<float>(e.recordNumber));
    // A customer key has 18 characters, so the file drops the last three of its number text; the
    // order still comes from the full key.
    layout::PutText(rec, f::kSortKey, std::string_view(e.key).substr(0, kStoredKeyLength));
    at += kHistorySortRecordLength;
  }
  return bytes;
}

}  // namespace torvane::documents
