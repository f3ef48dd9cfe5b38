// Every #include under src/ keeps the layer order, and the check itself
// catches each kind of wrong include in a small fixture tree.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "include_layers.h"

namespace torvane::testing {
namespace {

// Writes one line of text per violation, so a clean tree gives "" and a failed comparison prints
// the place and reason of each wrong include.
std::string Listing(const std::vector<IncludeViolation>& found) {
  std::ostringstream out;
  for (const IncludeViolation& v : found) {
    out << v.file << ":" << v.line << ": \"" << v.include << "\": " << v.why << "\n";
  }
  return out.str();
}

TEST(Layers, EveryIncludeOfTheTreeKeepsTheOrder) {
  // Comparing the text with "" rather than a count lets the failure message name the offending
  // lines themselves.
  EXPECT_EQ(Listing(FindLayerViolations(std::filesystem::path(TORVANE_SOURCE_DIR) / "src")), "");
}

TEST(Layers, TheCheckCatchesEachWrongIncludeOfTheFixture) {
  const auto fixture = std::filesystem::path(TORVANE_SOURCE_DIR) / "tests/layers/fixture/src";
  // The comparison is exact, so the order of the violations and their line numbers count too. The
  // entries stand in order of file path, and adding a line above a wrong include in the fixture
  // changes the number expected here.
  EXPECT_EQ(Listing(FindLayerViolations(fixture)),
            "customers/roster.cpp:2: \"roster.h\": names no folder of src/\n"
            "documents/job_file.cpp:3: \"estimating/programs/price_screen.h\": program files of "
            "estimating are included only by their own programs\n"
            "estimating/engine_side.cpp:3: \"estimating/programs/calckav.h\": program files of "
            "estimating are included only by their own programs\n"
            "kit/upward.h:7: \"shared/session.h\": kit may not use shared\n"
            "schedule/sideways.cpp:2: \"costing/postings.h\": schedule may not use costing\n"
            "standins/kavmenu.cpp:3: \"estimating/programs/kavstart.h\": program files of "
            "estimating are included only by their own programs\n");
}

}  // namespace
}  // namespace torvane::testing
