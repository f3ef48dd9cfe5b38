// Fixed-length random-access record files, opened with DOS share modes.
//
// Records are numbered from 1.  Reading a record past the end of the file
// gives zero bytes (a partial last record is completed with zeros); writing
// past the end extends the file, any gap reading as zeros.  A record number
// below 1, not finite or not a whole number is error 63 (the programs carry
// record numbers as reals), as is one above 2147483647.
//
// Every open carries a ShareMode.  Between processes (workstations) the
// modes refuse each other exactly as DOS file sharing does; a refused open
// is error 70 and leaves nothing behind (no file created, nothing
// truncated).  Opens of one file inside one process never refuse each
// other.  Locks vanish with the process: on close, on exec (every
// descriptor is close-on-exec) and when it is killed.
//
// All errors are RunError with the run-time error number; the location is
// the caller's line.  OS errors map as: missing file 53 (where the open may
// not create it), missing directory 76, no permission / read-only file
// system / share refusal 70, disk full 61, I/O error 57, too many open files
// 67, name too long 64, a directory where a file was expected 75.
//
// Every open file is in a per-process registry: CloseAllFiles() closes them
// all, which chaining to another program does before exec.
//
// Typical use:
//   RecordFile pass = RecordFile::Open(resolver, dataPath + "PASSB.EST", 220,
//                                      ShareMode::kReadWriteDenyWrite,
//                                      IfMissing::kCreate);
//   std::array<std::uint8_t, 220> rec;
//   pass.Read(1, rec);
//   pass.Write(14, rec);
//   auto scan = pass.Scan();
//   for (auto r = scan.Next(); !r.empty(); r = scan.Next()) Use(r);
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/run_error.h"

namespace torvane {

// The DOS share modes the suite opens files with.  "Access" is what this
// open may do; "deny" is what it refuses to other workstations.
//
//   mode                  access               denies others
//   kReadShared           read                 nothing
//   kReadWriteDenyWrite   read and write       writing
//   kReadDenyWrite        read                 writing
//   kReadWriteShared      read and write       nothing
//   kDefaultDenyWrite     read and write if    writing
//                         granted, else read
//   kCompatibility        read and write       any open (no share clause)
//   kOutput               write                any open (report output)
//
// Two opens from different processes coexist when neither one's access is
// denied by the other and neither is a compatibility-mode open.  So readers
// coexist with one deny-writer, read-write deny-writers exclude each other
// and every writer, read-only deny-writers coexist with each other and with
// readers, shared writers coexist, compatibility and output opens exclude
// every other process.  kDefaultDenyWrite is an open with no access clause:
// it gets read-write if that is granted (by the other holders and by the
// file's permissions), else read only; a Write on it then is error 75.
enum class ShareMode {
  kReadShared,
  kReadWriteDenyWrite,
  kReadDenyWrite,
  kReadWriteShared,
  kDefaultDenyWrite,
  kCompatibility,
  kOutput,
};

// What an open does when the file does not exist.  Missing directories are
// error 76 in every case.
enum class IfMissing {
  kReadAsEmpty,  // not created: reads as an empty file; a Write is error 53
  kCreate,       // created empty, the name in upper case when no match exists
  kFail,         // error 53
};

class RecordScanner;

class RecordFile {
 public:
  // Largest record length a file may have.
  static constexpr std::size_t kMaxRecordLength = 32767;

  // Opens the host file `path` (already resolved) with records of
  // `recordLength` bytes (1..kMaxRecordLength, else error 5).
  static RecordFile Open(const std::filesystem::path& path, std::size_t recordLength,
                         ShareMode mode, IfMissing ifMissing, Location where = Location::Here());
  // Resolves the DOS path through `resolver` first.
  static RecordFile Open(const PathResolver& resolver, std::string_view dosPath,
                         std::size_t recordLength, ShareMode mode, IfMissing ifMissing,
                         Location where = Location::Here());

  RecordFile();  // a closed file
  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();  // closes

  // Reads record `recordNumber` into `record`, whose size must be the record
  // length (else error 5).  Past the end: zeros.
  void Read(double recordNumber, std::span<std::uint8_t> record,
            Location where = Location::Here()) const;
  // Writes record `recordNumber` straight to the file (no buffering here:
  // other workstations see it as soon as the call returns).  Error 75 when
  // the open has no write access.  One write step of the test builds'
  // write-fault seam (platform/write_fault.h), as is each Sync.
  void Write(double recordNumber, std::span<const std::uint8_t> record,
             Location where = Location::Here());

  // Whole records in the file (a partial last record is not counted).
  std::int64_t RecordCount(Location where = Location::Here()) const;
  // The file's length in bytes (DOS LOF).
  std::int64_t ByteLength(Location where = Location::Here()) const;

  // Makes the written records durable (fdatasync).
  void Sync(Location where = Location::Here());
  // Closes the file and gives up its share; a closed file's Read, Write and
  // scans are error 52.  Closing twice is harmless.
  void Close();

  // A sequential scan from `firstRecord` on, reading the file in blocks of at
  // least 64 KiB, so reading record after record costs one system call per
  // block.  The scan sees the file as of each block read; records written
  // through this file during a scan show up only in blocks read later.
  RecordScanner Scan(double firstRecord = 1, Location where = Location::Here()) const;

  bool IsOpen() const;
  // False for a kReadAsEmpty open of a missing file.
  bool Exists() const;
  bool CanWrite() const;
  std::size_t RecordLength() const;
  ShareMode Mode() const;
  const std::filesystem::path& Path() const;
  // The DOS path the file was opened by, as the program gave it; empty for
  // a file opened by its host path.  The journal names files by it.
  const std::string& DosPath() const;

  struct State;  // shared with scanners and the registry

 private:
  explicit RecordFile(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
  friend class RecordScanner;
  friend class HeldRecordReader;
};

class RecordScanner {
 public:
  // The next record (record-length bytes, zero-filled if the file ends inside
  // it), or an empty span at the end of the file.  The span stays valid until
  // the next call.  Error 52 if the file has been closed.
  std::span<const std::uint8_t> Next(Location where = Location::Here());
  // The number of the record Next() returned last (0 before the first).
  std::int64_t RecordNumber() const { return current_; }

 private:
  friend class RecordFile;
  RecordScanner(std::shared_ptr<RecordFile::State> state, std::int64_t first);
  std::shared_ptr<RecordFile::State> state_;
  std::vector<std::uint8_t> block_;
  std::int64_t blockFirst_ = 0;   // record number of block_[0]
  std::size_t blockRecords_ = 0;  // whole records held in block_
  std::int64_t current_ = 0;
  bool atEnd_ = false;
};

// Random reads of a file this process holds with writers denied, through a
// read-only mapping instead of a system call a record: a list in the order
// of an index reads the whole file out of order.  The mapping shares the
// page cache's pages; a file larger than `mapLimit` bytes is read record by
// record instead, so that a list over a file of any size keeps no more
// than that much of it mapped.
class HeldRecordReader {
 public:
  static constexpr std::size_t kDefaultMapLimit = std::size_t{64} << 20;

  // Reads records 1 to `records` of `file` (at most its whole records).
  // The file must stay held with writers denied while this lives, so that
  // its length cannot change under the mapping.
  HeldRecordReader(const RecordFile& file, std::int64_t records, Location where = Location::Here(),
                   std::size_t mapLimit = kDefaultMapLimit);
  ~HeldRecordReader();
  HeldRecordReader(const HeldRecordReader&) = delete;
  HeldRecordReader& operator=(const HeldRecordReader&) = delete;

  // Record `recordNumber`, 1 to the records given (else error 63); valid
  // until the next call.  Error 52 once the file is closed.  A file cut
  // short under the reader by a program outside the suite reads as any
  // read of it does: zeros past its end.
  std::span<const std::uint8_t> Read(std::int64_t recordNumber, Location where = Location::Here());
  // Records `numbers[i]` copied to `out` from byte i x the record length
  // (`out` holds that many records), read in the order of the file.  Every
  // number is checked (error 63) before anything is read.
  void ReadMany(std::span<const std::int64_t> numbers, std::span<std::uint8_t> out,
                Location where = Location::Here());
  bool Mapped() const { return base_ != nullptr; }

 private:
  const RecordFile& file_;
  std::int64_t records_ = 0;
  std::size_t length_;
  const std::uint8_t* base_ = nullptr;
  std::size_t mapped_ = 0;
  std::vector<std::uint8_t> record_;
  std::vector<std::pair<std::int64_t, std::size_t>> order_;  // ReadMany's, reused
};

// Closes every RecordFile and OutputFile open in this process (chaining does
// this before exec).  Output files are flushed first; the first error met is
// raised after every file has been closed.
void CloseAllFiles(Location where = Location::Here());

// How many files the registry holds open (for checks before exec and tests).
std::size_t OpenFileCount();

}  // namespace torvane
