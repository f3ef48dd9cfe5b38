#include "shared/field_editor.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "kit/screen.h"

namespace torvane {

namespace {

using A = ExtendedAction;
using F = TextFilter;
namespace scan = kit::scan;

constexpr std::uint8_t kShadedBlock = 178;
constexpr std::uint8_t kSmallSquare = 254;
constexpr std::uint8_t kAlt2 = scan::kAlt1 + 1;
constexpr std::uint8_t kAlt5 = scan::kAlt1 + 4;

constexpr ExtendedKeyRule kF2Ends[] = {{scan::kF2, A::kEnd}};
constexpr ExtendedKeyRule kFourBlank[] = {{scan::kF1, A::kBlankAndEnd},
                                          {scan::kF2, A::kBlankAndEnd},
                                          {scan::kF5, A::kBlankAndEnd},
                                          {scan::kF9, A::kBlankAndEnd}};
constexpr ExtendedKeyRule kKavstartKeys[] = {{scan::kF1, A::kBlankAndEnd},
                                             {scan::kF2, A::kEnd},
                                             {scan::kF5, A::kBlankAndEnd},
                                             {scan::kF9, A::kBlankAndEnd}};
constexpr ExtendedKeyRule kAltDigits[] = {{scan::kAlt1, A::kBlankAndEnd},
                                          {kAlt2, A::kBlankAndEnd},
                                          {kAlt5, A::kBlankAndEnd},
                                          {scan::kAlt9, A::kBlankAndEnd}};
constexpr ExtendedKeyRule kQuoteKeys[] = {{scan::kF1, A::kBlankAndEnd},
                                          {scan::kF5, A::kBlankAndEnd}};

// Fill is the shaded block but for OLDJOBS; the filter and the extended keys
// differ by program, and each flag is set only where a program has it.
constexpr std::array<FieldEditorVariant, 8> kVariants = {{
    {.program = "SKEDRPT", .fill = kShadedBlock, .filter = F::kShift, .extendedKeys = kF2Ends},
    {.program = "ACTBIL",
     .fill = kShadedBlock,
     .filter = F::kShift,
     .extendedKeys = kFourBlank,
     .setsKeyFlags = true},
    {.program = "KAVSTART",
     .fill = kShadedBlock,
     .filter = F::kCaseKept,
     .extendedKeys = kKavstartKeys},
    {.program = "ROSTER",
     .fill = kShadedBlock,
     .givenPosition = true,
     .filter = F::kStrict,
     .extendedKeys = kF2Ends,
     .oneCharacterWaitsForEnter = true,
     .redrawOnBackspace = true,
     .restartOnCode29 = true},
    {.program = "OLDJOBS",
     .fill = kSmallSquare,
     .filter = F::kCaseKept,
     .keepBackslash = true,
     .extendedKeys = kF2Ends},
    {.program = "DEVRPT1",
     .fill = kShadedBlock,
     .filter = F::kShift,
     .cutExtendedKey = true,
     .extendedKeys = kAltDigits},
    {.program = "CALCKAV",
     .fill = kShadedBlock,
     .filter = F::kShift,
     .upperCaseFirst = true,
     .extendedKeys = kFourBlank},
    {.program = "QUOTE", .fill = kShadedBlock, .filter = F::kCaseKept, .extendedKeys = kQuoteKeys},
}};

constexpr int kMaxFieldLength = 255;  // a longer fill string is an illegal call
constexpr std::uint8_t kCode29 = 29;
constexpr std::uint8_t kBackspace = 8;

std::uint8_t UpperCase(std::uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 32) : c;
}

int RoundedLength(float length, Location where) {
  const double n = std::nearbyint(static_cast<double>(length));
  if (!(std::fabs(n) <= kMaxFieldLength)) Raise(err::kIllegalFunctionCall, where, "field length");
  return static_cast<int>(n);
}

int RoundedCoordinate(float value) {
  const double n = std::nearbyint(static_cast<double>(value));
  // Out of range (or not a number) becomes 0, which Locate refuses.
  return (n >= 1 && n <= kit::kColumns) ? static_cast<int>(n) : 0;
}

// One run of the edit: the field on the screen and what the edit keeps
// while keys arrive (the characters shown, the cursor, whether a point or a
// sign was typed).
class FieldEdit {
 public:
  FieldEdit(kit::Console& console, const FieldEditorVariant& variant, InputField& field,
            Location where)
      : console_(console),
        screen_(console.screen()),
        variant_(variant),
        field_(field),
        where_(where) {}

  // Clears the text and draws the empty field, then takes keys until ESC,
  // ENTER, one of the variant's extended keys or a one-character field's
  // character ends the edit; false when the key with code 29 asks for a
  // fresh start.
  bool Run();

 private:
  void Begin();
  // Moves the cursor to position `offset` of the field (from 0).
  void LocateAt(int offset);
  void PrintAt(int offset, std::string_view bytes);
  bool ExtendedKey(const kit::Key& key);
  void Backspace();
  void Accept(std::uint8_t ch);
  int NumericKey(std::uint8_t ch);
  bool OneCharacterEnds(std::uint8_t ch);
  void SetKeyFlag(std::uint8_t scanCode);

  kit::Console& console_;
  kit::Screen& screen_;
  const FieldEditorVariant& variant_;
  InputField& field_;
  Location where_;

  bool numeric_ = false;
  int length_ = 1;
  int startRow_ = 1;
  int startColumn_ = 1;
  int cursor_ = 0;     // where the next character prints, from the field start
  std::string shown_;  // one byte per filled position, commas included
  bool pointTyped_ = false;
  bool signTyped_ = false;
};

void FieldEdit::Begin() {
  console_.PollKey();  // type-ahead is dropped
  field_.fieldText.clear();
  field_.lastKey.clear();
  if (variant_.setsKeyFlags) {
    field_.f1Pressed = field_.f2Pressed = field_.f5Pressed = field_.f9Pressed = 0;
  }
  int n = RoundedLength(field_.fieldLength, where_);
  if (n == 0) {
    field_.fieldLength = 1;
    n = 1;
  }
  numeric_ = n < 0;
  length_ = numeric_ ? -n : n;
  shown_.clear();
  cursor_ = 0;
  pointTyped_ = signTyped_ = false;

  if (variant_.givenPosition) {
    startRow_ = RoundedCoordinate(field_.fieldRow);
    startColumn_ = RoundedCoordinate(field_.fieldColumn);
    screen_.Locate(startRow_, startColumn_, where_);
  } else {
    startRow_ = screen_.CursorRow();
    startColumn_ = screen_.CursorColumn();
  }
  // A field running past the bottom right corner would scroll the screen
  // under the positions remembered here.
  const int last = (startRow_ - 1) * kit::kColumns + startColumn_ - 1 + length_ - 1;
  if (last >= kit::kRows * kit::kColumns) {
    Raise(err::kIllegalFunctionCall, where_, "field past the end of the screen");
  }
  PrintAt(0, std::string(static_cast<std::size_t>(length_), static_cast<char>(variant_.fill)));
  LocateAt(0);
}

void FieldEdit::LocateAt(int offset) {
  const int linear = (startRow_ - 1) * kit::kColumns + (startColumn_ - 1) + offset;
  screen_.Locate(linear / kit::kColumns + 1, linear % kit::kColumns + 1, where_);
}

void FieldEdit::PrintAt(int offset, std::string_view bytes) {
  LocateAt(offset);
  screen_.Print(bytes);
}

bool FieldEdit::Run() {
  Begin();
  for (;;) {
    kit::Key key = console_.WaitKey();
    if (key.size() == 1 && variant_.upperCaseFirst) {
      key[0] = static_cast<char>(UpperCase(static_cast<std::uint8_t>(key[0])));
    }
    if (key == kit::kEscKey) {
      field_.lastKey = key;
      return true;
    }
    if (kit::IsExtended(key)) {
      if (ExtendedKey(key)) return true;
      continue;
    }
    if (key.size() != 1) continue;
    const auto ch = static_cast<std::uint8_t>(key[0]);
    if (key == kit::kEnterKey) {
      PrintAt(cursor_, std::string(static_cast<std::size_t>(length_) - shown_.size(), ' '));
      field_.lastKey = key;
      return true;
    }
    if (ch == kCode29) {
      if (variant_.restartOnCode29) return false;
      // Only the cursor moves back: later keys overwrite the field from its
      // start while they are still appended to the text.
      cursor_ = std::max(0, cursor_ - static_cast<int>(shown_.size()));
      LocateAt(cursor_);
      continue;
    }
    if (ch == kBackspace) {
      if (!shown_.empty()) Backspace();
      continue;
    }
    if (static_cast<int>(shown_.size()) == length_) continue;  // full
    const int accepted = numeric_ ? NumericKey(ch) : FilterTextKey(variant_, ch);
    if (accepted < 0) continue;
    Accept(static_cast<std::uint8_t>(accepted));
    if (OneCharacterEnds(static_cast<std::uint8_t>(accepted))) return true;
  }
}

bool FieldEdit::ExtendedKey(const kit::Key& key) {
  const auto scanCode = static_cast<std::uint8_t>(key[1]);
  for (const ExtendedKeyRule& rule : variant_.extendedKeys) {
    if (rule.scanCode != scanCode) continue;
    field_.lastKey = variant_.cutExtendedKey ? kit::CharKey(scanCode) : key;
    if (variant_.setsKeyFlags) SetKeyFlag(scanCode);
    if (rule.action == ExtendedAction::kBlankAndEnd) {
      PrintAt(0, std::string(static_cast<std::size_t>(length_), ' '));
    }
    return true;
  }
  return false;  // not this variant's key: ignored
}

void FieldEdit::SetKeyFlag(std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::kF1:
      field_.f1Pressed = 1;
      break;
    case scan::kF2:
      field_.f2Pressed = 1;
      break;
    case scan::kF5:
      field_.f5Pressed = 1;
      break;
    case scan::kF9:
      field_.f9Pressed = 1;
      break;
    default:
      break;
  }
}

void FieldEdit::Backspace() {
  const char dropped = shown_.back();
  shown_.pop_back();
  // A comma is shown but was never kept, so the text loses nothing for it;
  // an erased point or sign may be typed again.
  if (!numeric_ || dropped != ',') field_.fieldText.pop_back();
  if (numeric_ && dropped == '.') pointTyped_ = false;
  if (numeric_ && (dropped == '-' || dropped == '+')) signTyped_ = false;
  if (variant_.redrawOnBackspace) {
    PrintAt(0, std::string(static_cast<std::size_t>(length_), static_cast<char>(variant_.fill)));
    PrintAt(0, shown_);
    cursor_ = static_cast<int>(shown_.size());
    return;
  }
  cursor_ = std::max(0, cursor_ - 1);
  PrintAt(cursor_, std::string(1, static_cast<char>(variant_.fill)));
  LocateAt(cursor_);
}

int FieldEdit::NumericKey(std::uint8_t ch) {
  if (ch == '.') {
    if (pointTyped_) return -1;
    pointTyped_ = true;
    return ch;
  }
  if (ch == ',') return ch;
  if (ch == '-' || ch == '+') {
    if (!shown_.empty() || signTyped_) return -1;
    signTyped_ = true;
    return ch;
  }
  return (ch >= '0' && ch <= '9') ? ch : -1;
}

void FieldEdit::Accept(std::uint8_t ch) {
  PrintAt(cursor_, std::string(1, static_cast<char>(ch)));
  ++cursor_;
  shown_.push_back(static_cast<char>(ch));
  if (!numeric_ || ch != ',') field_.fieldText.push_back(static_cast<char>(ch));
}

bool FieldEdit::OneCharacterEnds(std::uint8_t ch) {
  if (length_ != 1 || variant_.oneCharacterWaitsForEnter) return false;
  field_.lastKey = kit::CharKey(ch);
  return true;
}

}  // namespace

const FieldEditorVariant& FieldEditorVariantOf(std::string_view program) {
  for (const FieldEditorVariant& v : kVariants) {
    if (v.program == program) return v;
  }
  throw std::out_of_range("no field editor variant for " + std::string(program));
}

int FilterTextKey(const FieldEditorVariant& variant, std::uint8_t key) {
  if (key < ' ') return -1;
  if (key <= 'Z') return key;
  if (variant.keepBackslash && key == '\\') return key;
  switch (variant.filter) {
    case TextFilter::kStrict:
      return -1;
    case TextFilter::kCaseKept:
      if (key >= 'a' && key <= 'z') return key;
      return key - 32;
    case TextFilter::kShift:
      return key - 32;
  }
  return -1;
}

void EditInputField(kit::Console& console, const FieldEditorVariant& variant, InputField& field,
                    Location where) {
  while (!FieldEdit(console, variant, field, where).Run()) {
  }
}

}  // namespace torvane
