// Expected screens of the error and printer-error screens, which are mostly
// empty: a text dump with the given rows and every other row empty.
#pragma once

#include <map>
#include <string>

#include "kit/screen.h"

namespace torvane::testing {

inline std::string Rows(const std::map<int, std::string>& rows) {
  std::string out;
  for (int row = 1; row <= kit::kRows; ++row) {
    const auto it = rows.find(row);
    if (it != rows.end()) out += it->second;
    out += '\n';
  }
  return out;
}

}  // namespace torvane::testing
