/*
 * Opens the customer files for a run, finds a customer by code and walks the customers that a
 * report's key file lists. LoadSalesmanNames closes every file when it is done, so it has to run
 * before OpenCustomerFiles and OpenCustomerKeyFiles. IsCustomerRecord guards both paths: the
 * search and the list pass on a stored record number only when it accepts it. ListedCustomers
 * keeps a reference to the RosterFiles object and uses its reader, so that object must outlive it.
 */
#include "customers/roster_files.h"

#include "customers/roster_text.h"
#include "runtime/text.h"
#include "shared/salesman_file.h"

namespace torvane::customers {

namespace {
constexpr std::size_t kCodeLength = 9;
}

bool RosterFiles::LoadSalesmanNames(Location where) {
  RecordFile sales = shared::OpenFamilyFile(resolver_, directory_, "SALES.REC",
                                            shared::kSalesmanRecordLength, kHeldMode, where);
  const shared::SalesmanNames names = shared::ReadSalesmanNames(sales, where);
  salesmen_ = names.names;
  CloseAllFiles(where);
  return !names.fileEmpty;
}

bool RosterFiles::OpenCustomerFiles(Location where) {
  // The reader was built on customers_, so it is dropped before that file is replaced.
  customerReader_.reset();
  customers_ = shared::OpenCustomerFile(resolver_, directory_, kHeldMode, where);
  customerCount_ = shared::ReadCustomerCount(customers_, where);
  customerRecords_ = customers_.RecordCount(where);
  customerReader_ = std::make_unique<HeldRecordReader>(customers_, customerRecords_, where);
  return customerCount_ >= 1;
}

void RosterFiles::OpenCustomerKeyFiles(Location where) {
  custKey_ = shared::OpenFamilyFile(resolver_, directory_, "CUSTKEY.REC",
                                    shared::kCustKeyShape.recordLength, kHeldMode, where);
  custAKey_ = shared::OpenFamilyFile(resolver_, directory_, "CUSTAKEY.REC",
                                     shared::kCustAKeyShape.recordLength, kHeldMode, where);
}

std::string RosterFiles::SalesmanName(int salesman) const {
  if (salesman < 1 || salesman > shared::kSalesmanCount) return {};
  return salesmen_[static_cast<std::size_t>(salesman - 1)];
}

bool RosterFiles::IsCustomerRecord(double recordNumber) const {
  // Record 1 is no customer, so the range starts at 2. Until OpenCustomerFiles has run,
  // customerRecords_ is 0 and no number passes.
  const auto r = shared::EntryRecordNumber(recordNumber);
  return r && *r >= 2 && *r <= customerRecords_;
}

shared::CustomerRecord RosterFiles::ReadCustomer(std::int32_t recordNumber, Location where) const {
  return shared::ReadCustomer(customers_, recordNumber, where);
}

// A binary search, which needs the entries in ascending CompareText order. The count n includes
// record 1, so the entries have positions 1 to n - 1 and lie in records 2 to n.
FoundCustomer RosterFiles::FindCustomerByCode(std::string_view code, Location where) const {
  const std::int32_t n = shared::ReadKeyCount(custKey_, shared::kCustKeyShape, where);
  const std::string key = PadTo(std::string(code.substr(0, kCodeLength)), kCodeLength);
  auto entryAt = [&](std::int32_t position) {
    return shared::ReadKeyEntry(custKey_, shared::kCustKeyShape, position + 1, where);
  };
  auto foundAt = [&](const shared::KeyEntry& entry) {
    if (!IsCustomerRecord(entry.recordNumber)) return FoundCustomer{};
    return FoundCustomer{true, *shared::EntryRecordNumber(entry.recordNumber)};
  };
  if (n < 2) return {};
  // A single entry is handled apart, because the first midpoint below would be (2 - 1) / 2 = 0,
  // which is no position.
  if (n == 2) {
    const shared::KeyEntry only = entryAt(1);
    return only.key == key ? foundAt(only) : FoundCustomer{};
  }
  std::int32_t lo = 1;
  std::int32_t hi = n - 1;
  std::int32_t mid = (n - 1) / 2;
  for (;;) {
    if (mid < 1 || mid > hi) return {};
    const shared::KeyEntry entry = entryAt(mid);
    const int order = CompareText(key, entry.key);
    if (order == 0) return foundAt(entry);
    if (order > 0) {
      if (mid == hi) return {};
      // With two positions left, halving would give lo again, so the step goes straight to hi.
      // With n = 6 and a code beyond every entry, the positions read are 2, 3, 4, 4 and 5, and the
      // search ends there because mid equals hi.
      if (hi - lo == 1) {
        mid = hi;
        lo = mid;
      } else {
        lo = mid;
        mid = lo + (hi - lo) / 2;
      }
    } else {
      if (mid == lo) return {};
      if (mid - lo == 1) {
        mid = lo;
        hi = mid;
      } else {
        hi = mid;
        mid = lo + (hi - lo) / 2;
      }
    }
  }
}

namespace {
// Entries read ahead at a time: a few MiB of customers.
constexpr std::int32_t kBatchEntries = 8192;
}  // namespace

ListedCustomers::ListedCustomers(const RosterFiles& files, RecordScanner index,
                                 const shared::KeyFileShape& shape, std::int32_t entries)
    : files_(files), index_(std::move(index)), shape_(shape), unread_(std::max(entries, 0)) {}

// Takes the next batch of entries: 20000 of them come as 8192, 8192 and 3616. slots_ has one
// element for each entry but records_ holds customers only, so entries naming records 5, 0 and 9
// of a larger file give slots 0, -1, 1 and records 5, 9.
void ListedCustomers::ReadAhead(Location where) {
  slots_.clear();
  records_.clear();
  next_ = 0;
  const std::int32_t batch = std::min(unread_, kBatchEntries);
  for (std::int32_t k = 0; k < batch; ++k) {
    const auto rec = index_.Next(where);
    if (rec.empty()) {
      // The key file has ended: so has every entry after this one.
      slots_.resize(static_cast<std::size_t>(batch), -1);
      unread_ = 0;
      break;
    }
    --unread_;
    const double stored = shared::DecodeKeyEntry(rec, shape_).recordNumber;
    if (!files_.IsCustomerRecord(stored)) {
      slots_.push_back(-1);
      continue;
    }
    slots_.push_back(static_cast<std::int64_t>(records_.size()));
    records_.push_back(*shared::EntryRecordNumber(stored));
  }
  if (files_.customerReader_) {
    bytes_.resize(records_.size() * shared::kCustomerRecordLength);
    files_.customerReader_->ReadMany(records_, bytes_, where);
  }
}

// Nothing comes back both for a skipped entry and at the end, so a caller has to count its calls
// by the number of entries and not stop at the first empty answer.
const shared::CustomerRecord* ListedCustomers::Next(Location where) {
  if (next_ == slots_.size()) {
    if (unread_ == 0) return nullptr;
    ReadAhead(where);
    if (slots_.empty()) return nullptr;
  }
  const std::int64_t slot = slots_[next_++];
  if (slot < 0) return nullptr;
  const auto at = static_cast<std::size_t>(slot);
  // Without the reader ReadAhead fetched no bytes, so the customer is read singly here.
  if (!files_.customerReader_) {
    customer_ = files_.ReadCustomer(static_cast<std::int32_t>(records_[at]), where);
  } else {
    shared::DecodeListedCustomerFields(
        layout::ConstBytes(bytes_).subspan(at * shared::kCustomerRecordLength,
                                           shared::kCustomerRecordLength),
        customer_);
  }
  return &customer_;
}

}  // namespace torvane::customers
