// Small helpers of the estimating tests: a scratch data directory mapped as
// drive C, and records written as hex patches over a filled record.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/path_resolver.h"
#include "platform/platform_config.h"
#include "platform/run_error.h"
#include "support/customer_fixtures.h"
#include "support/run_error.h"

namespace torvane::estimating {

class ScratchDataDir {
 public:
  ScratchDataDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "est-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = templ;
    config_.drives['C'] = dir_;
  }
  ~ScratchDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }
  PathResolver resolver() const { return PathResolver(config_); }
  void Write(std::string_view name, const testing::ByteFile& bytes) const {
    testing::WriteByteFile(dir_ / std::string(name), bytes);
  }

 private:
  std::filesystem::path dir_;
  PlatformConfig config_;
};

// `length` bytes of `fill`, with each hex listing laid down at its offset.
inline testing::ByteFile HexRecord(
    std::size_t length, std::uint8_t fill,
    std::initializer_list<std::pair<std::size_t, std::string_view>> patches) {
  testing::ByteFile rec(length, fill);
  for (const auto& [offset, hex] : patches) {
    const testing::ByteFile bytes = testing::FromHex(hex);
    if (offset + bytes.size() > length) throw std::logic_error("patch outside the record");
    std::copy(bytes.begin(), bytes.end(), rec.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return rec;
}

}  // namespace torvane::estimating
