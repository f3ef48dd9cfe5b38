// The payables and receivables files the lookups browse.  Programs outside
// the nine keep them; what is known of a master record is the three text
// fields a lookup shows on each line (lookupField1 is also what a lookup's
// filter compares), so the rest is carried as raw bytes.  Their indexes
// follow the shape of customer_index.h.
#pragma once

#include <cstddef>

#include "platform/record_layout.h"
#include "shared/customer_index.h"

namespace torvane::shared {

namespace lookup_fields {
using namespace layout;
inline constexpr Field kBillsPay[] = {
    Text("lookupField1", 0, 4),  Text("lookupField2", 4, 8), Raw("notRead12", 12, 68),
    Text("lookupField3", 80, 6), Raw("notRead86", 86, 449),
};
inline constexpr Field kArJob[] = {
    Raw("notRead0", 0, 15),  Text("lookupField2", 15, 8),  Text("lookupField1", 23, 2),
    Raw("notRead25", 25, 1), Text("lookupField3", 26, 50), Raw("notRead76", 76, 64),
};
inline constexpr Field kStdBillsPay[] = {
    Text("lookupField1", 0, 4),   Raw("notRead4", 4, 32),    Text("lookupField2", 36, 8),
    Text("lookupField3", 44, 30), Raw("notRead74", 74, 182),
};
inline constexpr Field kVendorInv[] = {
    Text("lookupField1", 0, 4),  Text("lookupField2", 4, 24), Raw("notRead28", 28, 48),
    Text("lookupField3", 76, 9), Raw("notRead85", 85, 105),
};
}  // namespace lookup_fields

inline constexpr layout::Layout kBillsPayLayout{"BILLS.PAY", 535, lookup_fields::kBillsPay};
inline constexpr layout::Layout kArJobLayout{"ARJOB.REC", 140, lookup_fields::kArJob};
inline constexpr layout::Layout kStdBillsPayLayout{"STDBILLS.PAY", 256,
                                                   lookup_fields::kStdBillsPay};
inline constexpr layout::Layout kVendorInvLayout{"VENDOR.INV", 190, lookup_fields::kVendorInv};

inline constexpr KeyFileShape kPblListShape{15, 11};  // due date/vendor
inline constexpr KeyFileShape kInvListShape{16, 12};  // invoice/vendor
inline constexpr KeyFileShape kVndListShape{17, 13};  // vendor/invoice
inline constexpr KeyFileShape kJobKeyShape{12, 8};    // job number
inline constexpr KeyFileShape kStdListShape{16, 12};  // voucher/vendor
inline constexpr KeyFileShape kVendKeyShape{17, 15};  // vendor name; 2-byte record numbers
inline constexpr KeyFileShape kVnumKeyShape{6, 4};    // vendor code; 2-byte record numbers

namespace lookup_index_fields {
inline constexpr auto kPblList = KeyFields(kPblListShape);
inline constexpr auto kInvList = KeyFields(kInvListShape);
inline constexpr auto kVndList = KeyFields(kVndListShape);
inline constexpr auto kJobKey = KeyFields(kJobKeyShape);
inline constexpr auto kVendKey = KeyFields(kVendKeyShape);
inline constexpr auto kVnumKey = KeyFields(kVnumKeyShape);
}  // namespace lookup_index_fields

inline constexpr layout::Layout kPblListLayout{"PBLLIST.PBL", 15, lookup_index_fields::kPblList};
inline constexpr layout::Layout kInvListLayout{"INVLIST.PBL", 16, lookup_index_fields::kInvList};
inline constexpr layout::Layout kVndListLayout{"VNDLIST.PBL", 17, lookup_index_fields::kVndList};
inline constexpr layout::Layout kJobKeyLayout{"JOBKEY.REC", 12, lookup_index_fields::kJobKey};
// StdList.Pbl has InvList.Pbl's shape and so its field table.
inline constexpr layout::Layout kStdListLayout{"STDLIST.PBL", 16, lookup_index_fields::kInvList};
inline constexpr layout::Layout kVendKeyLayout{"VENDKEY.INV", 17, lookup_index_fields::kVendKey};
inline constexpr layout::Layout kVnumKeyLayout{"VNUMKEY.INV", 6, lookup_index_fields::kVnumKey};

// The 20-entry table file of the table pick list: records of the caller's
// length, record 1 not read, records 2 to 21 entries 1 to 20.
namespace table_entry_fields {
inline constexpr layout::Field kEntryNumber = layout::Int16("entryNumber", 0);
inline constexpr layout::Field kEntryName = layout::Text("entryName", 2, 30);
}  // namespace table_entry_fields
inline constexpr std::size_t kTableEntryMinLength = 32;
inline constexpr int kTableEntryCount = 20;

}  // namespace torvane::shared
