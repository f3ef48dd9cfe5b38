// The mapping from OS error codes to run-time error numbers, used by every
// platform service that calls the OS.
#pragma once

#include "platform/run_error.h"

namespace torvane {

// What the failing call was doing, where the same errno means different
// things.
enum class OsOperation {
  kOpen,    // ENOENT: 53 file not found, or 76 when the directory is missing
  kRename,  // EEXIST: 58
  kOther,
};

// The run-time error number for `errnoValue`.  For kOpen the caller tells
// whether the file's directory exists (ENOENT/ENOTDIR -> 53 or 76).
int RunErrorFromErrno(int errnoValue, OsOperation op = OsOperation::kOther,
                      bool directoryExists = true);

// Raises the run-time error for `errnoValue`, the OS text as detail.
[[noreturn]] void RaiseFromErrno(int errnoValue, Location where,
                                 OsOperation op = OsOperation::kOther, bool directoryExists = true);

}  // namespace torvane
