/*
 * Compares a test's result with a file kept beside that test's source, located through the
 * caller's source_location.
 */
#include "golden.h"  // (the support library does not see its own folder as support/)

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "file_bytes.h"

namespace torvane::testing {

// Uses the source path recorded at compile time; a relative one resolves against the working
// directory.
std::filesystem::path GoldenPath(const std::string& name, std::source_location where) {
  return std::filesystem::path(where.file_name()).parent_path() / "golden" / name;
}

void ExpectGolden(const std::string& name, const std::string& actual, std::source_location where) {
  const std::filesystem::path path = GoldenPath(name, where);
  if (!std::filesystem::exists(path)) {
    // Being set is enough; the variable's value is not looked at.
    if (std::getenv("TORVANE_WRITE_GOLDEN") != nullptr) {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << actual;
    }
    // Reports the failure at the calling test's line.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no golden file " << path;
    return;
  }
  EXPECT_EQ(actual, ReadFileText(path)) << "golden file " << path << "\n(checked at "
                                        << where.file_name() << ":" << where.line() << ")";
}

}  // namespace torvane::testing
