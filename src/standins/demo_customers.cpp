// The demo shop's customers, salesmen and tax districts, and the customer
// file family laid out as the receivables programs keep it.
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "shared/customer_index.h"
#include "shared/customer_record.h"
#include "shared/salesman_file.h"
#include "shared/tax_district_file.h"
#include "standins/demo_files.h"

namespace torvane::standins::demo {

namespace {

struct Town {
  const char* cityState;
  const char* zip;  // five or nine digits, or a six- or seven-character postal code
};

constexpr Town kTowns[] = {
    {"PORTLAND ME", "04101"},       {"BANGOR ME", "044014521"},  {"PORTSMOUTH NH", "03801"},
    {"BURLINGTON VT", "054011187"}, {"SALEM MA", "01970"},       {"PROVIDENCE RI", "02903"},
    {"HALIFAX NS", "B3H 4R2"},      {"SAINT JOHN NB", "E2L4L1"}, {"BOSTON MA", "021081234"},
    {"CONCORD NH", "03301"},        {"MONCTON NB", "E1C 8K2"},   {"AUGUSTA ME", "04330"},
};

// Name, street, attention.
struct Account {
  const char* name;
  const char* street;
  const char* attention;
};

constexpr Account kAccounts[] = {
    {"ACADIA OUTFITTERS", "12 MAIN ST", "RUTH PELLETIER"},
    {"BAYSIDE DENTAL GROUP", "400 COMMERCIAL ST", "DR. ALAN FROST"},
    {"BLUE HERON INN", "77 SHORE RD", "MARTHA KEENE"},
    {"CAPE LIGHT REALTY", "9 HARBOR WAY", ""},
    {"CASCO BAY MARINE", "210 FORE ST", "PURCHASING"},
    {"CEDAR GROVE SCHOOL", "1 SCHOOL ST", "OFFICE MANAGER"},
    {"CITY OF PORTSMOUTH", "1 JUNKINS AVE", "CLERK'S OFFICE"},
    {"COASTAL CREDIT UNION", "55 STATE ST", "MARKETING DEPT"},
    {"DOWNEAST BREWING CO", "3 MILL LANE", "SAM OUELLETTE"},
    {"EASTERN TRAVEL AGENCY", "18 MARKET SQ", ""},
    {"ELM STREET BAKERY", "140 ELM ST", "ROSA BIANCHI"},
    {"FIRST PARISH CHURCH", "425 CONGRESS ST", "PARISH OFFICE"},
    {"FOGHORN RECORDS", "6 WHARF ST", ""},
    {"GRANITE STATE INSURANCE", "900 ELM ST", "CLAIMS DEPT"},
    {"GREEN MOUNTAIN FARMS", "RR 2 BOX 18", "JOHN DAVIS"},
    {"HARBOR HEALTH CLINIC", "22 BRAMHALL ST", "ACCOUNTS PAYABLE"},
    {"HIGHLAND GOLF CLUB", "80 FAIRWAY DR", "PRO SHOP"},
    {"ISLAND FERRY SERVICE", "PIER 4", "OPERATIONS"},
    {"JOHNSON & REILLY LAW", "100 MIDDLE ST", "SUSAN REILLY"},
    {"KENNEBEC PAPER SUPPLY", "5 RIVER RD", ""},
    {"LIGHTHOUSE BOOKS", "31 EXCHANGE ST", "TOM BARRETT"},
    {"MAPLE LEAF TOURS", "1800 BARRINGTON ST", "BOOKINGS"},
    {"MARITIME MUSEUM", "1675 LOWER WATER ST", "CURATOR"},
    {"NORTH SHORE YMCA", "8 ESSEX ST", "PROGRAM DIRECTOR"},
    {"OCEAN VIEW MOTEL", "250 BEACH AVE", ""},
    {"PINE TREE AUTO", "1212 FOREST AVE", "GARY LEBLANC"},
    {"QUARRY ROCK GALLERY", "45 GRANITE ST", "ANNE MORIN"},
    {"RIVERSIDE HOSPITAL", "300 RIVER ST", "PUBLIC RELATIONS"},
    {"SEACOAST ARTS COUNCIL", "2 CHURCH ST", "EVENTS"},
    {"SUNRISE COFFEE ROASTERS", "14 DOCK SQ", "LENA PARK"},
    {"TIDEWATER ENGINEERING", "600 ATLANTIC AVE", "PROJECT OFFICE"},
    {"UNION HALL THEATRE", "11 UNION ST", "BOX OFFICE"},
    {"WHITE PINE FURNITURE", "77 INDUSTRIAL PKWY", "RAY CORMIER"},
};

constexpr int kSalesmanOf[] = {1, 2, 3, 4};

// MMDDYY of `date`.
std::string ActivityDate(const Date& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", d.month % 100, d.day % 100, d.year % 100);
  return text;
}

// Customer codes are the first letters of the name and a number, as the
// shop's receivables clerk makes them.
std::string CodeFor(const std::string& name, std::size_t i) {
  std::string letters;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') letters += c;
    if (letters.size() == 4) break;
  }
  char number[8];
  std::snprintf(number, sizeof number, "%02zu", i + 10);
  return letters + number;
}

}  // namespace

std::int64_t DaysFromCivil(const Date& date) {
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (date.month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return Date{year, month, day};
}

std::vector<DemoCustomer> DemoCustomers(const Date& date) {
  std::vector<DemoCustomer> out;
  const std::int64_t today = DaysFromCivil(date);
  const std::size_t n = std::size(kAccounts);
  for (std::size_t i = 0; i < n; ++i) {
    const Account& a = kAccounts[i];
    const Town& town = kTowns[(i * 5) % std::size(kTowns)];
    DemoCustomer c;
    c.name = a.name;
    c.code = CodeFor(c.name, i);
    c.street = a.street;
    c.cityState = town.cityState;
    c.zip = town.zip;
    // Every fourth customer ships to a warehouse elsewhere.
    if (i % 4 == 1) {
      const Town& ship = kTowns[(i * 7 + 3) % std::size(kTowns)];
      c.shipStreet = "WAREHOUSE, 5 DEPOT ST";
      c.shipCityState = ship.cityState;
      c.shipZip = ship.zip;
    } else {
      c.shipStreet = c.street;
      c.shipCityState = c.cityState;
      c.shipZip = c.zip;
    }
    // Ten-digit, seven-digit and missing phone numbers.
    char phone[16];
    if (i % 6 == 5) {
      c.phone = "";
    } else if (i % 6 == 2) {
      std::snprintf(phone, sizeof phone, "%03zu%04zu", 555 + i % 3, 1000 + i * 37);
      c.phone = phone;
    } else {
      std::snprintf(phone, sizeof phone, "207%03zu%04zu", 555 + i % 3, 1000 + i * 37);
      c.phone = phone;
      std::snprintf(phone, sizeof phone, "207%03zu%04zu", 556 + i % 3, 2000 + i * 41);
      if (i % 3 == 0) c.fax = phone;
    }
    c.attention = a.attention;
    c.taxCode = i % 5 == 3 ? "2" : "1";  // 2: tax exempt
    c.taxDistricts = {static_cast<int>(1 + i % 3), static_cast<int>(1 + i % 2), 0};
    if (i % 7 == 4) c.taxDistricts[2] = 1;
    // Balances in cents: about a third of the accounts owe nothing.
    c.balanceCents = i % 3 == 0 ? 0 : static_cast<double>(((i * 7919) % 480000) + 2500);
    c.creditLimitCents = static_cast<double>((2 + i % 4) * 250000);
    // Activity over the last two years; the quiet accounts have none lately.
    const std::int64_t age1 = static_cast<std::int64_t>((i * 53) % 730);
    const std::int64_t age2 = static_cast<std::int64_t>((i * 97 + 30) % 730);
    c.activityDate1 = ActivityDate(CivilFromDays(today - age1));
    c.activityDate2 = i % 8 == 7 ? "" : ActivityDate(CivilFromDays(today - age2));
    c.salesman = kSalesmanOf[i % std::size(kSalesmanOf)];
    out.push_back(c);
    // One account was deleted by the receivables program: its slot stays,
    // blank, inside the used range.
    if (i == 11) out.push_back(DemoCustomer{});
  }
  return out;
}

std::vector<std::string> DemoSalesmen() {
  std::vector<std::string> names(shared::kSalesmanCount);
  names[0] = "DAVE MCALLISTER";
  names[1] = "JANET ROY";
  names[2] = "PETER HOLLOWAY";
  names[3] = "HOUSE ACCOUNT";
  return names;
}

layout::Bytes DemoFile::Add(std::uint8_t fill) {
  records.emplace_back(recordLength, fill);
  return records.back();
}

namespace {

namespace cf = shared::customer_fields;

void PutCustomer(layout::Bytes r, const DemoCustomer& c) {
  layout::PutText(r, cf::kCustomerCode, c.code);
  layout::PutText(r, cf::kCustomerName, c.name);
  layout::PutText(r, cf::kStreet, c.street);
  layout::PutText(r, cf::kCityState, c.cityState);
  layout::PutText(r, cf::kZipCode, c.zip);
  layout::PutText(r, cf::kShipStreet, c.shipStreet);
  layout::PutText(r, cf::kShipCityState, c.shipCityState);
  layout::PutText(r, cf::kShipZipCode, c.shipZip);
  layout::PutText(r, cf::kPhone, c.phone);
  layout::PutText(r, cf::kAttention, c.attention);
  layout::PutText(r, cf::kTaxCode, c.taxCode);
  layout::PutDouble(r, cf::kBalance, c.balanceCents);
  for (std::size_t i = 0; i < 3; ++i) layout::PutDouble(r, cf::kAccountAmount, 0.0, i);
  layout::PutDouble(r, cf::kCreditLimit, c.creditLimitCents);
  layout::PutText(r, cf::kActivityDate1, c.activityDate1);
  layout::PutText(r, cf::kActivityDate2, c.activityDate2);
  layout::PutInt16(r, cf::kSalesmanNumber, static_cast<std::int16_t>(c.salesman));
  for (std::size_t i = 0; i < 3; ++i)
    layout::PutInt16(r, cf::kTaxDistricts, static_cast<std::int16_t>(c.taxDistricts[i]), i);
  layout::PutInt16(r, cf::kCustomerFlagA, 0);
  layout::PutInt16(r, cf::kCustomerFlagB, 0);
  layout::PutText(r, cf::kFax, c.fax);
}

struct IndexSource {
  std::string key;
  int record;
};

// An index as the maintenance program leaves it: record 1 the count (the
// last entry record), the entries sorted by key, unsigned bytes.
DemoFile IndexFile(std::string name, const shared::KeyFileShape& shape,
                   std::vector<IndexSource> entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const IndexSource& a, const IndexSource& b) {
    const std::string_view x = a.key, y = b.key;
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
      return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
    });
  });
  DemoFile f{std::move(name), shape.recordLength, {}};
  const auto put = [&](layout::Bytes r, double number) {
    if (shape.NumberIsFloat32()) {
      layout::PutFloat32(r, shape.RecordNumberField(), static_cast<float>(number));
    } else {
      layout::PutInt16(r, shape.RecordNumberField(), static_cast<std::int16_t>(number));
    }
  };
  put(f.Add(' '), static_cast<double>(entries.size() + 1));
  for (const IndexSource& e : entries) {
    layout::Bytes r = f.Add(' ');
    put(r, e.record);
    layout::PutText(r, shape.KeyField(), e.key);
  }
  return f;
}

// Pads or cuts to `width`, as a key field holds it.
std::string Padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

DemoFile TaxFile(std::string name, const std::vector<std::string>& districts) {
  DemoFile f{std::move(name), shared::kTaxDistrictRecordLength, {}};
  layout::PutInt16(f.Add(' '), shared::tax_fields::kDistrictCount,
                   static_cast<std::int16_t>(districts.size()));
  for (std::size_t i = 0; i < districts.size(); ++i) {
    layout::Bytes r = f.Add(' ');
    layout::PutText(r, shared::tax_fields::kDistrictName, districts[i]);
    layout::PutInt16(r, shared::tax_fields::kDistrictNumber, static_cast<std::int16_t>(i + 1));
  }
  return f;
}

}  // namespace

std::vector<DemoFile> CustomerFamilyFiles(const std::vector<DemoCustomer>& customers) {
  DemoFile file{"CUSTOMER.REC", shared::kCustomerRecordLength, {}};
  // The header: the last record in use, then six singles the receivables
  // program keeps (zero in a new shop) and blanks.
  layout::Bytes header = file.Add(' ');
  layout::PutFloat32(header, cf::kRecordCount, static_cast<float>(customers.size() + 1));
  for (std::size_t i = 0; i < 6; ++i) layout::PutFloat32(header, cf::kHeaderCarried, 0.0f, i);

  std::vector<IndexSource> byCode, byName, byZip, bySalesman;
  for (std::size_t i = 0; i < customers.size(); ++i) {
    const DemoCustomer& c = customers[i];
    const int record = static_cast<int>(i + 2);
    if (c.code.empty()) {
      // A deleted account: the receivables program blanks the slot.
      file.Add(' ');
      continue;
    }
    PutCustomer(file.Add(' '), c);
    byCode.push_back({Padded(c.code, shared::kCustKeyShape.keyLength), record});
    byName.push_back({Padded(c.name, shared::kCustAKeyShape.keyLength), record});
    byZip.push_back({Padded(c.zip, shared::kCustZipShape.keyLength), record});
    char number[8];
    std::snprintf(number, sizeof number, "%02d", c.salesman);
    bySalesman.push_back({Padded(number + c.name, shared::kCustSmShape.keyLength), record});
  }

  std::vector<DemoFile> out;
  out.push_back(std::move(file));
  out.push_back(IndexFile("CUSTKEY.REC", shared::kCustKeyShape, byCode));
  out.push_back(IndexFile("CUSTAKEY.REC", shared::kCustAKeyShape, byName));
  out.push_back(IndexFile("CUSTZIP.REC", shared::kCustZipShape, byZip));
  out.push_back(IndexFile("CUSTSM.REC", shared::kCustSmShape, bySalesman));

  DemoFile sales{"SALES.REC", shared::kSalesmanRecordLength, {}};
  sales.Add(' ');  // record 1 is not read
  for (const std::string& name : DemoSalesmen()) {
    layout::PutText(sales.Add(' '), shared::salesman_fields::kSalesmanName, name);
  }
  out.push_back(std::move(sales));

  out.push_back(TaxFile("LCLTAX.REC", {"PORTLAND", "SOUTH PORT", "FALMOUTH"}));
  out.push_back(TaxFile("STATAX.REC", {"MAINE", "NEW HAMP."}));
  out.push_back(TaxFile("OTHTAX.REC", {"TOURISM"}));
  return out;
}

}  // namespace torvane::standins::demo
