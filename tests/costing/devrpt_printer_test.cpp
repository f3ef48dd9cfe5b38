// The printer failing under a variance report: DEVRPT1's prompt, any key
// printing the failed statement once more, "A" dropping the printout and
// going back to the first menu with nothing of it kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costing/devrpt.h"
#include "devrpt_fixture.h"
#include "support/golden.h"

namespace torvane::testing::devrpt {
namespace {

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;

// A regular report by cost centre over $10 (the golden printout
// regular_by_centre_dollars_10.prn).
const std::vector<kit::Key> kReport = {"2", "1", "1", "0", kEnter, "y", "a", kEnter, "r"};

std::unique_ptr<TestSession> FailingSession() {
  return MakeSession(ThreeJobs(), ThreeJobRates(), {.failingPrinter = true});
}

TEST(DevrptPrinter, TheFailedStatementIsPrintedOnceMoreOnAnyKey) {
  const struct {
    int write;
    int error;
    kit::Key key;
  } cases[] = {
      {1, err::kDeviceTimeout, kEnter},  // the first printer string
      {2, err::kOutOfPaper, "x"},        // inside the first heading
      {70, err::kDeviceFault, "a"},      // a small "a" is not abort
      {150, err::kDeviceUnavailable, kEnter},
      {400, err::kOutOfPaper, " "},  // in the totals section
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.write);
    auto t = FailingSession();
    t->printer().FailAtWrite(c.write, c.error);
    for (const kit::Key& k : kReport) t->console().AddKey(k);
    t->console().AddKeys({c.key, kEsc});
    EXPECT_EQ(t->Run(costing::devrpt::RunDevrpt1).program, "COST");
    EXPECT_EQ(t->console().KeysLeft(), 0u);
    ASSERT_EQ(t->printouts().size(), 1u);
    ExpectGolden("regular_by_centre_dollars_10.prn", t->printouts()[0]);
  }
}

TEST(DevrptPrinter, ThePromptIsDevrptsOwn) {
  auto t = FailingSession();
  t->printer().FailAtWrite(100, err::kOutOfPaper);
  for (const kit::Key& k : kReport) t->console().AddKey(k);
  try {
    t->Run(costing::devrpt::RunDevrpt1);
    ADD_FAILURE() << "no printer prompt";
  } catch (const kit::ScriptExhausted&) {
  }
  ExpectGolden("printer_prompt.screen", t->screen().Dump());
}

TEST(DevrptPrinter, OpeningAndHandingOverTheNewPrintoutAreRetriedToo) {
  for (const bool atOpen : {true, false}) {
    auto t = FailingSession();
    if (atOpen) {
      t->printer().FailAtOpen(err::kDeviceUnavailable);
    } else {
      t->printer().FailAtClose(err::kDeviceFault);
    }
    for (const kit::Key& k : kReport) t->console().AddKey(k);
    t->console().AddKeys({kEnter, kEsc});
    EXPECT_EQ(t->Run(costing::devrpt::RunDevrpt1).program, "COST");
    EXPECT_EQ(t->console().KeysLeft(), 0u);
    ASSERT_EQ(t->printouts().size(), 1u);
    ExpectGolden("regular_by_centre_dollars_10.prn", t->printouts()[0]);
  }
}

TEST(DevrptPrinter, AbortDropsThePrintoutAndTheNextReportHoldsOnlyItsOwnTotals) {
  for (const int write : {2, 150, 400}) {
    SCOPED_TRACE(write);
    auto t = FailingSession();
    t->printer().FailAtWrite(write, err::kOutOfPaper);
    for (const kit::Key& k : kReport) t->console().AddKey(k);
    t->console().AddKey("A");
    // Back at the first menu: the same report again, printed whole.
    for (const kit::Key& k : kReport) t->console().AddKey(k);
    t->console().AddKey(kEsc);
    EXPECT_EQ(t->Run(costing::devrpt::RunDevrpt1).program, "COST");
    EXPECT_EQ(t->console().KeysLeft(), 0u);
    EXPECT_EQ(t->printer().opened(), 2);
    EXPECT_EQ(t->printer().open(), 0);
    ASSERT_EQ(t->printouts().size(), 1u);
    ExpectGolden("regular_by_centre_dollars_10.prn", t->printouts()[0]);
  }
}

TEST(DevrptPrinter, AnErrorThatIsNotThePrintersDropsThePrintoutAndStartsCost) {
  // A rate the block cannot hold in a figure stops the report at the line
  // it overflows.
  ReportBlockRow rates = ThreeJobRates();
  rates.labourRate[1] = 3e38f;
  auto t = MakeSession(ThreeJobs(), rates, {.failingPrinter = true});
  for (const kit::Key& k : kReport) t->console().AddKey(k);
  t->console().AddKey("x");
  EXPECT_EQ(t->Run(costing::devrpt::RunDevrpt1).program, "COST");
  EXPECT_NE(t->screen().TextDump().find("ERROR 6  IN LINE"), std::string::npos);
  EXPECT_TRUE(t->printouts().empty());
  EXPECT_EQ(t->printer().open(), 0);
}

}  // namespace
}  // namespace torvane::testing::devrpt
