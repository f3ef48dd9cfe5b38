// The estimate's customer and ship-to data: the values KAVSTART holds while
// it works on them, how a customer record is copied in, and CustomerEntry,
// the screen that takes a customer code (a walk-in, a lookup or a typed
// code) and lets the user change the fifteen bill-to and ship-to fields.
//
// The customer file is only read, opened for shared reading, so another
// workstation maintaining customers never blocks an estimate.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "shared/customer_record.h"
#include "shared/session.h"

namespace torvane::estimating {

inline constexpr std::string_view kWalkInCode = "WALK-IN  ";

// One set of entry values for the whole estimate.  Texts are kept as read
// or typed; the save pads or cuts them to their stored widths.
struct EstimateCustomer {
  std::string customerCode;
  double customerRecordNumber = 0;  // 0 for a walk-in
  std::string billToName;
  std::string billToStreet;
  std::string billToCityStateZip;
  std::string billToAttention;
  std::string billToPhone;
  std::string customerFax;
  double salesmanNumber = 0;
  double creditAvailable = 0;
  std::string purchaseOrderNumber;
  std::array<std::int16_t, 3> taxDistricts{};
  std::int16_t customerFlagB = 0;
  // The customer's tax code value (1 saves the districts).  It is not kept
  // in the estimate, so it only counts once a customer has been copied in
  // since the values were last read from the pass file.
  int taxCodeValue = 0;
  bool customerCopied = false;

  std::string shipToCode;
  std::string shipToName;
  std::string shipToStreet;
  std::string shipToCityStateZip;
  std::string shipToAttention;
  std::string shipToPhone;
  std::string shipToFax;
  std::string shipVia;

  std::string jobTitle;
  std::string partDescription;
  std::string menuCustomerName;  // the name the start menu shows
};

// True when `text` sorts above blanks of its own length (unsigned bytes), so
// that a NUL-filled field counts as empty, as a blank one does.
bool IsAboveBlanks(std::string_view text);

// `text` cut or padded with blanks to `width` characters.
std::string PaddedText(std::string_view text, std::size_t width);

// The tax code value of a customer's tax code byte: 1 for the character 1
// or "1", the byte's code for "A" to "T", 65 for anything else.
int TaxCodeValue(std::string_view taxCode);

// A typed phone number without its dashes, blanks, parentheses and points,
// so that "(555) 123-4567" keeps all ten digits in the 10 stored characters.
std::string PhoneDigits(std::string_view typed);

// Copies a customer record into the bill-to values (the customer code and
// record number are the caller's).
void CopyCustomer(const shared::CustomerRecord& customer, EstimateCustomer& values);

enum class EntryEnd {
  kEscape,  // left with ESC at the code prompt or the field prompt: nothing is saved
  kNormal,
};

// The customer and ship-to entry.  Chains to BIDMENU itself when the user
// leaves the change prompt with ESC or the customer file is empty.
EntryEnd CustomerEntry(Session& session, EstimateCustomer& values, float halfTitleLength,
                       Location where = Location::Here());

// ---- the lookups the entry offers on F2 ----

// LookupCustomer over the job path's customer files: the chosen record
// number, or 0 when nothing was chosen.
double LookupEntryCustomer(Session& session, Location where = Location::Here());

struct SalesmanChoice {
  bool found = false;
  double number = 0;
};
// PickSalesman with `current` preselected.
SalesmanChoice PickEntrySalesman(Session& session, double current,
                                 Location where = Location::Here());

}  // namespace torvane::estimating
