// The keyboard field editor every program takes typed input through: a
// fixed-length field drawn in a fill character, filled one key at a time and
// ended by ENTER, ESC, a function key or, in a one-character field, by the
// character itself.  The programs' editors differ only as their row of the
// variant table says.
//
//   InputField f;
//   f.fieldLength = 6;
//   EditInputField(session.console(), FieldEditorVariantOf("ACTBIL"), f);
//   if (f.lastKey == kit::kEscKey) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/console.h"
#include "kit/keyboard.h"
#include "platform/run_error.h"

namespace torvane {

// How a typed character of a text field is accepted.
enum class TextFilter {
  kShift,     // " " to "Z" as typed; above "Z" the code lowered by 32
  kCaseKept,  // as kShift, but small letters stay small
  kStrict,    // only " " to "Z"; everything else ignored
};

// What an extended key does in a variant.
enum class ExtendedAction {
  kEnd,          // ends the edit at once, the field as it stands
  kBlankAndEnd,  // blanks the whole field, then ends
};

struct ExtendedKeyRule {
  std::uint8_t scanCode;
  ExtendedAction action;
};

// A row names what differs from the plain editor: every flag is off unless
// the row sets it.
struct FieldEditorVariant {
  std::string_view program{};  // "SKEDRPT", ...
  std::uint8_t fill = 0;       // 178, OLDJOBS 254
  bool givenPosition = false;  // ROSTER: edits at fieldRow/fieldColumn
  TextFilter filter = TextFilter::kShift;
  bool upperCaseFirst = false;  // CALCKAV: every key turned into upper case first
  bool keepBackslash = false;   // OLDJOBS: "\" accepted as typed (directory names)
  // DEVRPT1: an extended key is cut to its scan code (one character)
  // before it is looked at, and lastKey holds the cut key.
  bool cutExtendedKey = false;
  std::span<const ExtendedKeyRule> extendedKeys{};  // any other is ignored
  // ACTBIL: the key's f?Pressed flag is set when F1, F2, F5 or F9 ends it.
  bool setsKeyFlags = false;
  // ROSTER: one-character fields wait for ENTER, backspace redraws the
  // field, and the key with code 29 starts the edit again.
  bool oneCharacterWaitsForEnter = false;
  bool redrawOnBackspace = false;
  bool restartOnCode29 = false;  // otherwise it moves the cursor back by the count
};

// The eight programs' rows (JOB reads single keys and has none);
// std::out_of_range for another name.
const FieldEditorVariant& FieldEditorVariantOf(std::string_view program);

// EditInputField's variables: the caller sets the inputs, the editor the
// outputs.
struct InputField {
  // Above 0 a text field of that many characters, below 0 a numeric field
  // of the absolute value; 0 is edited as 1 and written back as 1.  Rounded
  // to the nearest integer (halves to even); more than 255 positions is
  // error 5.
  float fieldLength = 1;
  // ROSTER only: where the field is (rounded); others edit at the cursor.
  float fieldRow = 1;
  float fieldColumn = 1;

  // The characters accepted, in order (a numeric field's commas are shown
  // but not kept).
  std::string fieldText;
  // ESC, ENTER, the extended key that ended the edit (DEVRPT1: cut to its
  // scan code), or the accepted character that ended a one-character field.
  kit::Key lastKey;
  // ACTBIL only: cleared on entry, the flag of the key that ended the edit
  // is 1.
  float f1Pressed = 0;
  float f2Pressed = 0;
  float f5Pressed = 0;
  float f9Pressed = 0;
};

// Edits one field on the console's screen.  The cursor is left after the
// last character printed.
void EditInputField(kit::Console& console, const FieldEditorVariant& variant, InputField& field,
                    Location where = Location::Here());

// The accepted form of a typed character in a text field, or -1 when the
// variant ignores it.
int FilterTextKey(const FieldEditorVariant& variant, std::uint8_t key);

}  // namespace torvane
