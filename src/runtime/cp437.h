// Code page 437: the character set of every text byte inside the programs.
// Conversion to Unicode happens only where text meets the terminal or the
// keyboard; everywhere else text stays as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// The glyph a byte shows on screen.  Bytes 1-31 and 127 are the display
// glyphs (1 is U+263A, 27 is U+2190, 127 is U+2302), not control codes;
// byte 0 is U+0000 and 255 the no-break space.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte that shows a code point, or nothing when code page 437 has no
// such glyph.  The C0 controls U+0001-U+001F and U+007F also map to their
// own byte values, so that a key such as Enter (U+000D) or Escape (U+001B)
// read from the terminal arrives as the byte the programs test for.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// Appends the UTF-8 form of one code point (U+FFFD for a surrogate or a
// value beyond U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes one UTF-8 sequence at text[pos], advancing pos past it.  A
// malformed, overlong or truncated sequence gives U+FFFD and consumes one
// byte, so decoding always makes progress.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// Whole strings: CP437 bytes to UTF-8 for the terminal, and UTF-8 from the
// terminal to CP437 bytes, with `replacement` for anything that has no
// CP437 byte.
std::string Cp437ToUtf8(std::string_view bytes);
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

}  // namespace torvane
