#include "kit/terminal_colours.h"

#include <curses.h>

#include "kit/screen.h"

namespace torvane::kit {

namespace {

constexpr int kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kAnsiBlack = 0;
constexpr int kAnsiWhite = 7;

// Dark colours on which white text reads better than black.
bool IsDark(int ansiColour) {
  return ansiColour == 0 || ansiColour == 1 || ansiColour == 4 || ansiColour == 5;
}

}  // namespace

int AnsiColour(int dosColour) { return kDosToAnsi[dosColour & 7] | (dosColour & 8); }

TerminalLook LookOf(std::uint8_t attribute, int colourCount) {
  const int fg = ForegroundOf(attribute);
  const int bg = BackgroundOf(attribute);
  TerminalLook look;
  if (colourCount >= 16) {
    look.foreground = AnsiColour(fg);
    look.background = AnsiColour(bg);
    return look;
  }
  if (colourCount >= 8) {
    // Bright foregrounds become bold (most terminals show bold bright);
    // bright backgrounds lose their brightness.  Where that makes text and
    // background one colour although they differed, the text turns black
    // or white, whichever reads on that background.
    look.foreground = AnsiColour(fg & 7);
    look.background = AnsiColour(bg & 7);
    look.bold = (fg & 8) != 0;
    if (fg != bg && look.foreground == look.background) {
      look.foreground = IsDark(look.background) ? kAnsiWhite : kAnsiBlack;
    }
    return look;
  }
  // No colours: bright text is bold, a non-black background is reverse.
  look.bold = (fg & 8) != 0;
  look.reverse = bg != 0;
  return look;
}

void TerminalPalette::Start() {
  colourCount_ = 0;
  if (has_colors() && start_color() == OK) colourCount_ = COLORS >= 16 ? 16 : (COLORS >= 8 ? 8 : 0);
}

TerminalStyle TerminalPalette::StyleOf(std::uint8_t attribute) {
  const TerminalLook look = LookOf(attribute, colourCount_);
  TerminalStyle style;
  if (look.bold) style.attributes |= A_BOLD;
  if (look.reverse) style.attributes |= A_REVERSE;
  if (look.foreground < 0) return style;
  short& pair = pairs_[look.foreground * 16 + look.background];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    if (init_pair(nextPair_, static_cast<short>(look.foreground),
                  static_cast<short>(look.background)) == OK) {
      pair = nextPair_++;
    }
  }
  style.pair = pair;
  return style;
}

}  // namespace torvane::kit
