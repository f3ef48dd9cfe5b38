// The completion reports of a run: golden printouts of two parts closed
// and the run's total, the page eject after the twelfth block, and a
// printer that fails in the middle of a block.

#include "costing/actbil_report.h"

#include <gtest/gtest.h>

#include "actbil_shop.h"
#include "costing/actbil.h"
#include "support/golden.h"
#include "support/session.h"

namespace torvane::costing::actbil {
namespace {

// The printouts one after another, each followed by a line naming its end.
std::string Printouts(const std::vector<std::string>& printouts) {
  std::string all;
  for (const std::string& p : printouts) all += p + "<<end of printout>>\n";
  return all;
}

testing::TestSession::Options ShopOptions(bool failingPrinter) {
  testing::TestSession::Options options;
  options.markerPrinterStrings = true;  // the page eject shows as "{FF}"
  options.failingPrinter = failingPrinter;
  return options;
}

TEST(CompletionReport, TwoPartsClosedThenTheRunsTotal) {
  testing::TestSession t(ShopOptions(false));
  shop::PutRates(t.block());
  shop::WriteShop(t.dir());
  // Results printed; the brochure and the flyers, each accepted as
  // estimated and billed at the adjusted price; then out.
  t.console().Type("y101\r22404\r22\x1b");
  EXPECT_EQ(t.Run([](Session& s) { RunActbil(s); }).program, "COST");
  ASSERT_EQ(t.printouts().size(), 3u);
  testing::ExpectGolden("two_reports.prn", Printouts(t.printouts()));
}

// PrintCompletionReport straight on a run, block after block.
class ReportPages : public ::testing::Test {
 protected:
  testing::TestSession t{ShopOptions(false)};
  ErrorHandler handler{t.session(), "ACTBIL"};
  ActbilRun run{t.session(), handler};

  ReportPages() {
    run.ws.jobNumber = 7;
    run.ws.customerCode = "C1       ";
    run.ws.customerName = std::string(20, 'N');
    run.ws.partDescription = std::string(25, 'D');
    run.ws.estStraightHours[3] = -1.5f;  // reported as positive
    run.ws.estStraightHours[29] = 0.25f;
    run.ws.actualStraightHours[3] = 2;
    run.ws.actualOvertimeHours[3] = 9;  // not reported
    run.ws.estimatedMaterial[28] = 10;
    run.ws.actualMaterial[1] = 12.345f;
    run.ws.adjustedPrice = 100;
  }
};

const std::string kHeading =
    std::string(29, ' ') + "JOB COMPLETION REPORT\r\n" + std::string(29, ' ') +
    "RUN DATE: 03-15-2024\r\n" + std::string(79, '=') + "\r\n" + "DESCRIPTION" +
    std::string(23, ' ') + "ESTIMATED" + std::string(21, ' ') + "ACTUAL\r\n" +
    std::string(24, ' ') + "HOURS/MATLS" + std::string(9, ' ') + "HOURS/MATLS" +
    std::string(9, ' ') + "FINAL PRICE\r\n" + std::string(79, '=') + "\r\n";

const std::string kBlock = "JOB:  7 " + std::string(6, ' ') +
                           "CUST.CODE: C1       \r\n"
                           "CUSTOMER: NNNNNNNNNNNNNNNNNNNN\r\n"
                           "DESCR: DDDDDDDDDDDDDDDDDDDDDDDDD\r\n" +
                           std::string(24, ' ') + "   1.75/     $10.00" + std::string(1, ' ') +
                           "   2.00/     $12.35" + std::string(1, ' ') + "    $100.00\r\n" +
                           std::string(79, '-') + "\r\n";

TEST_F(ReportPages, EveryBlockIsAPrintoutAndThePageEjectFollowsTheTwelfth) {
  for (int n = 1; n <= 13; ++n) PrintCompletionReport(run);
  ASSERT_EQ(t.printouts().size(), 13u);
  EXPECT_EQ(t.printouts()[0], kHeading + kBlock);
  for (std::size_t n = 1; n <= 10; ++n) EXPECT_EQ(t.printouts()[n], kBlock) << n;
  // 6 heading lines and 12 blocks of 4 pass 50: the eject, no line end.
  EXPECT_EQ(t.printouts()[11], kBlock + "{FF}");
  EXPECT_EQ(t.printouts()[12], kHeading + kBlock);
  EXPECT_EQ(run.reportLineCount, 10);
  EXPECT_EQ(run.runRetailTotal, 1300.0);
}

// A printer error at a statement of the block: any key but "A" prints the
// statement again, so the printout is the same; "A" drops this block's
// printout and adds the price to the run's total only when the figures'
// line was printed.
TEST(CompletionReportPrinterError, RetriedOnceOrAbandonedWhileThePartIsStillClosed) {
  std::string brochure;
  {
    testing::TestSession t(ShopOptions(false));
    shop::PutRates(t.block());
    shop::WriteShop(t.dir());
    t.console().Type("y101\r22\x1b");
    t.Run([](Session& s) { RunActbil(s); });
    ASSERT_EQ(t.printouts().size(), 2u);
    brochure = t.printouts()[0];
  }
  const std::string totalNone =
      std::string(79, '=') +
      "\r\nTOTAL RETAIL $$ FOR JOBS CLOSED THIS SESSION =       $0.00\r\n{FF}";
  const std::string totalBrochure =
      std::string(79, '=') +
      "\r\nTOTAL RETAIL $$ FOR JOBS CLOSED THIS SESSION =    $1305.90\r\n{FF}";
  struct Case {
    const char* what;
    int failingWrite;  // of the printer, from the first one
    char answer;
    std::vector<std::string> printouts;
  } cases[] = {
      {"the estimated hours, retried", 37, ' ', {brochure, totalBrochure}},
      {"the heading, abandoned", 2, 'a', {totalNone}},
      {"the estimated hours, abandoned", 37, 'A', {totalNone}},
      {"the closing rule, abandoned", 47, 'a', {totalBrochure}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TestSession t(ShopOptions(true));
    shop::PutRates(t.block());
    shop::WriteShop(t.dir());
    const shop::Files before = shop::FilesIn(t.dir());
    t.printer().FailAtWrite(c.failingWrite, 27);
    t.console().Type(std::string("y101\r22") + c.answer + "\x1b");
    EXPECT_EQ(t.Run([](Session& s) { RunActbil(s); }).program, "COST");
    EXPECT_EQ(t.printouts(), c.printouts);
    EXPECT_EQ(t.printer().open(), 0);
    // Totalled and saved all the same: the close of choice 2.
    testing::ExpectGolden("close_choice2.files", shop::FileChanges(before, shop::FilesIn(t.dir())));
  }
}

}  // namespace
}  // namespace torvane::costing::actbil
