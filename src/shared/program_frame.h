// The frame every program begins with (keyboard state, colours, window-kit
// set-up, a clear screen), the centred screen title, and the entry guard
// that checks a program was entered from the suite's menus.  Each program's
// differences are one row of the variant table.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/run_error.h"
#include "shared/session.h"

namespace torvane {

enum class EntryGuard {
  kNone,      // no guard (KAVSTART)
  kAtStart,   // the guard runs right after the frame
  kInverted,  // ROSTER: admitted when the block's value is not 0; runs
              // inside the frame, before the window kit is set up
  kNeverRun,  // DEVRPT1: present, never called
  // ACTBIL: right after the frame, before anything is asked or opened, and
  // again after each job it saves.
  kAtStartAndAfterSave,
};

struct FrameVariant {
  std::string_view program;     // the suite's name, "JOB"
  std::string_view moduleName;  // the error screen's name, "JOB1"
  std::size_t blockLength;      // positions the program declares
  EntryGuard guard;
  bool monochromeAlways;   // SetMonochromeMode(1) whatever the video mode
  bool titleSetsColours;   // ShowScreenTitle sets the colours again
  bool denialSetsColours;  // the denial sets the colours again
};

// The nine programs' rows; std::out_of_range for another name.
const FrameVariant& FrameVariantOf(std::string_view program);

// The frame.  Declares the program's block length first.  For ROSTER the
// entry guard runs between the colours and the window kit.
void InitProgramFrame(Session& session, const FrameVariant& variant,
                      Location where = Location::Here());

// The frame, then the guard where the program runs it at start.
void StartProgram(Session& session, const FrameVariant& variant, Location where = Location::Here());

// Sets the screen colours from the two colour slots, each rounded to the
// nearest integer (halves to even).  A value outside 0-15 shows as 7 on 0;
// the slots are not changed.
void SetScreenColours(Session& session);

// The length of `screenTitle` divided by 2, computed once at start.
float HalfTitleLength(const SharedBlock& block);

// Clears the screen, shows the title centred on row 1 (from column 40 minus
// the half title length, rounded), 79 underscores on row 2, and leaves the
// cursor at the start of row 3.
void ShowScreenTitle(Session& session, const FrameVariant& variant, float halfTitleLength,
                     Location where = Location::Here());

// The column a text of `halfLength` centred this way on column `centre`
// starts in: `centre` minus the half length, rounded (halves to even).
int CentredColumn(float halfLength, int centre = 40);

// Prints `text` on `row` centred this way on column 40.  A text too long
// for the row starts in column 1 and is cut at column 80 instead of
// stopping the program with an illegal screen position.
void PrintCentred(kit::Screen& screen, int row, std::string_view text, float halfLength,
                  Location where = Location::Here());

// The entry guard: returns when admitted, else shows the denial screen and
// ends the program (everything closed, no other program started).
void CheckMenuEntry(Session& session, const FrameVariant& variant,
                    Location where = Location::Here());

inline constexpr std::string_view kAccessDeniedText = "PROGRAM ACCESS DENIED --- NO AUTHORIZATION";

}  // namespace torvane
