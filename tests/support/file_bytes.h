// The whole content of a file, as bytes or as text, for tests that check what
// a program wrote.  A missing file reads as empty, so a test comparing it
// with what should be there still fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace torvane::testing {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

// The same bytes in a string, for printouts and text files.
std::string ReadFileText(const std::filesystem::path& path);

}  // namespace torvane::testing
