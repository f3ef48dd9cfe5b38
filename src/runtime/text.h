// Text comparisons and padding.  Text is code page 437 bytes, so letters with accents
// and the line-drawing characters (0x80 and up) sort after every ASCII
// character, on every platform whatever the signedness of char.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace torvane {

// Below 0 when a sorts before b, 0 when equal, above 0 after: bytes
// compared as unsigned, a shorter text before a longer one it begins.
inline int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

inline bool TextLess(std::string_view a, std::string_view b) { return CompareText(a, b) < 0; }

// Blanks appended up to `width`; a longer text is left as it is.
inline std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Trailing blanks removed, as a view of `text`.
inline std::string_view TrimRightView(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Trailing blanks removed.
inline std::string TrimRight(std::string_view text) { return std::string(TrimRightView(text)); }

// Blanks removed from both ends.
inline std::string TrimBlanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return TrimRight(text.substr(begin));
}

}  // namespace torvane
