/*
 * Runs pick lists in a WindowKit over a headless console: keys are scripted first, RunPickDialog
 * then consumes them, and the tests look at the returned state and result and at the cells left on
 * the screen. The fixture sets up a one-column list with its help lines, and a separate test uses
 * four columns. Several tests run the same dialog more than once, so a run's expected result
 * depends on where the one before it left the chosen item. The last test covers calls made in the
 * wrong order or with a bad item count.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/window_kit.h"

namespace torvane::kit {
namespace {

// The vector counts from 0 and the screen from 1, so rows[19] is screen row 20, whereas
// RowBytes(20) takes the screen's own number.
std::vector<std::string> TextLines(const Screen& s) {
  std::vector<std::string> lines;
  std::istringstream in(s.TextDump());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
// Returns one row of the dump as runs of "attribute in hex x cell count", left to right, whose
// counts add up to 80. The row counts from 1; the loop reads and discards the lines above it.
std::string AttributeRow(const Screen& s, int row) {
  std::istringstream in(s.AttributeDump());
  std::string line;
  for (int r = 1; r <= row; ++r) std::getline(in, line);
  return line;
}

std::vector<std::string> Items(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back("ITEM " + std::to_string(i));
  return items;
}

const Key kDown = ExtendedKey(scan::kDown);
const Key kUp = ExtendedKey(scan::kUp);

// The lookups' list window: window 1 over the whole width, sixteen lines at
// row 4, the help lines on rows 19 to 21 (Up and Down arrows are CP437 24
// and 25).
class LookupListTest : public ::testing::Test {
 protected:
  // The item given as first is chosen when the dialog starts. A failed ASSERT here leaves this
  // method only, not the test that called it.
  void Open(int count, int first = 1) {
    ASSERT_EQ(kit.OpenWindow(1, 2, 79, 25, kSingleFrame, 23, "View by Customer Name", 0, 1), 0);
    kit.PrintInWindow(1, 3, 19, 71,
                      " ENTER=Select, F1=Next Screen, F2=Prior Screen, F3=Search, <ESC>=Exit ");
    kit.PrintCentredInWindow(1, 21, 71,
                             " HOME=Top of Screen, END=Bottom of Screen, \x18 or \x19 to Scroll ");
    kit.BeginPickDialog(1, 1, 1);
    ASSERT_EQ(kit.DefinePickList(1, 4, 1, 67, 16, 1, first, count, Items(count), 64, 49, 113, 2),
              0);
  }
  void Run() { kit.RunPickDialog(1, state, result); }

  // The kit is built on the console, and screen refers into it, so the console must stay declared
  // ahead of both.
  HeadlessConsole console;
  WindowKit kit{console};
  Screen& screen = console.screen();
  // Neither -1 is a value the tests expect, so a run that sets nothing shows up as a failure.
  int state = -1;
  int result = -1;
};

TEST_F(LookupListTest, DownDownEnterTakesTheThirdItem) {
  Open(20);
  console.AddKeys({kDown, kDown, kEnterKey});
  Run();
  EXPECT_EQ(state, kPickChosen);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// F9 and the letter x neither end the run nor move the choice. Each of the four runs moves Down
// once, so the choice goes from item 1 to item 5, which the final ENTER confirms.
TEST_F(LookupListTest, CallersKeysReturnStateZeroWithTheirCode) {
  const std::vector<std::pair<Key, int>> cases = {{ExtendedKey(scan::kF1), 0x3B00},
                                                  {ExtendedKey(scan::kF2), 0x3C00},
                                                  {ExtendedKey(scan::kF3), 0x3D00},
                                                  {kEscKey, 27}};
  Open(20);
  for (const auto& [key, code] : cases) {
    console.AddKeys({kDown, ExtendedKey(scan::kF9), CharKey('x'), key});
    Run();
    EXPECT_EQ(state, 0) << code;
    EXPECT_EQ(result, code);
  }
  // The chosen item is kept from one run to the next.
  console.AddKey(kEnterKey);
  Run();
  EXPECT_EQ(result, 5);
}

// A row of window 1 (columns 2 to 79) as bytes: the side borders round
// `inside`, padded to the 76 columns between them.
std::string WindowRow(std::string inside) {
  // One blank, a border, 76 columns, a border and one blank make the 80 cells of a row. A longer
  // text would be cut at 76 without notice.
  inside.resize(76, ' ');
  return " \xb3" + inside + "\xb3 ";
}

// The list's row 4 is screen row 4, so its sixteen lines end on row 19. The help text's row 19 is
// counted inside the frame and lands on screen row 20, just below.
TEST_F(LookupListTest, ListAndHelpLinesDoNotOverlap) {
  Open(16, 2);
  console.AddKey(kEscKey);
  Run();
  const std::vector<std::string> rows = TextLines(screen);
  EXPECT_EQ(rows[0],
            " ┌────────────────────────── View by Customer Name ───────────────────────────┐");
  EXPECT_EQ(screen.RowBytes(2), WindowRow(""));
  EXPECT_EQ(screen.RowBytes(3), WindowRow(""));
  for (int i = 1; i <= 16; ++i) {
    EXPECT_EQ(screen.RowBytes(3 + i), WindowRow("ITEM " + std::to_string(i))) << "row " << 3 + i;
  }
  EXPECT_EQ(rows[19],
            " │   ENTER=Select, F1=Next Screen, F2=Prior Screen, F3=Search, <ESC>=Exit     │");
  EXPECT_EQ(screen.RowBytes(21), WindowRow(""));
  EXPECT_EQ(rows[21],
            " │         HOME=Top of Screen, END=Bottom of Screen, ↑ or ↓ to Scroll         │");
  EXPECT_EQ(rows[24],
            " └────────────────────────────────────────────────────────────────────────────┘");
  // Items in 49 (31h), the chosen one (item 2, preselected) in 64 (40h).
  EXPECT_EQ(AttributeRow(screen, 4), "07x1 17x1 31x67 17x10 07x1");
  EXPECT_EQ(AttributeRow(screen, 5), "07x1 17x1 40x67 17x10 07x1");
  // The help text's colour 71 is 47h. Its window column 3 is screen column 5, after one cell
  // outside the window, the border and two inside cells.
  EXPECT_EQ(AttributeRow(screen, 20), "07x1 17x3 47x70 17x5 07x1");
}

// With 20 items in 16 lines, End shows items 5 to 20. Sixteen Ups lead from 20 to 4, one above the
// view, which therefore scrolls by a single line to 4 to 19. Home then goes to item 1 of the whole
// list, not to the top line in view, and Up stays there.
TEST_F(LookupListTest, ScrollsToKeepTheChosenItemInView) {
  Open(20);
  console.AddKeys({ExtendedKey(scan::kEnd), kEscKey});
  Run();
  EXPECT_EQ(screen.RowBytes(4), WindowRow("ITEM 5"));
  EXPECT_EQ(screen.RowBytes(19), WindowRow("ITEM 20"));
  EXPECT_EQ(AttributeRow(screen, 19), "07x1 17x1 40x67 17x10 07x1");
  console.AddKeys(
      {kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kEnterKey});
  Run();
  EXPECT_EQ(result, 4);
  EXPECT_EQ(screen.RowBytes(4), WindowRow("ITEM 4"));
  EXPECT_EQ(screen.RowBytes(19), WindowRow("ITEM 19"));
  console.AddKeys({ExtendedKey(scan::kHome), kUp, kEnterKey});
  Run();
  EXPECT_EQ(result, 1);
}

TEST(PickDialog, ColumnsReadLeftToRightThenDown) {
  // The salesman list: 30 names of 15 characters in 4 columns, 2 blanks
  // between them; salesman 6 preselected.
  HeadlessConsole console;
  WindowKit kit(console);
  ASSERT_EQ(kit.OpenWindow(1, 2, 79, 25, kSingleFrame, 23, "View Salesmen", 0, 1), 0);
  kit.BeginPickDialog(1, 1, 1);
  std::vector<std::string> names;
  for (int i = 1; i <= 30; ++i) names.push_back("SALESMAN " + std::to_string(i));
  ASSERT_EQ(kit.DefinePickList(1, 4, 1, 15, 15, 4, 6, 30, names, 64, 49, 113, 2), 0);
  int state = 0;
  int result = 0;
  const Key right = ExtendedKey(scan::kRight);
  const Key left = ExtendedKey(scan::kLeft);
  // Each case starts from the item the case before it chose. Left and Right move by 1, Up and Down
  // by 4: 6 Down is 10, two Rights make 12, Left and Up make 7. In the last case three Lefts lead
  // from 30 to 27; Down would be 31, which does not exist, so the choice lands on 30.
  const std::vector<std::pair<std::vector<Key>, int>> cases = {
      {{kEnterKey}, 6},
      {{kDown, kEnterKey}, 10},
      {{right, right, kEnterKey}, 12},
      {{left, kUp, kEnterKey}, 7},
      {{ExtendedKey(scan::kEnd), kDown, right, kEnterKey}, 30},
      {{kUp, kUp, kDown, kDown, kEnterKey}, 30},
      {{left, left, left, kDown, kEnterKey}, 30},  // Down to the short last row
  };
  for (const auto& [keys, expected] : cases) {
    for (const Key& k : keys) console.AddKey(k);
    kit.RunPickDialog(1, state, result);
    EXPECT_EQ(state, kPickChosen);
    EXPECT_EQ(result, expected);
  }
  EXPECT_EQ(console.screen().RowBytes(4),
            WindowRow("SALESMAN 1       SALESMAN 2       SALESMAN 3       SALESMAN 4"));
  // 30 names in rows of four fill seven rows and leave two names for the eighth, on screen row 4 +
  // 7 = 11.
  EXPECT_EQ(console.screen().RowBytes(11), WindowRow("SALESMAN 29      SALESMAN 30"));
  // The chosen item in 40h, the others in 31h, places without an item in
  // the empty colour 71h; the gaps keep the window's colour.
  EXPECT_EQ(AttributeRow(console.screen(), 11),
            "07x1 17x1 31x15 17x2 40x15 17x2 71x15 17x2 71x15 17x11 07x1");
}

TEST(PickDialog, MisuseIsAKitError) {
  HeadlessConsole console;
  WindowKit kit(console);
  int state = 5;
  // Starting from 5 proves that the failed run itself writes state 0.
  int result = 5;
  kit.RunPickDialog(1, state, result);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(kit.LastError(), kiterr::kNoPickList);
  kit.BeginPickDialog(1, 1, 1);
  // Beginning the dialog does not need the window, but defining a list does: window 1 is opened
  // only after this call.
  EXPECT_EQ(kit.DefinePickList(1, 4, 1, 10, 5, 1, 1, 0, {}, 64, 49, 113, 2),
            kiterr::kWindowNotOpen);
  ASSERT_EQ(kit.OpenWindow(1, 1, 40, 10, kSingleFrame, 23, "", 0, 1), 0);
  // The count says 3 but two items are passed, and the mismatch is refused.
  EXPECT_EQ(kit.DefinePickList(1, 4, 1, 10, 5, 1, 1, 3, Items(2), 64, 49, 113, 2),
            kiterr::kBadPickList);
  // An empty list takes no ENTER; ESC still ends it.
  ASSERT_EQ(kit.DefinePickList(1, 4, 1, 10, 5, 1, 1, 0, {}, 64, 49, 113, 2), 0);
  console.AddKeys({kEnterKey, kEscKey});
  kit.RunPickDialog(1, state, result);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(result, 27);
}

}  // namespace
}  // namespace torvane::kit
