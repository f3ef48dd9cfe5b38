/*
 * Runs WindowKit against a HeadlessConsole and compares the resulting cells, colours and cursor
 * with exact expected values. Keys are queued on the console before the call that reads them,
 * since that call takes them without returning to the test. Where a test leaves the queue short,
 * ScriptExhausted breaks out of the wait with the box or field still drawn, and the test then
 * inspects that half-finished screen. Text is checked through TextDump or RowBytes, and colours
 * through AttributeDump.
 */
#include "kit/window_kit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit/headless.h"

namespace torvane::kit {
namespace {

// The newline that ends the last row adds no extra element, so a dump of 25 rows gives 25 strings
// and row r is at index r - 1.
std::vector<std::string> Lines(const std::string& dump) {
  std::vector<std::string> lines;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Rows `first` to `last` (1-based) of the text dump.
std::vector<std::string> TextRows(const Screen& s, int first, int last) {
  // The dump leaves off trailing blanks, so an empty row is expected as "". RowBytes, used further
  // down, keeps all 80 cells as raw character codes.
  const std::vector<std::string> all = Lines(s.TextDump());
  // The end iterator is one past the last row: rows 2 to 7 are elements 1 to 6. Nothing checks the
  // range, so both rows must lie on the screen.
  return {all.begin() + first - 1, all.begin() + last};
}
// A row reads as runs of a hex attribute and a cell count, from left to right. "07x1 17x29 07x50"
// is one cell of 07h, 29 of 17h and 50 of 07h, and the counts add up to 80.
std::string AttributeRow(const Screen& s, int row) { return Lines(s.AttributeDump())[row - 1]; }

// A busy screen: every row different, two colours, the cursor placed.
void FillScreen(Screen& s) {
  // Rows 1 to 25 are filled with B to Z, so a row restored in the wrong place shows up in the
  // comparison.
  for (int r = 1; r <= kRows; ++r) {
    s.SetAttribute(r % 2 ? 0x1E : 0x07);
    std::string text(kColumns, static_cast<char>('A' + r % 26));
    text[0] = static_cast<char>(178);
    s.Write(r, 1, text, s.Attribute());
  }
  s.Locate(7, 33);
}

// Members are built in the order declared, so console must stay first: kit is constructed from it
// and screen refers into it. Each test gets its own set.
class WindowKitTest : public ::testing::Test {
 protected:
  HeadlessConsole console;
  WindowKit kit{console};
  Screen& screen = console.screen();
};

TEST_F(WindowKitTest, OpenAndCloseLeaveTheScreenAsItWas) {
  FillScreen(screen);
  screen.ShowCursor(false);
  const std::string before = screen.Dump();
  // The rectangle is given as top row, left column, right column, bottom row: here rows 3 to 12
  // and columns 10 to 50.
  ASSERT_EQ(kit.OpenWindow(3, 10, 50, 12, kSingleFrame, 0x17, "Outer", 0, 1), 0);
  kit.PrintInWindow(1, 2, 2, 0x47, "inside the outer window");
  const std::string withOuter = screen.Dump();
  // The inner window overlaps the outer one in rows 8 to 12, columns 40 to 50, and covers the
  // filled screen elsewhere. Closing it must therefore bring back cells of both.
  ASSERT_EQ(kit.OpenWindow(8, 40, 70, 20, kDoubleFrame, 0x71, "Inner", 0, 2), 0);
  kit.SetWindowCursor(2, 5, 3);  // moves the screen cursor
  EXPECT_NE(screen.Dump(), withOuter);
  EXPECT_EQ(kit.CloseTopWindow(), 0);
  EXPECT_EQ(screen.Dump(), withOuter);
  EXPECT_EQ(kit.CloseTopWindow(), 0);
  EXPECT_EQ(screen.Dump(), before);
  // With the stack empty, a further close reports an error code.
  EXPECT_EQ(kit.CloseTopWindow(), kiterr::kNoWindowOpen);
}

TEST_F(WindowKitTest, DoubleFrameWithTitleAndFill) {
  // The frame has 27 cells between its corners and the title takes 20 with a blank on each side.
  // Of the 7 left over, 3 go before the title and 4 after it. Attribute 23 is 17h in the dump.
  ASSERT_EQ(kit.OpenWindow(2, 2, 30, 6, kDoubleFrame, 23, "Output Information", 0, 2), 0);
  EXPECT_EQ(TextRows(screen, 1, 7),
            (std::vector<std::string>{
                "", " ╔═══ Output Information ════╗", " ║                           ║",
                " ║                           ║", " ║                           ║",
                " ╚═══════════════════════════╝", ""}));
  EXPECT_EQ(AttributeRow(screen, 1), "07x80");
  for (int row = 2; row <= 6; ++row) EXPECT_EQ(AttributeRow(screen, row), "07x1 17x29 07x50");
}

TEST_F(WindowKitTest, SingleFrameTextAndCentringPlacement) {
  // Text rows and columns count from the first cell inside the frame; a
  // line may go into the bottom border but never outside the window.
  ASSERT_EQ(kit.OpenWindow(2, 2, 21, 6, kSingleFrame, 0x17, "", 0, 1), 0);
  kit.PrintInWindow(1, 1, 1, 0x17, "A");
  // The column comes before the row. Column 15 of an interior 18 wide leaves 4 cells, so only "cut
  // " is printed and the frame's right side at screen column 21 keeps its own colour, as the 47x4
  // 17x1 runs below show.
  kit.PrintInWindow(1, 15, 2, 0x47, "cut at the frame");
  // 18 - 3 leaves 15 blanks, 7 before the text and 8 after. Row 4 in the next call is the bottom
  // border, as the interior has 3 rows.
  kit.PrintCentredInWindow(1, 3, 0x17, "mid");
  kit.PrintCentredInWindow(1, 4, 0x17, "ESC=Exit");
  EXPECT_EQ(TextRows(screen, 2, 7),
            (std::vector<std::string>{" ┌──────────────────┐", " │A                 │",
                                      " │              cut │", " │       mid        │",
                                      " └─────ESC=Exit─────┘", ""}));
  EXPECT_EQ(AttributeRow(screen, 4), "07x1 17x15 47x4 17x1 07x59");
  EXPECT_EQ(kit.PrintInWindow(3, 1, 1, 0x17, "x"), kiterr::kWindowNotOpen);
}

TEST_F(WindowKitTest, RejectsRectanglesOffTheScreen) {
  EXPECT_EQ(kit.OpenWindow(0, 1, 10, 5, kSingleFrame, 7, "", 0, 1), kiterr::kBadRectangle);
  EXPECT_EQ(kit.OpenWindow(1, 1, 81, 5, kSingleFrame, 7, "", 0, 1), kiterr::kBadRectangle);
  // Top and bottom are both row 5: a window one row high has no room for a frame.
  EXPECT_EQ(kit.OpenWindow(5, 1, 10, 5, kSingleFrame, 7, "", 0, 1), kiterr::kBadRectangle);
  EXPECT_EQ(kit.OpenWindow(1, 1, 10, 5, 3, 7, "", 0, 1), kiterr::kBadFrame);
  EXPECT_EQ(kit.OpenWindow(1, 1, 10, 5, kSingleFrame, 7, "", 0, 0), kiterr::kBadWindowNumber);
  // A refused call must draw nothing, so the screen is still 25 empty rows.
  EXPECT_EQ(screen.TextDump(), std::string(25, '\n'));
  EXPECT_EQ(kit.LastError(), kiterr::kBadWindowNumber);
}

TEST_F(WindowKitTest, KitErrorsAreShownWhenTheOptionIsSet) {
  kit.SetKitOption(kOptionShowErrors, 1);
  const std::string before = screen.Dump();
  try {
    // The box waits for a key and none is queued, so the call must end in ScriptExhausted. A
    // normal return would mean that no box was shown.
    kit.PrintInWindow(4, 1, 1, 0x17, "x");
    FAIL() << "the error box did not wait for a key";
  } catch (const ScriptExhausted&) {
  }
  EXPECT_NE(screen.TextDump().find("Window kit error 3: window not open"), std::string::npos)
      << screen.TextDump();

  // The option belongs to one kit, so a second kit on its own console still has it off. The queued
  // Enter would be used up if a box appeared.
  HeadlessConsole quiet;
  WindowKit quietKit(quiet);
  quiet.AddKey(kEnterKey);
  kit.ResetWindowMap();
  EXPECT_EQ(quietKit.PrintInWindow(4, 1, 1, 0x17, "x"), kiterr::kWindowNotOpen);
  EXPECT_EQ(quiet.KeysLeft(), 1u);  // option off: nothing shown, no key taken
}

TEST_F(WindowKitTest, VideoModeFollowsSettingsAndTerminal) {
  EXPECT_EQ(kit.GetVideoInfo().mode, 3);
  EXPECT_EQ(kit.GetVideoInfo().columns, 80);
  EXPECT_EQ(kit.GetVideoInfo().rows, 25);
  // The console changes after the kit was built, so the mode has to follow the console's current
  // state.
  console.SetMonochrome(true);
  EXPECT_EQ(kit.GetVideoInfo().mode, 7);
  HeadlessConsole colour;
  // The second constructor argument gives mode 7 even on a console that was not set to monochrome.
  EXPECT_EQ(WindowKit(colour, true).GetVideoInfo().mode, 7);
}

TEST_F(WindowKitTest, MonochromeModeMapsTheKitsColours) {
  kit.SetMonochromeMode(1);
  ASSERT_EQ(kit.OpenWindow(1, 1, 10, 3, kSingleFrame, 23, "", 0, 1), 0);
  kit.PrintInWindow(1, 1, 1, 0x0E, "bright");  // yellow on black
  kit.PrintInWindow(1, 7, 1, 0x04, "n");       // red on black
  // From the left: the frame in 70h (mapped from 17h), six cells of "bright" in 0Fh, "n" in 07h,
  // then the last interior cell and the frame in 70h.
  EXPECT_EQ(AttributeRow(screen, 2), "70x1 0Fx6 07x1 70x2 07x70");
  EXPECT_EQ(AttributeRow(screen, 1), "70x10 07x70");
}

// EditWindowField at window 2, column 3, row 2 (screen row 4, column 5),
// the field shown in 20h while edited.
struct EditCase {
  const char* name;
  // The last key must be the one that ends the edit, because the test compares it with the
  // reported ending key and expects none left over.
  std::vector<Key> keys;
  // Empty sets no list. Otherwise a character outside the list is dropped and the cursor stays
  // where it is.
  std::string allowed;
  std::string text;  // after the edit
  int state;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from WindowKitTest.
class EditWindowFieldTest : public WindowKitTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditWindowFieldTest, EndsWithTheKeyAndState) {
  const EditCase& c = GetParam();
  ASSERT_EQ(kit.OpenWindow(2, 2, 30, 8, kSingleFrame, 0x17, "", 0, 2), 0);
  kit.SetWindowCursor(2, 3, 2);
  for (const Key& k : c.keys) console.AddKey(k);
  std::string text = "abcd";
  Key ending;
  int state = 9;
  ASSERT_EQ(kit.EditWindowField(2, text, 0, 0x2020, 0x4000, c.allowed, ending, state), 0);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(state, c.state);
  EXPECT_EQ(ending, c.keys.back());
  EXPECT_EQ(console.KeysLeft(), 0u);
  // The field is drawn again in the window's colour once the edit ends.
  EXPECT_EQ(screen.RowBytes(4).substr(4, 4), c.text);
  EXPECT_EQ(AttributeRow(screen, 4), "07x1 17x29 07x50");
}

const Key kF1 = ExtendedKey(scan::kF1);
const Key kLeft = ExtendedKey(scan::kLeft);

// The expected texts all start from "abcd" with the cursor on the a. In the overwrite case the
// cursor stays on the fourth place, so 5 replaces 4 and gives "1235". End goes to the d, and
// Backspace blanks the c without closing the gap. Right then Delete removes the b and gives "acd "
// with a blank filled in at the end, then Left and Z change the a. The lambda makes each name part
// of a test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditWindowFieldTest,
    ::testing::Values(
        EditCase{"Tab", {CharKey('x'), kTabKey}, "", "xbcd", kEditKeyHandedBack},
        EditCase{"Esc", {kEscKey}, "", "abcd", kEditKeyHandedBack},
        EditCase{"F1", {kF1}, "", "abcd", kEditKeyHandedBack},
        EditCase{"PgDn", {ExtendedKey(scan::kPgDn)}, "", "abcd", kEditKeyHandedBack},
        EditCase{"PgUp", {ExtendedKey(scan::kPgUp)}, "", "abcd", kEditKeyHandedBack},
        EditCase{"ShiftTab", {ExtendedKey(scan::kShiftTab)}, "", "abcd", kEditKeyHandedBack},
        EditCase{"EnterEndsNormally", {kEnterKey}, "", "abcd", kEditEnded},
        EditCase{"OtherKeysIgnored",
                 {ExtendedKey(scan::kF2), ExtendedKey(scan::kUp), CharKey(3), kEnterKey},
                 "",
                 "abcd",
                 kEditEnded},
        EditCase{"OverwriteStopsAtTheLastPlace",
                 {CharKey('1'), CharKey('2'), CharKey('3'), CharKey('4'), CharKey('5'), kEnterKey},
                 "",
                 "1235",
                 kEditEnded},
        EditCase{"AllowedCharactersOnly",
                 {CharKey('x'), CharKey('c'), kEnterKey},
                 "pPcC",
                 "cbcd",
                 kEditEnded},
        EditCase{"BackspaceBlanksTheCharacterBefore",
                 {ExtendedKey(scan::kEnd), kBackspaceKey, kEnterKey},
                 "",
                 "ab d",
                 kEditEnded},
        EditCase{
            "DeleteClosesUp",
            {ExtendedKey(scan::kRight), ExtendedKey(scan::kDelete), kLeft, CharKey('Z'), kEnterKey},
            "",
            "Zcd ",
            kEditEnded}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowKitTest, EditShowsTheFieldInItsColourWhileEditing) {
  ASSERT_EQ(kit.OpenWindow(2, 2, 30, 8, kSingleFrame, 0x17, "", 0, 2), 0);
  kit.SetWindowCursor(2, 3, 2);
  std::string text = "abcd";
  Key ending;
  int state = 0;
  console.Type("Q");
  // The start position counts from 0, so 2 is the c and Q replaces it. The cursor then stands on
  // position 3, which is screen column 5 + 3 = 8.
  EXPECT_THROW(kit.EditWindowField(2, text, 2, 0x2020, 0x4000, "", ending, state), ScriptExhausted);
  EXPECT_EQ(screen.RowBytes(4).substr(4, 4), "abQd");
  EXPECT_EQ(AttributeRow(screen, 4), "07x1 17x3 20x4 17x22 07x50");
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 8);
  EXPECT_TRUE(screen.CursorShown());
}

TEST_F(WindowKitTest, EditFieldIsCutAtTheWindowsInterior) {
  // The lookups' search field: 25 characters at column 55 of a window whose
  // interior ends at screen column 78.
  ASSERT_EQ(kit.OpenWindow(1, 2, 79, 25, kSingleFrame, 23, "", 0, 1), 0);
  // Column 55 is screen column 57, which leaves 22 cells up to column 78 for a text of 25.
  kit.SetWindowCursor(1, 55, 20);
  std::string text(25, ' ');
  Key ending;
  int state = 0;
  console.Type("SMITH");
  console.AddKey(kEnterKey);
  ASSERT_EQ(kit.EditWindowField(1, text, 0, 0x2020, 0x4000, "", ending, state), 0);
  // Only the display is cut: the text keeps its full length of 25.
  EXPECT_EQ(text, "SMITH" + std::string(20, ' '));
  EXPECT_EQ(screen.RowBytes(21).substr(56), "SMITH                 \xb3 ");
}

TEST_F(WindowKitTest, ButtonBoxesReturnTheChosenButtonOrZeroForEsc) {
  FillScreen(screen);
  const std::string before = screen.Dump();
  int result = -1;
  console.AddKeys({ExtendedKey(scan::kRight), kEnterKey});
  kit.ShowThreeButtonBox("Name", "Code", "Zip Code", 2, 116, "Search By Customer", 1, 30, 113,
                         result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(screen.Dump(), before);

  // The choice goes 1, 2, 3, back to 1, and then backwards round to 3.
  console.AddKeys({kTabKey, kTabKey, kTabKey, ExtendedKey(scan::kShiftTab), kEnterKey});
  kit.ShowThreeButtonBox("Name", "Code", "Zip Code", 2, 116, "Search By Customer", 1, 30, 113,
                         result);
  EXPECT_EQ(result, 3);  // Tab wraps round, Shift-Tab goes back

  // Esc gives 0 although the choice had moved to the second button, and it replaces the 3 left in
  // result.
  console.AddKeys({ExtendedKey(scan::kRight), kEscKey});
  kit.ShowTwoButtonBox("Number", "Description", 2, 116, "Search By", 1, 60, 113, result);
  EXPECT_EQ(result, 0);
  console.AddKey(kEnterKey);
  EXPECT_EQ(kit.ShowOneButtonBox("Ok", 2, 116, "Done", 1, 20, 113), 1);
  EXPECT_EQ(screen.Dump(), before);
}

TEST_F(WindowKitTest, OneButtonBoxGolden) {
  try {
    kit.ShowOneButtonBox(
        "Ok", 2, 116, "This Field May Only Be Changed in Customer File, or if WALK-IN", 1, 50, 113);
    FAIL() << "the box did not wait";
  } catch (const ScriptExhausted&) {
  }
  // 15 blanks and the left border. A box 50 wide is centred on 80 columns, so the first 65 cells
  // of a row hold the margin and the whole box.
  const std::string side = "               \xb3";
  const std::string blank = side + std::string(48, ' ') + "\xb3";
  EXPECT_EQ(screen.RowBytes(8), std::string(80, ' '));
  EXPECT_EQ(screen.RowBytes(9).substr(15, 50), "\xda" + std::string(48, '\xc4') + "\xbf");
  EXPECT_EQ(screen.RowBytes(10).substr(0, 65), blank);
  // The first line has 42 characters. "File," would bring it to exactly 48, the full interior, yet
  // it wraps, so the text does not run right up to the frame.
  EXPECT_EQ(screen.RowBytes(11).substr(0, 65),
            side + "   This Field May Only Be Changed in Customer   \xb3");
  EXPECT_EQ(screen.RowBytes(12).substr(0, 65),
            side + "              File, or if WALK-IN               \xb3");
  EXPECT_EQ(screen.RowBytes(13).substr(0, 65), blank);
  EXPECT_EQ(screen.RowBytes(14).substr(0, 65),
            side + std::string(22, ' ') + " Ok " + std::string(22, ' ') + "\xb3");
  EXPECT_EQ(screen.RowBytes(15).substr(0, 65), blank);
  EXPECT_EQ(screen.RowBytes(16).substr(15, 50), "\xc0" + std::string(48, '\xc4') + "\xd9");
  EXPECT_EQ(AttributeRow(screen, 13), "07x15 71x50 07x15");
  // The box is in 113 (71h). The button was given 116 (74h) and appears as 47h, with foreground
  // and background exchanged.
  EXPECT_EQ(AttributeRow(screen, 14), "07x15 71x23 47x4 71x23 07x15");
  EXPECT_FALSE(screen.CursorShown());
}

}  // namespace
}  // namespace torvane::kit
