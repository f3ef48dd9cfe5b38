/*
 * Appends blocks of part records to an archive and reads them back, with the header in record 1
 * deciding where the data ends. An append runs from PlanArchiveAppend, which fixes every record
 * image while holding the file, to WriteArchiveAppend, which writes the blocks before the header.
 * AppendJobToJobFile joins the two for the job file, taking its records from the pass file. The
 * readers all go through ArchiveLastRecord, which limits a header that is too large, whereas the
 * append refuses one more than a record past the end.
 */
#include "documents/archive_file.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "estimating/pass_file.h"
#include "runtime/rounding.h"

namespace torvane::documents {
namespace {

// Records the file touches, a partial last record included.
std::int64_t RecordsTouched(const RecordFile& file, Location where) {
  const std::int64_t length = file.ByteLength(where);
  const auto recordLength = static_cast<std::int64_t>(kArchiveRecordLength);
  // Rounds up: 220 bytes are one record, 221 bytes are two, and an empty file has none.
  return (length + recordLength - 1) / recordLength;
}

// The record after which the new blocks go, from the header as read.
std::int64_t AppendAfter(const ArchiveKind& kind, float header, std::int64_t recordsTouched,
                         Location where) {
  const double stored = header;
  // The finite test is needed by itself, since a comparison with NaN is false and would let it
  // through. The extra 1 admits the new header of an empty file, which holds 1 while the file has
  // 0 records.
  if (!std::isfinite(stored) || stored > static_cast<double>(recordsTouched) + 1) {
    Raise(err::kBadRecordNumber, where, "archive header " + std::to_string(stored));
  }
  double last = stored < 1 ? 1 : stored;
  if (kind.normaliseHeader) {
    // With blocks of 13, a header of 20 gives floor(19 / 13) x 13 + 1 = 14, so the next block
    // starts at 15 and overwrites the incomplete one. A header of 14 or 27 already ends a block
    // and stays.
    last = std::floor((last - 1) / kind.blockRecords) * kind.blockRecords + 1;
  }
  // A header that is no whole record number cannot place a record; the
  // record layer would refuse the first write, so refuse before any.
  if (last != std::floor(last)) {
    Raise(err::kBadRecordNumber, where, "archive header " + std::to_string(stored));
  }
  return static_cast<std::int64_t>(last);
}

}  // namespace

ArchiveRecord NewArchiveHeader(const ArchiveKind& kind) {
  ArchiveRecord header{};
  std::fill(header.end() - static_cast<std::ptrdiff_t>(kind.newHeaderTrailingBlanks), header.end(),
            std::uint8_t{' '});
  // The value 1 says that only the header is in use, so the first block goes to record 2.
  layout::PutFloat32(header, archive_header_fields::kLastRecordInUse, 1.0f);
  return header;
}

ArchiveAppendPlan PlanArchiveAppend(const PathResolver& resolver, std::string_view directoryPrefix,
                                    const ArchiveKind& kind,
                                    std::span<const ArchiveRecord> blockRecords, Location where) {
  // Checked before the file is opened, because opening creates a missing file and a refused call
  // should leave none behind.
  if (!kind.appendable || blockRecords.empty() ||
      blockRecords.size() % static_cast<std::size_t>(kind.blockRecords) != 0) {
    throw std::logic_error("archive append of no whole parts, or to a read-only archive");
  }
  ArchiveAppendPlan plan{};
  plan.file = RecordFile::Open(resolver, std::string(directoryPrefix) + std::string(kind.fileName),
                               kArchiveRecordLength, ShareMode::kReadWriteDenyWrite,
                               IfMissing::kCreate, where);
  plan.byteLengthBefore = plan.file.ByteLength(where);

  ArchiveRecord header{};
  if (plan.byteLengthBefore == 0) {
    header = NewArchiveHeader(kind);
    // The plan keeps its own copy of this header, still saying 1, and writes it first. If the
    // write stops before the final header, readers find an archive without blocks.
    plan.records.push_back({1, header});
  } else {
    plan.file.Read(1, header, where);
  }
  const std::int64_t last =
      AppendAfter(kind, layout::GetFloat32(header, archive_header_fields::kLastRecordInUse),
                  RecordsTouched(plan.file, where), where);

  plan.firstRecord = last + 1;
  for (std::size_t i = 0; i < blockRecords.size(); ++i) {
    plan.records.push_back({plan.firstRecord + static_cast<std::int64_t>(i), blockRecords[i]});
  }
  // Counted from the end, because a new file has its header in front of the blocks. Only the first
  // record of the whole append is marked, not the first of each part.
  plan.records[plan.records.size() - blockRecords.size()].bytes[0] = 'B';

  // For the job file, a header of 20 and two parts give last = 14, first record 15 and newLast =
  // 14 + 26 = 40.
  const std::int64_t newLast = last + static_cast<std::int64_t>(blockRecords.size());
  // Set the two fields in the bytes as read, so every other byte (the five
  // kept values too, whatever their bit patterns) stays exactly as it was.
  layout::PutFloat32(header, archive_header_fields::kLastRecordInUse, static_cast<float>(newLast));
  layout::PutFloat32(header, archive_header_fields::kHeaderValue6, 0.0f);
  if (kind.blankRestAtHeaderWrite) {
    const layout::Field& rest = archive_header_fields::kRest;
    std::fill_n(header.begin() + static_cast<std::ptrdiff_t>(rest.offset), rest.width,
                std::uint8_t{' '});
  }
  plan.newHeader = header;
  return plan;
}

// The plan's file has denied other writers since the header was read, so the planned record
// numbers still hold. A plan can be written only once, as its file is closed at the end.
void WriteArchiveAppend(ArchiveAppendPlan& plan, Location where) {
  for (const PlannedRecord& r : plan.records) {
    plan.file.Write(static_cast<double>(r.recordNumber), r.bytes, where);
  }
  // This sync must stay ahead of the header write, or the header could reach the disk before the
  // blocks it counts.
  plan.file.Sync(where);
  plan.file.Write(1, plan.newHeader, where);
  plan.file.Sync(where);
  plan.file.Close();
}

std::vector<ArchiveRecord> ArchiveRecordsFromPass(const RecordFile& pass, const ArchiveKind& kind,
                                                  int partCount, Location where) {
  // The part count is checked before it sizes the vector. Three parts give 39 records for the job
  // file and 30 for the quote archive, which takes only the first 10 of each part.
  CheckedIndex(partCount, 1, estimating::kPassFileParts, where);
  std::vector<ArchiveRecord> records(static_cast<std::size_t>(partCount * kind.blockRecords));
  auto out = records.begin();
  for (int part = 1; part <= partCount; ++part) {
    for (int k = 1; k <= kind.blockRecords; ++k, ++out) {
      pass.Read(static_cast<double>(estimating::PassRecordNumber(part, k, where)), *out, where);
    }
  }
  return records;
}

void AppendJobToJobFile(const PathResolver& resolver, std::string_view jobPath,
                        const RecordFile& pass, int partCount, Location where) {
  // The pass file is read in full before the job file is opened, so a failed read neither creates
  // nor changes the job file.
  const std::vector<ArchiveRecord> records =
      ArchiveRecordsFromPass(pass, kJobFile, partCount, where);
  ArchiveAppendPlan plan = PlanArchiveAppend(resolver, jobPath, kJobFile, records, where);
  WriteArchiveAppend(plan, where);
}

ArchiveHeader ReadArchiveHeader(const RecordFile& file, Location where) {
  ArchiveRecord header{};
  file.Read(1, header, where);
  return codec::Decode<ArchiveHeader>(header);
}

std::int64_t ArchiveLastRecord(const RecordFile& file, Location where) {
  const std::int64_t records = RecordsTouched(file, where);
  if (records == 0) return 0;
  const double header = ReadArchiveHeader(file, where).lastRecordInUse;
  if (!std::isfinite(header) || header <= 0) return 0;
  // The limit comes before the rounding, so a huge header is never converted to an integer. With
  // 27 records in the file, a header of 40 gives 27.
  if (header >= static_cast<double>(records)) return records;
  return RoundToInteger(header, where);
}

std::vector<std::int64_t> ArchiveBlockStarts(const RecordFile& file, const ArchiveKind& kind,
                                             Location where) {
  std::vector<std::int64_t> starts;
  const std::int64_t last = ArchiveLastRecord(file, where);
  // A block that is only partly in use is listed too: a last record of 20 with blocks of 13 gives
  // 2 and 15.
  for (std::int64_t r = 2; r <= last; r += kind.blockRecords) starts.push_back(r);
  return starts;
}

void ForEachArchiveBlock(const RecordFile& file, const ArchiveKind& kind,
                         const ArchiveBlockVisitor& visit, Location where) {
  const std::int64_t last = ArchiveLastRecord(file, where);
  if (last < 2) return;
  RecordScanner scan = file.Scan(2, where);
  std::vector<std::uint8_t> block(static_cast<std::size_t>(kind.blockRecords) *
                                  kArchiveRecordLength);
  for (std::int64_t first = 2; first <= last; first += kind.blockRecords) {
    // The buffer is reused for each block, so without this a block cut short by the end of the
    // file would still show records of the one before. For the same reason a visitor must copy
    // what it wants to keep.
    std::fill(block.begin(), block.end(), std::uint8_t{0});
    // The scan only moves forward, so each turn must take a full block's records to stay in step
    // with `first`. The last block is read whole even when the header ends inside it.
    for (int k = 0; k < kind.blockRecords; ++k) {
      const layout::ConstBytes r = scan.Next(where);
      if (r.empty()) break;
      std::copy(r.begin(), r.end(),
                block.begin() + static_cast<std::ptrdiff_t>(k) *
                                    static_cast<std::ptrdiff_t>(kArchiveRecordLength));
    }
    if (!visit(first, block)) return;
  }
}

}  // namespace torvane::documents
