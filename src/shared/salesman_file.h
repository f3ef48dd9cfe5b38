// SALES.REC: 30-byte records; record 1 is not read, records 2 to 31 hold
// salesmen 1 to 30 (salesman n in record n + 1).  A blank name marks a
// salesman number not in use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/record_layout.h"

namespace torvane::shared {

inline constexpr std::size_t kSalesmanRecordLength = 30;
inline constexpr int kSalesmanCount = 30;

namespace salesman_fields {
inline constexpr layout::Field kSalesmanName = layout::Text("salesmanName", 0, 30);
}

inline constexpr layout::Field kSalesmanRecordFields[] = {salesman_fields::kSalesmanName};
inline constexpr layout::Layout kSalesmanRecordLayout{"SALES.REC", kSalesmanRecordLength,
                                                      kSalesmanRecordFields};

// The record that holds salesman n (1 to 30).
constexpr std::int64_t SalesmanRecordNumber(int salesman) { return salesman + 1; }

}  // namespace torvane::shared
