// The small screen steps SKEDRPT's screens share: a field of its editor, a
// text at a place, and the heading of its menu-like screens.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/run_error.h"
#include "shared/field_editor.h"
#include "shared/session.h"

namespace torvane::schedule {

inline constexpr std::string_view kProgram = "SKEDRPT";
inline constexpr int kRuleWidth = 79;

// A text field of `length` at the cursor, with SKEDRPT's editor.
InputField AskField(Session& session, std::size_t length, Location where = Location::Here());

void PrintAt(kit::Screen& screen, int row, int column, std::string_view text,
             Location where = Location::Here());
// Row `row` blanked in the current colours; the cursor does not move.
void ClearRow(kit::Screen& screen, int row, Location where = Location::Here());

// A cleared screen in the block's colours with `heading` at column 30 of
// row 1, the screen title centred on row 2 and 79 times `rule` on row 3.
void DrawScheduleScreen(Session& session, float halfTitleLength, std::string_view heading,
                        char rule, Location where = Location::Here());

}  // namespace torvane::schedule
