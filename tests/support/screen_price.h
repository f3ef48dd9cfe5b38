// Reading a money figure off a screen dump.
#pragma once

#include <regex>
#include <string>

namespace torvane::testing {

// The first "$N.NN" on the screen line holding `text`, in cents; -1 when
// there is none.
inline long PriceOnLine(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return -1;
  const std::string line = screen.substr(at, screen.find('\n', at) - at);
  std::smatch m;
  if (!std::regex_search(line, m, std::regex(R"(\$(\d+)\.(\d\d))"))) return -1;
  return std::stol(m[1]) * 100 + std::stol(m[2]);
}

}  // namespace torvane::testing
