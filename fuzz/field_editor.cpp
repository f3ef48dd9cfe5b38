// fuzz-links: torvane_shared torvane_kit
// The field editor of every program with any field and any keys, over the
// headless console.  Input: variant, field length (and how it is given),
// row, column, a flags byte, the caller's leftover field text, then the key
// script (a byte is a key; a zero byte and the next byte an extended key).
//
// What must hold:
//   - the edit ends, or raises error 5 exactly when the field cannot be
//     drawn (more than 255 positions, a given position off the screen, a
//     field running past the bottom right corner);
//   - no cell outside the field's positions changes (a field may run on to
//     the next rows, position after position, but never further);
//   - the text never holds more characters than the field has positions;
//   - a length of 0 is written back as 1.
// The script running out (ScriptExhausted) ends a run like any other.
#include "shared/field_editor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kit/headless.h"
#include "kit/keyboard.h"
#include "kit/screen.h"
#include "platform/run_error.h"

namespace {

using torvane::kit::Cell;
using torvane::kit::kColumns;
using torvane::kit::kRows;

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

constexpr std::string_view kPrograms[] = {"SKEDRPT", "ACTBIL",  "KAVSTART", "ROSTER",
                                          "OLDJOBS", "DEVRPT1", "CALCKAV",  "QUOTE"};

// Lengths a caller might compute: halves, the 255 bound, nonsense.
constexpr float kOddLengths[] = {std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 255.5f,
                                 254.5f,
                                 -255.5f,
                                 256.0f,
                                 0.5f,
                                 -0.5f,
                                 1.5f,
                                 1e9f};

float FieldLength(std::uint8_t value, std::uint8_t how) {
  const auto small = static_cast<float>(static_cast<std::int8_t>(value));
  switch (how % 4) {
    case 0:
      return small;
    case 1:
      return small + 0.5f;
    case 2:
      return kOddLengths[value % std::size(kOddLengths)];
    default:
      return static_cast<float>(value) + 1.0f;  // 1 to 256
  }
}

// Every cell's byte differs from its neighbours'; the attribute is one per
// row (and not the editor's), so the dump a run-out script carries stays short.
Cell Pattern(int row, int column) {
  return Cell{static_cast<std::uint8_t>(row * 7 + column * 13),
              static_cast<std::uint8_t>(0x10 + row)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const torvane::FieldEditorVariant& variant =
      torvane::FieldEditorVariantOf(kPrograms[data[0] % std::size(kPrograms)]);
  const std::uint8_t flags = data[5];

  torvane::InputField field;
  field.fieldLength = FieldLength(data[1], data[2]);
  field.fieldRow = static_cast<float>(data[3] % 28) + ((data[2] & 4) != 0 ? 0.5f : 0.0f);
  field.fieldColumn = static_cast<float>(data[4] % 83) + ((data[2] & 8) != 0 ? 0.5f : 0.0f);
  std::size_t at = 6;
  const std::size_t leftover = std::min<std::size_t>(flags >> 2, size - at);
  field.fieldText.assign(reinterpret_cast<const char*>(data) + at, leftover);
  at += leftover;

  torvane::kit::HeadlessConsole console;
  torvane::kit::Screen& screen = console.screen();
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) screen.Put(r, c, Pattern(r, c));
  }
  screen.Locate(data[3] % kRows + 1, data[4] % kColumns + 1);
  // Only the program's cursor lies on the last column with a wrap pending.
  if ((flags & 2) != 0 && screen.CursorColumn() == kColumns) {
    const int r = screen.CursorRow();
    screen.Print(" ");
    screen.Put(r, kColumns, Pattern(r, kColumns));
  }

  bool first = true;
  for (std::size_t keys = 0; at < size && keys < 1000; ++keys) {
    torvane::kit::Key key;
    if (data[at] == 0 && at + 1 < size) {
      key = torvane::kit::ExtendedKey(data[at + 1]);
      at += 2;
    } else {
      key = torvane::kit::CharKey(data[at]);
      ++at;
    }
    // A key already waiting is type-ahead the editor drops.
    if (first && (flags & 1) != 0) {
      console.TypeAhead(key);
    } else {
      console.AddKey(key);
    }
    first = false;
  }

  // Where the field lies, worked out from the inputs alone.
  const double rounded = std::nearbyint(static_cast<double>(field.fieldLength));
  const bool tooLong = !(std::fabs(rounded) <= 255);
  const int positions = tooLong || rounded == 0 ? 1 : static_cast<int>(std::fabs(rounded));
  int row = screen.CursorRow();
  int column = screen.CursorColumn();
  if (variant.givenPosition) {
    row = static_cast<int>(std::nearbyint(field.fieldRow));
    column = static_cast<int>(std::nearbyint(field.fieldColumn));
  }
  const bool offScreen = row < 1 || row > kRows || column < 1 || column > kColumns;
  const int firstCell = (row - 1) * kColumns + (column - 1);
  const bool pastEnd = firstCell + positions > kRows * kColumns;
  const bool refused = tooLong || offScreen || pastEnd;

  bool raised = false;
  try {
    torvane::EditInputField(console, variant, field);
    Require(!field.lastKey.empty());
  } catch (const torvane::RunError& e) {
    Require(e.number() == torvane::err::kIllegalFunctionCall);
    raised = true;
  } catch (const torvane::kit::ScriptExhausted&) {
  }
  Require(raised == refused);

  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const int cell = (r - 1) * kColumns + (c - 1);
      const bool inField = !refused && cell >= firstCell && cell < firstCell + positions;
      if (!inField) Require(screen.At(r, c) == Pattern(r, c));
    }
  }
  if (!refused) {
    Require(field.fieldText.size() <= static_cast<std::size_t>(positions));
    if (rounded == 0) Require(field.fieldLength == 1);
  }
  return 0;
}
