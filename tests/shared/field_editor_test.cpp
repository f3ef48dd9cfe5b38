/*
 * Plays scripted keys into the shared field editor on a headless console and checks the text kept,
 * the cells shown, the last key and the keys left unread. The variant, looked up by program name,
 * decides the fill character, which characters are accepted and which keys end the edit. Loops
 * over the programs pin what they have in common, and tables pin where they differ. The width of a
 * field is the magnitude of its length, and a negative length makes it numeric.
 */
#include "shared/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/headless.h"
#include "support/run_error.h"

namespace torvane {
namespace {

using kit::Key;

const std::string kBlock = "\xB2";   // code 178, the usual fill
const std::string kSquare = "\xFE";  // code 254, OLDJOBS' fill
const Key kF1 = kit::ExtendedKey(kit::scan::kF1);
const Key kF2 = kit::ExtendedKey(kit::scan::kF2);
const Key kF5 = kit::ExtendedKey(kit::scan::kF5);
const Key kF9 = kit::ExtendedKey(kit::scan::kF9);
// With Alt, the digit keys have scan codes that count up from 0x78 for 1, so 5 is 0x7C and 9 is
// 0x80.
const Key kAlt1 = kit::ExtendedKey(0x78);
const Key kAlt2 = kit::ExtendedKey(0x79);
const Key kAlt5 = kit::ExtendedKey(0x7C);
const Key kAlt9 = kit::ExtendedKey(0x80);
const Key kEnter = kit::kEnterKey;
const Key kEsc = kit::kEscKey;
const Key kBs = kit::kBackspaceKey;
const Key kCode29 = kit::kCode29Key;

// JOB is left out because it has no editor variant: looking it up throws, as the last test checks.
const char* const kAll[] = {"SKEDRPT", "ACTBIL",  "KAVSTART", "ROSTER",
                            "OLDJOBS", "DEVRPT1", "CALCKAV",  "QUOTE"};

constexpr int kRow = 5;
constexpr int kColumn = 10;

// The keys in `then` follow the typed text. The cast to an unsigned byte keeps codes above 127
// from turning negative where char is signed.
std::vector<Key> Keys(std::string_view typed, std::vector<Key> then = {}) {
  std::vector<Key> keys;
  for (char c : typed) keys.push_back(kit::CharKey(static_cast<std::uint8_t>(c)));
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string FillOf(const std::string& program) { return program == "OLDJOBS" ? kSquare : kBlock; }

// What an edit leaves behind. The field is a copy taken afterwards, so its length can differ from
// the one passed in: 0 comes back as 1.
struct Edited {
  InputField field;
  // The two extra cells show whether the edit wrote past the end of the field.
  std::string shown;  // the field's cells and the two after it
  std::size_t keysLeft = 0;
  int cursorColumn = 0;
};

// Edits a field at row 5, column 10 (ROSTER: given there) with the keys.
Edited Edit(const std::string& program, float length, const std::vector<Key>& keys,
            InputField field = {}) {
  kit::HeadlessConsole console;
  for (const Key& k : keys) console.AddKey(k);
  // The length and position replace whatever the caller's field held, so a field passed in serves
  // to preset other members, such as the key flags.
  field.fieldLength = length;
  field.fieldRow = kRow;
  field.fieldColumn = kColumn;
  // ROSTER edits at the field's own row and column, the others at the cursor. Putting both on the
  // same cell lets one helper serve all variants.
  console.screen().Locate(kRow, kColumn);
  EditInputField(console, FieldEditorVariantOf(program), field);
  // Taken after the edit and without the sign: a length of 0 has become 1 by then, and -6 gives
  // six cells.
  const int width = static_cast<int>(std::abs(field.fieldLength));
  return {field,
          console.screen().RowBytes(kRow).substr(kColumn - 1, static_cast<std::size_t>(width) + 2),
          console.KeysLeft(), console.screen().CursorColumn()};
}

// Esc leaves the fill standing in the positions not typed, while Enter blanks them.
TEST(FieldEditor, EscAfterTwoLettersKeepsThemAndTheFill) {
  for (const std::string program : kAll) {
    const Edited e = Edit(program, 5, Keys("AB", {kEsc}));
    EXPECT_EQ(e.field.fieldText, "AB") << program;
    EXPECT_EQ(e.field.lastKey, kEsc) << program;
    EXPECT_EQ(e.shown, "AB" + Repeat(FillOf(program), 3) + "  ") << program;
  }
}

TEST(FieldEditor, OneCharacterFieldEndsByItselfExceptInRoster) {
  for (const std::string program : kAll) {
    for (float length : {1.0f, 0.0f}) {  // 0 is edited as 1
      if (program == "ROSTER") {
        const Edited e = Edit(program, length, Keys("5", {kEnter}));
        EXPECT_EQ(e.field.fieldText, "5");
        EXPECT_EQ(e.field.lastKey, kEnter);
        EXPECT_EQ(e.field.fieldLength, 1.0f);
        // With no Enter in the script ROSTER runs out of keys, which shows that it was still
        // waiting although the field was full.
        EXPECT_THROW(Edit(program, length, Keys("5")), kit::ScriptExhausted);
        continue;
      }
      const Edited e = Edit(program, length, Keys("5X"));
      EXPECT_EQ(e.field.fieldText, "5") << program;
      EXPECT_EQ(e.field.lastKey, "5") << program;
      EXPECT_EQ(e.field.fieldLength, 1.0f) << program;
      EXPECT_EQ(e.keysLeft, 1u) << program;  // the X was never read
      EXPECT_EQ(e.shown, "5  ") << program;
    }
    const Edited empty = Edit(program, 1, {kEnter});
    EXPECT_EQ(empty.field.fieldText, "") << program;
    EXPECT_EQ(empty.field.lastKey, kEnter) << program;
    EXPECT_EQ(empty.shown, "   ") << program;  // ENTER blanks the unfilled rest
  }
}

TEST(FieldEditor, FullFieldIgnoresKeysWhileBackspaceAndEnterWork) {
  for (const std::string program : kAll) {
    // D arrives when all three positions are taken and is dropped; it neither replaces C nor ends
    // the edit.
    const Edited full = Edit(program, 3, Keys("ABCD", {kEnter}));
    EXPECT_EQ(full.field.fieldText, "ABC") << program;
    EXPECT_EQ(full.shown, "ABC  ") << program;

    // Backspace makes room in a full field: ABC becomes AB, and D then takes the third position.
    const Edited back = Edit(program, 3, Keys("ABC", {kBs, kit::CharKey('D'), kEnter}));
    EXPECT_EQ(back.field.fieldText, "ABD") << program;
    EXPECT_EQ(back.shown, "ABD  ") << program;

    // Erased positions show the fill again, and the cursor stands directly behind the one letter
    // left.
    const Edited erased = Edit(program, 4, Keys("ABC", {kBs, kBs, kEsc}));
    EXPECT_EQ(erased.field.fieldText, "A") << program;
    EXPECT_EQ(erased.shown, "A" + Repeat(FillOf(program), 3) + "  ") << program;
    EXPECT_EQ(erased.cursorColumn, kColumn + 1) << program;

    // Backspace in an empty field does nothing, and the edit goes on until Enter.
    const Edited nothing = Edit(program, 3, {kBs, kBs, kEnter});
    EXPECT_EQ(nothing.field.fieldText, "") << program;
  }
}

// A numeric field takes digits, one decimal point and a sign in first place, and ignores the rest:
// in "1.2.3" the second point is dropped, which gives 1.23, and "5-" stays 5. Commas take up a
// cell but stay out of the text, so "1,000" fills five cells and yields 1000. For "1," followed by
// four backspaces and 7, the first takes the comma, the second the 1, and the other two find
// nothing, so the text is 7.
TEST(FieldEditor, NumericFields) {
  struct Case {
    std::vector<Key> keys;
    std::string text;
    std::string shown;  // the field's 6 cells
  } cases[] = {
      {Keys("1.2.3", {kEnter}), "1.23", "1.23  "},
      {Keys("-5", {kEnter}), "-5", "-5    "},
      {Keys("5-", {kEnter}), "5", "5     "},
      {Keys("+-5", {kEnter}), "+5", "+5    "},
      {Keys("1,000", {kEnter}), "1000", "1,000 "},
      {Keys("12A b", {kEnter}), "12", "12    "},
      // A comma is shown and counted but was never kept: erasing it leaves
      // the text alone, and the text never goes below empty.
      {Keys("1,", {kBs, kit::CharKey('2'), kEnter}), "12", "12    "},
      {Keys("1,", {kBs, kBs, kBs, kBs, kit::CharKey('7'), kEnter}), "7", "7     "},
      {Keys(",,,", {kBs, kBs, kBs, kBs, kEnter}), "", "      "},
      // An erased point or sign may be typed again.
      {Keys("1.", {kBs, kit::CharKey('.'), kit::CharKey('5'), kEnter}), "1.5", "1.5   "},
      {Keys("-", {kBs, kit::CharKey('-'), kit::CharKey('4'), kEnter}), "-4", "-4    "},
  };
  for (const Case& c : cases) {
    const Edited e = Edit("KAVSTART", -6, c.keys);
    EXPECT_EQ(e.field.fieldText, c.text) << c.text;
    EXPECT_EQ(e.shown.substr(0, 6), c.shown) << c.text;
    // The sign that marks the field as numeric has to survive the edit.
    EXPECT_EQ(e.field.fieldLength, -6.0f);
  }
  // A one-position numeric field ends after its comma too.
  const Edited comma = Edit("SKEDRPT", -1, Keys(","));
  // The comma used up the single position, so the edit ended by itself with nothing in the text.
  EXPECT_EQ(comma.field.fieldText, "");
  EXPECT_EQ(comma.field.lastKey, ",");
}

// Where a character is changed, its code drops by 0x20: "a" to "A", "{" to "[", "\" to "<", 0xFF
// to 0xDF. The variants differ in where they do this. KAVSTART keeps small letters but changes
// "~", OLDJOBS keeps the backslash but changes "`", and ROSTER ignores small letters instead of
// raising them.
TEST(FieldEditor, TextFiltersOfEachVariant) {
  struct Case {
    const char* program;
    std::uint8_t typed;
    // An int, so that -1 stays apart from all character codes up to 0xFF.
    int accepted;  // -1: ignored
  } cases[] = {
      {"SKEDRPT", 'a', 'A'},   {"KAVSTART", 'a', 'a'},  {"ROSTER", 'a', -1},
      {"CALCKAV", 'a', 'A'},   {"QUOTE", 'z', 'z'},     {"OLDJOBS", 'q', 'q'},
      {"OLDJOBS", '\\', '\\'}, {"SKEDRPT", '\\', '<'},  {"KAVSTART", '\\', '<'},
      {"ROSTER", '\\', -1},    {"SKEDRPT", '{', '['},   {"KAVSTART", '~', '^'},
      {"ACTBIL", 0x82, 0x62},  {"DEVRPT1", 0xFF, 0xDF}, {"ROSTER", 'Z', 'Z'},
      {"ROSTER", ' ', ' '},    {"KAVSTART", 0x1F, -1},  {"CALCKAV", 0x7F, 0x5F},
      {"CALCKAV", 0xE1, 0xC1}, {"OLDJOBS", '`', '@'},
  };
  for (const Case& c : cases) {
    const Edited e = Edit(c.program, 3, {kit::CharKey(c.typed), kEnter});
    const std::string want = c.accepted < 0 ? "" : std::string(1, static_cast<char>(c.accepted));
    EXPECT_EQ(e.field.fieldText, want) << c.program << " " << int(c.typed);
    EXPECT_EQ(e.shown.substr(0, want.size()), want) << c.program;
  }
}

TEST(FieldEditor, ExtendedKeysOfEachVariant) {
  // The key is passed over, ends the edit with the fill left on screen, or ends it with the whole
  // field blanked.
  enum Does { kIgnored, kEnds, kBlanks };
  struct Case {
    const char* program;
    Key key;
    Does does;
  } cases[] = {
      {"SKEDRPT", kF1, kIgnored},
      {"SKEDRPT", kF2, kEnds},
      {"SKEDRPT", kF9, kIgnored},
      {"ACTBIL", kF1, kBlanks},
      {"ACTBIL", kF2, kBlanks},
      {"ACTBIL", kF5, kBlanks},
      {"ACTBIL", kF9, kBlanks},
      {"ACTBIL", kAlt1, kIgnored},
      {"KAVSTART", kF1, kBlanks},
      {"KAVSTART", kF2, kEnds},
      {"KAVSTART", kF5, kBlanks},
      {"KAVSTART", kF9, kBlanks},
      {"ROSTER", kF2, kEnds},
      {"ROSTER", kF1, kIgnored},
      {"OLDJOBS", kF2, kEnds},
      {"OLDJOBS", kF5, kIgnored},
      {"DEVRPT1", kAlt1, kBlanks},
      {"DEVRPT1", kAlt2, kBlanks},
      {"DEVRPT1", kAlt5, kBlanks},
      {"DEVRPT1", kAlt9, kBlanks},
      {"DEVRPT1", kF2, kIgnored},
      {"DEVRPT1", kF1, kIgnored},
      {"CALCKAV", kF1, kBlanks},
      {"CALCKAV", kF2, kBlanks},
      {"CALCKAV", kF5, kBlanks},
      {"CALCKAV", kF9, kBlanks},
      {"QUOTE", kF1, kBlanks},
      {"QUOTE", kF5, kBlanks},
      {"QUOTE", kF2, kIgnored},
      {"QUOTE", kF9, kIgnored},
      {"KAVSTART", kit::ExtendedKey(kit::scan::kPgDn), kIgnored},
  };
  for (const Case& c : cases) {
    // The Enter behind the key tells the outcomes apart. If the key is ignored, Enter ends the
    // edit and becomes the last key; if the key ends the edit, Enter is left unread.
    const Edited e = Edit(c.program, 4, Keys("AB", {c.key, kEnter}));
    const std::string fill = FillOf(c.program);
    EXPECT_EQ(e.field.fieldText, "AB") << c.program << " " << kit::KeyCode(c.key);
    switch (c.does) {
      case kIgnored:
        EXPECT_EQ(e.field.lastKey, kEnter) << c.program << " " << kit::KeyCode(c.key);
        EXPECT_EQ(e.shown, "AB    ") << c.program;
        break;
      case kEnds:
        EXPECT_EQ(e.field.lastKey, c.key) << c.program;
        EXPECT_EQ(e.shown, "AB" + fill + fill + "  ") << c.program;
        EXPECT_EQ(e.keysLeft, 1u);
        break;
      case kBlanks:
        // DEVRPT1 cuts the key to its scan code before it looks at it.
        EXPECT_EQ(e.field.lastKey, std::string(c.program) == "DEVRPT1" ? c.key.substr(1) : c.key)
            << c.program;
        // Blanking affects the screen alone: the typed AB is still in the field's text, as checked
        // above.
        EXPECT_EQ(e.shown, "      ") << c.program;
        EXPECT_EQ(e.keysLeft, 1u);
        break;
    }
  }
}

// The flags are reached through member pointers, so one loop can check that the pressed key's flag
// is 1 and the other three are 0.
TEST(FieldEditor, ActbilFunctionKeysSetTheirFlagOnly) {
  struct Case {
    Key key;
    float InputField::*flag;
  } cases[] = {{kF1, &InputField::f1Pressed},
               {kF2, &InputField::f2Pressed},
               {kF5, &InputField::f5Pressed},
               {kF9, &InputField::f9Pressed}};
  float InputField::*const all[] = {&InputField::f1Pressed, &InputField::f2Pressed,
                                    &InputField::f5Pressed, &InputField::f9Pressed};
  for (const Case& c : cases) {
    InputField before;
    // All flags start at 1, so one that is not cleared on entry shows up as a second flag set.
    for (auto flag : all) before.*flag = 1;  // cleared on entry
    const Edited e = Edit("ACTBIL", 6, Keys("12", {c.key}), before);
    EXPECT_EQ(e.field.fieldText, "12");
    // Eight blanks are the six cells of the field and the two after it.
    EXPECT_EQ(e.shown, std::string(8, ' '));
    for (auto flag : all) EXPECT_EQ(e.field.*flag, flag == c.flag ? 1.0f : 0.0f);
  }
  InputField flagged;
  flagged.f2Pressed = 1;
  // Enter sets no flag of its own, so a flag left from an earlier edit has to be gone afterwards.
  const Edited enter = Edit("ACTBIL", 2, Keys("1", {kEnter}), flagged);
  EXPECT_EQ(enter.field.f2Pressed, 0.0f);
}

TEST(FieldEditor, Code29) {
  // ROSTER starts the edit again: text cleared, field redrawn.
  const Edited roster = Edit("ROSTER", 4, Keys("AB", {kCode29, kit::CharKey('C'), kEnter}));
  EXPECT_EQ(roster.field.fieldText, "C");
  EXPECT_EQ(roster.shown, "C     ");
  const Edited redrawn = Edit("ROSTER", 4, Keys("AB", {kCode29, kEsc}));
  EXPECT_EQ(redrawn.field.fieldText, "");
  EXPECT_EQ(redrawn.shown, Repeat(kBlock, 4) + "  ");

  // The others only move the cursor back: the text keeps growing while the
  // field is overwritten from its start.
  const Edited others = Edit("SKEDRPT", 4, Keys("AB", {kCode29, kit::CharKey('C'), kEnter}));
  EXPECT_EQ(others.field.fieldText, "ABC");
  // C lands on the cell of A. The text then has three of four characters, so Enter blanks one
  // cell, the one where B stood, and the last two keep their fill.
  EXPECT_EQ(others.shown, "C " + Repeat(kBlock, 2) + "  ");
}

TEST(FieldEditor, RosterEditsAtItsGivenPositionAndRedrawsOnBackspace) {
  kit::HeadlessConsole console;
  // The cursor starts far from the field. Row 1 has to stay blank, which shows that ROSTER goes by
  // the field's row and column and not by the cursor.
  console.screen().Locate(1, 1);
  for (const Key& k : Keys("ABC", {kBs})) console.AddKey(k);
  console.AddKey(kEsc);
  InputField field;
  field.fieldLength = 5;
  field.fieldRow = 7;
  field.fieldColumn = 20.4f;  // rounded
  EditInputField(console, FieldEditorVariantOf("ROSTER"), field);
  EXPECT_EQ(console.screen().RowBytes(7).substr(19, 6), "AB" + Repeat(kBlock, 3) + " ");
  EXPECT_EQ(console.screen().CursorRow(), 7);
  // 20.4 rounds to column 20, and two letters remain after the backspace, so the cursor stands at
  // 22.
  EXPECT_EQ(console.screen().CursorColumn(), 22);
  EXPECT_EQ(console.screen().RowBytes(1), std::string(80, ' '));
}

TEST(FieldEditor, TypeAheadIsDroppedAndBadLengthsAreRefused) {
  kit::HeadlessConsole console;
  // Q is already waiting when the edit starts and is thrown away, while the scripted Z and Enter
  // count as typed afterwards.
  console.TypeAhead(kit::CharKey('Q'));
  console.AddKeys({kit::CharKey('Z'), kEnter});
  InputField field;
  field.fieldLength = 3;
  EditInputField(console, FieldEditorVariantOf("SKEDRPT"), field);
  EXPECT_EQ(field.fieldText, "Z");

  // The limit applies to the magnitude, so -300 fails as a numeric field just as 256 does as a
  // text field. NaN is refused as well.
  for (float length : {256.0f, -300.0f, std::numeric_limits<float>::quiet_NaN()}) {
    InputField bad;
    bad.fieldLength = length;
    SCOPED_TRACE(length);
    EXPECT_RUN_ERROR(EditInputField(console, FieldEditorVariantOf("SKEDRPT"), bad),
                     err::kIllegalFunctionCall);
  }
  // A field that would run past the bottom right corner.
  console.screen().Locate(25, 78);
  InputField tail;
  // Four cells from column 78 would need column 81 on row 25, the last row, so there is no next
  // line to run on to.
  tail.fieldLength = 4;
  EXPECT_THROW(EditInputField(console, FieldEditorVariantOf("SKEDRPT"), tail), RunError);
  EXPECT_THROW(FieldEditorVariantOf("JOB"), std::out_of_range);
}

}  // namespace
}  // namespace torvane
