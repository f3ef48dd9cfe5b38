// Temporary definitions so that users of the platform headers link while the
// implementation is written.
#include "platform/clock.h"
#include "platform/file_ops.h"
#include "platform/os_error.h"
#include "platform/output_file.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"

namespace torvane {

// Completes the nested type with no members, so nothing defined below can keep a descriptor, mode
// or position in it.
struct RecordFile::State {};
struct OutputFile::State {};

// The name is joined as given, without looking at the disk: "/data" and "a.dat" give
// "/data/a.dat", but an absolute name such as "/tmp/x" replaces the directory altogether.
std::filesystem::path ResolveName(const std::filesystem::path& d, std::string_view n, Location) {
  return d / std::string(n);
}
// The text becomes the path unchanged and no member of the resolver is consulted, so a relative
// name stays relative to the working directory.
std::filesystem::path PathResolver::Resolve(std::string_view p, Location) const {
  return std::string(p);
}
std::filesystem::path PathResolver::ResolveDirectory(std::string_view p, Location) const {
  return std::string(p);
}
// Raises before any RecordFile exists, even when the file is there or IfMissing would allow a
// missing one. Raise must not return, since the body has no return statement.
RecordFile RecordFile::Open(const std::filesystem::path&, std::size_t, ShareMode, IfMissing,
                            Location where) {
  Raise(err::kIllegalFunctionCall, where);
}
RecordFile RecordFile::Open(const PathResolver&, std::string_view, std::size_t, ShareMode,
                            IfMissing, Location where) {
  Raise(err::kIllegalFunctionCall, where);
}
RecordFile::RecordFile() = default;
RecordFile::RecordFile(RecordFile&&) noexcept = default;
RecordFile& RecordFile::operator=(RecordFile&&) noexcept = default;
RecordFile::~RecordFile() = default;
RecordFile::RecordFile(std::shared_ptr<State> s) : state_(std::move(s)) {}
// Leaves the caller's span untouched, so the buffer still holds whatever it held before the call.
void RecordFile::Read(double, std::span<std::uint8_t>, Location) const {}
void RecordFile::Write(double, std::span<const std::uint8_t>, Location) {}
std::int64_t RecordFile::RecordCount(Location) const { return 0; }
std::int64_t RecordFile::ByteLength(Location) const { return 0; }
void RecordFile::Sync(Location) {}
void RecordFile::Close() {}
// The scanner gets its own reference to the state, so that state can outlive this RecordFile. The
// requested start is ignored.
RecordScanner RecordFile::Scan(double, Location) const { return RecordScanner(state_, 1); }
bool RecordFile::IsOpen() const { return false; }
bool RecordFile::Exists() const { return false; }
bool RecordFile::CanWrite() const { return false; }
std::size_t RecordFile::RecordLength() const { return 0; }
ShareMode RecordFile::Mode() const { return ShareMode::kReadShared; }
// The result is a reference, so the empty path is a static that outlives the call; all RecordFile
// objects share it.
const std::filesystem::path& RecordFile::Path() const {
  static const std::filesystem::path p;
  return p;
}
RecordScanner::RecordScanner(std::shared_ptr<RecordFile::State> s, std::int64_t)
    : state_(std::move(s)) {}
// An empty span comes back on the first call, so a loop that stops on an empty record runs no
// turns.
std::span<const std::uint8_t> RecordScanner::Next(Location) { return {}; }
void CloseAllFiles(Location) {}
std::size_t OpenFileCount() { return 0; }

// Raises like RecordFile::Open, so no file is created or truncated.
OutputFile OutputFile::Create(const std::filesystem::path&, Location where) {
  Raise(err::kIllegalFunctionCall, where);
}
OutputFile OutputFile::Create(const PathResolver&, std::string_view, Location where) {
  Raise(err::kIllegalFunctionCall, where);
}
OutputFile::OutputFile() = default;
OutputFile::OutputFile(OutputFile&&) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&&) noexcept = default;
OutputFile::~OutputFile() = default;
OutputFile::OutputFile(std::shared_ptr<State> s) : state_(std::move(s)) {}
void OutputFile::Write(std::span<const std::uint8_t>, Location) {}
void OutputFile::Write(std::string_view, Location) {}
void OutputFile::Flush(Location) {}
void OutputFile::Close(Location) {}
bool OutputFile::IsOpen() const { return false; }
const std::filesystem::path& OutputFile::Path() const {
  static const std::filesystem::path p;
  return p;
}

void DeleteFile(const std::filesystem::path&, Location) {}
void RenameFile(const std::filesystem::path&, const std::filesystem::path&, Location) {}
void RewriteFileAtomically(const std::filesystem::path&, std::span<const std::uint8_t>, unsigned,
                           Location) {}
// The errno, operation and flag are all ignored: ENOENT and EACCES both give kDeviceIoError, the
// number RaiseFromErrno raises too.
int RunErrorFromErrno(int, OsOperation, bool) { return err::kDeviceIoError; }
void RaiseFromErrno(int, Location where, OsOperation, bool) { Raise(err::kDeviceIoError, where); }

Date SystemDate(const PlatformConfig&) { return {}; }
std::string DateText(const Date&) { return {}; }
std::string SystemDateText(const PlatformConfig&) { return {}; }
// Returns at once, whatever the count.
void PauseForCount(double, const PlatformConfig&) {}

}  // namespace torvane
