// The demo shop's files as bytes, for tests that check what a program
// filled from them: values read at the test's own offsets, not through the
// production layouts.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace torvane::testing {

class DemoFiles {
 public:
  explicit DemoFiles(std::filesystem::path data) : data_(std::move(data)) {}

  std::vector<std::uint8_t> Bytes(const std::string& name) const {
    std::ifstream in(data_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The value at byte `offset` of record `record` of a file of `length`-byte records.
  float Single(const std::string& name, std::size_t length, int record, std::size_t offset) const {
    float v;
    std::memcpy(&v, At(name, length, record, offset, 4).data(), 4);
    return v;
  }
  double Double(const std::string& name, std::size_t length, int record, std::size_t offset) const {
    double v;
    std::memcpy(&v, At(name, length, record, offset, 8).data(), 8);
    return v;
  }
  std::int16_t Int16(const std::string& name, std::size_t length, int record,
                     std::size_t offset) const {
    std::int16_t v;
    std::memcpy(&v, At(name, length, record, offset, 2).data(), 2);
    return v;
  }
  std::string Text(const std::string& name, std::size_t length, int record, std::size_t offset,
                   std::size_t width) const {
    const std::vector<std::uint8_t> b = At(name, length, record, offset, width);
    return std::string(b.begin(), b.end());
  }

 private:
  std::vector<std::uint8_t> At(const std::string& name, std::size_t length, int record,
                               std::size_t offset, std::size_t width) const {
    const std::vector<std::uint8_t> all = Bytes(name);
    const std::size_t at = static_cast<std::size_t>(record - 1) * length + offset;
    if (at + width > all.size()) throw std::runtime_error(name + " is too short");
    return {all.begin() + static_cast<std::ptrdiff_t>(at),
            all.begin() + static_cast<std::ptrdiff_t>(at + width)};
  }
  std::filesystem::path data_;
};

}  // namespace torvane::testing
