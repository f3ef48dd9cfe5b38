// ROSTER's hold on the customer files against a second process.
#include <gtest/gtest.h>

#include <string>

#include "customers/roster_files.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "roster_harness.h"
#include "support/customer_fixtures.h"
#include "support/other_workstation.h"

namespace torvane::testing {
namespace {

// plat_holder holding `path` in `mode` until it is destroyed; `answer` is
// its first line.
struct Holder {
  // Reading the first line waits until the other process has tried to take the file, so a test
  // goes on only once the hold is in place or refused.
  Holder(const std::string& path, ShareMode mode)
      : other(TORVANE_TEST_BIN_DIR, path, mode), answer_(other.ReadLine()) {}
  const std::string& answer() const { return answer_; }
  // Must stay declared before answer_: members are initialised in this order, and answer_ is read
  // from other.
  OtherWorkstation other;
  std::string answer_;
};

TEST(RosterShare, AWriterDenyingOthersMakesRosterShowItsLockedScreenThenReceive) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  // A named object, so the hold lasts through the whole run below.
  Holder holder((h.dir() / "CUSTOMER.REC").string(), ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(holder.answer(), "held W");
  h.console().AddKeys({"X", kit::kEnterKey});
  EXPECT_EQ(h.Run(), "RECEIVE");
  EXPECT_EQ(h.console().screen().RowBytes(12).substr(0, 7), " ERROR ");
  // 70 is the same number that the holder reports in the next test when it is the one refused.
  EXPECT_NE(h.console().screen().RowBytes(12).find("70"), std::string::npos);
  EXPECT_EQ(h.console().screen().RowBytes(11).substr(4, 39),
            "Error attempting to open a LOCKED file.");
  EXPECT_EQ(h.console().screen().RowBytes(24).substr(24, 31), "Press <Enter> to return to Menu");
  EXPECT_EQ(OpenFileCount(), 0u);
}

TEST(RosterShare, WhileRosterHoldsTheFilesAnotherWriterIsRefused) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  const PathResolver resolver(h.session().platform());
  customers::RosterFiles files(resolver, h.dir().string() + "/");
  // Opened in this process, while each Holder tries from another one.
  ASSERT_TRUE(files.OpenCustomerFiles());
  files.OpenCustomerKeyFiles();
  for (const char* name : {"CUSTOMER.REC", "CUSTKEY.REC", "CUSTAKEY.REC"}) {
    // The Holder is a temporary and is gone at the end of the statement, before the next file is
    // tried. Even a writer willing to share with everyone must be refused on all three files.
    EXPECT_EQ(Holder((h.dir() / name).string(), ShareMode::kReadWriteShared).answer(), "refused 70")
        << name;
  }
  // Readers that let ROSTER keep its hold still get in.
  EXPECT_EQ(Holder((h.dir() / "CUSTOMER.REC").string(), ShareMode::kReadShared).answer(), "held R");
  CloseAllFiles();
}

}  // namespace
}  // namespace torvane::testing
