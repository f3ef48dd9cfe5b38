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

// Paper is entered as stock sheets and kept as the amount they cost at the
// part's price per 1000 sheets.
TEST_F(EntryScreens, PaperSheetsAreStoredAsTheirAmount) {
  const std::string toPaper = "|||||||";
  RunScript(toPaper + "13000|");
  EXPECT_EQ(Row(12).substr(39), "   6000                3000");
  RunScript(toPaper + "13000|^");
  ASSERT_EQ(priced.size(), 1u);
  EXPECT_EQ(priced[0].actualMaterial[12].value(), 120.0f);
  RunScript(toPaper + "1{F2}^");  // the estimated amount itself
  EXPECT_EQ(priced[0].actualMaterial[12].value(), 240.0f);

  // Without a paper price no sheets can be shown: both columns stay empty,
  // and sheets typed cost nothing.
  testing::PartBlockBuilder part = EntryFixturePart();
  part.Single(1, 117, 0);
  WritePart(part);
  RunScript(toPaper + "13000|");
  EXPECT_EQ(Row(12), "1. 80# GLOSS COVER          ->");
  RunScript(toPaper + "13000|^");
  EXPECT_EQ(priced[0].actualMaterial[12].value(), 0.0f);
  RunScript(toPaper + "1{F2}^");
  EXPECT_EQ(priced[0].actualMaterial[12].value(), 240.0f);
}

// What the way through every screen leaves for pricing: each slot the
// screens cover, from the figures of the golden screens.
TEST_F(EntryScreens, TheSeriesLeavesEverySlotItCovers) {
  std::string keys;
  for (const Stretch& s : kStretches) keys += s.keys;
  RunScript(keys + "|");
  ASSERT_EQ(priced.size(), 1u);
  const CostingWorkingSet& ws = priced[0];
  auto slot = [&](int s) { return ws.actualMaterial[static_cast<std::size_t>(s)].value(); };
  EXPECT_EQ(slot(26), 12.5f);
  EXPECT_EQ(slot(27), 50.0f);
  EXPECT_EQ(slot(28), 0.0f);
  // Camera 1 size 1: 5 x 1.25 + 4 x 0.80.
  EXPECT_EQ(slot(4), static_cast<float>(double(Single(5 * 1.25)) + 4 * double(0.8f)));
  for (int s = 5; s <= 9; ++s) EXPECT_EQ(slot(s), 0.0f) << s;
  // Stripping: FLATS 3 / 2, item 3 0 / 2 (no price), GOLDENROD 0 / 7 at
  // press 7's 1.5; FILM 12 x 0.60 and 2.5 x 0.90.
  const double strippingItems = 3 * 12.5 + 2 * 1.5 * 12.5;
  const float withGoldenrod = static_cast<float>(strippingItems + 7 * 1.5 * 7);
  const float withFilm = static_cast<float>(double(withGoldenrod) + 12 * double(0.6f));
  EXPECT_EQ(slot(10), static_cast<float>(double(withFilm) + 2.5 * double(0.9f)));
  // Plates: PAPER PLATES 4 at press 3, 5 at press 7.
  EXPECT_EQ(slot(11), 4 * 6 + 5 * 8.0f);
  EXPECT_EQ(slot(12), 120.0f);
  // Ink: black 4.50 and yellow 2.90 on side 1, black 3.96 on side 2, all
  // with the 10 % surcharge of sides "B"; varnish 4.75 at 5.50.
  EXPECT_NEAR(slot(13), (4.5 * 6 + 2.9 * 13 + 3.958333 * 8) * 1.1 + 4.75 * 5.5, 1e-3);
  EXPECT_EQ(slot(14), 32.75f);
  EXPECT_EQ(slot(15), 20.0f);
  EXPECT_EQ(slot(21), 12.5f);
}

}  // namespace
}  // namespace torvane::costing::actbil::test
