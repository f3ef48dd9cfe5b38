// Whole-file operations: delete, rename and atomic rewrite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/run_error.h"

namespace torvane {

// Deletes a file (DOS KILL).  Missing: error 53; missing directory 76; a
// file another process holds is deleted all the same, as on a Linux share.
void DeleteFile(const std::filesystem::path& path, Location where = Location::Here());

// Renames a file (DOS NAME).  Missing source 53, an existing target 58 (the
// target is never replaced), another file system 74.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                Location where = Location::Here());

// Replaces the whole content of `path` so that a reader sees either the old
// file or the new one, never a part: the bytes go to a temporary file in the
// same directory, which is fsynced and renamed over `path`, and the
// directory is fsynced.  On failure the old file is untouched and the
// temporary removed.  `mode` is the new file's permission bits.
void RewriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           unsigned mode = 0644, Location where = Location::Here());

// Makes the directory entries of the directory holding `path` durable
// (fsync on the directory), so that a file created, linked or removed there
// stays so after a crash.
void SyncDirectoryOf(const std::filesystem::path& path, Location where = Location::Here());

}  // namespace torvane
