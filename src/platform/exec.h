// Starting another program of the suite: names are checked, resolved in the
// program directory without regard to case, and executed directly.  Never
// a shell, never a PATH search.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// A plain program name: not empty, no '/', '\\', NUL or "..", not "." .
bool IsPlainProgramName(std::string_view name);

// The executable `name` under `directory` (empty: the current directory),
// the exact name first, else the one entry whose name matches without
// regard to case.  Only a regular file this user may execute counts.
// Nothing (no match, two candidates, a bad name) gives nullopt.
std::optional<std::filesystem::path> ResolveProgram(const std::string& directory,
                                                    std::string_view name);

// Replaces this process with `program` (argv[0] is its file name, no other
// arguments, the environment kept).  Returns only on failure, with errno's
// text.
std::string ExecProgram(const std::filesystem::path& program);

}  // namespace torvane
