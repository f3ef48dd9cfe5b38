/*
 * Places texts and input fields on the console screen. PrintAt moves the cursor and then prints,
 * and the heading and the prompts are built from it. No state is kept here: the session supplies
 * the console, the screen and the block that holds the screen title.
 */
#include "schedule/schedule_prompts.h"

#include <string>

#include "shared/program_frame.h"

namespace torvane::schedule {

// The field opens wherever the cursor stands, so the prompt text has to be printed first. The
// returned field carries the last key as well as the text, and ESC shows only in that key.
InputField AskField(Session& session, std::size_t length, Location where) {
  InputField field;
  field.fieldLength = static_cast<float>(length);
  EditInputField(session.console(), FieldEditorVariantOf(kProgram), field, where);
  return field;
}

void PrintAt(kit::Screen& screen, int row, int column, std::string_view text, Location where) {
  screen.Locate(row, column, where);
  screen.Print(text);
}

void ClearRow(kit::Screen& screen, int row, Location where) {
  screen.Write(row, 1, std::string(kit::kColumns, ' '), screen.Attribute(), where);
}

void DrawScheduleScreen(Session& session, float halfTitleLength, std::string_view heading,
                        char rule, Location where) {
  SetScreenColours(session);
  kit::Screen& screen = session.screen();
  screen.Clear();
  PrintAt(screen, 1, 30, heading, where);
  PrintCentred(screen, 2, session.block().Text(slot::kScreenTitle, 0, where), halfTitleLength,
               where);
  PrintAt(screen, 3, 1, std::string(kRuleWidth, rule), where);
}

}  // namespace torvane::schedule
