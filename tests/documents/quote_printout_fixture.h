// The shop of the quote printout's tests: QUOTE's small estimate (one
// outside item per part, priced at the item's amount times the slot's
// factor) with a customer, a job description, inks and a letterhead, and
// a bindery file of five operations that cost nothing, so that a part's
// bindery steps show their names without changing its prices.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quote_fixture.h"
#include "support/customer_fixtures.h"
#include "support/estimate_fixtures.h"
#include "support/rate_fixtures.h"
#include "support/session.h"

namespace torvane::documents::quote_fixture {

// Fields of the pass file changed in place, at the field's own offset in
// record k of part p.
class PassEdit {
 public:
  explicit PassEdit(ByteFile& pass) : pass_(pass) {}

  PassEdit& Text(int part, int k, std::size_t offset, std::string_view text, std::size_t width) {
    return Put(part, k, offset, testing::RecordBuilder(offset + width).Text(offset, text, width));
  }
  PassEdit& Int16(int part, int k, std::size_t offset, std::int16_t value) {
    return Put(part, k, offset, testing::RecordBuilder(offset + 2).Int16(offset, value));
  }
  PassEdit& Single(int part, int k, std::size_t offset, float value) {
    return Put(part, k, offset, testing::RecordBuilder(offset + 4).Single(offset, value));
  }

  // Outside item i (1..7): class and scale flag, amount, text.
  PassEdit& Item(int part, int i, std::string_view flags, float amount, std::string_view text) {
    const std::size_t at = static_cast<std::size_t>(i - 1) * 30;
    return Text(part, 7, at, flags, 2)
        .Single(part, 7, at + 2, amount)
        .Text(part, 7, at + 10, text, 20);
  }
  // Bindery slot s (1..12) with operation `op` and its first step's count.
  PassEdit& BinderySlot(int part, int s, std::int16_t op, std::int16_t count) {
    const int k = s <= 7 ? 4 : 5;
    const std::size_t at = static_cast<std::size_t>(s <= 7 ? s - 1 : s - 8) * 30;
    return Int16(part, k, at, count).Int16(part, k, at + 28, op);
  }

 private:
  PassEdit& Put(int part, int k, std::size_t offset, const testing::RecordBuilder& field) {
    const ByteFile& bytes = field.bytes();
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end(),
              pass_.begin() + static_cast<std::ptrdiff_t>(At(part, k, offset)));
    return *this;
  }

  ByteFile& pass_;
};

// BINDERY.EST's operations 1 to 5; operations 2 and 5 have a pair of
// blanks in their names.
inline ByteFile PrintoutBinderyFile() {
  std::vector<testing::BinderyRateRow> rows;
  for (const char* name : {"FOLDING", "SADDLE  STITCH", "TRIM", "DRILL", "PAD  AND WRAP"}) {
    testing::BinderyRateRow row;
    row.name = name;
    row.divisorA = 1;
    row.divisorB = 1;
    row.efficiencyPercent = 100;
    rows.push_back(row);
  }
  return testing::BinderyRateFileBytes(rows);
}

// The customer, the job and the paper and inks of every part.
inline void EditPrintoutShop(PassEdit& edit, std::size_t parts) {
  edit.Text(1, 1, 193, "SPRING CATALOGUE", 25)
      .Text(1, 9, 0,
            "- 24 PAGES PLUS COVER, SADDLE STITCHED, TRIMMED TO 8.5 X 11, SHRINK WRAPPED IN 50S",
            80)
      .Text(1, 6, 73, "12 HARBOUR ROAD", 25)
      .Text(1, 6, 98, "PORTSIDE, ME 04101", 34)
      .Text(1, 6, 132, "JANE BUYER", 20)
      .Text(1, 6, 178, "2075551234", 10)
      .Text(1, 8, 158, "207-555-9876", 15)
      .Text(1, 5, 211, "RJM", 3);
  for (int p = 1; p <= static_cast<int>(parts); ++p) {
    // Run 1 with a run code and two inks, run 2 unused.
    edit.Text(p, 1, 125, "80# GLOSS COVER", 25)
        .Text(p, 3, 90, "1A", 2)
        .Text(p, 3, 98, "2B3C", 4)
        .Text(p, 3, 122, "PMS 185 PMS 286", 16);
  }
}

inline void FillPrintoutLetterhead(SharedBlock& block) {
  using namespace quoteparams;
  block.SetText(kLetterheadName, "HARBOUR PRESS");
  block.SetText(kLetterheadAddress, "1 MILL STREET");
  block.SetText(kLetterheadCity, "PORTSIDE, ME 04101");
  block.SetText(kLetterheadPhone, "207-555-0100");
  block.SetText(kLetterheadFax, "207-555-0199");
  block.SetText(kSalespersonName, "PAT SEAGER");
  block.SetText(kQuoteFooterText, "PRICES GOOD FOR 30 DAYS");
}

}  // namespace torvane::documents::quote_fixture
