// ROSTER's hold on the customer files against a second process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "customers/roster_files.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "roster_harness.h"
#include "support/customer_fixtures.h"

extern char** environ;

namespace torvane::testing {
namespace {

// plat_holder holding `path` in `mode` until it is destroyed.
class Holder {
 public:
  Holder(const std::string& path, ShareMode mode) {
    int in[2];
    int out[2];
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string exe = std::string(TORVANE_TEST_BIN_DIR) + "/plat_holder";
    const std::string number = std::to_string(static_cast<int>(mode));
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(path.c_str()),
                    const_cast<char*>(number.c_str()), nullptr};
    EXPECT_EQ(::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') answer_ += c;
    ::close(out[0]);
  }
  ~Holder() {
    ::close(input_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  const std::string& answer() const { return answer_; }

 private:
  pid_t pid_ = 0;
  int input_ = -1;
  std::string answer_;
};

TEST(RosterShare, AWriterDenyingOthersMakesRosterShowItsLockedScreenThenReceive) {
  RosterHarness h;
  WriteCustomerFamily(h.dir(), RosterFamily());
  Holder holder((h.dir() / "CUSTOMER.REC").string(), ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(holder.answer(), "held W");
  h.console().AddKeys({"X", kit::kEnterKey});
  EXPECT_EQ(h.Run(), "RECEIVE");
  EXPECT_EQ(h.console().screen().RowBytes(12).substr(0, 7), " ERROR ");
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
  ASSERT_TRUE(files.OpenCustomerFiles());
  files.OpenCustomerKeyFiles();
  for (const char* name : {"CUSTOMER.REC", "CUSTKEY.REC", "CUSTAKEY.REC"}) {
    EXPECT_EQ(Holder((h.dir() / name).string(), ShareMode::kReadWriteShared).answer(), "refused 70")
        << name;
  }
  // Readers that let ROSTER keep its hold still get in.
  EXPECT_EQ(Holder((h.dir() / "CUSTOMER.REC").string(), ShareMode::kReadShared).answer(), "held R");
  CloseAllFiles();
}

}  // namespace
}  // namespace torvane::testing
