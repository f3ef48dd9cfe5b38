#include "platform/share_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/os_error.h"
#include "platform/write_fault.h"

namespace torvane::detail {

namespace {

constexpr off_t kLockBase = off_t{1} << 62;
enum Byte : int { kGate, kAccessRead, kAccessWrite, kDenyRead, kDenyWrite, kCompat, kByteCount };

struct Inode {
  int lockFd = -1;
  bool lockFdWritable = false;
  int holders[kByteCount] = {};
  int opens = 0;
};

// Lock descriptors of files no open holds any more, kept (holding no lock)
// so that opening the file again joins its share without opening
// /proc/self/fd anew: the calculation opens a dozen rate files again and
// again.  A few are kept, the oldest let go first.
constexpr std::size_t kIdleDescriptors = 16;

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}
using InodeKey = std::pair<dev_t, ino_t>;
std::map<InodeKey, Inode>& Inodes() {
  static std::map<InodeKey, Inode> table;
  return table;
}
std::deque<InodeKey>& IdleInodes() {
  static std::deque<InodeKey> idle;
  return idle;
}

// The last open of the inode has gone (its locks released): keeps its
// descriptor for the next open, unless the file has been deleted.
void KeepIdle(std::map<InodeKey, Inode>::iterator it) {
  struct stat st {};
  if (::fstat(it->second.lockFd, &st) == -1 || st.st_nlink == 0) {
    CloseDescriptor(it->second.lockFd);
    Inodes().erase(it);
    return;
  }
  std::deque<InodeKey>& idle = IdleInodes();
  std::erase(idle, it->first);
  idle.push_back(it->first);
  while (idle.size() > kIdleDescriptors) {
    const auto oldest = Inodes().find(idle.front());
    idle.pop_front();
    if (oldest != Inodes().end() && oldest->second.opens == 0) {
      CloseDescriptor(oldest->second.lockFd);
      Inodes().erase(oldest);
    }
  }
}

int LockCall(int fd, int cmd, short type, int byte, int count = 1, struct flock* result = nullptr) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = kLockBase + byte;
  fl.l_len = count;
  int rc;
  do {
    rc = ::fcntl(fd, cmd, &fl);
  } while (rc == -1 && errno == EINTR);
  if (result != nullptr) *result = fl;
  return rc;
}

// Whether some other open file description holds a lock on [byte, byte+count).
bool OthersHold(int fd, int byte, int count) {
  struct flock fl {};
  if (LockCall(fd, F_OFD_GETLK, F_WRLCK, byte, count, &fl) == -1) return true;
  return fl.l_type != F_UNLCK;
}

// Waits up to about two seconds for the gate; an open never hangs on it.
bool TakeGate(int fd) {
  for (int tries = 0; tries < 2000; ++tries) {
    if (LockCall(fd, F_OFD_SETLK, F_WRLCK, kGate) == 0) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
    ::usleep(1000);
  }
  return false;
}

bool Wants(const ShareRequest& r, int byte) {
  switch (byte) {
    case kAccessRead:
      return r.read;
    case kAccessWrite:
      return r.write;
    case kDenyRead:
      return r.denyRead;
    case kDenyWrite:
      return r.denyWrite;
    case kCompat:
      return r.compat;
    default:
      return false;
  }
}

bool RefusedByOthers(int fd, const ShareRequest& r) {
  if (r.compat) return OthersHold(fd, kAccessRead, kCompat - kAccessRead + 1);
  if (OthersHold(fd, kCompat, 1)) return true;
  if (r.read && OthersHold(fd, kDenyRead, 1)) return true;
  if (r.write && OthersHold(fd, kDenyWrite, 1)) return true;
  if (r.denyRead && OthersHold(fd, kAccessRead, 1)) return true;
  if (r.denyWrite && OthersHold(fd, kAccessWrite, 1)) return true;
  return false;
}

int OpenLockDescriptor(int fd, bool& writable) {
  char self[40];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  int lockFd = ::open(self, O_RDWR | O_CLOEXEC);
  writable = lockFd != -1;
  if (lockFd == -1) lockFd = ::open(self, O_RDONLY | O_CLOEXEC);
  if (lockFd == -1) lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return lockFd;
}

std::mutex& FilesMutex() {
  static std::mutex m;
  return m;
}
std::set<RegisteredFile*>& Files() {
  static std::set<RegisteredFile*> files;
  return files;
}

}  // namespace

ShareHandle::ShareHandle(ShareHandle&& other) noexcept
    : held_(std::exchange(other.held_, false)),
      dev_(other.dev_),
      ino_(other.ino_),
      request_(other.request_) {}

ShareHandle& ShareHandle::operator=(ShareHandle&& other) noexcept {
  if (this != &other) {
    Release();
    held_ = std::exchange(other.held_, false);
    dev_ = other.dev_;
    ino_ = other.ino_;
    request_ = other.request_;
  }
  return *this;
}

void ShareHandle::Release() {
  if (!held_) return;
  held_ = false;
  std::lock_guard lock(TableMutex());
  auto it = Inodes().find({dev_, ino_});
  if (it == Inodes().end()) return;
  Inode& inode = it->second;
  for (int b = kAccessRead; b < kByteCount; ++b) {
    if (Wants(request_, b) && --inode.holders[b] == 0)
      LockCall(inode.lockFd, F_OFD_SETLK, F_UNLCK, b);
  }
  if (--inode.opens == 0) KeepIdle(it);
}

bool JoinShare(int fd, const ShareRequest& request, ShareHandle& handle, Location where) {
  handle.Release();
  struct stat st;
  if (::fstat(fd, &st) == -1) RaiseFromErrno(errno, where);

  std::lock_guard lock(TableMutex());
  const auto key = std::make_pair(st.st_dev, st.st_ino);
  auto [it, fresh] = Inodes().try_emplace(key);
  Inode& inode = it->second;
  if (fresh) {
    inode.lockFd = OpenLockDescriptor(fd, inode.lockFdWritable);
    if (inode.lockFd == -1) {
      const int e = errno;
      Inodes().erase(it);
      RaiseFromErrno(e, where);
    }
  }

  // The gate serialises the check-and-join of every process that takes it.
  // Without it (a descriptor that cannot write, or a gate held too long by
  // a stopped process) the open joins first and checks after, which can
  // refuse two racing opens but never admits two that conflict.
  const bool gated = inode.lockFdWritable && TakeGate(inode.lockFd);
  bool newlyLocked[kByteCount] = {};
  bool refused = false;
  for (int b = kAccessRead; b < kByteCount && !refused; ++b) {
    if (Wants(request, b) && inode.holders[b] == 0) {
      if (LockCall(inode.lockFd, F_OFD_SETLK, F_RDLCK, b) == -1) {
        refused = true;
      } else {
        newlyLocked[b] = true;
      }
    }
  }
  refused = refused || RefusedByOthers(inode.lockFd, request);
  for (int b = kAccessRead; b < kByteCount; ++b) {
    if (!newlyLocked[b]) continue;
    if (refused) {
      LockCall(inode.lockFd, F_OFD_SETLK, F_UNLCK, b);
    }
  }
  if (gated) LockCall(inode.lockFd, F_OFD_SETLK, F_UNLCK, kGate);

  if (refused) {
    if (inode.opens == 0) KeepIdle(it);
    return false;
  }
  for (int b = kAccessRead; b < kByteCount; ++b) {
    if (Wants(request, b)) ++inode.holders[b];
  }
  ++inode.opens;
  handle.held_ = true;
  handle.dev_ = st.st_dev;
  handle.ino_ = st.st_ino;
  handle.request_ = request;
  return true;
}

bool IsIdleShareDescriptor(int fd) {
  std::lock_guard lock(TableMutex());
  for (const InodeKey& key : IdleInodes()) {
    const auto it = Inodes().find(key);
    if (it != Inodes().end() && it->second.opens == 0 && it->second.lockFd == fd) return true;
  }
  return false;
}

void RegisterFile(RegisteredFile* file) {
  std::lock_guard lock(FilesMutex());
  Files().insert(file);
}

void UnregisterFile(RegisteredFile* file) {
  std::lock_guard lock(FilesMutex());
  Files().erase(file);
}

std::size_t RegisteredCount() {
  std::lock_guard lock(FilesMutex());
  return Files().size();
}

bool ParentDirectoryExists(const std::filesystem::path& path) {
  struct stat st;
  const std::filesystem::path parent = path.parent_path();
  return ::stat(parent.empty() ? "." : parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string TemporaryBeside(const std::filesystem::path& path) {
  std::string name = ".";
  name.append(path.filename().string()).append(".XXXXXX");
  return (path.parent_path() / name).string();
}

bool TryLockWholeFile(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  int rc;
  do {
    rc = ::fcntl(fd, F_OFD_SETLK, &fl);
  } while (rc == -1 && errno == EINTR);
  return rc == 0;
}

bool StillNamed(int fd, const std::filesystem::path& path) {
  struct stat mine, named;
  return ::fstat(fd, &mine) == 0 && mine.st_nlink > 0 && ::stat(path.c_str(), &named) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

void RemoveIfAbandoned(const std::filesystem::path& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  } while (fd == -1 && errno == EINTR);
  if (fd == -1) return;
  if (TryLockWholeFile(fd) && StillNamed(fd, path)) ::unlink(path.c_str());
  CloseDescriptor(fd);
}

void CloseDescriptor(int fd) {
  if (fd < 0) return;
  const int saved = errno;
  ::close(fd);  // Linux releases the descriptor even when close reports an error
  errno = saved;
}

int OpenOrRaise(const std::filesystem::path& path, int flags, bool missingOk, Location where) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC);
  } while (fd == -1 && errno == EINTR);
  if (fd != -1) return fd;
  const int e = errno;
  const bool dirExists = ParentDirectoryExists(path);
  if (e == ENOENT && dirExists && missingOk) return -1;
  RaiseFromErrno(e, where, OsOperation::kOpen, dirExists);
}

int CreateJoined(const std::filesystem::path& path, int flags, const ShareRequest& request,
                 ShareHandle& handle, Location where) {
  std::string temp = TemporaryBeside(path);
  (void)flags;  // mkostemp opens read-write, which serves every mode
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd == -1) {
    const int e = errno;
    RaiseFromErrno(e, where, OsOperation::kOpen, ParentDirectoryExists(path));
  }
  ::fchmod(
      fd, 0666 & ~[] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
      }());
  // Nobody else knows the temporary name, so this join cannot be refused.
  JoinShare(fd, request, handle, where);
  const int rc = HardLink(temp.c_str(), path.c_str());
  const int e = errno;
  ::unlink(temp.c_str());
  if (rc == 0) return fd;
  handle.Release();
  CloseDescriptor(fd);
  if (e == EEXIST) return -1;
  if (!LinksUnsupported(e)) RaiseFromErrno(e, where, OsOperation::kOpen, true);
  return CreateExclusiveJoined(path, request, handle, where);
}

bool LinksUnsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

int CreateExclusiveJoined(const std::filesystem::path& path, const ShareRequest& request,
                          ShareHandle& handle, Location where) {
  // Without hard links the file appears under its name before it is
  // joined.  Another process opening it in that moment either joins first
  // (then this join is refused and the caller opens it as an existing file,
  // which gives the usual refusal) or sees this one's locks.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd == -1 && errno == EINTR);
  if (fd == -1) {
    if (errno == EEXIST) return -1;
    RaiseFromErrno(errno, where, OsOperation::kOpen, ParentDirectoryExists(path));
  }
  if (JoinShare(fd, request, handle, where)) return fd;
  CloseDescriptor(fd);
  return -1;
}

int CloseAllRegistered() {
  std::set<RegisteredFile*> files;
  {
    std::lock_guard lock(FilesMutex());
    files = Files();
  }
  int first = 0;
  for (RegisteredFile* f : files) {
    const int e = f->CloseForChain();
    if (first == 0) first = e;
  }
  return first;
}

}  // namespace torvane::detail
