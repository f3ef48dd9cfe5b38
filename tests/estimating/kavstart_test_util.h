// The KAVSTART tests' fixture: a headless session over a data directory with
// six customers, their indexes and SALES.REC; pass-file bytes patched at
// this file's own offsets (not the production tables).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "estimating/programs/kavstart.h"
#include "kit/headless.h"
#include "support/customer_fixtures.h"
#include "support/estimate_fixtures.h"
#include "support/file_bytes.h"
#include "support/session.h"

namespace torvane::estimating::kavtest {

using testing::ByteFile;

inline constexpr std::size_t kRec = 220;
inline constexpr const char* kToday = "03-15-24";  // the test session's date

inline const kit::Key kF2 = kit::ExtendedKey(kit::scan::kF2);
inline const kit::Key kEsc = kit::kEscKey;
inline const kit::Key kEnter = kit::kEnterKey;
inline const kit::Key kDown = kit::ExtendedKey(kit::scan::kDown);

// Byte offset of record k of part p in PASSB.EST.
constexpr std::size_t At(int part, int k, std::size_t offset) {
  return (static_cast<std::size_t>(part - 1) * 13 + static_cast<std::size_t>(k - 1)) * kRec +
         offset;
}

inline void PutText(ByteFile& b, std::size_t at, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    b.at(at + i) = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}
inline void PutInt16(ByteFile& b, std::size_t at, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  b.at(at) = static_cast<std::uint8_t>(u & 0xFF);
  b.at(at + 1) = static_cast<std::uint8_t>(u >> 8);
}
inline void PutDouble(ByteFile& b, std::size_t at, double v) {
  std::uint64_t u = 0;
  std::memcpy(&u, &v, 8);
  for (std::size_t i = 0; i < 8; ++i) b.at(at + i) = static_cast<std::uint8_t>(u >> (8 * i));
}

// Every customer field KAVSTART saves into a part.
struct SavedCustomer {
  std::string code;
  std::int16_t recordNumber = 0;
  std::string name, street, cityStateZip, attention;
  double credit = 0;
  std::string purchaseOrder;
  std::int16_t districts[3] = {0, 0, 0};
  std::int16_t flagB = 0;
  std::string phone;
  std::int16_t salesman = 0;
  std::string shipCode, shipName, shipStreet, shipCityStateZip, shipAttention, shipPhone, shipFax,
      shipVia, billFax;
};

// Writes `c` into part `part` of a pass file image as the save does (status
// "*", part number 0, k=9's price type "C" unless it is "F").
inline void PutSaved(ByteFile& b, int part, const SavedCustomer& c) {
  PutText(b, At(part, 1, 0), "*", 1);
  PutText(b, At(part, 1, 1), c.code, 9);
  PutText(b, At(part, 1, 10), c.name, 20);
  PutInt16(b, At(part, 1, 30), c.recordNumber);
  PutInt16(b, At(part, 1, 218), 0);
  PutInt16(b, At(part, 5, 214), c.salesman);
  PutText(b, At(part, 6, 48), c.name, 25);
  PutText(b, At(part, 6, 73), c.street, 25);
  PutText(b, At(part, 6, 98), c.cityStateZip, 34);
  PutText(b, At(part, 6, 132), c.attention, 20);
  PutDouble(b, At(part, 6, 152), c.credit);
  PutText(b, At(part, 6, 160), c.purchaseOrder, 10);
  for (int i = 0; i < 3; ++i) PutInt16(b, At(part, 6, 170 + 2 * i), c.districts[i]);
  PutInt16(b, At(part, 6, 176), c.flagB);
  PutText(b, At(part, 6, 178), c.phone, 10);
  PutText(b, At(part, 8, 0), c.shipCode, 9);
  PutText(b, At(part, 8, 9), c.shipName, 25);
  PutText(b, At(part, 8, 34), c.shipStreet, 25);
  PutText(b, At(part, 8, 59), c.shipCityStateZip, 34);
  PutText(b, At(part, 8, 93), c.shipAttention, 20);
  PutText(b, At(part, 8, 113), c.shipPhone, 15);
  PutText(b, At(part, 8, 128), c.shipFax, 15);
  PutText(b, At(part, 8, 143), c.shipVia, 15);
  PutText(b, At(part, 8, 158), c.billFax, 15);
  if (b.at(At(part, 9, 80)) != 'F') {
    PutText(b, At(part, 9, 80), "C", 1);
    PutDouble(b, At(part, 9, 81), 0);
    PutText(b, At(part, 9, 89), "", 3);
    PutDouble(b, At(part, 9, 92), 0);
  }
}

// 34 characters: city and state (25) and zip (9) as the customer file holds them.
inline std::string CityStateZip(std::string_view cityState, std::string_view zip) {
  std::string out(cityState);
  out.resize(25, ' ');
  out += zip;
  out.resize(34, ' ');
  return out;
}

inline testing::CustomerRow Customer(std::string code, std::string name, std::string taxCode) {
  testing::CustomerRow r;
  r.code = std::move(code);
  r.name = std::move(name);
  r.street = "12 PRESS ST";
  r.cityState = "SPRINGFIELD, IL";
  r.zip = "62701";
  r.shipStreet = "9 DOCK RD";
  r.shipCityState = "DECATUR, IL";
  r.shipZip = "62521-004";  // fills the 34 characters of the ship-to city, state and zip
  r.phone = "5551234567";
  r.attention = "JANE BUYER";
  r.taxCode = std::move(taxCode);
  r.balance = 200;
  r.creditLimit = 5000;
  r.salesman = 2;
  r.taxDistricts = {3, 4, 5};
  r.flagB = 7;
  r.fax = "555-123-9999";
  return r;
}

// Six customers in records 2 to 7; the last one's code is ZENITH.
inline testing::CustomerFamily SixCustomers() {
  testing::CustomerFamily f;
  f.customers = {
      Customer("ACME01", "ACME PRINTING CO", "1"), Customer("BAKER", "BAKER & SONS", "B"),
      Customer("CARSON", "CARSON MILLS", "A"),     Customer("DELTA", "DELTA FREIGHT", "\x01"),
      Customer("EVANS", "EVANS BAKERY", "Z"),      Customer("ZENITH", "ZENITH TOOL", "1")};
  f.customers[1].balance = 1000.5;
  f.customers[1].salesman = 3;
  f.customers[1].taxDistricts = {8, 9, 10};
  f.salesmen = {"JOHN DOE", "MARY ROE", "SAM LEE"};
  return f;
}

// A customer of SixCustomers() as the save writes its bill-to values, with
// the ship-to lines blank.
inline SavedCustomer BillToOf(std::string code, std::int16_t recordNumber, std::string name) {
  SavedCustomer c;
  c.code = std::move(code);
  c.recordNumber = recordNumber;
  c.name = std::move(name);
  c.street = "12 PRESS ST";
  c.cityStateZip = CityStateZip("SPRINGFIELD, IL", "62701");
  c.attention = "JANE BUYER";
  c.credit = 4800;
  c.flagB = 7;
  c.phone = "5551234567";
  c.salesman = 2;
  c.billFax = "555-123-9999";
  return c;
}

// ACME01 as the save writes it with "=" at the ship-to code.
inline SavedCustomer AcmeSaved() {
  SavedCustomer c = BillToOf("ACME01", 2, "ACME PRINTING CO");
  c.districts[0] = 3;
  c.districts[1] = 4;
  c.districts[2] = 5;
  c.shipCode = c.code;
  c.shipName = c.name;
  c.shipStreet = c.street;
  c.shipCityStateZip = c.cityStateZip;
  c.shipAttention = c.attention;
  c.shipPhone = c.phone;
  c.shipFax = c.billFax;
  return c;
}

// Three freshly created parts.
inline ByteFile NewPass() {
  const ByteFile part = testing::NewPartBlockBytes(kToday, 1);
  return testing::Concat({part, part, part});
}

// One headless KAVSTART session over the fixture directory.
class KavstartRun {
 public:
  KavstartRun() { testing::WriteCustomerFamily(t.dir(), SixCustomers()); }

  kit::HeadlessConsole& keys() { return t.console(); }
  testing::TestSession::Outcome RunToHandOver() { return t.Run(RunKavstart); }
  // Runs until the program waits for a key the script no longer holds; the
  // screen then shows what the user sees at that point.
  void RunUntilWaiting() { EXPECT_THROW(t.Run(RunKavstart), kit::ScriptExhausted); }

  std::filesystem::path PassPath() const { return t.dir() / "PASSB.EST"; }
  ByteFile Pass() const { return testing::ReadFileBytes(PassPath()); }
  void WritePass(const ByteFile& bytes) { testing::WriteByteFile(PassPath(), bytes); }
  // A screen row without its trailing blanks.
  std::string Row(int row) {
    std::string r = t.screen().RowBytes(row);
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
  }

  // The session's data and job paths are host directories; drive C maps
  // the host's root, so they resolve to themselves.
  testing::TestSession t{[](Settings& s) { s.drives['C'] = "/"; }};
};

class KavstartTest : public ::testing::Test, public KavstartRun {};

}  // namespace torvane::estimating::kavtest
