/*
 * Deletes, renames and replaces whole files through direct system calls, turning a failed errno
 * into a run error raised at the caller's location. Failures tied to a path go through one helper
 * that also looks at the parent directory. The atomic rewrite ends with the directory sync, which
 * callers can also use alone.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/os_error.h"
#include "platform/share_lock.h"

namespace torvane {

namespace {

[[noreturn]] void RaiseForPath(int e, const std::filesystem::path& path, Location where,
                               OsOperation op) {
  // Whether the parent exists lets ENOENT tell a missing file (53) from a missing directory (76).
  RaiseFromErrno(e, where, op, detail::ParentDirectoryExists(path));
}

}  // namespace

void SyncDirectoryOf(const std::filesystem::path& path, Location where) {
  const std::filesystem::path parent = path.parent_path();
  const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd == -1) RaiseFromErrno(errno, where);
  const int rc = ::fsync(fd);
  // Saved before the close, which may change errno; EINVAL means this descriptor cannot be synced
  // and is tolerated.
  const int e = errno;
  detail::CloseDescriptor(fd);
  if (rc == -1 && e != EINVAL) RaiseFromErrno(e, where);
}

void DeleteFile(const std::filesystem::path& path, Location where) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    Raise(err::kPathFileAccessError, where, "a directory: " + path.string());
  }
  if (::unlink(path.c_str()) == -1) RaiseForPath(errno, path, where, OsOperation::kOpen);
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                Location where) {
  struct stat st;
  // Checking the source first means a later ENOENT is reported against the target's path.
  if (::lstat(from.c_str(), &st) == -1) RaiseForPath(errno, from, where, OsOperation::kOpen);
  // RENAME_NOREPLACE: never lose the file already under the new name.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  int e = errno;
  if (e == EINVAL || e == ENOSYS) {
    // A file system without RENAME_NOREPLACE: link then unlink also refuses
    // an existing target.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return;
    }
    e = errno;
  }
  RaiseForPath(e, to, where, OsOperation::kRename);
}

void RewriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           unsigned mode, Location where) {
  std::string temp = detail::TemporaryBeside(path);
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd == -1) RaiseForPath(errno, path, where, OsOperation::kOpen);
  int e = 0;
  // mkostemp creates the file as 0600; fchmod sets the exact mode, unaffected by the umask.
  if (::fchmod(fd, static_cast<mode_t>(mode)) == -1) e = errno;
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (e == 0 && left > 0) {
    // A write may be short: with 10 bytes left and 4 written, the loop goes on with 6. EINTR
    // leaves `e` at 0, so it retries.
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno != EINTR) e = errno;
      continue;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (e == 0 && ::fsync(fd) == -1) e = errno;
  // Closes even after a failure, but keeps the first error.
  if (::close(fd) == -1 && e == 0) e = errno;
  if (e == 0 && ::rename(temp.c_str(), path.c_str()) == -1) e = errno;
  if (e != 0) {
    ::unlink(temp.c_str());
    RaiseFromErrno(e, where);
  }
  SyncDirectoryOf(path, where);
}

}  // namespace torvane
