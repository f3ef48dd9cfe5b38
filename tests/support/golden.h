// Golden files beside the tests: each test folder keeps its own in a
// golden/ folder (tests/customers/golden/NAME for a test in
// tests/customers).  The folder is the calling test file's.  With
// TORVANE_WRITE_GOLDEN=1 in the environment a missing golden file is written
// from the result (the test still fails, so a new golden file is always
// looked at before it is committed).
#pragma once

#include <filesystem>
#include <source_location>
#include <string>

namespace torvane::testing {

// The golden file NAME of the test folder that holds `where`.
std::filesystem::path GoldenPath(const std::string& name,
                                 std::source_location where = std::source_location::current());

void ExpectGolden(const std::string& name, const std::string& actual,
                  std::source_location where = std::source_location::current());

}  // namespace torvane::testing
