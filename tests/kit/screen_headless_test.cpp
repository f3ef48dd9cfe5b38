/*
 * Checks the scripted keyboard that the other tests rely on in place of a real terminal. Keys
 * queued with AddKeys or Type go to WaitKey at once, but PollKey holds them back until the program
 * has polled several times in vain. When the script runs out, waiting or continued polling throws
 * ScriptExhausted, so a test fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/headless.h"

namespace torvane::kit {
namespace {

TEST(HeadlessConsole, WaitTakesScriptedKeysThenFailsWithTheScreen) {
  HeadlessConsole console;
  console.screen().Locate(13, 15);
  console.screen().Print("ENTER NAME:");
  console.AddKeys({ExtendedKey(scan::kF1), kEnterKey});
  console.Type("ab");
  EXPECT_EQ(console.KeysLeft(), 4u);
  EXPECT_EQ(console.WaitKey(), ExtendedKey(scan::kF1));
  EXPECT_EQ(console.WaitKey(), kEnterKey);
  EXPECT_EQ(console.WaitKey(), CharKey('a'));  // scripted keys arrive as written
  EXPECT_EQ(console.WaitKey(), CharKey('b'));
  try {
    console.WaitKey();
    FAIL() << "no exception";
  } catch (const ScriptExhausted& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("waited for a key"), std::string::npos) << message;
    // Column 15 means 14 blanks before the text, and its 11 characters move the cursor to column
    // 15 + 11 = 26.
    EXPECT_NE(message.find("\n              ENTER NAME:\n"), std::string::npos) << message;
    EXPECT_NE(message.find("cursor 13,26"), std::string::npos) << message;
  }
}

TEST(HeadlessConsole, APollFindsNothingUntilTheProgramSpinsOnTheKeyboard) {
  HeadlessConsole console;
  // With a patience of 3, three polls come back empty and the fourth takes the key. The count then
  // starts afresh, so three more empty polls pass before the fourth throws.
  console.SetPollPatience(3);
  console.Type("x");
  // A single poll (dropping type-ahead) does not eat the script.
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(console.PollKey(), "x");
  EXPECT_EQ(console.PollKey(), "");
  // A poll loop with no script left fails instead of spinning for ever.
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_THROW(console.PollKey(), ScriptExhausted);
}

TEST(HeadlessConsole, TypeAheadIsThereForTheFirstPoll) {
  HeadlessConsole console;
  console.TypeAhead(CharKey('z'));
  console.Type("q");
  EXPECT_EQ(console.PollKey(), "z");
  EXPECT_EQ(console.WaitKey(), "q");
}

TEST(HeadlessConsole, KeyboardFlagsStartWithNumAndCapsLockAndInsertToggles) {
  HeadlessConsole console;
  EXPECT_EQ(console.KeyboardFlags(), 0x60);
  console.AddKeys({ExtendedKey(scan::kInsert), ExtendedKey(scan::kInsert)});
  console.WaitKey();
  // Insert adds 80h to the 60h of Num Lock and Caps Lock. It toggles as the key is taken, not when
  // it is queued: both Inserts are already in the script here.
  EXPECT_EQ(console.KeyboardFlags(), 0xE0);
  console.WaitKey();
  EXPECT_EQ(console.KeyboardFlags(), 0x60);
  EXPECT_FALSE(console.Monochrome());
}

}  // namespace
}  // namespace torvane::kit
