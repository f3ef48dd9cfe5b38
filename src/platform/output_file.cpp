/*
 * Gathers written bytes in memory and passes them to a file descriptor in large pieces. Create
 * opens or creates the file, joins its share, and registers the State, so the file can be closed
 * from the registry as well as through its OutputFile. Close, the destructor, move assignment and
 * CloseForChain all end in CloseNow, whose open flag makes a second call do nothing. Inside State,
 * write failures travel as errno values; the public methods turn them into raised errors.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/os_error.h"
#include "platform/share_lock.h"

namespace torvane {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

detail::ShareRequest OutputRequest(OutputShare share) {
  detail::ShareRequest r;
  r.write = true;
  r.compat = share == OutputShare::kExclusive;
  return r;
}

// Writes all of `size` bytes; returns 0 or the errno of the failure.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // EINTR means a signal arrived before any byte was taken, so the same bytes are offered
      // again.
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take less than it was offered: if 4096 of 70000 bytes go out, the next pass
    // offers the remaining 65904.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

struct OutputFile::State : detail::RegisteredFile {
  int fd = -1;
  bool open = false;
  std::filesystem::path path;
  std::vector<std::uint8_t> buffer;
  detail::ShareHandle share;

  ~State() override { CloseNow(); }

  // Writes out the buffer; returns 0 or an errno.  The buffer is emptied
  // either way, so a failed flush is reported once.
  int FlushNow() {
    const int e = WriteAll(fd, buffer.data(), buffer.size());
    buffer.clear();
    return e;
  }
  int CloseNow() {
    if (!open) return 0;
    // The flush comes first, while the descriptor is open and the share still held. A failed flush
    // does not stop the steps below; its errno is returned once everything is let go.
    const int e = FlushNow();
    open = false;
    detail::UnregisterFile(this);
    share.Release();
    detail::CloseDescriptor(fd);
    fd = -1;
    return e;
  }
  int CloseForChain() override {
    const int e = CloseNow();
    // The result here is a run-time error number, not the errno that CloseNow returns.
    return e == 0 ? 0 : RunErrorFromErrno(e);
  }
  void CheckOpen(Location where) const {
    if (!open) Raise(err::kBadFileNumber, where, "file is closed");
  }
};

OutputFile OutputFile::Create(const std::filesystem::path& path, Location where) {
  return Create(path, OutputShare::kExclusive, where);
}

OutputFile OutputFile::Create(const std::filesystem::path& path, OutputShare share,
                              Location where) {
  auto state = std::make_shared<State>();
  state->path = path;
  // A -1 from OpenOrRaise leads to creating the file, and a -1 from CreateJoined starts again with
  // the open. Attempts count from 0, so the tenth failed round raises.
  for (int attempt = 0;; ++attempt) {
    int fd = detail::OpenOrRaise(path, O_WRONLY, true, where);
    if (fd == -1) {
      fd = detail::CreateJoined(path, O_WRONLY, OutputRequest(share), state->share, where);
      if (fd == -1) {
        if (attempt > 8) Raise(err::kPermissionDenied, where, "file keeps changing");
        continue;
      }
    } else {
      struct stat st;
      if (::fstat(fd, &st) == -1 || !S_ISREG(st.st_mode)) {
        detail::CloseDescriptor(fd);
        Raise(err::kPathFileAccessError, where, "not a file: " + path.string());
      }
      if (!detail::JoinShare(fd, OutputRequest(share), state->share, where)) {
        detail::CloseDescriptor(fd);
        Raise(err::kPermissionDenied, where, "locked by another workstation: " + path.string());
      }
      // Truncated only now that the file is ours.
      if (::ftruncate(fd, 0) == -1) {
        // Saved at once, because the two cleanup calls may change errno.
        const int e = errno;
        state->share.Release();
        detail::CloseDescriptor(fd);
        RaiseFromErrno(e, where);
      }
    }
    // Until open is set, CloseNow returns early and ~State leaves the descriptor alone, which is
    // why the failure paths above close fd themselves.
    state->fd = fd;
    state->open = true;
    state->buffer.reserve(kBufferBytes);
    detail::RegisterFile(state.get());
    return OutputFile(state);
  }
}

OutputFile OutputFile::Create(const PathResolver& resolver, std::string_view dosPath,
                              Location where) {
  return Create(resolver.Resolve(dosPath, where), where);
}

OutputFile::OutputFile() = default;
OutputFile::OutputFile(std::shared_ptr<State> state) : state_(std::move(state)) {}
OutputFile::OutputFile(OutputFile&&) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    if (state_) state_->CloseNow();
    state_ = std::move(other.state_);
  }
  return *this;
}
OutputFile::~OutputFile() {
  if (state_) state_->CloseNow();
}

void OutputFile::Write(std::span<const std::uint8_t> bytes, Location where) {
  if (!state_) Raise(err::kBadFileNumber, where, "file is closed");
  state_->CheckOpen(where);
  std::vector<std::uint8_t>& buffer = state_->buffer;
  // With 65000 bytes held, 536 more fill the buffer to exactly 65536 and stay in memory; 537 more
  // force a flush first.
  if (buffer.size() + bytes.size() <= kBufferBytes) {
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    return;
  }
  if (const int e = state_->FlushNow()) RaiseFromErrno(e, where);
  // A piece at least as large as the buffer skips it. The flush above has already sent the earlier
  // bytes, so the order in the file is kept.
  if (bytes.size() >= kBufferBytes) {
    if (const int e = WriteAll(state_->fd, bytes.data(), bytes.size())) RaiseFromErrno(e, where);
  } else {
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
  }
}

void OutputFile::Write(std::string_view bytes, Location where) {
  Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size()),
        where);
}

void OutputFile::Flush(Location where) {
  if (!state_) Raise(err::kBadFileNumber, where, "file is closed");
  state_->CheckOpen(where);
  if (const int e = state_->FlushNow()) RaiseFromErrno(e, where);
}

void OutputFile::Close(Location where) {
  if (!state_) return;
  if (const int e = state_->CloseNow()) RaiseFromErrno(e, where);
}

bool OutputFile::IsOpen() const { return state_ && state_->open; }
// The path stays readable after Close, since the State remains. Without a State, the static empty
// path gives the reference something lasting to point to.
const std::filesystem::path& OutputFile::Path() const {
  static const std::filesystem::path none;
  return state_ ? state_->path : none;
}

}  // namespace torvane
