/*
 * Builds the inputs for headless ROSTER runs and starts the program. RosterFamily makes customer
 * rows in memory and writes no file, so a test has to put them in the session's directory before
 * Run. RosterOptions sets up the session, and its callback swaps the session's shared block for
 * one with chosen slots.
 */
#include "roster_harness.h"

#include <algorithm>
#include <cstdio>

#include "customers/roster.h"

namespace torvane::testing {

namespace {

CustomerRow Customer(std::string code, std::string name, std::string zip, std::string phone,
                     std::int16_t salesman) {
  CustomerRow r;
  r.code = std::move(code);
  r.name = std::move(name);
  // Reads r.name, not the parameter, which was moved from above. BAYSIDE BANK gives "100 BAYSIDE
  // BA AVE".
  r.street = "100 " + r.name.substr(0, std::min<std::size_t>(r.name.size(), 10)) + " AVE";
  r.cityState = "SPRINGFIELD, IL";
  r.zip = std::move(zip);
  r.phone = std::move(phone);
  r.salesman = salesman;
  r.activityDate1 = "061594";
  r.activityDate2 = "123194";
  return r;
}

}  // namespace

CustomerFamily RosterFamily() {
  CustomerFamily f;
  f.salesmen = {"ANN ARBOR", "BOB BAKER", "CAL COOPER", "DEE DIAZ"};
  // The last six names start again at A, so file order is not name order.
  const char* names[] = {"ABBOT PRESS",     "BAYSIDE BANK",  "CEDAR CLINIC",     "DELTA DINER",
                         "EAGLE ELECTRIC",  "FOX FURNITURE", "GRANITE GYM",      "HARBOR HOTEL",
                         "IRIS FLORIST",    "JADE JEWELERS", "KITE KOMPANY",     "LANTERN LAW",
                         "MAPLE MOTORS",    "NORTH NURSERY", "OAK OPTICAL",      "PINE PHARMACY",
                         "QUILL QUARTERLY", "RIVER REALTY",  "SUMMIT SCHOOL",    "TULIP TAILORS",
                         "UNION UTILITIES", "VALLEY VETS",   "WILLOW WINERY",    "XENON X-RAY",
                         "YARROW YOGA",     "ZEPHYR ZOO",    "ACORN ACCOUNTING", "BIRCH BAKERY",
                         "COPPER CAFE",     "DUNE DENTAL",   "ELM ENGINEERING",  "FERN FITNESS"};
  const char* zips[] = {"62701", "627010123", "K1A0B1", "SW1A1AA", "1234", "62704", "62702"};
  const char* phones[] = {"2175550100", "5550199", "", "55512"};
  int n = 0;
  for (const char* name : names) {
    char code[10];
    // The product is reduced before 1000 is added: n = 13 gives C1091 and n = 14 gives C1001.
    // Codes stay distinct while n is below 97, and their order departs from file order.
    std::snprintf(code, sizeof code, "C%04d", 1000 + n * 7 % 97);
    // Phone and salesman both follow n % 4, so salesman 3 gets the blank phones.
    CustomerRow r =
        Customer(code, name, zips[n % 7], phones[n % 4], static_cast<std::int16_t>(n % 4 + 1));
    if (n % 5 == 0) r.attention = "PURCHASING DEPT";
    if (n % 3 == 1) r.balance = 125.5 * n;
    if (n % 6 == 2) r.activityDate2 = "010195";  // active on the cut-off itself
    if (n % 6 == 3) r.activityDate1 = "030125";  // active in 2025
    // These rows also meet n % 3 == 1, so they owe a balance without any activity date: n = 4 owes
    // 502.
    if (n % 6 == 4) r.activityDate1 = r.activityDate2 = "      ";
    f.customers.push_back(r);
    ++n;
  }
  f.customers.push_back(Customer("", "EMPTY SLOT", "62701", "", 1));
  f.customers.push_back(Customer("C9999", "", "62701", "", 2));  // a code, no name
  f.customers.push_back(Customer("zzzzzzzzz", "END MARKER", "62701", "", 3));
  return f;
}

TestSession::Options RosterOptions() {
  TestSession::Options options;
  options.markerPrinterStrings = true;
  options.failingPrinter = true;
  // Starts from a fresh block, so whatever the session put in made is lost unless copied here, as
  // the data path and printer strings are.
  options.prepareBlock = [](SharedBlock& made) {
    SharedBlock block;
    block.SetFloat32(slot::kAccessValue, 1.0f);
    block.SetText(slot::kProgramPath, "/opt/suite/");
    block.SetText(slot::kDataPath, made.Text(slot::kDataPath));
    block.SetText(slot::kCompanyName, "TEST PRINTING CO");
    block.SetText(slot::kNextProgram, "RECEIVE");
    block.SetText(slot::kChainTarget, "LEFTOVER");
    for (const layout::Field& code : {slot::kPrinterInit, slot::kPrinterCodeA, slot::kPrinterCodeB,
                                      slot::kPrinterCodeC, slot::kPrinterCodeD, slot::kPageEject}) {
      block.SetText(code, made.Text(code));
    }
    block.SetText(slot::kPassFileName, "PASSB.EST");
    block.SetText(slot::kScreenTitle, "TITLE KEPT");
    block.SetFloat32(slot::kForegroundColour, 7.0f);
    // Comes last because the copies above still read made.
    made = std::move(block);
  };
  return options;
}

// The qualifier is needed because this Run hides the base class's.
std::string RosterHarness::Run() { return TestSession::Run(customers::RunRoster).program; }

}  // namespace torvane::testing
