/*
 * Builds the customer files and their companions byte by byte for tests, independently of the
 * program's own record code. Rows become fixed-length records through the small Put helpers;
 * CustomerKeys derives sorted index entries from the same rows, and KeyFileBytes lays them out.
 * WriteCustomerFamily ties these together so that data file and indexes agree on record numbers,
 * which count the header as record 1. SampleCustomerFamily supplies a ready set of rows, and
 * FromHex turns a commented hex listing into bytes.
 */
#include "customer_fixtures.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace torvane::testing {

namespace {

// The customer record's offsets, written out here on their own.
constexpr std::size_t kCustomerLength = 356;
// Each field must end where the next begins, for example kAccount at 191 plus three doubles gives
// kCredit at 215. Bytes 235 to 242 and those from 270 on belong to no field here and stay zero.
constexpr std::size_t kCode = 0, kName = 9, kStreet = 34, kCityState = 59, kZip = 84,
                      kShipStreet = 93, kShipCityState = 118, kShipZip = 143, kPhone = 152,
                      kAttention = 162, kTaxCode = 182, kBalance = 183, kAccount = 191,
                      kCredit = 215, kDate1 = 223, kDate2 = 229, kSalesman = 243, kTax = 245,
                      kFlagA = 251, kFlagB = 253, kFax = 255;

// Fills exactly `width` bytes: longer text is cut, shorter text is padded with blanks. Going
// through at() makes a field that runs past the record throw instead of writing outside it.
void PutText(ByteFile& b, std::size_t at, std::size_t width, const std::string& s) {
  for (std::size_t i = 0; i < width; ++i) {
    b.at(at + i) = i < s.size() ? static_cast<std::uint8_t>(s[i]) : std::uint8_t{' '};
  }
}
// Low byte first whatever the host's byte order: 300, which is 012C in hex, is stored as 2C 01.
void PutLittleEndian(ByteFile& b, std::size_t at, std::uint64_t bits, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) b.at(at + i) = static_cast<std::uint8_t>(bits >> (8 * i));
}
void PutI16(ByteFile& b, std::size_t at, std::int16_t v) {
  PutLittleEndian(b, at, static_cast<std::uint16_t>(v), 2);
}
void PutF32(ByteFile& b, std::size_t at, float v) {
  std::uint32_t u;
  // Copies the bit pattern; a cast would convert the value to an integer instead.
  std::memcpy(&u, &v, 4);
  PutLittleEndian(b, at, u, 4);
}
void PutF64(ByteFile& b, std::size_t at, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  PutLittleEndian(b, at, u, 8);
}

void Append(ByteFile& file, const ByteFile& record) {
  file.insert(file.end(), record.begin(), record.end());
}

std::string Pad(const std::string& s, std::size_t width) {
  std::string out = s.substr(0, std::min(s.size(), width));
  out.resize(width, ' ');
  return out;
}

// Bytes compare as unsigned, so a code page character such as 81h sorts after Z even where char is
// signed.
bool KeyLess(const KeyRow& a, const KeyRow& b) {
  return std::lexicographical_compare(
      a.key.begin(), a.key.end(), b.key.begin(), b.key.end(),
      [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

}  // namespace

ByteFile CustomerBytes(const CustomerRow& r) {
  ByteFile b(kCustomerLength, 0);
  PutText(b, kCode, 9, r.code);
  PutText(b, kName, 25, r.name);
  PutText(b, kStreet, 25, r.street);
  PutText(b, kCityState, 25, r.cityState);
  PutText(b, kZip, 9, r.zip);
  PutText(b, kShipStreet, 25, r.shipStreet);
  PutText(b, kShipCityState, 25, r.shipCityState);
  PutText(b, kShipZip, 9, r.shipZip);
  PutText(b, kPhone, 10, r.phone);
  PutText(b, kAttention, 20, r.attention);
  PutText(b, kTaxCode, 1, r.taxCode);
  PutF64(b, kBalance, r.balance);
  for (std::size_t i = 0; i < 3; ++i) PutF64(b, kAccount + 8 * i, r.accountAmount[i]);
  PutF64(b, kCredit, r.creditLimit);
  PutText(b, kDate1, 6, r.activityDate1);
  PutText(b, kDate2, 6, r.activityDate2);
  PutI16(b, kSalesman, r.salesman);
  for (std::size_t i = 0; i < 3; ++i) PutI16(b, kTax + 2 * i, r.taxDistricts[i]);
  PutI16(b, kFlagA, r.flagA);
  PutI16(b, kFlagB, r.flagB);
  PutText(b, kFax, 15, r.fax);
  return b;
}

ByteFile CustomerFileBytes(const std::vector<CustomerRow>& customers) {
  ByteFile header(kCustomerLength, 0);
  // The header holds the number of the last record, itself included: five customers give 6.
  PutF32(header, 0, static_cast<float>(customers.size() + 1));
  ByteFile file = header;
  for (const CustomerRow& c : customers) Append(file, CustomerBytes(c));
  return file;
}

ByteFile KeyFileBytes(std::size_t recordLength, std::size_t keyLength,
                      const std::vector<KeyRow>& entries) {
  // The record number in front of the key needs at least two bytes.
  if (keyLength + 2 > recordLength) throw std::invalid_argument("key too long for its record");
  const std::size_t numberWidth = recordLength - keyLength;
  auto record = [&](double number, const std::string& key) {
    ByteFile b(recordLength, 0);
    // The width left beside the key decides the number's format. A 13-byte record with a 9-byte
    // key leaves 4 and gets a single; a 27-byte record with a 25-byte key would leave 2 and get a
    // 16-bit integer.
    if (numberWidth == 4) {
      PutF32(b, 0, static_cast<float>(number));
    } else {
      PutI16(b, 0, static_cast<std::int16_t>(number));
    }
    PutText(b, numberWidth, keyLength, key);
    return b;
  };
  // The header has the shape of an entry, with the last record's number and a blank key.
  ByteFile file = record(static_cast<double>(entries.size() + 1), "");
  for (const KeyRow& e : entries) Append(file, record(e.recordNumber, e.key));
  return file;
}

std::vector<KeyRow> CustomerKeys(const std::vector<CustomerRow>& customers, CustomerIndex which) {
  std::vector<KeyRow> keys;
  for (std::size_t i = 0; i < customers.size(); ++i) {
    const CustomerRow& c = customers[i];
    std::string key;
    switch (which) {
      case CustomerIndex::kCode:
        key = Pad(c.code, 9);
        break;
      case CustomerIndex::kName:
        key = Pad(c.name, 25);
        break;
      case CustomerIndex::kZip:
        key = Pad(c.zip, 9);
        break;
      case CustomerIndex::kSalesman: {
        // Clamped so that the number always takes two digits and the key stays 2 + 25 = 27 bytes.
        // Salesman 3 becomes 03, a negative number 00, and 130 becomes 99.
        const int s = std::clamp<int>(c.salesman, 0, 99);
        key = std::string(1, static_cast<char>('0' + s / 10)) + static_cast<char>('0' + s % 10) +
              Pad(c.name, 25);
        break;
      }
    }
    // The record number is fixed before sorting: index 0 is record 2, right after the header.
    // Customers with a blank code get an entry too.
    keys.push_back(KeyRow{key, static_cast<double>(i + 2)});
  }
  // The stable sort keeps customers with equal keys in file order, so the index bytes are the same
  // on every run.
  std::stable_sort(keys.begin(), keys.end(), KeyLess);
  return keys;
}

ByteFile SalesmanFileBytes(const std::vector<std::string>& names) {
  ByteFile file(30, ' ');
  // The file has 31 records however many names are given: a blank header and 30 slots. Missing
  // names leave blank slots, and names past the thirtieth are left out.
  for (std::size_t n = 0; n < 30; ++n) {
    ByteFile b(30, ' ');
    if (n < names.size()) PutText(b, 0, 30, names[n]);
    Append(file, b);
  }
  return file;
}

ByteFile TaxFileBytes(const std::vector<TaxDistrictRow>& districts) {
  ByteFile header(30, ' ');
  // The count sits at offset 10, the same place where each district record keeps its number.
  PutI16(header, 10, static_cast<std::int16_t>(districts.size()));
  ByteFile file = header;
  for (const TaxDistrictRow& d : districts) {
    ByteFile b(30, ' ');
    PutText(b, 0, 10, d.name);
    PutI16(b, 10, d.number);
    Append(file, b);
  }
  return file;
}

void WriteByteFile(const std::filesystem::path& path, const ByteFile& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state, so this one check covers the open as well
  // as the write.
  if (!out) throw std::runtime_error("cannot write fixture " + path.string());
}

void WriteCustomerFamily(const std::filesystem::path& dir, const CustomerFamily& family) {
  const auto& c = family.customers;
  WriteByteFile(dir / "CUSTOMER.REC", CustomerFileBytes(c));
  WriteByteFile(dir / "CUSTKEY.REC", KeyFileBytes(13, 9, CustomerKeys(c, CustomerIndex::kCode)));
  WriteByteFile(dir / "CUSTAKEY.REC", KeyFileBytes(29, 25, CustomerKeys(c, CustomerIndex::kName)));
  WriteByteFile(dir / "CUSTZIP.REC", KeyFileBytes(13, 9, CustomerKeys(c, CustomerIndex::kZip)));
  WriteByteFile(dir / "CUSTSM.REC",
                KeyFileBytes(31, 27, CustomerKeys(c, CustomerIndex::kSalesman)));
  // The salesman and tax files are written only when their lists have rows, so an empty list
  // stands for an absent file. A file already in the directory is not removed.
  if (!family.salesmen.empty())
    WriteByteFile(dir / "SALES.REC", SalesmanFileBytes(family.salesmen));
  if (!family.localTax.empty()) WriteByteFile(dir / "LCLTAX.REC", TaxFileBytes(family.localTax));
  if (!family.stateTax.empty()) WriteByteFile(dir / "STATAX.REC", TaxFileBytes(family.stateTax));
  if (!family.otherTax.empty()) WriteByteFile(dir / "OTHTAX.REC", TaxFileBytes(family.otherTax));
}

// Reads pairs of hex digits in either case, with | starting a comment that runs to the end of the
// line. `high` holds the first digit of a pair, or -1 between pairs, so "1B 40 | reset" gives the
// two bytes 1B and 40.
ByteFile FromHex(std::string_view listing) {
  ByteFile out;
  bool comment = false;
  int high = -1;
  for (char ch : listing) {
    if (ch == '\n') {
      comment = false;
      continue;
    }
    if (comment) continue;
    if (ch == '|') {
      comment = true;
      continue;
    }
    int v = -1;
    if (ch >= '0' && ch <= '9') v = ch - '0';
    if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
    if (v < 0) {
      if (ch != ' ' && ch != '\t') throw std::invalid_argument("bad hex listing");
      // A blank may separate bytes but not the two digits of one byte, so "1 B" is refused.
      if (high >= 0) throw std::invalid_argument("odd hex digit in listing");
      continue;
    }
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  // The listing ended on the first digit of a pair.
  if (high >= 0) throw std::invalid_argument("odd hex digit in listing");
  return out;
}

CustomerFamily SampleCustomerFamily() {
  CustomerFamily f;
  auto customer = [](std::string code, std::string name, std::string zip, std::int16_t salesman) {
    CustomerRow r;
    r.code = std::move(code);
    r.name = std::move(name);
    r.street = "1 MAIN ST";
    r.cityState = "SPRINGFIELD, IL";
    r.zip = std::move(zip);
    r.phone = "2175550100";
    r.salesman = salesman;
    r.creditLimit = 5000;
    return r;
  };
  // The blank customer takes record 4, which puts SMITH at 5 and ZENITH at 6. Tests may depend on
  // these numbers, so new rows belong at the end.
  f.customers = {
      customer("ACME", "ACME PRINTING CO", "62701", 1),
      customer("BAKER", "BAKER & SONS", "62704", 2),
      customer("", "", "", 0),  // a deleted customer: blank code
      customer("SMITH", "SMITH OFFICE SUPPLY", "62702", 3),
      customer("ZENITH", "ZENITH TOOL", "62703", 1),
  };
  // Index 1 is BAKER, the one customer given a balance here.
  f.customers[1].balance = 123.45;
  f.salesmen = {"JOHN DOE", "MARY ROE", "SAM LEE"};
  f.localTax = {{"CITY", 1}, {"COUNTY", 2}};
  f.stateTax = {{"ILLINOIS", 1}, {"INDIANA", 2}};
  f.otherTax = {{"TRANSIT", 1}, {"PARK", 2}};
  return f;
}

}  // namespace torvane::testing
