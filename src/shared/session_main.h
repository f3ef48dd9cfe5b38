// The body of every program's main: opens the session named by
// TORVANE_SESSION, runs the program over it and carries out how it ended.
//
//   chain  - everything closed, the console released (terminal restored),
//            the block stored atomically, the target executed
//   end    - everything closed, terminal restored, session directory removed
//
// A failure that no handler took (or a session that cannot be read) is
// reported on standard error once the terminal is restored; the session
// then ends.
#pragma once

#include <functional>
#include <string>

#include "shared/session.h"

namespace torvane {

// Names of the files in the session directory.
inline constexpr const char* kBlockFileName = "block";
inline constexpr const char* kSettingsFileName = "settings";
inline constexpr const char* kProtectedFileName = "protected";
// The name of the program that stored the block last (a hand-over).
inline constexpr const char* kHandedOverByFileName = "handed-over-by";

// `name` is the program's own name for messages.
int RunProgramMain(const std::string& name, const std::function<void(Session&)>& program);

// The stored parts of a session, each replaced atomically.
void StoreBlock(const std::filesystem::path& dir, const SharedBlock& block);
void StoreSettings(const std::filesystem::path& dir, const Settings& settings);
// Records `name` as the program that handed over; the next program's
// Session::handedOverBy() gives it back.
void StoreHandedOverBy(const std::filesystem::path& dir, const std::string& name);

}  // namespace torvane
