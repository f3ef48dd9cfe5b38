// The customer schedule's code prompt: F2 through the customer lookup, a
// code no job carries, and a customer with more jobs than the report lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/record_file.h"
#include "schedule/skedrpt.h"
#include "schedule_fixture.h"
#include "support/customer_fixtures.h"
#include "support/golden.h"

namespace torvane::testing::schedule {
namespace {

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;
const kit::Key kF2 = kit::ExtendedKey(kit::scan::kF2);

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SkedrptCustomer, TheLookupChoosesTheCodeAndNothingChosenAsksAgain) {
  // The sample family's first customer by name has the code ACME.
  auto t = MakeSession(GoldenShop());
  WriteCustomerFamily(t->dir(), SampleCustomerFamily());
  t->console().AddKeys({"3", kF2, kEsc, kF2, kEnter, kEnter});
  ExpectGolden("customer_chosen.screen", ScreenWhenWaiting(*t));

  auto printed = MakeSession(GoldenShop());
  WriteCustomerFamily(printed->dir(), SampleCustomerFamily());
  printed->console().AddKeys({"3", kF2, kEsc, kF2, kEnter, kEnter, "P", kEsc});
  EXPECT_EQ(printed->Run(torvane::schedule::RunSkedrpt).program, "SCHEDULE");
  ASSERT_EQ(printed->printouts().size(), 1u);
  ExpectGolden("customer_acme.prn", printed->printouts()[0]);
  EXPECT_EQ(OpenFileCount(), 0u);
}

TEST(SkedrptCustomer, ACodeNoJobCarriesAsksForTheCodeAgainAfterTheSearch) {
  auto t = MakeSession(GoldenShop());
  t->console().AddKeys({"3", "Z", "Z", kEnter, "P"});
  ExpectGolden("customer_code.screen", ScreenWhenWaiting(*t));
  EXPECT_TRUE(t->printouts().empty());
  // "ACM" is no code either: the code is padded, not matched as a prefix.
  auto prefix = MakeSession(GoldenShop());
  prefix->console().AddKeys({"3", "A", "C", "M", kEnter, "P"});
  ExpectGolden("customer_code.screen", ScreenWhenWaiting(*prefix));
}

TEST(SkedrptCustomer, MoreThan200JobsSaySoAndListTheFirst200) {
  Shop shop = GoldenShop();
  // SORTF.EST lists ACME's first part 201 times, then its second.
  shop.sorts.assign(201, {2, 10010});
  shop.sorts.push_back({15, 10020});
  auto t = MakeSession(shop);
  t->console().AddKeys({"3", "A", "C", "M", "E", kEnter, "P"});
  const std::string screen = ScreenWhenWaiting(*t);
  EXPECT_NE(screen.find("         ONLY THE FIRST 200 JOBS ARE LISTED\n"), std::string::npos)
      << screen;

  auto printed = MakeSession(shop);
  printed->console().AddKeys({"3", "A", "C", "M", "E", kEnter, "P", "x", kEsc});
  EXPECT_EQ(printed->Run(torvane::schedule::RunSkedrpt).program, "SCHEDULE");
  ASSERT_EQ(printed->printouts().size(), 1u);
  const std::string& out = printed->printouts()[0];
  EXPECT_EQ(Count(out, "JOB:  1001 "), 200u);
  EXPECT_EQ(Count(out, "JOB:  1002 "), 0u);
  EXPECT_EQ(Count(out, "SCHEDULE FOR: "), 67u);  // 66 pages of three and one of two
}

TEST(SkedrptCustomer, ExactlyTwoHundredJobsAreListedWithoutTheMessage) {
  Shop shop = GoldenShop();
  shop.sorts.assign(200, {2, 10010});
  auto t = MakeSession(shop);
  t->console().AddKeys({"3", "A", "C", "M", "E", kEnter, "P", kEsc});
  EXPECT_EQ(t->Run(torvane::schedule::RunSkedrpt).program, "SCHEDULE");
  EXPECT_EQ(t->console().KeysLeft(), 0u);
  ASSERT_EQ(t->printouts().size(), 1u);
  EXPECT_EQ(Count(t->printouts()[0], "JOB:  1001 "), 200u);
}

}  // namespace
}  // namespace torvane::testing::schedule
