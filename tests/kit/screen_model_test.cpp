/*
 * Checks the 80 by 25 text screen as a model of cells, each a character byte and an attribute,
 * with a cursor and a current colour that printing uses. Tests print or write to it and compare
 * text dumps, attribute runs or single cells. Much of the detail concerns the pending wrap: after
 * a character in column 80 the cursor stays put, and the move to the next row waits for further
 * output. The rest covers range errors, which must change nothing, and the change reports sent to
 * a listener.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/screen.h"
#include "platform/run_error.h"
#include "support/run_error.h"

namespace torvane::kit {
namespace {

// The text dump of a screen whose only non-blank rows are given.
std::string Rows(std::initializer_list<std::pair<int, std::string>> rows) {
  // Rows not given stay empty strings, which matches the dump because it leaves out trailing
  // blanks. Row numbers start at 1, hence the - 1.
  std::string lines[kRows];
  for (const auto& [row, text] : rows) lines[row - 1] = text;
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// An attribute is background * 16 + foreground: 14 on 1 is 1Eh, 0 on 12 is C0h. The dump turns
// CP437 bytes into glyphs, so ESC shows as an arrow, while At and RowBytes still return the raw
// bytes. ESC is in column 5, after three blocks and a blank.
TEST(ScreenModel, GoldenDumpShowsGlyphsColoursAndCursor) {
  Screen screen;
  screen.Clear();
  screen.Locate(1, 1);
  screen.Color(14, 1);
  screen.Print("\xB2\xB2\xFE");
  screen.Color(7, 0);
  screen.Print(" \x1b[1m");  // a printer string from a file: shown, never sent raw
  screen.Locate(3, 10);
  screen.Color(0, 12);  // a bright background: blink is off
  screen.PrintLine("\x82t\xE9");
  screen.ShowCursor(false);

  const std::string expected = "text:\n" + Rows({{1, "▓▓■ ←[1m"}, {3, "         étΘ"}}) +
                               "attributes:\n"
                               "1Ex3 07x77\n"
                               "07x80\n"
                               "07x9 C0x3 07x68\n" +
                               [] {
                                 // Rows 4 to 25 were never printed on and keep the default colour.
                                 std::string s;
                                 for (int i = 4; i <= kRows; ++i) s += "07x80\n";
                                 return s;
                               }() +
                               "cursor 4,1 hidden\n";
  EXPECT_EQ(screen.Dump(), expected);
  EXPECT_EQ(screen.At(1, 5).ch, 0x1B);
  EXPECT_EQ(screen.RowBytes(3).substr(9, 3), "\x82t\xE9");
}

// From column 78, ABC fills row 3 and DE goes to row 4. F follows in column 3, which leaves the
// cursor in column 4.
TEST(ScreenModel, PrintWrapsAtColumn80AndLeavesTheLineOpen) {
  Screen screen;
  screen.Locate(3, 78);
  screen.Print("ABCDE");
  screen.Print("F");
  EXPECT_EQ(screen.TextDump(), Rows({{3, std::string(77, ' ') + "ABC"}, {4, "DEF"}}));
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 4);

  // 80 characters and a line end make one new row, not two.
  screen.Locate(10, 1);
  screen.PrintLine(std::string(80, 'x'));
  screen.Print("y");
  EXPECT_EQ(screen.RowBytes(11).substr(0, 2), "y ");
}

TEST(ScreenModel, Row25FillsWithoutScrollingUntilTheNextCharacter) {
  Screen screen;
  screen.Locate(1, 1);
  screen.Print("TOP");
  screen.Locate(2, 1);
  screen.Print("SECOND");
  screen.Color(7, 1);
  screen.Locate(25, 1);
  screen.Print(std::string(80, 'A'));
  // The bottom-right cell is filled and nothing has moved.
  EXPECT_EQ(screen.TextDump(), Rows({{1, "TOP"}, {2, "SECOND"}, {25, std::string(80, 'A')}}));
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 80);

  // Writing past column 80 on row 25 scrolls one row; the new row is blank
  // in the current colour.
  screen.Print("B");
  EXPECT_EQ(screen.TextDump(), Rows({{1, "SECOND"}, {24, std::string(80, 'A')}, {25, "B"}}));
  EXPECT_EQ(screen.At(25, 2).attribute, 0x17);
  // Row 24 now holds the A row, printed in 7 on 1, or 17h. Row 23 is the former row 24, which
  // still has the default colour because scrolling moves attributes along with the text.
  EXPECT_EQ(screen.At(24, 2).attribute, 0x17);
  EXPECT_EQ(screen.At(23, 2).attribute, kDefaultAttribute);
  EXPECT_EQ(screen.CursorColumn(), 2);

  // A line end on row 25 scrolls too.
  screen.PrintLine("C");
  EXPECT_EQ(screen.TextDump(), Rows({{23, std::string(80, 'A')}, {24, "BC"}}));
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);

  // Locate drops a pending wrap: no scroll.
  screen.Locate(25, 80);
  // Z in the bottom-right cell leaves a wrap pending, which would scroll on the next character if
  // Locate did not cancel it.
  screen.Print("Z");
  screen.Locate(25, 1);
  screen.Print("Q");
  EXPECT_EQ(screen.RowBytes(24).substr(0, 2), "BC");
  EXPECT_EQ(screen.RowBytes(25).substr(0, 1), "Q");
}

TEST(ScreenModel, ClearUsesTheCurrentBackground) {
  Screen screen;
  screen.Print("junk");
  screen.Color(15, 1);
  screen.Clear();
  for (int row = 1; row <= kRows; ++row) {
    // Each line of the dump is the six bytes "1Fx80" and a line end, so row n starts at (n - 1) *
    // 6.
    EXPECT_EQ(screen.AttributeDump().substr((row - 1) * 6, 6), "1Fx80\n");
  }
  EXPECT_EQ(screen.At(1, 1), (Cell{' ', 0x1F}));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  // A foreground of 16-31 sets the top bit: a bright background.
  screen.Color(17, 1);
  // 17 is 16 + 1: the 1 gives the foreground, the 16 becomes 80h, and background 1 adds 10h,
  // together 91h.
  EXPECT_EQ(screen.Attribute(), 0x91);
}

TEST(ScreenModel, OutOfRangePositionsAndColoursAreIllegalFunctionCalls) {
  Screen screen;
  struct Bad {
    int row, column;
  };
  // Each limit is tried one step outside: rows run from 1 to 25, columns 1 to 80, foregrounds 0 to
  // 31 and backgrounds 0 to 15.
  for (Bad b : {Bad{0, 1}, Bad{26, 1}, Bad{1, 0}, Bad{1, 81}}) {
    SCOPED_TRACE(::testing::Message() << b.row << "," << b.column);
    EXPECT_RUN_ERROR(screen.Locate(b.row, b.column), err::kIllegalFunctionCall);
  }
  for (auto [fg, bg] : {std::pair{-1, 0}, {32, 0}, {0, 16}, {0, -1}}) {
    EXPECT_THROW(screen.Color(fg, bg), RunError) << fg << "," << bg;
  }
  EXPECT_THROW(screen.At(26, 1), RunError);
  EXPECT_THROW(screen.Put(1, 81, Cell{}), RunError);
  // Nothing changed.
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.Attribute(), kDefaultAttribute);
}

TEST(ScreenModel, WriteCutsAtColumn80AndLeavesTheCursor) {
  Screen screen;
  screen.Locate(5, 5);
  // Columns 76 to 80 hold five characters, so f and g are dropped. Unlike Print, Write does not
  // carry them over to the next row.
  screen.Write(2, 76, "abcdefg", 0x4E);
  EXPECT_EQ(screen.RowBytes(2).substr(75), "abcde");
  EXPECT_EQ(screen.RowBytes(3), std::string(80, ' '));
  EXPECT_EQ(screen.At(2, 80), (Cell{'e', 0x4E}));
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 5);
}

// Locate counts as a change just as Print does. Batches nest: closing the inner one reports
// nothing, and the outer one sends a single report for its 81 changes. A batch without changes
// stays silent.
TEST(ScreenModel, ListenerHearsEachChangeAndABatchOnce) {
  struct Counter : Screen::Listener {
    int calls = 0;
    void ScreenChanged(const Screen&) override { ++calls; }
  } counter;
  Screen screen;
  screen.SetListener(&counter);
  screen.Print("a");
  screen.Locate(2, 2);
  EXPECT_EQ(counter.calls, 2);
  {
    Screen::Batch outer(screen);
    for (int column = 1; column <= 80; ++column) screen.Put(1, column, Cell{'-', 0x07});
    {
      Screen::Batch inner(screen);
      screen.Print("x");
    }
    EXPECT_EQ(counter.calls, 2);
  }
  EXPECT_EQ(counter.calls, 3);
  { Screen::Batch idle(screen); }
  EXPECT_EQ(counter.calls, 3);
}

}  // namespace
}  // namespace torvane::kit
