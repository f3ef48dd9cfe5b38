// Hand-overs between programs.  A program never starts another itself: the
// chain functions close everything, check and resolve the target and throw
// ProgramEnd, which unwinds to main; main stores the block and executes the
// target (session_main.h).  In tests the same exception is caught and
// recorded.  A target that cannot be started is error 53 in the caller,
// whose error path then runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "shared/session.h"

namespace torvane {

// Not a std::exception, so that no catch-all of a program takes it for an
// error.
struct ProgramEnd {
  enum class Kind {
    kChain,  // start `path` (the program `program`) with the block
    kEnd,    // the session ends: no other program starts
  };
  Kind kind = Kind::kEnd;
  std::string program;
  std::filesystem::path path;
  // kEnd: a line shown once the terminal is restored (the screen itself
  // goes with the terminal's alternate screen).
  std::string farewell;
};

// Whether `name` (any case) is one of the suite's programs or stand-ins.  A
// hand-over starts nothing else, so a name stored in the block or a file can
// never start the suite's tools or another file that happens to lie in the
// program directory.
bool IsSuiteProgram(std::string_view name);

// The direct hand-over: every file and the report channel closed, then
// `programPath` followed by `name` started.
[[noreturn]] void ChainToProgram(Session& session, std::string_view name,
                                 Location where = Location::Here());

// Through the dispatcher: `nextProgram` := name, then HUBMENU.
[[noreturn]] void ChainViaHub(Session& session, std::string_view name,
                              Location where = Location::Here());

// ROSTER's single exit: the program named in `chainTarget`.
[[noreturn]] void ChainToTarget(Session& session, Location where = Location::Here());

// Ends the program with no hand-over (the entry guard's denial, ESC at the
// top menu): everything is closed first.
[[noreturn]] void EndProgram(Session& session, std::string_view farewell = {},
                             Location where = Location::Here());

}  // namespace torvane
