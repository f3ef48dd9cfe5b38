// A console is one screen model and one source of keys: the terminal back
// end (a real terminal through ncursesw) or the headless back end (scripted
// keys, for tests).  Programs and the window kit see only this.
#pragma once

#include <cstdint>

#include "kit/keyboard.h"
#include "kit/screen.h"

namespace torvane::kit {

class Console {
 public:
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // A key if one is waiting, else the empty string, at once.
  Key PollKey();
  // Blocks until a key arrives.
  Key WaitKey();

  // The keyboard flag byte (flags::...).  On at start: Num Lock and Caps
  // Lock; the programs set it again to the same value.  The Insert key
  // toggles flags::kInsert as it arrives.
  std::uint8_t KeyboardFlags() const { return keyboardFlags_; }
  void SetKeyboardFlags(std::uint8_t flagByte) { keyboardFlags_ = flagByte; }

  // True when the display shows no colours (the kit then reports a
  // monochrome adapter).
  virtual bool Monochrome() const = 0;

 protected:
  Console() = default;
  virtual KeySource& keys() = 0;

 private:
  Key Track(Key key);

  Screen screen_;
  std::uint8_t keyboardFlags_ = flags::kAtStart;
};

}  // namespace torvane::kit
