#include "shared/customer_record.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/text.h"

namespace torvane::shared {

namespace {
void RequireWholeRecord(layout::ConstBytes rec) {
  if (rec.size() < kCustomerRecordLength) {
    throw std::invalid_argument("customer record shorter than 356 bytes");
  }
}

}  // namespace

CustomerFileHeader DecodeCustomerFileHeader(layout::ConstBytes rec) {
  RequireWholeRecord(rec);
  return CustomerFileHeader{layout::GetFloat32(rec, customer_fields::kRecordCount)};
}

CustomerRecord DecodeCustomerRecord(layout::ConstBytes rec) {
  RequireWholeRecord(rec);
  using namespace customer_fields;
  CustomerRecord c;
  c.customerCode = layout::GetText(rec, kCustomerCode);
  c.customerName = layout::GetText(rec, kCustomerName);
  c.street = layout::GetText(rec, kStreet);
  c.cityState = layout::GetText(rec, kCityState);
  c.zipCode = layout::GetText(rec, kZipCode);
  c.shipStreet = layout::GetText(rec, kShipStreet);
  c.shipCityState = layout::GetText(rec, kShipCityState);
  c.shipZipCode = layout::GetText(rec, kShipZipCode);
  c.phone = layout::GetText(rec, kPhone);
  c.attention = layout::GetText(rec, kAttention);
  c.taxCode = layout::GetText(rec, kTaxCode);
  c.balance = layout::GetDouble(rec, kBalance);
  std::copy_n(rec.begin() + static_cast<std::ptrdiff_t>(kAccountAmount.offset),
              c.accountAmountBytes.size(), c.accountAmountBytes.begin());
  c.creditLimit = layout::GetDouble(rec, kCreditLimit);
  c.activityDate1 = layout::GetText(rec, kActivityDate1);
  c.activityDate2 = layout::GetText(rec, kActivityDate2);
  c.salesmanNumber = layout::GetInt16(rec, kSalesmanNumber);
  for (std::size_t i = 0; i < c.taxDistricts.size(); ++i) {
    c.taxDistricts[i] = layout::GetInt16(rec, kTaxDistricts, i);
  }
  c.customerFlagA = layout::GetInt16(rec, kCustomerFlagA);
  c.customerFlagB = layout::GetInt16(rec, kCustomerFlagB);
  c.fax = layout::GetText(rec, kFax);
  c.cityStateZip = layout::GetText(rec, kCityStateZip);
  c.shipCityStateZip = layout::GetText(rec, kShipCityStateZip);
  return c;
}

double CustomerRecord::AccountAmount(std::size_t index) const {
  if (index >= 3) throw std::out_of_range("account amount index");
  return layout::LoadDouble(accountAmountBytes, index * 8);
}

bool IsEmptyCustomerSlot(std::string_view customerCode) {
  static constexpr std::string_view kBlanks = "         ";
  static constexpr std::string_view kTopCode = "zzzzzzzzz";
  return CompareText(customerCode, kBlanks) <= 0 || CompareText(customerCode, kTopCode) > 0;
}

}  // namespace torvane::shared
