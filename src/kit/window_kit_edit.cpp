// EditWindowField: one field of a window, edited in overwrite mode.
#include <algorithm>

#include "kit/window_kit.h"

namespace torvane::kit {

namespace {

// The keys that end an edit and go back to the caller to act on.
bool IsHandedBack(const Key& key) {
  if (key == kEscKey || key == kTabKey) return true;
  // A plain one-character key has no key[1], so it must be turned away before the scan code is
  // read.
  if (!IsExtended(key)) return false;
  const auto scanCode = static_cast<std::uint8_t>(key[1]);
  return scanCode == scan::kF1 || scanCode == scan::kPgDn || scanCode == scan::kPgUp ||
         scanCode == scan::kShiftTab;
}

}  // namespace

// Changes characters in place and never the length of text. When the window is not open, text,
// endingKey and state are left untouched.
int WindowKit::EditWindowField(int window, std::string& text, int position, int options1,
                               int /*options2*/, std::string_view allowed, Key& endingKey,
                               int& state) {
  Window* w = FindWindow(window);
  if (w == nullptr) return Fail(kiterr::kWindowNotOpen);
  const int row = w->top + w->cursorRow;
  const int column = w->left + w->cursorColumn;
  // The field is the text's width, cut at the window's interior.
  int width = 0;
  // With left 10, right 20 and stored column 3 the field starts at 13 and holds at most 7 cells. A
  // cursor on or beyond the frame leaves width 0, and the loop then just waits for an ending key.
  if (row > w->top && row < w->bottom && column > w->left && column < w->right) {
    width = std::min(static_cast<int>(text.size()), w->right - column);
  }

  // What the field covers, so that its colours come back after the edit.
  std::vector<Cell> under;
  for (int i = 0; i < width; ++i) under.push_back(screen_.At(row, column + i));
  // For example, 1F00h gives 1Fh.
  const int fieldColour = (options1 >> 8) & 0xFF;
  const auto draw = [&](bool editing) {
    Screen::Batch batch(screen_);
    for (int i = 0; i < width; ++i) {
      const std::uint8_t attribute = editing && fieldColour != 0
                                         ? Shown(fieldColour)
                                         : under[static_cast<std::size_t>(i)].attribute;
      screen_.Put(row, column + i,
                  Cell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attribute});
    }
  };

  const bool cursorWasShown = screen_.CursorShown();
  // std::clamp needs a lower bound not above the upper one, so an empty field is handled apart.
  int at = width == 0 ? 0 : std::clamp(position, 0, width - 1);
  draw(true);
  screen_.ShowCursor(true);
  for (;;) {
    if (width > 0) screen_.Locate(row, column + at);
    const Key key = console_.WaitKey();
    if (key == kEnterKey || IsHandedBack(key)) {
      endingKey = key;
      state = key == kEnterKey ? kEditEnded : kEditKeyHandedBack;
      break;
    }
    // Guards the index below, since text may be empty here.
    if (width == 0) continue;
    auto& slot = text[static_cast<std::size_t>(at)];
    if (IsExtended(key)) {
      switch (static_cast<std::uint8_t>(key[1])) {
        case scan::kLeft:
          at = std::max(0, at - 1);
          break;
        case scan::kRight:
          at = std::min(width - 1, at + 1);
          break;
        case scan::kHome:
          at = 0;
          break;
        case scan::kEnd:
          at = width - 1;
          break;
        case scan::kDelete:
          // Closes up within the field only: in ABCD with the cursor on B this gives ACD and a
          // blank. Text beyond the width stays where it is.
          std::copy(text.begin() + at + 1, text.begin() + width, text.begin() + at);
          text[static_cast<std::size_t>(width - 1)] = ' ';
          break;
        default:
          // Goes on with the for loop, so nothing is redrawn.
          continue;  // other extended keys are ignored
      }
    } else if (key == kBackspaceKey) {
      if (at == 0) continue;
      --at;
      text[static_cast<std::size_t>(at)] = ' ';
    } else if (key.size() == 1 && static_cast<std::uint8_t>(key[0]) >= 32) {
      // Restricts typing only; Delete and Backspace put in blanks even when allowed lacks the
      // blank.
      if (!allowed.empty() && allowed.find(key[0]) == std::string_view::npos) continue;
      slot = key[0];
      at = std::min(width - 1, at + 1);
    } else {
      continue;  // control keys are ignored
    }
    draw(true);
  }
  draw(false);
  screen_.ShowCursor(cursorWasShown);
  return kiterr::kOk;
}

}  // namespace torvane::kit
