#include "kit/keyboard_decoder.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "runtime/cp437.h"

namespace torvane::kit {

namespace {

constexpr char kEsc = '\x1b';

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

struct Mapping {
  int code;  // the number or final byte of a sequence
  Key key;
};

std::optional<Key> Find(std::initializer_list<Mapping> table, int code) {
  for (const Mapping& m : table) {
    if (m.code == code) return m.key;
  }
  return std::nullopt;
}

// ESC [ n ~ : vt220, xterm and Linux console editing and function keys
// (7 and 8 are rxvt's Home and End).
std::optional<Key> TildeKey(int n) {
  if (n >= 11 && n <= 15) return ExtendedKey(static_cast<std::uint8_t>(scan::kF1 + n - 11));
  if (n >= 17 && n <= 21) return ExtendedKey(static_cast<std::uint8_t>(scan::kF6 + n - 17));
  return Find({{1, ExtendedKey(scan::kHome)},
               {2, ExtendedKey(scan::kInsert)},
               {3, ExtendedKey(scan::kDelete)},
               {4, ExtendedKey(scan::kEnd)},
               {5, ExtendedKey(scan::kPgUp)},
               {6, ExtendedKey(scan::kPgDn)},
               {7, ExtendedKey(scan::kHome)},
               {8, ExtendedKey(scan::kEnd)},
               {23, ExtendedKey(scan::kF11)},
               {24, ExtendedKey(scan::kF12)}},
              n);
}

// The final letter of an unmodified CSI or SS3 sequence.
std::optional<Key> LetterKey(char final) {
  return Find({{'A', ExtendedKey(scan::kUp)},
               {'B', ExtendedKey(scan::kDown)},
               {'C', ExtendedKey(scan::kRight)},
               {'D', ExtendedKey(scan::kLeft)},
               {'H', ExtendedKey(scan::kHome)},
               {'F', ExtendedKey(scan::kEnd)},
               {'P', ExtendedKey(scan::kF1)},
               {'Q', ExtendedKey(scan::kF2)},
               {'R', ExtendedKey(scan::kF3)},
               {'S', ExtendedKey(scan::kF4)}},
              final);
}

// ESC O x for the keypad in application mode: with Num Lock on, its keys
// are the digits and signs printed on them.
std::optional<Key> KeypadKey(char final) {
  if (final >= 'p' && final <= 'y') return CharKey(static_cast<std::uint8_t>('0' + final - 'p'));
  return Find({{'M', kEnterKey},
               {'n', CharKey('.')},
               {'j', CharKey('*')},
               {'k', CharKey('+')},
               {'m', CharKey('-')},
               {'o', CharKey('/')}},
              final);
}

Key PlainByteKey(std::uint8_t b) {
  switch (b) {
    case 0x7F:
      return kBackspaceKey;
    case '\n':
      return kEnterKey;
    case 0x00:  // Ctrl-@, as the PC keyboard gives it
      return ExtendedKey(0x03);
    default:
      return CharKey(b);
  }
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  held_ += bytes;
  while (!held_.empty()) {
    const std::size_t before = held_.size();
    Step();
    if (held_.size() == before) break;  // waiting for more bytes
  }
}

void KeyDecoder::Timeout() {
  if (held_ == std::string(1, kEsc)) keys_.push_back(kEscKey);
  held_.clear();
}

Key KeyDecoder::NextKey() {
  if (keys_.empty()) return Key();
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::Step() {
  const std::uint8_t b = Byte(held_[0]);
  if (b == Byte(kEsc)) {
    TryEscape();
  } else if (b >= 0x80) {
    TryUtf8();
  } else {
    keys_.push_back(PlainByteKey(b));
    held_.erase(0, 1);
  }
}

KeyDecoder::Match KeyDecoder::TryEscape() {
  if (held_.size() < 2) return Match::kNeedMore;
  const char second = held_[1];
  if (second >= '1' && second <= '9') {
    keys_.push_back(ExtendedKey(static_cast<std::uint8_t>(scan::kAlt1 + (second - '1'))));
    held_.erase(0, 2);
    return Match::kDone;
  }
  if (second == '0') {
    keys_.push_back(ExtendedKey(scan::kAlt0));
    held_.erase(0, 2);
    return Match::kDone;
  }
  if (second == 'O') {
    if (held_.size() < 3) return Match::kNeedMore;
    const char final = held_[2];
    std::optional<Key> key = LetterKey(final);
    if (!key) key = KeypadKey(final);
    if (key) keys_.push_back(*key);
    held_.erase(0, 3);
    return Match::kDone;
  }
  if (second != '[') {
    // ESC followed by anything else: the ESC key, then that byte as itself.
    keys_.push_back(kEscKey);
    held_.erase(0, 1);
    return Match::kDone;
  }
  if (held_.size() < 3) return Match::kNeedMore;
  if (held_[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (held_.size() < 4) return Match::kNeedMore;
    const char final = held_[3];
    if (final >= 'A' && final <= 'E') {
      keys_.push_back(ExtendedKey(static_cast<std::uint8_t>(scan::kF1 + (final - 'A'))));
    }
    held_.erase(0, 4);
    return Match::kDone;
  }
  // CSI: parameter bytes 30h-3Fh, intermediate bytes 20h-2Fh, a final byte
  // 40h-7Eh.  Anything else ends a malformed sequence, which is dropped
  // without eating the byte that broke it.
  std::size_t i = 2;
  while (i < held_.size() && Byte(held_[i]) >= 0x20 && Byte(held_[i]) <= 0x3F) ++i;
  if (i == held_.size()) return Match::kNeedMore;
  const std::uint8_t final = Byte(held_[i]);
  if (final < 0x40 || final > 0x7E) {
    held_.erase(0, i);
    return Match::kDone;
  }
  const std::string params = held_.substr(2, i - 2);
  held_.erase(0, i + 1);
  // Keys with Shift, Ctrl or Alt held (";m" with m above 1) have no DOS
  // code the programs use; they are dropped.
  const bool plain = params.empty() || params == "1" || params.find(';') == std::string::npos ||
                     params.ends_with(";1");
  if (!plain) return Match::kDone;
  if (final == '~') {
    int n = 0;
    for (char c : params) {
      if (c < '0' || c > '9') break;
      n = n * 10 + (c - '0');
      if (n > 999) break;
    }
    if (std::optional<Key> key = TildeKey(n)) keys_.push_back(*key);
  } else if (final == 'Z') {
    keys_.push_back(ExtendedKey(scan::kShiftTab));
  } else if (std::optional<Key> key = LetterKey(static_cast<char>(final))) {
    keys_.push_back(*key);
  }
  return Match::kDone;
}

KeyDecoder::Match KeyDecoder::TryUtf8() {
  const std::uint8_t lead = Byte(held_[0]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length == 0) {
    held_.erase(0, 1);
    return Match::kDone;
  }
  for (std::size_t i = 1; i < length && i < held_.size(); ++i) {
    if ((Byte(held_[i]) & 0xC0) != 0x80) {
      held_.erase(0, 1);
      return Match::kDone;
    }
  }
  if (held_.size() < length) return Match::kNeedMore;
  std::size_t pos = 0;
  const char32_t codePoint = DecodeUtf8(std::string_view(held_).substr(0, length), pos);
  held_.erase(0, length);
  // A typed glyph of a control byte (an arrow that looks like ESC) is not
  // that control key.
  if (codePoint == U'\uFFFD') return Match::kDone;
  if (std::optional<std::uint8_t> byte = UnicodeToCp437(codePoint); byte && *byte >= 0x80) {
    keys_.push_back(CharKey(*byte));
  }
  return Match::kDone;
}

std::deque<Key> DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.Timeout();
  std::deque<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.NextKey());
  return keys;
}

}  // namespace torvane::kit
