// Builds the customer file family as the shop's maintenance programs write
// it: CUSTOMER.REC with its header, the four indexes sorted by key and
// counted, SALES.REC and the tax-district files.  Written from this file's
// own offset table, not through the production codecs, so that a wrong
// offset cannot hide in both.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::testing {

struct CustomerRow {
  std::string code;
  std::string name;
  std::string street;
  std::string cityState;
  std::string zip;
  std::string shipStreet;
  std::string shipCityState;
  std::string shipZip;
  std::string phone;
  std::string attention;
  std::string taxCode;
  double balance = 0;
  std::array<double, 3> accountAmount{};
  double creditLimit = 0;
  std::string activityDate1;
  std::string activityDate2;
  std::int16_t salesman = 0;
  std::array<std::int16_t, 3> taxDistricts{};
  std::int16_t flagA = 0;
  std::int16_t flagB = 0;
  std::string fax;
};

struct TaxDistrictRow {
  std::string name;
  std::int16_t number = 0;
};

// One index entry as stored: the record number (written as a single, or a
// 2-byte integer when the record leaves 2 bytes for it) and the key.
struct KeyRow {
  std::string key;
  double recordNumber = 0;
};

enum class CustomerIndex { kCode, kName, kZip, kSalesman };

using ByteFile = std::vector<std::uint8_t>;

// One 356-byte customer record.
ByteFile CustomerBytes(const CustomerRow& row);
// CUSTOMER.REC: the header (count = customers + 1) and the customers from
// record 2 on, in the order given.
ByteFile CustomerFileBytes(const std::vector<CustomerRow>& customers);
// An index file: record 1 holds the count (entries + 1, the last entry
// record), then the entries in the order given.
ByteFile KeyFileBytes(std::size_t recordLength, std::size_t keyLength,
                      const std::vector<KeyRow>& entries);
// The entries of one customer index, sorted ascending by key (unsigned
// bytes, equal keys in record order), pointing at records 2 up.  The
// salesman index's 27-byte key is the salesman number as two digits followed
// by the company name.
std::vector<KeyRow> CustomerKeys(const std::vector<CustomerRow>& customers, CustomerIndex which);
// SALES.REC: a blank record 1, then salesmen 1 to 30 (missing names blank).
ByteFile SalesmanFileBytes(const std::vector<std::string>& names);
// A tax-district file: record 1 holds the count, then the districts.
ByteFile TaxFileBytes(const std::vector<TaxDistrictRow>& districts);

struct CustomerFamily {
  std::vector<CustomerRow> customers;
  std::vector<std::string> salesmen;                         // SALES.REC is written when not empty
  std::vector<TaxDistrictRow> localTax, stateTax, otherTax;  // likewise
};

// Writes CUSTOMER.REC, CUSTKEY.REC, CUSTAKEY.REC, CUSTZIP.REC, CUSTSM.REC
// and, when given, SALES.REC, LCLTAX.REC, STATAX.REC and OTHTAX.REC into
// `dir`.
void WriteCustomerFamily(const std::filesystem::path& dir, const CustomerFamily& family);

void WriteByteFile(const std::filesystem::path& path, const ByteFile& bytes);

// Bytes from a hand-written hex listing: pairs of hex digits, blanks between
// them; on each line anything after "|" is a comment.
ByteFile FromHex(std::string_view listing);

// A small family: five customers (one with a blank code), three salesmen,
// two districts of each kind.
CustomerFamily SampleCustomerFamily();

}  // namespace torvane::testing
