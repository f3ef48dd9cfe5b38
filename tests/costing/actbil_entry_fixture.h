// The part and the shop's rates the entry-screen tests run on, written at
// this file's own offsets and positions: job 5120, two sides (press 3 and
// press 7), four colours on side 1 and black only on side 2, two camera
// operations (the second with all three size names blank), stripping items
// and materials, plates, varnish on both sides, bindery in slots 1, 2 and 8.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "actbil_test_util.h"
#include "costing/actbil_entry.h"
#include "costing/actbil_entry_navigation.h"
#include "support/rate_fixtures.h"

namespace torvane::costing::actbil::test {

inline constexpr float kEntryJob = 5120;

// The fixture part as a builder, for tests that change a field first.
testing::PartBlockBuilder EntryFixturePart();

// CostingExtension values at their own positions.
class ExtensionWriter {
 public:
  explicit ExtensionWriter(SharedBlock& block) : b_(block) {}
  ExtensionWriter& Single(std::size_t position, float value);
  ExtensionWriter& Int16(std::size_t position, std::int16_t value);
  ExtensionWriter& Text(std::size_t position, std::string_view text);

 private:
  SharedBlock& b_;
};

// The fixture's rates and names in the block.
void WriteEntryFixtureRates(SharedBlock& block);

// A key script: characters as typed, "|" ENTER, "^" ESC, and "{F1}",
// "{F2}", "{F5}", "{F9}" the function keys.
std::vector<kit::Key> Script(std::string_view keys);

// ACTBIL up to the entry screens of job 5120 (screen 1 waiting for the
// section answer), the screens run for real; the trace records screens
// ("outside work", "camera 1.1", ...) and rules ("rule 2").
class EntryScreensTest : public ActbilTest {
 protected:
  EntryScreensTest();

  // Writes the job file with `part` as its only part.
  void WritePart(const testing::PartBlockBuilder& part);
  // The start keys, then `keys` (a Script); runs until the program waits
  // for a key the script no longer holds.
  void RunScript(std::string_view keys);

  std::vector<std::string> trace;
};

}  // namespace torvane::costing::actbil::test
