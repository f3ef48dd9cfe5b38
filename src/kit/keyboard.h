// Keys as the programs read them: a one-byte string for a character (27
// ESC, 13 ENTER, 8 Backspace, 9 Tab, 29 Ctrl-], code page 437 bytes for
// typed characters) or a two-byte string, a zero byte and the scan code,
// for an extended key.  An empty string means no key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvane::kit {

using Key = std::string;

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t kShiftTab = 0x0F;
inline constexpr std::uint8_t kF1 = 0x3B;
inline constexpr std::uint8_t kF2 = 0x3C;
inline constexpr std::uint8_t kF3 = 0x3D;
inline constexpr std::uint8_t kF4 = 0x3E;
inline constexpr std::uint8_t kF5 = 0x3F;
inline constexpr std::uint8_t kF6 = 0x40;
inline constexpr std::uint8_t kF7 = 0x41;
inline constexpr std::uint8_t kF8 = 0x42;
inline constexpr std::uint8_t kF9 = 0x43;
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kInsert = 0x52;
inline constexpr std::uint8_t kDelete = 0x53;
inline constexpr std::uint8_t kAlt1 = 0x78;  // Alt-1 to Alt-9 are 78h to 80h
inline constexpr std::uint8_t kAlt9 = 0x80;
inline constexpr std::uint8_t kAlt0 = 0x81;
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;
}  // namespace scan

inline Key CharKey(std::uint8_t ch) { return Key(1, static_cast<char>(ch)); }
inline Key ExtendedKey(std::uint8_t scanCode) { return Key{'\0', static_cast<char>(scanCode)}; }

inline const Key kEscKey = CharKey(27);
inline const Key kEnterKey = CharKey(13);
inline const Key kBackspaceKey = CharKey(8);
inline const Key kTabKey = CharKey(9);
inline const Key kCode29Key = CharKey(29);

inline bool IsExtended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }

// The key read as a little-endian 16-bit number: a character key is its
// code, an extended key its scan code times 256 (F1 is 3B00h).  No key is 0.
inline int KeyCode(std::string_view key) {
  if (key.empty()) return 0;
  if (key.size() == 1) return static_cast<std::uint8_t>(key[0]);
  return static_cast<std::uint8_t>(key[0]) | (static_cast<std::uint8_t>(key[1]) << 8);
}

// The keyboard flag byte, as the programs set it at start (60h).
namespace flags {
inline constexpr std::uint8_t kRightShift = 0x01;
inline constexpr std::uint8_t kLeftShift = 0x02;
inline constexpr std::uint8_t kCtrl = 0x04;
inline constexpr std::uint8_t kAlt = 0x08;
inline constexpr std::uint8_t kScrollLock = 0x10;
inline constexpr std::uint8_t kNumLock = 0x20;
inline constexpr std::uint8_t kCapsLock = 0x40;
inline constexpr std::uint8_t kInsert = 0x80;
// Num Lock and Caps Lock on, Insert and the rest off.
inline constexpr std::uint8_t kAtStart = kNumLock | kCapsLock;
}  // namespace flags

// Caps Lock as a terminal cannot do it: with the flag on, an unshifted
// letter (as the terminal sends it, small) arrives as a capital and a
// shifted one as a small letter.  Other keys pass unchanged.
Key ApplyCapsLock(const Key& typed, std::uint8_t flagByte);

// Where keys come from.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // A key if one is waiting, else the empty string; returns at once.
  virtual Key Poll() = 0;
  // Blocks until a key arrives.
  virtual Key Wait() = 0;
};

}  // namespace torvane::kit
