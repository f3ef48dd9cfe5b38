// The tax-district files LCLTAX.REC (local), STATAX.REC (state) and
// OTHTAX.REC (other): 30-byte records.  Record 1 holds the number of
// districts n at bytes 10 to 11, where the districts hold their number;
// records 2 to n + 1 are the districts.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/record_layout.h"

namespace torvane::shared {

inline constexpr std::size_t kTaxDistrictRecordLength = 30;

namespace tax_fields {
inline constexpr layout::Field kDistrictName = layout::Text("districtName", 0, 10);
inline constexpr layout::Field kDistrictNumber = layout::Int16("districtNumber", 10);
inline constexpr layout::Field kNotRead = layout::Raw("notRead", 12, 18);
// Record 1's count, in the bytes of districtNumber.
inline constexpr layout::Field kDistrictCount = layout::Int16("districtCount", 10);
}  // namespace tax_fields

inline constexpr layout::Field kTaxDistrictFields[] = {
    tax_fields::kDistrictName, tax_fields::kDistrictNumber, tax_fields::kNotRead};
inline constexpr layout::Layout kLocalTaxLayout{"LCLTAX.REC", kTaxDistrictRecordLength,
                                                kTaxDistrictFields};
inline constexpr layout::Layout kStateTaxLayout{"STATAX.REC", kTaxDistrictRecordLength,
                                                kTaxDistrictFields};
inline constexpr layout::Layout kOtherTaxLayout{"OTHTAX.REC", kTaxDistrictRecordLength,
                                                kTaxDistrictFields};

// The file of a district kind: 1 local, 2 other, any other value state.
constexpr std::string_view TaxDistrictFileName(double kind) {
  if (kind == 1) return "LCLTAX.REC";
  if (kind == 2) return "OTHTAX.REC";
  return "STATAX.REC";
}

}  // namespace torvane::shared
