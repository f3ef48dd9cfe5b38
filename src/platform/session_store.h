// The private session directory: where the shared block and the suite's
// settings wait between one program and the next.  It lives under
// $XDG_RUNTIME_DIR (else the user's home), mode 0700, and every file in it
// is replaced whole (temporary file, rename), so a program never reads a
// half-written block.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace torvane {

// The environment variable that names the session directory.
inline constexpr const char* kSessionEnvVar = "TORVANE_SESSION";

// A failure of the session store (no session, a directory that is not
// ours, an I/O error); the message says what and where.
class SessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Creates a fresh session directory (mode 0700) under $XDG_RUNTIME_DIR, or
// under $HOME when that is unset or unusable.  It names the process that
// runs the session (its id and start time); session directories there
// whose process is gone, left by a kill, are removed first.
std::filesystem::path CreateSessionDirectory();

// The directory named by TORVANE_SESSION, checked: a directory owned by
// this user that nobody else may enter.
std::filesystem::path OpenSessionDirectory();
// The same check for a given path.
void CheckSessionDirectory(const std::filesystem::path& dir);

// Replaces `dir/name` atomically with `bytes` (mode 0600).
void WriteSessionFile(const std::filesystem::path& dir, const std::string& name,
                      std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ReadSessionFile(const std::filesystem::path& dir,
                                          const std::string& name);

// Removes the directory and the files in it; a directory already gone is
// not an error.
void RemoveSessionDirectory(const std::filesystem::path& dir);

}  // namespace torvane
