// Internal to the platform: DOS share modes between processes, emulated
// with open-file-description locks, and the per-process table of open files.
//
// Each file's share state lives in read locks on reserved bytes far beyond
// any data (records end below 2^47; the bytes sit at 2^62):
//   kGate        write-locked for the moment an open checks and joins, so
//                two opens racing each other see each other's locks
//   kAccessRead  held by every open that may read
//   kAccessWrite held by every open that may write
//   kDenyRead    held by every open that denies reading to others
//   kDenyWrite   held by every open that denies writing to others
//   kCompat      held by compatibility-mode opens
// An open joins when no other process holds what would refuse it (checked
// with F_OFD_GETLK, which does not see this descriptor's own locks).  All
// opens of one file in this process share one lock descriptor holding the
// union of their locks, so they never refuse each other.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/run_error.h"

namespace torvane::detail {

struct ShareRequest {
  bool read = false;
  bool write = false;
  bool denyRead = false;
  bool denyWrite = false;
  bool compat = false;
};

// One open's part in its file's share.  Move-only; leaving releases it.
class ShareHandle {
 public:
  ShareHandle() = default;
  ShareHandle(ShareHandle&& other) noexcept;
  ShareHandle& operator=(ShareHandle&& other) noexcept;
  ShareHandle(const ShareHandle&) = delete;
  ShareHandle& operator=(const ShareHandle&) = delete;
  ~ShareHandle() { Release(); }

  void Release();
  bool held() const { return held_; }

 private:
  friend bool JoinShare(int, const struct stat&, const ShareRequest&, ShareHandle&, Location);
  bool held_ = false;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  ShareRequest request_;
};

// Joins the share of the file open on `fd`.  Returns false, holding
// nothing, when another process holds the file in a refusing mode.
bool JoinShare(int fd, const ShareRequest& request, ShareHandle& handle, Location where);
// The same for a caller that has just taken `st`, the fstat of `fd`.
bool JoinShare(int fd, const struct stat& st, const ShareRequest& request, ShareHandle& handle,
               Location where);

// Whether `fd` is the kept lock descriptor of a file no open holds: it
// holds no lock and stands for no open file.
bool IsIdleShareDescriptor(int fd);

// The per-process table of open files, for CloseAllFiles.
class RegisteredFile {
 public:
  virtual ~RegisteredFile() = default;
  // Closes the file; returns 0 or the run-time error number of a failed
  // flush.
  virtual int CloseForChain() = 0;
};
void RegisterFile(RegisteredFile* file);
void UnregisterFile(RegisteredFile* file);
// Closes every registered file; returns the first error number, or 0.
int CloseAllRegistered();
std::size_t RegisteredCount();

// Whether the directory that would hold `path` exists (53 versus 76).
bool ParentDirectoryExists(const std::filesystem::path& path);

// A mkostemp pattern for a hidden temporary file beside `path`.
std::string TemporaryBeside(const std::filesystem::path& path);

// Hidden temporaries (a journal being written, a printout being spooled)
// are locked by their writer for as long as it works on them, so a later
// start can tell an abandoned one from one in progress.
//
// Takes an exclusive open-file-description lock on the whole file open on
// `fd` without waiting; false when another open file description holds a
// lock on it (in this process or another).
bool TryLockWholeFile(int fd);
// Whether `fd` is still the file named `path` (not removed or replaced
// since it was opened).
bool StillNamed(int fd, const std::filesystem::path& path);
// Removes the temporary `path` when nobody holds its lock: its writer was
// cut off.  Anything else about it (gone, in use) leaves it as it is.
void RemoveIfAbandoned(const std::filesystem::path& path);

// close() that keeps errno out of the way of the caller.
void CloseDescriptor(int fd);

// Opens `path` with `flags`; on ENOENT tells 53 from 76.  Returns the
// descriptor or raises.  When `missingOk`, returns -1 for a missing file in
// an existing directory.
int OpenOrRaise(const std::filesystem::path& path, int flags, bool missingOk, Location where);

// Creates `path` already joined to its share, so that no other process can
// open it in between: the file is made under a temporary name, joined, then
// linked to `path` (where links are not supported, CreateExclusiveJoined).  Returns -1 when `path`
// appeared meanwhile (the caller opens the existing file instead).
int CreateJoined(const std::filesystem::path& path, int flags, const ShareRequest& request,
                 ShareHandle& handle, Location where);

// Whether a failed link() means the file system has no hard links (a
// shared directory of another kind), so a create must do without.
bool LinksUnsupported(int error);

// CreateJoined where links are not supported: an exclusive create of `path`
// itself, joined at once.  Returns -1 when `path` exists (the caller opens
// it instead), including when a racing open joined it first.
int CreateExclusiveJoined(const std::filesystem::path& path, const ShareRequest& request,
                          ShareHandle& handle, Location where);

}  // namespace torvane::detail
