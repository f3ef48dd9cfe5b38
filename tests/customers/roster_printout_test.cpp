// ROSTER's printouts, byte for byte, from scripted runs over the fixture
// family: the lists in every order and the labels for all, inactive and
// one customer.
#include <gtest/gtest.h>

#include "roster_harness.h"
#include "support/customer_fixtures.h"
#include "support/golden.h"

namespace torvane::testing {
namespace {

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;
const kit::Key kF1 = kit::ExtendedKey(kit::scan::kF1);

struct PrintoutCase {
  const char* golden;
  std::vector<kit::Key> keys;  // from the main menu to the printout's end
};

class RosterPrintout : public ::testing::TestWithParam<PrintoutCase> {};

TEST_P(RosterPrintout, MatchesItsGoldenBytes) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  for (const kit::Key& k : GetParam().keys) h.console().AddKey(k);
  h.console().AddKey(kEsc);  // back at the main menu: leave
  EXPECT_EQ(h.Run(), "RECEIVE");
  ASSERT_EQ(h.printer().printouts().size(), 1u);
  EXPECT_EQ(h.printer().open(), 0);
  ExpectGolden(GetParam().golden, h.printer().printouts()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RosterPrintout,
    ::testing::Values(PrintoutCase{"list_by_name.prn", {"1", kEnter, "1", kEnter, "P", kF1}},
                      PrintoutCase{"list_by_code.prn", {"1", kEnter, "2", kEnter, "P", kF1}},
                      PrintoutCase{"list_by_salesman.prn", {"1", kEnter, "3", kEnter, "P", kF1}},
                      PrintoutCase{"list_for_salesman_2.prn",
                                   {"1", kEnter, "4", kEnter, "2", kEnter, "P", kF1}},
                      // Labels on paper: the alignment prompt waits for ENTER first.
                      PrintoutCase{"labels_by_zip.prn",
                                   {"2", kEnter, "3", kEnter, "A", kEnter, "P", kF1, kEnter}},
                      PrintoutCase{"labels_inactive_by_name.prn",
                                   {"2", kEnter, "1", kEnter, "I", kEnter, "0", "1", "0", "1", "9",
                                    "5", kEnter, "P", kF1, kEnter}},
                      PrintoutCase{"labels_for_one_customer.prn",
                                   {"2", kEnter, "4", kEnter, "C", "1", "0", "4", "3", kEnter, "2",
                                    kEnter, "P", kF1}}),
    [](const auto& info) {
      std::string name = info.param.golden;
      return name.substr(0, name.find('.'));
    });

TEST(RosterList, AnIndexWithOnlyItsCountRecordPrintsHeadingRuleAndZeroWithoutEject) {
  RosterHarness h;
  CustomerFamily family = RosterFamily();
  WriteCustomerFamily(h.dir(), family);
  WriteByteFile(h.dir() / "CUSTAKEY.REC", KeyFileBytes(29, 25, {}));
  h.console().AddKeys({"1", kEnter, "1", kEnter, "P", kF1, kEsc});
  EXPECT_EQ(h.Run(), "RECEIVE");
  ASSERT_EQ(h.printer().printouts().size(), 1u);
  // Every byte from the column rules: the page heading (its "=" row pushed
  // onto a second line by the two printer strings before it), the closing
  // rule, the total, and no page eject since the counter is still 7.
  const std::string rule(131, '=');
  const std::string expected =
      "{I}{B}{C}\r\n \r\n" + std::string(58, ' ') + "CUSTOMER LISTING\r\n" + std::string(58, ' ') +
      "TEST PRINTING CO\r\nDATE: 03-15-2024" + std::string(49, ' ') + "PAGE #: 1\r\n{B}{C}" +
      std::string(126, '=') + "\r\n=====\r\n" +
      "  CODE      CUSTOMER NAME            STREET ADDRESS            "
      "CITY, STATE & ZIP CODE             TELEPHONE     ATTENTION\r\n" +
      rule + "\r\n" + rule + "\r\nTOTAL NUMBER OF CUSTOMERS ON LIST = 0 \r\n{D}{A}";
  EXPECT_EQ(h.printer().printouts()[0], expected);
}

}  // namespace
}  // namespace torvane::testing
