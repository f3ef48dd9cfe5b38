// Labels for one customer chosen with F2 through the real customer lookup:
// the labels carry the record the lookup returned, even where a search of
// its code would land on another customer.
#include <gtest/gtest.h>

#include "roster_harness.h"
#include "support/customer_fixtures.h"

namespace torvane::testing {
namespace {

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;
const kit::Key kF1 = kit::ExtendedKey(kit::scan::kF1);
const kit::Key kF2 = kit::ExtendedKey(kit::scan::kF2);
const kit::Key kDown = kit::ExtendedKey(kit::scan::kDown);

CustomerRow Row(std::string code, std::string name, std::string street, std::string zip) {
  CustomerRow r;
  r.code = std::move(code);
  r.name = std::move(name);
  r.street = std::move(street);
  r.cityState = "SPRINGFIELD, IL";
  r.zip = std::move(zip);
  r.salesman = 1;
  return r;
}

// Two customers share the code DUP: ZORRO ZINC in record 2, AARON ARTS in
// record 3.  A search of the code finds record 2 first; the name index
// lists AARON ARTS first.
CustomerFamily SharedCodeFamily() {
  CustomerFamily f;
  f.salesmen = {"ANN ARBOR"};
  f.customers = {Row("DUP", "ZORRO ZINC", "9 ZINC ROW", "62701"),
                 Row("DUP", "AARON ARTS", "1 ART LANE", "627010123"),
                 Row("K1", "MIDDLE MILLS", "5 MILL ROAD", "62704")};
  f.customers[1].attention = "ORDER DESK";
  return f;
}

std::string Label(const std::string& name, const std::string& attention, const std::string& street,
                  const std::string& city) {
  return name + "\r\n" + attention + "\r\n" + street + "\r\n" + city + "\r\n \r\n \r\n";
}

TEST(RosterLookup, LabelsForOneCustomerUseTheRecordTheLookupReturned) {
  struct Case {
    std::vector<kit::Key> browse;  // in the name browse, to the chosen line
    std::string label;
  } cases[] = {
      {{kEnter},
       Label("AARON ARTS", "ATTN: ORDER DESK          ", "1 ART LANE",
             "SPRINGFIELD, IL  62701-0123")},
      {{kDown, kDown, kEnter}, Label("ZORRO ZINC", " ", "9 ZINC ROW", "SPRINGFIELD, IL  62701")},
  };
  for (const Case& c : cases) {
    RosterHarness h;
    WriteCustomerFamily(h.dir(), SharedCodeFamily());
    // Labels, for one customer, F2, the lookup by name.
    h.console().AddKeys({"2", kEnter, "4", kEnter, kF2, kEnter});
    for (const kit::Key& k : c.browse) h.console().AddKey(k);
    // Two labels on the printer, then leave at the main menu.
    h.console().AddKeys({"2", kEnter, "P", kF1, kEsc});
    EXPECT_EQ(h.Run(), "RECEIVE");
    ASSERT_EQ(h.printer().printouts().size(), 1u);
    EXPECT_EQ(h.printer().printouts()[0], "{I}{B}{C}\r\n" + c.label + c.label + "{FF}\r\n");
  }
}

TEST(RosterLookup, LeavingTheLookupAsksForTheCodeAgain) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), SharedCodeFamily());
  // ESC in the lookup's choice box chooses nothing; the code prompt is back
  // and takes a typed code.
  h.console().AddKeys(
      {"2", kEnter, "4", kEnter, kF2, kEsc, "K", "1", kEnter, "1", kEnter, "P", kF1, kEsc});
  EXPECT_EQ(h.Run(), "RECEIVE");
  ASSERT_EQ(h.printer().printouts().size(), 1u);
  EXPECT_EQ(h.printer().printouts()[0],
            "{I}{B}{C}\r\n" + Label("MIDDLE MILLS", " ", "5 MILL ROAD", "SPRINGFIELD, IL  62704") +
                "{FF}\r\n");
}

}  // namespace
}  // namespace torvane::testing
