/*
 * Runs the shared frame code on a TestSession and reads back what it left: screen cells, cursor,
 * keyboard flags and block slots. A test first writes its colours, title or access value into the
 * block, since the frame code takes its input from there, and the variant found by program name
 * decides how programs differ. StartProgram and CheckMenuEntry can end the program, so they go
 * through Run, which reports whether the call returned. Each case has its own session, so nothing
 * carries over.
 */
#include <gtest/gtest.h>

#include "shared/program_frame.h"
#include "support/session.h"

namespace torvane {
namespace {

using testing::TestSession;

void SetColours(TestSession& t, float fg, float bg) {
  t.block().SetFloat32(slot::kForegroundColour, fg);
  t.block().SetFloat32(slot::kBackgroundColour, bg);
}

TEST(Frame, ColoursAreCorrectedOnlyWhenBothAreZero) {
  struct Case {
    float fg, bg;
    float fgAfter;
    std::uint8_t shown;
  } cases[] = {
      {0, 0, 7, 0x07},          // white on black, 7 passed on
      {0, 3, 0, 0x30},          // black text stays
      {14.5f, 1, 14.5f, 0x1E},  // rounded half to even
      {15.6f, 1, 15.6f, 0x07},  // 16 after rounding: 7 on 0 shown, slot kept
      {7, -1, 7, 0x07},
  };
  for (const Case& c : cases) {
    TestSession t;
    SetColours(t, c.fg, c.bg);
    t.console().SetKeyboardFlags(0);
    InitProgramFrame(t.session(), FrameVariantOf("KAVSTART"));
    EXPECT_EQ(t.block().Float32(slot::kForegroundColour), c.fgAfter) << c.fg << "/" << c.bg;
    EXPECT_EQ(t.block().Float32(slot::kBackgroundColour), c.bg);
    // The bottom right cell shows that the colour reached the end of the screen, not just the rows
    // with text.
    EXPECT_EQ(t.screen().At(25, 80).attribute, c.shown) << c.fg << "/" << c.bg;
    EXPECT_EQ(t.console().KeyboardFlags(), 0x60);
  }
}

// The start column is 40 less half the title's length: 20 letters start at 30. For 90 letters that
// would be -5, so the title starts at column 1 and is cut to 80.
TEST(Frame, TitleIsCentredOnRowOneOverTheRule) {
  const std::string rule = std::string(79, '_') + " ";
  struct Case {
    std::string title;
    int column;
  } cases[] = {{"ABCDEFGHIJKLMNOPQRST", 30}, {"", 40}, {"ABC", 38}, {std::string(90, 'X'), 1}};
  for (const Case& c : cases) {
    TestSession t;
    t.block().SetText(slot::kScreenTitle, c.title);
    const FrameVariant& v = FrameVariantOf("JOB");
    InitProgramFrame(t.session(), v);
    ShowScreenTitle(t.session(), v, HalfTitleLength(t.block()));
    std::string row1(80, ' ');
    row1.replace(static_cast<std::size_t>(c.column - 1), std::min<std::size_t>(c.title.size(), 80),
                 c.title.substr(0, 80));
    EXPECT_EQ(t.screen().RowBytes(1), row1) << c.title;
    EXPECT_EQ(t.screen().RowBytes(2), rule);
    EXPECT_EQ(t.screen().CursorRow(), 3);
    EXPECT_EQ(t.screen().CursorColumn(), 1);
  }
}

// The value 12 tells the two kinds of guard apart: it gets past ROSTER's check but not the
// others'.
TEST(Frame, EntryGuardAdmitsByTheAccessValue) {
  const char* guarded[] = {"SKEDRPT", "ACTBIL", "OLDJOBS", "CALCKAV", "JOB", "QUOTE"};
  struct Case {
    float value;
    bool othersAdmitted, rosterAdmitted;
  } cases[] = {{0, false, false}, {testing::kTestAccessValue, true, true}, {12, false, true}};
  for (const Case& c : cases) {
    for (const char* program : guarded) {
      TestSession t;
      t.block().SetFloat32(slot::kAccessValue, c.value);
      const auto out = t.Run([&](Session& s) { StartProgram(s, FrameVariantOf(program)); });
      // The end kind is kEnd for admitted and refused runs alike, so only returned separates them.
      EXPECT_EQ(out.returned, c.othersAdmitted) << program << " " << c.value;
      EXPECT_EQ(out.kind, ProgramEnd::Kind::kEnd);
    }
    TestSession t;
    t.block().SetFloat32(slot::kAccessValue, c.value);
    const auto out = t.Run([](Session& s) { StartProgram(s, FrameVariantOf("ROSTER")); });
    EXPECT_EQ(out.returned, c.rosterAdmitted) << c.value;
  }
  TestSession t;  // KAVSTART has no guard
  t.block().SetFloat32(slot::kAccessValue, 0);
  EXPECT_TRUE(t.Run([](Session& s) { StartProgram(s, FrameVariantOf("KAVSTART")); }).returned);
}

// A refused entry must still run the session's closers, exactly once, and name no next program.
// String position 14 below is column 15.
TEST(Frame, DenialScreenEndsTheProgramWithNoHandOver) {
  TestSession t;
  t.block().SetFloat32(slot::kAccessValue, 1);
  int closed = 0;
  t.session().AddCloser([&] { ++closed; });
  const auto out = t.Run([](Session& s) { StartProgram(s, FrameVariantOf("JOB")); });
  EXPECT_FALSE(out.returned);
  EXPECT_EQ(out.kind, ProgramEnd::Kind::kEnd);
  EXPECT_TRUE(out.program.empty());
  EXPECT_EQ(closed, 1);
  std::string row13(80, ' ');
  row13.replace(14, kAccessDeniedText.size(), kAccessDeniedText);
  EXPECT_EQ(t.screen().RowBytes(13), row13);
  EXPECT_EQ(t.screen().CursorRow(), 16);
}

// The two ROSTER cases differ only in the access value, so the false in the last comes from the
// refusal and not from the display.
TEST(Frame, MonochromeSettingFollowsTheVideoModeExceptForQuote) {
  struct Case {
    const char* program;
    bool monochromeDisplay;
    float access;
    bool kitMonochrome;
  } cases[] = {
      {"JOB", false, testing::kTestAccessValue, false},
      {"JOB", true, testing::kTestAccessValue, true},
      {"QUOTE", false, testing::kTestAccessValue, true},
      {"ROSTER", true, 5, true},
      {"ROSTER", true, 0, false},  // denied before the kit was set up
  };
  for (const Case& c : cases) {
    TestSession t;
    t.console().SetMonochrome(c.monochromeDisplay);
    t.block().SetFloat32(slot::kAccessValue, c.access);
    t.Run([&](Session& s) { StartProgram(s, FrameVariantOf(c.program)); });
    EXPECT_EQ(t.session().kit().MonochromeMode(), c.kitMonochrome) << c.program;
  }
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

// Between the frame and a title or a denial the program may have drawn in
// other colours (a window, a highlighted answer).  JOB and QUOTE set the
// block's colours again for each title, QUOTE for its denial too; the
// others carry on in whatever colour the screen is in.
TEST(Frame, TitleAndDenialSetTheBlockColoursAgainOnlyWhereTheProgramDoes) {
  struct Case {
    const char* program;
    bool titleResets, denialResets;
  } cases[] = {
      {"SKEDRPT", false, false}, {"ACTBIL", false, false},  {"KAVSTART", false, false},
      {"OLDJOBS", false, false}, {"DEVRPT1", false, false}, {"CALCKAV", false, false},
      {"JOB", true, false},      {"QUOTE", true, true},
  };
  constexpr std::uint8_t kBlockColours = 0x1E;  // yellow on blue
  constexpr std::uint8_t kOther = 0x02;         // green on black
  for (const Case& c : cases) {
    const FrameVariant& v = FrameVariantOf(c.program);
    TestSession t;
    SetColours(t, 14, 1);
    t.block().SetText(slot::kScreenTitle, "AB");
    InitProgramFrame(t.session(), v);
    // Moves the current colour away from the frame's, so the attribute read next tells whether the
    // title set the block's colours again.
    t.screen().Color(2, 0);
    ShowScreenTitle(t.session(), v, HalfTitleLength(t.block()));
    EXPECT_EQ(t.screen().At(1, 39).attribute, c.titleResets ? kBlockColours : kOther) << c.program;

    t.screen().Color(2, 0);
    t.block().SetFloat32(slot::kAccessValue, 0);
    // Called directly because StartProgram lets KAVSTART in even with 0, and its denial colours
    // are wanted here too.
    t.Run([&](Session& s) { CheckMenuEntry(s, v); });
    EXPECT_EQ(t.screen().At(13, 15).attribute, c.denialResets ? kBlockColours : kOther)
        << c.program;
  }
}

}  // namespace
}  // namespace torvane
