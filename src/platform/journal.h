// The journal: a change of several records, in one or several files, that
// must reach the disk whole or not at all (a new estimate, a discount save,
// a job saved with its reservations, a job closed with its postings).
//
// A journal is one file under the data path named by the operation
// ("JOBSAVE.JNL").  It holds, for every record of the change, the file's
// DOS path as the program opened it, the record length and number, the
// bytes the record holds now (its before image; a record past the end of
// its file has none: "the file ends before it") and the bytes to write (its
// after image).  It is written whole and synced, file and directory,
// before any data file is touched, and its writer holds an exclusive lock
// on it (an open-file-description lock, gone with the process) for the
// whole change.  After the last data write and its sync it is removed and
// the directory synced.
//
// A process killed in between leaves the journal; RecoverJournals, run at
// the start of every program that writes journaled files, finishes the
// change: each record still holding its before image gets its after image,
// each record already holding its after image is left.  So a change is
// either not begun (no journal was in place) or completed, never half done
// and never done twice.
//
// The journal file, all numbers little-endian:
//
//   magic        8 bytes  "TVJRNL01"
//   count        u32      records in the change
//   count times:
//     nameLength u16      then the DOS path, nameLength bytes
//     length     u32      record length, 1..32767
//     number     u32      record number, 1..2147483647
//     before     u8       0: the file ends before the record, 1: an image
//                         of `length` bytes follows
//     [before image]
//     after image         `length` bytes
//   bodyLength   u64      bytes from the magic to here
//   checksum     u32      CRC-32 of those bytes
//
// A journal shorter than its body length says, or whose checksum does not
// match, is torn: its writer was cut off before it was whole, so nothing
// was written after it, and recovery removes it.
//
// Typical use:
//   Journal journal = Journal::Begin(resolver, dataPath, "JOBSAVE.JNL",
//       {{&jobFile, 11, record11}, {&jobFile, 12, record12},
//        {&items, 4, item4}, {&jobFile, 1, header}});
//   journal.Commit();  // writes in the order given, each file synced
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

namespace torvane {

// One record of a change.  It names either a file the program holds open
// (written through that same RecordFile, whose share the program keeps) or
// a DOS path the journal opens itself (read-write, denying writers, created
// when missing).  The before image is read by the journal.
struct JournalChange {
  JournalChange(RecordFile* file, double recordNumber, std::vector<std::uint8_t> after)
      : file(file), recordNumber(recordNumber), after(std::move(after)) {}
  JournalChange(std::string dosPath, std::size_t recordLength, double recordNumber,
                std::vector<std::uint8_t> after)
      : dosPath(std::move(dosPath)),
        recordLength(recordLength),
        recordNumber(recordNumber),
        after(std::move(after)) {}

  RecordFile* file = nullptr;  // opened through the resolver, with write access
  std::string dosPath;         // when `file` is null
  std::size_t recordLength = 0;
  double recordNumber = 0;
  std::vector<std::uint8_t> after;
};

class Journal {
 public:
  // Checks the change, reads every before image, then writes the journal
  // `name` (a plain file name) under the DOS directory `dataPath` and syncs
  // it; no data file is touched yet.  Errors, all raised before the
  // journal exists: a bad record number 63; an after image of the wrong
  // length, a record named twice, a file opened by host path or without
  // write access 5; a file another workstation holds 70, as does a journal
  // of the same name that another process keeps locked for longer than a
  // save takes.  A journal of that name left by a killed process is
  // recovered first.
  static Journal Begin(const PathResolver& resolver, std::string_view dataPath,
                       std::string_view name, std::vector<JournalChange> changes,
                       Location where = Location::Here());

  Journal(Journal&&) noexcept;
  Journal& operator=(Journal&&) noexcept;
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  // Without Commit: a journal whose change was not begun is removed; one
  // cut off by an error inside Commit stays for RecoverJournals.
  ~Journal();

  // Writes the after images in the order the change gave them.  Each run
  // of consecutive records of one file is synced before the next file is
  // written, so a caller orders the change to order the disk: records that
  // make others visible (a header, a count) come last.  Then the journal is
  // removed and the directory synced.  An error (disk full 61, ...) leaves
  // the journal, which the next RecoverJournals completes.
  void Commit(Location where = Location::Here());

  // The host path of the journal file.
  const std::filesystem::path& Path() const;

  struct State;

 private:
  explicit Journal(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// A target record matching neither its before nor its after image:
// something wrote it after the journal's writer was cut off, and finishing
// the change would overwrite that.  Recovery writes nothing of this
// journal, keeps it, and raises this (error 75) so that the program can
// show which journal, file and record, and end through its error path.
class JournalConflict : public RunError {
 public:
  JournalConflict(std::string journal, std::string file, std::int64_t record, Location where);

  const std::string& journal() const { return journal_; }  // its file name: "JOBSAVE.JNL"
  const std::string& file() const { return file_; }        // the DOS path in the journal
  std::int64_t record() const { return record_; }

 private:
  std::string journal_;
  std::string file_;
  std::int64_t record_;
};

// What RecoverJournals found.
struct JournalRecovery {
  int completed = 0;   // journals finished and removed
  int torn = 0;        // torn journals removed, nothing written
  int leftLocked = 0;  // journals a live process holds, left alone
};

// Recovers every journal (*.JNL) under the DOS directory `dataPath`: one
// whose lock a live process holds is left alone, a torn one is removed,
// a whole one is finished (records written and synced in its order) and
// removed.  Raises JournalConflict for a journal whose target records were
// changed since, having written nothing of it.  Hidden temporaries of
// journals whose writer is gone are removed.  A missing directory holds no
// journals.
JournalRecovery RecoverJournals(const PathResolver& resolver, std::string_view dataPath,
                                Location where = Location::Here());

// One record of a journal as its file holds it.
struct JournalRecord {
  std::string dosPath;
  std::size_t length = 0;
  std::int64_t number = 0;
  bool hasBefore = false;  // false: the file ended before the record
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

// The records of the journal `name` under the DOS directory `dataPath`, in
// the journal's order, read without its lock and without changing
// anything; nothing when it is missing or torn.  For a program that tells
// the user what a journal that recovery had to keep was about.
std::optional<std::vector<JournalRecord>> ReadJournal(const PathResolver& resolver,
                                                      std::string_view dataPath,
                                                      std::string_view name,
                                                      Location where = Location::Here());

}  // namespace torvane
