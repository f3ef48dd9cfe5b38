// A scratch directory per test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace torvane::testing {

// Base for fixtures that need real files. A derived SetUp must call this one before it uses dir_
// or Path().
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in the string itself, so the string must be writable and
    // dir_ is set only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tvplatXXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  // Replaces a file of that name; its folder must already exist. The stream closes on return, so a
  // later read sees all the bytes.
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
    return ReadFileBytes(Path(name));
  }

  std::filesystem::path dir_;
};

}  // namespace torvane::testing
