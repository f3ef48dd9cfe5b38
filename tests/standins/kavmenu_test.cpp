// The KAVMENU stand-in: loading the sample job details over what the
// estimate start saved, and its hand-overs.
#include "standins/kavmenu.h"

#include <gtest/gtest.h>

#include "estimating/pass_file.h"
#include "kit/keyboard.h"
#include "support/session.h"

namespace torvane::standins {
namespace {

using namespace estimating;
using testing::TestSession;

// The session's data path is a host path; drive C: is the root, so that
// it reads as a DOS path.
void RootDrive(Settings& s) { s.drives['C'] = "/"; }

// The path comes from the shared block's kDataPath slot, not from a constant here, so the helper
// follows whatever data path the session was set up with. Each call opens the file again.
RecordFile Pass(TestSession& t) {
  const PathResolver resolver(t.session().platform());
  return OpenPassFile(resolver, t.block().Text(slot::kDataPath), kPassFileName);
}

// A new estimate for one customer, as the estimate start leaves it.
void StartEstimate(TestSession& t) {
  RecordFile pass = Pass(t);
  // Three parts are saved although the sample job has only two, so that the third can show whether
  // the load leaves other parts alone.
  for (int p = 1; p <= 3; ++p) {
    InitEstimatePart(pass, p, 1, "03-15-24");
    UpdatePassRecord<PartHeaderRecord>(pass, p, [](PartHeaderRecord& h) {
      h.customerCode = "BLUE12";
      h.customerName = "BLUE HERON INN";
      h.customerRecordNumber = 4;
    });
    UpdatePassRecord<BillToRecord>(pass, p, [](BillToRecord& b) {
      b.billToName = "BLUE HERON INN";
      b.creditAvailable = 123456;
    });
    UpdatePassRecord<ShipToRecord>(pass, p,
                                   [](ShipToRecord& s) { s.shipToName = "BLUE HERON INN"; });
  }
}

// Rows count from 1: the loop skips row - 1 line ends, so row 1 starts at offset 0. The dump must
// hold at least that many lines, because a failed find gives npos, and npos + 1 is 0, the top of
// the dump again.
std::string Row(TestSession& t, int row) {
  std::string dump = t.screen().TextDump();
  std::size_t at = 0;
  for (int r = 1; r < row; ++r) at = dump.find('\n', at) + 1;
  return dump.substr(at, dump.find('\n', at) - at);
}

TEST(KavMenu, LoadsTheSampleOverTheSavedCustomerAndGoesBack) {
  TestSession t(RootDrive);
  StartEstimate(t);
  // Taken before the menu runs; the last expectation compares part 3 with this copy.
  EstimatePartBlock thirdBefore = ReadEstimatePart(Pass(t), 3);
  // Both keys are queued before Run: "2" loads the sample, and Esc then leaves the menu, which
  // hands over to BIDMENU.
  t.console().AddKeys({"2", kit::kEscKey});
  const auto out = t.Run(RunKavMenu);
  EXPECT_EQ(out.program, "BIDMENU");
  EXPECT_NE(Row(t, 18).find(kSampleLoaded), std::string::npos) << t.screen().TextDump();

  RecordFile pass = Pass(t);
  for (int p = 1; p <= 2; ++p) {
    const EstimatePartBlock b = ReadEstimatePart(pass, p);
    const auto h = b.Get<PartHeaderRecord>();
    EXPECT_EQ(h.status, "*");
    // The code reads back at its full field width of nine: the six characters of BLUE12 and three
    // blanks.
    EXPECT_EQ(h.customerCode, "BLUE12   ");
    EXPECT_EQ(h.customerRecordNumber, 4);
    EXPECT_EQ(h.entryDate, "03-15-24");
    EXPECT_EQ(h.partCount, 2);
    EXPECT_EQ(h.jobTitle, "SPRING CATALOGUE 12 PAGES");
    EXPECT_EQ(h.quantity, 5000.0f);
    EXPECT_NE(h.pressNumber1, 0);
    EXPECT_EQ(b.Get<BillToRecord>().creditAvailable, 123456.0);
    // Only the 14 characters of the name itself are compared, so padding after them does not
    // matter.
    EXPECT_EQ(b.Get<ShipToRecord>().shipToName.substr(0, 14), "BLUE HERON INN");
  }
  EXPECT_EQ(ReadEstimatePart(pass, 1).Get<PartHeaderRecord>().pressNumber2, 2);  // two runs
  EXPECT_EQ(ReadEstimatePart(pass, 2).Get<PartHeaderRecord>().stockItemNumber, 2040.0f);
  EXPECT_EQ(ReadEstimatePart(pass, 3).records(), thirdBefore.records());
}

TEST(KavMenu, WithoutAnEstimateNothingIsWritten) {
  TestSession t(RootDrive);
  t.console().AddKeys({"2", kit::kEscKey});
  t.Run(RunKavMenu);
  EXPECT_NE(Row(t, 18).find(kNoEstimate), std::string::npos) << t.screen().TextDump();
  EXPECT_EQ(Pass(t).RecordCount(), 0);
}

TEST(KavMenu, CalculateHandsOverToCalckavOrSaysItIsMissing) {
  {
    // The inner scope ends this session before the next one starts with CALCKAV marked missing.
    TestSession t(RootDrive);
    t.console().AddKeys({"1"});
    EXPECT_EQ(t.Run(RunKavMenu).program, "CALCKAV");
  }
  TestSession t(RootDrive);
  t.MakeMissing("CALCKAV");
  t.console().AddKeys({"1", kit::kEscKey});
  EXPECT_EQ(t.Run(RunKavMenu).program, "BIDMENU");
  EXPECT_NE(Row(t, 18).find("CALCKAV IS NOT BUILT YET"), std::string::npos);
}

}  // namespace
}  // namespace torvane::standins
