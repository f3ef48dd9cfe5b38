// A report's key file that does not agree with CUSTOMER.REC: entries whose
// record number is not a customer record are skipped, the entries after
// them still follow in order, and a count beyond the file's end stops at
// its last entry.
#include <gtest/gtest.h>

#include <cstring>

#include "roster_harness.h"
#include "support/customer_fixtures.h"

namespace torvane::testing {
namespace {

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;
const kit::Key kF1 = kit::ExtendedKey(kit::scan::kF1);

TEST(RosterIndex, EntriesOutsideTheCustomerFileAreSkippedAndACountPastTheEndIsCapped) {
  RosterHarness h;
  CustomerFamily f;
  for (const char* name : {"ALPHA ARTS", "BRAVO BOOKS", "CHARLIE CARDS"}) {
    CustomerRow r;
    r.code = std::string(name).substr(0, 5);
    r.name = name;
    f.customers.push_back(r);
  }
  WriteCustomerFamily(h.dir(), f);
  // Records 2 to 4 are the customers; 0, 1, 5, 2.5 and -3 are none.
  ByteFile index = KeyFileBytes(29, 25,
                                {{"ALPHA ARTS", 2},
                                 {"B", 0},
                                 {"C", 1},
                                 {"CHARLIE CARDS", 4},
                                 {"D", 5},
                                 {"E", 2.5},
                                 {"F", -3},
                                 {"BRAVO BOOKS", 3}});
  const float count = 1000;  // far beyond the nine records
  std::memcpy(index.data(), &count, 4);
  WriteByteFile(h.dir() / "CUSTAKEY.REC", index);

  h.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, kEsc});
  EXPECT_EQ(h.Run(), "RECEIVE");
  ASSERT_EQ(h.printer().printouts().size(), 1u);
  const std::string& out = h.printer().printouts()[0];
  const std::size_t alpha = out.find("\r\nALPHA     ALPHA ARTS");
  const std::size_t charlie = out.find("\r\nCHARL     CHARLIE CARDS");
  const std::size_t bravo = out.find("\r\nBRAVO     BRAVO BOOKS");
  ASSERT_NE(alpha, std::string::npos) << out;
  EXPECT_LT(alpha, charlie) << out;
  EXPECT_LT(charlie, bravo) << out;
  EXPECT_NE(bravo, std::string::npos) << out;
  EXPECT_NE(out.find("TOTAL NUMBER OF CUSTOMERS ON LIST = 3 \r\n"), std::string::npos) << out;
}

TEST(RosterIndex, ALongListFollowsTheIndexAcrossItsReadAheadBatches) {
  // 9,000 customers whose name index lists them in an order unlike the
  // file's, with entries that list no customer on both sides of the
  // 8,192nd: every customer once, in the index's order.
  RosterHarness h;
  CustomerFamily f;
  constexpr int kCustomers = 9000;
  for (int i = 0; i < kCustomers; ++i) {
    CustomerRow r;
    r.code = "K" + std::to_string(10000 + i);
    r.name = "NAME " + std::to_string(10000 + i);
    f.customers.push_back(r);
  }
  WriteCustomerFamily(h.dir(), f);
  std::vector<KeyRow> entries;
  std::vector<int> order;
  for (int k = 0; k < kCustomers; ++k) {
    if (k == 8190 || k == 8193) entries.push_back({"NONE", 0});
    const int customer = static_cast<int>((static_cast<long>(k) * 7919) % kCustomers);
    order.push_back(customer);
    entries.push_back({"NAME " + std::to_string(10000 + customer), customer + 2.0});
  }
  WriteByteFile(h.dir() / "CUSTAKEY.REC", KeyFileBytes(29, 25, entries));

  h.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, kEsc});
  EXPECT_EQ(h.Run(), "RECEIVE");
  ASSERT_EQ(h.printer().printouts().size(), 1u);
  const std::string& out = h.printer().printouts()[0];
  std::size_t at = 0;
  for (const int customer : order) {
    const std::string code = "\r\nK" + std::to_string(10000 + customer) + "    NAME ";
    at = out.find(code, at);
    ASSERT_NE(at, std::string::npos) << "customer " << customer;
  }
  EXPECT_NE(out.find("TOTAL NUMBER OF CUSTOMERS ON LIST = 9000 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace torvane::testing
