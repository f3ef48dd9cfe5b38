// Every source file of the tree is as the root .clang-format lays it out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/file_bytes.h"

// POSIX leaves this declaration to the program. It is passed on so that the child gets the same
// environment.
extern char** environ;

namespace torvane::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> SourceFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (const char* folder : {"src", "tests", "tools", "bench", "fuzz"}) {
    // The directory iterator throws on a folder that does not exist.
    if (!fs::exists(root / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path().string());
    }
  }
  // Directory order is unspecified, and sorting makes the command line the same on each run.
  std::sort(files.begin(), files.end());
  return files;
}

// The files clang-format would change, from its report on standard error.
std::set<std::string> Unformatted(const std::vector<std::string>& files, const fs::path& report) {
  // A dry run rewrites nothing, and -Werror turns each formatting difference into a failing exit
  // status.
  std::vector<std::string> args = {TORVANE_CLANG_FORMAT, "--dry-run", "-Werror"};
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change or go away before the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so argv[0] has to be a usable path. It returns the error
  // number as its result.
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + argv[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::set<std::string> unformatted;
  // Read only after waitpid, when the child has finished writing the report.
  const std::string text = ReadFileText(report);
  for (const std::string& file : files) {
    // Each message starts with the path as it was passed, followed by a colon.
    if (text.find(file + ":") != std::string::npos) unformatted.insert(file);
  }
  // A crash or a bad option names no source file, so without this entry the failed run would count
  // as a pass.
  if (unformatted.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    unformatted.insert("(clang-format failed: " + text + ")");
  }
  return unformatted;
}

TEST(Format, EveryFileIsClangFormatted) {
  ASSERT_NE(std::string(TORVANE_CLANG_FORMAT), "") << "clang-format was not found";
  const fs::path root = TORVANE_SOURCE_DIR;
  const std::vector<std::string> files = SourceFiles(root);
  // A wrong source root would otherwise pass with nothing checked.
  ASSERT_FALSE(files.empty());
  // The process id keeps runs at the same time from sharing a report.
  const fs::path report =
      fs::temp_directory_path() / ("torvane-format-" + std::to_string(::getpid()) + ".txt");
  const std::set<std::string> unformatted = Unformatted(files, report);
  fs::remove(report);
  std::string listing;
  for (const std::string& f : unformatted) listing += fs::relative(f, root).string() + "\n";
  EXPECT_EQ(listing, "") << "run clang-format -i on these";
}

}  // namespace
}  // namespace torvane::testing
