// Readers of the customer file family over record files.  Every file of the
// family lies in one directory (a DOS path prefix, put directly before the
// name).  A file that does not exist is opened as an empty file; the nine
// programs never write these files, so nothing here creates one.  Counts read
// from a file are held to what the file holds, so a damaged count never
// sends a loop past the file's end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/customer_index.h"
#include "shared/customer_record.h"

namespace torvane::shared {

// Opens `directory` followed by `name` with records of `recordLength` bytes;
// a missing file reads as empty.
RecordFile OpenFamilyFile(const PathResolver& resolver, std::string_view directory,
                          std::string_view name, std::size_t recordLength, ShareMode mode,
                          Location where = Location::Here());

// CUSTOMER.REC under `directory`.
RecordFile OpenCustomerFile(const PathResolver& resolver, std::string_view directory,
                            ShareMode mode, Location where = Location::Here());

// The number of the last customer record in use: 0 for an empty file, else
// the header's count rounded to a whole number and held to the records the
// file holds.
std::int32_t ReadCustomerCount(const RecordFile& customers, Location where = Location::Here());

// A customer record; a record number that is not a whole number of at least
// 1 is error 63.
CustomerRecord ReadCustomer(const RecordFile& customers, double recordNumber,
                            Location where = Location::Here());

// The count of an index (record 1's first field): 0 for an empty file, held
// to the records the file holds.
std::int32_t ReadKeyCount(const RecordFile& index, const KeyFileShape& shape,
                          Location where = Location::Here());
KeyEntry ReadKeyEntry(const RecordFile& index, const KeyFileShape& shape, double recordNumber,
                      Location where = Location::Here());

struct SalesmanNames {
  bool fileEmpty = true;
  // Salesman n at [n - 1], 30 bytes as stored; all empty texts when the file
  // is empty.
  std::array<std::string, 30> names;
};
SalesmanNames ReadSalesmanNames(const RecordFile& sales, Location where = Location::Here());

struct TaxDistrict {
  std::string districtName;  // 10 bytes as stored
  std::int16_t districtNumber = 0;
};
struct TaxDistricts {
  bool fileEmpty = true;
  std::vector<TaxDistrict> districts;  // districts 1 to n, records 2 to n + 1
};
// The count in record 1 is held to 0 .. (records in the file - 1).
TaxDistricts ReadTaxDistricts(const RecordFile& taxFile, Location where = Location::Here());

}  // namespace torvane::shared
