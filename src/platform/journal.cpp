#include "platform/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/file_ops.h"
#include "platform/os_error.h"
#include "platform/share_lock.h"
#include "platform/write_fault.h"

namespace torvane {

namespace {

constexpr char kMagic[8] = {'T', 'V', 'J', 'R', 'N', 'L', '0', '1'};
constexpr std::size_t kTrailerBytes = 8 + 4;
constexpr double kMaxRecordNumber = 2147483647.0;
// How long Begin waits for another process's journal of the same name: a
// save holds it for a few syncs, far less than this.
constexpr int kLockWaitMilliseconds = 2000;

using Bytes = std::vector<std::uint8_t>;

// One record of a change as the journal file holds it.
using Entry = JournalRecord;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutUnsigned(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes Serialize(const std::vector<Entry>& entries) {
  Bytes out(std::begin(kMagic), std::end(kMagic));
  PutUnsigned(out, entries.size(), 4);
  for (const Entry& e : entries) {
    PutUnsigned(out, e.dosPath.size(), 2);
    out.insert(out.end(), e.dosPath.begin(), e.dosPath.end());
    PutUnsigned(out, e.length, 4);
    PutUnsigned(out, static_cast<std::uint64_t>(e.number), 4);
    out.push_back(e.hasBefore ? 1 : 0);
    if (e.hasBefore) out.insert(out.end(), e.before.begin(), e.before.end());
    out.insert(out.end(), e.after.begin(), e.after.end());
  }
  const std::uint64_t body = out.size();
  const std::uint32_t crc = Crc32(out.data(), out.size());
  PutUnsigned(out, body, 8);
  PutUnsigned(out, crc, 4);
  return out;
}

// Reads the journal's fields in order; any read past the body fails.
class BodyReader {
 public:
  BodyReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Unsigned(int bytes, std::uint64_t& value) {
    if (size_ - at_ < static_cast<std::size_t>(bytes)) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{data_[at_ + i]} << (8 * i);
    at_ += static_cast<std::size_t>(bytes);
    return true;
  }
  bool Take(std::size_t bytes, Bytes& out) {
    if (size_ - at_ < bytes) return false;
    out.assign(data_ + at_, data_ + at_ + bytes);
    at_ += bytes;
    return true;
  }
  bool AtEnd() const { return at_ == size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The entries of a whole journal, or nothing for a torn one.
std::optional<std::vector<Entry>> Parse(const Bytes& file) {
  if (file.size() < sizeof kMagic + 4 + kTrailerBytes) return std::nullopt;
  const std::size_t body = file.size() - kTrailerBytes;
  BodyReader trailer(file.data() + body, kTrailerBytes);
  std::uint64_t bodyLength = 0;
  std::uint64_t crc = 0;
  trailer.Unsigned(8, bodyLength);
  trailer.Unsigned(4, crc);
  if (bodyLength != body || crc != Crc32(file.data(), body)) return std::nullopt;
  if (!std::equal(std::begin(kMagic), std::end(kMagic), file.begin())) return std::nullopt;

  BodyReader in(file.data() + sizeof kMagic, body - sizeof kMagic);
  std::uint64_t count = 0;
  if (!in.Unsigned(4, count)) return std::nullopt;
  std::vector<Entry> entries;
  for (std::uint64_t i = 0; i < count; ++i) {
    Entry e;
    std::uint64_t nameLength = 0, length = 0, number = 0, hasBefore = 0;
    Bytes name;
    if (!in.Unsigned(2, nameLength) || nameLength == 0 || !in.Take(nameLength, name) ||
        !in.Unsigned(4, length) || length < 1 || length > RecordFile::kMaxRecordLength ||
        !in.Unsigned(4, number) || number < 1 || number > kMaxRecordNumber ||
        !in.Unsigned(1, hasBefore) || hasBefore > 1) {
      return std::nullopt;
    }
    e.dosPath.assign(name.begin(), name.end());
    e.length = length;
    e.number = static_cast<std::int64_t>(number);
    e.hasBefore = hasBefore == 1;
    if ((e.hasBefore && !in.Take(length, e.before)) || !in.Take(length, e.after)) {
      return std::nullopt;
    }
    entries.push_back(std::move(e));
  }
  if (!in.AtEnd()) return std::nullopt;
  return entries;
}

// A descriptor closed on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~Descriptor() { Reset(); }
  void Reset() { detail::CloseDescriptor(std::exchange(fd_, -1)); }
  int get() const { return fd_; }

 private:
  int fd_;
};

Bytes ReadWhole(int fd, Location where) {
  Bytes out;
  std::uint8_t block[64 * 1024];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, block, sizeof block, at);
    if (n == 0) return out;
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFromErrno(errno, where);
    }
    out.insert(out.end(), block, block + n);
    at += n;
  }
}

void WriteWhole(int fd, const Bytes& bytes, Location where) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFromErrno(errno, where);
    }
    done += static_cast<std::size_t>(n);
  }
}

void RemoveJournal(const std::filesystem::path& path, Location where) {
  if (::unlink(path.c_str()) == -1 && errno != ENOENT) RaiseFromErrno(errno, where);
  SyncDirectoryOf(path, where);
  CountWriteStep();
}

// The data files of one change, each opened once per host path and record
// length.  A file missing at first is opened to read as empty and created
// when the change first writes it.
class TargetFiles {
 public:
  RecordFile* Get(const std::filesystem::path& host, std::size_t length, Location where) {
    auto& slot = files_[{host.string(), length}];
    if (!slot) {
      slot = std::make_unique<RecordFile>(RecordFile::Open(
          host, length, ShareMode::kReadWriteDenyWrite, IfMissing::kReadAsEmpty, where));
    }
    return slot.get();
  }
  // Makes `file` (one of ours) exist before it is written.
  void CreateIfMissing(RecordFile* file, Location where) {
    if (!Owns(file) || file->Exists()) return;
    const std::filesystem::path host = file->Path();
    const std::size_t length = file->RecordLength();
    *file =
        RecordFile::Open(host, length, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate, where);
    created_.try_emplace(host.parent_path().string(), host);
  }
  // Makes the names of the files created durable.
  void SyncCreated(Location where) {
    for (const auto& [dir, file] : created_) SyncDirectoryOf(file, where);
  }

 private:
  bool Owns(const RecordFile* file) const {
    return std::any_of(files_.begin(), files_.end(),
                       [&](const auto& f) { return f.second.get() == file; });
  }
  std::map<std::pair<std::string, std::size_t>, std::unique_ptr<RecordFile>> files_;
  std::map<std::string, std::filesystem::path> created_;  // directory -> a file created there
};

// One record to write, in the change's order.
struct Planned {
  RecordFile* file;
  std::int64_t number;
  const Bytes* after;
};

// Writes `plan` in order; each run of records of one file is synced before
// the next file is written, and the last one at the end.  Files are created
// (or refused) before the first write; `touched` is set as writing starts.
void WriteInOrder(const std::vector<Planned>& plan, TargetFiles& targets, bool& touched,
                  Location where) {
  for (const Planned& p : plan) targets.CreateIfMissing(p.file, where);
  touched = true;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    plan[i].file->Write(static_cast<double>(plan[i].number), *plan[i].after, where);
    if (i + 1 == plan.size() || plan[i + 1].file != plan[i].file) plan[i].file->Sync(where);
  }
  targets.SyncCreated(where);
}

Bytes ReadRecord(const RecordFile& file, std::int64_t number, Location where) {
  Bytes record(file.RecordLength());
  file.Read(static_cast<double>(number), record, where);
  return record;
}

bool AllZero(const Bytes& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

enum class Outcome { kGone, kLocked, kTorn, kCompleted };

// Recovers the journal at `path`, named `name` in reports.
Outcome RecoverOne(const PathResolver& resolver, const std::filesystem::path& path,
                   const std::string& name, Location where) {
  Descriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() == -1) {
    if (errno == ENOENT) return Outcome::kGone;
    RaiseFromErrno(errno, where);
  }
  if (!detail::TryLockWholeFile(fd.get())) return Outcome::kLocked;
  if (!detail::StillNamed(fd.get(), path)) return Outcome::kGone;

  const std::optional<std::vector<Entry>> entries = Parse(ReadWhole(fd.get(), where));
  if (!entries) {
    RemoveJournal(path, where);
    return Outcome::kTorn;
  }

  // Every target is read before anything is written, so a conflict leaves
  // the files as they are.
  TargetFiles targets;
  std::vector<RecordFile*> files;
  for (const Entry& e : *entries)
    files.push_back(targets.Get(resolver.Resolve(e.dosPath, where), e.length, where));
  std::vector<Planned> plan;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const Entry& e = (*entries)[i];
    RecordFile* file = files[i];
    const std::int64_t start = (e.number - 1) * static_cast<std::int64_t>(e.length);
    const std::int64_t length = file->ByteLength(where);
    const std::int64_t present =
        std::clamp<std::int64_t>(length - start, 0, static_cast<std::int64_t>(e.length));
    const Bytes now = ReadRecord(*file, e.number, where);
    const bool whole = present == static_cast<std::int64_t>(e.length);
    if (whole && now == e.after) continue;  // written before the cut
    // A record the cut left part-written holds a beginning of its after image.
    const bool tornOurs =
        present > 0 && !whole && std::equal(now.begin(), now.begin() + present, e.after.begin());
    bool before = false;
    if (e.hasBefore) {
      before = now == e.before;
    } else {
      // "The file ends before it": still so, or the record lies in the gap
      // a later record of this change opened when it extended the file.
      const bool laterAppend =
          std::any_of(entries->begin(), entries->end(), [&](const Entry& other) {
            return !other.hasBefore && other.number > e.number &&
                   files[static_cast<std::size_t>(&other - entries->data())] == file;
          });
      before = present == 0 || (laterAppend && AllZero(now));
    }
    if (!before && !tornOurs) throw JournalConflict(name, e.dosPath, e.number, where);
    plan.push_back({file, e.number, &e.after});
  }
  bool touched = false;
  WriteInOrder(plan, targets, touched, where);
  RemoveJournal(path, where);
  return Outcome::kCompleted;
}

bool IsJournalName(const std::string& name) {
  if (name.size() < 5 || name[0] == '.') return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext == ".JNL";
}

// A hidden temporary a journal's writer makes beside it: ".NAME.JNL.XXXXXX".
bool IsJournalTemporary(const std::string& name) {
  return name.size() > 12 && name[0] == '.' && name[name.size() - 7] == '.' &&
         IsJournalName(name.substr(1, name.size() - 8));
}

// Whether the listed entry is a regular file, a link followed to its
// target; the listing's type saves a stat where it is given.
bool IsRegularFile(const std::filesystem::path& path, unsigned char type) {
  if (type == DT_REG) return true;
  if (type != DT_LNK && type != DT_UNKNOWN) return false;
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string DirectoryPrefix(std::string_view dataPath) {
  std::string prefix(dataPath);
  if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/' && prefix.back() != ':') {
    prefix += '\\';
  }
  return prefix;
}

// Writes the whole journal, synced, locked, under `path`; the lock is held
// on the returned descriptor.  Returns none when `path` appeared meanwhile
// (the caller looks at it and tries again).
Descriptor PlaceJournal(const std::filesystem::path& path, const Bytes& bytes, Location where) {
  const auto writeSynced = [&](int fd) {
    WriteWhole(fd, bytes, where);
    if (::fsync(fd) == -1) RaiseFromErrno(errno, where);
    CountWriteStep();
  };
  // Written and locked under a hidden name, then linked into place, so the
  // journal is never visible unlocked or part-written.
  std::string temp = detail::TemporaryBeside(path);
  Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() == -1) RaiseFromErrno(errno, where, OsOperation::kOpen, true);
  int e = 0;
  try {
    if (!detail::TryLockWholeFile(fd.get())) RaiseFromErrno(errno, where);
    writeSynced(fd.get());
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  const int rc = detail::HardLink(temp.c_str(), path.c_str());
  e = errno;
  ::unlink(temp.c_str());
  if (rc == 0) {
    SyncDirectoryOf(path, where);
    CountWriteStep();
    return fd;
  }
  fd.Reset();
  // EEXIST: one appeared meanwhile; ENOENT: our temporary was taken for a
  // stale one in the moment before we locked it.  Both: start again.
  if (e == EEXIST || e == ENOENT) return Descriptor();
  if (!detail::LinksUnsupported(e)) RaiseFromErrno(e, where);

  // No hard links: created under its own name and locked at once.  A
  // recoverer that finds it in between sees it empty, so torn, and may
  // remove it: then it is no longer ours under that name and we start over.
  do {
    fd = Descriptor(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  } while (fd.get() == -1 && errno == EINTR);
  if (fd.get() == -1) {
    if (errno == EEXIST) return Descriptor();
    RaiseFromErrno(errno, where, OsOperation::kOpen, true);
  }
  if (!detail::TryLockWholeFile(fd.get())) return Descriptor();
  try {
    writeSynced(fd.get());
  } catch (...) {
    ::unlink(path.c_str());
    throw;
  }
  if (!detail::StillNamed(fd.get(), path)) return Descriptor();
  SyncDirectoryOf(path, where);
  CountWriteStep();
  return fd;
}

}  // namespace

JournalConflict::JournalConflict(std::string journal, std::string file, std::int64_t record,
                                 Location where)
    : RunError(err::kPathFileAccessError, where,
               "journal " + journal + ": record " + std::to_string(record) + " of " + file +
                   " was changed since the journal was written"),
      journal_(std::move(journal)),
      file_(std::move(file)),
      record_(record) {}

struct Journal::State {
  std::filesystem::path path;
  Descriptor lock;
  TargetFiles owned;
  std::vector<Entry> entries;
  std::vector<Planned> plan;
  bool touched = false;  // Commit has begun writing data
  bool done = false;

  ~State() {
    if (done || touched || lock.get() == -1) return;
    // Nothing of the change was written: the journal has nothing to finish.
    ::unlink(path.c_str());
    try {
      SyncDirectoryOf(path);
    } catch (const RunError&) {
      // Should the name come back after a crash, recovery makes the change
      // the program gave up: a whole change, checked when it was begun.
    }
  }
};

Journal::Journal(std::unique_ptr<State> state) : state_(std::move(state)) {}
Journal::Journal(Journal&&) noexcept = default;
Journal& Journal::operator=(Journal&&) noexcept = default;

Journal::~Journal() = default;

const std::filesystem::path& Journal::Path() const { return state_->path; }

Journal Journal::Begin(const PathResolver& resolver, std::string_view dataPath,
                       std::string_view name, std::vector<JournalChange> changes, Location where) {
  auto state = std::make_unique<State>();
  const std::string dir = DirectoryPrefix(dataPath);
  state->path = resolver.Resolve(dir + std::string(name), where);

  std::set<std::pair<std::string, std::int64_t>> named;
  for (JournalChange& c : changes) {
    const double n = c.recordNumber;
    if (!std::isfinite(n) || n < 1 || n > kMaxRecordNumber || n != std::floor(n)) {
      Raise(err::kBadRecordNumber, where);
    }
    RecordFile* file = c.file;
    Entry e;
    if (file != nullptr) {
      if (!file->IsOpen()) Raise(err::kBadFileNumber, where, "file is closed");
      if (file->DosPath().empty()) {
        Raise(err::kIllegalFunctionCall, where,
              "journal needs the DOS path of " + file->Path().string());
      }
      if (!file->Exists()) Raise(err::kFileNotFound, where, file->Path().string());
      if (!file->CanWrite()) Raise(err::kPathFileAccessError, where, "opened for reading");
      e.dosPath = file->DosPath();
    } else {
      if (c.dosPath.empty()) Raise(err::kBadFileName, where);
      file = state->owned.Get(resolver.Resolve(c.dosPath, where), c.recordLength, where);
      e.dosPath = c.dosPath;
    }
    if (e.dosPath.size() > 0xFFFF) Raise(err::kBadFileName, where);
    e.length = file->RecordLength();
    e.number = static_cast<std::int64_t>(n);
    if (c.after.size() != e.length) Raise(err::kIllegalFunctionCall, where, "record length");
    if (!named.insert({file->Path().string(), e.number}).second) {
      Raise(err::kIllegalFunctionCall, where, "a record named twice in one change");
    }
    const std::int64_t start = (e.number - 1) * static_cast<std::int64_t>(e.length);
    e.hasBefore = file->ByteLength(where) > start;
    if (e.hasBefore) e.before = ReadRecord(*file, e.number, where);
    e.after = std::move(c.after);
    state->entries.push_back(std::move(e));
    state->plan.push_back({file, state->entries.back().number, nullptr});
  }
  for (std::size_t i = 0; i < state->plan.size(); ++i)
    state->plan[i].after = &state->entries[i].after;

  const Bytes bytes = Serialize(state->entries);
  const std::string journalName = state->path.filename().string();
  for (int waited = 0;;) {
    // A journal of this name already there: another process's save in
    // progress (wait for it) or one cut off (finish it first).
    struct stat st;
    if (::stat(state->path.c_str(), &st) == 0) {
      const Outcome o = RecoverOne(resolver, state->path, journalName, where);
      if (o == Outcome::kLocked) {
        if (++waited > kLockWaitMilliseconds) {
          Raise(err::kPermissionDenied, where, "journal in use: " + state->path.string());
        }
        ::usleep(1000);
      }
      continue;
    }

    Descriptor fd = PlaceJournal(state->path, bytes, where);
    if (fd.get() != -1) {
      state->lock = std::move(fd);
      return Journal(std::move(state));
    }
    if (++waited > kLockWaitMilliseconds) Raise(err::kPermissionDenied, where, "journal in use");
  }
}

void Journal::Commit(Location where) {
  if (!state_ || state_->done) Raise(err::kIllegalFunctionCall, where, "journal already done");
  WriteInOrder(state_->plan, state_->owned, state_->touched, where);
  RemoveJournal(state_->path, where);
  state_->done = true;
  state_->lock.Reset();
}

JournalRecovery RecoverJournals(const PathResolver& resolver, std::string_view dataPath,
                                Location where) {
  JournalRecovery result;
  const std::filesystem::path dir = resolver.ResolveDirectory(dataPath, where);
  std::vector<std::string> journals;
  // Every program that writes runs this at start over a data directory of
  // dozens of files, nearly all of them no journal: only the names are
  // looked at, and a path is made for the few that are.
  if (DIR* listing = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name(entry->d_name);
      if (IsJournalTemporary(name)) {
        detail::RemoveIfAbandoned(dir / name);
      } else if (IsJournalName(name) && IsRegularFile(dir / name, entry->d_type)) {
        journals.push_back(name);
      }
    }
    ::closedir(listing);
  }
  std::sort(journals.begin(), journals.end());
  for (const std::string& name : journals) {
    switch (RecoverOne(resolver, dir / name, name, where)) {
      case Outcome::kCompleted:
        ++result.completed;
        break;
      case Outcome::kTorn:
        ++result.torn;
        break;
      case Outcome::kLocked:
        ++result.leftLocked;
        break;
      case Outcome::kGone:
        break;
    }
  }
  return result;
}

std::optional<std::vector<JournalRecord>> ReadJournal(const PathResolver& resolver,
                                                      std::string_view dataPath,
                                                      std::string_view name, Location where) {
  const std::filesystem::path path =
      resolver.Resolve(DirectoryPrefix(dataPath) + std::string(name), where);
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() == -1) {
    if (errno == ENOENT) return std::nullopt;
    RaiseFromErrno(errno, where);
  }
  return Parse(ReadWhole(fd.get(), where));
}

}  // namespace torvane
