// How a DOS attribute looks on a terminal.  DOS numbers its colours blue,
// green, cyan, red, magenta, brown, grey (bit 0 blue, bit 2 red); ANSI
// numbers them red, green, yellow, blue, magenta, cyan, white (bit 0 red,
// bit 2 blue), so the low three bits are swapped; bit 3 is the bright half
// in both.
#pragma once

#include <cstdint>

namespace torvane::kit {

// DOS colour 0-15 to the terminal's colour number (0-15).
int AnsiColour(int dosColour);

// The terminal colours and video attributes for one DOS attribute on a
// terminal with `colourCount` colours (16, 8, or 0 for none).
struct TerminalLook {
  int foreground = -1;  // terminal colour number, -1 with no colours
  int background = -1;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const TerminalLook&, const TerminalLook&) = default;
};
TerminalLook LookOf(std::uint8_t attribute, int colourCount);

// The curses side: colour pairs made on first use.
struct TerminalStyle {
  unsigned attributes = 0;  // curses attr_t bits
  short pair = 0;
};

class TerminalPalette {
 public:
  // Call once curses is started: finds how many colours there are.
  void Start();
  int colourCount() const { return colourCount_; }
  TerminalStyle StyleOf(std::uint8_t attribute);

 private:
  int colourCount_ = 0;
  short pairs_[16 * 16] = {};
  short nextPair_ = 1;
};

}  // namespace torvane::kit
