// The way through the entry screens: key scripts in, the screens shown and
// the rules applied out, on the fixture part and on variants of it; and
// what the ways leave in the material slots.

#include <gtest/gtest.h>

#include <functional>

#include "actbil_entry_fixture.h"

namespace torvane::costing::actbil::test {
namespace {

using testing::PartBlockBuilder;

class EntryNavigation : public EntryScreensTest {
 protected:
  // The trace joined, and "=> priced" when the series ended in pricing.
  std::string Way() {
    std::string out;
    for (const std::string& step : trace) out += (out.empty() ? "" : ", ") + step;
    if (!priced.empty()) out += " => priced";
    return out;
  }
  const CostingWorkingSet& Priced() {
    EXPECT_EQ(priced.size(), 1u);
    return priced.front();
  }
  static float Slot(const CostingWorkingSet& ws, int s) {
    return ws.actualMaterial[static_cast<std::size_t>(s)].value();
  }
};

// The fixture's full way by ENTER alone: camera 1 (sizes 1 and 2; size 3
// and operation 2 have no screen), stripping, materials 1 and 3,
// platemaking, paper, both ink sides, varnish, both bindery pages.
constexpr const char* kToStripping = "outside work, camera 1.1, camera 1.2, rule 1, stripping";
constexpr const char* kToPlates =
    "outside work, camera 1.1, camera 1.2, rule 1, stripping, stripping material 1, "
    "stripping material 3, rule 2, platemaking";
constexpr const char* kPlatesToBindery =
    "rule 3, paper, ink 1, ink 2, rule 4, varnish, rule 5, bindery 1";

std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

TEST_F(EntryNavigation, EveryMoveOfTheTable) {
  struct Case {
    const char* what;
    const char* keys;
    std::string way;
  } cases[] = {
      {"ENTER all the way", "|||||||||||||",
       Join({kToPlates, kPlatesToBindery, "bindery 2 => priced"})},
      {"ESC on screen 1", "^", "outside work, rule 1, rule 2, rule 3, rule 4, rule 5 => priced"},
      {"F5 on screen 1", "{F5}", "outside work => priced"},
      {"F1, F2 and F9 alone are ENTER (F9 ends the camera screens)", "{F9}{F1}{F2}{F9}",
       "outside work, camera 1.1, camera 1.2, rule 1, stripping, stripping material 1"},
      {"ESC on a camera screen", "||^",
       "outside work, camera 1.1, camera 1.2, rule 1, rule 2, rule 3, rule 4, rule 5 => priced"},
      {"F9 on a camera screen", "|{F9}^",
       "outside work, camera 1.1, rule 1, stripping, rule 2, rule 3, rule 4, rule 5 => priced"},
      {"F5 through the camera sizes back to screen 1", "||{F5}{F5}{F5}",
       "outside work, camera 1.1, camera 1.2, camera 1.1, outside work => priced"},
      {"F5 on stripping: the camera screens from the start", "|||{F5}",
       Join({kToStripping, "camera 1.1"})},
      {"F5 and ESC on a stripping material", "|||||{F5}^",
       Join({kToStripping, "stripping material 1", "stripping material 3", "stripping",
             "rule 2, rule 3, rule 4, rule 5 => priced"})},
      {"F5 on platemaking applies rule 3", "||||||{F5}", Join({kToPlates, "rule 3, camera 1.1"})},
      {"ESC on platemaking", "||||||^", Join({kToPlates, "rule 3, rule 4, rule 5 => priced"})},
      {"F5 and ESC on paper", "|||||||{F5}|^",
       Join({kToPlates, "rule 3, paper, platemaking, rule 3, paper, rule 4, rule 5 => priced"})},
      {"F5 on ink side 2 goes to paper; ESC on ink", "|||||||||{F5}|^",
       Join({kToPlates, "rule 3, paper, ink 1, ink 2, paper, ink 1, rule 4, rule 5 => priced"})},
      {"F5 on varnish: ink from side 1; ESC on varnish", "||||||||||{F5}||^",
       Join({kToPlates,
             "rule 3, paper, ink 1, ink 2, rule 4, varnish, ink 1, ink 2, rule 4, varnish, "
             "rule 5 => priced"})},
      {"F5 on bindery 1 goes to paper", "|||||||||||{F5}",
       Join({kToPlates, kPlatesToBindery, "paper"})},
      {"F5 on bindery 2, ESC on bindery 1", "||||||||||||{F5}^",
       Join({kToPlates, kPlatesToBindery, "bindery 2, bindery 1 => priced"})},
      {"ESC on bindery 2", "||||||||||||^",
       Join({kToPlates, kPlatesToBindery, "bindery 2 => priced"})},
  };
  for (const Case& c : cases) {
    RunScript(c.keys);
    EXPECT_EQ(Way(), c.way) << c.what;
  }
}

// Screens that do not apply are passed over as after ENTER, with the rules
// of that step.
TEST_F(EntryNavigation, ScreensThatDoNotApplyArePassedOver) {
  struct Case {
    const char* what;
    std::function<void(PartBlockBuilder&, SharedBlock&)> change;
    const char* keys;
    std::string way;
  } cases[] = {
      {"no side 2 ink and no varnish",
       [](PartBlockBuilder& p, SharedBlock&) { p.Text(3, 92, "", 2).Text(2, 214, "B ", 2); },
       "|||||||||", Join({kToPlates, "rule 3, paper, ink 1, rule 4, rule 5, bindery 1"})},
      {"no camera screen at all: F5 on stripping comes back through rule 1",
       [](PartBlockBuilder&, SharedBlock& b) { ExtensionWriter(b).Text(956 + 4, ""); }, "|{F5}",
       "outside work, rule 1, stripping, rule 1, stripping"},
      {"no stripping material: rule 2 straight after stripping",
       [](PartBlockBuilder&, SharedBlock& b) {
         ExtensionWriter(b).Text(3856 + 4, std::string(15, ' ')).Text(3856 + 12, "");
       },
       "||||", Join({kToStripping, "rule 2, platemaking"})},
      {"a side with colours only is shown",
       [](PartBlockBuilder& p, SharedBlock&) { p.Text(3, 92, "", 2).Int16(3, 96, 1); }, "|||||||||",
       Join({kToPlates, "rule 3, paper, ink 1, ink 2"})},
  };
  for (const Case& c : cases) {
    PartBlockBuilder part = EntryFixturePart();
    c.change(part, t.block());
    WritePart(part);
    RunScript(c.keys);
    EXPECT_EQ(Way(), c.way) << c.what;
    WriteEntryFixtureRates(t.block());
  }
}

// F5 on size 1 of a later operation restarts at size 1 of the operation
// before it; when that operation has no screen the current one comes again.
TEST_F(EntryNavigation, F5OnALaterOperationWithTheOneBeforePassedOver) {
  ExtensionWriter(t.block())
      .Text(956 + 4 * 3, "PROOFS")
      .Text(984 + 4 * (3 + 7 * 1), "8 X 10")
      .Single(1096 + 4 * (3 + 7 * (1 + 4 * 1)), 8);
  RunScript("|||{F5}{F5}");
  // Operation 2 is named but has no size: camera 3.1 again, twice.
  EXPECT_EQ(Way(), "outside work, camera 1.1, camera 1.2, camera 3.1, camera 3.1, camera 3.1");

  ExtensionWriter(t.block()).Text(956 + 4 * 2, "");  // operation 2 without a name
  RunScript("|||{F5}");
  EXPECT_EQ(Way(), "outside work, camera 1.1, camera 1.2, camera 3.1, camera 3.1");

  // Operation 2 with a screen: back to its size 1.
  ExtensionWriter(t.block()).Text(956 + 4 * 2, "HALFTONES").Text(984 + 4 * (2 + 7 * 1), "5 X 7");
  RunScript("||||{F5}");
  EXPECT_EQ(Way(), "outside work, camera 1.1, camera 1.2, camera 2.1, camera 3.1, camera 2.1");
}

// ESC on screen 1 works every rule out from the quantities as they stand
// (none yet), so the amounts of an earlier costing in slots 4 to 11 and 13
// are gone; F5 on screen 1 leaves them as loaded.  Slots 12 and 14 to 28
// have no rule.
TEST_F(EntryNavigation, EscAndF5OnScreenOneAndTheLoadedAmounts) {
  RunScript("^");
  const CostingWorkingSet& escaped = Priced();
  for (int s = 4; s <= 11; ++s) EXPECT_EQ(Slot(escaped, s), 0.0f) << s;
  EXPECT_EQ(Slot(escaped, 13), 0.0f);
  EXPECT_EQ(Slot(escaped, 14), 30.0f);

  RunScript("{F5}");
  const CostingWorkingSet& kept = Priced();
  EXPECT_EQ(Slot(kept, 4), 9.99f);
  EXPECT_EQ(Slot(kept, 13), 55.55f);
  EXPECT_EQ(Slot(kept, 14), 30.0f);
}

// Leaving the ink step again after the varnish step was left: rule 4 starts
// slot 13 afresh, so the varnish is in it once.
TEST_F(EntryNavigation, TheVarnishIsCountedOnceWhenTheInkStepIsLeftAgain) {
  // Black ink of side 1: 2 lb; varnish copied (4.75 lb); on to bindery 1,
  // back to paper, through the ink twice more, then ESC on bindery 1.
  RunScript("||||||||12|||1{F2}|{F5}|||{F5}|||^");
  EXPECT_EQ(Way(), Join({kToPlates,
                         "rule 3, paper, ink 1, ink 2, rule 4, varnish, rule 5, bindery 1, paper, "
                         "ink 1, ink 2, rule 4, varnish, ink 1, ink 2, rule 4, varnish, rule 5, "
                         "bindery 1 => priced"}));
  // 2 lb at 6.00 with the 10 % surcharge of sides "B", then 4.75 lb at 5.50.
  const float ink = static_cast<float>(2 * 6 * 1.1);
  const float expected = static_cast<float>(double(ink) + 4.75 * 5.5);
  EXPECT_EQ(Slot(Priced(), 13), expected);
}

// "2" on the second bindery page is bindery slot 8 (slot 21); without an
// operation in slot 8 it is refused and nothing changes.
TEST_F(EntryNavigation, TwoOnTheSecondBinderyPageIsBinderySlotEight) {
  RunScript("||||||||||||27.5||");
  EXPECT_EQ(Slot(Priced(), 21), 7.5f);
  EXPECT_EQ(Slot(Priced(), 15), 0.0f);

  PartBlockBuilder part = EntryFixturePart();
  part.Int16(5, 28, 0);
  WritePart(part);
  RunScript("||||||||||||2");
  // Refused: the section prompt again, not the value field.
  EXPECT_EQ(Row(23), "  NUMBER = CHANGE, <ENTER>=NEXT, F5=PREVIOUS, <ESC>=Exit----->\xB2");
  EXPECT_EQ(Row(12), "");
  RunScript("||||||||||||27.5||");
  EXPECT_EQ(Slot(Priced(), 21), 0.0f);
  for (int s = 14; s <= 25; ++s) {
    EXPECT_EQ(Slot(Priced(), s), s == 14 ? 30.0f : 0.0f) << s;
  }
}

// A side with colours but a blank black code: row 13 stays empty and
// number 1 is refused.
TEST_F(EntryNavigation, ColoursWithoutBlackShowAnEmptyRowThirteenAndRefuseOne) {
  PartBlockBuilder part = EntryFixturePart();
  part.Text(3, 90, "", 2);
  WritePart(part);
  RunScript("||||||||1");
  EXPECT_EQ(Row(9).substr(0, 20), " POUNDS INK - SIDE 1");
  EXPECT_EQ(Row(13), "");
  EXPECT_EQ(Row(14).substr(0, 15), "2. YELLOW  --->");
  EXPECT_EQ(Row(23), "  NUMBER = CHANGE, <ENTER>=NEXT, F5=PREVIOUS, <ESC>=Exit----->\xB2");
}

}  // namespace
}  // namespace torvane::costing::actbil::test
