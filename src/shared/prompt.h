// The programs' prompts: a text at a row and column and the answer typed
// after it, most often one key of a menu (ESC, a digit or a letter), asked
// again on anything else.
//
//   const InputField choice = AskUntil(session, editor, {23, 2, "ENTER CHOICE, <ESC>=Exit--->"},
//                                      [](const InputField& a) { return ...; });
#pragma once

#include <functional>
#include <string_view>

#include "platform/run_error.h"
#include "shared/field_editor.h"
#include "shared/session.h"

namespace torvane {

struct Prompt {
  // Where the prompt text starts; nothing is printed when the text is empty
  // (the answer then goes where the cursor is, or where the program's field
  // editor places it).
  int row = 0;
  int column = 0;
  std::string_view text{};
  // The answer's characters, typed into a field of the program's field
  // editor, which shows them.
  int length = 1;
  // Without echo one key is read and nothing is shown (one-key answers only).
  bool echo = true;
  // Where the answer's field is, for a field editor that places its fields
  // (ROSTER's); 0 leaves it at the cursor after the prompt.
  int answerRow = 0;
  int answerColumn = 0;
};

// Shows the prompt and takes one answer.  Without echo the answer's text is
// the key when it is a character (not a control key), else empty; its
// lastKey is the key.
InputField Ask(Session& session, const FieldEditorVariant& editor, const Prompt& prompt,
               Location where = Location::Here());

// The same for a one-key prompt without echo (`prompt.echo` false, length
// 1), which needs no field editor: JOB reads single keys and has none.
InputField Ask(Session& session, const Prompt& prompt, Location where = Location::Here());

// Asks, prompt and all, until `accepted` takes the answer, and returns it.
InputField AskUntil(Session& session, const FieldEditorVariant& editor, const Prompt& prompt,
                    const std::function<bool(const InputField&)>& accepted,
                    Location where = Location::Here());

}  // namespace torvane
