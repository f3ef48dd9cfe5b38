// Plug-ins for running the price calculation in a test: messages recorded
// as lines, results dropped (the test reads the results it is handed).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "estimating/engine.h"

namespace torvane::estimating {

struct RecordedMessages : CalcMessages {
  std::vector<std::string> lines;
  void Line(std::string_view text) override { lines.emplace_back(text); }
  void Notice(std::string_view text) override { lines.emplace_back(text); }
};

struct NoSink : ResultSink {
  void PartCosted(int, const PartWorkingSet&, const PartResults&) override {}
};

}  // namespace torvane::estimating
