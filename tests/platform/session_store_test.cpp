// The private session directory and the descriptors a program holds when it
// hands over: nothing another user could read or plant, nothing half
// written, nothing inherited by the next program.
#include "platform/session_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform_test_dir.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace torvane {
namespace {

// Sets an environment variable for one test, restoring it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, because the setenv below may overwrite or release the
    // string that getenv points to.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means the variable is to be absent during the test, which is not the same as
    // being empty.
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist before, so it is removed again instead of
    // being set to an empty string.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object.
  const char* name_;
  std::optional<std::string> old_;
};

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  // lstat looks at the entry itself, so a symbolic link would not pass with the mode of its
  // target.
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

std::set<int> OpenDescriptors() {
  std::set<int> fds;
  DIR* d = ::opendir("/proc/self/fd");
  // Listing the directory opens a descriptor of its own, which is left out; otherwise it would
  // appear in the result although it is closed before the return.
  const int own = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    // The digit test skips the "." and ".." entries.
    if (e->d_name[0] >= '0' && e->d_name[0] <= '9' && std::atoi(e->d_name) != own) {
      fds.insert(std::atoi(e->d_name));
    }
  }
  ::closedir(d);
  return fds;
}

using SessionStore = testing::ScratchDir;

TEST_F(SessionStore, TheDirectoryIsPrivateAndUnderTheRuntimeDirElseHome) {
  fs::create_directory(Path("run"));
  fs::create_directory(Path("home"));
  {
    ScopedEnv run("XDG_RUNTIME_DIR", Path("run").c_str());
    const fs::path dir = CreateSessionDirectory();
    EXPECT_EQ(dir.parent_path(), Path("run"));
    EXPECT_EQ(ModeOf(dir), 0700u);
  }
  // An unset variable, a relative path and a missing directory must each lead to HOME. The cast
  // gives the null the same type as the strings, as the list requires.
  for (const char* unusable : {static_cast<const char*>(nullptr), "relative/run", "/no/such/dir"}) {
    ScopedEnv run("XDG_RUNTIME_DIR", unusable);
    ScopedEnv home("HOME", Path("home").c_str());
    const fs::path dir = CreateSessionDirectory();
    EXPECT_EQ(dir.parent_path(), Path("home")) << (unusable ? unusable : "unset");
    EXPECT_EQ(ModeOf(dir), 0700u);
  }
}

TEST_F(SessionStore, ANewSessionRemovesThoseWhoseProcessIsGone) {
  fs::create_directory(Path("run"));
  ScopedEnv run("XDG_RUNTIME_DIR", Path("run").c_str());
  const fs::path live = CreateSessionDirectory();  // this process's own
  const std::string owner = testing::ReadFileText(live / "owner");
  const std::string pid = std::to_string(::getpid());
  // The match at position 0 includes the space after the id, so that process 12 is not taken for
  // 123.
  ASSERT_EQ(owner.rfind(pid + " ", 0), 0u) << owner;
  // A session of a process gone: this id, another start time (the id was
  // reused).  And one that does not say whose it is, which stays.
  const auto make = [&](const std::string& name, const std::string& ownerText) {
    fs::create_directory(Path("run/" + name));
    fs::permissions(Path("run/" + name), fs::perms::owner_all, fs::perm_options::replace);
    if (!ownerText.empty()) std::ofstream(Path("run/" + name) / "owner") << ownerText;
    std::ofstream(Path("run/" + name) / "block") << "x";
  };
  // The id is that of this running process, so only the start time of 1 can show that the owner is
  // gone.
  make(".torvane-session-GONE01", pid + " 1\n");
  make(".torvane-session-NOSAY1", "");
  // The same owner text as the first one, but a name without the session prefix: it must stay,
  // since the clean-up may remove only session directories.
  make("unrelated", pid + " 1\n");

  // Creating a session is what triggers the clean-up; the first session, whose owner still runs,
  // must survive it.
  const fs::path fresh = CreateSessionDirectory();
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(Path("run"))) {
    names.insert(e.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{live.filename().string(), fresh.filename().string(),
                                          ".torvane-session-NOSAY1", "unrelated"}));
}

TEST_F(SessionStore, OnlyAPrivateDirectoryOfThisUserIsOpened) {
  fs::create_directory(Path("ok"));
  // The mode is set outright, since the one given at creation depends on the umask.
  fs::permissions(Path("ok"), fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory(Path("shared"));
  fs::permissions(Path("shared"),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                  fs::perm_options::replace);
  // The link leads to the directory that is accepted under its own name, so a refusal can only be
  // due to the link.
  fs::create_directory_symlink(Path("ok"), Path("link"));
  WriteBytes("file", {1});
  {
    ScopedEnv s(kSessionEnvVar, Path("ok").c_str());
    EXPECT_EQ(OpenSessionDirectory(), Path("ok"));
  }
  for (const char* bad : {"shared", "link", "file", "missing"}) {
    ScopedEnv s(kSessionEnvVar, Path(bad).c_str());
    EXPECT_THROW(OpenSessionDirectory(), SessionError) << bad;
  }
  for (const char* none : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnv s(kSessionEnvVar, none);
    EXPECT_THROW(OpenSessionDirectory(), SessionError);
  }
}

TEST_F(SessionStore, AFileIsReplacedWholeWithOwnerOnlyModeAndNoLeftovers) {
  const std::set<int> before = OpenDescriptors();
  // The second content is shorter than the first: overwriting in place without truncating would
  // leave 9, 8, 3.
  const std::vector<std::uint8_t> first = {1, 2, 3}, second = {9, 8};
  WriteSessionFile(dir_, "block", first);
  WriteSessionFile(dir_, "block", second);
  EXPECT_EQ(ReadBytes("block"), second);
  EXPECT_EQ(ReadSessionFile(dir_, "block"), second);
  EXPECT_EQ(ModeOf(Path("block")), 0600u);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"block"});  // no temporary file left
  EXPECT_EQ(OpenDescriptors(), before);

  // A link planted in place of a stored file is not followed.
  WriteBytes("elsewhere", {7});
  fs::create_symlink(Path("elsewhere"), Path("settings"));
  // The target is an ordinary readable file, so the error comes from the link and not from a
  // failed read.
  EXPECT_THROW(ReadSessionFile(dir_, "settings"), SessionError);
}

// The next program is started with execv: whatever this process still
// holds then must not reach it.
TEST_F(SessionStore, EveryDescriptorHeldAtAHandOverIsCloseOnExec) {
  // Descriptors already open, such as those inherited from the test runner, are not judged here.
  const std::set<int> before = OpenDescriptors();
  RecordFile shared =
      RecordFile::Open(Path("A.EST"), 16, ShareMode::kReadWriteShared, IfMissing::kCreate);
  RecordFile exclusive =
      RecordFile::Open(Path("B.EST"), 16, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
  fs::create_directory(Path("spool"));
  auto port = MakePrinterPort(ParsePrinterSetting("spool:" + Path("spool").string()));
  // The port and the sink stay alive until the descriptors are listed, so that whatever they hold
  // is checked too.
  auto sink = port->Open();
  std::set<int> opened;
  for (int fd : OpenDescriptors()) {
    if (before.count(fd) == 0) opened.insert(fd);
  }
  // With nothing opened the loop below would pass without checking anything, so at least the two
  // record files must show up.
  EXPECT_GE(opened.size(), 2u);
  for (int fd : opened) {
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "descriptor " << fd;
  }
}

}  // namespace
}  // namespace torvane
