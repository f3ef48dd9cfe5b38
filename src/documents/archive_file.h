// The archive files: the job file JBFILE.EST, the quote archive QTFILE.EST
// and the history file HSTFILE.EST.  All three are 220-byte records with an
// ArchiveHeader in record 1 and blocks of part records from record 2 on, so
// block m starts at record 2 + m x (records a block).  What differs between
// them is data (ArchiveKind), not code.
//
// Readers find the end of the data from the header, never from the file's
// length: records beyond the header may hold an abandoned tail, which the
// next append overwrites.  So an append writes every block record, syncs,
// and only then writes and syncs the header that makes them visible.
//
// The append is two steps, so that a save that must change several files as
// one can journal it: PlanArchiveAppend opens the file and works out every
// record image without writing anything; WriteArchiveAppend writes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/record_codec.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"

namespace torvane::documents {

inline constexpr std::size_t kArchiveRecordLength = 220;
using ArchiveRecord = std::array<std::uint8_t, kArchiveRecordLength>;

// ---- the header, record 1 of every archive ----

namespace archive_header_fields {
using namespace layout;
inline constexpr Field kLastRecordInUse = Float32("lastRecordInUse", 0);
// Five values no program of the suite sets or reads; appends keep them.
inline constexpr Field kHeaderValues = Float32("headerValues", 4, 5);
// Set to 0 by every append.
inline constexpr Field kHeaderValue6 = Float32("headerValue6", 24);
// Not used; what an append leaves there is the archive's choice (kept or
// blanks, see ArchiveKind).
inline constexpr Field kRest = Raw("rest", 28, 192);

inline constexpr Field kAll[] = {kLastRecordInUse, kHeaderValues, kHeaderValue6, kRest};
}  // namespace archive_header_fields

inline constexpr layout::Layout kArchiveHeaderLayout{"ArchiveHeader", kArchiveRecordLength,
                                                     archive_header_fields::kAll};

struct ArchiveHeader {
  static constexpr std::size_t kLength = kArchiveRecordLength;

  float lastRecordInUse = 0;
  std::array<float, 5> headerValues{};
  float headerValue6 = 0;
  // Bytes 28-219 are not decoded: encoding into a record keeps them.

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = archive_header_fields;
    v(f::kLastRecordInUse, r.lastRecordInUse);
    v(f::kHeaderValues, r.headerValues);
    v(f::kHeaderValue6, r.headerValue6);
  }
};

// ---- the three archives ----

struct ArchiveKind {
  std::string_view fileName;  // under SharedBlock.jobPath (or the path a user names)
  int blockRecords;           // records a stored part occupies
  // The header is moved down to the end of the last whole block (1 + B x m)
  // before an append, so blocks always start at 2, 2 + B, 2 + 2B, ...
  bool normaliseHeader;
  // A new header is the single 1.0, then NUL bytes, then this many blanks.
  std::size_t newHeaderTrailingBlanks;
  // Bytes 28-219 at the header write: kept as read, or set to blanks.
  bool blankRestAtHeaderWrite;
  // False for an archive that no program of the suite writes.
  bool appendable;
};

inline constexpr ArchiveKind kJobFile{"JBFILE.EST", 13, true, 0, false, true};
inline constexpr ArchiveKind kQuoteArchive{"QTFILE.EST", 10, false, 16, true, true};
inline constexpr ArchiveKind kHistoryFile{"HSTFILE.EST", 13, false, 0, false, false};

// Record 1 of an archive that has none yet.
ArchiveRecord NewArchiveHeader(const ArchiveKind& kind);

// ---- appending ----

struct PlannedRecord {
  std::int64_t recordNumber;
  ArchiveRecord bytes;
};

struct ArchiveAppendPlan {
  RecordFile file;                // held open (denying writers) until the write
  std::int64_t byteLengthBefore;  // the file's length when planned
  std::int64_t firstRecord;       // record of the new first part's first record
  // Every record to write before the header, in order: for an empty file
  // its new header first, then the block records.
  std::vector<PlannedRecord> records;
  ArchiveRecord newHeader;  // record 1 as it is written last
};

// Opens `directoryPrefix` + kind.fileName for reading and writing, other
// writers denied, creating it when missing (another workstation holding it
// is error 70), reads the header and works out the append of `blockRecords`
// (a whole number of parts, kind.blockRecords each, part 1 first).  The
// first of them gets the status "B" (byte 0); no other byte changes.
// Writes nothing.
//
// The header as read is checked before it is used as a record number: a
// header that is not a finite number, or names a record beyond the end of
// the file + 1, is error 63 (read as is it would seek far beyond the data).
// Below 1 it is taken as 1; where the kind normalises, it is moved down to
// the end of the last whole block.
ArchiveAppendPlan PlanArchiveAppend(const PathResolver& resolver, std::string_view directoryPrefix,
                                    const ArchiveKind& kind,
                                    std::span<const ArchiveRecord> blockRecords,
                                    Location where = Location::Here());

// Writes the plan: every record in order, sync, the header, sync, close.
void WriteArchiveAppend(ArchiveAppendPlan& plan, Location where = Location::Here());

// The pass-file records an archive stores of an estimate of `partCount`
// parts (1..3, else error 9): records 1 to kind.blockRecords of each part's
// block, part 1 first.
std::vector<ArchiveRecord> ArchiveRecordsFromPass(const RecordFile& pass, const ArchiveKind& kind,
                                                  int partCount, Location where = Location::Here());

// The job program's save of the estimate in `pass` (its `partCount` parts)
// as the newest job of `jobPath` + "JBFILE.EST".  The caller sets its
// job-saved flag once this returns.
void AppendJobToJobFile(const PathResolver& resolver, std::string_view jobPath,
                        const RecordFile& pass, int partCount, Location where = Location::Here());

// ---- reading ----

// The header of an open archive (record 1; an empty file reads as zeros).
ArchiveHeader ReadArchiveHeader(const RecordFile& file, Location where = Location::Here());

// The last record in use as readers take it: the header rounded to a whole
// number; 0 when the file is empty or the header is 0 or below, not a number
// or infinite; a header beyond the file's records is the file's length.
std::int64_t ArchiveLastRecord(const RecordFile& file, Location where = Location::Here());

// The first records of the stored blocks: 2, 2 + B, 2 + 2B, ... up to the
// last record in use.
std::vector<std::int64_t> ArchiveBlockStarts(const RecordFile& file, const ArchiveKind& kind,
                                             Location where = Location::Here());

// Visits every stored block in file order, reading the file in large
// blocks: `visit(firstRecord, bytes)` gets the block's kind.blockRecords
// records (zeros past the end of the file).  Returning false stops the walk.
using ArchiveBlockVisitor = std::function<bool(std::int64_t firstRecord, layout::ConstBytes block)>;
void ForEachArchiveBlock(const RecordFile& file, const ArchiveKind& kind,
                         const ArchiveBlockVisitor& visit, Location where = Location::Here());

}  // namespace torvane::documents
