/*
 * Checks that a buffer holds a whole customer record, then hands exactly its first 356 bytes to
 * the record codec, which fills the header or customer struct through that struct's own field
 * list.
 */
#include "shared/customer_record.h"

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
  return codec::Decode<CustomerFileHeader>(rec.first(kCustomerRecordLength));
}

CustomerRecord DecodeCustomerRecord(layout::ConstBytes rec) {
  RequireWholeRecord(rec);
  return codec::Decode<CustomerRecord>(rec.first(kCustomerRecordLength));
}

void DecodeCustomerRecord(layout::ConstBytes rec, CustomerRecord& into) {
  RequireWholeRecord(rec);
  codec::DecodeInto(rec.first(kCustomerRecordLength), into);
}

void DecodeListedCustomerFields(layout::ConstBytes rec, CustomerRecord& into) {
  RequireWholeRecord(rec);
  codec::FieldReader reader(rec.first(kCustomerRecordLength));
  CustomerRecord::ListedFields(into, reader);
}

double CustomerRecord::AccountAmount(std::size_t index) const {
  if (index >= 3) throw std::out_of_range("account amount index");
  // The three doubles lie end to end in the kept bytes: index 2 loads bytes 16 to 23, the last of
  // the 24.
  return layout::LoadDouble(accountAmountBytes, index * 8);
}

bool IsEmptyCustomerSlot(std::string_view customerCode) {
  static constexpr std::string_view kBlanks = "         ";
  static constexpr std::string_view kTopCode = "zzzzzzzzz";
  // The lower test includes equality and the upper one does not: nine blanks are an empty slot,
  // while a code of exactly nine "z" still counts as a customer.
  return CompareText(customerCode, kBlanks) <= 0 || CompareText(customerCode, kTopCode) > 0;
}

}  // namespace torvane::shared
