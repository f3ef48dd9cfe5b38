// The close of a part on the shop of actbil_shop.h: what it refuses before
// anything is written (DEPTTOT.EST held by another workstation, a figure
// that cannot be stored, a part closed meanwhile), and the department
// totals a billed part creates.

#include "costing/actbil_close.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "actbil_shop.h"
#include "costing/actbil.h"
#include "costing/actbil_pricing.h"
#include "support/other_workstation.h"
#include "support/run_error.h"
#include "support/session.h"

namespace torvane::costing::actbil {
namespace {

// The same shop as the billing tests, but here the outcome is mostly that nothing changed: the
// files after the run are compared whole with the snapshot. WithLoadedPart lets a test call the
// steps of the close itself.
class Close : public ::testing::Test {
 protected:
  testing::TestSession t;
  shop::Files before;

  Close() {
    shop::PutRates(t.block());
    shop::WriteShop(t.dir());
    before = shop::FilesIn(t.dir());
  }
  std::string RunToHandOver() {
    return t.Run([](Session& s) { RunActbil(s); }).program;
  }
  std::string Row(int row) {
    std::string r = t.screen().RowBytes(row);
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  }
  // The pricing step of a real run, replaced by `step` with the part loaded.
  testing::TestSession::Outcome WithLoadedPart(const std::function<void(ActbilRun&)>& step) {
    // The other steps stay the real ones, so `step` gets a part loaded the normal way. It takes
    // the billing screen's place, so no choice is typed; the ESC is for the job prompt after it.
    ActbilSteps steps = DefaultActbilSteps();
    steps.priceAndBillPart = step;
    t.console().Type("n101\r2\x1b");
    return t.Run([&](Session& s) { RunActbil(s, steps); });
  }
};

TEST_F(Close, DepartmentTotalsHeldByAnotherWorkstationStopTheCloseBeforeAnyWrite) {
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, t.dir() / "DEPTTOT.EST",
                                  ShareMode::kReadWriteDenyWrite);
  // Waits until the other process reports its lock; without this ACTBIL might reach the file first
  // and close the part.
  ASSERT_EQ(other.ReadLine(), "held W");
  t.console().Type("n101\r22x");
  EXPECT_EQ(RunToHandOver(), "COST");
  // Compared up to the line number, which is left open.
  EXPECT_EQ(Row(12).substr(0, 19), " ERROR 70  IN LINE ");
  EXPECT_EQ(Row(13), "    Error attempting to open a LOCKED file");
  // Every file as it was: the part is still open, its stock not posted.
  EXPECT_EQ(shop::FilesIn(t.dir()), before);
}

// The lock serves as a detector: if this close opened the totals it would stop with error 70, as
// in the test above, and the part would not become "I".
TEST_F(Close, APartClosedNotBilledNeverOpensTheDepartmentTotals) {
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, t.dir() / "DEPTTOT.EST",
                                  ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(other.ReadLine(), "held W");
  t.console().Type("n101\r26\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  EXPECT_EQ(testing::ReadFileBytes(t.dir() / "JBFILE.EST")[shop::kRec], 'I');
}

TEST_F(Close, AMissingDepartmentTotalsFileIsCreatedWithItsFiftyOneRecords) {
  std::filesystem::remove(t.dir() / "DEPTTOT.EST");
  t.console().Type("n101\r22\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  const testing::ByteFile totals = testing::ReadFileBytes(t.dir() / "DEPTTOT.EST");
  // All 51 records are written at once, not just the one the billed part needs.
  ASSERT_EQ(totals.size(), 51u * 100);
  double estStraight = 0, untouched = 0;
  std::memcpy(&estStraight, totals.data() + 100, 8);    // department 1
  std::memcpy(&untouched, totals.data() + 3 * 100, 8);  // department 2
  EXPECT_EQ(estStraight, 250.0);
  EXPECT_EQ(untouched, 0.0);
  // Record 1 stays zero; the totals of department 1 begin in record 2, at byte 100.
  EXPECT_EQ(testing::ByteFile(totals.begin(), totals.begin() + 100), testing::ByteFile(100, 0));
}

TEST_F(Close, AFigureThatCannotBeStoredIsErrorSixWithNothingWritten) {
  // An estimated price the file holds as no number (slot 2 of k=13).
  testing::ByteFile job = testing::ReadFileBytes(t.dir() / "JBFILE.EST");
  // k=13 is 12 records after the part's first, and the 1 taken off turns a record number into an
  // offset; the 8 passes over slot 1.
  const std::size_t at = (shop::kBrochure + 12 - 1) * shop::kRec + 8;
  // These become the two high bytes of the little-endian single, 7F C0, which makes it a NaN
  // whatever the low bytes are.
  job[at + 2] = 0xC0;
  job[at + 3] = 0x7F;
  testing::WriteByteFile(t.dir() / "JBFILE.EST", job);
  // Taken again because the test itself has just changed the job file.
  before = shop::FilesIn(t.dir());
  t.console().Type("n101\r22x");
  EXPECT_EQ(RunToHandOver(), "COST");
  EXPECT_EQ(Row(12).substr(0, 18), " ERROR 6  IN LINE ");
  EXPECT_EQ(shop::FilesIn(t.dir()), before);
}

TEST_F(Close, HoursBeyondTheirFieldAreErrorSixBeforeAnythingIsWritten) {
  EXPECT_EQ(WithLoadedPart([&](ActbilRun& run) {
              // Pricing comes first, since the close needs its factor and the prices it leaves in
              // the work area.
              const Single factor = PriceCostedJob(run.inventory, run.block(), run.ws);
              // 327.68 hours are 32768 hundredths, one more than a signed 16-bit integer can hold.
              // Set after pricing, so that the close is what meets it.
              run.ws.actualOvertimeHours[14] = 327.68f;
              EXPECT_RUN_ERROR(PrepareClose(run, factor), err::kOverflow);
            }).program,
            "COST");
  EXPECT_EQ(shop::FilesIn(t.dir()), before);
}

TEST_F(Close, APartNoLongerOpenIsNotClosedAgain) {
  // Plays another workstation: the file's header becomes "C" while the work area still holds the
  // part as loaded. The close must therefore go by the status in the file.
  EXPECT_EQ(WithLoadedPart([&](ActbilRun& run) {
              const Single factor = PriceCostedJob(run.inventory, run.block(), run.ws);
              std::array<std::uint8_t, shop::kRec> header{};
              run.jobFile.file.Read(shop::kBrochure, header);
              header[0] = 'C';
              run.jobFile.file.Write(shop::kBrochure, header);
              // Taken after the test's own write, so a difference at the end could come from the
              // close alone.
              before = shop::FilesIn(t.dir());
              EXPECT_FALSE(PrepareClose(run, factor).has_value());
              // Called as well, to show that the full close also gives up quietly when there is
              // nothing to prepare.
              CloseCostedPart(run, factor);
            }).program,
            "COST");
  EXPECT_EQ(shop::FilesIn(t.dir()), before);
}

TEST_F(Close, TheEntryGuardAfterTheCloseEndsTheRunWithThePartSaved) {
  const auto out = WithLoadedPart([&](ActbilRun& run) {
    const Single factor = PriceCostedJob(run.inventory, run.block(), run.ws);
    // Withdraws access once the part is loaded and priced, so that the guard met after the close
    // is the one that refuses.
    run.block().SetFloat32(slot::kAccessValue, 0.0f);
    CloseCostedPart(run, factor);
    // Not reached: the guard ends the program from inside CloseCostedPart instead of returning.
    ADD_FAILURE() << "the guard let the run go on";
  });
  EXPECT_EQ(out.kind, ProgramEnd::Kind::kEnd);
  EXPECT_EQ(Row(13), "              PROGRAM ACCESS DENIED --- NO AUTHORIZATION");
  // The close was already on disk when the guard ended the run.
  EXPECT_EQ(testing::ReadFileBytes(t.dir() / "JBFILE.EST")[shop::kRec], 'C');
}

}  // namespace
}  // namespace torvane::costing::actbil
