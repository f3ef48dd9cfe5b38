// Every record layout of the shared subsystem, for the dump tool and for the
// tests that hold each table against its record.
#pragma once

#include <span>

#include "platform/record_layout.h"
#include "shared/customer_index.h"
#include "shared/customer_record.h"
#include "shared/lookup_files.h"
#include "shared/salesman_file.h"
#include "shared/tax_district_file.h"

namespace torvane::shared {

inline std::span<const layout::Layout> SharedLayouts() {
  static constexpr layout::Layout kAll[] = {
      kCustomerFileHeaderLayout,
      kCustomerRecordLayout,
      kCustKeyLayout,
      kCustAKeyLayout,
      kCustZipLayout,
      kCustSmLayout,
      kSalesmanRecordLayout,
      kLocalTaxLayout,
      kStateTaxLayout,
      kOtherTaxLayout,
      kBillsPayLayout,
      kPblListLayout,
      kInvListLayout,
      kVndListLayout,
      kArJobLayout,
      kJobKeyLayout,
      kStdBillsPayLayout,
      kStdListLayout,
      kVendorInvLayout,
      kVendKeyLayout,
      kVnumKeyLayout,
  };
  return kAll;
}

}  // namespace torvane::shared
