// Modal message boxes with one, two or three buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/window_kit.h"

namespace torvane::kit {

namespace {

// Breaks a message at blanks into lines of at most `width` characters; a
// word longer than a line is cut.
std::vector<std::string> BreakMessage(std::string_view message, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  // width must be at least 1: with 0 the cut below would take nothing off the word and never
  // finish.
  while (i < message.size()) {
    while (i < message.size() && message[i] == ' ') ++i;
    // find gives npos for the last word, which min turns into the end of the message.
    const std::size_t end = std::min(message.find(' ', i), message.size());
    std::string_view word = message.substr(i, end - i);
    i = end;
    // A word goes round until it is used up: a started line it does not fit is stored first, then
    // the word is tried again on an empty one. With width 5, "ab abcdefg" gives "ab", "abcde" and
    // "fg".
    while (!word.empty()) {
      const std::size_t used = line.empty() ? 0 : line.size() + 1;
      if (used + word.size() <= static_cast<std::size_t>(width)) {
        if (!line.empty()) line += ' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        lines.emplace_back(word.substr(0, static_cast<std::size_t>(width)));
        word.remove_prefix(static_cast<std::size_t>(width));
      } else {
        lines.push_back(std::move(line));
        // A moved-from string has no promised content, so it is emptied before reuse.
        line.clear();
      }
    }
  }
  // An empty or blank message still yields one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

// Exchanges foreground and background by swapping the two halves of the attribute: 116 (74h)
// becomes 71 (47h).
std::uint8_t SwapColours(int colour) {
  const auto a = static_cast<std::uint8_t>(colour & 0xFF);
  return static_cast<std::uint8_t>((a << 4) | (a >> 4));
}

}  // namespace

// Draws the box, then loops on keys until ENTER or ESC. Returns the chosen button's number,
// counted from 1, or 0 for ESC. Needs at least one button, since moving the choice divides by
// their count.
int WindowKit::RunButtonBox(const std::vector<std::string_view>& buttons, int x, int buttonColour,
                            std::string_view message, int y, int width, int colour) {
  // Each button shows as its text with a blank either side, two blanks
  // between buttons.
  int buttonsWidth = 0;
  for (std::string_view b : buttons) buttonsWidth += static_cast<int>(b.size()) + 2;
  buttonsWidth += 2 * (static_cast<int>(buttons.size()) - 1);
  // Wide enough for the buttons and both borders even if the caller asks for less: "Yes" and "No"
  // take 5 + 4 + 2 = 11 columns, so the box gets at least 13.
  const int boxWidth = std::clamp(std::max(width, buttonsWidth + 2), 4, kColumns);
  // The side padding is capped so that at least one text column is left, as BreakMessage needs: a
  // box of 13 allows 5, leaving 13 - 2 - 10 = 1.
  x = std::clamp(x, 0, (boxWidth - 3) / 2);
  const int textWidth = boxWidth - 2 - 2 * x;
  y = std::clamp(y, 0, 5);
  std::vector<std::string> lines = BreakMessage(message, textWidth);
  const int fixedRows = 2 + 2 * y + 2;  // borders, padding, blank row and buttons
  // Text too tall for the screen loses its last lines; the button row keeps its place.
  if (fixedRows + static_cast<int>(lines.size()) > kRows) {
    lines.resize(static_cast<std::size_t>(kRows - fixedRows));
  }
  const int height = fixedRows + static_cast<int>(lines.size());
  const int top = (kRows - height) / 2 + 1;
  const int left = (kColumns - boxWidth) / 2 + 1;
  const int right = left + boxWidth - 1;
  const int bottom = top + height - 1;

  const std::uint8_t boxAttribute = Shown(colour);
  Window box;
  {
    Screen::Batch batch(screen_);
    box = OpenArea(top, left, right, bottom, boxAttribute);
    DrawFrame(box, kSingleFrame, boxAttribute);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int length = static_cast<int>(lines[i].size());
      // Centres each line; an odd spare column falls on the right.
      screen_.Write(top + 1 + y + static_cast<int>(i), left + 1 + x + (textWidth - length) / 2,
                    lines[i], boxAttribute);
    }
  }
  screen_.ShowCursor(false);

  const int buttonRow = bottom - 1 - y;
  const int buttonsLeft = left + 1 + (boxWidth - 2 - buttonsWidth) / 2;
  const int count = static_cast<int>(buttons.size());
  int chosen = 0;
  int result = 0;
  for (;;) {
    {
      Screen::Batch batch(screen_);
      int c = buttonsLeft;
      for (int i = 0; i < count; ++i) {
        const std::string label = " " + std::string(buttons[static_cast<std::size_t>(i)]) + " ";
        const std::uint8_t attribute = i == chosen
                                           ? ShownSelection(SwapColours(buttonColour), buttonColour)
                                           : Shown(buttonColour);
        screen_.Write(buttonRow, c, label, attribute);
        c += static_cast<int>(label.size()) + 2;
      }
    }
    const Key key = console_.WaitKey();
    if (key == kEnterKey) {
      result = chosen + 1;
      break;
    }
    if (key == kEscKey) break;
    const bool next = key == kTabKey || key == ExtendedKey(scan::kRight);
    const bool previous = key == ExtendedKey(scan::kShiftTab) || key == ExtendedKey(scan::kLeft);
    if (next) chosen = (chosen + 1) % count;
    // Adding count first keeps the remainder from going negative: from 0 of 3, (0 + 3 - 1) % 3 =
    // 2, the last button.
    if (previous) chosen = (chosen + count - 1) % count;
  }
  RestoreArea(box);
  return result;
}

int WindowKit::ShowOneButtonBox(std::string_view button, int x, int buttonColour,
                                std::string_view message, int y, int width, int colour) {
  return RunButtonBox({button}, x, buttonColour, message, y, width, colour);
}

void WindowKit::ShowTwoButtonBox(std::string_view button1, std::string_view button2, int x,
                                 int buttonColour, std::string_view message, int y, int width,
                                 int colour, int& result) {
  result = RunButtonBox({button1, button2}, x, buttonColour, message, y, width, colour);
}

void WindowKit::ShowThreeButtonBox(std::string_view button1, std::string_view button2,
                                   std::string_view button3, int x, int buttonColour,
                                   std::string_view message, int y, int width, int colour,
                                   int& result) {
  result = RunButtonBox({button1, button2, button3}, x, buttonColour, message, y, width, colour);
}

}  // namespace torvane::kit
