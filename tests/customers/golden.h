// Golden files beside the tests: tests/customers/golden/NAME.  With
// TORVANE_WRITE_GOLDEN=1 in the environment a missing golden file is
// written from the result (the test still fails, so a new golden file is
// always looked at before it is committed).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace torvane::testing {

inline std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "golden" / name;
}

inline void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::filesystem::path path = GoldenPath(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (std::getenv("TORVANE_WRITE_GOLDEN") != nullptr) {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << actual;
    }
    ADD_FAILURE() << "no golden file " << path;
    return;
  }
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "golden file " << path;
}

}  // namespace torvane::testing
