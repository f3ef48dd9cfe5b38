// TestPath: what a DOS path typed by a user names, before a program tries
// to open a file there.
#pragma once

#include <string_view>

#include "platform/path_resolver.h"

namespace torvane::kit {

inline constexpr int kPathNothing = 0;
inline constexpr int kPathFile = 1;
inline constexpr int kPathDirectory = 2;

// 0 when nothing is there (the directory holding it exists), 1 a file, 2 a
// directory.  Anything else is the run-time error number of the failure:
// 68 for a drive the drive table lacks, 76 when a directory on the way is
// missing, 64 for a name that cannot be a DOS name, 70 when the host
// refuses to look.  The path goes through the platform's drive table, so it
// never names a host file outside the mapped drives.
int TestPath(const PathResolver& paths, std::string_view dosPath);

}  // namespace torvane::kit
