/*
 * Prints a prompt and takes its answer, either as one unechoed key or through the program's field
 * editor. Both ways return an InputField, so AskUntil and other callers can judge an answer
 * without knowing how it was read.
 */
#include "shared/prompt.h"

#include <stdexcept>

namespace torvane {

namespace {

void ShowPrompt(Session& session, const Prompt& prompt, Location where) {
  if (prompt.text.empty()) return;
  session.screen().Locate(prompt.row, prompt.column, where);
  session.screen().Print(prompt.text);
}

}  // namespace

InputField Ask(Session& session, const Prompt& prompt, Location where) {
  if (prompt.echo || prompt.length != 1)
    throw std::logic_error("an answer without echo is one key");
  ShowPrompt(session, prompt, where);
  InputField field;
  field.lastKey = session.console().WaitKey();
  // The cast keeps characters from 128 up from counting as negative where char is signed. Enter
  // (13) and ESC (27) fall below 32, so they appear in lastKey only.
  const bool character =
      field.lastKey.size() == 1 && static_cast<unsigned char>(field.lastKey[0]) >= 32;
  if (character) field.fieldText = field.lastKey;
  return field;
}

InputField Ask(Session& session, const FieldEditorVariant& editor, const Prompt& prompt,
               Location where) {
  if (!prompt.echo) return Ask(session, prompt, where);
  ShowPrompt(session, prompt, where);
  InputField field;
  field.fieldLength = static_cast<float>(prompt.length);
  if (prompt.answerRow != 0) field.fieldRow = static_cast<float>(prompt.answerRow);
  if (prompt.answerColumn != 0) field.fieldColumn = static_cast<float>(prompt.answerColumn);
  EditInputField(session.console(), editor, field, where);
  return field;
}

InputField AskUntil(Session& session, const FieldEditorVariant& editor, const Prompt& prompt,
                    const std::function<bool(const InputField&)>& accepted, Location where) {
  for (;;) {
    // Each round starts with a new field, so a refused answer leaves no text behind.
    InputField answer = Ask(session, editor, prompt, where);
    if (accepted(answer)) return answer;
  }
}

}  // namespace torvane
