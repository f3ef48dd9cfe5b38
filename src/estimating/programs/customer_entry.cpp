// The entry values and how a customer record is copied into them.

#include "estimating/programs/customer_entry.h"

#include "runtime/text.h"

namespace torvane::estimating {

bool IsAboveBlanks(std::string_view text) {
  // Text equal to the blanks gives false, and so does an empty text, which is compared with no
  // blanks at all.
  return CompareText(text, std::string(text.size(), ' ')) > 0;
}

std::string PaddedText(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

int TaxCodeValue(std::string_view taxCode) {
  const auto code = taxCode.empty() ? 0 : static_cast<unsigned char>(taxCode[0]);
  if (code == 1 || code == '1') return 1;
  // A lower-case letter is outside this range and falls through to "A", or 65.
  if (code >= 'A' && code <= 'T') return code;
  return 'A';
}

std::string PhoneDigits(std::string_view typed) {
  std::string out;
  for (char c : typed) {
    // Just these five characters are dropped; letters, a plus sign or an extension mark stay in
    // the number.
    if (c != '-' && c != ' ' && c != '(' && c != ')' && c != '.') out += c;
  }
  return out;
}

void CopyCustomer(const shared::CustomerRecord& customer, EstimateCustomer& values) {
  values.billToName = customer.customerName;
  values.billToStreet = customer.street;
  values.billToCityStateZip = customer.cityStateZip;
  values.billToAttention = customer.attention;
  values.salesmanNumber = customer.salesmanNumber;
  // A limit of 5000 and a balance of 1200 leave 3800; a balance above the limit gives a negative
  // amount.
  values.creditAvailable = customer.creditLimit - customer.balance;
  values.customerFlagB = customer.customerFlagB;
  values.taxDistricts = customer.taxDistricts;
  values.billToPhone = customer.phone;
  // Taken from the value set above, so the bill-to name must be copied first.
  values.menuCustomerName = values.billToName;
  values.taxCodeValue = TaxCodeValue(customer.taxCode);
  values.customerCopied = true;
  values.customerFax = customer.fax;
}

}  // namespace torvane::estimating
