/*
 * Opens fixed-length record files under share modes and turns record numbers into byte offsets for
 * positioned reads and writes. An open file's descriptor, share and flags live in one State that
 * the RecordFile, its scanners and the process registry reach together, so closing it through one
 * of them is seen by the others. Scanners read ahead in blocks, while HeldRecordReader copies from
 * a mapping and falls back to RecordFile::Read when it cannot. File operations check that the
 * state is open before touching the descriptor, and reads fill whatever the file does not hold
 * with zeros.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/os_error.h"
#include "platform/share_lock.h"
#include "platform/write_fault.h"

namespace torvane {

namespace {

constexpr std::size_t kScanBlockBytes = 64 * 1024;
// Largest record number accepted. With 32767-byte records the highest offset is 2147483646 x
// 32767, about 7.04e13, so the offset arithmetic needs a 64-bit off_t.
constexpr double kMaxRecordNumber = 2147483647.0;

// Translates a mode into the access and denials put to the share lock. readOnlyFallback matters
// only for kDefaultDenyWrite.
detail::ShareRequest RequestFor(ShareMode mode, bool readOnlyFallback) {
  detail::ShareRequest r;
  switch (mode) {
    case ShareMode::kReadShared:
      r.read = true;
      break;
    case ShareMode::kReadWriteDenyWrite:
      r.read = r.write = r.denyWrite = true;
      break;
    case ShareMode::kReadDenyWrite:
      r.read = r.denyWrite = true;
      break;
    case ShareMode::kReadWriteShared:
      r.read = r.write = true;
      break;
    case ShareMode::kDefaultDenyWrite:
      r.read = r.denyWrite = true;
      // The fallback gives up write access but goes on denying writers, so its request equals that
      // of kReadDenyWrite.
      r.write = !readOnlyFallback;
      break;
    case ShareMode::kCompatibility:
      r.read = r.write = r.compat = true;
      break;
    case ShareMode::kOutput:
      r.write = r.compat = true;
      break;
  }
  return r;
}

// Works by exclusion: a mode added to the enum counts as writing unless it is named here.
// kDefaultDenyWrite counts too, so its first open attempt asks for read and write.
bool ModeWrites(ShareMode mode) {
  return mode != ShareMode::kReadShared && mode != ShareMode::kReadDenyWrite;
}

// Checks a record number carried as a real and returns it as an integer, still counted from 1. The
// range test must come before the cast, since converting a double that does not fit the integer
// type is undefined. For example 3.0 gives 3, while 2.5 differs from its floor 2 and raises.
std::int64_t RecordIndex(double recordNumber, Location where) {
  if (!std::isfinite(recordNumber) || recordNumber < 1 || recordNumber > kMaxRecordNumber ||
      recordNumber != std::floor(recordNumber)) {
    Raise(err::kBadRecordNumber, where);
  }
  return static_cast<std::int64_t>(recordNumber);
}

// Reads up to `size` bytes at `offset`; returns how many the file held.
std::size_t ReadAt(int fd, std::uint8_t* data, std::size_t size, off_t offset, Location where) {
  std::size_t done = 0;
  while (done < size) {
    // pread leaves the descriptor's own file position alone, so scanners and single reads can
    // share one descriptor. It may return fewer bytes than asked, so only a result of 0 is taken
    // as the end of the file.
    const ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFromErrno(errno, where);
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

// The shared state of one open. The registry holds a plain pointer to it, so it must be
// unregistered before it is destroyed, which the destructor ensures through CloseNow.
struct RecordFile::State : detail::RegisteredFile {
  int fd = -1;
  bool open = false;
  // False only for an open that treats a missing file as empty; there is then no descriptor, and
  // fd stays -1.
  bool exists = false;
  bool canWrite = false;
  std::size_t recordLength = 0;
  ShareMode mode = ShareMode::kReadShared;
  std::filesystem::path path;
  std::string dosPath;
  detail::ShareHandle share;

  ~State() override { CloseNow(); }

  // Clearing `open` first makes a repeated call return at once, as when Close is followed by the
  // destructor.
  void CloseNow() {
    if (!open) return;
    open = false;
    detail::UnregisterFile(this);
    share.Release();
    detail::CloseDescriptor(fd);
    fd = -1;
  }
  // Writes are not buffered here, so there is nothing to flush and no error number to hand back.
  int CloseForChain() override {
    CloseNow();
    return 0;
  }
  void CheckOpen(Location where) const {
    if (!open) Raise(err::kBadFileNumber, where, "file is closed");
  }
  // A record write that stopped part-way: a write that would have made the
  // file longer takes back what it added, so no torn record is left past
  // the old end.  An overwrite cannot be taken back here (the journal
  // covers the changes that must not be torn); a full disk is error 61.
  [[noreturn]] void FailWrite(int error, off_t end, off_t oldLength, Location where) {
    // `end` is where the complete record would have ended. With a 440-byte file and 220-byte
    // records, a write of record 3 that stops after 100 bytes has end 660, so the file is cut back
    // to 440. A failed write of record 5 also removes the gap before it.
    if (end > oldLength && ::ftruncate(fd, oldLength) == -1) {
      // Nothing more to do about it: the write's own error is the one to show.
    }
    RaiseFromErrno(error, where);
  }
};

RecordFile RecordFile::Open(const std::filesystem::path& path, std::size_t recordLength,
                            ShareMode mode, IfMissing ifMissing, Location where) {
  if (recordLength < 1 || recordLength > kMaxRecordLength) {
    Raise(err::kIllegalFunctionCall, where, "bad record length");
  }
  // Until `open` is set the state's destructor does not close the descriptor, so the refusals
  // below close it themselves.
  auto state = std::make_shared<State>();
  state->recordLength = recordLength;
  state->mode = mode;
  state->path = path;

  const bool wantsWrite = ModeWrites(mode);
  const int flags = mode == ShareMode::kOutput ? O_WRONLY : (wantsWrite ? O_RDWR : O_RDONLY);
  bool readOnlyFallback = false;
  // Loops because a file found missing may be created by another process before this one can
  // create it. Each lost race starts again with a plain open; the tenth raises error 70.
  for (int attempt = 0;; ++attempt) {
    int fd = -1;
    try {
      fd = detail::OpenOrRaise(path, flags, true, where);
    } catch (const RunError& e) {
      // An open without an access clause settles for reading a file it may
      // not write.
      if (mode != ShareMode::kDefaultDenyWrite || e.number() != err::kPermissionDenied) throw;
      fd = detail::OpenOrRaise(path, O_RDONLY, true, where);
      readOnlyFallback = true;
    }
    if (fd == -1) {
      if (ifMissing == IfMissing::kFail) Raise(err::kFileNotFound, where, path.string());
      if (ifMissing == IfMissing::kReadAsEmpty) {
        // Registered like any other open file, but without a descriptor or share: reads give zeros
        // and the length is 0.
        state->open = true;
        detail::RegisterFile(state.get());
        return RecordFile(state);
      }
      fd = detail::CreateJoined(path, flags, RequestFor(mode, false), state->share, where);
      if (fd == -1) {
        if (attempt > 8) Raise(err::kPermissionDenied, where, "file keeps changing");
        continue;  // created by someone else meanwhile: open theirs
      }
    } else {
      struct stat st;
      // A read-only open also succeeds on a directory, so the type is checked before a share is
      // asked for.
      if (::fstat(fd, &st) == -1 || !S_ISREG(st.st_mode)) {
        detail::CloseDescriptor(fd);
        Raise(err::kPathFileAccessError, where, "not a file: " + path.string());
      }
      bool joined =
          detail::JoinShare(fd, st, RequestFor(mode, readOnlyFallback), state->share, where);
      // Here the file's permissions allowed writing but another holder's share did not, so the
      // same descriptor asks again for reading only. It may still be open for writing at the
      // system level; canWrite below is what makes Write refuse.
      if (!joined && mode == ShareMode::kDefaultDenyWrite && !readOnlyFallback) {
        readOnlyFallback = true;
        joined = detail::JoinShare(fd, st, RequestFor(mode, true), state->share, where);
      }
      if (!joined) {
        detail::CloseDescriptor(fd);
        Raise(err::kPermissionDenied, where, "locked by another workstation: " + path.string());
      }
    }
    state->fd = fd;
    state->open = true;
    state->exists = true;
    state->canWrite = wantsWrite && !readOnlyFallback;
    detail::RegisterFile(state.get());
    return RecordFile(state);
  }
}

RecordFile RecordFile::Open(const PathResolver& resolver, std::string_view dosPath,
                            std::size_t recordLength, ShareMode mode, IfMissing ifMissing,
                            Location where) {
  RecordFile file = Open(resolver.Resolve(dosPath, where), recordLength, mode, ifMissing, where);
  file.state_->dosPath = dosPath;
  return file;
}

RecordFile::RecordFile() = default;
RecordFile::RecordFile(std::shared_ptr<State> state) : state_(std::move(state)) {}
RecordFile::RecordFile(RecordFile&&) noexcept = default;
// Closes the old file explicitly, because a scanner sharing its state would otherwise keep the
// file and its share open. The self-check stops an object from closing its own file.
RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    state_ = std::move(other.state_);
  }
  return *this;
}
// Dropping the pointer alone would not close a file that a scanner still shares; after this the
// scanner's Next raises error 52.
RecordFile::~RecordFile() { Close(); }

void RecordFile::Read(double recordNumber, std::span<std::uint8_t> record, Location where) const {
  if (!state_) Raise(err::kBadFileNumber, where, "file is closed");
  state_->CheckOpen(where);
  const std::int64_t index = RecordIndex(recordNumber, where);
  if (record.size() != state_->recordLength) Raise(err::kIllegalFunctionCall, where);
  std::size_t got = 0;
  if (state_->exists) {
    const off_t offset = static_cast<off_t>(index - 1) * static_cast<off_t>(state_->recordLength);
    got = ReadAt(state_->fd, record.data(), record.size(), offset, where);
  }
  // With 220-byte records and a 500-byte file, record 3 starts at 440, so 60 bytes are read and
  // 160 zeroed; record 9 is all zeros.
  std::fill(record.begin() + static_cast<std::ptrdiff_t>(got), record.end(), std::uint8_t{0});
}

void RecordFile::Write(double recordNumber, std::span<const std::uint8_t> record, Location where) {
  if (!state_) Raise(err::kBadFileNumber, where, "file is closed");
  state_->CheckOpen(where);
  const std::int64_t index = RecordIndex(recordNumber, where);
  if (record.size() != state_->recordLength) Raise(err::kIllegalFunctionCall, where);
  // Tested before canWrite, which is also false for a missing file, so that case reports error 53
  // and not 75.
  if (!state_->exists) Raise(err::kFileNotFound, where, state_->path.string());
  if (!state_->canWrite) Raise(err::kPathFileAccessError, where, "opened for reading");
  const off_t offset = static_cast<off_t>(index - 1) * static_cast<off_t>(state_->recordLength);
  struct stat st;
  // The length must be taken before the first byte is written: FailWrite cuts back to it.
  if (::fstat(state_->fd, &st) == -1) RaiseFromErrno(errno, where);
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = detail::RecordPwrite(state_->fd, record.data() + done, record.size() - done,
                                           offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress is treated as a full disk, so the loop cannot spin on zero.
    if (n <= 0) {
      state_->FailWrite(n < 0 ? errno : ENOSPC, offset + static_cast<off_t>(record.size()),
                        st.st_size, where);
    }
    done += static_cast<std::size_t>(n);
  }
  CountWriteStep();
}

std::int64_t RecordFile::ByteLength(Location where) const {
  if (!state_) Raise(err::kBadFileNumber, where, "file is closed");
  state_->CheckOpen(where);
  if (!state_->exists) return 0;
  struct stat st;
  if (::fstat(state_->fd, &st) == -1) RaiseFromErrno(errno, where);
  return st.st_size;
}

std::int64_t RecordFile::RecordCount(Location where) const {
  // Integer division drops a partial tail: 500 bytes at 220 a record count as 2.
  return ByteLength(where) / static_cast<std::int64_t>(state_->recordLength);
}

void RecordFile::Sync(Location where) {
  if (!state_) Raise(err::kBadFileNumber, where, "file is closed");
  state_->CheckOpen(where);
  if (!state_->exists || !state_->canWrite) return;
  if (::fdatasync(state_->fd) == -1) RaiseFromErrno(errno, where);
  CountWriteStep();
}

void RecordFile::Close() {
  if (state_) state_->CloseNow();
}

RecordScanner RecordFile::Scan(double firstRecord, Location where) const {
  if (!state_) Raise(err::kBadFileNumber, where, "file is closed");
  state_->CheckOpen(where);
  // The first record number is checked here, so a bad one raises at Scan and not at the first
  // Next.
  return RecordScanner(state_, RecordIndex(firstRecord, where));
}

bool RecordFile::IsOpen() const { return state_ && state_->open; }
bool RecordFile::Exists() const { return IsOpen() && state_->exists; }
bool RecordFile::CanWrite() const { return IsOpen() && state_->canWrite; }
std::size_t RecordFile::RecordLength() const { return state_ ? state_->recordLength : 0; }
ShareMode RecordFile::Mode() const { return state_ ? state_->mode : ShareMode::kReadShared; }
const std::filesystem::path& RecordFile::Path() const {
  // A static empty value, because the function returns a reference that must outlive the call.
  static const std::filesystem::path none;
  return state_ ? state_->path : none;
}
const std::string& RecordFile::DosPath() const {
  static const std::string none;
  return state_ ? state_->dosPath : none;
}

RecordScanner::RecordScanner(std::shared_ptr<RecordFile::State> state, std::int64_t first)
    : state_(std::move(state)), blockFirst_(first) {
  const std::size_t length = state_->recordLength;
  // Rounds up to whole records, so none straddles two blocks: at 220 bytes this gives 298 records,
  // or 65560 bytes.
  const std::size_t records = std::max<std::size_t>(1, (kScanBlockBytes + length - 1) / length);
  block_.resize(records * length);
  // One before the first record, with blockRecords_ still 0, so the first Next finds its slot
  // outside the block and loads one.
  current_ = first - 1;
}

std::span<const std::uint8_t> RecordScanner::Next(Location where) {
  state_->CheckOpen(where);
  // The end is final: records appended afterwards need a new scan.
  if (atEnd_) return {};
  const std::size_t length = state_->recordLength;
  std::int64_t slot = current_ + 1 - blockFirst_;
  if (slot < 0 || static_cast<std::size_t>(slot) >= blockRecords_) {
    blockFirst_ = current_ + 1;
    slot = 0;
    std::size_t got = 0;
    if (state_->exists) {
      const off_t offset = static_cast<off_t>(blockFirst_ - 1) * static_cast<off_t>(length);
      got = ReadAt(state_->fd, block_.data(), block_.size(), offset, where);
    }
    if (got == 0) {
      atEnd_ = true;
      blockRecords_ = 0;
      return {};
    }
    // Rounds up so that a partial last record is returned too: 500 bytes at 220 a record make 3
    // records, and bytes 500 to 659 are zeroed.
    blockRecords_ = (got + length - 1) / length;
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(got),
              block_.begin() + static_cast<std::ptrdiff_t>(blockRecords_ * length),
              std::uint8_t{0});
  }
  ++current_;
  return std::span<const std::uint8_t>(block_).subspan(static_cast<std::size_t>(slot) * length,
                                                       length);
}

void CloseAllFiles(Location where) {
  const int first = detail::CloseAllRegistered();
  if (first != 0) Raise(first, where, "while closing files");
}

std::size_t OpenFileCount() { return detail::RegisteredCount(); }

// HeldRecordReader

namespace {

// A mapped page the file no longer has (a program outside the suite, which
// the share modes cannot stop, cut the file short) raises SIGBUS on the
// copy.  The handler is ours only while a batch is copied, with a jump back
// set: the reader then reads those records with system calls, which give
// zeros past the end, as any read of the file does.  Before and after, the
// signal goes to whoever had it (the terminal's restore, a sanitizer).
thread_local sigjmp_buf* mappedCopyJump = nullptr;

void OnBusError(int signal) {
  // The pointer is per thread but the handler serves the whole process, so a thread that is not
  // copying finds null here and gets the signal's default action.
  if (mappedCopyJump != nullptr) siglongjmp(*mappedCopyJump, 1);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Copies `length` bytes of each record in `order` from `base` to `out`;
// false when a page of the mapping was gone (or the handler could not be
// set), and nothing is then known of `out`.
bool CopyMapped(const std::uint8_t* base, std::size_t length,
                const std::vector<std::pair<std::int64_t, std::size_t>>& order,
                std::span<std::uint8_t> out) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = OnBusError;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGBUS, &action, &previous) != 0) return false;
  sigjmp_buf jump;
  // The nonzero second argument saves the signal mask. SIGBUS is blocked while its handler runs,
  // and the jump must unblock it again or a later one could not be handled.
  if (sigsetjmp(jump, 1) != 0) {
    mappedCopyJump = nullptr;
    ::sigaction(SIGBUS, &previous, nullptr);
    return false;
  }
  mappedCopyJump = &jump;
  // The jump out of this loop runs no destructors, so the loop must not create objects that need
  // them.
  for (const auto& [n, i] : order) {
    std::memcpy(out.data() + i * length, base + static_cast<std::size_t>(n - 1) * length, length);
  }
  mappedCopyJump = nullptr;
  ::sigaction(SIGBUS, &previous, nullptr);
  return true;
}

}  // namespace

// Keeps a reference to `file`, which must outlive the reader. The initializers run before the null
// check; RecordLength gives 0 for an empty object.
HeldRecordReader::HeldRecordReader(const RecordFile& file, std::int64_t records, Location where,
                                   std::size_t mapLimit)
    : file_(file), length_(file.RecordLength()), record_(file.RecordLength()) {
  if (!file.state_) Raise(err::kBadFileNumber, where, "file is closed");
  file.state_->CheckOpen(where);
  records_ = std::clamp<std::int64_t>(records, 0, file.RecordCount(where));
  const std::size_t bytes = static_cast<std::size_t>(records_) * length_;
  // mmap refuses a length of 0. Returning here leaves base_ null, which sends ReadMany to single
  // reads.
  if (bytes == 0 || bytes > mapLimit || !file.state_->exists) return;
  void* at = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, file.state_->fd, 0);
  if (at == MAP_FAILED) return;  // read record by record instead
  base_ = static_cast<const std::uint8_t*>(at);
  mapped_ = bytes;
}

HeldRecordReader::~HeldRecordReader() {
  if (base_ != nullptr) ::munmap(const_cast<std::uint8_t*>(base_), mapped_);
}

std::span<const std::uint8_t> HeldRecordReader::Read(std::int64_t recordNumber, Location where) {
  ReadMany(std::span<const std::int64_t>(&recordNumber, 1), record_, where);
  return record_;
}

void HeldRecordReader::ReadMany(std::span<const std::int64_t> numbers, std::span<std::uint8_t> out,
                                Location where) {
  if (out.size() < numbers.size() * length_) {
    throw std::logic_error("ReadMany: the buffer is shorter than the records");
  }
  // CopyMapped computes addresses from these numbers without a bounds check, so this test is what
  // keeps it inside the mapping.
  for (const std::int64_t n : numbers) {
    if (n < 1 || n > records_) Raise(err::kBadRecordNumber, where, "record outside the held file");
  }
  if (!file_.state_) Raise(err::kBadFileNumber, where, "file is closed");
  file_.state_->CheckOpen(where);
  order_.clear();
  // Pairs each number with its place in `out`, so sorting changes the order of reading but not of
  // the results. For {7, 2} record 2 is read first and still lands in the second slot; duplicates
  // each fill their own.
  for (std::size_t i = 0; i < numbers.size(); ++i) order_.emplace_back(numbers[i], i);
  std::sort(order_.begin(), order_.end());
  // When the copy fails part-way, the whole batch is read again below, overwriting whatever had
  // been copied.
  if (base_ != nullptr && CopyMapped(base_, length_, order_, out)) return;
  for (const auto& [n, i] : order_) {
    file_.Read(static_cast<double>(n), out.subspan(i * length_, length_), where);
  }
}

}  // namespace torvane
