// The programs' prompts: where the text and the answer stand, an answer
// read without echo, and a prompt asked again until an answer is taken.
#include "shared/prompt.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace torvane {
namespace {

using testing::TestSession;

// Trailing blanks are cut so an expected row can stop at its last character. On a blank row
// find_last_not_of gives npos, adding 1 wraps to 0, and the whole string is erased to "".
std::string Row(TestSession& t, int row) {
  std::string r = t.screen().RowBytes(row);
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}

TEST(Prompt, WithoutEchoOneKeyIsReadAndNothingShown) {
  struct Case {
    kit::Key key;
    // Empty for ESC and F1: such a key comes back in lastKey alone, so a caller has to look there
    // to tell them apart.
    std::string text;
  } cases[] = {{"C", "C"}, {"7", "7"}, {kit::kEscKey, ""}, {kit::ExtendedKey(kit::scan::kF1), ""}};
  for (const Case& c : cases) {
    TestSession t;
    t.console().AddKey(c.key);
    const InputField answer =
        Ask(t.session(), FieldEditorVariantOf("CALCKAV"),
            {.row = 8, .column = 20, .text = "<C>ontinue--->", .echo = false});
    EXPECT_EQ(answer.lastKey, c.key);
    EXPECT_EQ(answer.fieldText, c.text);
    EXPECT_EQ(Row(t, 8), std::string(19, ' ') + "<C>ontinue--->");
    // The prompt's 14 characters fill columns 20 to 33, so the cursor waits at 34, where an echoed
    // answer would have stood.
    EXPECT_EQ(t.screen().CursorColumn(), 34);
  }
}

TEST(Prompt, AskedAgainPromptAndAllUntilAnAnswerIsTaken) {
  TestSession t;
  t.console().AddKeys({"9", "x", "2"});
  int asked = 0;
  const InputField answer = AskUntil(t.session(), FieldEditorVariantOf("CALCKAV"),
                                     {23, 2, "ENTER CHOICE-->"}, [&](const InputField& a) {
                                       // Counts the refused answers as well as the one taken: "9",
                                       // "x" and "2" make 3.
                                       ++asked;
                                       return a.fieldText == "2";
                                     });
  EXPECT_EQ(answer.fieldText, "2");
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(t.console().KeysLeft(), 0u);
  // The 15 characters from column 2 end at 16 and the answer stands at 17. The refused "9" and "x"
  // have left nothing behind.
  EXPECT_EQ(Row(t, 23), " ENTER CHOICE-->2");
}

TEST(Prompt, RostersAnswerStandsWhereItsEditorPlacesIt) {
  TestSession t;
  t.console().AddKeys({"1", kit::kEnterKey});
  const InputField answer =
      Ask(t.session(), FieldEditorVariantOf("ROSTER"),
          {.row = 16, .column = 26, .text = "SELECT-->", .answerRow = 16, .answerColumn = 62});
  EXPECT_EQ(answer.fieldText, "1");
  // "SELECT-->" covers columns 26 to 34, which leaves 27 blanks up to the answer at column 62.
  EXPECT_EQ(Row(t, 16), std::string(25, ' ') + "SELECT-->" + std::string(27, ' ') + "1");
}

TEST(Prompt, AnAnswerWithoutEchoIsOneKey) {
  TestSession t;
  EXPECT_THROW(Ask(t.session(), FieldEditorVariantOf("CALCKAV"), {.length = 2, .echo = false}),
               std::logic_error);
  // Without a field editor only a one-key answer without echo can be asked.
  EXPECT_THROW(Ask(t.session(), {.text = "ENTER-->"}), std::logic_error);
  // Scripted only now, after both refused calls, so this key can only be the answer to the valid
  // prompt below.
  t.console().AddKey("5");
  EXPECT_EQ(Ask(t.session(), {.row = 23, .column = 12, .text = "CHOICE>", .echo = false}).fieldText,
            "5");
  EXPECT_EQ(Row(t, 23), std::string(11, ' ') + "CHOICE>");
}

}  // namespace
}  // namespace torvane
