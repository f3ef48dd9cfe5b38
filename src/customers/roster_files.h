// The files ROSTER holds for its whole run and the reads of them: the
// salesman names, CUSTOMER.REC with its count, the code index that the
// search by code reads, the name index, and the entries of a report's index
// turned into customer records.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/customer_files.h"
#include "shared/customer_index.h"
#include "shared/customer_record.h"

namespace torvane::customers {

// Held for the whole run, writers of other workstations denied.
inline constexpr ShareMode kHeldMode = ShareMode::kDefaultDenyWrite;

struct FoundCustomer {
  bool found = false;
  std::int32_t recordNumber = 0;  // in CUSTOMER.REC
};

class RosterFiles {
 public:
  RosterFiles(const PathResolver& resolver, std::string directory)
      : resolver_(resolver), directory_(std::move(directory)) {}

  // SALES.REC opened, the names read, every file closed.  True when the
  // file held anything.
  bool LoadSalesmanNames(Location where = Location::Here());
  // CUSTOMER.REC opened for the run; false when it holds no customer (an
  // empty file or a header count below 1).
  bool OpenCustomerFiles(Location where = Location::Here());
  // CUSTKEY.REC and CUSTAKEY.REC opened for the run.
  void OpenCustomerKeyFiles(Location where = Location::Here());

  // The name of salesman n; the empty text for 0 and for any number
  // outside 1 to 30.
  std::string SalesmanName(int salesman) const;

  // The search of CUSTKEY.REC by a 9-character code.  The number of
  // entries comes from the key file's own record 1 (held to its length), so
  // a key file and customer file that disagree on their counts still find
  // every listed code.  A matching entry whose record number is not a
  // customer record (below 2 or beyond CUSTOMER.REC) is not found.
  FoundCustomer FindCustomerByCode(std::string_view code, Location where = Location::Here()) const;

  // Whether `recordNumber` is a customer record of CUSTOMER.REC.
  bool IsCustomerRecord(double recordNumber) const;

  shared::CustomerRecord ReadCustomer(std::int32_t recordNumber,
                                      Location where = Location::Here()) const;

  std::int32_t customerCount() const { return customerCount_; }
  const RecordFile& customers() const { return customers_; }
  const RecordFile& codeIndex() const { return custKey_; }
  const std::string& directory() const { return directory_; }
  const PathResolver& resolver() const { return resolver_; }

 private:
  const PathResolver& resolver_;
  std::string directory_;
  std::array<std::string, 30> salesmen_{};
  RecordFile customers_;
  // The lists' reads of customers_, in the order of an index.
  mutable std::unique_ptr<HeldRecordReader> customerReader_;
  friend class ListedCustomers;
  RecordFile custKey_;
  RecordFile custAKey_;
  std::int32_t customerCount_ = 0;
  // CUSTOMER.REC's length in records, read once: the file is held with
  // writers denied, so it cannot change during the run.
  std::int64_t customerRecords_ = 0;
};

// The customers a report's key file lists, entry by entry in its order.
// The entries are read ahead a batch at a time and their customers fetched
// in the order of CUSTOMER.REC, so that a list reads each record once and
// without a system call a customer, however large the file.
class ListedCustomers {
 public:
  // The `entries` entries of `index` (a scan of a report's key file).
  ListedCustomers(const RosterFiles& files, RecordScanner index, const shared::KeyFileShape& shape,
                  std::int32_t entries);

  // The customer the next entry points at, or nothing when its record
  // number is not a whole number from 2 to the last record of CUSTOMER.REC
  // (the entry is skipped) or the key file has ended.  Valid until the next
  // call.  Only the fields a list or label prints or tests are read
  // (CustomerRecord::ListedFields).
  const shared::CustomerRecord* Next(Location where = Location::Here());

 private:
  void ReadAhead(Location where);

  const RosterFiles& files_;
  RecordScanner index_;
  shared::KeyFileShape shape_;
  std::int32_t unread_;  // entries not yet read ahead
  // The batch: for each entry, its customer's place in records_ and
  // bytes_, or -1 for an entry that lists no customer.
  std::vector<std::int64_t> slots_;
  std::vector<std::int64_t> records_;
  std::vector<std::uint8_t> bytes_;
  std::size_t next_ = 0;
  shared::CustomerRecord customer_;
};

}  // namespace torvane::customers
