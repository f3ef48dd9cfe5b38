// The lookups: pick a record of a master file through one of its indexes.
// Each asks which index to search by (where there is a choice), opens the
// master file for reading, shared with all, browses the index
// (key_browser.h) and closes the master file.  `directory` is put directly
// before each file name.  recordNumber and found come back 0 when nothing
// is chosen, also when the user leaves the choice box without choosing.
#pragma once

#include <string_view>

#include "kit/window_kit.h"
#include "platform/path_resolver.h"
#include "platform/run_error.h"

namespace torvane::shared {

// By name, code or zip code, over CUSTOMER.REC.
void LookupCustomer(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                    float& recordNumber, int& found, Location where = Location::Here());

// Over BILLS.PAY by due date/vendor, invoice/vendor or vendor/invoice.
void LookupPayableBill(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                       float& recordNumber, int& found, std::string_view filter,
                       std::string_view title, Location where = Location::Here());

// Over ARJOB.REC by job number; the filter compares the job's 2-byte code.
void LookupReceivableJob(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                         float& recordNumber, int& found, std::string_view filter,
                         std::string_view title, Location where = Location::Here());

// Over STDBILLS.PAY by voucher/vendor.
void LookupStandardBill(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                        float& recordNumber, int& found, std::string_view filter,
                        std::string_view title, Location where = Location::Here());

// Over VENDOR.INV by name or code.  A negative `found` on entry offers a
// third choice, "Invoice": it browses nothing and gives found -1.
void LookupVendor(kit::WindowKit& kit, const PathResolver& files, std::string_view directory,
                  float& recordNumber, int& found, Location where = Location::Here());

}  // namespace torvane::shared
