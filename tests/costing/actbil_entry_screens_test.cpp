// The entry screens as the operator sees them, on the fixture part: each
// kind of screen after a typed figure and an F2, with the figures drawn
// again, and what the series leaves for pricing.

#include <gtest/gtest.h>

#include "actbil_entry_fixture.h"
#include "support/golden.h"

namespace torvane::costing::actbil::test {
namespace {

using testing::ExpectGolden;

// The way through every screen, one stretch per golden: the run stops where
// the stretch ends, waiting at the screen's section prompt.
struct Stretch {
  const char* golden;
  const char* keys;
};
constexpr Stretch kStretches[] = {
    // Outside work typed, extra charges copied (2 x 25.00).
    {"entry_outside_work.screen", "112.5|2{F2}"},
    // Delivery chosen: the value field waits under the F2 prompt.
    {"entry_value_field.screen", "3"},
    {"entry_camera.screen",
     "|" /* delivery unchanged */ "|15|2{F2}"},
    // Size 2, then the rest passed over: stripping.  Side one typed, side
    // two copied; an item without a name takes a value all the same.
    {"entry_stripping.screen", "||13|{F2}4{F2}7|3|2|"},
    {"entry_stripping_material.screen", "|1{F2}22.5|"},
    // Material 3, then platemaking (flag 20 set: the estimate once).
    {"entry_platemaking.screen", "||1{F2}5|2|{F2}"},
    {"entry_paper.screen", "|13000|"},
    {"entry_ink_side_1.screen", "|14.5|2{F2}"},
    {"entry_ink_side_2.screen", "|1{F2}"},
    {"entry_varnish.screen", "|1{F2}"},
    {"entry_bindery_1.screen", "|132.75|2{F2}"},
    {"entry_bindery_2.screen", "|2{F2}"},
};

class EntryScreens : public EntryScreensTest {};

TEST_F(EntryScreens, EveryKindOfScreenWithATypedAndACopiedFigure) {
  std::string keys;
  for (const Stretch& s : kStretches) {
    keys += s.keys;
    RunScript(keys);
    ExpectGolden(s.golden, t.screen().Dump());
  }
}

}  // namespace
}  // namespace torvane::costing::actbil::test
