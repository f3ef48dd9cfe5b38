#include "platform/share_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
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

// Share bytes as a set, bit b for byte b.
using ByteSet = unsigned;
constexpr ByteSet Bit(int byte) { return ByteSet{1} << byte; }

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

// Whether some other open file description holds a lock on any byte of
// `bytes`.  One F_OFD_GETLK spans them all; a lock it reports on a byte
// outside the set (another reader's, between two bytes asked about) only
// splits the span and the parts are asked again, so the answer is the one
// a test of each byte alone would give.
bool OthersHold(int fd, ByteSet bytes) {
  if (bytes == 0) return false;
  struct Span {
    int first, last;
  };
  Span pending[kByteCount];
  int count = 0;
  pending[count++] = {std::countr_zero(bytes), static_cast<int>(std::bit_width(bytes)) - 1};
  while (count > 0) {
    const Span span = pending[--count];
    struct flock fl {};
    if (LockCall(fd, F_OFD_GETLK, F_WRLCK, span.first, span.last - span.first + 1, &fl) == -1) {
      return true;
    }
    if (fl.l_type == F_UNLCK) continue;
    // The reported lock's extent within the span (l_len 0 runs to the end).
    const off_t lockFirst = fl.l_start - kLockBase;
    const off_t lockLast = fl.l_len == 0 ? span.last : lockFirst + fl.l_len - 1;
    const int from = static_cast<int>(std::max<off_t>(lockFirst, span.first));
    const int to = static_cast<int>(std::min<off_t>(lockLast, span.last));
    if (from > to) return true;  // not where it was asked: take it as held
    for (int b = from; b <= to; ++b) {
      if ((bytes & Bit(b)) != 0) return true;
    }
    if (span.first < from) pending[count++] = {span.first, from - 1};
    if (to < span.last) pending[count++] = {to + 1, span.last};
  }
  return false;
}

// Gives up the locks `fd` holds on `bytes` while it keeps those on `kept`:
// one call for each run of `bytes` not broken by a kept byte (unlocking a
// byte it holds no lock on changes nothing).
void UnlockBytes(int fd, ByteSet bytes, ByteSet kept) {
  int b = 0;
  while (b < kByteCount) {
    if ((bytes & Bit(b)) == 0) {
      ++b;
      continue;
    }
    int last = b;
    for (int next = b + 1; next < kByteCount && (kept & Bit(next)) == 0; ++next) {
      if ((bytes & Bit(next)) != 0) last = next;
    }
    LockCall(fd, F_OFD_SETLK, F_UNLCK, b, last - b + 1);
    b = last + 1;
  }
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

// The share bytes an open of `r` holds.
ByteSet Wanted(const ShareRequest& r) {
  return (r.read ? Bit(kAccessRead) : 0) | (r.write ? Bit(kAccessWrite) : 0) |
         (r.denyRead ? Bit(kDenyRead) : 0) | (r.denyWrite ? Bit(kDenyWrite) : 0) |
         (r.compat ? Bit(kCompat) : 0);
}

// The bytes whose holders in other processes refuse an open of `r`: any
// compatibility-mode open; a deny of what it would do; an access it would
// deny.  A compatibility-mode open is refused by every other open.
ByteSet Refusing(const ShareRequest& r) {
  if (r.compat)
    return Bit(kAccessRead) | Bit(kAccessWrite) | Bit(kDenyRead) | Bit(kDenyWrite) | Bit(kCompat);
  return Bit(kCompat) | (r.read ? Bit(kDenyRead) : 0) | (r.write ? Bit(kDenyWrite) : 0) |
         (r.denyRead ? Bit(kAccessRead) : 0) | (r.denyWrite ? Bit(kAccessWrite) : 0);
}

// Bit b set where `holders[b]` is above zero: the bytes the descriptor holds.
ByteSet HeldBytes(const int (&holders)[kByteCount]) {
  ByteSet held = 0;
  for (int b = kAccessRead; b < kByteCount; ++b) {
    if (holders[b] > 0) held |= Bit(b);
  }
  return held;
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
  const ByteSet mine = Wanted(request_);
  ByteSet released = 0;
  for (int b = kAccessRead; b < kByteCount; ++b) {
    if ((mine & Bit(b)) != 0 && --inode.holders[b] == 0) released |= Bit(b);
  }
  UnlockBytes(inode.lockFd, released, HeldBytes(inode.holders));
  if (--inode.opens == 0) KeepIdle(it);
}

bool JoinShare(int fd, const ShareRequest& request, ShareHandle& handle, Location where) {
  struct stat st;
  if (::fstat(fd, &st) == -1) RaiseFromErrno(errno, where);
  return JoinShare(fd, st, request, handle, where);
}

bool JoinShare(int fd, const struct stat& st, const ShareRequest& request, ShareHandle& handle,
               Location where) {
  handle.Release();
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
  const ByteSet held = HeldBytes(inode.holders);
  const ByteSet missing = Wanted(request) & ~held;
  // Each run of adjacent missing bytes is taken in one call (a lock call
  // takes the whole run or nothing).
  ByteSet newlyLocked = 0;
  bool refused = false;
  for (int b = kAccessRead; b < kByteCount && !refused;) {
    if ((missing & Bit(b)) == 0) {
      ++b;
      continue;
    }
    int last = b;
    while (last + 1 < kByteCount && (missing & Bit(last + 1)) != 0) ++last;
    if (LockCall(inode.lockFd, F_OFD_SETLK, F_RDLCK, b, last - b + 1) == -1) {
      refused = true;
    } else {
      for (int k = b; k <= last; ++k) newlyLocked |= Bit(k);
    }
    b = last + 1;
  }
  refused = refused || OthersHold(inode.lockFd, Refusing(request));
  if (refused) UnlockBytes(inode.lockFd, newlyLocked, held);
  if (gated) LockCall(inode.lockFd, F_OFD_SETLK, F_UNLCK, kGate);

  if (refused) {
    if (inode.opens == 0) KeepIdle(it);
    return false;
  }
  for (int b = kAccessRead; b < kByteCount; ++b) {
    if ((Wanted(request) & Bit(b)) != 0) ++inode.holders[b];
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
