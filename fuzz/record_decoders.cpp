// fuzz-links: torvane_standins
// Every record decoder of the suite with any bytes a file could hold.  The
// first input byte picks the family, the rest is the record (cut or padded
// with zeros to the record's length where a whole record is required).
//
// What must hold, whatever the bytes:
//   - a decoder returns, or raises only what its header documents;
//   - a record type decoded and encoded again gives back the same bytes, and
//     encoding over other bytes writes no byte of a reserved (raw) field;
//   - a field read back and written again leaves the record as it was, and a
//     field beyond a short record is refused, never read past;
//   - an index or slot from a record is checked (error 9), a cost centre is
//     0 or one of the 45;
//   - the shared block's stored form is refused cleanly or read so that its
//     image, its texts and its stored form survive another trip.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "estimating/inventory.h"
#include "estimating/layouts.h"
#include "estimating/part_block.h"
#include "estimating/rate_files.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"
#include "runtime/single.h"
#include "schedule/schedule_files.h"
#include "schedule/schedule_job.h"
#include "shared/customer_index.h"
#include "shared/customer_record.h"
#include "shared/layouts.h"
#include "shared/lookup_files.h"
#include "shared/shared_block.h"
#include "shared/tax_district_file.h"
#include "standins/suite_files.h"

namespace {

using torvane::RunError;
using torvane::layout::ConstBytes;
using torvane::layout::Field;
using torvane::layout::FieldType;
using torvane::layout::Layout;
namespace est = torvane::estimating;
namespace sh = torvane::shared;
namespace sched = torvane::schedule;
namespace layout = torvane::layout;

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

// Runs `f`; a RunError other than `number` is a finding, and so is any
// other exception (it leaves this function).
template <typename F>
bool RaisesOnly(int number, F&& f) {
  try {
    f();
    return false;
  } catch (const RunError& e) {
    Require(e.number() == number);
    return true;
  }
}

// The record: `raw` cut or padded with zeros to `length`.
template <std::size_t N>
std::array<std::uint8_t, N> Padded(ConstBytes raw) {
  std::array<std::uint8_t, N> rec{};
  std::memcpy(rec.data(), raw.data(), raw.size() < N ? raw.size() : N);
  return rec;
}

template <typename T>
T Load(ConstBytes raw, std::size_t at) {
  std::array<std::uint8_t, sizeof(T)> b{};
  for (std::size_t i = 0; i < sizeof(T) && at + i < raw.size(); ++i) b[i] = raw[at + i];
  T v;
  std::memcpy(&v, b.data(), sizeof v);
  return v;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---- generic field access through the layout tables ----

// Element `i` of `f` read and written back; false when the accessors
// refuse it (outside the field or the record).
bool ReadElement(std::span<std::uint8_t> rec, const Field& f, std::size_t i) {
  try {
    switch (f.type) {
      case FieldType::kText: {
        const std::string text = layout::GetText(rec, f, i);
        Require(text.size() == f.width);
        layout::PutText(rec, f, text, i);
        break;
      }
      case FieldType::kInt16:
        layout::PutInt16(rec, f, layout::GetInt16(rec, f, i), i);
        break;
      case FieldType::kFloat32:
        layout::PutFloat32(rec, f, layout::GetFloat32(rec, f, i), i);
        break;
      case FieldType::kDouble:
        layout::PutDouble(rec, f, layout::GetDouble(rec, f, i), i);
        break;
      case FieldType::kByte:
        layout::PutByte(rec, f, layout::GetByte(rec, f, i), i);
        break;
      case FieldType::kRaw:
        break;  // carried unchanged, no accessor
    }
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

// Every element that lies in `rec` reads and writes back to the same bytes.
// With `refusals`, the element past the field's last and the first element
// beyond a short record are refused, the record untouched.  (Only one field
// an input checks the refusals of: a throw costs far more than a read.)
void ReadField(std::span<std::uint8_t> rec, const Field& f, bool refusals) {
  if (f.type == FieldType::kRaw) return;
  const std::vector<std::uint8_t> before(rec.begin(), rec.end());
  std::size_t i = 0;
  for (; i < f.count && f.OffsetOf(i) + f.width <= rec.size(); ++i) {
    Require(ReadElement(rec, f, i));
  }
  if (refusals) {
    if (i < f.count) Require(!ReadElement(rec, f, i));
    Require(!ReadElement(rec, f, f.count));
  }
  Require(std::equal(before.begin(), before.end(), rec.begin()));
}

void ReadThroughLayout(const Layout& l, ConstBytes raw, std::size_t& chosen) {
  // The record as a file holds it, and as a short read leaves it.
  std::vector<std::uint8_t> whole(l.recordLength, 0);
  std::memcpy(whole.data(), raw.data(), raw.size() < whole.size() ? raw.size() : whole.size());
  std::vector<std::uint8_t> cut(raw.begin(), raw.end());
  for (const Field& f : l.fields) {
    ReadField(whole, f, false);
    ReadField(cut, f, chosen-- == 0);
  }
}

void FuzzLayouts(ConstBytes raw) {
  // The field whose refusals this input checks, counted through the tables.
  std::size_t chosen = raw.size() < 2 ? 0 : (raw[raw.size() - 1] | (raw[raw.size() - 2] << 8));
  chosen %= 600;
  for (const Layout& l : torvane::standins::SuiteLayouts()) ReadThroughLayout(l, raw, chosen);
  ReadThroughLayout(torvane::BlockPrefixLayout(), raw, chosen);
  static constexpr Field kOthers[] = {
      sh::customer_fields::kCityStateZip, sh::customer_fields::kShipCityStateZip,
      sh::tax_fields::kDistrictCount,     sh::table_entry_fields::kEntryNumber,
      sh::table_entry_fields::kEntryName,
  };
  std::vector<std::uint8_t> rec(raw.begin(), raw.end());
  for (const Field& f : kOthers) ReadField(rec, f, chosen-- == 0);
}

// ---- the customer family ----

void FuzzCustomer(ConstBytes raw) {
  const bool whole = raw.size() >= sh::kCustomerRecordLength;
  try {
    const sh::CustomerFileHeader h = sh::DecodeCustomerFileHeader(raw);
    Require(whole);
    Require(SameBits(h.recordCount, layout::LoadFloat32(raw, 0)));
  } catch (const std::invalid_argument&) {
    Require(!whole);
  }
  sh::CustomerRecord c;
  try {
    c = sh::DecodeCustomerRecord(raw);
    Require(whole);
  } catch (const std::invalid_argument&) {
    Require(!whole);
    return;
  }
  auto bytes = [&](std::size_t at, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(raw.data()) + at, n);
  };
  Require(c.customerCode == bytes(0, 9));
  Require(c.fax == bytes(255, 15));
  Require(c.cityStateZip == bytes(59, 34));
  Require(c.cityStateZip == c.cityState + c.zipCode);
  Require(c.shipCityStateZip == c.shipCityState + c.shipZipCode);
  for (std::size_t i = 0; i < 3; ++i) {
    Require(SameBits(c.AccountAmount(i), layout::LoadDouble(raw, 191 + 8 * i)));
  }
  try {
    (void)c.AccountAmount(3);
    Require(false);
  } catch (const std::out_of_range&) {
  }
  // An empty slot is a code at or below nine blanks or above nine "z",
  // bytes compared unsigned (as std::string_view compares them).
  const std::string_view code = c.customerCode;
  Require(sh::IsEmptyCustomerSlot(code) == (code <= "         " || code > "zzzzzzzzz"));
  // Codes of other lengths (as a caller may pass them trimmed) still answer.
  for (std::size_t n = 0; n < code.size(); ++n) (void)sh::IsEmptyCustomerSlot(code.substr(0, n));
}

void CheckCount(double stored, std::int64_t inFile) {
  const std::int32_t n = sh::CheckedIndexCount(stored, inFile);
  Require(n >= 0);
  Require(inFile <= 0 ? n == 0 : n <= inFile);
  if (std::isnan(stored) || stored <= 0) Require(n == 0);
}

void CheckEntryNumber(double stored) {
  const std::optional<std::int32_t> n = sh::EntryRecordNumber(stored);
  const bool whole = stored >= 1 && stored <= std::numeric_limits<std::int32_t>::max() &&
                     std::trunc(stored) == stored;
  Require(n.has_value() == whole);
  if (n) Require(static_cast<double>(*n) == stored);
}

void FuzzKeyEntries(ConstBytes raw) {
  static constexpr sh::KeyFileShape kShapes[] = {
      sh::kCustKeyShape, sh::kCustAKeyShape, sh::kCustZipShape, sh::kCustSmShape,
      sh::kPblListShape, sh::kInvListShape,  sh::kVndListShape, sh::kJobKeyShape,
      sh::kStdListShape, sh::kVendKeyShape,  sh::kVnumKeyShape,
  };
  const auto inFile = Load<std::int64_t>(raw, 0);
  for (const sh::KeyFileShape& shape : kShapes) {
    sh::KeyEntry e;
    try {
      e = sh::DecodeKeyEntry(raw, shape);
      Require(raw.size() >= shape.recordLength);
    } catch (const std::invalid_argument&) {
      Require(raw.size() < shape.recordLength);
      continue;
    }
    Require(e.key.size() == shape.keyLength);
    Require(std::memcmp(e.key.data(), raw.data() + shape.NumberWidth(), shape.keyLength) == 0);
    const double stored = shape.NumberIsFloat32() ? static_cast<double>(layout::LoadFloat32(raw, 0))
                                                  : static_cast<double>(layout::LoadInt16(raw, 0));
    Require(SameBits(e.recordNumber, stored) || (std::isnan(stored) && std::isnan(e.recordNumber)));
    CheckCount(e.recordNumber, inFile);
    CheckCount(e.recordNumber, inFile & 0xFFFF);
    CheckEntryNumber(e.recordNumber);
  }
  CheckCount(Load<double>(raw, 8), inFile);
  CheckEntryNumber(Load<double>(raw, 8));
}

// ---- record types with a field pairing (part block, rates, inventory) ----

// Decoded and encoded again, the record is byte for byte what it was.
// Encoded over other bytes, it writes no byte of a raw field of `l`, and
// writes every byte it writes with the record's own value.
template <typename R>
R RoundTrip(ConstBytes raw, const Layout& l) {
  Require(l.recordLength == R::kLength);
  const auto rec = Padded<R::kLength>(raw);
  const R r = torvane::codec::Decode<R>(rec);
  auto again = rec;
  torvane::codec::Encode(r, again);
  Require(again == rec);

  std::array<std::uint8_t, R::kLength> other;
  for (std::size_t i = 0; i < other.size(); ++i) other[i] = static_cast<std::uint8_t>(~rec[i]);
  torvane::codec::Encode(r, other);
  for (const Field& f : l.fields) {
    if (f.type != FieldType::kRaw) continue;
    for (std::size_t i = f.offset; i < f.offset + f.width; ++i) Require(other[i] != rec[i]);
  }
  for (std::size_t i = 0; i < other.size(); ++i) {
    Require(other[i] == rec[i] || other[i] == static_cast<std::uint8_t>(~rec[i]));
  }
  return r;
}

void FuzzPartRecords(ConstBytes raw) {
  const auto& L = est::kPartBlockLayouts;
  // Each kind reads the same bytes, so a short input still reaches all.
  RoundTrip<est::PartHeaderRecord>(raw, L[0]);
  RoundTrip<est::PrepressRecord>(raw, L[1]);
  RoundTrip<est::PressInkRecord>(raw, L[2]);
  RoundTrip<est::BinderyRecordA>(raw, L[3]);
  const est::BinderyRecordB b = RoundTrip<est::BinderyRecordB>(raw, L[4]);
  RoundTrip<est::BillToRecord>(raw, L[5]);
  RoundTrip<est::OutsideItemsRecord>(raw, L[6]);
  RoundTrip<est::ShipToRecord>(raw, L[7]);
  RoundTrip<est::DescriptionRecord>(raw, L[8]);
  RoundTrip<est::HoursRecord>(raw, L[10]);
  RoundTrip<est::MaterialsRecord>(raw, L[11]);
  RoundTrip<est::PricesRecord>(raw, L[12]);

  for (int j = 0; j <= 52; ++j) {
    int flag = -1;
    const bool refused =
        RaisesOnly(torvane::err::kSubscriptOutOfRange, [&] { flag = b.OperationFlag(j); });
    Require(refused == (j < 1 || j > 51));
    if (!refused) Require(flag >= 0 && flag <= 9);
  }
}

// A whole block from the input, record after record.
void FuzzPartBlock(ConstBytes raw) {
  est::EstimatePartBlock block;
  for (int k = 1; k <= est::kPartRecordKinds; ++k) {
    const std::size_t at = static_cast<std::size_t>(k - 1) * est::kPartRecordLength;
    if (at >= raw.size()) break;
    const std::size_t n = std::min(est::kPartRecordLength, raw.size() - at);
    std::memcpy(block.RecordBytes(k).data(), raw.data() + at, n);
  }
  const auto before = block.records();
  block.Set(block.Get<est::PartHeaderRecord>());
  block.Set(block.Get<est::BinderyRecordA>());
  block.Set(block.Get<est::BinderyRecordB>());
  block.Set(block.Get<est::OutsideItemsRecord>());
  block.Set(block.Get<est::HoursRecord>());
  Require(block.records() == before);

  for (int k : {0, 14, -1}) {
    Require(RaisesOnly(torvane::err::kSubscriptOutOfRange, [&] { (void)block.RecordBytes(k); }));
  }
  for (int s = 0; s <= 13; ++s) {
    const bool refused =
        RaisesOnly(torvane::err::kSubscriptOutOfRange, [&] { (void)block.Slot(s); });
    Require(refused == (s < 1 || s > 12));
  }
  for (int s = 0; s <= 26; ++s) {
    int centre = -1;
    const bool refused = RaisesOnly(torvane::err::kSubscriptOutOfRange,
                                    [&] { centre = est::SlotCostCentre(block, s); });
    if (s < 1 || s > 25) Require(refused);
    if (!refused) Require(centre >= 0 && centre <= est::cost_centre::kCount);
    if (!refused && s <= est::cost_centre::kPlates) Require(centre == s);
  }
  const est::PartHeaderRecord h = block.Get<est::PartHeaderRecord>();
  (void)est::IsEstimatePresent(h.status);
  (void)est::IsOpenJob(h.status);
  (void)est::IsEmptyStatus(h.status);
  // Numbers straight from the record, as a centre lookup might be given.
  const int numbers[] = {h.customerRecordNumber, h.pressNumber1, h.jobClass};
  for (const int n : numbers) {
    int c = -1;
    if (!RaisesOnly(torvane::err::kSubscriptOutOfRange, [&] { c = est::CameraCostCentre(n); })) {
      Require(c >= 4 && c <= 9);
    }
    if (!RaisesOnly(torvane::err::kSubscriptOutOfRange, [&] { c = est::PressCostCentre(n); })) {
      Require(c >= 12 && c <= 21);
    }
    if (!RaisesOnly(torvane::err::kSubscriptOutOfRange, [&] { c = est::BinderyCostCentre(n); })) {
      Require(c >= 22 && c <= est::cost_centre::kCount);
    }
  }
}

void FuzzStoredUnits(ConstBytes raw) {
  const auto stored = Load<std::int16_t>(raw, 0);
  Require(est::ToHundredths(est::FromHundredths(stored)) == stored);
  Require(est::ToOffsetSize(est::OffsetSizeThousandths(stored)) == stored);
  const auto value = Load<double>(raw, 2);
  RaisesOnly(torvane::err::kOverflow, [&] { (void)est::ToHundredths(value); });
  RaisesOnly(torvane::err::kOverflow, [&] { (void)est::ToOffsetSize(value); });

  // A stock item number as the part header stores it.
  const auto stock = torvane::Single::FromBits(Load<std::uint32_t>(raw, 10));
  RaisesOnly(torvane::err::kOverflow, [&] { Require(est::StockKey(stock).size() == 12); });
}

void FuzzRateRecords(ConstBytes raw) {
  const auto& L = est::kRateFileLayouts;
  const est::BinderyRateRecord bindery = RoundTrip<est::BinderyRateRecord>(raw, L[0]);
  RoundTrip<est::TypesettingRateRecord>(raw, L[1]);
  const est::CameraRateRecord camera = RoundTrip<est::CameraRateRecord>(raw, L[2]);
  RoundTrip<est::PlateRateRecord>(raw, L[3]);
  RoundTrip<est::MaskMaterialRecord>(raw, L[4]);
  RoundTrip<est::StepRepeatRateRecord>(raw, L[5]);
  RoundTrip<est::CoverageRecord>(raw, L[6]);
  const est::InkRateRecord ink = RoundTrip<est::InkRateRecord>(raw, L[7]);
  RoundTrip<est::PaperRateRecord>(raw, L[8]);
  const est::PressRateRecord press = RoundTrip<est::PressRateRecord>(raw, L[9]);
  RoundTrip<est::OutFactorRecord>(raw, L[10]);

  (void)bindery.InUse();
  // Each bound and one step past it (a throw is costly, so not every pair).
  for (int step : {0, 1, 3, 4}) {
    for (int column : {0, 1, 5, 6}) {
      const bool outside = step < 1 || step > 3 || column < 1 || column > 5;
      Require(RaisesOnly(torvane::err::kSubscriptOutOfRange,
                         [&] { (void)bindery.CostTable(step, column); }) == outside);
    }
  }
  for (int size : {0, 1, 3, 4}) {
    for (int column : {0, 1, 30, 31}) {
      const bool outside = size < 1 || size > 3 || column < 1 || column > 30;
      Require(RaisesOnly(torvane::err::kSubscriptOutOfRange,
                         [&] { (void)camera.Time(size, column); }) == outside);
    }
  }
  for (int percent : {ink.MarkupAPercent(), ink.MarkupBPercent(), ink.SecondSidePerMille()}) {
    Require(percent >= -3277 && percent <= 3277);
  }
  for (int k = 1; k <= 38; ++k) (void)press.Parameter(k);
  for (int k : {0, 39, -32768}) {
    Require(RaisesOnly(torvane::err::kSubscriptOutOfRange, [&] { (void)press.Parameter(k); }) ==
            (k < 1 || k > 38));
  }
  (void)press.Minutes();
  const double limit = press.RunLimit();
  Require(std::isnan(limit) || limit == std::floor(limit) || std::isinf(limit));

  const auto& I = est::kInventoryLayouts;
  RoundTrip<est::InventoryItemRecord>(raw, I[0]);
  RoundTrip<est::InventoryKeyEntry>(raw, I[2]);
  RoundTrip<est::ProductCodeRecord>(raw, I[4]);
  RoundTrip<est::MonthlyUsageRecord>(raw, I[5]);
}

// ---- the shared block's stored form ----

// What a block read from its stored form must keep on another trip: the
// stored form itself (texts no slot refers to already travel empty), the
// image, every text slot's text, and all of it after a shorter declaration.
void CheckBlockTrip(const torvane::SharedBlock& built) {
  // Every position readable, as a program declaring the longest length sees it.
  torvane::SharedBlock block = built;
  block.Declare(built.storedLength());
  const std::vector<std::uint8_t> stored = built.Serialize();
  Require(block.Serialize() == stored);
  const torvane::SharedBlock again = torvane::SharedBlock::Deserialize(stored);
  Require(again.Serialize() == stored);
  Require(std::equal(block.Image().begin(), block.Image().end(), again.Image().begin(),
                     again.Image().end()));
  Require(again.declaredLength() == block.storedLength());
  for (std::size_t p = 0; p + 4 <= block.storedLength(); ++p) {
    const auto image = block.Image();
    if ((image[p] | image[p + 1] | image[p + 2] | image[p + 3]) == 0) {
      continue;  // no reference: both read as the empty text
    }
    const Field slot = torvane::TextSlot("slot", p);
    Require(block.Text(slot) == again.Text(slot));
  }
  torvane::SharedBlock shorter = again;
  shorter.Declare(torvane::kBlockShortLength);
  Require(shorter.Serialize() == stored);
}

void FuzzStoredBlock(ConstBytes raw) {
  torvane::SharedBlock block;
  try {
    block = torvane::SharedBlock::Deserialize(raw);
  } catch (const std::runtime_error& e) {
    Require(dynamic_cast<const RunError*>(&e) == nullptr);
    return;
  }
  Require(block.storedLength() >= torvane::kBlockPrefixLength);
  Require(block.storedLength() <= torvane::kBlockMaxLength);
  Require(block.storedLength() + 16 <= raw.size());  // magic, length, count
  CheckBlockTrip(block);
}

// A block built by programs: each 4-byte step declares, sets a number over
// any slot or a text at any position, so texts get overwritten and orphaned.
void FuzzBuiltBlock(ConstBytes raw) {
  torvane::SharedBlock block;
  std::size_t at = 0;
  while (at + 4 <= raw.size()) {
    const std::uint8_t op = raw[at];
    const std::size_t position = (raw[at + 1] | (raw[at + 2] << 8)) % 600;
    const std::uint8_t arg = raw[at + 3];
    at += 4;
    const std::size_t declared = block.declaredLength();
    switch (op % 4) {
      case 0:
        block.Declare(torvane::kBlockShortLength + (position % 500));
        break;
      case 1:
        if (position + 4 > declared) break;
        block.SetFloat32(layout::Float32("n", position), static_cast<float>(arg) - 100.5f);
        break;
      case 2:
        if (position + 4 > declared) break;
        block.SetText(torvane::TextSlot("t", position),
                      std::string(arg % 40, static_cast<char>('A' + arg % 26)));
        break;
      default: {
        if (position + 1 > declared) break;
        const std::uint8_t b[1] = {arg};
        block.SetBytes(position, b);
        break;
      }
    }
  }
  CheckBlockTrip(block);
}

// ---- the schedule files and a part as the schedule reads it ----

void FuzzScheduleRecords(ConstBytes raw) {
  namespace sf = sched::schedule_fields;
  RoundTrip<sched::ScheduleDateRecord>(raw, sf::date::kDateLayout);
  RoundTrip<sched::CapacityRecord>(raw, sf::capacity::kLayout);
  const auto entry = RoundTrip<sched::CentreScheduleRecord>(raw, sf::centre::kLayout);
  RoundTrip<sched::JobKeyEntry>(raw, sf::job_key::kLayout);
  RoundTrip<sched::GangRecord>(raw, sf::gang::kLayout);
  RoundTrip<sched::JobSortEntry>(raw, sf::job_sort::kLayout);

  // An entry's hours are shown or refused (error 6), never wrapped; the
  // minutes lie in 0..59.
  for (const float hours : {entry.straightHours, entry.overtimeHours}) {
    RaisesOnly(torvane::err::kOverflow, [&] {
      const auto hm = sched::ShownHours(sched::ToHundredths(hours));
      Require(hm.minutes >= 0 && hm.minutes < 60);
    });
  }

  // Any part block: remaining hours land on the 45 centres only, never
  // below 0.  Each record the schedule reads holds the same bytes, so a
  // short input still reaches all.
  est::EstimatePartBlock block;
  const auto rec = Padded<est::kPartRecordLength>(raw);
  for (const int k : {1, 4, 5, 11}) std::copy(rec.begin(), rec.end(), block.RecordBytes(k).begin());
  const sched::ScheduleJob job = sched::ScheduleJobFromBlock(block);
  Require(job.Remaining(0) == 0);
  for (int c = 1; c <= sched::kCentres; ++c) {
    Require(job.remainingStraight[static_cast<std::size_t>(c)] >= 0);
    Require(job.remainingOvertime[static_cast<std::size_t>(c)] >= 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ConstBytes raw(data + 1, size - 1);
  switch (data[0] % 10) {
    case 0:
      FuzzCustomer(raw);
      break;
    case 1:
      FuzzKeyEntries(raw);
      break;
    case 2:
      FuzzLayouts(raw);
      break;
    case 3:
      FuzzPartRecords(raw);
      break;
    case 4:
      FuzzPartBlock(raw);
      break;
    case 5:
      FuzzStoredUnits(raw);
      break;
    case 6:
      FuzzRateRecords(raw);
      break;
    case 7:
      FuzzStoredBlock(raw);
      break;
    case 8:
      FuzzScheduleRecords(raw);
      break;
    default:
      FuzzBuiltBlock(raw);
      break;
  }
  return 0;
}
