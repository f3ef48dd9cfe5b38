/*
 * Reads counts, customers, key entries, salesmen and tax districts from record files that the
 * caller has opened. The count readers look at record 1, and their results bound the record
 * numbers a caller should go on to read. An empty file is answered before its first record is
 * touched, which also covers a missing file, since that opens as empty.
 */
#include "shared/customer_files.h"

#include <algorithm>

#include "shared/salesman_file.h"
#include "shared/tax_district_file.h"

namespace torvane::shared {

RecordFile OpenFamilyFile(const PathResolver& resolver, std::string_view directory,
                          std::string_view name, std::size_t recordLength, ShareMode mode,
                          Location where) {
  std::string path(directory);
  path += name;
  return RecordFile::Open(resolver, path, recordLength, mode, IfMissing::kReadAsEmpty, where);
}

RecordFile OpenCustomerFile(const PathResolver& resolver, std::string_view directory,
                            ShareMode mode, Location where) {
  return OpenFamilyFile(resolver, directory, "CUSTOMER.REC", kCustomerRecordLength, mode, where);
}

// The result is a record number to stop at, not a number of customers, as record 1 is the header.
std::int32_t ReadCustomerCount(const RecordFile& customers, Location where) {
  const std::int64_t records = customers.RecordCount(where);
  if (records == 0) return 0;
  std::array<std::uint8_t, kCustomerRecordLength> rec{};
  customers.Read(1, rec, where);
  return CheckedIndexCount(DecodeCustomerFileHeader(rec).recordCount, records);
}

CustomerRecord ReadCustomer(const RecordFile& customers, double recordNumber, Location where) {
  std::array<std::uint8_t, kCustomerRecordLength> rec{};
  customers.Read(recordNumber, rec, where);
  return DecodeCustomerRecord(rec);
}

std::int32_t ReadKeyCount(const RecordFile& index, const KeyFileShape& shape, Location where) {
  const std::int64_t records = index.RecordCount(where);
  if (records == 0) return 0;
  // Record 1 has the layout of an ordinary key entry, but its recordNumber holds the count, so the
  // entry reader serves for the header too.
  return CheckedIndexCount(ReadKeyEntry(index, shape, 1, where).recordNumber, records);
}

KeyEntry ReadKeyEntry(const RecordFile& index, const KeyFileShape& shape, double recordNumber,
                      Location where) {
  // The buffer takes its size from the shape, because key files differ in record length. The shape
  // must therefore be the one the index was opened for.
  std::vector<std::uint8_t> rec(shape.recordLength);
  index.Read(recordNumber, rec, where);
  return DecodeKeyEntry(rec, shape);
}

SalesmanNames ReadSalesmanNames(const RecordFile& sales, Location where) {
  SalesmanNames out;
  // Returning here leaves fileEmpty true, which lets a caller tell an empty file from one whose
  // names are blank.
  if (sales.RecordCount(where) == 0) return out;
  out.fileEmpty = false;
  std::array<std::uint8_t, kSalesmanRecordLength> rec{};
  for (int n = 1; n <= kSalesmanCount; ++n) {
    sales.Read(static_cast<double>(SalesmanRecordNumber(n)), rec, where);
    out.names[static_cast<std::size_t>(n - 1)] =
        layout::GetText(rec, salesman_fields::kSalesmanName);
  }
  return out;
}

TaxDistricts ReadTaxDistricts(const RecordFile& taxFile, Location where) {
  TaxDistricts out;
  const std::int64_t records = taxFile.RecordCount(where);
  if (records == 0) return out;
  out.fileEmpty = false;
  std::array<std::uint8_t, kTaxDistrictRecordLength> rec{};
  taxFile.Read(1, rec, where);
  // Record 1 is not a district, hence records - 1: in a file of 5 records a stored count of 9
  // becomes 4, and -3 becomes 0. The return for an empty file above keeps the upper bound from
  // falling below 0, which std::clamp requires.
  const std::int64_t n =
      std::clamp<std::int64_t>(layout::GetInt16(rec, tax_fields::kDistrictCount), 0, records - 1);
  for (std::int64_t i = 1; i <= n; ++i) {
    // District i lies one record further on, behind the count: district 1 is record 2.
    taxFile.Read(static_cast<double>(i + 1), rec, where);
    out.districts.push_back(TaxDistrict{layout::GetText(rec, tax_fields::kDistrictName),
                                        layout::GetInt16(rec, tax_fields::kDistrictNumber)});
  }
  return out;
}

}  // namespace torvane::shared
