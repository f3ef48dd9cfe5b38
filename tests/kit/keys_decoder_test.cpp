/*
 * Checks how bytes from a terminal become DOS key codes. A table runs whole byte strings in the
 * styles of several terminals through DecodeKeys and compares the complete key list, so a lost,
 * extra or reordered key fails as well as a wrong one. A second test feeds a KeyDecoder piece by
 * piece, where Pending, HasKey and Timeout show when a key is ready. The last two tests cover work
 * on a finished key: swapping letter case under Caps Lock and packing the key into one number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/keyboard.h"
#include "kit/keyboard_decoder.h"

namespace torvane::kit {
namespace {

// Copies the deque into a vector because the expected keys are vectors, and EXPECT_EQ needs both
// sides to be comparable.
std::vector<Key> Decode(std::string_view bytes) {
  std::deque<Key> keys = DecodeKeys(bytes);
  return {keys.begin(), keys.end()};
}

Key X(std::uint8_t scanCode) { return ExtendedKey(scanCode); }

struct Case {
  const char* name;
  // A std::string and not a char pointer, so that a NUL byte can be input: the ctrl-@ case is one
  // byte long, and as a plain literal it would arrive empty.
  std::string bytes;
  std::vector<Key> keys;
};

class KeyTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyTable, DecodesToDosCodes) {
  const Case& c = GetParam();
  EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
}

using namespace std::string_literals;

// ESC and a digit make one Alt key (ESC 1 gives 78h), while ESC and a letter stay two keys. Input
// with no DOS key yields nothing, and the letter put after it in several cases shows that decoding
// picks up again at the right byte. Literals are split between an escape and a following digit or
// letter a to f, because a hex escape takes in all the hex digits after it; keep that split in new
// cases.
INSTANTIATE_TEST_SUITE_P(
    Terminals, KeyTable,
    ::testing::Values(
        // Plain keys every terminal sends alike.
        Case{"enter", "\r", {CharKey(13)}}, Case{"enter as LF", "\n", {CharKey(13)}},
        Case{"backspace 127", "\x7f", {CharKey(8)}}, Case{"backspace 8", "\b", {CharKey(8)}},
        Case{"tab", "\t", {CharKey(9)}}, Case{"ctrl-]", "\x1d", {CharKey(29)}},
        Case{"ctrl-c is a key", "\x03", {CharKey(3)}},
        Case{
            "letters and digits", "aZ5 ", {CharKey('a'), CharKey('Z'), CharKey('5'), CharKey(' ')}},
        Case{"lone esc", "\x1b", {CharKey(27)}},
        Case{"esc esc", "\x1b\x1b", {CharKey(27), CharKey(27)}},
        Case{"esc then letter", "\x1bx", {CharKey(27), CharKey('x')}},
        // xterm
        Case{"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(0x3B), X(0x3C), X(0x3D), X(0x3E)}},
        Case{"xterm F5-F10",
             "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
             {X(0x3F), X(0x40), X(0x41), X(0x42), X(0x43), X(0x44)}},
        Case{"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {X(0x48), X(0x50), X(0x4D), X(0x4B)}},
        Case{"xterm application arrows",
             "\x1bOA\x1bOB\x1bOC\x1bOD",
             {X(0x48), X(0x50), X(0x4D), X(0x4B)}},
        Case{"xterm home end", "\x1b[H\x1b[F\x1bOH\x1bOF", {X(0x47), X(0x4F), X(0x47), X(0x4F)}},
        Case{"xterm pgup pgdn", "\x1b[5~\x1b[6~", {X(0x49), X(0x51)}},
        Case{"shift-tab", "\x1b[Z", {X(0x0F)}},
        Case{"insert delete", "\x1b[2~\x1b[3~", {X(0x52), X(0x53)}},
        Case{"modified keys dropped", "\x1b[1;5A\x1b[15;2~a", {CharKey('a')}},
        // vt220
        Case{"vt220 F1-F4",
             "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
             {X(0x3B), X(0x3C), X(0x3D), X(0x3E)}},
        Case{"vt220 home end", "\x1b[1~\x1b[4~", {X(0x47), X(0x4F)}},
        Case{"rxvt home end", "\x1b[7~\x1b[8~", {X(0x47), X(0x4F)}},
        // Linux console
        Case{"linux F1-F5",
             "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
             {X(0x3B), X(0x3C), X(0x3D), X(0x3E), X(0x3F)}},
        Case{"linux F9 F10", "\x1b[20~\x1b[21~", {X(0x43), X(0x44)}},
        // Alt with a digit: ESC and the digit
        Case{"alt-1 alt-2 alt-5 alt-9",
             "\x1b"
             "1\x1b"
             "2\x1b"
             "5\x1b"
             "9",
             {X(0x78), X(0x79), X(0x7C), X(0x80)}},
        // Keypad in application mode with Num Lock on
        Case{"keypad digits",
             "\x1bOp\x1bOy\x1bOM\x1bOn",
             {CharKey('0'), CharKey('9'), CharKey(13), CharKey('.')}},
        // UTF-8 typed characters
        Case{"e acute", "\xc3\xa9", {CharKey(130)}},
        Case{"shaded block and pound", "\xe2\x96\x93\xc2\xa3", {CharKey(178), CharKey(156)}},
        Case{"no CP437 form dropped",
             "\xe2\x82\xac"
             "a",
             {CharKey('a')}},
        Case{"arrow glyph is not ESC", "\xe2\x86\x90", {}},
        Case{"broken UTF-8 dropped",
             "\xc3"
             "a\xff",
             {CharKey('a')}},
        // Junk and truncation never swallow the next key.
        Case{"unknown CSI dropped", "\x1b[99~\x1b[?1;2cq", {CharKey('q')}},
        Case{"half sequence at timeout", "\x1b[1", {}}, Case{"ctrl-@", "\0"s, {X(0x03)}}));

// ESC alone is ambiguous, since it may begin a sequence, so it stays pending until more bytes or
// Timeout settle it. Here ESC, [, 2 and 1~ arrive in four reads and join to ESC[21~, which is F10.
// A UTF-8 character cut after its first byte waits in the same way: C3 then A9 gives CP437 130.
TEST(KeyDecoder, EscWaitsForTheTimeoutAndSequencesSplitAcrossReads) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Pending());
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("[");
  decoder.Feed("2");
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("1~");
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.NextKey(), ExtendedKey(scan::kF10));
  EXPECT_FALSE(decoder.Pending());

  decoder.Feed("\x1b");
  decoder.Timeout();
  EXPECT_EQ(decoder.NextKey(), kEscKey);
  EXPECT_FALSE(decoder.HasKey());

  decoder.Feed("\xc3");
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("\xa9");
  EXPECT_EQ(decoder.NextKey(), CharKey(130));
}

// The flags at start include Caps Lock, so they serve as the "on" state. Digits, the accented
// character 130 and extended keys must come through unchanged; Num Lock alone must not swap
// anything.
TEST(CapsLock, SwapsLetterCaseOnlyWhileOn) {
  const std::uint8_t on = flags::kAtStart;
  EXPECT_EQ(ApplyCapsLock(CharKey('a'), on), CharKey('A'));
  EXPECT_EQ(ApplyCapsLock(CharKey('Q'), on), CharKey('q'));
  EXPECT_EQ(ApplyCapsLock(CharKey('5'), on), CharKey('5'));
  EXPECT_EQ(ApplyCapsLock(CharKey(130), on), CharKey(130));
  EXPECT_EQ(ApplyCapsLock(ExtendedKey('a'), on), ExtendedKey('a'));  // scan code 61h untouched
  EXPECT_EQ(ApplyCapsLock(CharKey('a'), flags::kNumLock), CharKey('a'));
  EXPECT_EQ(ApplyCapsLock(CharKey('Q'), 0), CharKey('Q'));
}

// An extended key is a zero byte and then its scan code. With the low byte first, F1 gives 3Bh *
// 256 = 3B00h, while a plain character such as ESC keeps its own value, 27. The empty key, which a
// poll returns when there is none, gives 0.
TEST(KeyCode, ReadsAsLittleEndianSixteenBits) {
  EXPECT_EQ(KeyCode(ExtendedKey(scan::kF1)), 0x3B00);
  EXPECT_EQ(KeyCode(ExtendedKey(scan::kAlt9)), 0x8000);
  EXPECT_EQ(KeyCode(kEscKey), 27);
  EXPECT_EQ(KeyCode(""), 0);
}

}  // namespace
}  // namespace torvane::kit
