/*
 * Swaps the case of single ASCII letters while the Caps Lock flag is set: 'a' becomes 'A', 'A'
 * becomes 'a'.
 */
#include "kit/keyboard.h"

namespace torvane::kit {

Key ApplyCapsLock(const Key& typed, std::uint8_t flagByte) {
  if ((flagByte & flags::kCapsLock) == 0 || typed.size() != 1) return typed;
  const char c = typed[0];
  if (c >= 'a' && c <= 'z') return CharKey(static_cast<std::uint8_t>(c - 'a' + 'A'));
  if (c >= 'A' && c <= 'Z') return CharKey(static_cast<std::uint8_t>(c - 'A' + 'a'));
  return typed;
}

}  // namespace torvane::kit
