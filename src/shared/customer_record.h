// CUSTOMER.REC: record 1 is the file header, records 2 to the header's count
// the customers.  The suite's receivables programs keep this file; the nine
// programs only read it, so there is a decoder and no encoder.  Fields are
// read through the layout tables below by the record codec, never through a
// struct overlay: the doubles stand at odd offsets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record_codec.h"
#include "platform/record_layout.h"

namespace torvane::shared {

inline constexpr std::size_t kCustomerRecordLength = 356;

namespace customer_fields {
using namespace layout;
inline constexpr Field kRecordCount = layout::Float32("recordCount", 0);
inline constexpr Field kHeaderCarried = layout::Float32("carried", 4, 6);
inline constexpr Field kHeaderRest = Raw("notRead", 28, 328);

inline constexpr Field kCustomerCode = Text("customerCode", 0, 9);
inline constexpr Field kCustomerName = Text("customerName", 9, 25);
inline constexpr Field kStreet = Text("street", 34, 25);
inline constexpr Field kCityState = Text("cityState", 59, 25);
inline constexpr Field kZipCode = Text("zipCode", 84, 9);
inline constexpr Field kShipStreet = Text("shipStreet", 93, 25);
inline constexpr Field kShipCityState = Text("shipCityState", 118, 25);
inline constexpr Field kShipZipCode = Text("shipZipCode", 143, 9);
inline constexpr Field kPhone = Text("phone", 152, 10);
inline constexpr Field kAttention = Text("attention", 162, 20);
inline constexpr Field kTaxCode = Text("taxCode", 182, 1);
inline constexpr Field kBalance = Double("balance", 183);
inline constexpr Field kAccountAmount = Double("accountAmount", 191, 3);
inline constexpr Field kCreditLimit = Double("creditLimit", 215);
inline constexpr Field kActivityDate1 = Text("activityDate1", 223, 6);
inline constexpr Field kActivityDate2 = Text("activityDate2", 229, 6);
inline constexpr Field kNotRead235 = Raw("notRead235", 235, 8);
inline constexpr Field kSalesmanNumber = Int16("salesmanNumber", 243);
inline constexpr Field kTaxDistricts = Int16("taxDistricts", 245, 3);
inline constexpr Field kCustomerFlagA = Int16("customerFlagA", 251);
inline constexpr Field kCustomerFlagB = Int16("customerFlagB", 253);
inline constexpr Field kFax = Text("fax", 255, 15);
inline constexpr Field kNotRead270 = Raw("notRead270", 270, 86);

// Spans that alias the fields above, kept out of the layout table (which
// allows no shared byte).  The estimate entry takes city, state and zip as
// one 34-character text, and copies the account amounts as their bytes.
inline constexpr Field kCityStateZip = Text("cityStateZip", 59, 34);
inline constexpr Field kShipCityStateZip = Text("shipCityStateZip", 118, 34);
inline constexpr Field kAccountAmountBytes = Raw("accountAmountBytes", 191, 24);
}  // namespace customer_fields

inline constexpr layout::Field kCustomerFileHeaderFields[] = {
    customer_fields::kRecordCount, customer_fields::kHeaderCarried, customer_fields::kHeaderRest};
inline constexpr layout::Layout kCustomerFileHeaderLayout{
    "CUSTOMER.REC/header", kCustomerRecordLength, kCustomerFileHeaderFields};

inline constexpr layout::Field kCustomerRecordFields[] = {
    customer_fields::kCustomerCode,  customer_fields::kCustomerName,
    customer_fields::kStreet,        customer_fields::kCityState,
    customer_fields::kZipCode,       customer_fields::kShipStreet,
    customer_fields::kShipCityState, customer_fields::kShipZipCode,
    customer_fields::kPhone,         customer_fields::kAttention,
    customer_fields::kTaxCode,       customer_fields::kBalance,
    customer_fields::kAccountAmount, customer_fields::kCreditLimit,
    customer_fields::kActivityDate1, customer_fields::kActivityDate2,
    customer_fields::kNotRead235,    customer_fields::kSalesmanNumber,
    customer_fields::kTaxDistricts,  customer_fields::kCustomerFlagA,
    customer_fields::kCustomerFlagB, customer_fields::kFax,
    customer_fields::kNotRead270};
inline constexpr layout::Layout kCustomerRecordLayout{"CUSTOMER.REC", kCustomerRecordLength,
                                                      kCustomerRecordFields};

// The aliasing spans, listed so that tests can hold them inside the record.
inline constexpr layout::Field kCustomerRecordSpans[] = {customer_fields::kCityStateZip,
                                                         customer_fields::kShipCityStateZip,
                                                         customer_fields::kAccountAmountBytes};

struct CustomerFileHeader {
  static constexpr std::size_t kLength = kCustomerRecordLength;
  float recordCount = 0;  // number of the last record in use

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    v(customer_fields::kRecordCount, r.recordCount);
  }
};

// Every text as stored: code page 437 bytes, padding kept.
struct CustomerRecord {
  static constexpr std::size_t kLength = kCustomerRecordLength;
  std::string customerCode;
  std::string customerName;
  std::string street;
  std::string cityState;
  std::string zipCode;
  std::string shipStreet;
  std::string shipCityState;
  std::string shipZipCode;
  std::string phone;
  std::string attention;
  std::string taxCode;
  double balance = 0;
  // The estimate copies these 24 bytes unchanged, so they are kept as bytes:
  // going through doubles could change a NaN's payload.
  std::array<std::uint8_t, 24> accountAmountBytes{};
  double creditLimit = 0;
  std::string activityDate1;
  std::string activityDate2;
  std::int16_t salesmanNumber = 0;
  std::array<std::int16_t, 3> taxDistricts{};
  std::int16_t customerFlagA = 0;
  std::int16_t customerFlagB = 0;
  std::string fax;
  std::string cityStateZip;      // bytes 59 to 92
  std::string shipCityStateZip;  // bytes 118 to 151

  double AccountAmount(std::size_t index) const;

  // The fields the customer list and the labels print or test.
  template <typename Self, typename Visit>
  static void ListedFields(Self& r, Visit& v) {
    namespace f = customer_fields;
    v(f::kCustomerCode, r.customerCode);
    v(f::kCustomerName, r.customerName);
    v(f::kStreet, r.street);
    v(f::kCityState, r.cityState);
    v(f::kZipCode, r.zipCode);
    v(f::kPhone, r.phone);
    v(f::kAttention, r.attention);
    v(f::kBalance, r.balance);
    v(f::kActivityDate1, r.activityDate1);
    v(f::kActivityDate2, r.activityDate2);
    v(f::kSalesmanNumber, r.salesmanNumber);
  }

  // Every field: the listed ones and the rest.
  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    ListedFields(r, v);
    namespace f = customer_fields;
    v(f::kShipStreet, r.shipStreet);
    v(f::kShipCityState, r.shipCityState);
    v(f::kShipZipCode, r.shipZipCode);
    v(f::kTaxCode, r.taxCode);
    v(f::kAccountAmountBytes, r.accountAmountBytes);
    v(f::kCreditLimit, r.creditLimit);
    v(f::kTaxDistricts, r.taxDistricts);
    v(f::kCustomerFlagA, r.customerFlagA);
    v(f::kCustomerFlagB, r.customerFlagB);
    v(f::kFax, r.fax);
    v(f::kCityStateZip, r.cityStateZip);
    v(f::kShipCityStateZip, r.shipCityStateZip);
  }
};

// `rec` must hold a whole record (at least kCustomerRecordLength bytes; the
// first record's worth is decoded).
CustomerFileHeader DecodeCustomerFileHeader(layout::ConstBytes rec);
CustomerRecord DecodeCustomerRecord(layout::ConstBytes rec);
// The same into `into`, reusing its strings (a list decodes one customer
// after another into one record).
void DecodeCustomerRecord(layout::ConstBytes rec, CustomerRecord& into);
// Only CustomerRecord::ListedFields into `into`; its other fields keep
// their values.
void DecodeListedCustomerFields(layout::ConstBytes rec, CustomerRecord& into);

// A record whose code is not above nine blanks (blank, or led by a byte below
// the blank such as NUL) or is above nine "z" is an empty slot, skipped by
// every list.  Unsigned byte comparison, as every text comparison here.
bool IsEmptyCustomerSlot(std::string_view customerCode);

}  // namespace torvane::shared
